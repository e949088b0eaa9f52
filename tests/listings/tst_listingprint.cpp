// The printed listing on the recording printer, and the print settings.
#include <QComboBox>
#include <QTemporaryDir>

#include "ListingsFixture.h"
#include "platform/PrinterCatalog.h"
#include "platform/RecordingPrinter.h"
#include "support/PdfText.h"

using namespace listtest;

namespace {

// Builds a listing with a code column showing r+1 and a Total column showing 1000.5+r with the
// format "###,##0.00", so row 0 prints "1.000,50". Totals come ready-formatted. The two VAT rows
// are built from cents, so 550 is 5,50; their sums are base 125,50, VAT 25,75 and total 151,25.
PrintedListing smallListing(int rows) {
    PrintedListing p;
    p.title = "LISTADO DE FACTURAS DE INGRESOS";
    p.condition = "Completo Desde 01/01/2024 a 31/12/2024";
    p.company = "Bar Pepe";
    p.columns = {{"Codigo", 800, false, {}}, {"Total", 900, true, "###,##0.00"}};
    p.rowCount = rows;
    p.value = [](int r, int k) { return k == 0 ? QVariant(r + 1) : QVariant(1000.5 + r); };
    p.showTotals = true;
    p.totals = {{"Base Imp", "125,50"}, {"IVA", "25,75"}, {"Total", "141,45"}};
    p.showVat = true;
    p.vat = {{QVariant(10.0), dv::Money::fromCents(550), dv::Money::fromCents(55), dv::Money::fromCents(605)},
             {QVariant(21.0), dv::Money::fromCents(12000), dv::Money::fromCents(2520),
              dv::Money::fromCents(14520)}};
    return p;
}

const dv::RecordedText* at(const dv::RecordedPage& page, const QString& text) {
    return page.findText(text);
}

// The right edge of a text, as placed.
double rightOf(const dv::RecordedText* t) {
    return t->x + t->width;
}

// Placed to a thousandth of a millimetre.
bool near(double a, double b) {
    return qAbs(a - b) < 1e-3;
}

// Counts the row codes on a page: texts at x 9 that parse as a positive number. "CODIGO" parses to
// 0 and is not counted.
int rowsOn(const dv::RecordedPage& page) {
    int n = 0;
    for (const dv::RecordedText& t : page.texts)
        if (t.x == 9 && t.text.toInt() > 0) ++n;
    return n;
}

}  // namespace

// Each test starts a fresh company. Most tests capture printing in a RecordingPrinterScope and
// inspect the finished documents page by page in millimetres.
class TestListingPrint : public dvtest::CompanyTest {
    Q_OBJECT

private slots:
    void init() { start(company_); }
    void cleanup() { finish(company_); }

    // Rows are 4 mm apart: the three rows sit at 47, 51 and 55. The totals follow 12 mm lower, at
    // 67, with their values at 72. The VAT block starts at 84, below the totals box that ends at
    // 79.
    void firstPageLayout() {
        dv::RecordingPrinterScope printer;
        QVERIFY(printListing(smallListing(3), 1));
        QCOMPARE(printer.finishedDocuments().size(), 1);
        const dv::RecordedPage page = printer.finishedDocuments().first().pages.first();
        QCOMPARE(page.orientation, dv::Printer::Orientation::Portrait);
        const dv::RecordedText* title = at(page, "LISTADO DE FACTURAS DE INGRESOS");
        QVERIFY(title);
        QCOMPARE(title->fontSize, 16.0);
        QVERIFY(title->bold);
        QVERIFY(near(title->x + title->width / 2, 100.0));
        QCOMPARE(title->y, 15.0);
        const dv::RecordedText* condition = at(page, "Completo Desde 01/01/2024 a 31/12/2024");
        QVERIFY(condition && condition->italic && condition->y == 23.0);
        const dv::RecordedText* company = at(page, "Bar Pepe");
        QVERIFY(company && company->x == 20.0 && company->y == 28.0);
        const dv::RecordedText* pageNo = at(page, "PAGINA........ 1");
        QVERIFY(pageNo && pageNo->x == 160.0 && !pageNo->italic);
        QVERIFY(page.boxes.size() >= 1);
        QCOMPARE(page.boxes.first().rect, QRectF(QPointF(10, 10), QPointF(200, 34)));
        // Column titles on grey bands, upper case; a right column ends at its edge.
        const dv::RecordedText* code = at(page, "CODIGO");
        QVERIFY(code && code->x == 9.0 && code->y == 40.0 && code->bold);
        const dv::RecordedText* total = at(page, "TOTAL");
        QVERIFY(total);
        QVERIFY(near(rightOf(total), 27.0 + 18.0));
        // There must be one grey title band per column, each from 39 to 44, giving 2 for this
        // two-column listing.
        int bands = 0;
        for (const dv::RecordedBox& b : page.boxes)
            if (b.filled && b.color == QColor(192, 192, 192) && b.rect.top() == 39.0 &&
                b.rect.bottom() == 44.0)
                ++bands;
        QCOMPARE(bands, 2);
        // The first row at 47, its amount formatted and ending at the column's edge.
        const dv::RecordedText* first = at(page, "1.000,50");
        QVERIFY(first && first->y == 47.0 && !first->bold);
        QVERIFY(near(rightOf(first), 45.0));
        QCOMPARE(at(page, "1")->y, 47.0);
        QCOMPARE(at(page, "1.002,50")->y, 55.0);
        // Totals 12 mm below the last row: captions end at 40, 65, 90, values 5 mm lower.
        QCOMPARE(at(page, "Base Imp")->y, 67.0);
        QVERIFY(near(rightOf(at(page, "IVA")), 65.0));
        QVERIFY(near(rightOf(at(page, "141,45")), 90.0));
        QCOMPARE(at(page, "141,45")->y, 72.0);
        bool totalsBox = false;
        for (const dv::RecordedBox& b : page.boxes)
            totalsBox |= !b.filled && b.rect == QRectF(QPointF(10, 64), QPointF(105, 79));
        QVERIFY(totalsBox);
        // The VAT breakdown: headings at Y, rule at Y+4, rows at Y+5 and Y+9,
        // rule at Y+13 and the bold sums at Y+14.
        const double y = 84;
        QCOMPARE(at(page, "Suma Base")->y, y);
        QVERIFY(near(rightOf(at(page, "IVA %")), 65.0));
        QCOMPARE(at(page, "5,50")->y, y + 5);
        QCOMPARE(at(page, "120,00")->y, y + 9);
        QVERIFY(near(rightOf(at(page, "21")), 65.0));
        const dv::RecordedText* sum = at(page, "151,25");
        QVERIFY(sum && sum->bold && sum->y == y + 14);
        QVERIFY(near(rightOf(sum), 115.0));
        QVERIFY(at(page, "125,50") && at(page, "25,75"));
        // Exactly two lines are expected, the two rules of the VAT block. The header and totals
        // frames are boxes, not lines.
        QCOMPARE(page.lines.size(), 2);
        QCOMPARE(page.lines[0].from, QPointF(10, y + 4));
        QCOMPARE(page.lines[1].from, QPointF(10, y + 13));
    }

    // With 800 twips the three columns stay portrait. With 5000 twips for Total and for the added
    // column the page turns landscape. The last row on the first page then sits at 47 + 4 × (rows
    // − 1): 263 for 55 rows, 183 for 35.
    void rowsPerPage_data() {
        QTest::addColumn<int>("columnTwips");
        QTest::addColumn<bool>("portrait");
        QTest::addColumn<int>("firstPageRows");
        QTest::addColumn<double>("boxRight");
        QTest::addColumn<double>("pageX");
        QTest::newRow("portrait") << 800 << true << 55 << 200.0 << 160.0;
        QTest::newRow("landscape") << 5000 << false << 35 << 289.0 << 256.0;
    }
    void rowsPerPage() {
        QFETCH(int, columnTwips);
        QFETCH(bool, portrait);
        QFETCH(int, firstPageRows);
        QFETCH(double, boxRight);
        QFETCH(double, pageX);
        dv::RecordingPrinterScope printer;
        PrintedListing p = smallListing(100);
        // The Total column is widened and a third column of the same width is added. Totals and
        // VAT are switched off so the pages hold only rows.
        p.columns[1].widthTwips = columnTwips;
        p.columns << PrintedColumn{"Nota", columnTwips, false, {}};
        p.showTotals = p.showVat = false;
        QVERIFY(printListing(p, 1));
        const auto docs = printer.finishedDocuments();
        QCOMPARE(docs.size(), 1);
        const QList<dv::RecordedPage>& pages = docs.first().pages;
        QCOMPARE(pages.first().orientation,
                 portrait ? dv::Printer::Orientation::Portrait : dv::Printer::Orientation::Landscape);
        QCOMPARE(rowsOn(pages[0]), firstPageRows);
        QCOMPARE(at(pages[0], QString::number(firstPageRows))->y, portrait ? 263.0 : 183.0);
        QCOMPARE(pages[0].boxes.first().rect.right(), boxRight);
        // A continuation page: the header again, no column titles, rows from 40.
        const dv::RecordedPage& next = pages[1];
        QVERIFY(next.findText("LISTADO DE FACTURAS DE INGRESOS"));
        QCOMPARE(at(next, "PAGINA........ 2")->x, pageX);
        QVERIFY(!next.findText("CODIGO"));
        QCOMPARE(at(next, QString::number(firstPageRows + 1))->y, 40.0);
        // Across all pages each of the 100 rows must be printed exactly once.
        int printed = 0;
        for (const dv::RecordedPage& pg : pages) printed += rowsOn(pg);
        QCOMPARE(printed, 100);
    }

    // 70 rows do not fit the 55 rows of a portrait first page. Each of the 2 copies must be its
    // own document of two pages, with numbering starting at 1.
    void copiesAreWholeJobs() {
        dv::RecordingPrinterScope printer;
        QVERIFY(printListing(smallListing(70), 2));
        const auto docs = printer.finishedDocuments();
        QCOMPARE(docs.size(), 2);
        for (const dv::RecordedDocument& d : docs) {
            QCOMPARE(d.pages.size(), 2);
            QVERIFY(d.pages[0].findText("PAGINA........ 1"));
            QVERIFY(d.pages[1].findText("PAGINA........ 2"));
        }
        // Zero copies still succeeds but finishes no document, so the count stays at 2.
        QVERIFY(printListing(smallListing(3), 0));
        QCOMPARE(printer.finishedDocuments().size(), 2);
        // A listing without rows prints its header and titles once.
        QVERIFY(printListing(smallListing(0), 3));
        QCOMPARE(printer.finishedDocuments().size(), 3);
        const dv::RecordedPage empty = printer.finishedDocuments().last().pages.first();
        QVERIFY(empty.findText("CODIGO") && !empty.findText("Base Imp"));
    }

    void ticketLinesUnderTheirTicket() {
        dv::RecordingPrinterScope printer;
        PrintedListing p = smallListing(2);
        p.showTotals = p.showVat = false;
        // Only ticket 1 gets detail lines: three coffees of 2 units at 1,25 with 10 % VAT. Ticket
        // 2 gets none.
        p.ticketLines = [](qint32 ticket) {
            QList<TicketDetailLine> lines;
            if (ticket == 1)
                for (int i = 0; i < 3; ++i)
                    lines << TicketDetailLine{
                        QString("REF%1").arg(i), QString("CAFE %1").arg(i), 2.0, 1.25, 0.0, 10.0};
            return lines;
        };
        QVERIFY(printListing(p, 1));
        const dv::RecordedPage page = printer.finishedDocuments().first().pages.first();
        // Ticket 1 is at 47, and its lines follow at 52, 56 and 60. Ticket 2's row comes at 68, 8
        // mm after the last line. The line amount 2 × 1,25 prints as "2,50 €".
        QCOMPARE(at(page, "CAFE 0")->y, 47.0 + 5);
        QCOMPARE(at(page, "CAFE 0")->x, 40.0);
        QCOMPARE(at(page, "REF2")->y, 47.0 + 13);
        QCOMPARE(at(page, "2")->y, 47.0 + 21);
        QVERIFY(near(rightOf(at(page, "2 Und")), 140.0));
        QVERIFY(near(rightOf(at(page, "1,25 €")), 155.0));
        QVERIFY(near(rightOf(at(page, "2,50 €")), 199.0));
        QVERIFY(near(rightOf(at(page, "10 %")), 185.0));
    }

    void tooWideIsRefused() {
        dv::RecordingPrinterScope printer;
        PrintedListing p = smallListing(3);
        // Three 9000-twip columns are too wide for either orientation. The outcome must carry
        // kTooWideMessage, and no document may even be started.
        p.columns = {{"A", 9000, false, {}}, {"B", 9000, false, {}}, {"C", 9000, false, {}}};
        const dv::Outcome o = printListing(p, 1);
        QVERIFY(!o);
        QCOMPARE(o.message(), kTooWideMessage);
        QVERIFY(printer.documents().isEmpty());
    }

    // Goes the whole way from the menu: selection, listing, settings window. The settings must
    // preselect the default printer "Impresora B" with 1 copy. Choosing C and 2 copies must close
    // the settings window, select C and finish two documents on C.
    void printFromTheListingWindow() {
        taxtest::salesInvoice(1, "2024-03-01", 1);
        taxtest::salesLine("T_artfactVent", 1, 2, 10.00, 21);
        dv::RecordingPrinterScope printer({"Impresora A", "Impresora B", "Impresora C"});
        state().ImpresoraDefault = "Impresora B";
        FrmSelCampos* w = command("LstFICompleto");
        setDates(w, "01/01/2024", "31/12/2024");
        tick(w, {0, 1}, {0, 1, 2, 3});
        FrmListados* l = list(w);
        dvtest::click(l, "CmdImprimir");
        auto* settings = dv::formIfExists<FrmConfigImpresionListados>();
        QVERIFY(settings && settings->isLoaded());
        QCOMPARE(FrmConfigImpresionListados::Llamado, QString("LISTADOS"));
        QCOMPARE(settings->CmbImpresora->currentText(), QString("Impresora B"));
        QCOMPARE(settings->TxtCopias->text(), QString("1"));
        settings->CmbImpresora->setCurrentIndex(settings->CmbImpresora->findText("Impresora C"));
        dvtest::typeInto(settings, "TxtCopias", "2");
        dvtest::click(settings, "CmdImprimir");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!dv::formIfExists<FrmConfigImpresionListados>());
        QCOMPARE(printer.selections().last(), QString("Impresora C"));
        const auto docs = printer.finishedDocuments();
        QCOMPARE(docs.size(), 2);
        QCOMPARE(docs.first().deviceName, QString("Impresora C"));
        const dv::RecordedPage& page = docs.first().pages.first();
        QVERIFY(page.findText("LISTADO DE FACTURAS DE INGRESOS"));
        QVERIFY(page.findText("Completo Desde 01/01/2024 a 31/12/2024"));
        QVERIFY(page.findText("01/03/2024"));
        QVERIFY(page.findText("24,20"));
        QVERIFY(page.findText("Suma Base"));
    }

    void printSettingsRefusals() {
        dv::RecordingPrinterScope printer({"Impresora A", "Impresora B"});
        // The default printer name differs from "Impresora B" only in case and matches none of the
        // entries, so the combo falls back to its first entry.
        state().ImpresoraDefault = "impresora b";  // another case is another printer
        FrmConfigImpresionListados::Llamado = "LISTADOS";
        auto* settings = dv::form<FrmConfigImpresionListados>();
        settings->showAndActivate();
        QCOMPARE(settings->CmbImpresora->currentIndex(), 0);
        // Copies that are no number: a message, and the window stays.
        settings->CmbImpresora->setCurrentIndex(settings->CmbImpresora->findText("Impresora A"));
        dvtest::typeInto(settings, "TxtCopias", "dos");
        // The answer is queued before the click, because CmdImprimir shows a message about the
        // copies.
        company_->boxes().answer(dv::MsgResult::Ok, "Copias");
        dvtest::click(settings, "CmdImprimir");
        QVERIFY(dv::formIfExists<FrmConfigImpresionListados>());
        // A printer gone since the list was made.
        dvtest::typeInto(settings, "TxtCopias", "1");
        {
            // While this scope is active only "Impresora B" exists, but "Impresora A" is still
            // selected. Printing must show a critical "Impresiones" message and print nothing.
            dv::RecordingPrinterScope fewer({"Impresora B"});
            company_->boxes().answer(dv::MsgResult::Ok, "No se encuentra la impresora seleccionada");
            dvtest::click(settings, "CmdImprimir");
            QCOMPARE(company_->boxes().shown().last().title, QString("Impresiones"));
            QCOMPARE(company_->boxes().shown().last().icon, dv::MsgIcon::Critical);
            QVERIFY(fewer.documents().isEmpty());
        }
        QVERIFY(dv::formIfExists<FrmConfigImpresionListados>());
        QVERIFY(printer.documents().isEmpty());
    }

    // Ticking all eight customer fields makes the listing too wide. Imprimelo_Ya must report it
    // with kTooWideTitle and an exclamation icon, and print nothing.
    void tooWideListingWindowSaysSo() {
        dv::RecordingPrinterScope printer({"Impresora A"});
        FrmSelCampos* w = command("LstCliComp");
        tick(w, {0, 1, 2, 3, 4, 5, 6, 7}, {});
        FrmListados* l = list(w);
        l->CopiasAImprimir = 1;
        company_->boxes().answer(dv::MsgResult::Ok, kTooWideMessage);
        l->Imprimelo_Ya();
        QCOMPARE(company_->boxes().shown().last().title, kTooWideTitle);
        QCOMPARE(company_->boxes().shown().last().icon, dv::MsgIcon::Exclamation);
        QVERIFY(printer.documents().isEmpty());
    }

    // A landscape listing as a real PDF: the page lies on its side and the
    // header and columns stand where the layout puts them.
    void landscapeListingAsPdf() {
        // The test reads the PDF back with pdftotext, so it is skipped where that tool is missing.
        if (!dvtest::pdftotextAvailable()) QSKIP("pdftotext is not installed");
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("listado.pdf"));
        dv::registerPdfPrinter(QStringLiteral("Listado PDF"), file);
        QVERIFY(dv::selectPrinter(QStringLiteral("Listado PDF")));
        PrintedListing p = smallListing(3);
        // These are the same widths as the landscape row of rowsPerPage. Here the Total column
        // ends at 127 mm instead of 45, and the page number stands at 256 mm.
        p.columns[1].widthTwips = 5000;
        p.columns << PrintedColumn{"Nota", 5000, false, {}};
        // The save answer is queued before printing, for the message shown when the PDF has been
        // saved.
        dvtest::answerPdfSaved(company_->boxes(), file);
        QVERIFY(printListing(p, 1));
        // The current printer is cleared and the PDF printer unregistered before the file is read
        // and the asserts run, so a failing check does not leave them registered.
        dv::setCurrentPrinter(nullptr);
        dv::removePdfPrinter(QStringLiteral("Listado PDF"));
        const dvtest::PdfText text = dvtest::readPdfText(file);
        QVERIFY2(text.error.isEmpty(), qPrintable(text.error));
        QCOMPARE(text.pageCount(), 1);
        QVERIFY(text.pageSizes.first().width() > text.pageSizes.first().height());
        // pdftotext reports points, so every expected millimetre value is scaled by the points in
        // one millimetre and compared within 1 mm, or 1.5 mm for a row's height.
        const double mm = dvtest::mmToPt(1);
        const dvtest::PdfWord* page = text.find(QStringLiteral("PAGINA........"));
        QVERIFY(page);
        QVERIFY(qAbs(page->xMin - 256 * mm) < 1 * mm);
        const dvtest::PdfWord* amount = text.find(QStringLiteral("1.000,50"));
        QVERIFY(amount);
        QVERIFY(qAbs(amount->xMax - (27 + 100) * mm) < 1 * mm);
        QVERIFY(qAbs(amount->yMin - 47 * mm) < 1.5 * mm);
        const dvtest::PdfWord* title = text.find(QStringLiteral("LISTADO"));
        // The title is centred on the wider page, so its first word must start between 80 and 149
        // mm.
        QVERIFY(title && title->xMin > 80 * mm && title->xMin < 149 * mm);
    }
};

DV_TEST_CLASS(TestListingPrint)
#include "tst_listingprint.moc"
