/*
 * Tests the summary of purchase invoices for a date range: the loaded rows and per-category
 * totals, the paged window reached through the preparation form, and the landscape printout.
 * Invoices are inserted straight into T_FACTCOMPRAS with purchase lines, then loadExpenseSummary
 * is checked directly or through the menu command Mnu_IRPF, the CmdListar button and the
 * FrmConsultaIrpf window. Printing goes to a recording printer, and init replaces the print dialog
 * with one that always accepts, so no real dialog opens; cleanup removes that hook. Printed
 * positions are checked in page units with a 0.01 tolerance on right edges.
 */
#include <QLabel>
#include <QPushButton>

#include "TaxbooksFixture.h"
#include "platform/PrinterCatalog.h"
#include "platform/RecordingPrinter.h"
#include "support/TestMain.h"
#include "taxbooks/ExpenseSummary.h"
#include "taxbooks/FrmConsultaIrpf.h"
#include "taxbooks/FrmPrepararIRPF.h"

using namespace dunvar;
using namespace taxtest;

namespace {

// Inserts an invoice with the given expense type text in GASTO; the supplier defaults to code 1,
// and a code with no supplier row can be passed.
void invoice(qint64 number, const QString& iso, const QString& gasto, QVariant supplier = 1) {
    exec(QStringLiteral(
             "INSERT INTO T_FACTCOMPRAS (COD_FACTC, FECHA, PROVEEDOR, NFACT, GASTO) VALUES (?, ?, ?, "
             "'A', ?)"),
         {number, iso, supplier, gasto});
}
// Adds one purchase line with the given base at 21 % VAT.
void line(qint64 number, double base) {
    purchaseLine(number, base, 21, 0, 0);
}

// A handful of invoices of 2024 with every kind of expense type.
void fillHandful() {
    // Two bases of 10.004: the row shows their raw sum 20.008 as 20,01, while the category total
    // rounds each to 10,00 first and gives 20,00.
    invoice(1, QStringLiteral("2024-01-10"), QStringLiteral("Personal"));
    line(1, 10.004);
    line(1, 10.004);
    // Differs from a known type only by the trailing blank, so it gets no category.
    invoice(2, QStringLiteral("2024-02-01"), QStringLiteral("Trb. No Esta. "));  // trailing blank
    line(2, 5);
    // Lower case is not matched, so this invoice gets no category.
    invoice(3, QStringLiteral("2024-03-01"), QStringLiteral("personal"));
    line(3, 7);
    // An empty expense type also gets no category.
    invoice(4, QStringLiteral("2024-04-01"), QString());
    line(4, 3);
    // No supplier 99999 exists; the invoice has no row but still counts in category 6.
    invoice(5, QStringLiteral("2024-05-01"), QStringLiteral("Seguros"), 99999);  // supplier gone
    line(5, 100);
    // Dated after the range, so it appears in neither rows nor totals.
    invoice(6, QStringLiteral("2025-01-01"), QStringLiteral("Compras"));  // after the range
    line(6, 50);
    // Has no lines, so it shows no row.
    invoice(7, QStringLiteral("2024-06-01"), QStringLiteral("Compras"));  // without lines
}

// Invoice n gets one line with base n, so each row's number and amount are easy to predict.
void fillMany(int count) {
    for (int n = 1; n <= count; ++n) {
        invoice(n, QStringLiteral("2024-03-01"), QStringLiteral("Compras"));
        line(n, n);
    }
}

QLabel* label(QWidget* w, const QString& name) {
    return w->findChild<QLabel*>(name);
}

// Reads the invoice-number labels of every row of the window's page, blank ones included.
QStringList column(FrmConsultaIrpf* w) {
    QStringList out;
    for (int i = 0; i < FrmConsultaIrpf::kRows; ++i) out << w->Label1[i]->text();
    return out;
}

QStringList numbers(int from, int to) {
    QStringList out;
    for (int n = from; n <= to; ++n) out << QString::number(n);
    return out;
}

// Opens the preparation form and lists with its default dates; returns null if the form did not
// open.
FrmConsultaIrpf* openSummary() {
    runCommand(QStringLiteral("Mnu_IRPF"));
    auto* prep = dv::formIfExists<FrmPrepararIRPF>();
    if (!prep) return nullptr;
    QTest::mouseClick(prep->CmdListar, Qt::LeftButton);
    return dv::formIfExists<FrmConsultaIrpf>();
}

// The invoice numbers printed on a page, top to bottom, with their tops.
QList<const dv::RecordedText*> rowNumbers(const dv::RecordedPage& page) {
    // Only invoice numbers are Arial texts below the header (y above 30) whose right edge sits at
    // 16.
    QList<const dv::RecordedText*> out;
    for (const dv::RecordedText& t : page.texts)
        if (t.y > 30 && qAbs(t.x + t.width - 16) < 0.01 && t.fontName == QStringLiteral("Arial")) out << &t;
    return out;
}

}  // namespace

class TestExpenseSummary : public dvtest::CompanyTest {
    Q_OBJECT

private slots:
    void init() {
        startCompany(company_);
        // Working year 2024, so the preparation form defaults to 01/01/2024 to 31/12/2024.
        state().AnoActual = QStringLiteral("T_2024");
        // Accepting every print dialog lets CmdImprimir print straight to the recording printer.
        FrmConsultaIrpf::setPrintDialogForTesting([](QWidget*) { return true; });
    }
    void cleanup() {
        FrmConsultaIrpf::setPrintDialogForTesting({});
        closeWindow(dv::formIfExists<FrmPrepararIRPF>());
        closeWindow(dv::formIfExists<FrmConsultaIrpf>());
        DV_CLOSE_COMPANY(company_);
    }

    void categoriesAndTotals() {
        fillHandful();
        // Loads without the window, so the rows and totals are checked directly.
        const auto s = loadExpenseSummary(db(), QDate(2024, 1, 1), QDate(2024, 12, 31));
        QVERIFY2(s.ok(), qPrintable(s.message()));
        QStringList rows;
        for (const ExpenseRow& r : s->rows)
            rows << QStringLiteral("%1 %2 %3").arg(r.number).arg(r.category).arg(expenseAmountText(r.total));
        // The row shows the unrounded sum; a typed type that differs in case or
        // blanks has no category.
        QCOMPARE(rows, (QStringList{"1 0 20,01", "2 -1 5,00", "3 -1 7,00", "4 -1 3,00"}));
        // Invoices 2, 3 and 4 have category -1, so the flag is set.
        QVERIFY(s->anyWithoutCategory);
        // Each base to the cent before it is added; the invoice without a
        // supplier counts in its category; the next year's does not.
        QCOMPARE(expenseAmountText(s->totals.category[0]), QStringLiteral("20,00"));
        // Invoice 5 counts here even though it shows no row.
        QCOMPARE(expenseAmountText(s->totals.category[6]), QStringLiteral("100,00"));
        QCOMPARE(expenseAmountText(s->totals.category[2]), QStringLiteral("0,00"));
        // Grand total 20 + 5 + 7 + 3 + 100 = 135: it includes the amounts with no category, and
        // takes invoice 1 as the rounded 20,00.
        QCOMPARE(expenseAmountText(s->totals.grand), QStringLiteral("135,00"));

        // The rows cover the same dates as the totals.
        const auto first = loadExpenseSummary(db(), QDate(2024, 1, 1), QDate(2024, 1, 31));
        // Only invoice 1 falls in January, so the flag is clear and the grand total is 20,00.
        QCOMPARE(first->rows.size(), 1);
        QVERIFY(!first->anyWithoutCategory);
        QCOMPARE(expenseAmountText(first->totals.grand), QStringLiteral("20,00"));
    }

    void windowShowsRowsTotalsAndWarning() {
        fillHandful();
        // Queued because rows with no category raise a warning box when the window opens.
        boxes().answer(dv::MsgResult::Ok, QStringLiteral("TIPO DE GASTO"));
        runCommand(QStringLiteral("Mnu_IRPF"));
        auto* prep = dv::formIfExists<FrmPrepararIRPF>();
        QVERIFY(prep);
        QCOMPARE(prep->TxtFechaIni->text(), QStringLiteral("01/01/2024"));
        QCOMPARE(prep->TxtFechaFin->text(), QStringLiteral("31/12/2024"));
        QTest::mouseClick(prep->CmdListar, Qt::LeftButton);
        // The preparation form closes once it has listed; flushing deferred deletes makes that
        // visible.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!dv::formIfExists<FrmPrepararIRPF>());
        auto* w = dv::formIfExists<FrmConsultaIrpf>();
        QVERIFY(w);
        // The warning is the only box shown.
        QCOMPARE(boxes().shown().size(), 1);
        QCOMPARE(boxes().shown().first().title, QStringLiteral("AVISO IMPORTANTE"));
        QCOMPARE(boxes().shown().first().icon, dv::MsgIcon::Exclamation);

        // Four rows, and the rest of the page is blank.
        QCOMPARE(column(w).mid(0, 5), (QStringList{"1", "2", "3", "4", ""}));
        QCOMPARE(label(w, "Label2_0")->text(), QStringLiteral("10/01/2024"));
        // Label5 is the amount under the row's category column, and Label16 is the row total.
        QCOMPARE(w->Label5[0]->text(), QStringLiteral("20,01"));
        QCOMPARE(w->Label16[0]->text(), QStringLiteral("20,01"));
        QCOMPARE(w->Label5[1]->text(), QString());  // no category: only the row total
        QCOMPARE(w->Label16[1]->text(), QStringLiteral("5,00"));
        // The amount stands under its category's column heading.
        QCOMPARE(w->Label5[0]->x(), w->Total[1]->mapTo(w, QPoint(0, 0)).x());
        // Total[0] is not a category; Total[1] is category 0, so the window's totals are shifted
        // one place from totals.category.
        QCOMPARE(w->Total[1]->text(), QStringLiteral("20,00"));
        // An empty category total shows as 0, not as 0,00.
        QCOMPARE(w->Total[3]->text(), QStringLiteral("0"));
        QCOMPARE(w->Total[7]->text(), QStringLiteral("100,00"));
        // Total[11] holds the grand total.
        QCOMPARE(w->Total[11]->text(), QStringLiteral("135,00"));
        // Four rows fit on the first page of 15, so there is no next page.
        QVERIFY(!w->CmdSiguiente->isEnabled());
    }

    void refusesAnImpossibleDate() {
        fillHandful();
        runCommand(QStringLiteral("Mnu_IRPF"));
        auto* prep = dv::formIfExists<FrmPrepararIRPF>();
        QVERIFY(prep);
        // 2023 is not a leap year, so 29/02/2023 is not a valid date.
        prep->TxtFechaFin->setText(QStringLiteral("29/02/2023"));
        boxes().answer(dv::MsgResult::Ok, QStringLiteral("29/02/2023"));
        QTest::mouseClick(prep->CmdListar, Qt::LeftButton);
        // The answered box must have been shown; the form stays open and no summary opens.
        QCOMPARE(boxes().pending(), 0);
        QVERIFY(dv::formIfExists<FrmPrepararIRPF>());
        QVERIFY(!dv::formIfExists<FrmConsultaIrpf>());
    }

    void pagesOfFifteen() {
        // 40 invoices make pages of 1-15, 16-30 and 31-40.
        fillMany(40);
        auto* w = openSummary();
        QVERIFY(w);
        QCOMPARE(column(w), numbers(1, 15));
        QVERIFY(!w->CmdAnterior->isEnabled());
        // Each Siguiente click moves forward one page of 15 rows.
        QTest::mouseClick(w->CmdSiguiente, Qt::LeftButton);
        QCOMPARE(column(w), numbers(16, 30));
        QTest::mouseClick(w->CmdSiguiente, Qt::LeftButton);
        // A short last page leaves nothing of the page before.
        QCOMPARE(column(w), numbers(31, 40) + QStringList(5, QString()));
        // Row totals are cleared on the short page too, not only the numbers.
        QCOMPARE(w->Label16[10]->text(), QString());
        QVERIFY(!w->CmdSiguiente->isEnabled());
        QTest::mouseClick(w->CmdAnterior, Qt::LeftButton);
        QCOMPARE(column(w), numbers(16, 30));
        QTest::mouseClick(w->CmdAnterior, Qt::LeftButton);
        // The second click lands on the first page, where Anterior is disabled; the third click
        // changes nothing, so the first page is still shown.
        QTest::mouseClick(w->CmdAnterior, Qt::LeftButton);
        QCOMPARE(column(w), numbers(1, 15));
        // Every invoice has a category, so no warning box appears.
        QCOMPARE(boxes().shown().size(), 0);
    }

    void printsLandscapeWithHeaderAndTotals() {
        fillHandful();
        // The company name is printed at the start of the header line.
        state().Empresa = QStringLiteral("TALLERES PEÑA");
        dv::RecordingPrinterScope printer;
        boxes().answer(dv::MsgResult::Ok, QStringLiteral("TIPO DE GASTO"));
        auto* w = openSummary();
        QVERIFY(w);
        QTest::mouseClick(w->CmdImprimir, Qt::LeftButton);
        // One click gives one finished document; four rows fit on one page.
        const auto docs = printer.finishedDocuments();
        QCOMPARE(docs.size(), 1);
        QCOMPARE(docs.first().pages.size(), 1);
        const dv::RecordedPage& page = docs.first().pages.first();
        QCOMPARE(page.orientation, dv::Printer::Orientation::Landscape);
        const dv::RecordedText* title = page.findText(QStringLiteral("LISTADO DE FACTURAS RECIBIDAS"));
        QVERIFY(title);
        QCOMPARE(title->fontName, QStringLiteral("Times New Roman"));
        // The title is centred on x = 150.
        QVERIFY(qAbs(title->x + title->width / 2 - 150) < 0.01);
        bool companyLine = false;
        // The header line joins company, date and page number with tabs.
        for (const QString& t : page.textList())
            companyLine |=
                t.startsWith(QStringLiteral("TALLERES PEÑA\tFECHA: ")) && t.endsWith("\tPAGINA: 1");
        QVERIFY(companyLine);
        const dv::RecordedText* heading = page.findText(QStringLiteral("ALQUILER."));
        // Each category heading is right-aligned; this one ends at 196.
        QVERIFY(heading && qAbs(heading->x + heading->width - 196) < 0.01);

        // Row 1: its amount under PERSONAL (ends at 106) and in the total column.
        QList<const dv::RecordedText*> amounts;
        for (const dv::RecordedText& t : page.texts)
            if (t.text == QStringLiteral("20,01")) amounts << &t;
        // 20,01 appears twice on the page: under its category and in the total column.
        QCOMPARE(amounts.size(), 2);
        QVERIFY(qAbs(amounts[0]->x + amounts[0]->width - 106) < 0.01);
        QVERIFY(qAbs(amounts[1]->x + amounts[1]->width - 286) < 0.01);
        // The first row is printed at y 36.
        QCOMPARE(amounts[0]->y, 36.0);
        // Totals 8 and 12 mm below the fourth row.
        const dv::RecordedText* sum = page.findText(QStringLiteral("SUMA TOTAL"));
        QVERIFY(sum);
        // Four rows at a pitch of 4 from 32 put the last at 48, and the totals 12 lower at 60.
        QCOMPARE(sum->y, 32 + 4 * 4 + 12.0);
        const dv::RecordedText* grand = page.findText(QStringLiteral("135,00"));
        // The grand total is right-aligned at 286 on the same line as SUMA TOTAL.
        QVERIFY(grand && qAbs(grand->x + grand->width - 286) < 0.01 && grand->y == sum->y);
        // A rule of 125 underscores is printed on the page.
        QVERIFY(page.findText(QString(125, QLatin1Char('_'))));
    }

    void cancelledPrintDialogPrintsNothing() {
        fillMany(3);
        dv::RecordingPrinterScope printer;
        // Overrides the hook from init with one that cancels.
        FrmConsultaIrpf::setPrintDialogForTesting([](QWidget*) { return false; });
        auto* w = openSummary();
        QVERIFY(w);
        QTest::mouseClick(w->CmdImprimir, Qt::LeftButton);
        // A cancelled dialog starts no document at all.
        QCOMPARE(printer.documents().size(), 0);
    }

    void pagesHoldOnlyRowsThatFit() {
        // 120 invoices take at least three pages.
        fillMany(120);
        dv::RecordingPrinterScope printer;
        const auto s = loadExpenseSummary(db(), QDate(2024, 1, 1), QDate(2024, 12, 31));
        // Prints directly without the window, with a fixed company name and date for the header.
        printExpenseSummary(s.value(), {QStringLiteral("EMPRESA"), QDate(2024, 6, 1)});
        auto docs = printer.finishedDocuments();
        QCOMPARE(docs.size(), 1);
        QStringList printed;
        // Rows per page are taken from the first page and reused below to build an exactly full
        // page.
        int perPage = 0;
        for (const dv::RecordedPage& page : docs.first().pages) {
            const auto rows = rowNumbers(page);
            if (perPage == 0) perPage = rows.size();
            QVERIFY(!rows.isEmpty());
            QCOMPARE(rows.first()->y, 36.0);
            // Nothing may reach past the page height of 210.
            for (const dv::RecordedText& t : page.texts)
                QVERIFY2(t.y + t.height <= 210.0 + 1e-9, qPrintable(t.text));
            for (const auto* r : rows) printed << r->text;
        }
        // Every invoice once, in order, none left over from a previous page.
        QCOMPARE(printed, numbers(1, 120));
        QVERIFY(docs.first().pages.size() >= 3);
        const dv::RecordedPage& last = docs.first().pages.last();
        const dv::RecordedText* sum = last.findText(QStringLiteral("SUMA TOTAL"));
        QVERIFY(sum);
        // On a last page with room to spare, the totals come 12 below the last row.
        QCOMPARE(sum->y, rowNumbers(last).last()->y + 12);

        // A last page full of rows sends the totals to a page of their own,
        // under its header.
        exec(QStringLiteral("DELETE FROM T_FACTCOMPRAS WHERE COD_FACTC > ?"), {perPage});
        // With exactly perPage invoices left, the only page of rows is full.
        const auto full = loadExpenseSummary(db(), QDate(2024, 1, 1), QDate(2024, 12, 31));
        printExpenseSummary(full.value(), {QStringLiteral("EMPRESA"), QDate(2024, 6, 1)});
        docs = printer.finishedDocuments();
        // finishedDocuments keeps the earlier document, so this one is the second.
        QCOMPARE(docs.size(), 2);
        QCOMPARE(docs.last().pages.size(), 2);
        const dv::RecordedPage& alone = docs.last().pages.last();
        QVERIFY(rowNumbers(alone).isEmpty());
        QVERIFY(alone.findText(QStringLiteral("LISTADO DE FACTURAS RECIBIDAS")));
        // On the totals-only page, the totals come right below the header, at y 44.
        QCOMPARE(alone.findText(QStringLiteral("SUMA TOTAL"))->y, 44.0);
    }
};

DV_TEST_CLASS(TestExpenseSummary)
#include "tst_expensesummary.moc"
