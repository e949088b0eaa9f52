/*
 * Tests calculateDepreciation in two forms. One takes a rate, a Money value and two dates; the
 * other takes DepreciationInputs of Spanish-formatted text and explains what it refuses. The
 * data-driven rows give the expected end date, the amount for the year read and the accumulated
 * total, compared as formatDate and toString(2) text. The expected figures fit a plan of 36500 /
 * rate days rounded up, minus one, counted from the start. The year and the total take value ×
 * rate a year for each day counted, with the start and read days included, stopping at the plan's
 * end and never above the value.
 */
#include <QTest>

#include "platform/Spanish.h"
#include "support/TestMain.h"
#include "taxbooks/Depreciation.h"

using namespace dunvar;

namespace {
QDate day(const char* text) {
    // An unparsable text gives an invalid QDate instead of stopping the test.
    return dv::parseDate(QString::fromLatin1(text)).value_or(QDate());
}
dv::Money amount(const char* text) {
    // An unparsable amount gives fromUnits(-1) instead of stopping the test.
    return dv::Money::parse(QString::fromUtf8(text)).value_or(dv::Money::fromUnits(-1));
}
// A refused calculation logs its message and returns an empty plan, so the comparisons that follow
// fail instead of dereferencing a failed result.
DepreciationPlan planOf(double rate, const char* value, const char* start, const char* last) {
    const auto r = calculateDepreciation(rate, amount(value), day(start), day(last));
    if (!r) qWarning("refused: %s", qPrintable(r.message()));
    return r ? *r : DepreciationPlan{};
}
}  // namespace

class TestDepreciation : public QObject {
    Q_OBJECT
private slots:
    void plans_data() {
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("total");
        // The asset of 10.000 at 10 % from 1 July 2005, read at three year ends.
        QTest::newRow("a later year") << 10.0 << "10000"
                                      << "01/07/2005"
                                      << "31/12/2006"
                                      << "28/06/2015"
                                      << "1.000,00"
                                      << "1.504,11";
        // From 01/07/2005 to 31/12/2005 is 184 days: 1.000 × 184 / 365 = 504,11.
        QTest::newRow("its first year") << 10.0 << "10000"
                                        << "01/07/2005"
                                        << "31/12/2005"
                                        << "28/06/2015"
                                        << "504,11"
                                        << "504,11";
        // In 2015 the plan stops at 28/06, after 179 days: 1.000 × 179 / 365 = 490,41. The total
        // counts all 3650 days, which is exactly 10.000.
        QTest::newRow("the year it ends") << 10.0 << "10000"
                                          << "01/07/2005"
                                          << "31/12/2015"
                                          << "28/06/2015"
                                          << "490,41"
                                          << "10.000,00";
        // 25 % of 4000 is 1.000 a year. The first half of 2021 is 181 days (495,89), and 292 + 181
        // = 473 days since 15/03/2020 give 1.295,89.
        QTest::newRow("read mid-year") << 25.0 << "4000"
                                       << "15/03/2020"
                                       << "30/06/2021"
                                       << "13/03/2024"
                                       << "495,89"
                                       << "1.295,89";
        // 100 % is a plan of 364 days after its first.
        QTest::newRow("100 %, first year") << 100.0 << "1000"
                                           << "01/07/2021"
                                           << "31/12/2021"
                                           << "30/06/2022"
                                           << "504,11"
                                           << "504,11";
        QTest::newRow("100 %, second year") << 100.0 << "1000"
                                            << "01/07/2021"
                                            << "31/12/2022"
                                            << "30/06/2022"
                                            << "495,89"
                                            << "1.000,00";
        // A plan shorter than its first year stops counting at its end: the
        // year never takes more than the asset is worth.
        QTest::newRow("ends in its first year") << 200.0 << "1000"
                                                << "01/03/2020"
                                                << "31/12/2020"
                                                << "30/08/2020"
                                                << "1.000,00"
                                                << "1.000,00";
        // Nothing is depreciated in a year after the plan, nor before it starts.
        QTest::newRow("year after the end") << 10.0 << "10000"
                                            << "01/07/2005"
                                            << "31/12/2016"
                                            << "28/06/2015"
                                            << "0,00"
                                            << "10.000,00";
        QTest::newRow("read before the start") << 10.0 << "10000"
                                               << "01/07/2005"
                                               << "31/12/2004"
                                               << "28/06/2015"
                                               << "0,00"
                                               << "0,00";
        QTest::newRow("read the day before the start") << 10.0 << "10000"
                                                       << "01/07/2005"
                                                       << "30/06/2005"
                                                       << "28/06/2015"
                                                       << "0,00"
                                                       << "0,00";
    }
    void plans() {
        QFETCH(double, rate);
        QFETCH(QString, value);
        QFETCH(QString, start);
        QFETCH(QString, last);
        // Every row here is valid text, so the parsed optionals are dereferenced directly.
        const auto r = calculateDepreciation(rate, *dv::Money::parse(value), *dv::parseDate(start),
                                             *dv::parseDate(last));
        QVERIFY2(r.ok(), qPrintable(r.message()));
        QTEST(dv::formatDate(r->endDate), "end");
        QTEST(r->yearAmount.toString(2), "year");
        QTEST(r->totalAmount.toString(2), "total");
    }

    void aRoundedUpPlanNeverDepreciatesMoreThanTheValue() {
        // At 8 % the plan is 4562,5 days long and its length rounds up: the
        // last year takes only what the years before left.
        const DepreciationPlan before = planOf(8.0, "10000", "01/01/2020", "31/12/2031");
        // The plan runs 4562 days after 01/01/2020, ending 28/06/2032. By 31/12/2031 about
        // 9.606,58 is taken, so 2032 gets only the remaining 393,42 instead of 180 days' worth
        // (about 394,52).
        const DepreciationPlan last = planOf(8.0, "10000", "01/01/2020", "31/12/2032");
        QCOMPARE(last.endDate, day("28/06/2032"));
        QCOMPARE(last.totalAmount, amount("10000"));
        QVERIFY(last.yearAmount > dv::Money());
        QCOMPARE(before.totalAmount + last.yearAmount, amount("10000"));
    }

    void refusedInputs_data() {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("says");
        QTest::newRow("rate 0") << "0"
                                << "1000"
                                << "01/01/2020"
                                << "31/12/2020"
                                << "% anual";
        QTest::newRow("negative rate") << "-10"
                                       << "1000"
                                       << "01/01/2020"
                                       << "31/12/2020"
                                       << "% anual";
        QTest::newRow("letters in the rate") << "diez"
                                             << "1000"
                                             << "01/01/2020"
                                             << "31/12/2020"
                                             << "% anual";
        // 36500 / 1,11 gives about 32.883 days, past the limit the message names.
        QTest::newRow("plan too long") << "1,11"
                                       << "1000"
                                       << "01/01/2020"
                                       << "31/12/2020"
                                       << "32767";
        QTest::newRow("tiny rate") << "0,0000001"
                                   << "1000"
                                   << "01/01/2020"
                                   << "31/12/2020"
                                   << "32767";
        QTest::newRow("value 0") << "10"
                                 << "0"
                                 << "01/01/2020"
                                 << "31/12/2020"
                                 << "valor";
        QTest::newRow("letters in the value") << "10"
                                              << "mil"
                                              << "01/01/2020"
                                              << "31/12/2020"
                                              << "valor";
        QTest::newRow("impossible start") << "10"
                                          << "1000"
                                          << "31/02/2020"
                                          << "31/12/2020"
                                          << "inicio";
        QTest::newRow("last not a date") << "10"
                                         << "1000"
                                         << "01/01/2020"
                                         << "fin de año"
                                         << "última";
    }
    void refusedInputs() {
        QFETCH(QString, rate);
        QFETCH(QString, value);
        QFETCH(QString, start);
        QFETCH(QString, last);
        QFETCH(QString, says);
        // The text form parses each field itself, and its message names the first field it
        // refuses, such as "% anual", "valor", "inicio" or "última".
        const auto r = calculateDepreciation(DepreciationInputs{rate, value, start, last});
        QVERIFY(!r.ok());
        QVERIFY2(r.message().contains(says), qPrintable(r.message()));
    }

    void theLongestPlanIsKept() {
        // 1,114 % is a plan of 32764 days: still within the longest.
        const auto r = calculateDepreciation(
            DepreciationInputs{QStringLiteral("1,114"), QStringLiteral("1.000,00"),
                               QStringLiteral("01/01/2000"), QStringLiteral("31/12/2000")});
        QVERIFY2(r.ok(), qPrintable(r.message()));
        // 36500 / 1,114 is about 32.764,8, which rounds up to 32.765; minus one gives 32.764 days,
        // just under the limit.
        QCOMPARE(QDate(2000, 1, 1).daysTo(r->endDate), 32764);
    }
};

DV_TEST_CLASS(TestDepreciation)
#include "tst_depreciation.moc"
