/*
 * Tests the year-end bookkeeping operations on a company journal: closing the year, opening the
 * next one, posting depreciation, renumbering entries and finding an unbalanced entry.
 * TestYearEndRules calls closeYear, openNextYear, postDepreciation, renumberEntries and
 * findUnbalancedEntry directly and compares the stored rows line by line. TestYearEndWindows runs
 * the same work through the registered commands and the tools window, and primes the answers to
 * the message boxes it expects. Each test starts from a freshly created 2031 journal table, with
 * no 2032 table and an empty T_BINVERSION, so the tests do not depend on each other's order.
 */
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>

#include "JournalLines.h"
#include "journal/DepreciationEntries.h"
#include "journal/FrmHerramientas.h"
#include "journal/FrmLibroDiario.h"
#include "journal/JournalTools.h"
#include "journal/Registration.h"
#include "journal/YearClosing.h"
#include "journal/YearOpening.h"
#include "journal/YearTables.h"
#include "platform/Database.h"
#include "shell/Commands.h"
#include "shell/Configuracion.h"
#include "shell/ProgramState.h"
#include "support/CompanyScope.h"
#include "support/FailingReads.h"
#include "support/Sql.h"
#include "support/TestMain.h"

using namespace dunvar;

namespace {

using dvtest::db;
using dvtest::exec;

const QString kYear = QStringLiteral("T_2031");
// Table that opening writes to. init drops it so each test decides whether it exists.
const QString kNext = QStringLiteral("T_2032");

// Writes one journal line through journaltest::addLine. The default description "previo" marks
// rows that existed before the operation, and it appears as such in the expected lists.
void line(const QString& table, int entry, const QString& date, const QString& account, double debe,
          double haber, const QString& description = QStringLiteral("previo")) {
    journaltest::addLine(table, entry, date, account, debe, haber, description);
}
// Same as above, but always on kYear. Entry -1 is the temporary row that the tests place on
// account 129000000.
void line(int entry, const QString& date, const QString& account, double debe, double haber,
          const QString& description = QStringLiteral("previo")) {
    line(kYear, entry, date, account, debe, haber, description);
}

// "entry|date|account|description|debit|credit" per line in the order
// stored, from entry `from` up; "|!" marks a line that filled a column the
// journal leaves empty.
QStringList stored(const QString& table = kYear, int from = -1) {
    // Rows come in ID order, which is insertion order, so new rows show up after older ones even
    // when their entry number is lower. The default `from` of -1 keeps the temporary row in the
    // result.
    QStringList out;
    for (const QSqlRecord& r :
         dvtest::rows(db(),
                      QStringLiteral("SELECT Asiento, Fecha, Cuenta, Descripcion, Debe, Haber, "
                                     "L_Asiento, S_Deudor, S_Acreedor FROM %1 WHERE Asiento >= ? "
                                     "ORDER BY ID")
                          .arg(table),
                      {from})) {
        out << QStringLiteral("%1|%2|%3|%4|%5|%6")
                   .arg(r.value(0).toInt())
                   .arg(r.value(1).toString(), r.value(2).toString(), r.value(3).toString(),
                        dv::Money::fromVariant(r.value(4)).toString(),
                        dv::Money::fromVariant(r.value(5)).toString());
        // None of the expected lists carries the marker, so any operation that fills L_Asiento,
        // S_Deudor or S_Acreedor makes its comparison fail.
        if (!r.value(6).isNull() || !r.value(7).isNull() || !r.value(8).isNull())
            out.last() += QStringLiteral("|!");
    }
    return out;
}

// Expected text of one closing line. The debit and credit are passed already in the journal's
// display format, for example "1.200,25".
QString closing(int entry, const QString& account, const QString& debe, const QString& haber) {
    return QStringLiteral("%1|2031-12-31|%2|Asiento de Cierre|%3|%4").arg(entry).arg(account, debe, haber);
}

// Adds a T_BINVERSION row from expense account, accumulated account, name, amount, last
// calculation date and end date. The amount is a QVariant so that a row can pass a null amount.
void asset(const QString& expense, const QString& accumulated, const QString& name, QVariant amount,
           const QString& last, const QString& end) {
    exec(QStringLiteral("INSERT INTO T_BINVERSION (C_Dot, C_Amort, N_Amort, V_Amort, F_Ult, F_Fin) "
                        "VALUES (?, ?, ?, ?, ?, ?)"),
         {expense, accumulated, name, amount, last, end});
}

}  // namespace

class TestYearEndRules : public dvtest::CompanyTest {
    Q_OBJECT

private slots:
    // Recreates the year table and clears the next year's table and the asset register, so nothing
    // carries over from an earlier test.
    void init() {
        DV_OPEN_COMPANY(company_);
        QVERIFY(Crear_Tabla_Ejercicio(kYear));
        exec(QStringLiteral("DROP TABLE IF EXISTS ") + kNext);
        exec(QStringLiteral("DELETE FROM T_BINVERSION"));
    }
    void cleanup() { DV_CLOSE_COMPANY(company_); }

    // Worked "profit" case: expenses 1000 + 200,25 are credited in entry 4, and their 1.200,25 is
    // debited to 129000000. Income of 1.500 is debited in entry 5 and credited to 129000000. That
    // leaves a credit of 299,75, which entry 6 moves to 120000000. The -1 row's 299,75 is not
    // counted, or the result would be 599,50.
    void closingEntries_data() {
        QTest::addColumn<QStringList>("lines");  // entry,account,debit,credit on 2031-03-01
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("told");
        QTest::newRow("profit") << QStringList{"1,600000000,1000,0",   "1,570000000,0,1000",
                                               "2,570000000,1500,0",   "2,700000000,0,1500",
                                               "3,621000000,200.25,0", "3,570000000,0,200.25",
                                               "-1,129000000,0,299.75"}
                                << QStringList{closing(4, "600000000", "0,00", "1.000,00"),
                                               closing(4, "621000000", "0,00", "200,25"),
                                               closing(4, "129000000", "1.200,25", "0,00"),
                                               closing(5, "700000000", "1.500,00", "0,00"),
                                               closing(5, "129000000", "0,00", "1.500,00"),
                                               closing(6, "129000000", "299,75", "0,00"),
                                               closing(6, "120000000", "0,00", "299,75")}
                                << "Asiento 6: beneficio de 299,75 € traspasado a la cuenta 120000000.";
        // An expense account with a credit balance is debited with it.
        QTest::newRow("loss") << QStringList{"1,600000000,800,0", "1,570000000,0,800", "2,570000000,50,0",
                                             "2,621000000,0,50",  "3,570000000,500,0", "3,700000000,0,500"}
                              << QStringList{closing(4, "600000000", "0,00", "800,00"),
                                             closing(4, "621000000", "50,00", "0,00"),
                                             closing(4, "129000000", "750,00", "0,00"),
                                             closing(5, "700000000", "500,00", "0,00"),
                                             closing(5, "129000000", "0,00", "500,00"),
                                             closing(6, "129000000", "0,00", "250,00"),
                                             closing(6, "120000000", "250,00", "0,00")}
                              << "Asiento 6: perdida de 250,00 € traspasada a la cuenta 120000000.";
        // With no income lines there is no income entry, so the transfer takes entry 3, right
        // after the expense entry 2.
        QTest::newRow("only expenses")
            << QStringList{"1,628000000,90,0", "1,570000000,0,90"}
            << QStringList{closing(2, "628000000", "0,00", "90,00"), closing(2, "129000000", "90,00", "0,00"),
                           closing(3, "129000000", "0,00", "90,00"), closing(3, "120000000", "90,00", "0,00")}
            << "Asiento 3: perdida de 90,00 €";
    }
    // Every line of the data row is dated 2031-03-01. The closing entries get the numbers that
    // follow the highest entry in the table.
    void closingEntries() {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, entries);
        QFETCH(QString, told);
        for (const QString& l : lines) {
            const QStringList f = l.split(QLatin1Char(','));
            line(f[0].toInt(), QStringLiteral("2031-03-01"), f[1], f[2].toDouble(), f[3].toDouble());
        }
        // Reading from entry 1 leaves out the temporary -1 row. Comparing later against the full
        // table, which starts at -1, therefore proves that this row was removed.
        const QStringList before = stored(kYear, 1);
        const auto done = closeYear(db(), kYear);
        QVERIFY2(done.ok(), qPrintable(done.message()));
        QCOMPARE(done->kind, YearClosing::Kind::Closed);
        QCOMPARE(stored(), before + entries);  // the temporary row is gone
        // Only part of the message is checked, so the wording around the entry number and the
        // amount can change.
        QVERIFY2(describeClosing(*done).contains(told), qPrintable(describeClosing(*done)));

        // Closed: the second run finds nothing and writes nothing.
        const auto again = closeYear(db(), kYear);
        QVERIFY(again.ok());
        QCOMPARE(again->kind, YearClosing::Kind::NothingToClose);
        QCOMPARE(stored(), before + entries);
        QVERIFY(describeClosing(*again).contains(QStringLiteral("ya esta cerrado")));
    }

    // The first run closes entry 1 into entries 2 and 3. The income added later in entry 5 is all
    // that is left to close: entry 6 closes it, entry 7 moves the 40,00 profit to 120000000, and
    // the expense accounts already zeroed are not touched again.
    void lateLinesAreClosedByAFurtherRun() {
        line(1, "2031-03-01", "600000000", 100, 0);
        line(1, "2031-03-01", "570000000", 0, 100);
        QVERIFY(closeYear(db(), kYear).ok());
        line(5, "2031-12-30", "700000000", 0, 40);
        line(5, "2031-12-30", "570000000", 40, 0);
        const auto done = closeYear(db(), kYear);
        QVERIFY(done.ok());
        QCOMPARE(done->groupSevenEntry, std::optional<int>(6));
        QCOMPARE(done->transferEntry, std::optional<int>(7));
        QCOMPARE(done->result, dv::Money::fromCents(4000));
        QCOMPARE(stored(kYear, 6),
                 (QStringList{
                     closing(6, "700000000", "40,00", "0,00"), closing(6, "129000000", "0,00", "40,00"),
                     closing(7, "129000000", "40,00", "0,00"), closing(7, "120000000", "0,00", "40,00")}));
    }

    // Each row removes one account from the chart before closing. A missing 129000000 gives the
    // fixed check message, while the other rows expect the message to name the missing code.
    void closingRefusedWritesNothing_data() {
        QTest::addColumn<QString>("removeFromChart");
        QTest::addColumn<QString>("message");
        QTest::newRow("no result account") << "129000000" << closingCheckMessage();
        QTest::newRow("no account for the result") << "120000000"
                                                   << "120000000";
        QTest::newRow("expense account missing") << "628000000"
                                                 << "628000000";
    }
    void closingRefusedWritesNothing() {
        QFETCH(QString, removeFromChart);
        QFETCH(QString, message);
        line(1, "2031-03-01", "628000000", 90, 0);
        line(1, "2031-03-01", "570000000", 0, 90);
        // The temporary row is in place, so a refused closing must also leave it where it is.
        line(-1, "2031-12-31", "129000000", 0, 5);
        exec(QStringLiteral("DELETE FROM T_Cuentas WHERE COD_CUENTA = ?"), {removeFromChart});
        const QStringList before = stored();
        const auto done = closeYear(db(), kYear);
        QVERIFY(!done.ok());
        QVERIFY2(done.message().contains(message), qPrintable(done.message()));
        // The refusal is expected to be NoResultAccount exactly when the removed code equals
        // kResultAccount, and a different refusal otherwise.
        QCOMPARE(done.is(ClosingRefusal::NoResultAccount), removeFromChart == kResultAccount);
        // The comparison starts at entry -1, so the temporary row must survive as well.
        QCOMPARE(stored(), before);
    }

    // A year holding only the temporary row counts as empty. Even so, the row is removed, because
    // the table is empty afterwards.
    void closingAnEmptyYear() {
        line(-1, "2031-12-31", "129000000", 0, 5);
        const auto done = closeYear(db(), kYear);
        QVERIFY(done.ok());
        QCOMPARE(done->kind, YearClosing::Kind::EmptyYear);
        QVERIFY(stored().isEmpty());
        // A table name that carries a second SQL statement must be refused rather than run.
        QVERIFY(!closeYear(db(), QStringLiteral("T_2031; DROP TABLE T_Cuentas")).ok());
    }

    // Expected opening: 570000000 has 1000 - 300,50 = 699,50 on the debit side, and 100000000 has
    // 1000 on the credit side. The 300,50 loss reaches 120000000 through the closing. 572000000
    // nets to zero and gets no line, and the -1 row's 999 is ignored. Both sides total 1.000,00.
    void openingCarriesTheBalances() {
        line(1, "2031-01-02", "570000000", 1000, 0);
        line(1, "2031-01-02", "100000000", 0, 1000);
        line(2, "2031-02-01", "600000000", 300.5, 0);
        line(2, "2031-02-01", "570000000", 0, 300.5);
        line(3, "2031-02-01", "572000000", 80, 0);  // moved through and back: no balance
        line(3, "2031-02-01", "572000000", 0, 80);
        line(-1, "2031-12-31", "129000000", 0, 999);  // the temporary row is no balance
        QVERIFY(closeYear(db(), kYear).ok());
        // Closing alone never creates the next year's table; only opening does.
        QVERIFY(!dv::tableExists(db(), kNext));

        const auto opened = openNextYear(db(), kYear);
        QVERIFY2(opened.ok(), qPrintable(opened.message()));
        QVERIFY(opened->createdTable);
        QCOMPARE(opened->table, kNext);
        QCOMPARE(stored(kNext), (QStringList{"1|2032-01-01|100000000|Asiento de Apertura|0,00|1.000,00",
                                             "1|2032-01-01|120000000|Asiento de Apertura|300,50|0,00",
                                             "1|2032-01-01|570000000|Asiento de Apertura|699,50|0,00"}));
        QCOMPARE(opened->total, dv::Money::fromCents(100000));
        QVERIFY(describeOpening(*opened, 2031).contains(QStringLiteral("asiento 1, a fecha 01/01/2032")));

        // Opened: refused, or replaced when asked, never beside it.
        const auto again = openNextYear(db(), kYear);
        QVERIFY(!again.ok());
        QVERIFY(again.message().contains(QStringLiteral("ya tiene asiento de apertura")));
        // A new 2032 entry and a late 2031 entry 4 that moves 10 from 120000000 to 570000000.
        // Replacing the opening must pick up the late entry: 300,50 - 10 = 290,50 and 699,50 + 10
        // = 709,50.
        line(kNext, 2, "2032-01-05", "570000000", 20, 0);
        line(kNext, 2, "2032-01-05", "700000000", 0, 20);
        line(4, "2031-12-31", "570000000", 10, 0);
        line(4, "2031-12-31", "120000000", 0, 10);
        const auto replaced = openNextYear(db(), kYear, true);
        QVERIFY2(replaced.ok(), qPrintable(replaced.message()));
        QVERIFY(replaced->replaced);
        // Entry 2 in the next year does not collide with entry 1, so no entry has to move. The new
        // opening lines appear after entry 2 because they are inserted later.
        QCOMPARE(replaced->movedEntries, 0);
        QCOMPARE(stored(kNext), (QStringList{"2|2032-01-05|570000000|previo|20,00|0,00",
                                             "2|2032-01-05|700000000|previo|0,00|20,00",
                                             "1|2032-01-01|100000000|Asiento de Apertura|0,00|1.000,00",
                                             "1|2032-01-01|120000000|Asiento de Apertura|290,50|0,00",
                                             "1|2032-01-01|570000000|Asiento de Apertura|709,50|0,00"}));
    }

    // The next year already uses entries 1 and 2. Opening shifts them up by one, to 2 and 3, so
    // the opening can take entry 1. No closing ran and only balance accounts hold amounts, so no
    // 120000000 line appears.
    void openingMakesRoomForEntryOne() {
        QVERIFY(Crear_Tabla_Ejercicio(kNext));
        line(kNext, 1, "2032-01-03", "570000000", 20, 0);
        line(kNext, 1, "2032-01-03", "700000000", 0, 20);
        line(kNext, 2, "2032-01-04", "570000000", 5, 0);
        line(kNext, 2, "2032-01-04", "700000000", 0, 5);
        line(1, "2031-01-02", "570000000", 40, 0);
        line(1, "2031-01-02", "100000000", 0, 40);
        const auto opened = openNextYear(db(), kYear);
        QVERIFY2(opened.ok(), qPrintable(opened.message()));
        QVERIFY(!opened->createdTable);
        QCOMPARE(opened->movedEntries, 2);
        QCOMPARE(stored(kNext),
                 (QStringList{
                     "2|2032-01-03|570000000|previo|20,00|0,00", "2|2032-01-03|700000000|previo|0,00|20,00",
                     "3|2032-01-04|570000000|previo|5,00|0,00", "3|2032-01-04|700000000|previo|0,00|5,00",
                     "1|2032-01-01|100000000|Asiento de Apertura|0,00|40,00",
                     "1|2032-01-01|570000000|Asiento de Apertura|40,00|0,00"}));
    }

    // A year or a chart that cannot be read is never taken for one without an
    // opening or without the closing accounts: nothing is written.
    void unreadableTablesWriteNothing() {
        // A first opening is needed so that the refused second run has something it could wrongly
        // replace.
        line(1, "2031-01-02", "570000000", 40, 0);
        line(1, "2031-01-02", "100000000", 0, 40);
        QVERIFY(openNextYear(db(), kYear).ok());
        const QStringList opening = stored(kNext);
        {
            // Reads of kNext fail only while `failing` is alive. The braces end that scope before
            // the rows are compared again.
            dvtest::FailingReads failing(db(), kNext);
            QVERIFY(failing.ok());
            const auto again = openNextYear(db(), kYear);
            QVERIFY(!again.ok());
            QVERIFY2(again.message().contains(QStringLiteral("No se ha podido leer el libro diario")),
                     qPrintable(again.message()));
        }
        QCOMPARE(stored(kNext), opening);
        const QStringList year = stored(kYear);
        {
            // With the chart unreadable, closing must report a read failure and not
            // NoResultAccount, even though 129000000 cannot be found.
            dvtest::FailingReads failing(db(), QStringLiteral("T_Cuentas"));
            QVERIFY(failing.ok());
            const auto closed = closeYear(db(), kYear);
            QVERIFY(!closed.ok());
            QVERIFY(!closed.is(ClosingRefusal::NoResultAccount));
            QVERIFY(closed.message().contains(QStringLiteral("plan contable")));
        }
        QCOMPARE(stored(kYear), year);
    }

    // Each row writes entry 1 on 2031-05-01: an account that is not in the chart, a three-digit
    // group code, and 10 against 9, which does not balance.
    void openingRefusedWritesNothing_data() {
        QTest::addColumn<QStringList>("lines");  // account,debit,credit in entry 1
        QTest::addColumn<QString>("message");
        QTest::newRow("account missing from the chart")
            << QStringList{"570000000,10,0", "555555555,0,10"} << "555555555";
        QTest::newRow("a group's code") << QStringList{"570000000,10,0", "570,0,10"} << "570";
        QTest::newRow("unbalanced year") << QStringList{"570000000,10,0", "100000000,0,9"} << "no cuadra";
    }
    void openingRefusedWritesNothing() {
        QFETCH(QStringList, lines);
        QFETCH(QString, message);
        for (const QString& l : lines) {
            const QStringList f = l.split(QLatin1Char(','));
            line(1, QStringLiteral("2031-05-01"), f[0], f[1].toDouble(), f[2].toDouble());
        }
        const auto opened = openNextYear(db(), kYear);
        QVERIFY(!opened.ok());
        QVERIFY2(opened.message().contains(message), qPrintable(opened.message()));
        // A refused opening must not even create the next year's table.
        QVERIFY(!dv::tableExists(db(), kNext));
    }

    // Posted depreciation that cannot be read is a failure: never taken for
    // none, which would post the year's depreciation a second time.
    void unreadablePostedDepreciationPostsNothing() {
        // Accumulated account used by the asset below, added so the first posting succeeds.
        exec(QStringLiteral(
            "INSERT INTO T_Cuentas (COD_CUENTA, DESCRIPCION) VALUES ('282100000', 'AA mobiliario')"));
        asset("682000000", "282100000", "Mostrador", 100, "2031-12-31", "2036-06-30");
        const auto first = postDepreciation(db(), kYear);
        QVERIFY2(first.ok(), qPrintable(dv::fullText(first.outcome())));
        const QStringList before = stored(kYear);
        {
            dvtest::FailingReads failing(db(), kYear);
            QVERIFY(failing.ok());
            // The third argument asks for a replacement. With the year's rows unreadable, the
            // earlier posting cannot be found, so the call must fail instead of posting again.
            const auto again = postDepreciation(db(), kYear, true);
            QVERIFY(!again.ok());
            QVERIFY2(again.message().contains(QStringLiteral("No se han podido leer las amortizaciones")),
                     qPrintable(again.message()));
        }
        QCOMPARE(stored(kYear), before);
    }

    // Of the five assets, "Impresora" ended before the year and is counted in pastEnd. "Caja
    // registradora" has amount 0 and gets no line. The other three are posted and add up to 30,50
    // + 100 + 50 = 180,50.
    void depreciationEntries() {
        exec(QStringLiteral(
            "INSERT INTO T_Cuentas (COD_CUENTA, DESCRIPCION) VALUES ('282100000', 'AA mobiliario'), "
            "('282200000', 'AA equipos')"));
        asset("682000000", "282100000", "Mostrador", 100, "2031-12-31", "2036-06-30");
        asset("681000000", "281000000", "Programa", 30.5, "2031-12-31", "2032-03-31");
        asset("682000000", "282200000", "Ordenador", 50, "2031-12-31", "2031-12-31");  // its last year
        asset("682000000", "282200000", "Impresora", 75, "2031-12-31", "2030-04-30");  // past its end
        asset("682000000", "282200000", "Caja registradora", 0, "2031-12-31", "2034-01-01");
        // The year's last entry does not balance: the depreciation keeps apart.
        line(1, "2031-06-01", "570000000", 10, 0);

        // One entry per expense account in ascending code: 681000000 goes to entry 2 and 682000000
        // to entry 3. Within an entry the lines are in account order, and the expense line takes
        // the sum of its accumulated lines, 100 + 50 = 150.
        const auto posted = postDepreciation(db(), kYear);
        QVERIFY2(posted.ok(), qPrintable(posted.message()));
        QCOMPARE(posted->entries, (QList<int>{2, 3}));
        QCOMPARE(posted->pastEnd, 1);
        QCOMPARE(stored(kYear, 2), (QStringList{"2|2031-12-31|281000000|Amortizaciones|0,00|30,50",
                                                "2|2031-12-31|681000000|Amortizaciones|30,50|0,00",
                                                "3|2031-12-31|282100000|Amortizaciones|0,00|100,00",
                                                "3|2031-12-31|282200000|Amortizaciones|0,00|50,00",
                                                "3|2031-12-31|682000000|Amortizaciones|150,00|0,00"}));
        QVERIFY2(describeDepreciation(*posted, 2031).contains(QStringLiteral("180,50 € de 3 bienes")),
                 qPrintable(describeDepreciation(*posted, 2031)));

        // Posted: refused, or replaced by the register's present figures.
        const auto again = postDepreciation(db(), kYear);
        QVERIFY(!again.ok());
        QVERIFY(again.message().contains(QStringLiteral("asientos 2, 3")));
        // After the change, entry 3 becomes 120 + 50 = 170 on the expense side. The entries keep
        // their numbers 2 and 3.
        exec(QStringLiteral("UPDATE T_BINVERSION SET V_Amort = 120 WHERE N_Amort = 'Mostrador'"));
        const auto replaced = postDepreciation(db(), kYear, true);
        QVERIFY(replaced.ok());
        QCOMPARE(replaced->replacedEntries, (QList<int>{2, 3}));
        QCOMPARE(replaced->entries, (QList<int>{2, 3}));
        QCOMPARE(stored(kYear, 3).last(),
                 QStringLiteral("3|2031-12-31|682000000|Amortizaciones|170,00|0,00"));
        // 1 unbalanced line + 2 + 3 = 6, so the replacement took the place of the old lines rather
        // than adding to them.
        QCOMPARE(stored().size(), 6);
    }

    // Each row breaks one field of the "Vitrina" asset: an empty last calculation date, a null
    // amount, an empty accumulated account, or an account that is not in the chart.
    void depreciationRefusedWritesNothing_data() {
        QTest::addColumn<QString>("accumulated");
        QTest::addColumn<QVariant>("amount");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("message");
        QTest::newRow("not calculated") << "282000000" << QVariant(10.0) << ""
                                        << "Vitrina";
        QTest::newRow("no amount") << "282000000" << QVariant() << "2031-12-31"
                                   << "Vitrina";
        QTest::newRow("no account") << "" << QVariant(10.0) << "2031-12-31"
                                    << "Vitrina";
        QTest::newRow("account missing from the chart") << "282999999" << QVariant(10.0) << "2031-12-31"
                                                        << "282999999";
    }
    void depreciationRefusedWritesNothing() {
        QFETCH(QString, accumulated);
        QFETCH(QVariant, amount);
        QFETCH(QString, last);
        QFETCH(QString, message);
        // "Mostrador" is valid on its own. A single faulty asset must still stop the whole
        // posting, so the table stays empty.
        asset("682000000", "282000000", "Mostrador", 100, "2031-12-31", "2036-06-30");
        asset("682000000", accumulated, "Vitrina", amount, last, "2036-06-30");
        const auto posted = postDepreciation(db(), kYear);
        QVERIFY(!posted.ok());
        QVERIFY2(posted.message().contains(message), qPrintable(posted.message()));
        QVERIFY(stored().isEmpty());
    }

    // Entries are renumbered in the order of their first date: entry 1 (01-01) stays 1, entry 4
    // (01-03) becomes 2, and entry 7 (01-05) becomes 3. Entries 4 and 7 have two lines each, which
    // gives 4 changed lines. The -1 row keeps its number and is not counted.
    void renumbering() {
        line(1, "2031-01-01", "570000000", 10, 0);
        line(1, "2031-01-01", "700000000", 0, 10);
        line(7, "2031-01-05", "570000000", 5, 0);
        line(7, "2031-01-05", "700000000", 0, 5);
        line(4, "2031-01-03", "570000000", 3, 0);
        // A second line of entry 4 on a later date, with entry 7 between them:
        // the entry stays whole, at the place of its first date.
        line(4, "2031-01-09", "700000000", 0, 3);
        line(-1, "2031-01-02", "129000000", 0, 1, QStringLiteral("temporal"));
        const auto done = renumberEntries(db(), kYear);
        QVERIFY2(done.ok(), qPrintable(done.message()));
        QCOMPARE(done->entries, 3);
        QCOMPARE(done->changedLines, 4);
        QStringList numbers;
        // Entry number and date of each line, in insertion order.
        for (const QString& l : stored()) numbers << l.section(QLatin1Char('|'), 0, 1);
        QCOMPARE(numbers, (QStringList{"1|2031-01-01", "1|2031-01-01", "3|2031-01-05", "3|2031-01-05",
                                       "2|2031-01-03", "2|2031-01-09", "-1|2031-01-02"}));
        // Numbered already: nothing changes.
        const auto again = renumberEntries(db(), kYear);
        QCOMPARE(again->changedLines, 0);

        // With only the temporary row left, there is no entry to number.
        exec(QStringLiteral("DELETE FROM %1 WHERE Asiento <> -1").arg(kYear));
        QCOMPARE(renumberEntries(db(), kYear)->entries, 0);
    }

    // Entry 9 is dated earlier, so it becomes 1 and entry 5 becomes 2. The stored order stays by
    // ID, which gives "2" before "1".
    void renumberingStartsAtOne() {
        line(5, "2031-02-01", "570000000", 1, 0);
        line(9, "2031-01-01", "570000000", 2, 0);
        QVERIFY(renumberEntries(db(), kYear).ok());
        QStringList numbers;
        for (const QString& l : stored()) numbers << l.section(QLatin1Char('|'), 0, 0);
        QCOMPARE(numbers, (QStringList{"2", "1"}));
    }

    // anyEntry tells whether some entry at or above `from` exists. From 4 that is entry 5, which
    // balances; from 9 there is none. Starting at -1 finds the temporary row itself, which has
    // only a credit of 7.
    void unbalancedSearch_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("anyEntry");
        QTest::addColumn<int>("found");  // 0: none
        QTest::newRow("from the first") << 1 << true << 3;
        QTest::newRow("past it") << 4 << true << 0;
        QTest::newRow("above every entry") << 9 << false << 0;
        QTest::newRow("the temporary row from -1") << -1 << true << -1;
    }
    void unbalancedSearch() {
        QFETCH(int, from);
        QFETCH(bool, anyEntry);
        QFETCH(int, found);
        // Entry 4 is missing; 0,1 + 0,2 against 0,3 balances.
        for (int e : {1, 2, 5}) {
            // As doubles, 0.1 + 0.2 is not exactly 0.3. These entries are still expected to count
            // as balanced, so the search must compare amounts more coarsely than raw doubles.
            line(e, "2031-01-01", "570000000", 0.1 + 0.2, 0);
            line(e, "2031-01-01", "700000000", 0, 0.3);
        }
        line(3, "2031-01-02", "570000000", 100, 0);
        line(3, "2031-01-02", "700000000", 0, 90);
        line(-1, "2031-12-31", "129000000", 0, 7);
        const auto s = findUnbalancedEntry(db(), kYear, from);
        QVERIFY(s.ok());
        QCOMPARE(s->anyEntry, anyEntry);
        // An empty result maps to 0, as the column's comment says.
        QCOMPARE(s->unbalanced.value_or(0), found);
    }
};

DV_TEST_CLASS(TestYearEndRules)

// ---- the commands and the tools window ---------------------------------------------

class TestYearEndWindows : public dvtest::CompanyTest {
    Q_OBJECT
    FrmLibroDiario* journal() { return dv::formIfExists<FrmLibroDiario>(); }
    // Null while the tools window is not loaded; the tests use this to check whether a command
    // closed the window.
    FrmHerramientas* tools() { return dv::formIfExists<FrmHerramientas>(); }

private slots:
    // The commands are registered once for the whole class, since runCommand looks them up by
    // name.
    void initTestCase() { registerJournalCommands(); }
    void init() {
        DV_OPEN_COMPANY(company_);
        // The commands work on the current year, so it has to point at the table that init
        // creates.
        state().AnoActual = kYear;
        QVERIFY(Crear_Tabla_Ejercicio(kYear));
        exec(QStringLiteral("DROP TABLE IF EXISTS ") + kNext);
        exec(QStringLiteral("DELETE FROM T_BINVERSION"));
    }
    // Both forms are unloaded so the next test starts with neither one open, which matters for the
    // checks on !journal().
    void cleanup() {
        if (tools()) tools()->unloadForm();
        if (journal()) journal()->unloadForm();
        DV_CLOSE_COMPANY(company_);
    }

    // Closing writes entries 2 and 3, giving 6 lines with the original two. Opening then writes
    // two lines: 570000000 on the credit side and the 100 loss on 120000000.
    void closingAndOpeningCommands() {
        line(1, "2031-03-01", "600000000", 100, 0);
        line(1, "2031-03-01", "570000000", 0, 100);
        runCommand(QStringLiteral("LibroDiario"));
        QVERIFY(journal());
        // Primes an Ok answer for the box expected to show this text.
        boxes().answer(dv::MsgResult::Ok, QStringLiteral("Cierre del ejercicio 2031 realizado"));
        QVERIFY(runCommand(QStringLiteral("CerrarLibro")));
        QCOMPARE(boxes().shown().last().title, QStringLiteral("Cierre de Ejercicio"));
        QVERIFY(!journal());  // never left showing the lines before the closing
        QCOMPARE(stored().size(), 6);

        boxes().answer(dv::MsgResult::Ok, QStringLiteral("Apertura del ejercicio 2032 realizada"));
        QVERIFY(runCommand(QStringLiteral("AbrirLibro")));
        QCOMPARE(stored(kNext).size(), 2);
        // Opening leaves the current year on the year that was closed.
        QCOMPARE(state().AnoActual, kYear);
        // A second opening asks before it replaces anything.
        boxes().answer(dv::MsgResult::No, QStringLiteral("ya tiene asiento de apertura"));
        runCommand(QStringLiteral("AbrirLibro"));
        QCOMPARE(stored(kNext).size(), 2);

        // The result account missing: the message the user knows, in its own box.
        exec(QStringLiteral("DELETE FROM T_Cuentas WHERE COD_CUENTA = '129000000'"));
        boxes().answer(dv::MsgResult::Ok, closingCheckMessage());
        runCommand(QStringLiteral("CerrarLibro"));
        QCOMPARE(boxes().shown().last().icon, dv::MsgIcon::None);
        QCOMPARE(boxes().shown().last().title, dv::programTitle());
        DV_VERIFY_NO_UNEXPECTED(&boxes());
    }

    // The command first asks whether the calculations are done; answering No only shows a warning.
    // Answering Yes posts entry 1 with two lines. A third run asks to replace the posting, and
    // answering No keeps those two lines.
    void depreciationCommand() {
        asset("682000000", "282000000", "Mostrador", 100, "2031-12-31", "2036-06-30");
        const QString question = QStringLiteral("¿Estan Calculados?");
        boxes().answer(dv::MsgResult::No, question);
        runCommand(QStringLiteral("Insertar_BInversion"));
        QCOMPARE(boxes().shown().last().title, QStringLiteral("Advertencia"));
        QVERIFY(stored().isEmpty());

        boxes().answer(dv::MsgResult::Yes, question);
        boxes().answer(dv::MsgResult::Ok, QStringLiteral("en el asiento 1"));
        runCommand(QStringLiteral("Insertar_BInversion"));
        QCOMPARE(stored().size(), 2);
        boxes().answer(dv::MsgResult::Yes, question);
        boxes().answer(dv::MsgResult::No, QStringLiteral("ya estan contabilizadas (asientos 1)"));
        runCommand(QStringLiteral("Insertar_BInversion"));
        QCOMPARE(stored().size(), 2);
        DV_VERIFY_NO_UNEXPECTED(&boxes());
    }

    // Entries 3 and 5 are both unbalanced. The search stops at entry 3, the first one, and opens
    // the journal on its two lines. The shown difference is 90 - 100 = -10,00.
    void searchOpensTheUnbalancedEntry() {
        line(1, "2031-01-01", "570000000", 10, 0);
        line(1, "2031-01-01", "700000000", 0, 10);
        line(3, "2031-01-02", "570000000", 100, 0);
        line(3, "2031-01-02", "700000000", 0, 90);
        line(5, "2031-01-03", "570000000", 1, 0);
        QVERIFY(runCommand(QStringLiteral("AnalDescuadres")));
        QVERIFY(tools() && tools()->isVisible());
        QCOMPARE(tools()->Llamado, QStringLiteral("AnalDescuadres"));
        QCOMPARE(tools()->caption(), QStringLiteral("Analisis de Descuadres"));
        QVERIFY(tools()->TxtDesdeAsiento->isVisible() && !tools()->Label3->isVisible());

        boxes().answer(dv::MsgResult::Ok,
                       QStringLiteral("Se ha encontrado que este asiento esta descuadrado"));
        dvtest::click(tools(), QStringLiteral("CmdEmpezar"));
        QCOMPARE(boxes().shown().last().title, QStringLiteral("Asiento Descuadrado"));
        QVERIFY(journal() && journal()->isVisible());
        QCOMPARE(journal()->ADO_Asiento()->rowCount(), 2);
        QCOMPARE(journal()->ADO_Asiento()->value(0, QStringLiteral("Asiento")).toInt(), 3);
        QVERIFY(journal()->DataGrid1->isColumnHidden(7));
        QCOMPARE(journal()->LblDescuadre->text(), QStringLiteral("-10,00"));

        // No entry exists at or above 6, so a different box reports that nothing was found.
        dvtest::typeInto(tools(), QStringLiteral("TxtDesdeAsiento"), QStringLiteral("6"));
        boxes().answer(dv::MsgResult::Ok,
                       QStringLiteral("No hay ningun asiento mayor o igual que el seleccionado"));
        dvtest::click(tools(), QStringLiteral("CmdEmpezar"));
        QCOMPARE(boxes().shown().last().title, QStringLiteral("No hay asientos que reorganizar"));
        // Text that is not a number is answered with a box asking for an integer.
        dvtest::typeInto(tools(), QStringLiteral("TxtDesdeAsiento"), QStringLiteral("tres"));
        boxes().answer(dv::MsgResult::Ok, QStringLiteral("numero entero"));
        dvtest::click(tools(), QStringLiteral("CmdEmpezar"));
        DV_VERIFY_NO_UNEXPECTED(&boxes());
    }

    // The same tools window is switched from the search to the renumbering. Its caption, title and
    // visible controls must follow the later command.
    void renumberingFromTheToolsWindow() {
        QVERIFY(runCommand(QStringLiteral("AnalDescuadres")));
        QVERIFY(runCommand(QStringLiteral("ReorganizarAsientos")));
        // The renumbering never keeps the search's captions or its box.
        QCOMPARE(tools()->caption(), QStringLiteral("Reorganizar Numeros de Asientos"));
        QCOMPARE(tools()->LblTitulo->text(), QStringLiteral("REORGANIZAR NUMEROS DE ASIENTOS"));
        QVERIFY(!tools()->TxtDesdeAsiento->isVisible() && tools()->Label3->isVisible());

        // With the journal empty, the renumbering reports that there is no data.
        boxes().answer(dv::MsgResult::Ok, noRenumberingDataMessage());
        dvtest::click(tools(), QStringLiteral("CmdEmpezar"));
        QCOMPARE(boxes().shown().last().title, QStringLiteral("Reorganizar Asientos"));

        // A lone entry 3 with the journal open. Renumbering makes it entry 1, fills the progress
        // bar to 100 and closes the journal.
        line(3, "2031-01-01", "570000000", 10, 0);
        line(3, "2031-01-01", "700000000", 0, 10);
        runCommand(QStringLiteral("LibroDiario"));
        boxes().answer(dv::MsgResult::Ok,
                       QStringLiteral("El proceso de reorganizacion de asientos finalizo con exito"));
        dvtest::click(tools(), QStringLiteral("CmdEmpezar"));
        QCOMPARE(boxes().shown().last().title, QStringLiteral("Proceso Finalizado"));
        QCOMPARE(tools()->BarraProgreso->value(), 100);
        QCOMPARE(tools()->findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("100 %"));
        QVERIFY(!journal());
        QCOMPARE(stored().first().section(QLatin1Char('|'), 0, 0), QStringLiteral("1"));
        DV_VERIFY_NO_UNEXPECTED(&boxes());
    }
};

DV_TEST_CLASS(TestYearEndWindows)
#include "tst_yearend.moc"
