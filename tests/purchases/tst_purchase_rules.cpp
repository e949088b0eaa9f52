/*
 * Tests the purchase-invoice rules on a company opened in init and closed in cleanup, with the
 * state's AnoActual set to the test year's table name. The areas covered are rate amounts computed
 * and formatted from typed text, and rate lines stored and summed in the list and editor queries.
 * It also covers list searches by year, supplier name and date, and invoice numbering inside a
 * fiscal year. The rest stores, moves, drops and deletes invoices with their lines. Fixture rows
 * go in directly through PurchaseFixtures, and results are read back with SQL counts and scalars.
 */
#include <QSqlRecord>
#include <QTest>

#include "PurchaseFixtures.h"
#include "platform/Database.h"
#include "purchases/PurchaseInvoices.h"
#include "shell/ProgramState.h"
#include "support/CompanyScope.h"
#include "support/FailingReads.h"
#include "support/Sql.h"
#include "support/TestMain.h"

using namespace dunvar;
using namespace purchasetest;

namespace {

// The list's rows as "number|name|base|vat|ret|refc|total" with the sums as shown.
QStringList listed(ListFilter filter, const QString& value) {
    const BoundQuery q = purchaseListQuery(filter, value);
    const auto rows = dv::sqlRecords(db(), q.sql, q.params);
    QStringList out;
    for (const QSqlRecord& r : rows.valueOr({})) {
        // Column 0 is the number and column 2 the supplier name. Columns 4 to 8 are the five sums,
        // formatted by sumText, so an invoice without lines shows empty sums.
        QStringList cells{r.value(0).toString(), r.value(2).toString()};
        for (int c = 4; c <= 8; ++c) cells << sumText(r.value(c));
        out << cells.join(QLatin1Char('|'));
    }
    // A failed query adds one ERROR row after any rows. A comparison then shows the cause instead
    // of looking like an empty result.
    if (!rows) out << QStringLiteral("ERROR ") + dv::cause(rows.outcome());
    return out;
}

// Keeps only the first field of each listed row, the invoice number.
QStringList numbersListed(ListFilter filter, const QString& value) {
    QStringList out;
    for (const QString& row : listed(filter, value)) out << row.section(QLatin1Char('|'), 0, 0);
    return out;
}

// The Date filter with an empty value lists every dated invoice, as searchesBindTheirText checks.
// An absent number yields an empty QSqlRecord.
QSqlRecord listRow(qint64 number) {
    const BoundQuery q = purchaseListQuery(ListFilter::Date, QString());
    for (const QSqlRecord& r : dvtest::rows(db(), q.sql, q.params))
        if (r.value(0).toLongLong() == number) return r;
    return {};
}

}  // namespace

class TestPurchaseRules : public dvtest::CompanyTest {
    Q_OBJECT

private slots:
    void init() {
        DV_OPEN_COMPANY(company_);
        // AnoActual names the year's table, here T_2024. nextPurchaseNumber refuses a name without
        // a year, such as T_XX.
        state().AnoActual = QStringLiteral("T_%1").arg(fiscalYear());
    }
    void cleanup() { DV_CLOSE_COMPANY(company_); }

    // An amount is base times percent over 100, rounded to cents half away from zero and shown
    // with a decimal comma, dot grouping and the euro sign. For example, 0,05 at 50% is 0,025,
    // which becomes 0,03 €. Likewise 12345,67 at 21% is 2592,5907, which becomes 2.592,59 €. A
    // typed base may already carry grouping and €, and an empty percentage counts as 0.
    void rateAmountsRound_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("shown");
        QTest::newRow("VAT 21") << "100"
                                << "21"
                                << "21,00 €";
        QTest::newRow("withholding 15") << "100"
                                        << "15"
                                        << "15,00 €";
        QTest::newRow("surcharge 5,2") << "100"
                                       << "5,2"
                                       << "5,20 €";
        QTest::newRow("3,333 rounds down") << "33,33"
                                           << "10"
                                           << "3,33 €";
        QTest::newRow("half a cent away from zero") << "0,05"
                                                    << "50"
                                                    << "0,03 €";
        QTest::newRow("negative half a cent") << "-0,05"
                                              << "50"
                                              << "-0,03 €";
        QTest::newRow("thousands grouped") << "12345,67"
                                           << "21"
                                           << "2.592,59 €";
        QTest::newRow("base typed with its euro sign") << "1.000,00 €"
                                                       << "1,4"
                                                       << "14,00 €";
        QTest::newRow("empty percentage") << "100"
                                          << ""
                                          << "0,00 €";
    }
    void rateAmountsRound() {
        QFETCH(QString, base);
        QFETCH(QString, percent);
        QFETCH(QString, shown);
        QCOMPARE(computedAmountText(base, percent).value_or(QStringLiteral("<none>")), shown);
    }

    // A base or percentage that is not a number gives an empty optional rather than a zero amount.
    void notANumberLeavesTheAmount() {
        QVERIFY(!computedAmountText(QStringLiteral("cien"), QStringLiteral("21")));
        QVERIFY(!computedAmountText(QStringLiteral("100"), QStringLiteral("2x")));
    }

    void lineFromBoxesAndItsTotal() {
        // The seven boxes are read in order: base, VAT %, VAT amount, withholding %, its amount,
        // surcharge %, its amount. total() adds VAT and surcharge and subtracts the withholding.
        const auto line = rateLineFromTexts({"100", "21", "21,00 €", "15", "15,00 €", "5,2", "5,20 €"});
        QVERIFY(line);
        QCOMPARE(line->cIva, dv::Money::fromCents(2100));
        QCOMPARE(line->refc, 5.2);
        QCOMPARE(line->total(), dv::Money::fromCents(11120));  // 100 + 21 - 15 + 5,20
        // Empty boxes count 0; a word is refused by name.
        QVERIFY(rateLineFromTexts({"100", "", "", "", "", "", ""}));
        const auto bad = rateLineFromTexts({"100", "21", "21,00 €", "quince", "", "", ""});
        QVERIFY(!bad);
        QVERIFY2(bad.message().contains(QStringLiteral("retencion")), qPrintable(bad.message()));
    }

    void storedLinesAndListSums() {
        // 1: two lines; 2: no lines; 3: a supplier that no longer exists.
        insertInvoice(num(1), dateIn(3, 1), 1);
        const auto a = rateLineFromTexts({"100", "21", "21,00 €", "15", "15,00 €", "5,2", "5,20 €"});
        const auto b = rateLineFromTexts({"33,33", "10", "3,33 €", "", "0", "", "0"});
        // With no rowid, storeRateLine inserts. The second result holds the new row's rowid, which
        // is used below to rewrite and then delete that line.
        QVERIFY(storeRateLine(db(), num(1), *a, std::nullopt));
        const auto second = storeRateLine(db(), num(1), *b, std::nullopt);
        QVERIFY(second);
        insertInvoice(num(2), dateIn(3, 2), 2);
        insertInvoice(num(3), dateIn(3, 3), 99);
        insertLine(num(3), 10, 21, 2.1);
        // Invoice 1 sums both lines: base 100 + 33,33 = 133,33, VAT 21 + 3,33 = 24,33, total
        // 133,33 + 24,33 - 15 + 5,20 = 147,86. Invoice 2 has no lines, so its sums are empty.
        // Invoice 3's supplier is missing, so its name is empty while its line still counts.
        QCOMPARE(listed(ListFilter::FiscalYear, QString::number(fiscalYear())),
                 (QStringList{QStringLiteral(
                                  "%1|Distribuciones Informáticas Norte, S.L.|133,33|24,33|15,00|5,20|147,86")
                                  .arg(num(1)),
                              QStringLiteral("%1|Telecomunicaciones Levante, S.A.|||||").arg(num(2)),
                              QStringLiteral("%1||10,00|2,10|0,00|0,00|12,10").arg(num(3))}));
        // A line rewritten by its rowid; the editor's sums follow.
        auto changed = *b;
        changed.base = dv::Money::fromCents(5000);
        // Line b now has base 50 and VAT 5. The base sum becomes 100 + 50 = 150, and the total
        // becomes 111,20 + 55 = 166,20.
        changed.cIva = rateAmount(changed.base, 10);
        QVERIFY(storeRateLine(db(), num(1), changed, second.value()));
        const BoundQuery sums = invoiceSumsQuery(num(1));
        const auto row = dvtest::rows(db(), sums.sql, sums.params).value(0);
        QCOMPARE(sumText(row.value(QStringLiteral("S_BASE"))), QStringLiteral("150,00"));
        QCOMPARE(sumText(row.value(QStringLiteral("TOTAL_ART"))), QStringLiteral("166,20"));
        // Deleting by rowid removes only that line, and invoice 1 keeps line a.
        QVERIFY(deleteRateLine(db(), second.value()));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM T_ARTFACTCOMP WHERE COD_ART = ?"), {num(1)}), 1);
    }

    void searchesBindTheirText() {
        insertInvoice(num(1), dateIn(3, 7), 1);
        insertInvoice(num(2), dateIn(11, 30), 2);
        // A prior-year invoice for supplier 3, found below by the "castilla" search. It shows that
        // name and date searches are not limited to the fiscal year.
        insertInvoice(num(1, 2023), dateIn(3, 7, 2023), 3);
        // A supplier name with an apostrophe. The search text must find it, so the quote must not
        // break the query.
        QVERIFY(dv::sqlExec(db(), QStringLiteral("INSERT INTO T_Proveedores (COD_PRO, NOMBRE) VALUES (9, ?)"),
                            {QStringLiteral("Cafés O'Brien")})
                    .ok);
        insertInvoice(num(3), dateIn(12, 1), 9);
        const QString y = QString::number(fiscalYear());
        QCOMPARE(numbersListed(ListFilter::FiscalYear, y),
                 (QStringList{QString::number(num(1)), QString::number(num(2)), QString::number(num(3))}));
        // A name anywhere, in any case, with a quote; not limited to the year.
        QCOMPARE(numbersListed(ListFilter::Customer, QStringLiteral("castilla")),
                 QStringList{QString::number(num(1, 2023))});
        QCOMPARE(numbersListed(ListFilter::Customer, QStringLiteral("o'brien")),
                 QStringList{QString::number(num(3))});
        QVERIFY(numbersListed(ListFilter::Customer, QStringLiteral("nadie")).isEmpty());
        // A day, a month, any year, a piece of the date.
        QCOMPARE(numbersListed(ListFilter::Date, QStringLiteral("07/03/") + y),
                 QStringList{QString::number(num(1))});
        QCOMPARE(numbersListed(ListFilter::Date, QStringLiteral("03/2023")),
                 QStringList{QString::number(num(1, 2023))});
        QCOMPARE(numbersListed(ListFilter::Date, QStringLiteral("30/11")),
                 QStringList{QString::number(num(2))});
        QCOMPARE(numbersListed(ListFilter::Date, QStringLiteral("2023")),
                 QStringList{QString::number(num(1, 2023))});
        QVERIFY(numbersListed(ListFilter::Date, QStringLiteral("31/02/") + y).isEmpty());
        // A cancelled box searches for nothing and lists every dated invoice.
        QCOMPARE(numbersListed(ListFilter::Date, QString()).size(), 4);
    }

    // The next number is one past the highest number used in the year's range, whatever the
    // invoice's date. num(12345) is 20252345, which falls in the following year's range, so with
    // num(4) stored the next is num(5).
    void numbering_data() {
        QTest::addColumn<QList<qint64>>("stored");
        QTest::addColumn<QList<QString>>("dates");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("empty year") << QList<qint64>{} << QList<QString>{} << num(1);
        QTest::newRow("after existing") << QList<qint64>{num(1), num(2), num(3)}
                                        << QList<QString>{dateIn(1, 2), dateIn(2, 2), dateIn(3, 2)} << num(4);
        // Entered with today's date after the calendar year changed: still counted.
        QTest::newRow("dated outside the fiscal year")
            << QList<qint64>{num(1), num(2)} << QList<QString>{dateIn(1, 2), dateIn(1, 3, fiscalYear() + 1)}
            << num(3);
        QTest::newRow("other years ignored")
            << QList<qint64>{num(7, fiscalYear() - 1), num(9, fiscalYear() + 1)}
            << QList<QString>{dateIn(5, 5), dateIn(6, 6)} << num(1);
        QTest::newRow("beyond 9999 is no longer this year")
            << QList<qint64>{num(4), num(12345)} << QList<QString>{dateIn(1, 2), dateIn(1, 3)} << num(5);
    }
    void numbering() {
        QFETCH(QList<qint64>, stored);
        QFETCH(QList<QString>, dates);
        QFETCH(qint64, expected);
        // Stored numbers and dates are paired by index.
        for (int i = 0; i < stored.size(); ++i) insertInvoice(stored.at(i), dates.at(i));
        const auto next = nextPurchaseNumber(db(), QString::number(fiscalYear()));
        QVERIFY2(next, qPrintable(next.message()));
        QCOMPARE(next.value(), expected);
    }

    void numberingNeverReusesStrayLinesOrAFullYear() {
        // Lines left under a number without a header are not handed to a new invoice.
        insertLine(num(6), 10, 21, 2.1);
        QCOMPARE(nextPurchaseNumber(db(), QString::number(fiscalYear())).value(), num(7));
        insertInvoice(num(9999), dateIn(12, 31));
        const auto full = nextPurchaseNumber(db(), QString::number(fiscalYear()));
        QVERIFY(!full);
        QVERIFY2(full.message().contains(QStringLiteral("9999")), qPrintable(full.message()));
        QVERIFY(!nextPurchaseNumber(db(), QStringLiteral("T_XX")));
    }

    // Numbers that cannot be read are never taken for free ones.
    void unreadableNumbersStoreNothing() {
        const int before = count(QStringLiteral("SELECT COUNT(*) FROM T_FACTCOMPRAS"));
        {
            // Reads of T_FACTCOMPRAS fail inside this block. Storing must then refuse with a
            // read-error message, and the count afterwards shows that nothing was written.
            dvtest::FailingReads failing(db(), QStringLiteral("T_FACTCOMPRAS"));
            QVERIFY(failing.ok());
            const PurchaseHeader h{num(3), QDate(fiscalYear(), 4, 1), 2, QStringLiteral("A-78"), QString()};
            const auto stored = storePurchaseHeader(db(), h, num(3), true);
            QVERIFY(!stored);
            QVERIFY2(stored.message().contains(QStringLiteral("No se ha podido leer")),
                     qPrintable(stored.message()));
        }
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM T_FACTCOMPRAS")), before);
    }

    void storingHeaders() {
        const QDate d(fiscalYear(), 4, 1);
        PurchaseHeader h{num(1), d, 2, QStringLiteral("A-77"), QStringLiteral("Servicios")};
        // The third argument is the number the invoice's lines are held under so far, and the
        // fourth marks a new invoice. A new invoice stored under another number moves its lines to
        // that number.
        QVERIFY(storePurchaseHeader(db(), h, num(1), true));
        QCOMPARE(
            scalar(QStringLiteral("SELECT PROVEEDOR || '|' || FECHA || '|' || NFACT || '|' || GASTO FROM "
                                  "T_FACTCOMPRAS WHERE COD_FACTC = ?"),
                   {num(1)})
                .toString(),
            QStringLiteral("2|%1|A-77|Servicios").arg(dateIn(4, 1)));
        // A new invoice given a number another one has is refused, lines untouched.
        insertLine(num(2), 10, 21, 2.1);
        // Number 1 is already stored, so a new invoice there is refused with "Ya existe" and the
        // line under 2 stays where it was.
        h.number = num(1);
        const auto taken = storePurchaseHeader(db(), h, num(2), true);
        QVERIFY(!taken);
        QVERIFY(taken.message().contains(QStringLiteral("Ya existe")));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM T_ARTFACTCOMP WHERE COD_ART = ?"), {num(2)}), 1);
        // A free number takes the lines along.
        h.number = num(5);
        QVERIFY(storePurchaseHeader(db(), h, num(2), true));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM T_ARTFACTCOMP WHERE COD_ART = ?"), {num(5)}), 1);
        // A stored invoice keeps its number and its job and type.
        QVERIFY(dv::sqlExec(db(), QStringLiteral("UPDATE T_FACTCOMPRAS SET OBRA = 'O1', TIPO = 'Venta'")).ok);
        h.number = num(6);
        QVERIFY(!storePurchaseHeader(db(), h, num(5), false));
        h.number = num(5);
        h.gasto = QStringLiteral("Seguros");
        QVERIFY(storePurchaseHeader(db(), h, num(5), false));
        QCOMPARE(scalar(QStringLiteral("SELECT GASTO || OBRA || TIPO FROM T_FACTCOMPRAS WHERE COD_FACTC = ?"),
                        {num(5)})
                     .toString(),
                 QStringLiteral("SegurosO1Venta"));
        // Only invoices 1 and 5 exist, so nothing was left under 2 or 6.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM T_FACTCOMPRAS")), 2);
    }

    // Drops the lines under a number with no header (2). For a stored invoice's number (1) it
    // still succeeds but keeps the lines.
    void droppingANewInvoiceDropsOnlyItsLines() {
        insertInvoice(num(1), dateIn(1, 1));
        insertLine(num(1), 10, 21, 2.1);
        insertLine(num(2), 20, 21, 4.2);
        insertLine(num(2), 30, 21, 6.3);
        QVERIFY(dropUnsavedInvoiceLines(db(), num(2)));
        QVERIFY(dropUnsavedInvoiceLines(db(), num(1)));  // a stored invoice's lines stay
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM T_ARTFACTCOMP")), 1);
    }

    void deleteIsOneUnit() {
        insertInvoice(num(1), dateIn(1, 1));
        insertLine(num(1), 10, 21, 2.1);
        insertLine(num(1), 20, 21, 4.2);
        insertInvoice(num(2), dateIn(1, 2));
        insertLine(num(2), 30, 21, 6.3);
        QVERIFY(dv::sqlExec(db(),
                            QStringLiteral("INSERT INTO T_NSerie (COD_NS, NFACT_COMP) VALUES ('SN1', 'F-1')"))
                    .ok);
        QVERIFY(dv::sqlExec(db(),
                            QStringLiteral("INSERT INTO T_LIBROGI (DESC_ES, GASTO_ES) VALUES ('F-1', 12.1)"))
                    .ok);
        // Invoice 1's header and its two lines go, and T_NSerie and T_LIBROGI still hold one row
        // each.
        QVERIFY(deletePurchaseInvoice(db(), num(1)));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM T_FACTCOMPRAS")), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM T_ARTFACTCOMP")), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM T_NSerie")), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM T_LIBROGI")), 1);
        // A header that cannot go keeps its lines too.
        QVERIFY(dv::sqlExec(db(), QStringLiteral("CREATE TEMP TRIGGER keep BEFORE DELETE ON T_FACTCOMPRAS "
                                                 "BEGIN SELECT RAISE(ABORT, 'bloqueada'); END"))
                    .ok);
        const auto refused = deletePurchaseInvoice(db(), num(2));
        QVERIFY(!refused);
        QVERIFY(refused.message().contains(QStringLiteral("nada ha cambiado")));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM T_ARTFACTCOMP WHERE COD_ART = ?"), {num(2)}), 1);
        // Dropped so that the trigger does not outlive this step.
        QVERIFY(dv::sqlExec(db(), QStringLiteral("DROP TRIGGER keep")).ok);
    }

    // purchaseBookEntry builds a book draft from a list row: "FACTURA Nº <nfact> - <supplier>",
    // income "0", and the total as expense without grouping. Invoice 1's lines give 100 + 21 - 15
    // + 5,20 = 111,20 plus 1000 + 210 = 1210, which makes 1321,20.
    void incomeExpenseEntry() {
        insertInvoice(num(1), dateIn(5, 5), 1, QStringLiteral("A-123"));
        insertLine(num(1), 100, 21, 21, 15, 15, 5.2, 5.2);
        insertLine(num(1), 1000, 21, 210);
        insertInvoice(num(2), dateIn(5, 6), 77, QString());
        // Unset optional fields show as "-", so a box the draft leaves alone is visible in the
        // comparison.
        auto parts = [](const BookEntryDraft& d) {
            return QStringList{d.description.value_or(QStringLiteral("-")),
                               d.income.value_or(QStringLiteral("-")),
                               d.expense.value_or(QStringLiteral("-"))};
        };
        QCOMPARE(parts(purchaseBookEntry(listRow(num(1)))),
                 (QStringList{QStringLiteral("FACTURA Nº A-123 - Distribuciones Informáticas Norte, S.L."),
                              QStringLiteral("0"), QStringLiteral("1321,20")}));
        // No lines: the expense box is left alone; no name or number adds nothing.
        QCOMPARE(parts(purchaseBookEntry(listRow(num(2)))),
                 (QStringList{QStringLiteral("FACTURA Nº  - "), QStringLiteral("0"), QStringLiteral("-")}));
        // An empty list: the income only.
        QCOMPARE(parts(purchaseBookEntry(QSqlRecord())),
                 (QStringList{QStringLiteral("-"), QStringLiteral("0"), QStringLiteral("-")}));
    }
};

DV_TEST_CLASS(TestPurchaseRules)
#include "tst_purchase_rules.moc"
