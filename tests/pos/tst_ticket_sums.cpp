// The sums of a ticket: the arithmetic behind the counter's and the bar's
// total boxes, every printed ticket and the till.
#include <QTest>

#include "platform/Database.h"
#include "pos/TicketSums.h"
#include "shell/ProgramState.h"
#include "support/CompanyScope.h"
#include "support/FailingReads.h"
#include "support/TestMain.h"

using namespace dunvar;
using dv::Money;

namespace {
// Parses a test amount written with a decimal comma and dereferences the result unchecked, so
// every literal passed here must be one that parses.
Money money(const char* text) {
    return *Money::parse(QString::fromLatin1(text));
}
}  // namespace

class TestTicketSums : public QObject {
    Q_OBJECT
private slots:
    // The amounts of one line, VAT-inclusive prices and the discount taken on
    // them: base and VAT always add up to the total.
    void lineAmounts_data() {
        // Each row is one line: units, unit price with VAT, discount percent and VAT percent,
        // followed by the four amounts expected as text.
        QTest::addColumn<double>("units");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("discount");
        QTest::addColumn<double>("vat");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("discountAmount");
        QTest::addColumn<QString>("base");  // shown to the cent
        QTest::addColumn<QString>("vatAmount");
        // Worked: 2 × 12,10 = 24,20 gross; 10% off is 2,42, leaving 21,78; at 21% the base is
        // 21,78 / 1,21 = 18,00 and the VAT 3,78.
        QTest::newRow("discounted") << 2.0 << 12.10 << 10.0 << 21.0 << "21,78"
                                    << "2,42"
                                    << "18,00"
                                    << "3,78";
        // 2 × 1,50 = 3,00 at 10%: 3,00 / 1,10 ≈ 2,727 shows as 2,73 and the VAT as 0,27, so the
        // shown parts still add up to the total.
        QTest::newRow("bar line") << 2.0 << 1.50 << 0.0 << 10.0 << "3,00"
                                  << "0,00"
                                  << "2,73"
                                  << "0,27";
        // 1,5 × 3,33 = 4,995, shown as 5,00; the base 4,995 / 1,21 ≈ 4,128 shows 4,13 and the VAT
        // ≈ 0,867 shows 0,87.
        QTest::newRow("fractional units") << 1.5 << 3.33 << 0.0 << 21.0 << "5,00"
                                          << "0,00"
                                          << "4,13"
                                          << "0,87";
        // A negative unit count turns every amount negative, base and VAT included.
        QTest::newRow("returned item") << -1.0 << 12.10 << 0.0 << 21.0 << "-12,10"
                                       << "0,00"
                                       << "-10,00"
                                       << "-2,10";
        // With 0% VAT the base equals the total; 3 × 2,00 = 6,00 less 50% leaves 3,00, and the
        // discount is also 3,00.
        QTest::newRow("no VAT") << 3.0 << 2.0 << 50.0 << 0.0 << "3,00"
                                << "3,00"
                                << "3,00"
                                << "0,00";
    }
    void lineAmounts() {
        QFETCH(double, units);
        QFETCH(double, price);
        QFETCH(double, discount);
        QFETCH(double, vat);
        const TicketAmounts a = dunvar::lineAmounts({units, Money::fromDouble(price), discount, vat});
        QFETCH(QString, total);
        QFETCH(QString, discountAmount);
        QFETCH(QString, base);
        QFETCH(QString, vatAmount);
        QCOMPARE(a.total.toString(), total);
        QCOMPARE(a.discount.toString(), discountAmount);
        QCOMPARE(a.base.toString(), base);
        QCOMPARE(a.vat.toString(), vatAmount);
        // Compared as Money, not as text, so the sums must hold at full precision and not only
        // after rounding to the cent.
        QCOMPARE(a.base + a.vat, a.total);
        // gross is the amount before the discount, so total plus discount must give it back.
        QCOMPARE(a.total + a.discount, a.gross);
    }

    // A ticket's sums and its VAT summary agree: the rates, lowest first,
    // add up to the ticket's base, VAT and total.
    void sumsByRateAddUp() {
        // Per line: 12,10 at 21%; 3 × 0,99 = 2,97 at 10%; 2 × 4,50 = 9,00 less 5% = 8,55 at 21%;
        // 1,00 at 4%; 0,5 × 7,25 = 3,625 at 10%.
        const QList<TicketLineValues> lines = {{1, money("12,10"), 0, 21},
                                               {3, money("0,99"), 0, 10},
                                               {2, money("4,50"), 5, 21},
                                               {1, money("1,00"), 0, 4},
                                               {0.5, money("7,25"), 0, 10}};
        const TicketAmounts sum = ticketAmounts(lines);
        const QList<VatRateAmounts> rates = amountsByVatRate(lines);
        // Five lines but three distinct rates, so one entry per rate, in ascending order.
        QCOMPARE(rates.size(), 3);
        QCOMPARE(rates[0].rate, 4.0);
        QCOMPARE(rates[1].rate, 10.0);
        QCOMPARE(rates[2].rate, 21.0);
        // Units at 10% add 3 + 0,5; the total 2,97 + 3,625 = 6,595 keeps the half cent unrounded.
        QCOMPARE(rates[1].units, 3.5);
        QCOMPARE(rates[1].amounts.total, money("6,595"));
        // A default TicketAmounts is the zero to accumulate the rates into with +=.
        TicketAmounts byRates;
        for (const VatRateAmounts& r : rates) byRates += r.amounts;
        QCOMPARE(byRates.total, sum.total);
        QCOMPARE(byRates.base, sum.base);
        QCOMPARE(byRates.vat, sum.vat);
        // 12,10 + 2,97 + 8,55 + 1,00 + 3,625 = 28,245.
        QCOMPARE(sum.total, money("28,245"));
    }

    // The readers take the lines of one stored ticket and of one bar table,
    // with NULL discounts read as none.
    void readsStoredLines() {
        dvtest::CompanyScope company;
        QVERIFY2(company.ok(), qPrintable(company.error()));
        {
            // The database handle lives only in this inner block, so it is gone before
            // company.finish() runs.
            QSqlDatabase db = companyDb();
            const char* insert =
                "INSERT INTO T_ARTTICK (COD_ART, REF_ART, CON_ART, UNI_ART, PRE_ART, DESC_ART, IVA_ART) "
                "VALUES (?, ?, ?, ?, ?, ?, ?)";
            QVERIFY(dv::sqlExec(db, insert, {26000001, "A1", "CAFE", 2, 1.20, 0, 10}).ok);
            // A NULL discount, which the reader must treat as no discount.
            QVERIFY(dv::sqlExec(db, insert, {26000001, "A2", "TOSTADA", 1, 2.50, QVariant(), 10}).ok);
            // A line of another ticket, which must stay out of ticket 26000001's sum.
            QVERIFY(dv::sqlExec(db, insert, {26000002, "A3", "OTRO TICKET", 1, 99, 0, 21}).ok);
            // 2 × 1,20 + 1 × 2,50 = 4,90, and the discount stays zero despite the NULL.
            const TicketAmounts t = ticketAmounts(ticketLineValues(db, 26000001).value());
            QCOMPARE(t.total, money("4,90"));
            QCOMPARE(t.discount, Money());
            // A ticket with no lines reads successfully as an empty list, unlike a failed read.
            QVERIFY(ticketLineValues(db, 26000003)->isEmpty());

            const char* order =
                "INSERT INTO T_PREVENTAS (MESA_PREV, COD_PREV, DES_PREV, UNID_PREV, PVP_PREV, IVA_PREV) "
                "VALUES (?, ?, ?, ?, ?, ?)";
            QVERIFY(dv::sqlExec(db, order, {"0", "B1", "CAÑA", 2, 1.50, 10}).ok);
            QVERIFY(dv::sqlExec(db, order, {"0", "B2", "VINO", 1, 2.00, 10}).ok);
            // Table 10's line must be left out of the sum for table 0.
            QVERIFY(dv::sqlExec(db, order, {"10", "B1", "CAÑA", 5, 1.50, 10}).ok);
            const QList<VatRateAmounts> counter =
                amountsByVatRate(barOrderLineValues(db, QStringLiteral("0")).value());
            // Both table 0 lines are at 10%: 2 + 1 units, 3,00 + 2,00 = 5,00, base 5,00 / 1,10 ≈
            // 4,5454 shown 4,55 and VAT ≈ 0,4545 shown 0,45.
            QCOMPARE(counter.size(), 1);
            QCOMPARE(counter[0].units, 3.0);
            QCOMPARE(counter[0].amounts.total, money("5,00"));
            QCOMPARE(counter[0].amounts.base.toString(), QStringLiteral("4,55"));
            QCOMPARE(counter[0].amounts.vat.toString(), QStringLiteral("0,45"));
            // Lines that cannot be read are a failure, never a ticket of 0,00.
            for (const char* table : {"T_ARTTICK", "T_PREVENTAS"}) {
                // Set up on each pass for the one table under test, whose reader is then called.
                dvtest::FailingReads failing(db, QString::fromLatin1(table));
                QVERIFY(failing.ok());
                const auto read = QByteArray(table) == "T_ARTTICK"
                                      ? ticketLineValues(db, 26000001)
                                      : barOrderLineValues(db, QStringLiteral("0"));
                QVERIFY2(!read.ok(), table);
                // The failure must carry a detail text, not only a failed flag.
                QVERIFY(!read.outcome().detail().isEmpty());
            }
        }
        // Ends the scope; any text returned fails the test.
        QVERIFY(company.finish().isEmpty());
    }
};

DV_TEST_CLASS(TestTicketSums)
#include "tst_ticket_sums.moc"
