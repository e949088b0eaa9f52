/*
 * Runs the fixed-asset register as a record window over T_BINVERSION. The constructor binds twenty
 * slots of boxes_ to columns (slot 8 is never filled) and adds the grid formatters, the calendar
 * buttons, the calculate button and the command array; the record-window base then drives new,
 * modify, save, search and delete through the do* overrides. Saving checks the account, then the
 * typed dates and numbers, runs the depreciation calculator into boxes 7, 11 and 13, and stores
 * the chart account and the row in one transaction. Every handler reaches boxes by slot number,
 * and the calendar writes into the box chosen by target_, which the last date button set.
 */
#include "taxbooks/FrmBInversion.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include "masterdata/Accounts.h"
#include "masterdata/Parties.h"
#include "platform/DataControl.h"
#include "platform/DataEntry.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/Spanish.h"
#include "platform/Transaction.h"
#include "shell/ProgramState.h"
#include "taxbooks/Depreciation.h"

namespace dunvar {

namespace {

const QString kTable = QStringLiteral("T_BINVERSION");
const QString kEntryError = QStringLiteral("Error en entrada de datos");
const QString kAmountPattern = QStringLiteral("###,##0.00");

// Amounts and the rate show two decimals; a value typed with more keeps
// them in its box, so that saving the row again never rounds it away.
QString showNumber(const QVariant& v) {
    // A null or invalid value gives an empty box, not "0,00".
    if (v.isNull() || !v.isValid()) return QString();
    const double d = v.toDouble();
    // A value that equals itself rounded to two places, as sameAmount judges at six places, gets
    // the grouped two-decimal pattern. 1234.5 passes this test; 1234.567 fails it and is shown
    // with up to six decimals, so it is written back unchanged.
    if (dv::sameAmount(d, dv::roundTo(d, 2), 6)) return dv::formatNumber(d, kAmountPattern);
    return dv::toSpanishText(d, 6);
}

// Empty or blank text is stored as null rather than zero.
QVariant storeNumber(const QString& text) {
    if (text.trimmed().isEmpty()) return QVariant();
    const auto n = dv::parseNumber(text.trimmed());
    // Unreadable text also becomes null; typedValuesReadable stops a save before that can happen
    // to boxes 9 and 12.
    return n ? QVariant(*n) : QVariant();
}

}  // namespace

FrmBInversion::FrmBInversion()
    : RecordWindow(QStringLiteral("FrmBInversion"), QStringLiteral("Area de Bienes de Inversion")) {
    setDataPanelCaption(QStringLiteral("Datos"));
    if (auto* panel = findChild<QGroupBox*>(QStringLiteral("FraDatos")))
        panel->setObjectName(QStringLiteral("Frame1"));
    createDataControl(
        QStringLiteral("ADO_Clientes"), QStringLiteral("DTA_Clientes"), QStringLiteral("Bienes de Inversion"),
        [] { return companyDb(); }, kTable);
    // Each pair is a column name and its grid heading.
    setGridColumns({{QStringLiteral("ID"), QStringLiteral("ID")},
                    {QStringLiteral("C_Amort"), QStringLiteral("Cta. Amort.")},
                    {QStringLiteral("N_Amort"), QStringLiteral("Elemento")},
                    {QStringLiteral("C_Dot"), QStringLiteral("Cta. Dotac.")},
                    {QStringLiteral("N_Dot"), QStringLiteral("Nom. Dotac.")},
                    {QStringLiteral("F_Adq"), QStringLiteral("F.Adquision")},
                    {QStringLiteral("F_Ini"), QStringLiteral("F.Inicio")},
                    {QStringLiteral("F_Ult"), QStringLiteral("F.Ult.Amort.")},
                    {QStringLiteral("F_Fin"), QStringLiteral("F. Fin")},
                    {QStringLiteral("V_Adq"), QStringLiteral("V. Adquisicion")},
                    {QStringLiteral("V_Res"), QStringLiteral("V. Resid.")},
                    {QStringLiteral("V_Amort"), QStringLiteral("Amort. Ejerc.")},
                    {QStringLiteral("Por_Anual"), QStringLiteral("% Anual")},
                    {QStringLiteral("V_Amortizado"), QStringLiteral("V.Amortizado")},
                    {QStringLiteral("N_Fact"), QStringLiteral("Nº Fact.")},
                    {QStringLiteral("C_Prov"), QStringLiteral("Cta. Proveedor")},
                    {QStringLiteral("N_Prov"), QStringLiteral("Proveedor")},
                    {QStringLiteral("Doc_Cont"), QStringLiteral("Doc. Cont.")},
                    {QStringLiteral("F_Baja"), QStringLiteral("F. Baja")},
                    {QStringLiteral("Conc_Baja"), QStringLiteral("Concepto. Baja")}});
    // The numeric grid columns use the same showNumber as the edit boxes, so the grid and the
    // panel show a value alike.
    for (const char* column : {"V_Adq", "V_Res", "V_Amort", "Por_Anual", "V_Amortizado"})
        setGridFormatter(QString::fromLatin1(column), showNumber);

    // Four columns as the register's form draws them: accounts and names on
    // the left, dates and values on the right, each label above its box.
    setPanelLayout(4, true);
    // The first argument is the slot in boxes_ and the suffix of the object name
    // TxtCliente_<slot>; it does not follow the order of the calls.
    addBox(0, QStringLiteral("C_Amort"), QStringLiteral("Cuenta Amortizacion"), 9);
    addBox(1, QStringLiteral("N_Amort"), QStringLiteral("Nombre"), 40);
    addDateBox(4, QStringLiteral("F_Adq"), QStringLiteral("Fecha.Adquisicion"));
    addDateBox(5, QStringLiteral("F_Ini"), QStringLiteral("Fecha Ini. Amort"));
    addBox(2, QStringLiteral("C_Dot"), QStringLiteral("Cuenta Dotacion"), 9);
    // Slots 3 and 14 are bound to no column; the textChanged connections below fill them from the
    // account codes in slots 2 and 15.
    addBox(3, QString(), QStringLiteral("Nombre"));
    addDateBox(6, QStringLiteral("F_Ult"), QStringLiteral("Fecha Ult. Amort."));
    addDateBox(7, QStringLiteral("F_Fin"), QStringLiteral("Fecha Fin Amort."));
    addBox(15, QStringLiteral("C_Prov"), QStringLiteral("Cuenta Proveedor"), 9);
    addBox(14, QString(), QStringLiteral("Nombre"));
    addNumberBox(9, QStringLiteral("V_Adq"), QStringLiteral("Valor Adquisicion"));
    addNumberBox(12, QStringLiteral("Por_Anual"), QStringLiteral("% Anual"));
    addBox(17, QStringLiteral("N_Fact"), QStringLiteral("Nº Factura"), 15);
    addBox(16, QStringLiteral("Doc_Cont"), QStringLiteral("Doc. Contable"), 45);
    addDateBox(19, QStringLiteral("F_Baja"), QStringLiteral("Fecha Baja"));
    addNumberBox(11, QStringLiteral("V_Amort"), QStringLiteral("Valor Amortizacion"));
    addBox(18, QStringLiteral("Conc_Baja"), QStringLiteral("Concepto de Baja"), 40);
    addNumberBox(10, QStringLiteral("V_Res"), QStringLiteral("Valor Residual"));
    // V_Res keeps its box in slot 10 and stays bound, but the box is hidden.
    hideField(boxes_[10]);
    placeNextBox(4, 3);
    addNumberBox(13, QStringLiteral("V_Amortizado"), QStringLiteral("Imp. Amortizado"));
    // Slot 0 is the amortization account code.
    setFirstEditBox(boxes_[0]);

    // The names and the calculated values are the program's, never typed;
    // Tab passes them by.
    for (int i : {3, 7, 11, 13, 14}) {
        keepLocked(boxes_[i]);
        boxes_[i]->setFocusPolicy(Qt::ClickFocus);
    }
    // The account names follow their codes, typed or shown from a row.
    for (const auto& [code, name] : {std::pair{2, 3}, std::pair{15, 14}}) {
        // The target box is captured by pointer, so the lambda does not depend on the loop
        // variables after the loop ends.
        QLineEdit* target = boxes_[name];
        connect(boxes_[code], &QLineEdit::textChanged, this, [target](const QString& text) {
            // Each change to the code queries the chart for its description. Cursor position 0
            // shows the start of a long name.
            target->setText(accountDescription(companyDb(), text));
            target->setCursorPosition(0);
        });
    }

    // The first argument is the slot the button sits beside: 19 disposal, 4 acquisition, 6 last
    // depreciation, 5 start.
    connect(addDateButton(19, QStringLiteral("Command1")), &QToolButton::clicked, this,
            [this] { Command1_Click(); });
    connect(addDateButton(4, QStringLiteral("Command2")), &QToolButton::clicked, this,
            [this] { Command2_Click(); });
    connect(addDateButton(6, QStringLiteral("Command3")), &QToolButton::clicked, this,
            [this] { Command3_Click(); });
    connect(addDateButton(5, QStringLiteral("Command4")), &QToolButton::clicked, this,
            [this] { Command4_Click(); });

    // Sits beside the total-amortized box and is registered among the editing controls, as the
    // date buttons are.
    calculate_ = new QPushButton(QStringLiteral("Calc. Valores"), this);
    calculate_->setObjectName(QStringLiteral("CmdCalcularValores"));
    calculate_->setToolTip(
        QStringLiteral("Calcular la fecha fin, la amortización del ejercicio y el importe amortizado"));
    addBesideBox(boxes_[13], calculate_);
    addEditingControl(calculate_);
    connect(calculate_, &QPushButton::clicked, this, [this] { CmdCalcularValores_Click(); });

    // One popup calendar is shared by the four date buttons; target_ records which box it fills.
    calendar_ = new DropCalendar(this, {.popup = true});
    connect(calendar_, &QCalendarWidget::clicked, this, [this](QDate d) { Calendario_Click(d); });

    // The seven tooltips follow the command indices listed for CmdCliente_Click: new, modify,
    // save, search, delete, cancel, close.
    addCommandArray(
        QStringLiteral("CmdCliente"),
        {QStringLiteral("Agregar un nuevo bien de inversión"),
         QStringLiteral("Modificar el bien de inversión seleccionado"),
         QStringLiteral("Grabar los datos del bien de inversión"),
         QStringLiteral("Buscar bienes de inversión por su nombre"),
         QStringLiteral("Borrar el bien de inversión seleccionado"),
         QStringLiteral("Cancelar la entrada o modificación"), QStringLiteral("Cerrar esta ventana")});
    if (QAbstractButton* b = commandButton(4)) b->setText(QStringLiteral("Eliminar"));
}

// Registers the box with the base window and records it in its slot; a second call with the same
// slot would replace the earlier pointer.
QLineEdit* FrmBInversion::addBox(int index, const QString& column, const QString& label, int maxLength) {
    QLineEdit* b = addTextBox(QStringLiteral("TxtCliente_%1").arg(index), column, label, maxLength);
    boxes_[index] = b;
    return b;
}

void FrmBInversion::addDateBox(int index, const QString& column, const QString& label) {
    // Ten characters hold a day/month/year date with a four-digit year.
    QLineEdit* b = addBox(index, column, label, 10);
    b->setAlignment(Qt::AlignRight);
    setDateConversion(b);
}

void FrmBInversion::addNumberBox(int index, const QString& column, const QString& label) {
    QLineEdit* b = addBox(index, column, label, 20);
    b->setAlignment(Qt::AlignRight);
    // Typing a comma works in place of the dot. The box is shown through showNumber and stored
    // through storeNumber.
    dv::installCommaForDot(b);
    setBoxConversion(b, showNumber, storeNumber);
}

// NoFocus keeps the calendar buttons out of the Tab order.
QToolButton* FrmBInversion::addDateButton(int index, const QString& name) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    b->setToolTip(QStringLiteral("Calendario"));
    b->setFocusPolicy(Qt::NoFocus);
    addBesideBox(boxes_[index], b);
    addEditingControl(b);
    return b;
}

QLineEdit* FrmBInversion::TxtCliente(int index) const {
    // Slot 8 and out-of-range indices give nullptr.
    return index >= 0 && index < 20 ? boxes_[index] : nullptr;
}

QString FrmBInversion::listTable() const {
    // The caller names the table; only the register's own is listed.
    return dv::knownName(Tabla, {kTable}).value_or(kTable);
}

void FrmBInversion::Form_Load() {
    // The base load runs before the rows are listed.
    RecordWindow::Form_Load();
    Cargar_Bienes();
}

void FrmBInversion::Cargar_Bienes() {
    list(QStringLiteral("select * from %1 order by C_AMORT").arg(listTable()));
}

void FrmBInversion::Buscar_Bien() {
    // An empty answer makes the pattern "%%", which lists every row whose N_Amort is not null.
    const QString text = askSearchText(QStringLiteral("Introduce el nombre o parte del nombre a buscar"),
                                       QStringLiteral("BUSQUEDA"));
    // The search text is passed as a bound parameter, not spliced into the SQL.
    list(QStringLiteral("select * from %1 where N_Amort like ? order by N_Amort").arg(listTable()),
         {QLatin1Char('%') + text + QLatin1Char('%')});
}

void FrmBInversion::doSearch() {
    Buscar_Bien();
}

FrmBInversion::Calculation FrmBInversion::CmdCalcularValores_Click() {
    // The calculator takes the annual rate (12), the acquisition value (9), the start date (5) and
    // the last-depreciation date (6), each trimmed.
    const DepreciationInputs typed{boxes_[12]->text().trimmed(), boxes_[9]->text().trimmed(),
                                   boxes_[5]->text().trimmed(), boxes_[6]->text().trimmed()};
    // With any input empty, boxes 7, 11 and 13 keep what they held.
    if (typed.anyEmpty()) {
        dv::msgBox(QStringLiteral("Faltan por introducir datos"), dv::MsgButtons::Ok,
                   dv::MsgIcon::Exclamation, QStringLiteral("Faltan Datos"));
        return Calculation::MissingData;
    }
    const auto plan = calculateDepreciation(typed);
    if (!plan) {
        // The calculator's own message tells why it refused the inputs.
        dv::msgBox(plan.message(), dv::MsgButtons::Ok, dv::MsgIcon::Exclamation, kEntryError);
        return Calculation::Refused;
    }
    // The end date, the year's amount and the total are written with two decimals into the locked
    // slots 7, 11 and 13.
    boxes_[7]->setText(dv::formatDate(plan->endDate));
    boxes_[11]->setText(plan->yearAmount.toString(2));
    boxes_[13]->setText(plan->totalAmount.toString(2));
    return Calculation::Done;
}

// Empty boxes pass. The first unreadable one stops the check and takes the focus, dates before
// numbers. Slot 7 is not checked because the calculator fills it.
bool FrmBInversion::typedValuesReadable() {
    // A date or an amount that cannot be read would be stored as nothing:
    // the user hears of it and the row stays in editing.
    for (int i : {4, 5, 6, 19}) {
        const QString t = boxes_[i]->text().trimmed();
        if (t.isEmpty() || dv::parseDate(t)) continue;
        dv::msgBox(QStringLiteral("%1 no es una fecha válida: escríbela como día/mes/año.").arg(t),
                   dv::MsgButtons::Ok, dv::MsgIcon::Exclamation, kEntryError);
        boxes_[i]->setFocus(Qt::OtherFocusReason);
        return false;
    }
    for (int i : {9, 12}) {
        const QString t = boxes_[i]->text().trimmed();
        if (t.isEmpty() || dv::parseNumber(t)) continue;
        dv::msgBox(QStringLiteral("%1 no es un número válido.").arg(t), dv::MsgButtons::Ok,
                   dv::MsgIcon::Exclamation, kEntryError);
        boxes_[i]->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

dv::Outcome FrmBInversion::storeAsset() {
    // The asset and its account in the chart go in together or not at all.
    return dv::inTransaction(companyDb(), [this]() -> dv::Outcome {
        // The account code (slot 0) and name (slot 1) go into the chart. Any result other than
        // Stored counts as failure, including a call that succeeded with a different step.
        const auto account = savePartyAccount(companyDb(), boxes_[0]->text(), boxes_[1]->text());
        if (!account || *account != AccountStep::Stored)
            return dv::Outcome::failure(
                QStringLiteral("No se ha podido grabar la cuenta en el plan contable."),
                account.outcome().detail());
        // The boxes must be copied into the current row before update(), or the stored row would
        // miss the typed values.
        writeBoxesToRow();
        if (!dataControl()->update())
            return dv::Outcome::failure(
                QStringLiteral("No se han podido grabar los datos del bien de inversión."),
                dataControl()->lastError());
        return dv::Outcome::success();
    });
}

void FrmBInversion::doSave() {
    // Only truly empty text is refused; a box holding blanks passes.
    if (boxes_[0]->text().isEmpty() || boxes_[1]->text().isEmpty()) {
        dv::msgBox(
            QStringLiteral("Debes introducir almenos la cuenta y el nombre de la cuenta de amortizacion"),
            dv::MsgButtons::Ok, dv::MsgIcon::Exclamation, kEntryError);
        return;
    }
    // The order matters: the readability check guards the calculator's parsing, and the calculator
    // must run before storeAsset so that the computed values are written with the row.
    if (!typedValuesReadable()) return;
    // Missing inputs leave the calculated values as they are and the row is
    // stored all the same; inputs the calculator refuses keep it in editing.
    if (CmdCalcularValores_Click() == Calculation::Refused) return;
    const dv::Outcome stored = storeAsset();
    if (!stored) {
        // While the data control is still editing, the window stays in editing, so the user can
        // correct the row and save again.
        dv::msgBox(stored.message(), dv::MsgButtons::Ok, dv::MsgIcon::Critical, kEntryError);
        // A row the database took but whose unit did not commit is not
        // stored: list what is.
        if (!dataControl()->editing()) {
            Cargar_Bienes();
            showBrowseState();
        }
        return;
    }
    showBrowseState();
}

void FrmBInversion::doDelete() {
    // A failed delete cancels the pending change, so the row is left as it was; a successful one
    // moves to the first row.
    if (!confirmDelete()) return;
    if (!dataControl()->deleteCurrent()) {
        dv::msgBox(dataControl()->lastError(), dv::MsgButtons::Ok, dv::MsgIcon::None,
                   QStringLiteral("Se ha producido un error:"));
        dataControl()->cancelUpdate();
        return;
    }
    dataControl()->moveFirst();
}

void FrmBInversion::showCalendar(int target, const QDate& startDate) {
    // Maps the calendar target to a slot: 1 to box 4, 2 to 5, 3 to 6, 4 to 19. Element 0 only
    // keeps the indices aligned.
    static const int boxOf[] = {0, 4, 5, 6, 19};
    target_ = target;
    QLineEdit* box = boxes_[boxOf[target]];
    // The calendar opens at the bottom-left corner of the box, in screen coordinates.
    calendar_->open(startDate, box->mapToGlobal(QPoint(0, box->height())));
}

void FrmBInversion::Calendario_Click(const QDate& date) {
    static const int boxOf[] = {0, 4, 5, 6, 19};
    // Target 0, set before any button was pressed, writes nothing; the calendar is folded either
    // way.
    if (target_ >= 1 && target_ <= 4) boxes_[boxOf[target_]]->setText(dv::formatDate(date));
    calendar_->fold();
}

void FrmBInversion::Command1_Click() {
    // Target 4 sends the pick to the disposal date, box 19.
    showCalendar(4, QDate::currentDate());
}

void FrmBInversion::Command2_Click() {
    // Target 1 sends the pick to the acquisition date, box 4.
    showCalendar(1, QDate::currentDate());
}

void FrmBInversion::Command3_Click() {
    // Depreciation is normally worked out to the end of the year being closed.
    showCalendar(3, QDate(QDate::currentDate().year(), 12, 31));
}

void FrmBInversion::Command4_Click() {
    // Depreciation usually starts on the day of the purchase.
    if (!boxes_[4]->text().isEmpty()) {
        // The acquisition text is copied as it stands, readable or not; typedValuesReadable judges
        // it at save.
        boxes_[5]->setText(boxes_[4]->text());
        return;
    }
    showCalendar(2, QDate::currentDate());
}

}  // namespace dunvar
