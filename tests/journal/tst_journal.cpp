/*
 * Tests the journal rules in two Qt Test classes: one calls the rule functions directly on a
 * freshly created year table, and the other drives the journal window through its buttons, fields
 * and keys. Each test opens a company in init and closes it in cleanup. Lines are seeded with
 * line() and read back through stored(), which flattens every row into a string so whole tables
 * compare as lists. Window tests register the journal commands once, make kYear the current year
 * before opening, and queue each expected message-box answer before the click that raises the box.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>

#include "JournalLines.h"
#include "journal/FrmLibroDiario.h"
#include "journal/JournalEntries.h"
#include "journal/Registration.h"
#include "journal/YearTables.h"
#include "masterdata/FrmCuentas.h"
#include "platform/DataControl.h"
#include "platform/Database.h"
#include "platform/Spanish.h"
#include "shell/Commands.h"
#include "shell/Configuracion.h"
#include "shell/ProgramState.h"
#include "support/CompanyScope.h"
#include "support/FailingReads.h"
#include "support/ReadOk.h"
#include "support/Sql.h"
#include "support/TestMain.h"

using namespace dunvar;

namespace {

using dvtest::db;

// The year table every test in this file creates in init and writes to; its year, 2031, is the
// fiscal year the window tests expect proposed dates in.
const QString kYear = QStringLiteral("T_2031");

// Seeds one stored line in kYear through journaltest::addLine with an ISO date such as
// "2031-01-02"; seeded lines read back from stored() with the description "previo" unless another
// is given.
void line(int entry, const QString& date, const QString& account, double debe, double haber,
          const QString& description = QStringLiteral("previo")) {
    journaltest::addLine(kYear, entry, date, account, debe, haber, description);
}

// "entry|account|description|debit|credit" per line, in the order stored.
QStringList stored() {
    // Rows are read in ID order, so lists compare in insertion order; Fecha is selected but not
    // printed, so dates are checked with their own query.
    QStringList out;
    for (const QSqlRecord& r : dvtest::rows(
             db(), QStringLiteral("SELECT Asiento, Cuenta, Descripcion, Debe, Haber, Fecha, L_Asiento, "
                                  "S_Deudor, S_Acreedor FROM %1 ORDER BY ID")
                       .arg(kYear))) {
        // Amounts go through dv::Money, so a debit of 1234.56 prints as "1.234,56". A NULL credit
        // prints as "NULL" rather than "0,00", which lets savingALine tell a stored 0 from a
        // missing one, and any value in L_Asiento, S_Deudor or S_Acreedor adds a trailing "|!"
        // that no expected list contains.
        out << QStringLiteral("%1|%2|%3|%4|%5")
                   .arg(r.value(0).toInt())
                   .arg(r.value(1).toString(), r.value(2).toString())
                   .arg(dv::Money::fromVariant(r.value(3)).toString())
                   .arg(r.value(4).isNull() ? QStringLiteral("NULL")
                                            : dv::Money::fromVariant(r.value(4)).toString());
        // Columns the journal never writes stay empty.
        if (!r.value(6).isNull() || !r.value(7).isNull() || !r.value(8).isNull())
            out.last() += QStringLiteral("|!");
    }
    return out;
}

}  // namespace

// ---- the rules ------------------------------------------------------------------

class TestJournalRules : public dvtest::CompanyTest {
    Q_OBJECT

private slots:
    // Each test starts from a freshly opened company with the kYear table created and empty; the
    // "empty year" row of newLineEntry depends on it holding no lines.
    void init() {
        DV_OPEN_COMPANY(company_);
        QVERIFY(Crear_Tabla_Ejercicio(kYear));
    }
    // Closing the company opened in init keeps rows from carrying over to the next test.
    void cleanup() { DV_CLOSE_COMPANY(company_); }

    // Today's day and month in the fiscal year; a day the fiscal year's
    // month lacks becomes its last day.
    void proposedLineDate_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("fiscalYear");
        QTest::addColumn<QDate>("proposed");
        // February 2023 has only 28 days, so today's 29 clamps to 28.
        QTest::newRow("29/02 into a common year") << QDate(2024, 2, 29) << 2023 << QDate(2023, 2, 28);
        QTest::newRow("29/02 into a leap year") << QDate(2024, 2, 29) << 2028 << QDate(2028, 2, 29);
        // A 28/02 stays 28/02 in a leap year: the day is kept, not moved to the month's end.
        QTest::newRow("28/02 into a leap year") << QDate(2023, 2, 28) << 2024 << QDate(2024, 2, 28);
        QTest::newRow("an ordinary day") << QDate(2026, 12, 14) << 2031 << QDate(2031, 12, 14);
        QTest::newRow("31/12") << QDate(2026, 12, 31) << 2025 << QDate(2025, 12, 31);
    }
    // Runs each data row through dunvar::proposedLineDate, which takes only today's date and the
    // fiscal year.
    void proposedLineDate() {
        QFETCH(QDate, today);
        QFETCH(int, fiscalYear);
        QFETCH(QDate, proposed);
        QCOMPARE(dunvar::proposedLineDate(today, fiscalYear), proposed);
    }

    void newLineEntry_data() {
        // "entry,date,debit,credit" lines already in the year.
        QTest::addColumn<QStringList>("lines");
        // The entry the next line should belong to, and what it should offer as missing debit and
        // credit.
        QTest::addColumn<int>("asiento");
        QTest::addColumn<QString>("faltaDebe");
        QTest::addColumn<QString>("faltaHaber");
        QTest::newRow("empty year") << QStringList{} << 1 << "0,00"
                                    << "0,00";
        // Entry -1 is left out of both numbering and sums, so its 500 debit neither takes number 1
        // nor asks for a credit.
        QTest::newRow("only the temporary row") << QStringList{"-1,2031-12-31,500,0"} << 1 << "0,00"
                                                << "0,00";
        // Entry 7 sums 100 against 100, so the next line opens entry 8 with nothing missing; the
        // -1 row's credit of 5 is again ignored.
        QTest::newRow("last entry balanced")
            << QStringList{"7,2031-03-01,100,0", "7,2031-03-01,0,100", "-1,2031-12-31,0,5"} << 8 << "0,00"
            << "0,00";
        // Entry 7 has 100 debit and 60 credit, so the next line stays in 7 and offers the missing
        // 100 - 60 = 40 as credit.
        QTest::newRow("debit over credit")
            << QStringList{"7,2031-03-01,100,0", "7,2031-03-01,0,60"} << 7 << "0,00"
            << "40,00";
        QTest::newRow("credit over debit")
            << QStringList{"7,2031-03-01,0,100", "7,2031-03-01,60,0"} << 7 << "40,00"
            << "0,00";
        // In doubles 0.1 + 0.2 is not exactly 0.3; this row passes only if the balance is judged
        // to the cent, which makes entry 3 balanced and the next entry 4.
        QTest::newRow("balanced to the cent")
            << QStringList{"3,2031-03-01,0.1,0", "3,2031-03-01,0.2,0", "3,2031-03-01,0,0.3"} << 4 << "0,00"
            << "0,00";
        // The last entry is the highest number, 9, though it is dated before entry 5; its lone
        // debit of 10 keeps the next line in 9 with 10,00 of credit missing.
        QTest::newRow("highest number, whatever its date")
            << QStringList{"5,2031-12-01,10,0", "5,2031-12-01,0,10", "9,2031-01-02,10,0"} << 9 << "0,00"
            << "10,00";
    }
    void newLineEntry() {
        QFETCH(QStringList, lines);
        QFETCH(int, asiento);
        QFETCH(QString, faltaDebe);
        QFETCH(QString, faltaHaber);
        // Each "entry,date,debit,credit" spec becomes a line on account 570000000.
        for (const QString& l : lines) {
            const QStringList f = l.split(QLatin1Char(','));
            line(f[0].toInt(), f[1], QStringLiteral("570000000"), f[2].toDouble(), f[3].toDouble());
        }
        // newLineEntry reads the year's lines and returns the entry number plus the missing debit
        // and credit as Money.
        const NewLineEntry n = dunvar::newLineEntry(db(), kYear);
        QCOMPARE(n.asiento, asiento);
        QCOMPARE(n.faltaDebe.toString(), faltaDebe);
        QCOMPARE(n.faltaHaber.toString(), faltaHaber);
    }

    void savingALine() {
        // Fields are entry, date, account, description, debit and credit as typed: a dd/mm/yyyy
        // date and a debit with a thousands dot and a euro sign.
        JournalLineText l{QStringLiteral("1"),    QStringLiteral("03/02/2031"), QStringLiteral("570000000"),
                          QStringLiteral("Caja"), QStringLiteral("1.234,56 €"), QString()};
        // Without an id saveJournalLine inserts a new row; its result carries that row's id or a
        // message.
        const auto id = saveJournalLine(db(), kYear, l);
        QVERIFY2(id.ok(), qPrintable(id.message()));
        // A debit-only line stores 0 as its credit.
        QCOMPARE(stored(), QStringList{"1|570000000|Caja|1.234,56|0,00"});
        // The typed 03/02/2031 is read day first and stored as the ISO date 2031-02-03.
        QCOMPARE(dvtest::scalar(db(), QStringLiteral("SELECT Fecha FROM %1").arg(kYear)).toString(),
                 QStringLiteral("2031-02-03"));

        // Changing it keeps its row.
        l.haber = QStringLiteral("0,5");
        l.debe = QStringLiteral("0");
        // Passing the id from the first save updates that row instead of adding one, so stored()
        // still has a single line.
        QVERIFY(saveJournalLine(db(), kYear, l, *id).ok());
        QCOMPARE(stored(), QStringList{"1|570000000|Caja|0,00|0,50"});

        // Nothing is written for an incomplete or impossible line.
        struct Bad {
            JournalLineText line;
            QString message;
        };
        // Each bad line breaks one rule and is matched by part of its message: empty description,
        // empty entry, 29 February of 2031 (not a leap year), an amount with letters, a
        // 10-character account, a 51-character description and a non-numeric entry.
        const QList<Bad> bad = {
            {{"2", "03/02/2031", "570000000", "", "5", ""}, "No estan introducidos todos los datos"},
            {{"", "03/02/2031", "570000000", "x", "5", ""}, "No estan introducidos todos los datos"},
            {{"2", "29/02/2031", "570000000", "x", "5", ""}, "La fecha no es correcta"},
            {{"2", "03/02/2031", "570000000", "x", "5,x", ""}, "importes"},
            {{"2", "03/02/2031", "5700000001", "x", "5", ""}, "9 caracteres"},
            {{"2", "03/02/2031", "570000000", QString(51, QLatin1Char('a')), "5", ""}, "50 caracteres"},
            {{"dos", "03/02/2031", "570000000", "x", "5", ""}, "numero entero"},
        };
        for (const Bad& b : bad) {
            const auto r = saveJournalLine(db(), kYear, b.line);
            QVERIFY(!r.ok());
            QVERIFY2(r.message().contains(b.message), qPrintable(r.message()));
        }
        // After all seven refusals the table still holds only the line saved above.
        QCOMPARE(stored().size(), 1);
        // A year without its table.
        QVERIFY(
            saveJournalLine(db(), QStringLiteral("T_2040"), l).message().contains(QStringLiteral("2040")));
        // A year name with SQL after the table name must be refused, not run.
        QVERIFY(!saveJournalLine(db(), QStringLiteral("T_2031; DROP TABLE T_Cuentas"), l).ok());
    }

    void sumsAndLookups() {
        // Entry 1 has 100 debit and 70 credit over two lines; entry 2 adds a credit of 30.5 on the
        // same cash account.
        line(1, "2031-01-02", "570000000", 100, 0, "primera");
        line(1, "2031-01-03", "700000000", 0, 70, "segunda");
        line(2, "2031-01-04", "570000000", 0, 30.5);
        const EntrySums e = dvtest::readOk(entrySums(db(), kYear, 1));
        QCOMPARE(e.debe->toString(), QStringLiteral("100,00"));
        QCOMPARE(e.haber->toString(), QStringLiteral("70,00"));
        // descuadre is credit minus debit: 70 - 100 = -30.
        QCOMPARE(e.descuadre().toString(), QStringLiteral("-30,00"));
        // Entry 3 has no lines, so its sums report no lines rather than zeros.
        QVERIFY(!dvtest::readOk(entrySums(db(), kYear, 3)).hasLines());
        // The balance covers the account across every entry: 100 - 30.5 = 69.50.
        QCOMPARE(accountBalance(db(), kYear, "570000000")->toString(), QStringLiteral("69,50"));
        // Only the whole code matches.
        QVERIFY(!accountBalance(db(), kYear, "5700").has_value());
        QCOMPARE(accountDescription(db(), "570000000"), QStringLiteral("Caja, euros"));
        // An unknown code gives an empty description, while accountBalance gives no value at all.
        QCOMPARE(accountDescription(db(), "5700"), QString());
        // The first line's date comes back as dd/mm/yyyy and its description as stored; entry 5
        // has no lines, so no value.
        QCOMPARE(*entryFirstValue(db(), kYear, 1, EntryField::Fecha), QStringLiteral("02/01/2031"));
        QCOMPARE(*entryFirstValue(db(), kYear, 1, EntryField::Descripcion), QStringLiteral("primera"));
        QVERIFY(!entryFirstValue(db(), kYear, 5, EntryField::Fecha));
        // Year totals: debit 100 and credit 70 + 30.5 = 100.50, so the credit balance is 0.50 and
        // the debit balance 0.
        const JournalTotals t = journalTotals(db(), kYear).value();
        QCOMPARE(t.debe.toString(), QStringLiteral("100,00"));
        QCOMPARE(t.haber.toString(), QStringLiteral("100,50"));
        QCOMPARE(t.saldoDeudor.toString(), QStringLiteral("0,00"));
        QCOMPARE(t.saldoAcreedor.toString(), QStringLiteral("0,50"));
    }

    void deletingAnEntryDeletesExactlyIt() {
        line(1, "2031-01-02", "570000000", 10, 0);
        line(1, "2031-01-02", "700000000", 0, 10);
        line(2, "2031-01-03", "570000000", 5, 0);
        line(12, "2031-01-03", "700000000", 0, 5);
        // Entry 1 must match by its whole number: its two lines go and 2 is returned, while entry
        // 12 stays.
        const auto n = deleteJournalEntry(db(), kYear, 1);
        QCOMPARE(n.value(), 2);
        QCOMPARE(stored(), (QStringList{"2|570000000|previo|5,00|0,00", "12|700000000|previo|0,00|5,00"}));
    }

    // Checks the chart and journal the demo company brings, not the kYear table.
    void chartShipsWithTheProgram() {
        // The groups the statements add up by and the accounts the program names.
        for (const char* code :
             {"100", "129", "430", "472", "477", "570", "600", "700", "129000000", "120000000", "430000000",
              "400000000", "410000000", "472000000", "473000000", "477000000", "47510000", "700000000"}) {
            // Each listed group or account must have a description.
            QVERIFY2(!accountDescription(db(), QString::fromLatin1(code)).isEmpty(), code);
        }
        // The demo's own names stay.
        QCOMPARE(accountDescription(db(), "129000000"), QStringLiteral("Resultado del ejercicio"));
        // Every description fits the chart window's box.
        QCOMPARE(
            dvtest::scalar(db(), "SELECT COUNT(*) FROM T_Cuentas WHERE length(DESCRIPCION) > 50").toInt(), 0);
        // The demo's journal is a year of balanced entries.
        const QString year = QStringLiteral("T_%1").arg(QDate::currentDate().year());
        // The current year's table, not kYear, holds the demo journal, and it must have more than
        // ten lines.
        QVERIFY(dvtest::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(year)).toInt() > 10);
        // No entry's debit minus credit may round to anything but 0 at two decimals.
        QCOMPARE(dvtest::scalar(
                     db(), QStringLiteral("SELECT COUNT(*) FROM (SELECT Asiento FROM %1 GROUP BY Asiento "
                                          "HAVING ROUND(SUM(Debe) - SUM(Haber), 2) <> 0)")
                               .arg(year))
                     .toInt(),
                 0);
    }
};

DV_TEST_CLASS(TestJournalRules)

// ---- the window -----------------------------------------------------------------

class TestJournalWindow : public dvtest::CompanyTest {
    Q_OBJECT

    FrmLibroDiario* w() { return dv::formIfExists<FrmLibroDiario>(); }

    // Opens the journal window through its menu command rather than constructing it, so the
    // command's own setup runs.
    FrmLibroDiario* open() {
        runCommand(QStringLiteral("LibroDiario"));
        // The focus offers need an active window, as the user's is.
        QApplication::setActiveWindow(w()->window());
        return w();
    }
    // Types one line's four fields in order: account, description, debit, credit.
    void typeLine(const QString& account, const QString& description, const QString& debe,
                  const QString& haber) {
        dvtest::typeInto(w(), QStringLiteral("TxtCuenta"), account);
        dvtest::typeInto(w(), QStringLiteral("TxtDescripcion"), description);
        dvtest::typeInto(w(), QStringLiteral("TxtDebe"), debe);
        dvtest::typeInto(w(), QStringLiteral("TxtHaber"), haber);
    }
    // Read a line edit or label by object name, so checks see exactly the text the window shows.
    QString text(const QString& name) { return dvtest::find<QLineEdit>(w(), name)->text(); }
    QString label(const QString& name) { return dvtest::find<QLabel>(w(), name)->text(); }

private slots:
    // Registers the journal commands once for the class, so runCommand("LibroDiario") finds the
    // window.
    void initTestCase() { registerJournalCommands(); }
    void init() {
        DV_OPEN_COMPANY(company_);
        // The window works on the program's current year, so it is pointed at kYear before any
        // test opens it.
        state().AnoActual = kYear;
        QVERIFY(Crear_Tabla_Ejercicio(kYear));
    }
    void cleanup() {
        // Unloads the account picker some tests open, then the journal window, both before the
        // company closes.
        if (auto* p = dv::formIfExists<FrmCuentas>()) p->unloadForm();
        if (w()) w()->unloadForm();
        DV_CLOSE_COMPANY(company_);
    }

    // Walks entry numbering through a session: a first line opens entry 1, an unbalanced entry
    // keeps the next line, and a balanced one starts a new number.
    void entryNumberFollowsTheBalance() {
        open();
        QVERIFY(w()->isVisible());
        QCOMPARE(w()->Llamado, QStringLiteral("LibroDiario"));
        QVERIFY(w()->FraInformacion->isVisible());
        // Before any line is started, column 7 is hidden, save is disabled and the account field
        // is read-only.
        QVERIFY(w()->DataGrid1->isColumnHidden(7));
        QVERIFY(!w()->CmdCliente[2]->isEnabled());
        QVERIFY(w()->TxtCuenta->isReadOnly());

        // CmdCliente_0 starts a line: on the empty year it proposes entry 1 and today's day and
        // month in 2031, turns the new button off and turns save on.
        dvtest::click(w(), QStringLiteral("CmdCliente_0"));
        QCOMPARE(text("TxtAsiento"), QStringLiteral("1"));
        QCOMPARE(text("TxtFecha"), dv::formatDate(proposedLineDate(QDate::currentDate(), 2031)));
        QVERIFY(!w()->CmdCliente[0]->isEnabled() && w()->CmdCliente[2]->isEnabled());
        dvtest::typeInto(w(), QStringLiteral("TxtFecha"), QStringLiteral("10/03/2031"));
        typeLine(QStringLiteral("430000001"), QStringLiteral("Venta"), QStringLiteral("100"), QString());
        // CmdCliente_2 saves; the line is stored, the account field locks again and the grid shows
        // the one row.
        dvtest::click(w(), QStringLiteral("CmdCliente_2"));
        QCOMPARE(stored(), QStringList{"1|430000001|Venta|100,00|0,00"});
        QVERIFY(w()->TxtCuenta->isReadOnly());
        QCOMPARE(w()->ADO_Asiento()->rowCount(), 1);

        // Unbalanced: the next line joins entry 1; a 0 in the debit offers the
        // missing credit.
        dvtest::click(w(), QStringLiteral("CmdCliente_0"));
        QCOMPARE(text("TxtAsiento"), QStringLiteral("1"));
        QCOMPARE(label("LblTotalDebe"), QStringLiteral("100,00"));
        // Entry 1 has only a debit of 100, and descuadre is credit minus debit, so -100,00.
        QCOMPARE(label("LblDescuadre"), QStringLiteral("-100,00"));
        // F3 copies the entry's date.
        dvtest::typeInto(w(), QStringLiteral("TxtFecha"), QString());
        dvtest::pressKey(w(), QStringLiteral("TxtFecha"), Qt::Key_F3);
        QCOMPARE(text("TxtFecha"), QStringLiteral("10/03/2031"));
        dvtest::typeInto(w(), QStringLiteral("TxtCuenta"), QStringLiteral("700000000"));
        QCOMPARE(label("LblDescripcion"), QStringLiteral("Ventas de mercaderías"));
        dvtest::typeInto(w(), QStringLiteral("TxtDescripcion"), QStringLiteral("Venta"));
        // A 0 in the debit followed by Return fills the credit with what balances entry 1: 100,00.
        dvtest::typeInto(w(), QStringLiteral("TxtDebe"), QStringLiteral("0"));
        dvtest::pressKey(w(), QStringLiteral("TxtDebe"), Qt::Key_Return);
        QCOMPARE(text("TxtHaber"), QStringLiteral("100,00"));
        dvtest::click(w(), QStringLiteral("CmdCliente_2"));

        // Balanced: a new entry.
        dvtest::click(w(), QStringLiteral("CmdCliente_0"));
        // Entry 1 now balances 100 against 100, so the next line opens entry 2.
        QCOMPARE(text("TxtAsiento"), QStringLiteral("2"));
        // A credit-side shortfall is offered in the debit box.
        typeLine(QStringLiteral("700000000"), QStringLiteral("Abono"), QString(), QStringLiteral("25,5"));
        dvtest::click(w(), QStringLiteral("CmdCliente_2"));
        dvtest::click(w(), QStringLiteral("CmdCliente_0"));
        // Entry 2 holds only a credit of 25,50, so the next line stays in entry 2.
        QCOMPARE(text("TxtAsiento"), QStringLiteral("2"));
        dvtest::typeInto(w(), QStringLiteral("TxtHaber"), QStringLiteral("0"));
        // Focusing the debit box with a 0 in the credit offers the 25,50 the entry lacks; this
        // relies on the active window set in open().
        w()->TxtDebe->setFocus();
        QCOMPARE(text("TxtDebe"), QStringLiteral("25,50"));
        DV_VERIFY_NO_UNEXPECTED(&boxes());
    }

    void saveRefusedWithoutDescription() {
        open();
        dvtest::click(w(), QStringLiteral("CmdCliente_0"));
        typeLine(QStringLiteral("570000000"), QString(), QStringLiteral("5"), QString());
        // The answer is queued before the click that raises the box, with the text the box should
        // contain.
        boxes().answer(dv::MsgResult::Ok, QStringLiteral("No estan introducidos todos los datos"));
        dvtest::click(w(), QStringLiteral("CmdCliente_2"));
        QCOMPARE(boxes().shown().last().title, QStringLiteral("Error en entrada de datos"));
        QCOMPARE(boxes().shown().last().icon, dv::MsgIcon::Exclamation);
        QVERIFY(stored().isEmpty());
        // The refused line stays open for editing with the account field unlocked.
        QVERIFY(w()->isEditingLine());
        QVERIFY(!w()->TxtCuenta->isReadOnly());
        // Cancelling drops the line.
        dvtest::click(w(), QStringLiteral("CmdCliente_9"));
        QVERIFY(!w()->isEditingLine());
        QVERIFY(stored().isEmpty());
    }

    void modifyAndDeleteALine() {
        line(1, "2031-01-02", "570000000", 10, 0);
        line(1, "2031-01-02", "700000000", 0, 10);
        open();
        // On opening, the fields show the first line with the euro sign that stored amounts lack.
        QCOMPARE(text("TxtDebe"), QStringLiteral("10,00 €"));
        // CmdCliente_1 edits the shown line; saving rewrites it in place, so the second line keeps
        // its "previo".
        dvtest::click(w(), QStringLiteral("CmdCliente_1"));
        dvtest::typeInto(w(), QStringLiteral("TxtDescripcion"), QStringLiteral("cambiada"));
        dvtest::click(w(), QStringLiteral("CmdCliente_2"));
        QCOMPARE(stored(), (QStringList{"1|570000000|cambiada|10,00|0,00", "1|700000000|previo|0,00|10,00"}));

        // Selects the second line, entry 1's credit, before asking to delete it.
        w()->DataGrid1->setCurrentIndex(w()->ADO_Asiento()->index(1, 0));
        // Answering No to the question leaves both lines.
        boxes().answer(dv::MsgResult::No, QStringLiteral("¿Desea borrar la linea de asiento seleccionada?"));
        dvtest::click(w(), QStringLiteral("CmdCliente_4"));
        QCOMPARE(stored().size(), 2);
        boxes().answer(dv::MsgResult::Yes, QStringLiteral("¿Desea borrar la linea de asiento seleccionada?"));
        dvtest::click(w(), QStringLiteral("CmdCliente_4"));
        QCOMPARE(stored(), QStringList{"1|570000000|cambiada|10,00|0,00"});
        QCOMPARE(w()->ADO_Asiento()->rowCount(), 1);
        // The last line is deleted with a plain Yes, leaving the grid empty.
        boxes().answer(dv::MsgResult::Yes);
        dvtest::click(w(), QStringLiteral("CmdCliente_4"));
        // With nothing left, deleting shows an error box titled "Error en Borrado" instead of a
        // question.
        boxes().answer(dv::MsgResult::Ok, QStringLiteral("No hay nada que borrar"));
        dvtest::click(w(), QStringLiteral("CmdCliente_4"));
        QCOMPARE(boxes().shown().last().title, QStringLiteral("Error en Borrado"));
        DV_VERIFY_NO_UNEXPECTED(&boxes());
    }

    void deleteGroupDeletesOneEntry() {
        line(1, "2031-01-02", "570000000", 10, 0);
        line(1, "2031-01-02", "700000000", 0, 10);
        line(2, "2031-01-03", "570000000", 5, 0);
        line(2, "2031-01-03", "700000000", 0, 5);
        open();
        // Row 2 is entry 2's first line; CmdCliente_8 asks about the selected line's entry and
        // deletes all its lines, leaving entry 1's two.
        w()->DataGrid1->setCurrentIndex(w()->ADO_Asiento()->index(2, 0));
        boxes().answer(dv::MsgResult::Yes, QStringLiteral("¿Desea borrar el asiento 2?"));
        dvtest::click(w(), QStringLiteral("CmdCliente_8"));
        QCOMPARE(boxes().shown().last().title, QStringLiteral("Atencion"));
        QCOMPARE(stored(), (QStringList{"1|570000000|previo|10,00|0,00", "1|700000000|previo|0,00|10,00"}));
        QCOMPARE(w()->ADO_Asiento()->rowCount(), 2);
        DV_VERIFY_NO_UNEXPECTED(&boxes());
    }

    void informationPanel() {
        line(1, "2031-01-02", "570000000", 100, 0);
        line(1, "2031-01-02", "700000000", 0, 100);
        line(2, "2031-01-05", "570000000", 0, 30);
        open();
        // A click in the grid shows the balance from the credit side.
        w()->DataGrid1->setCurrentIndex(w()->ADO_Asiento()->index(2, 0));
        // A real mouse click on row 2, entry 2's credit of 30, fills the panel from that line.
        QTest::mouseClick(w()->DataGrid1->viewport(), Qt::LeftButton, {},
                          w()->DataGrid1->visualRect(w()->ADO_Asiento()->index(2, 1)).center());
        QCOMPARE(text("TxtCuenta"), QStringLiteral("570000000"));
        // Account 570000000 sums 100 debit and 30 credit; seen from the credit side the balance is
        // 30 - 100 = -70,00, and LblTotalHaber is entry 2's credit.
        QCOMPARE(label("LblSaldo"), QStringLiteral("-70,00"));
        QCOMPARE(label("LblTotalHaber"), QStringLiteral("30,00"));

        dvtest::click(w(), QStringLiteral("CmdCliente_0"));
        // Entry 2 has only a credit of 30, so the new line stays in entry 2.
        QCOMPARE(text("TxtAsiento"), QStringLiteral("2"));
        // Typed digit by digit: nothing until the whole code matches.
        dvtest::typeInto(w(), QStringLiteral("TxtCuenta"), QStringLiteral("5700"));
        QCOMPARE(label("LblSaldo"), QString());
        QCOMPARE(label("LblDescripcion"), QString());
        dvtest::typeInto(w(), QStringLiteral("TxtCuenta"), QStringLiteral("570000000"));
        // Once the full code is typed the balance shows from the debit side, 100 - 30 = 70,00, and
        // the entry's sums give a descuadre of 30 - 0 = 30,00.
        QCOMPARE(label("LblSaldo"), QStringLiteral("70,00"));
        QCOMPARE(label("LblDescripcion"), QStringLiteral("Caja, euros"));
        QCOMPARE(label("LblTotalDebe"), QStringLiteral("0,00"));
        QCOMPARE(label("LblTotalHaber"), QStringLiteral("30,00"));
        QCOMPARE(label("LblDescuadre"), QStringLiteral("30,00"));
    }

    void temporaryRowNeverTakesALine() {
        // A -1 row dated 31/12 with a credit of 1500 is seeded; the first new line must still get
        // entry 1.
        line(-1, "2031-12-31", "129000000", 0, 1500, QStringLiteral("ASIENTO TEMPORAL PARA BORRAR"));
        open();
        dvtest::click(w(), QStringLiteral("CmdCliente_0"));
        QCOMPARE(text("TxtAsiento"), QStringLiteral("1"));
    }

    void accountPickerAndReopening() {
        open();
        dvtest::click(w(), QStringLiteral("CmdCliente_0"));
        // A partial code "4" plus F2 opens the account picker after an input box asks for part of
        // a name, answered here with "IVA".
        dvtest::typeInto(w(), QStringLiteral("TxtCuenta"), QStringLiteral("4"));
        boxes().answerInput(QStringLiteral("IVA"),
                            QStringLiteral("Introduce el nombre o parte de la cuenta"));
        dvtest::pressKey(w(), QStringLiteral("TxtCuenta"), Qt::Key_F2);
        FrmCuentas* picker = dv::formIfExists<FrmCuentas>();
        QVERIFY(picker && picker->isVisible());
        // The picker's static Llamado names the window that called it.
        QCOMPARE(FrmCuentas::Llamado, QStringLiteral("librodiario"));
        QTableView* grid = picker->grid();
        QVERIFY(grid->model()->rowCount() >= 2);  // 472 and 477 at least
        // The last row is chosen and its code read first, so the check does not depend on which
        // IVA accounts the chart has.
        picker->dataControl()->moveTo(grid->model()->rowCount() - 1);
        const QString code = picker->dataControl()->field(QStringLiteral("Cod_Cuenta")).toString();
        emit grid->doubleClicked(grid->model()->index(grid->model()->rowCount() - 1, 0));
        // Double-clicking the row copies its code into the account field and fills the
        // description.
        QCOMPARE(text("TxtCuenta"), code);
        QVERIFY(!text("TxtDescripcion").isEmpty());

        // The menu command drops the line being typed and lists the year anew.
        runCommand(QStringLiteral("LibroDiario"));
        // Running the command again while a line is being typed ends the edit, empties the account
        // field and stores nothing.
        QVERIFY(!w()->isEditingLine());
        QCOMPARE(text("TxtCuenta"), QString());
        QVERIFY(stored().isEmpty());
        DV_VERIFY_NO_UNEXPECTED(&boxes());
    }

    void listingPanel() {
        line(1, "2031-01-02", "570000000", 100, 0);
        line(1, "2031-01-02", "700000000", 0, 80);
        open();
        // CmdCliente_6 swaps the information panel for the listing panel, with the range
        // defaulting to 1 through 999999999 and entry-based labels.
        dvtest::click(w(), QStringLiteral("CmdCliente_6"));
        QVERIFY(w()->Frame1->isVisible());
        QCOMPARE(w()->Frame1->title(), QStringLiteral("Listado del Libro Diario"));
        QVERIFY(!w()->FraInformacion->isVisible());
        QCOMPARE(text("TxtCCuenta"), QStringLiteral("1"));
        QCOMPARE(text("TxtCCuentaFin"), QStringLiteral("999999999"));
        QCOMPARE(label("Label5_0"), QStringLiteral("Asiento Inicial"));
        QCOMPARE(text("TxtTotalDebe"), QStringLiteral("100,00 €"));
        // Year totals are debit 100 and credit 80, so the debit balance is 100 - 80 = 20,00 and
        // the credit balance 0,00.
        QCOMPARE(text("TxtS_Deudor"), QStringLiteral("20,00 €"));
        QCOMPARE(text("TxtS_Acreedor"), QStringLiteral("0,00 €"));
        // An amount not above zero shows empty.
        QCOMPARE(w()->ADO_Asiento()->data(w()->ADO_Asiento()->index(0, 5), Qt::DisplayRole).toString(),
                 QString());
        // CmdCerrar here closes only the listing panel: the window stays, the information panel
        // returns and the zero credit cell shows "0,00" again.
        dvtest::click(w(), QStringLiteral("CmdCerrar"));
        QVERIFY(w() && w()->isVisible());
        QVERIFY(!w()->Frame1->isVisible());
        QVERIFY(w()->FraInformacion->isVisible());
        QCOMPARE(w()->ADO_Asiento()->data(w()->ADO_Asiento()->index(0, 5), Qt::DisplayRole).toString(),
                 QStringLiteral("0,00"));
    }

    // A journal that cannot be read shows no totals (never 0,00 €, a
    // balanced journal) and says so.
    void listingPanelOnAnUnreadableJournal() {
        line(1, "2031-01-02", "570000000", 100, 0);
        open();
        // FailingReads breaks reads of kYear only after the window has opened, so the failure hits
        // the listing's totals.
        dvtest::FailingReads failing(db(), kYear);
        QVERIFY(failing.ok());
        boxes().answer(dv::MsgResult::Ok,
                       QStringLiteral("No se han podido leer los totales del libro diario."));
        dvtest::click(w(), QStringLiteral("CmdCliente_6"));
        // No queued answer is left, so the expected box was shown, and it carries a critical icon.
        QCOMPARE(boxes().pending(), 0);
        QCOMPARE(boxes().shown().last().icon, dv::MsgIcon::Critical);
        for (const char* total : {"TxtTotalDebe", "TxtTotalHaber", "TxtS_Deudor", "TxtS_Acreedor"})
            QCOMPARE(text(total), QString());
        DV_VERIFY_NO_UNEXPECTED(&boxes());
    }

    // An entry that cannot be read leaves the panel's sums empty and is said
    // once, not again on every key typed into the account.
    void informationPanelOnAnUnreadableEntry() {
        line(1, "2031-01-02", "570000000", 100, 0);
        open();
        // The helper is given the message expected once and the steps that read the entry:
        // starting a line and typing the account code.
        dvtest::checkFailedReadIsSaid(
            boxes(), db(), kYear, QStringLiteral("No se pudo leer el asiento 1"), [this] {
                dvtest::click(w(), QStringLiteral("CmdCliente_0"));
                dvtest::typeInto(w(), QStringLiteral("TxtCuenta"), QStringLiteral("570000000"));
            });
        for (const char* sum : {"LblTotalDebe", "LblTotalHaber", "LblDescuadre"})
            QCOMPARE(label(sum), QString());
        DV_VERIFY_NO_UNEXPECTED(&boxes());
    }

    void yearWithoutTable() {
        // T_2040 was never created; opening shows a box naming 2040 and lists no rows.
        state().AnoActual = QStringLiteral("T_2040");
        boxes().answer(dv::MsgResult::Ok, QStringLiteral("2040"));
        open();
        QCOMPARE(w()->ADO_Asiento()->rowCount(), 0);
        DV_VERIFY_NO_UNEXPECTED(&boxes());
    }
};

DV_TEST_CLASS(TestJournalWindow)
#include "tst_journal.moc"
