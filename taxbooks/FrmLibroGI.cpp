/*
 * Keeps the income and expense book through the RecordWindow pattern over table T_LIBROGI. The
 * constructor binds four text boxes to the table's columns, each with a pair of display and
 * storage conversions, and wires the seven command buttons. doModify records the amount texts and
 * stored values before editing, and beforeRowStored puts the stored value back into any amount box
 * left untouched. doSave checks the entry before storeRow writes it. Listing and searching go
 * through showList, which reports a failed query and refills the boxes.
 */
#include "taxbooks/FrmLibroGI.h"

#include <QAbstractButton>
#include <QDate>
#include <QLineEdit>
#include <QTableView>

#include "platform/DataControl.h"
#include "platform/DataEntry.h"
#include "platform/Dialogs.h"
#include "platform/Spanish.h"
#include "shell/ProgramState.h"
#include "taxbooks/IncomeBook.h"

namespace dunvar {

namespace {

// The enum values 0 to 3 follow the order in which the four boxes are added, and textBox and
// boxText use them as indexes.
enum Box { Date, Description, Income, Expense };

QString amountText(const QVariant& v) {
    // A null amount shows as an empty cell; any other amount is written with two decimals.
    return v.isNull() ? QString() : dv::Money::fromVariant(v).toString(2);
}

QString dateText(const QVariant& v) {
    if (v.isNull()) return QString();
    // A value that does not parse as a date is shown as its raw text rather than blanked.
    const auto d = dv::parseDate(v.toString());
    return d ? dv::formatDate(*d) : v.toString();
}

QVariant storedAmount(const QString& text) {
    const auto m = dv::Money::parse(text.trimmed());
    // Text that does not parse as money, including an empty box, is stored as 0.0; parsed amounts
    // are rounded to cents first.
    return m ? m->roundedToCents().toVariant() : QVariant(0.0);
}

}  // namespace

FrmLibroGI::FrmLibroGI()
    : RecordWindow(QStringLiteral("FrmLibroGI"), QStringLiteral("Libro de Gastos e Ingresos")) {
    createDataControl(
        QStringLiteral("ADO_Clientes"), QStringLiteral("DTA_Clientes"), QStringLiteral("Gastos e Ingresos"),
        [] { return companyDb(); }, QStringLiteral("T_LIBROGI"));
    setGridColumns({{QStringLiteral("FECHA_ES"), QStringLiteral("FECHA")},
                    {QStringLiteral("DESC_ES"), QStringLiteral("DESCRIPCION")},
                    {QStringLiteral("INGRESO_ES"), QStringLiteral("INGRESOS")},
                    {QStringLiteral("GASTO_ES"), QStringLiteral("GASTOS")}});
    setGridFormatter(QStringLiteral("FECHA_ES"), dateText);
    setGridFormatter(QStringLiteral("INGRESO_ES"), amountText);
    setGridFormatter(QStringLiteral("GASTO_ES"), amountText);

    // The design's column widths, so that a date and a description show
    // whole however few rows the book has when it is listed.
    connect(dataControl(), &dv::DataControl::refreshed, this, &FrmLibroGI::sizeColumns);

    addTextBox(QStringLiteral("TxtCliente_0"), QStringLiteral("FECHA_ES"), QStringLiteral(" Fecha"), 10);
    addTextBox(QStringLiteral("TxtCliente_1"), QStringLiteral("DESC_ES"), QStringLiteral(" Descripcion"),
               kBookDescriptionLength);
    // Wider than ten characters, so that an amount of a million or more is
    // shown whole and never stored cut short.
    addTextBox(QStringLiteral("TxtCliente_2"), QStringLiteral("INGRESO_ES"), QStringLiteral(" Ingresos"), 16);
    addTextBox(QStringLiteral("TxtCliente_3"), QStringLiteral("GASTO_ES"), QStringLiteral(" Gastos"), 16);
    setBoxConversion(textBox(Date), dateText, [](const QString& t) { return dv::dateValue(t.trimmed()); });
    // Both amount boxes share the money conversions, right alignment and the comma-to-dot key
    // handling.
    for (int b : {Income, Expense}) {
        setBoxConversion(textBox(b), amountText, storedAmount);
        textBox(b)->setAlignment(Qt::AlignRight);
        dv::installCommaForDot(textBox(b));
    }

    addCommandArray(QStringLiteral("CmdCliente"),
                    {QStringLiteral("Nueva entrada"), QStringLiteral("Modificar la entrada"),
                     QStringLiteral("Grabar la entrada"), QStringLiteral("Buscar por descripción"),
                     QStringLiteral("Borrar la entrada"), QStringLiteral("Cancelar"),
                     QStringLiteral("Cerrar esta ventana")});
    // Enter goes on to the next box and from the expense to save (which does
    // nothing outside editing, where save is off).
    dv::setEnterChain(
        {textBox(Date), textBox(Description), textBox(Income), textBox(Expense), commandButton(2)});
}

// Widths are given in twips and divided by 15: 1395 gives 93 pixels, 4500 gives 300 and 1245 gives
// 83.
void FrmLibroGI::sizeColumns() {
    const struct {
        const char* column;
        int twips;
    } widths[] = {{"FECHA_ES", 1395}, {"DESC_ES", 4500}, {"INGRESO_ES", 1245}, {"GASTO_ES", 1245}};
    for (const auto& w : widths) {
        const int c = dataControl()->columnIndex(QString::fromLatin1(w.column));
        // A column absent from the current result has index −1 and is skipped.
        if (c >= 0) grid()->setColumnWidth(c, w.twips / 15);
    }
}

void FrmLibroGI::Form_Load() {
    RecordWindow::Form_Load();
    const BoundQuery q = bookQuery();
    showList(q.sql, q.params);
}

void FrmLibroGI::showList(const QString& sql, const QVariantList& params) {
    // Even when the query fails, the boxes are refilled after the message, so they never keep an
    // earlier record's text.
    if (!list(sql, params))
        dv::msgBox(QStringLiteral("No se ha podido leer el libro de gastos e ingresos.\n") +
                       dataControl()->lastError(),
                   dv::MsgButtons::Ok, dv::MsgIcon::Critical, QStringLiteral("Libro de Gastos e Ingresos"));
    fillBoxes();
}

void FrmLibroGI::openFromMenu() {
    showAndActivate();
    // An empty book stays where it is; otherwise the last record becomes current.
    if (dataControl()->recordCount() > 0) dataControl()->moveLast();
}

void FrmLibroGI::doNew() {
    beginEditing(true);
    // A new entry starts with the date nextEntryDate proposes from today's date, and the cursor
    // goes to the description.
    textBox(Date)->setText(nextEntryDate(QDate::currentDate()));
    textBox(Description)->setFocus(Qt::OtherFocusReason);
}

void FrmLibroGI::doModify() {
    // Without a current record, whether the book is empty or the cursor is before the first or
    // after the last record, modifying does not begin.
    if (dataControl()->recordCount() == 0 || dataControl()->bof() || dataControl()->eof()) return;
    // These four values must be taken before beginEditing, while the boxes still show the record;
    // beforeRowStored compares against them.
    shownIncome_ = boxText(Income);
    shownExpense_ = boxText(Expense);
    storedIncome_ = dataControl()->field(QStringLiteral("INGRESO_ES"));
    storedExpense_ = dataControl()->field(QStringLiteral("GASTO_ES"));
    beginEditing(false);
    textBox(Date)->setFocus(Qt::OtherFocusReason);
}

void FrmLibroGI::doSave() {
    BookEntryTexts t{boxText(Date), boxText(Description), boxText(Income), boxText(Expense)};
    // The entry is checked as typed, before any empty amount is turned into 0.
    if (bookEntryIncomplete(t)) {
        dv::msgBox(QStringLiteral("Faltan datos por introducir"), dv::MsgButtons::Ok,
                   dv::MsgIcon::Exclamation, QStringLiteral("Error en entrada de datos"));
        return;
    }
    // Fills an empty amount box with 0, so the row is stored with zero rather than an empty
    // amount.
    if (t.income.isEmpty()) textBox(Income)->setText(QStringLiteral("0"));
    if (t.expense.isEmpty()) textBox(Expense)->setText(QStringLiteral("0"));
    // What the table cannot hold is refused here, before anything is written.
    const auto read = readBookEntry(t);
    if (!read) {
        dv::msgBox(read.message(), dv::MsgButtons::Ok, dv::MsgIcon::Exclamation,
                   QStringLiteral("Error en entrada de datos"));
        return;
    }
    // When storing fails, the window stays in editing with the typed values.
    if (!storeRow()) return;
    // Remembers the saved date only after the row is written.
    rememberSavedDate(boxText(Date));
    showBrowseState();
    fillBoxes();
    // Focus goes back to the New button, ready for the next entry.
    if (QAbstractButton* b = commandButton(0)) b->setFocus(Qt::OtherFocusReason);
}

void FrmLibroGI::beforeRowStored() {
    if (dataControl()->isNewRow()) return;
    // Untouched amount text puts the stored value back, so a stored amount with more decimals than
    // the two shown is not replaced by its rounded display text.
    if (boxText(Income) == shownIncome_) dataControl()->setField(QStringLiteral("INGRESO_ES"), storedIncome_);
    if (boxText(Expense) == shownExpense_)
        dataControl()->setField(QStringLiteral("GASTO_ES"), storedExpense_);
}

void FrmLibroGI::doSearch() {
    const QString text =
        askSearchText(QStringLiteral("Introduce el la descripcion o parte de la descripcion a buscar"),
                      QStringLiteral("Busqueda de Entradas"));
    // The search shows the query's result in place of the full book; an empty answer is passed to
    // bookSearchQuery as it is.
    const BoundQuery q = bookSearchQuery(text);
    showList(q.sql, q.params);
}

void FrmLibroGI::doDelete() {
    RecordWindow::doDelete();
    // After a delete the list goes back to its first record, and the boxes show it.
    dataControl()->moveFirst();
    fillBoxes();
}

void FrmLibroGI::Busqueda_en_facturas(const QString& texto, dv::Money total) {
    // The window may be called before it was ever opened, so it loads first and drops any edit in
    // progress before the list changes.
    ensureLoaded();
    if (isEditing()) cancelEditing();
    const BoundQuery q = bookSearchQuery(texto);
    showList(q.sql, q.params);
    dv::msgBox(QStringLiteral("TOTAL FACTURA: ") + total.toPlainText(), dv::MsgButtons::Ok,
               dv::MsgIcon::None);
}

}  // namespace dunvar
