/*
 * Tests for the journal books, in two layers over one small hand-typed year. TestBookRules calls
 * the consultation functions directly: date and entry-range parsing, journal totals, ledger totals
 * with running balances, trial balances and ledger account lists. TestBookWindow drives the
 * FrmLibroDiario form through the LibroDiario, LibroMayor, Auxiliar and BalanceS commands, and
 * checks grids, total fields, message boxes and the recorded printed pages. Both classes open a
 * company, create the T_2031 table and fill it in init, then close it in cleanup. Window tests
 * queue their message-box answers before each click, answer the print dialog through PrintAnswer,
 * and read printed positions in millimetres.
 */
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "JournalLines.h"
#include "journal/BookConsultation.h"
#include "journal/FrmLibroDiario.h"
#include "journal/JournalPrint.h"
#include "journal/Ledger.h"
#include "journal/Registration.h"
#include "journal/TrialBalance.h"
#include "journal/YearTables.h"
#include "platform/Database.h"
#include "platform/PrintDialog.h"
#include "platform/PrinterCatalog.h"
#include "platform/RecordingPrinter.h"
#include "shell/Commands.h"
#include "shell/Configuracion.h"
#include "shell/ProgramState.h"
#include "support/CompanyScope.h"
#include "support/FailingReads.h"
#include "support/PdfText.h"
#include "support/PrintAnswer.h"
#include "support/Sql.h"
#include "support/TestMain.h"

using namespace dunvar;
using dvtest::PrintAnswer;

namespace {

using dvtest::db;

// Journal table that every helper and test reads and writes; each init creates it with
// Crear_Tabla_Ejercicio before filling it.
const QString kYear = QStringLiteral("T_2031");

// Shorthand that writes one journal line into kYear; any description not given defaults to
// "Movimiento".
void line(qint64 entry, const QString& date, const QString& account, double debe, double haber,
          const QString& description = QStringLiteral("Movimiento")) {
    journaltest::addLine(kYear, entry, date, account, debe, haber, description);
}

// A small year typed by hand. Entry 5 does not balance, entry 6 uses an
// account the chart lacks, and the temporary row -1 sits at the year's end.
void smallYear() {
    // The chart holds both three-digit groups and nine-digit accounts, so that the trial balance
    // can list either kind and the printed books can show descriptions such as "Caja". 999999999
    // is left out on purpose.
    const QList<QPair<QString, QString>> chart = {{"100", "Capital"},
                                                  {"100000000", "Capital social"},
                                                  {"129", "Resultado"},
                                                  {"129000000", "Resultado del ejercicio"},
                                                  {"400", "Proveedores"},
                                                  {"400000001", "Distribuciones Norte"},
                                                  {"430", "Clientes"},
                                                  {"430000001", "Garcia Lopez, Maria"},
                                                  {"477", "IVA repercutido"},
                                                  {"477000000", "H.P. IVA repercutido"},
                                                  {"570", "Caja, euros"},
                                                  {"570000000", "Caja"},
                                                  {"570000001", "Caja tienda"},
                                                  {"600", "Compras"},
                                                  {"600000000", "Compras de mercaderias"},
                                                  {"700", "Ventas"},
                                                  {"700000000", "Ventas de mercaderias"}};
    // INSERT OR REPLACE overwrites a code that the chart already holds instead of failing on it.
    for (const auto& [code, description] : chart)
        QVERIFY(dv::sqlExec(db(),
                            QStringLiteral(
                                "INSERT OR REPLACE INTO T_Cuentas (COD_CUENTA, DESCRIPCION) VALUES (?, ?)"),
                            {code, description})
                    .ok);
    // Worked sums for the rules: entries 1 to 6 give debe 1000 + 200.5 + 363 + 300 + 63 + 10 + 5 =
    // 1941.50 and haber 1931.50. The 10,00 difference left by entry 5 is the whole year's saldo
    // deudor.
    line(1, "2031-01-02", "570000000", 1000, 0, "Aportacion");
    line(1, "2031-01-02", "100000000", 0, 1000, "Aportacion");
    line(2, "2031-03-15", "600000000", 200.5, 0, "Compra");
    line(2, "2031-03-15", "400000001", 0, 200.5, "Compra");
    // Entries 1 to 3 fall on or before 30 June and balance at 1563.50 on each side, which is what
    // the "first half" row expects.
    line(3, "2031-06-20", "430000001", 363, 0, "Venta");
    line(3, "2031-06-20", "700000000", 0, 300, "Venta");
    line(3, "2031-06-20", "477000000", 0, 63, "Venta");
    // Entry 4 spreads over two cash accounts, so the 570 group sums 1000 + 300 + 63 = 1363 debe
    // while account 570000000 alone has 1300.
    line(4, "2031-07-10", "570000000", 300, 0, "Cobro");
    line(4, "2031-07-10", "570000001", 63, 0, "Cobro");
    line(4, "2031-07-10", "430000001", 0, 363, "Cobro");
    // A single-line entry with no matching haber, which gives the unbalanced 10,00.
    line(5, "2031-08-01", "600000000", 10, 0, "Descuadre");
    // An account missing from the chart. The trial balance leaves it out, the ledger account list
    // shows it with an empty description, and the printed journal shows a "missing account" box
    // for it in each copy.
    line(6, "2031-09-05", "999999999", 5, 0, "Sin cuenta");
    line(6, "2031-09-05", "570000000", 0, 5, "Sin cuenta");
    // Temporary row with 7 debe. It counts only when an entry range starts at -1, or where nothing
    // filters by entry, as in the trial balance and the ledger account list.
    line(-1, "2031-12-31", "129000000", 7, 0, "ASIENTO TEMPORAL PARA BORRAR");
}

// The whole year as a ready BookPeriod, for rules that take a period directly instead of typed
// dates.
BookPeriod year2031() {
    return BookPeriod{QDate(2031, 1, 1), QDate(2031, 12, 31)};
}

// An absent amount prints as "-", which keeps "no line at all" apart from a zero sum. The "no
// line" row expects "-" for debe and haber but "0,00" for both balances.
QString money(const std::optional<dv::Money>& m) {
    return m ? m->toString(2) : QStringLiteral("-");
}

// The recorded texts of a page at a height, left to right.
QStringList textsAt(const dv::RecordedPage& page, double y) {
    // Heights are doubles, so texts within 0.01 of y count as being on the same line.
    QList<dv::RecordedText> at;
    for (const dv::RecordedText& t : page.texts)
        if (qAbs(t.y - y) < 0.01) at << t;
    // Texts are sorted by x so that the expected lists read as the columns appear on paper.
    std::sort(at.begin(), at.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    QStringList out;
    for (const auto& t : at) out << t.text;
    return out;
}

// Where a text ends (right-aligned texts end at their x).
double rightEdge(const dv::RecordedText* t) {
    // A missing text gives -1, so the qAbs comparisons that follow fail instead of dereferencing
    // null.
    return t ? t->x + t->width : -1;
}

// The third field asks to print to a file. It is false here because the journal refuses that;
// printedJournalRefusals sets it true.
dv::PrintChoice recording(int copies = 1) {
    return dv::PrintChoice{QStringLiteral("Recording"), copies, false};
}

}  // namespace

// ---- the rules --------------------------------------------------------------------

class TestBookRules : public dvtest::CompanyTest {
    Q_OBJECT

private slots:
    // Every test starts from a fresh company, a fresh year table and the same small year.
    void init() {
        DV_OPEN_COMPANY(company_);
        QVERIFY(Crear_Tabla_Ejercicio(kYear));
        smallYear();
    }
    void cleanup() { DV_CLOSE_COMPANY(company_); }

    // Typed limits use dd/mm/aaaa, and a parse failure carries the message the window will show.
    void typedLimits() {
        QVERIFY(bookPeriod(QStringLiteral("01/01/2031"), QStringLiteral("31/12/2031")).ok());
        // 31 February does not exist, so the period is refused even though each of its fields is
        // in range.
        const auto bad = bookPeriod(QStringLiteral("01/01/2031"), QStringLiteral("31/02/2031"));
        QVERIFY(!bad.ok());
        QCOMPARE(bad.message(), QStringLiteral("La fecha \"31/02/2031\" no es correcta (dd/mm/aaaa)."));
        // Free text that is not a date is refused before it can reach any query.
        QVERIFY(!bookPeriod(QStringLiteral("1' OR '1'='1"), QStringLiteral("31/12/2031")).ok());
        // Entry numbers beyond 16 and 32 bits are still numbers.
        const auto big = entryRange(QStringLiteral("40000"), QStringLiteral("9999999999"));
        QVERIFY(big.ok());
        QCOMPARE(big->last, Q_INT64_C(9999999999));
        // A trailing non-numeric part makes the whole entry number invalid; it is not truncated to
        // 1.
        QVERIFY(!entryRange(QStringLiteral("1"), QStringLiteral("1 or 1=1")).ok());
    }

    // Each row is an entry range, an end date starting from 01/01/2031, and the four totals joined
    // with "|".
    void journalTotals_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("expected");  // debe|haber|deudor|acreedor
        // The temporary row stays out of every range that starts at 1.
        QTest::newRow("whole year") << "1"
                                    << "999999999"
                                    << "31/12/2031"
                                    << "1.941,50|1.931,50|10,00|0,00";
        // Entries 3 and 4 balance: debe 363 + 300 + 63 = 726 against haber 300 + 63 + 363 = 726.
        QTest::newRow("balanced entries") << "3"
                                          << "4"
                                          << "31/12/2031"
                                          << "726,00|726,00|0,00|0,00";
        QTest::newRow("first half") << "1"
                                    << "999999999"
                                    << "30/06/2031"
                                    << "1.563,50|1.563,50|0,00|0,00";
        // No entry falls in 100 to 200, so both sums are absent ("-") while the balances still
        // read 0,00.
        QTest::newRow("no line") << "100"
                                 << "200"
                                 << "31/12/2031"
                                 << "-|-|0,00|0,00";
        // Starting at -1 takes in the temporary row: debe 1941.50 + 7 = 1948.50, and saldo deudor
        // 10 + 7 = 17.
        QTest::newRow("with the temporary row") << "-1"
                                                << "999999999"
                                                << "31/12/2031"
                                                << "1.948,50|1.931,50|17,00|0,00";
    }
    void journalTotals() {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, to);
        QFETCH(QString, expected);
        // Range and period are parsed exactly as the window parses its typed fields, so these rows
        // also exercise the parsers.
        const auto range = entryRange(first, last);
        const auto period = bookPeriod(QStringLiteral("01/01/2031"), to);
        QVERIFY(range.ok() && period.ok());
        const auto totals = journalConsultTotals(db(), kYear, *range, *period);
        QVERIFY(totals.ok());
        const ConsultTotals& t = *totals;
        QCOMPARE(QStringList({money(t.debe), money(t.haber), money(t.saldoDeudor), money(t.saldoAcreedor)})
                     .join(QLatin1Char('|')),
                 expected);
    }

    // Ledger rows give one account's totals and its running balance after each line, with amounts
    // at two decimals.
    void ledgerTotalsAndRunningBalance_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("totals");    // debe|haber|deudor|acreedor
        QTest::addColumn<QString>("balances");  // running balance, line by line
        // A debit balance shows negative in "Saldo Deudor".
        QTest::newRow("debit balance") << "570000000"
                                       << "1.300,00|5,00|-1.295,00|-"
                                       << "-1.000,00 -1.300,00 -1.295,00";
        QTest::newRow("credit balance") << "700000000"
                                        << "0,00|300,00|-|300,00"
                                        << "300,00";
        // 430000001 is debited 363 and then credited 363, so its balance runs -363 and then 0, and
        // neither balance side is shown.
        QTest::newRow("balanced account") << "430000001"
                                          << "363,00|363,00|-|-"
                                          << "-363,00 0,00";
        // The ledger compares the whole code: a group lists nothing.
        QTest::newRow("group code") << "430"
                                    << "-|-|-|-"
                                    << "";
    }
    // Totals and movements come from two separate calls, ledgerTotals and ledgerBlock, which must
    // agree on the same account and period.
    void ledgerTotalsAndRunningBalance() {
        QFETCH(QString, account);
        QFETCH(QString, totals);
        QFETCH(QString, balances);
        const auto read = ledgerTotals(db(), kYear, account, year2031());
        QVERIFY(read.ok());
        const ConsultTotals& t = *read;
        QCOMPARE(QStringList({money(t.debe), money(t.haber), money(t.saldoDeudor), money(t.saldoAcreedor)})
                     .join(QLatin1Char('|')),
                 totals);
        const auto block = ledgerBlock(db(), kYear, account, year2031());
        QVERIFY(block.ok());
        QStringList running;
        for (const LedgerMovement& m : block->movements) running << m.saldo.toString(2);
        QCOMPARE(running.join(QLatin1Char(' ')), balances);
        // Lines before the period do not count.
        const auto later = ledgerBlock(db(), kYear, QStringLiteral("570000000"),
                                       BookPeriod{QDate(2031, 7, 1), QDate(2031, 12, 31)});
        QCOMPARE(later->saldo.toString(2), QStringLiteral("-295,00"));
    }

    // Totals that could not be read are a failure with the database's words,
    // never zero balances.
    void consultTotalsOnAnUnreadableJournal_data() {
        QTest::addColumn<bool>("ledger");
        QTest::newRow("journal") << false;
        QTest::newRow("ledger") << true;
    }
    // FailingReads makes reads of the year table fail while it is alive. Both the journal and the
    // ledger totals must then report failure with a non-empty database detail.
    void consultTotalsOnAnUnreadableJournal() {
        QFETCH(bool, ledger);
        dvtest::FailingReads failing(db(), kYear);
        QVERIFY(failing.ok());
        const auto totals = ledger ? ledgerTotals(db(), kYear, QStringLiteral("570000000"), year2031())
                                   : journalConsultTotals(db(), kYear, EntryRange{1, 999999999}, year2031());
        QVERIFY(!totals.ok());
        QCOMPARE(totals.outcome().message(),
                 QStringLiteral("No se han podido leer los totales de la consulta."));
        QVERIFY(!totals.outcome().detail().isEmpty());
    }

    // Trial balance rows give the request, the codes listed in order, and the totals texts joined
    // with "|".
    void trialBalances_data() {
        QTest::addColumn<bool>("byAccount");
        QTest::addColumn<bool>("onlyWithBalance");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("totals");
        // Per-account balances give deudor 7 + 1295 + 63 + 210.5 = 1575.50 and acreedor 1000 +
        // 200.5 + 63 + 300 = 1563.50. Debe is 1941.50 + 7 - 5 = 1943.50, because the temporary row
        // counts and 999999999, being outside the chart, does not.
        const QString all = QStringLiteral("1.943,50|1.931,50|1.575,50|1.563,50");
        // The temporary row counts (no entry filter); 999999999 is not in the chart.
        QTest::newRow("accounts, every one")
            << true << false << "000000000"
            << "999999999" << QStringList{"100000000", "129000000", "400000001", "430000001", "477000000",
                                          "570000000", "570000001", "600000000", "700000000"}
            << all;
        // Leaving out the balanced 430000001 removes 363 from each sum (1580.50 and 1568.50) but
        // leaves both balance totals unchanged.
        QTest::newRow("accounts with balance")
            << true << true << "000000000"
            << "999999999" << QStringList{"100000000", "129000000", "400000001", "477000000",
                                          "570000000", "570000001", "600000000", "700000000"}
            << "1.580,50|1.568,50|1.575,50|1.563,50";
        // Between 400000000 and 499999999, debe 363 against haber 200.5 + 363 + 63 = 626.50 leaves
        // only creditor balances, 200.5 + 63 = 263.50. The zero deudor total prints as "0", not
        // "0,00".
        QTest::newRow("account range")
            << true << false << "400000000"
            << "499999999" << QStringList{"400000001", "430000001", "477000000"} << "363,00|626,50|0|263,50";
        // With an empty range the account kind lists nothing and every total reads "0".
        QTest::newRow("empty last account") << true << false << ""
                                            << "" << QStringList{} << "0|0|0|0";
        // The group kind lists every group of the chart even with empty account limits, and its
        // totals equal those of the accounts.
        QTest::newRow("groups") << false << false << ""
                                << "" << QStringList{"100", "129", "400", "430", "477", "570", "600", "700"}
                                << all;
        QTest::newRow("groups with balance")
            << false << true << ""
            << "" << QStringList{"100", "129", "400", "477", "570", "600", "700"}
            << "1.580,50|1.568,50|1.575,50|1.563,50";
    }
    // The request is built field by field, so every row sets both the kind and the limits
    // explicitly.
    void trialBalances() {
        QFETCH(bool, byAccount);
        QFETCH(bool, onlyWithBalance);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, codes);
        QFETCH(QString, totals);
        TrialBalanceRequest r;
        r.kind = byAccount ? TrialBalanceKind::Accounts : TrialBalanceKind::Groups;
        r.period = year2031();
        r.fromAccount = from;
        r.toAccount = to;
        r.onlyWithBalance = onlyWithBalance;
        const auto rows = trialBalance(db(), kYear, r);
        QVERIFY2(rows.ok(), qPrintable(rows.message()));
        QStringList listed;
        for (const TrialBalanceRow& row : *rows) listed << row.code;
        QCOMPARE(listed, codes);
        const auto texts = trialBalanceTotalTexts(*rows);
        // trialBalanceTotalTexts formats the totals of the listed rows, so the totals follow the
        // filters.
        QCOMPARE(QStringList(texts.begin(), texts.end()).join(QLatin1Char('|')), totals);
    }

    void groupRowCarriesItsSides() {
        // Only the period is set, and the request's defaults yield group rows, as the lookup for
        // code 570 shows.
        TrialBalanceRequest r;
        r.period = year2031();
        const auto rows = trialBalance(db(), kYear, r);
        QVERIFY(rows.ok());
        const auto it =
            std::find_if(rows->begin(), rows->end(), [](const auto& row) { return row.code == "570"; });
        QVERIFY(it != rows->end());
        QCOMPARE(it->description, QStringLiteral("Caja, euros"));
        // Group 570 sums its two accounts (debe 1000 + 300 + 63 = 1363, haber 5), and its balance
        // 1363 - 5 = 1358 is deudor and positive here, unlike in the ledger.
        QCOMPARE(money(it->debe), QStringLiteral("1.363,00"));
        QCOMPARE(money(it->haber), QStringLiteral("5,00"));
        QCOMPARE(money(it->saldoDeudor), QStringLiteral("1.358,00"));
        QCOMPARE(money(it->saldoAcreedor), QStringLiteral("-"));
        // A balanced group keeps its sums and shows no balance.
        const auto balanced =
            std::find_if(rows->begin(), rows->end(), [](const auto& row) { return row.code == "430"; });
        // A balanced group keeps both sums present while both balance sides stay absent.
        QVERIFY(!balanced->saldoDeudor && !balanced->saldoAcreedor && balanced->debe && balanced->haber);
    }

    void ledgerAccountList() {
        // Each account is rendered as code=description so that a missing description shows as a
        // bare "=".
        auto codes = [](const dv::Result<QList<LedgerAccount>>& r) {
            QStringList out;
            for (const auto& a : *r) out << a.code + QLatin1Char('=') + a.description;
            return out;
        };
        // The filter is a SQL LIKE pattern, so "57%" matches both cash accounts.
        QCOMPARE(codes(ledgerAccounts(db(), kYear, year2031(), QStringLiteral("57%"))),
                 (QStringList{"570000000=Caja", "570000001=Caja tienda"}));
        QVERIFY(ledgerAccounts(db(), kYear, year2031(), QStringLiteral("000000000"))->isEmpty());
        // Without a filter there are 10 codes: the nine chart accounts that have lines, including
        // 129000000 from the temporary row, plus 999999999. 999999999 sorts last with no
        // description.
        const QStringList every = codes(ledgerAccounts(db(), kYear, year2031()));
        QCOMPARE(every.size(), 10);
        QCOMPARE(every.last(), QStringLiteral("999999999="));
        // A year without its table is a failure, not an empty book.
        const auto missing =
            ledgerBlock(db(), QStringLiteral("T_2099"), QStringLiteral("570000000"), year2031());
        QVERIFY(!missing.ok());
        QVERIFY(!missing.outcome().detail().isEmpty());
        QVERIFY(!ledgerAccounts(db(), QStringLiteral("T_2099"), year2031()).ok());
    }
};

DV_TEST_CLASS(TestBookRules)

// ---- the window and its printed books ---------------------------------------------

class TestBookWindow : public dvtest::CompanyTest {
    Q_OBJECT
    std::unique_ptr<dv::RecordingPrinterScope> printers_;

    // Null once the form has been unloaded; ledgerConsultation relies on that after CmdCerrar.
    FrmLibroDiario* w() { return dv::formIfExists<FrmLibroDiario>(); }
    QString text(const QString& name) { return dvtest::find<QLineEdit>(w(), name)->text(); }
    // The four total fields, in the same order as the rules' debe|haber|deudor|acreedor.
    QStringList totals() {
        return {text("TxtTotalDebe"), text("TxtTotalHaber"), text("TxtS_Deudor"), text("TxtS_Acreedor")};
    }
    int gridRows() { return w()->DataGrid1->model()->rowCount(); }
    QString cell(int row, int column) {
        return w()->DataGrid1->model()->index(row, column).data().toString();
    }

    // The journal's listing panel over the whole year.
    void journalListing(const QString& first = "1", const QString& last = "999999999") {
        runCommand(QStringLiteral("LibroDiario"));
        dvtest::click(w(), QStringLiteral("CmdCliente_6"));
        dvtest::typeInto(w(), QStringLiteral("TxtCCuenta"), first);
        dvtest::typeInto(w(), QStringLiteral("TxtCCuentaFin"), last);
        dvtest::typeInto(w(), QStringLiteral("TxtFechaIni"), QStringLiteral("01/01/2031"));
        dvtest::typeInto(w(), QStringLiteral("TxtFechaFin"), QStringLiteral("31/12/2031"));
        dvtest::click(w(), QStringLiteral("CmdConsultar"));
    }
    // Thirty more two-line entries, so that the journal turns a page; the
    // last one numbered past what a 16-bit number holds.
    void busyAutumn() {
        // Entries 10 to 39 each add 10 debe to 570000000 and 10 haber to 700000000. That adds 300
        // to each side, so the printed total becomes 1941.50 + 300 = 2241.50 and 1931.50 + 300 =
        // 2231.50.
        for (int e = 10; e < 40; ++e) {
            // The last entry becomes 70000, above 32767, to show that printing does not cut entry
            // numbers to 16 bits.
            const qint64 number = e == 39 ? 70000 : e;
            line(number, "2031-10-01", "570000000", 10, 0, QStringLiteral("Venta %1").arg(e));
            line(number, "2031-10-01", "700000000", 0, 10, QStringLiteral("Venta %1").arg(e));
        }
    }

private slots:
    // Commands are registered once for the whole class; runCommand resolves them by name.
    void initTestCase() { registerJournalCommands(); }
    void init() {
        DV_OPEN_COMPANY(company_);
        // The current year and company name set here are what the form consults and what the
        // printed header shows.
        state().AnoActual = kYear;
        state().Empresa = QStringLiteral("Ferretería Dunvar");
        QVERIFY(Crear_Tabla_Ejercicio(kYear));
        smallYear();
        // Recording printers are installed after the data, so that every print in a test lands in
        // printers_.
        printers_ = std::make_unique<dv::RecordingPrinterScope>();
    }
    void cleanup() {
        // The form is unloaded before the printers and the company it uses are torn down.
        if (w()) w()->unloadForm();
        printers_.reset();
        DV_CLOSE_COMPANY(company_);
    }

    void journalConsultation() {
        runCommand(QStringLiteral("LibroDiario"));
        // Before any consultation the grid already shows all 14 lines of the year, including the
        // temporary row.
        dvtest::click(w(), QStringLiteral("CmdCliente_6"));
        // The dates are still empty.
        boxes().answer(dv::MsgResult::Ok, QStringLiteral("Faltan datos por introducir"));
        dvtest::click(w(), QStringLiteral("CmdConsultar"));
        QCOMPARE(boxes().shown().last().title, QStringLiteral("Error en consulta"));
        QCOMPARE(gridRows(), 14);
        // Entries 3 and 4 have 3 lines each, giving 6 rows. The window's totals add a euro sign to
        // the rules' texts.
        journalListing(QStringLiteral("3"), QStringLiteral("4"));
        QCOMPARE(gridRows(), 6);
        QCOMPARE(totals(), (QStringList{"726,00 €", "726,00 €", "0,00 €", "0,00 €"}));
        // A date that is not one lists nothing new.
        dvtest::typeInto(w(), QStringLiteral("TxtFechaFin"), QStringLiteral("31/13/2031"));
        boxes().answer(dv::MsgResult::Ok, QStringLiteral("no es correcta"));
        dvtest::click(w(), QStringLiteral("CmdConsultar"));
        QCOMPARE(gridRows(), 6);
        QCOMPARE(totals().first(), QStringLiteral("726,00 €"));
        DV_VERIFY_NO_UNEXPECTED(&boxes());
    }

    void journalConsultationOnAnUnreadableJournal() {
        journalListing();
        // The first listing succeeds, so the failing read that follows is what clears the fields.
        QCOMPARE(totals().first(), QStringLiteral("1.941,50 €"));
        dvtest::FailingReads failing(db(), kYear);
        QVERIFY(failing.ok());
        boxes().answer(dv::MsgResult::Ok,
                       QStringLiteral("No se han podido leer los totales de la consulta."));
        // The failed totals produce one critical "Error en consulta" box and empty every total
        // field rather than showing zeros.
        dvtest::click(w(), QStringLiteral("CmdConsultar"));
        QCOMPARE(boxes().pending(), 0);
        QCOMPARE(boxes().shown().last().title, QStringLiteral("Error en consulta"));
        QCOMPARE(boxes().shown().last().icon, dv::MsgIcon::Critical);
        QCOMPARE(totals(), (QStringList{"", "", "", ""}));
        DV_VERIFY_NO_UNEXPECTED(&boxes());
    }

    void ledgerConsultation() {
        // The same form serves the ledger: the entry-end field hides, the label reads "Cuenta",
        // and the dates start at the whole year.
        runCommand(QStringLiteral("LibroMayor"));
        QCOMPARE(w()->windowTitle(), QStringLiteral("Libro Mayor"));
        QCOMPARE(w()->Llamado, QStringLiteral("LibroMayor"));
        QVERIFY(w()->Frame1->isVisible() && !w()->TxtCCuentaFin->isVisible());
        QCOMPARE(w()->Label5[0]->text(), QStringLiteral("Cuenta"));
        QCOMPARE(text("TxtFechaIni"), QStringLiteral("01/01/2031"));
        QCOMPARE(text("TxtFechaFin"), QStringLiteral("31/12/2031"));
        // Consulted at once: no account "000000000", nothing listed, no totals.
        dvtest::click(w(), QStringLiteral("CmdConsultar"));
        QCOMPARE(gridRows(), 0);
        QCOMPARE(totals(), (QStringList{"", "", "", ""}));
        dvtest::typeInto(w(), QStringLiteral("TxtCCuenta"), QStringLiteral("570000000"));
        // Typing an account looks up its description at once, before any consultation.
        QCOMPARE(w()->LlbCuentaConsultar->text(), QStringLiteral("Caja"));
        dvtest::click(w(), QStringLiteral("CmdConsultar"));
        // The three lines of 570000000: column 5 holds haber and column 4 holds debe, empty for
        // entry 6. The acreedor total stays empty because the balance is a debit.
        QCOMPARE(gridRows(), 3);
        QCOMPARE(cell(2, 5), QStringLiteral("5,00"));
        QCOMPARE(cell(2, 4), QString());
        QCOMPARE(totals(), (QStringList{"1.300,00 €", "5,00 €", "-1.295,00 €", ""}));
        dvtest::click(w(), QStringLiteral("CmdCerrar"));
        QVERIFY(!w());
        DV_VERIFY_NO_UNEXPECTED(&boxes());
    }

    void trialBalanceConsultation() {
        // "Auxiliar" lists accounts between two codes; the first starts at "000000000".
        runCommand(QStringLiteral("Auxiliar"));
        QCOMPARE(w()->windowTitle(), QStringLiteral("Auxiliar de Comprobacion de Sumas y Saldos"));
        QVERIFY(w()->TxtCCuentaFin->isVisible());
        QCOMPARE(text("TxtCCuenta"), QStringLiteral("000000000"));
        QVERIFY(w()->DataGrid1->isColumnHidden(0) && !w()->DataGrid1->isColumnHidden(7));
        QCOMPARE(w()->DataGrid1->model()->headerData(6, Qt::Horizontal).toString(),
                 QStringLiteral("S. Deudor"));
        // Answering No to the balance question lists accounts with and without a balance: 9 rows,
        // with 570000000 at index 5.
        boxes().answer(dv::MsgResult::No, QStringLiteral("NO -> Cuentas con saldo y sin saldo"));
        dvtest::click(w(), QStringLiteral("CmdConsultar"));
        QCOMPARE(boxes().shown().last().title, QStringLiteral("Consulta"));
        QCOMPARE(gridRows(), 9);
        QCOMPARE(cell(5, 2), QStringLiteral("570000000"));
        QCOMPARE(cell(5, 6), QStringLiteral("1.295,00"));
        QCOMPARE(cell(5, 7), QString());
        QCOMPARE(totals(), (QStringList{"1.943,50", "1.931,50", "1.575,50", "1.563,50"}));

        // "BalanceS" lists groups with the account field hidden. Yes keeps only groups with a
        // balance: 8 groups minus the balanced 430 leaves 7, starting with "100".
        runCommand(QStringLiteral("BalanceS"));
        QCOMPARE(w()->Frame1->title(), QStringLiteral("Balance de Sumas y Saldos"));
        QVERIFY(!w()->TxtCCuenta->isVisible());
        boxes().answer(dv::MsgResult::Yes, QStringLiteral("NO -> Cuentas son saldo y sin saldo"));
        dvtest::click(w(), QStringLiteral("CmdConsultar"));
        QCOMPARE(gridRows(), 7);
        QCOMPARE(cell(0, 2), QStringLiteral("100"));
        QCOMPARE(totals(), (QStringList{"1.580,50", "1.568,50", "1.575,50", "1.563,50"}));
        DV_VERIFY_NO_UNEXPECTED(&boxes());
    }

    void printedJournal() {
        // With 30 more entries the journal needs a second page, so the carry lines and the 70000
        // entry can be checked.
        busyAutumn();
        journalListing();
        // One box for each line of the account the chart lacks, in each copy.
        const QString missing = QStringLiteral("La cuenta 999999999 no se encuentra en el plan contable.");
        // One box per copy for the same missing account, so two answers are queued for two copies.
        boxes().answer(dv::MsgResult::Ok, missing);
        boxes().answer(dv::MsgResult::Ok, missing);
        // Two copies produce two finished documents, and every check below runs on each of them.
        PrintAnswer answer(recording(2));
        dvtest::click(w(), QStringLiteral("CmdImprimir"));
        DV_VERIFY_NO_UNEXPECTED(&boxes());
        QCOMPARE(boxes().shown().last().title, QStringLiteral("Faltan cuentas"));
        const auto jobs = printers_->finishedDocuments();
        QCOMPARE(jobs.size(), 2);
        for (const dv::RecordedDocument& job : jobs) {
            QCOMPARE(job.pages.size(), 2);
            const dv::RecordedPage& first = job.pages.first();
            // The frame.
            const dv::RecordedText* title = first.findText(QStringLiteral("LIBRO DIARIO"));
            QVERIFY(title);
            QCOMPARE(title->fontSize, 16.0);
            // The title is centred on x = 100 mm, so its left edge plus half its width must land
            // there.
            QVERIFY(qAbs(title->x + title->width / 2 - 100) < 0.01);
            QCOMPARE(title->y, 15.0);
            const dv::RecordedText* company = first.findText(QStringLiteral("Ferretería Dunvar"));
            QVERIFY(company && company->italic && company->x == 20 && company->y == 28);
            QVERIFY(first.findText(QStringLiteral("Entre 01/01/2031 y 31/12/2031")));
            QCOMPARE(first.findText(QStringLiteral("PAGINA........ 1"))->x, 160.0);
            QVERIFY(first.findText(QStringLiteral("DOC"))->bold);
            // The first box is the header frame, from (10, 10) to (200, 34) mm.
            QCOMPARE(first.boxes.first().rect, QRectF(QPointF(10, 10), QPointF(200, 34)));
            // The first line: an empty line under the heads, then entry 1.
            QCOMPARE(textsAt(first, 48.5).mid(0, 4),
                     (QStringList{"1", "02/01/2031", "Aportacion", "100000000"}));
            QCOMPARE(first.findText(QStringLiteral("Caja"))->x, 129.0);
            // The carry lines agree across the page turn.
            const QStringList carried = textsAt(first, 270);
            QCOMPARE(carried.first(), QStringLiteral("SUMA Y SIGUE"));
            const QStringList brought = textsAt(job.pages.at(1), 48);
            QCOMPARE(brought.first(), QStringLiteral("SUMA ANTERIOR"));
            QCOMPARE(carried.mid(1), brought.mid(1));
            QVERIFY(job.pages.at(1).findText(QStringLiteral("SUMA ANTERIOR"))->italic);
            QCOMPARE(job.pages.at(1).findText(QStringLiteral("PAGINA........ 2"))->y, 27.0);
            // An entry number past 32767 prints.
            QVERIFY(job.pages.at(1).findText(QStringLiteral("70000")));
            // The total block: the whole listing, the temporary row left out.
            const dv::RecordedText* total =
                job.pages.at(1).findText(QStringLiteral("TOTAL ........................"));
            QVERIFY(total && total->bold);
            // The TOTAL label is right-aligned to end at 40 mm. The figures beside it include the
            // 300 added by busyAutumn but not the temporary row's 7.
            QVERIFY(qAbs(rightEdge(total) - 40) < 0.01);
            QCOMPARE(textsAt(job.pages.at(1), total->y).mid(1), (QStringList{"2.241,50", "2.231,50"}));
        }
    }

    void printedJournalRefusals() {
        journalListing();
        {
            // Printing to a file is refused with a critical box, and no document is recorded.
            PrintAnswer toFile(dv::PrintChoice{QStringLiteral("Recording"), 1, true});
            boxes().answer(dv::MsgResult::Ok);
            dvtest::click(w(), QStringLiteral("CmdImprimir"));
            QCOMPARE(boxes().shown().last().text,
                     QStringLiteral("No es posible imprimir en archivo, pruebe a imprimir en la impresora."));
            QCOMPARE(boxes().shown().last().title, QStringLiteral("ERROR EN IMPRESION"));
            QCOMPARE(boxes().shown().last().icon, dv::MsgIcon::Critical);
        }
        {
            // A cancelled dialog is asked once and shows no box.
            PrintAnswer cancel(std::nullopt);
            const int shown = boxes().shown().size();
            dvtest::click(w(), QStringLiteral("CmdImprimir"));
            QCOMPARE(cancel.asked, 1);
            QCOMPARE(boxes().shown().size(), shown);
        }
        QVERIFY(printers_->documents().isEmpty());
        // An empty listing is refused before the dialog.
        dvtest::typeInto(w(), QStringLiteral("TxtCCuenta"), QStringLiteral("100"));
        dvtest::typeInto(w(), QStringLiteral("TxtCCuentaFin"), QStringLiteral("200"));
        dvtest::click(w(), QStringLiteral("CmdConsultar"));
        PrintAnswer never(recording());
        boxes().answer(dv::MsgResult::Ok, QStringLiteral("No hay articulos que imprimir"));
        dvtest::click(w(), QStringLiteral("CmdImprimir"));
        QCOMPARE(never.asked, 0);
        QVERIFY(printers_->documents().isEmpty());
        DV_VERIFY_NO_UNEXPECTED(&boxes());
    }

    void printedLedger() {
        runCommand(QStringLiteral("LibroMayor"));
        dvtest::typeInto(w(), QStringLiteral("TxtCCuenta"), QStringLiteral("570000000"));
        PrintAnswer answer(recording(2));
        // No prints only the selected account. Two copies still give a single ledger document.
        boxes().answer(dv::MsgResult::No, QStringLiteral("Solo se imprime la cuenta seleccionada"));
        dvtest::click(w(), QStringLiteral("CmdImprimir"));
        QCOMPARE(boxes().shown().last().title, QStringLiteral("Listados"));
        // One ledger, whatever the copies.
        const auto jobs = printers_->finishedDocuments();
        QCOMPARE(jobs.size(), 1);
        const dv::RecordedPage& page = jobs.first().pages.first();
        QVERIFY(page.findText(QStringLiteral("LIBRO MAYOR")));
        // The account header sits at 50 mm, the column heads at 55 mm, and lines start at 60 mm
        // and follow every 4 mm.
        QCOMPARE(page.findText(QStringLiteral("CUENTA: 570000000"))->y, 50.0);
        QCOMPARE(page.findText(QStringLiteral("DESCRIPCION: Caja"))->x, 60.0);
        QCOMPARE(textsAt(page, 55), (QStringList{"ASIENTO", "FECHA", "CONCEPTO", "DEBE", "HABER", "SALDO"}));
        // An empty amount is not printed, so entry 1's row has five texts: debe and saldo, but no
        // haber.
        QCOMPARE(textsAt(page, 60), (QStringList{"1", "02/01/2031", "Aportacion", "1.000,00", "-1.000,00"}));
        QCOMPARE(textsAt(page, 64), (QStringList{"4", "10/07/2031", "Cobro", "300,00", "-1.300,00"}));
        QCOMPARE(textsAt(page, 68), (QStringList{"6", "05/09/2031", "Sin cuenta", "5,00", "-1.295,00"}));
        // Haber figures end at 160 mm and saldo figures end at 180 mm.
        QVERIFY(qAbs(rightEdge(page.findText(QStringLiteral("5,00"))) - 160) < 0.01);
        // The total sits at 75 mm, below a rule drawn at 74 mm from 120 to 180 mm over the amount
        // columns.
        QCOMPARE(textsAt(page, 75),
                 (QStringList{"TOTAL ........................", "1.300,00", "5,00", "-1.295,00"}));
        QVERIFY(qAbs(rightEdge(page.findText(QStringLiteral("-1.295,00"))) - 180) < 0.01);
        bool rule = false;
        for (const auto& l : page.lines)
            rule = rule || (l.from == QPointF(120, 74) && l.to == QPointF(180, 74));
        QVERIFY(rule);

        // Every account: one block each, an account outside the chart without description.
        boxes().answer(dv::MsgResult::Yes);
        dvtest::click(w(), QStringLiteral("CmdImprimir"));
        const dv::RecordedDocument all = printers_->finishedDocuments().last();
        QVERIFY(all.findText(QStringLiteral("CUENTA: 999999999")));
        QVERIFY(all.findText(QStringLiteral("DESCRIPCION: ")));
        int blocks = 0;
        for (const auto& p : all.pages)
            for (const auto& t : p.texts) blocks += t.text.startsWith(QStringLiteral("CUENTA: "));
        QCOMPARE(blocks, 10);
        // Nothing matches, and cancel prints nothing.
        dvtest::typeInto(w(), QStringLiteral("TxtCCuenta"), QStringLiteral("000000000"));
        boxes().answer(dv::MsgResult::No);
        boxes().answer(dv::MsgResult::Ok, QStringLiteral("No hay nada que imprimir"));
        dvtest::click(w(), QStringLiteral("CmdImprimir"));
        boxes().answer(dv::MsgResult::Cancel);
        dvtest::click(w(), QStringLiteral("CmdImprimir"));
        QCOMPARE(printers_->finishedDocuments().size(), 2);
        DV_VERIFY_NO_UNEXPECTED(&boxes());
    }

    void printedTrialBalance() {
        runCommand(QStringLiteral("BalanceS"));
        // Before any consultation the listing is empty.
        boxes().answer(dv::MsgResult::Ok, QStringLiteral("No hay articulos que imprimir"));
        dvtest::click(w(), QStringLiteral("CmdImprimir"));
        // No lists all 8 groups; the second of the two copies is the one inspected.
        boxes().answer(dv::MsgResult::No);
        dvtest::click(w(), QStringLiteral("CmdConsultar"));
        PrintAnswer answer(recording(2));
        dvtest::click(w(), QStringLiteral("CmdImprimir"));
        const auto jobs = printers_->finishedDocuments();
        QCOMPARE(jobs.size(), 2);
        const dv::RecordedPage& page = jobs.at(1).pages.first();
        QVERIFY(page.findText(QStringLiteral("BALANCE DE SUMAS Y SALDOS")));
        QCOMPARE(page.findText(QStringLiteral("PAGINA........ 1"))->y, 27.0);
        QCOMPARE(textsAt(page, 40),
                 (QStringList{"CUENTA", "DESCRIPCION", "DEBE", "HABER", "S.DEUDOR", "S.ACREEDOR"}));
        QVERIFY(qAbs(rightEdge(page.findText(QStringLiteral("S.ACREEDOR"))) - 180) < 0.01);
        // The first row right under the heads, at 45.
        QCOMPARE(textsAt(page, 45), (QStringList{"100", "Capital", "1.000,00", "1.000,00"}));
        QVERIFY(qAbs(rightEdge(page.findText(QStringLiteral("1.000,00"))) - 140) < 0.01);
        QCOMPARE(textsAt(page, 65), (QStringList{"570", "Caja, euros", "1.363,00", "5,00", "1.358,00"}));
        // Eight rows, then the total block 8 mm lower with the window's totals.
        QCOMPARE(textsAt(page, 85), (QStringList{"TOTAL ........................", "1.943,50", "1.931,50",
                                                 "1.575,50", "1.563,50"}));
        QVERIFY(page.findText(QStringLiteral("1.943,50"))->bold);
        DV_VERIFY_NO_UNEXPECTED(&boxes());
    }

    void journalAsPdf() {
        // PDF text is read with pdftotext, so without it the test is skipped rather than failed.
        if (!dvtest::pdftotextAvailable()) QSKIP("pdftotext is not installed");
        // Dropping the recording scope lets the registered PDF printer write a real file.
        printers_.reset();
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("diario.pdf"));
        dv::registerPdfPrinter(QStringLiteral("PDF libros"), file);
        busyAutumn();
        journalListing();
        boxes().answer(dv::MsgResult::Ok);
        dvtest::answerPdfSaved(boxes(), file);
        PrintAnswer answer(dv::PrintChoice{QStringLiteral("PDF libros"), 1, false});
        dvtest::click(w(), QStringLiteral("CmdImprimir"));
        // The current printer is cleared and the PDF printer removed before reading the file, so
        // later tests do not print into it.
        dv::setCurrentPrinter(nullptr);
        dv::removePdfPrinter(QStringLiteral("PDF libros"));
        const dvtest::PdfText pdf = dvtest::readPdfText(file);
        QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
        QCOMPARE(pdf.pageCount(), 2);
        // PDF positions are in points. The millimetre layout is converted, with a 1.5 pt
        // tolerance, so DOC must start near 8 mm.
        auto near = [](double pt, double mm) { return qAbs(pt - dvtest::mmToPt(mm)) < 1.5; };
        const dvtest::PdfWord* title = pdf.find(QStringLiteral("DIARIO"));
        QVERIFY(title && title->page == 1);
        // The title printed at 15 mm must fall between 14 and 17.5 mm, and the carry line printed
        // at 270 mm between 269 and 275 mm on page 1.
        QVERIFY(title->yMin > dvtest::mmToPt(14) && title->yMin < dvtest::mmToPt(17.5));
        const dvtest::PdfWord* carry = pdf.find(QStringLiteral("SIGUE"));
        QVERIFY(carry && carry->page == 1 && carry->yMin > dvtest::mmToPt(269) &&
                carry->yMax < dvtest::mmToPt(275));
        const dvtest::PdfWord* doc = pdf.find(QStringLiteral("DOC"));
        QVERIFY(doc && near(doc->xMin, 8));
        const dvtest::PdfWord* brought = pdf.find(QStringLiteral("ANTERIOR"));
        QVERIFY(brought && brought->page == 2);
        DV_VERIFY_NO_UNEXPECTED(&boxes());
    }
};

DV_TEST_CLASS(TestBookWindow)
#include "tst_books.moc"
