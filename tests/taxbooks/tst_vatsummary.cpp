/*
 * Checks the VAT summary with the current year set to T_2024, in two ways: by calling
 * computeVatSummary directly on the database, and by driving the FrmCalculoIva window through its
 * period buttons, typed dates and drop-down calendar. Each result has rows for sales, tickets and
 * purchases, plus a total row of four cells, where each total cell is sales plus tickets minus
 * purchases for that column. fillYear sets up the documents. The window tests fix "today" through
 * setTodayForTesting so the day and month buttons give known dates. init and cleanup open and
 * close the company around each test.
 */
#include <QCalendarWidget>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "TaxbooksFixture.h"
#include "platform/Money.h"
#include "platform/Spanish.h"
#include "support/TestMain.h"
#include "taxbooks/FrmCalculoIva.h"
#include "taxbooks/VatSummary.h"

using namespace dunvar;
using namespace taxtest;

namespace {

// Sales invoices, tickets and purchases of 2024 around the end of the first
// quarter, and documents that must not count.
void fillYear() {
    // Counted in the first quarter and in the year; its line gives the sales row's 21,00 VAT and
    // the 15,00 in the third column.
    salesInvoice(20240001, QStringLiteral("2024-01-15"));
    salesLine(QStringLiteral("T_artfactVent"), 20240001, 1, 100, 21, 5.2, 15);
    salesInvoice(20240002, QStringLiteral("2024-03-31"), QVariant(QMetaType(QMetaType::Int)));  // no customer
    // Two lines of 0,125 with no VAT are each rounded to 0,13 on their own, so with the 100,00
    // above the quarter's base reads 100,26, not 100,25.
    salesLine(QStringLiteral("T_artfactVent"), 20240002, 1, 0.125, 0);
    salesLine(QStringLiteral("T_artfactVent"), 20240002, 1, 0.125, 0);
    // Dated the day after the first quarter, so it counts only from the second quarter: 2 units at
    // 50,00 add 100,00 base and 10,00 VAT, although its customer does not exist.
    salesInvoice(20240003, QStringLiteral("2024-04-01"), 999999);  // customer missing from the table
    salesLine(QStringLiteral("T_artfactVent"), 20240003, 2, 50, 10);
    // Outside 2024, so no period tested here includes it.
    salesInvoice(20250001, QStringLiteral("2025-01-01"));
    salesLine(QStringLiteral("T_artfactVent"), 20250001, 1, 7, 21);
    // Budgets and delivery notes reuse the number 20240001 with 1000,00 lines; no expected row
    // includes them, so only invoices count as sales.
    for (const char* k : {"T_PRESUPUESTOS", "T_ALBARANES"})
        exec(QStringLiteral("INSERT INTO %1 (COD_FACTV, FECHA, CLIENTE) VALUES (20240001, '2024-02-01', 1)")
                 .arg(QString::fromLatin1(k)));
    salesLine(QStringLiteral("T_ARTPRESUPUESTOS"), 20240001, 1, 1000, 21);
    salesLine(QStringLiteral("T_ARTALBARANES"), 20240001, 1, 1000, 21);

    // On the last day of the first quarter, so it checks that the end date is included; 12,10 at
    // 21 % with 10 % off gives the 9,00 / 1,89 / 1,21 / 10,89 ticket row.
    ticket(1, QStringLiteral("2024-03-31"));
    ticketLine(1, 1, 12.10, 21, 10);
    // Three units at 1,00 with 10 % VAT included add 2,73 base and 0,27 VAT from the third quarter
    // on.
    ticket(2, QStringLiteral("2024-07-01"));
    ticketLine(2, 3, 1.00, 10, 0);

    // A purchase of 100,00 base and 21,00 VAT with 15,00 in the third column, giving a total of
    // 106,00.
    purchase(1, QStringLiteral("2024-02-10"));
    purchaseLine(1, 100, 21, 21, 15);
    // The fourth quarter's only document, so on its own it makes the negative "purchases only"
    // totals.
    purchase(2, QStringLiteral("2024-10-05"));
    purchaseLine(2, 200, 21, 42, 0);
    // A purchase header in the second quarter with no lines adds nothing, so the purchases row
    // stays as in an empty period.
    purchase(3, QStringLiteral("2024-04-01"));  // without rate lines
}

// Reads one row of the window's four labels, left to right.
QStringList texts(QLabel* const cells[4]) {
    QStringList out;
    for (int c = 0; c < 4; ++c) out << cells[c]->text();
    return out;
}
// Renders each cell through vatCellText; a row with nothing in the period comes out as "0.00" with
// a point, unlike computed amounts.
QStringList cellTexts(const VatCells& row) {
    QStringList out;
    for (const auto& c : row) out << vatCellText(c);
    return out;
}
// The total row uses toString(2), which gives "0,00" with a comma even when every row is empty.
QStringList totalTexts(const VatSummary& s) {
    QStringList out;
    for (const auto& c : s.total) out << c.toString(2);
    return out;
}

// Runs the menu command, then returns the FrmCalculoIva that formIfExists finds; callers verify it
// before use.
FrmCalculoIva* openSummary() {
    runCommand(QStringLiteral("CalculoIVA"));
    return dv::formIfExists<FrmCalculoIva>();
}

}  // namespace

class TestVatSummary : public dvtest::CompanyTest {
    Q_OBJECT

private slots:
    // Each test works on fiscal year 2024 unless it sets AnoActual itself. The null date passed
    // here and in cleanup keeps a "today" fixed by one row from reaching the next.
    void init() {
        startCompany(company_);
        state().AnoActual = QStringLiteral("T_2024");
        FrmCalculoIva::setTodayForTesting(QDate());
    }
    // Closes any summary window a test left open while the company is still open.
    void cleanup() {
        FrmCalculoIva::setTodayForTesting(QDate());
        closeWindow(dv::formIfExists<FrmCalculoIva>());
        DV_CLOSE_COMPANY(company_);
    }

    void sixteenCells_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("sales");
        QTest::addColumn<QStringList>("tickets");
        QTest::addColumn<QStringList>("purchases");
        QTest::addColumn<QStringList>("total");
        // First-quarter total: base 100,26 + 9,00 − 100,00 = 9,26, and total 111,46 + 10,89 −
        // 106,00 = 16,35.
        QTest::newRow("first quarter, end date included")
            << QDate(2024, 1, 1) << QDate(2024, 3, 31) << QStringList{"100,26", "21,00", "15,00", "111,46"}
            << QStringList{"9,00", "1,89", "1,21", "10,89"}
            << QStringList{"100,00", "21,00", "15,00", "106,00"}
            << QStringList{"9,26", "1,89", "1,21", "16,35"};
        // The year adds invoice 20240003, ticket 2 and purchase 2: base 200,26 + 11,73 − 300,00 =
        // −88,01.
        QTest::newRow("the year") << QDate(2024, 1, 1) << QDate(2024, 12, 31)
                                  << QStringList{"200,26", "31,00", "15,00", "221,46"}
                                  << QStringList{"11,73", "2,16", "1,21", "13,89"}
                                  << QStringList{"300,00", "63,00", "15,00", "348,00"}
                                  << QStringList{"-88,01", "-29,84", "1,21", "-112,65"};
        QTest::newRow("second quarter: a purchase without lines")
            << QDate(2024, 4, 1) << QDate(2024, 6, 30) << QStringList{"100,00", "10,00", "0,00", "110,00"}
            << QStringList{"0.00", "0.00", "0.00", "0.00"} << QStringList{"0.00", "0.00", "0.00", "0.00"}
            << QStringList{"100,00", "10,00", "0,00", "110,00"};
        // With only purchases in the period, the total row is the purchases row negated.
        QTest::newRow("purchases only")
            << QDate(2024, 10, 1) << QDate(2024, 12, 31) << QStringList{"0.00", "0.00", "0.00", "0.00"}
            << QStringList{"0.00", "0.00", "0.00", "0.00"} << QStringList{"200,00", "42,00", "0,00", "242,00"}
            << QStringList{"-200,00", "-42,00", "0,00", "-242,00"};
        // 2023 has no documents: the computation still succeeds and every cell is zero.
        QTest::newRow("no document") << QDate(2023, 1, 1) << QDate(2023, 12, 31)
                                     << QStringList{"0.00", "0.00", "0.00", "0.00"}
                                     << QStringList{"0.00", "0.00", "0.00", "0.00"}
                                     << QStringList{"0.00", "0.00", "0.00", "0.00"}
                                     << QStringList{"0,00", "0,00", "0,00", "0,00"};
        // A reversed range is not an error: s.ok() still holds and everything is zero.
        QTest::newRow("end before start")
            << QDate(2024, 12, 31) << QDate(2024, 1, 1) << QStringList{"0.00", "0.00", "0.00", "0.00"}
            << QStringList{"0.00", "0.00", "0.00", "0.00"} << QStringList{"0.00", "0.00", "0.00", "0.00"}
            << QStringList{"0,00", "0,00", "0,00", "0,00"};
    }
    void sixteenCells() {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, sales);
        QFETCH(QStringList, tickets);
        QFETCH(QStringList, purchases);
        QFETCH(QStringList, total);
        fillYear();
        // Called straight on the database, without the window.
        const auto s = computeVatSummary(db(), from, to);
        QVERIFY2(s.ok(), qPrintable(s.message()));
        QCOMPARE(cellTexts(s->sales), sales);
        QCOMPARE(cellTexts(s->tickets), tickets);
        QCOMPARE(cellTexts(s->purchases), purchases);
        QCOMPARE(totalTexts(s.value()), total);
    }

    // A discounted ticket line declares the VAT of what the customer paid:
    // base and VAT come out of the amount after the discount, each rounded
    // to the cent, while the discount keeps its own column.
    void discountedTicketLine_data() {
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("units");
        QTest::addColumn<double>("vat");
        QTest::addColumn<double>("discount");
        QTest::addColumn<QStringList>("cells");
        // 100,00 less 10 % leaves 90,00 paid; 90,00 / 1,21 = 74,38 base and 15,62 VAT, and the
        // 10,00 taken off goes to the third column.
        QTest::newRow("100,00 at 21 %, 10 % off") << 100.0 << 1.0 << 21.0 << 10.0
                                                 << QStringList{"74,38", "15,62", "10,00", "90,00"};
        QTest::newRow("12,10 at 21 %, 10 % off") << 12.10 << 1.0 << 21.0 << 10.0
                                                << QStringList{"9,00", "1,89", "1,21", "10,89"};
        // 3 × 4,99 = 14,97; 25 % off is 3,74, leaving 11,23; 11,23 / 1,10 rounds to 10,21 base and
        // 1,02 VAT.
        QTest::newRow("three at 4,99, 10 %, 25 % off") << 4.99 << 3.0 << 10.0 << 25.0
                                                      << QStringList{"10,21", "1,02", "3,74", "11,23"};
        // Without a discount the third column is zero and the fourth is the full price.
        QTest::newRow("no discount") << 100.0 << 1.0 << 21.0 << 0.0
                                     << QStringList{"82,64", "17,36", "0,00", "100,00"};
    }
    void discountedTicketLine() {
        QFETCH(double, price);
        QFETCH(double, units);
        QFETCH(double, vat);
        QFETCH(double, discount);
        QFETCH(QStringList, cells);
        // Only this ticket exists, so the second quarter holds nothing else.
        ticket(1, QStringLiteral("2024-05-02"));
        ticketLine(1, units, price, vat, discount);
        const auto s = computeVatSummary(db(), QDate(2024, 4, 1), QDate(2024, 6, 30));
        QVERIFY2(s.ok(), qPrintable(s.message()));
        QCOMPARE(cellTexts(s->tickets), cells);
        // With nothing else in the period the VAT to settle is the ticket's.
        QCOMPARE(s->total[1].toString(2), cells.at(1));
    }

    // Each sales line is rounded to the cent as the exact amount type rounds
    // it, halves away from zero, whatever binary form the REAL has.
    void lineRoundingMatchesTheAmountType() {
        // Half-cent values and negatives, some of whose nearest doubles fall just below the half,
        // so rounding the raw double would differ from the amount type for some of them.
        const double amounts[] = {1.005,  2.675,    0.285,  0.125,  1.115,
                                  10.045, 1234.565, -1.005, -0.125, 0.004999};
        QDate day(2024, 1, 1);
        for (double x : amounts) {
            // One invoice per day, numbered 20240000 plus the day of the year, each summed over a
            // one-day period, so each computation sees only the line just added.
            const qint64 number = 20240000 + day.dayOfYear();
            salesInvoice(number, dv::isoDate(day));
            salesLine(QStringLiteral("T_artfactVent"), number, 1, x, 0);
            const auto s = computeVatSummary(db(), day, day);
            QVERIFY(s.ok());
            // The expected value comes from the same amount type, so the test ties the summary to
            // that type's rounding rather than to fixed cents.
            QCOMPARE(s->sales[0].value(), dv::Money::fromDouble(x).roundedToCents());
            day = day.addDays(1);
        }
    }

    void windowLoadsTheFiscalYearAndComputes() {
        fillYear();
        // Opening loads the fiscal year's first and last day and computes at once, without the
        // accept button.
        FrmCalculoIva* w = openSummary();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->caption(), QStringLiteral("Calculo de IVA"));
        QCOMPARE(w->TxtFechaIni->text(), QStringLiteral("01/01/2024"));
        QCOMPARE(w->TxtFechaFin->text(), QStringLiteral("31/12/2024"));
        QCOMPARE(texts(w->LblVentas), (QStringList{"200,26", "31,00", "15,00", "221,46"}));
        QCOMPARE(texts(w->LblTotal), (QStringList{"-88,01", "-29,84", "1,21", "-112,65"}));
        // A period button both fills in the dates and recomputes.
        dvtest::click(w, QStringLiteral("CmdFecha_1"));
        QCOMPARE(texts(w->LblVentas), (QStringList{"100,26", "21,00", "15,00", "111,46"}));
        QCOMPARE(texts(w->LblTickets), (QStringList{"9,00", "1,89", "1,21", "10,89"}));
        QCOMPARE(texts(w->LblCompras), (QStringList{"100,00", "21,00", "15,00", "106,00"}));
        QCOMPARE(texts(w->LblTotal), (QStringList{"9,26", "1,89", "1,21", "16,35"}));

        // A typed date counts only after the accept button.
        dvtest::typeInto(w, QStringLiteral("TxtFechaFin"), QStringLiteral("30/09/2024"));
        QCOMPARE(texts(w->LblTickets), (QStringList{"9,00", "1,89", "1,21", "10,89"}));
        dvtest::click(w, QStringLiteral("CmdAceptar"));
        // Ticket 2, dated 1 July, now counts.
        QCOMPARE(texts(w->LblTickets), (QStringList{"11,73", "2,16", "1,21", "13,89"}));

        // A date that does not exist is refused; the results stay.
        dvtest::typeInto(w, QStringLiteral("TxtFechaIni"), QStringLiteral("31/02/2024"));
        // Queues an Ok answer for the message box expected to contain this text;
        // DV_VERIFY_NO_UNEXPECTED at the end fails on any other box.
        boxes().answer(dv::MsgResult::Ok, QStringLiteral("no es una fecha válida"));
        dvtest::click(w, QStringLiteral("CmdAceptar"));
        QCOMPARE(texts(w->LblTickets), (QStringList{"11,73", "2,16", "1,21", "13,89"}));

        // The menu only brings a loaded window forward.
        state().AnoActual = QStringLiteral("T_2023");
        // The window already exists, so it keeps its typed, refused start date instead of loading
        // 2023.
        runCommand(QStringLiteral("CalculoIVA"));
        QCOMPARE(w->TxtFechaIni->text(), QStringLiteral("31/02/2024"));
        DV_VERIFY_NO_UNEXPECTED(&boxes());
    }

    void periodButtons_data() {
        QTest::addColumn<QString>("fiscal");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        const QDate june2024(2024, 6, 15);
        // The fiscal year is 2023 while today is in 2024: the year and quarter buttons follow the
        // fiscal year.
        QTest::newRow("year") << "2023" << june2024 << "CmdFecha_5"
                              << "01/01/2023"
                              << "31/12/2023";
        QTest::newRow("1Trim") << "2023" << june2024 << "CmdFecha_1"
                               << "01/01/2023"
                               << "31/03/2023";
        QTest::newRow("2Trim") << "2023" << june2024 << "CmdFecha_2"
                               << "01/04/2023"
                               << "30/06/2023";
        QTest::newRow("3Trim") << "2023" << june2024 << "CmdFecha_3"
                               << "01/07/2023"
                               << "30/09/2023";
        QTest::newRow("4Trim") << "2023" << june2024 << "CmdFecha_4"
                               << "01/10/2023"
                               << "31/12/2023";
        // The day button takes today, not a day of the fiscal year.
        QTest::newRow("day") << "2023" << june2024 << "CmdFecha_0"
                             << "15/06/2024"
                             << "15/06/2024";
        // Months are numbered from zero, so CmdMES_5 is June, and they use today's year.
        QTest::newRow("June, today's year") << "2023" << june2024 << "CmdMES_5"
                                            << "01/06/2024"
                                            << "30/06/2024";
        QTest::newRow("Sept.") << "2023" << june2024 << "CmdMES_8"
                               << "01/09/2024"
                               << "30/09/2024";
        QTest::newRow("Dic.") << "2023" << june2024 << "CmdMES_11"
                              << "01/12/2024"
                              << "31/12/2024";
        // The February rows check leap years: 2024 and 2000 have 29 days, 2023 and 2100 have 28.
        QTest::newRow("February 2024") << "2023" << QDate(2024, 1, 9) << "CmdMES_1"
                                       << "01/02/2024"
                                       << "29/02/2024";
        QTest::newRow("February 2000") << "2023" << QDate(2000, 1, 9) << "CmdMES_1"
                                       << "01/02/2000"
                                       << "29/02/2000";
        QTest::newRow("February 2023") << "2023" << QDate(2023, 1, 9) << "CmdMES_1"
                                       << "01/02/2023"
                                       << "28/02/2023";
        QTest::newRow("February 2100") << "2023" << QDate(2100, 1, 9) << "CmdMES_1"
                                       << "01/02/2100"
                                       << "28/02/2100";
    }
    void periodButtons() {
        QFETCH(QString, fiscal);
        QFETCH(QDate, today);
        QFETCH(QString, button);
        QFETCH(QString, from);
        QFETCH(QString, to);
        state().AnoActual = QStringLiteral("T_") + fiscal;
        FrmCalculoIva::setTodayForTesting(today);
        FrmCalculoIva* w = openSummary();
        QVERIFY(w);
        QCOMPARE(w->TxtFechaIni->text(), QStringLiteral("01/01/") + fiscal);
        if (button.startsWith(QLatin1String("CmdMES"))) {
            // The month buttons are on the FraMes panel, which CmdFecha_6 shows first.
            dvtest::click(w, QStringLiteral("CmdFecha_6"));
            // The month panel changes nothing until a month is picked.
            QVERIFY(w->FraMes->isVisible());
            QCOMPARE(w->TxtFechaIni->text(), QStringLiteral("01/01/") + fiscal);
        }
        dvtest::click(w, button);
        QCOMPARE(w->TxtFechaIni->text(), from);
        QCOMPARE(w->TxtFechaFin->text(), to);
        QVERIFY(!w->FraMes->isVisible());
        // No documents were inserted, so the base total reads "0,00".
        QCOMPARE(w->LblTotal[0]->text(), QStringLiteral("0,00"));
    }

    void calendarDropsDownAndWritesThePickedDay() {
        state().AnoActual = QStringLiteral("T_2023");
        FrmCalculoIva::setTodayForTesting(QDate(2024, 6, 15));
        FrmCalculoIva* w = openSummary();
        QVERIFY(!w->Calendario->isVisible());
        // Command3 drops the calendar for the start date, opening on that field's date.
        dvtest::click(w, QStringLiteral("Command3"));
        QCOMPARE(w->Calendario->selectedDate(), QDate(2023, 1, 1));
        // The calendar grows on Timer1 ticks; QTRY waits for the timer to stop.
        QVERIFY(w->Timer1->isActive());
        QTRY_VERIFY(!w->Timer1->isActive());
        QVERIFY(w->Calendario->isVisible());
        // At 15 twips a pixel, the grown calendar must be at least 2500 twips tall.
        QVERIFY(w->Calendario->height() * 15 >= 2500);
        emit w->Calendario->clicked(QDate(2023, 2, 14));
        QCOMPARE(w->TxtFechaIni->text(), QStringLiteral("14/02/2023"));
        QVERIFY(!w->Calendario->isVisible());
        QCOMPARE(w->Calendario->height(), 0);
        dvtest::click(w, QStringLiteral("Command2"));
        // The end-date calendar opens on the fixed today, not on the field's 31/12/2023.
        QCOMPARE(w->Calendario->selectedDate(), QDate(2024, 6, 15));
        QTRY_VERIFY(!w->Timer1->isActive());
        emit w->Calendario->clicked(QDate(2024, 6, 30));
        QCOMPARE(w->TxtFechaFin->text(), QStringLiteral("30/06/2024"));
        QCOMPARE(w->TxtFechaIni->text(), QStringLiteral("14/02/2023"));
        // Picking computes nothing: the fiscal year's zeros stay until accepted.
        QCOMPARE(w->LblTotal[3]->text(), QStringLiteral("0,00"));
    }
};

DV_TEST_CLASS(TestVatSummary)
#include "tst_vatsummary.moc"
