/*
 * Tests the book window: its save rules, the remembered date, search, delete and the amount boxes.
 * Entries are inserted into T_LIBROGI directly or typed into the TxtCliente boxes and saved with
 * the window's buttons, then checked in bookRows() and the window's data control. Buttons are used
 * by index: 0 new, 1 edit, 2 save, 3 search, 4 delete. The remembered last saved date lasts for
 * the whole run, so init clears it before each test.
 */
#include <QAbstractButton>
#include <QTableView>

#include "TaxbooksFixture.h"
#include "platform/DataControl.h"
#include "platform/Spanish.h"
#include "support/TestMain.h"
#include "taxbooks/FrmLibroGI.h"
#include "taxbooks/IncomeBook.h"

using namespace dunvar;
using namespace taxtest;

namespace {

// The window is activated and awaited so that the focus checks on focusWidget() see its widgets.
FrmLibroGI* openBook() {
    runCommand(QStringLiteral("MnuLibroGI"));
    auto* w = dv::formIfExists<FrmLibroGI>();
    if (w) {
        w->activateWindow();
        (void)QTest::qWaitForWindowActive(w);
    }
    return w;
}

// Types into box index: 0 date, 1 description, 2 income, 3 expense.
void type(QWidget* w, int index, const QString& text) {
    dvtest::typeInto(w, QStringLiteral("TxtCliente_%1").arg(index), text);
}
QString text(QWidget* w, int index) {
    return box(w, QStringLiteral("TxtCliente_%1").arg(index))->text();
}
void command(QWidget* w, int index) {
    dvtest::click(w, QStringLiteral("CmdCliente_%1").arg(index));
}

void addEntry(const QString& iso, const QString& desc, double income, double expense) {
    // An empty date is stored as a typed null string, so FECHA_ES is NULL and not an empty text.
    exec(
        QStringLiteral("INSERT INTO T_LIBROGI (FECHA_ES, DESC_ES, INGRESO_ES, GASTO_ES) VALUES (?, ?, ?, ?)"),
        {iso.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(iso), desc, income, expense});
}

// Lists the descriptions in the data control's current record order.
QStringList shownDescriptions(FrmLibroGI* w) {
    QStringList out;
    auto* d = w->dataControl();
    for (int r = 0; r < d->recordCount(); ++r)
        out << d->valueAt(r, d->columnIndex(QStringLiteral("DESC_ES"))).toString();
    return out;
}

}  // namespace

class TestIncomeBook : public dvtest::CompanyTest {
    Q_OBJECT

private slots:
    void init() {
        startCompany(company_);
        // The remembered date outlives the window, so it is cleared here; otherwise a new entry
        // would not start with today.
        rememberSavedDate(QString());
    }
    void cleanup() {
        closeWindow(dv::formIfExists<FrmLibroGI>());
        DV_CLOSE_COMPANY(company_);
    }

    void saveRule_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("desc");
        QTest::addColumn<QString>("income");
        QTest::addColumn<QString>("expense");
        QTest::addColumn<QString>("message");  // empty: stored
        QTest::addColumn<QVariant>("storedDate");
        QTest::addColumn<double>("storedIncome");
        QTest::addColumn<double>("storedExpense");
        // Null string variant: the row must have a NULL date.
        const QVariant noDate(QMetaType(QMetaType::QString));
        // Refused when nothing at all is filled in.
        QTest::newRow("all empty") << ""
                                   << ""
                                   << ""
                                   << ""
                                   << "Faltan datos por introducir" << noDate << 0.0 << 0.0;
        // A single amount on its own is refused too.
        QTest::newRow("one amount only") << ""
                                         << ""
                                         << "5"
                                         << ""
                                         << "Faltan datos por introducir" << noDate << 0.0 << 0.0;
        // A description alone is enough; the empty amounts are stored as 0.
        QTest::newRow("description only, amounts 0") << ""
                                                     << "Luz de enero"
                                                     << ""
                                                     << ""
                                                     << "" << noDate << 0.0 << 0.0;
        // Two amounts are accepted without a date or description.
        QTest::newRow("both amounts, no description or date") << ""
                                                              << ""
                                                              << "12,5"
                                                              << "3"
                                                              << "" << noDate << 12.5 << 3.0;
        // A date alone is accepted and stored in ISO form.
        QTest::newRow("date only") << "05/03/2024"
                                   << ""
                                   << ""
                                   << ""
                                   << "" << QVariant(QStringLiteral("2024-03-05")) << 0.0 << 0.0;
        // A typed point is read as the decimal separator: 1234.5 is stored as 1234.5.
        QTest::newRow("typed point") << "05/03/2024"
                                     << "Venta"
                                     << "1234.5"
                                     << "0"
                                     << "" << QVariant(QStringLiteral("2024-03-05")) << 1234.5 << 0.0;
        // Refused: February has no 31st.
        QTest::newRow("impossible date") << "31/02/2024"
                                         << "Agua"
                                         << "1"
                                         << "0"
                                         << "no es una fecha válida" << noDate << 0.0 << 0.0;
        // 12a is not a number and is refused.
        QTest::newRow("letters in an amount") << "05/03/2024"
                                              << "Agua"
                                              << "12a"
                                              << "0"
                                              << "no es un número válido" << noDate << 0.0 << 0.0;
    }
    void saveRule() {
        QFETCH(QString, date);
        QFETCH(QString, desc);
        QFETCH(QString, income);
        QFETCH(QString, expense);
        QFETCH(QString, message);
        QFETCH(QVariant, storedDate);
        QFETCH(double, storedIncome);
        QFETCH(double, storedExpense);
        FrmLibroGI* w = openBook();
        QVERIFY(w);
        command(w, 0);
        // The new button puts the window into editing.
        QVERIFY(w->isEditing());
        type(w, 0, date);
        type(w, 1, desc);
        type(w, 2, income);
        type(w, 3, expense);
        // A box is queued only for refused rows; a stored row must raise no box.
        if (!message.isEmpty()) boxes().answer(dv::MsgResult::Ok, message);
        command(w, 2);
        DV_VERIFY_NO_UNEXPECTED(&boxes());
        // Checks that the queued refusal box was really shown.
        QCOMPARE(boxes().pending(), 0);
        const auto rows = bookRows();
        if (!message.isEmpty()) {
            QVERIFY(rows.isEmpty());
            // A refusal leaves the boxes open for correction.
            QVERIFY(w->isEditing());  // the user corrects and saves again
            QCOMPARE(boxes().shown().last().icon, dv::MsgIcon::Exclamation);
            QCOMPARE(boxes().shown().last().title, QStringLiteral("Error en entrada de datos"));
            return;
        }
        QCOMPARE(rows.size(), 1);
        QVERIFY(!w->isEditing());
        QCOMPARE(rows.first().value(QStringLiteral("FECHA_ES")).isNull(), storedDate.isNull());
        // The date is compared only when one is expected, because a NULL column cannot be compared
        // with a null variant.
        if (!storedDate.isNull()) QCOMPARE(rows.first().value(QStringLiteral("FECHA_ES")), storedDate);
        QCOMPARE(rows.first().value(QStringLiteral("DESC_ES")).toString(), desc);
        QCOMPARE(rows.first().value(QStringLiteral("INGRESO_ES")).toDouble(), storedIncome);
        QCOMPARE(rows.first().value(QStringLiteral("GASTO_ES")).toDouble(), storedExpense);
        // The store gives the row a positive ID_ES.
        QVERIFY(rows.first().value(QStringLiteral("ID_ES")).toLongLong() > 0);
        // Browsing again: boxes locked, save off, focus on new.
        QVERIFY(box(w, QStringLiteral("TxtCliente_1"))->isReadOnly());
        // After a save, the save button is off until new or edit is pressed again.
        QVERIFY(!w->commandButton(2)->isEnabled());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->commandButton(0)));
    }

    void lastSavedDateServesTheNextEntryForTheRun() {
        FrmLibroGI* w = openBook();
        command(w, 0);
        // With no date saved yet in this run, new fills in today.
        QCOMPARE(text(w, 0), dv::formatDate(QDate::currentDate()));
        // New sends focus to the description box, past the prefilled date.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box(w, QStringLiteral("TxtCliente_1"))));
        type(w, 0, QStringLiteral("05/03/2024"));
        type(w, 1, QStringLiteral("Alquiler"));
        command(w, 2);
        command(w, 0);
        // The second new entry reuses the date just saved instead of today.
        QCOMPARE(text(w, 0), QStringLiteral("05/03/2024"));
        command(w, 5);
        // Closed and opened again: still the last saved date.
        closeWindow(w);
        // The date survives closing and reopening the window.
        w = openBook();
        command(w, 0);
        QCOMPARE(text(w, 0), QStringLiteral("05/03/2024"));
        // Closing during a new entry stores nothing.
        type(w, 1, QStringLiteral("Sin grabar"));
        closeWindow(w);
        // Only the first entry was stored; the typed entry was dropped when the window closed.
        QCOMPARE(bookRows().size(), 1);
    }

    void searchShowsMatchesByDateThenIdentity() {
        // Inserted out of date order, with two on 2024-01-10 and one with no date, to show the
        // sort order.
        addEntry(QStringLiteral("2024-05-01"), QStringLiteral("Recibo LUZ mayo"), 0, 40);
        addEntry(QStringLiteral("2024-01-10"), QStringLiteral("Agua enero"), 0, 20);
        addEntry(QStringLiteral("2024-01-10"), QStringLiteral("luz enero"), 0, 50);
        addEntry(QString(), QStringLiteral("Luz garaje"), 0, 1);
        addEntry(QStringLiteral("2024-01-02"), QStringLiteral("Factura de luz"), 0, 30);
        FrmLibroGI* w = openBook();
        // Opened from the menu: the latest entry by date is current.
        QCOMPARE(w->dataControl()->currentRow(), 4);
        // Row 4 is the last row, the latest date 2024-05-01; the NULL date sorts first.
        QCOMPARE(text(w, 1), QStringLiteral("Recibo LUZ mayo"));
        QCOMPARE(text(w, 0), QStringLiteral("01/05/2024"));
        // Amounts are shown with two decimals and a comma.
        QCOMPARE(text(w, 3), QStringLiteral("40,00"));
        // The answered input must match the prompt text.
        boxes().answerInput(QStringLiteral("luz"), QStringLiteral("Introduce el la descripcion"));
        command(w, 3);
        // The search matches luz anywhere in the description, whatever the case, and keeps the
        // date order.
        QCOMPARE(shownDescriptions(w),
                 (QStringList{QStringLiteral("Luz garaje"), QStringLiteral("Factura de luz"),
                              QStringLiteral("luz enero"), QStringLiteral("Recibo LUZ mayo")}));
        QCOMPARE(boxes().shown().last().title, QStringLiteral("Busqueda de Entradas"));
        // A quote is only a character of the text.
        boxes().answerInput(QStringLiteral("d'la"));
        // The quote is searched for literally; no record matches and no error box appears.
        command(w, 3);
        QCOMPARE(w->dataControl()->recordCount(), 0);
        boxes().cancelInput();
        // Cancelling the search prompt shows all five records again.
        command(w, 3);
        QCOMPARE(w->dataControl()->recordCount(), 5);
        auto* grid = w->findChild<QTableView*>(QStringLiteral("DTA_Clientes"));
        QVERIFY(grid);
        // The date column is headed FECHA.
        QCOMPARE(grid->model()
                     ->headerData(w->dataControl()->columnIndex(QStringLiteral("FECHA_ES")), Qt::Horizontal)
                     .toString(),
                 QStringLiteral("FECHA"));
        // The ID_ES column is hidden in the grid.
        QVERIFY(grid->isColumnHidden(w->dataControl()->columnIndex(QStringLiteral("ID_ES"))));
        DV_VERIFY_NO_UNEXPECTED(&boxes());
    }

    void deleteOnEmptyAndOnlyRow() {
        FrmLibroGI* w = openBook();
        boxes().answer(dv::MsgResult::Ok, QStringLiteral("No hay nada que borrar"));
        // Deleting from an empty book shows an error box and asks nothing.
        command(w, 4);
        QCOMPARE(boxes().shown().last().title, QStringLiteral("Error en Borrado"));
        closeWindow(w);
        addEntry(QStringLiteral("2024-01-02"), QStringLiteral("Unica"), 1, 0);
        w = openBook();
        // The confirmation answered No keeps the row.
        boxes().answer(dv::MsgResult::No, QStringLiteral("¿Desea borrar el registro?"));
        command(w, 4);
        QCOMPARE(bookRows().size(), 1);
        boxes().answer(dv::MsgResult::Yes, QStringLiteral("¿Desea borrar el registro?"));
        command(w, 4);
        QCOMPARE(bookRows().size(), 0);
        QCOMPARE(w->dataControl()->recordCount(), 0);
        // Three boxes in all: the error and the two confirmations.
        QCOMPARE(boxes().shown().size(), 3);
        DV_VERIFY_NO_UNEXPECTED(&boxes());
    }

    void amountBoxesAndAnUneditedLargeAmount() {
        // The stored income has a third decimal.
        addEntry(QStringLiteral("2024-01-02"), QStringLiteral("Venta local"), 1234567.891, 0);
        FrmLibroGI* w = openBook();
        // The box rounds the amount to two decimals and shows it in full, with thousands points.
        QCOMPARE(text(w, 2), QStringLiteral("1.234.567,89"));  // shown whole
        // Edit sends focus to the date box, unlike new.
        command(w, 1);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box(w, QStringLiteral("TxtCliente_0"))));
        type(w, 1, QStringLiteral("Venta del local"));
        type(w, 3, QStringLiteral("12.5"));
        // A typed point is shown as a comma.
        QCOMPARE(text(w, 3), QStringLiteral("12,5"));
        // Enter in the expense box goes to save, which stores.
        dvtest::pressKey(w, QStringLiteral("TxtCliente_3"), Qt::Key_Return);
        // Enter in the expense box moves focus to the save button without saving.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->commandButton(2)));
        command(w, 2);
        const auto rows = bookRows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().value(QStringLiteral("DESC_ES")).toString(), QStringLiteral("Venta del local"));
        // The untouched income box keeps the stored 1234567.891 instead of saving the rounded text
        // 1.234.567,89.
        QCOMPARE(rows.first().value(QStringLiteral("INGRESO_ES")).toDouble(), 1234567.891);
        QCOMPARE(rows.first().value(QStringLiteral("GASTO_ES")).toDouble(), 12.5);
        DV_VERIFY_NO_UNEXPECTED(&boxes());
    }

    void menuAndToolbarCommands() {
        // Both commands are registered for the menu.
        QVERIFY(hasCommand(QStringLiteral("MnuLibroGI")));
        QVERIFY(hasCommand(QStringLiteral("CalculoIVA")));
        FrmLibroGI* w = openBook();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->caption(), QStringLiteral("Libro de Gastos e Ingresos"));
        // An empty book stays as loaded.
        QCOMPARE(w->dataControl()->recordCount(), 0);
        // With no record, save stays off and the date box is read-only.
        QVERIFY(!w->commandButton(2)->isEnabled());
        QVERIFY(box(w, QStringLiteral("TxtCliente_0"))->isReadOnly());
    }
};

DV_TEST_CLASS(TestIncomeBook)
#include "tst_incomebook.moc"
