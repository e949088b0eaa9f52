// The ticket-printer frame: choosing the ticket printer, the letterhead and
// font, description rows, the VAT summary block, footers, feed lines and one
// job per print; and a whole ticket printed through it as a real PDF.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "docprint/TicketFrame.h"
#include "docprint/VatSummary.h"
#include "platform/PrinterCatalog.h"
#include "platform/RecordingPrinter.h"
#include "platform/Spanish.h"
#include "pos/TicketSums.h"
#include "shell/ProgramState.h"
#include "support/CompanyScope.h"
#include "support/PdfText.h"
#include "support/TestMain.h"

using namespace dunvar;
using dv::Money;

namespace {

// A device name the tests register as the ticket printer; the missing-printer case offers near
// misses of it to show that matching is exact.
const QString kTicketPrinter = QStringLiteral("TICKETS Caja 1");

// Positions come from sums and font metrics, so they are compared within a tolerance rather than
// for equality.
bool near(double a, double b, double tolerance = 1e-3) {
    return qAbs(a - b) < tolerance;
}

// The texts of a page that are not blanks (feed lines print blanks).
QList<dv::RecordedText> visibleTexts(const dv::RecordedPage& page) {
    QList<dv::RecordedText> out;
    for (const dv::RecordedText& t : page.texts)
        if (!t.text.trimmed().isEmpty()) out << t;
    return out;
}

// One sold line as the test states it; discount and vat are percentages, for example 10 prints
// "10% Descuento" and 21 means 21% VAT.
struct TicketLine {
    QString description;
    double units;
    double price;
    double discount;
    double vat;
};

// A shop ticket drawn through the frame the way the point of sale prints
// one: header block, lines with wrapped descriptions, VAT summary, totals,
// tendered amount and change, footers and feed.
void printShopTicket(const QList<TicketLine>& lines, Money tendered) {
    TicketFrame t;
    const double x0 = kTicketTextX;
    t.left(x0, 39, QStringLiteral("Factura Simplif. Num. : 26000042"));
    t.left(x0, 44, QStringLiteral("Fecha y Hora : 14/12/2026 12:41"));
    t.left(x0, 49, QStringLiteral("Le Atendio  : Lucía"));
    t.left(x0, 54, QStringLiteral("Forma de Pago: Contado"));
    t.rule(59);
    t.left(x0, 63, QStringLiteral("Cant.  Descripcion"));
    t.right(kTicketAmountEndX, 63, QStringLiteral("Importe"));
    t.rule(67);
    // The line rows print one size below the base; setSize takes a step from the base size, and
    // setSize(0) further down restores the base.
    t.setSize(-1);
    QList<TicketLineValues> values;
    // The first line row is 71, four below the rule at 67 that closes the column titles.
    double y = 71;
    for (const TicketLine& l : lines) {
        const TicketLineValues v{l.units, Money::fromDouble(l.price), l.discount, l.vat};
        values << v;
        t.right(kTicketQuantityEndX, y, dv::toSpanishText(l.units));
        t.right(kTicketAmountEndX, y, lineAmounts(v).gross.toString());
        // printDescription returns the next free row after however many pieces the description
        // wrapped into. For example, a two-piece description at 71 returns 79, so sub-rows never
        // overlap it.
        y = t.printDescription(y, l.description);
        // Lines of more than one unit add a row such as "( 2 Unid x 12,10 € )".
        if (l.units > 1) {
            t.left(kTicketSubLineX, y,
                   QStringLiteral("( %1 Unid x %2 € )")
                       .arg(dv::toSpanishText(l.units), Money::fromDouble(l.price).toString()));
            y += kTicketRowStep;
        }
        if (l.discount != 0) {
            t.left(kTicketDescriptionX, y, dv::toSpanishText(l.discount) + QStringLiteral("% Descuento"));
            // The discount row shows the discount amount net of VAT and negated, ending at the
            // amount column.
            t.right(kTicketAmountEndX, y, (-netOfVat(lineAmounts(v).discount, l.vat)).toString());
            y += kTicketRowStep;
        }
        // Each ticket line is followed by a 1 mm gap.
        y += 1;
    }
    const TicketAmounts sum = ticketAmounts(values);
    t.setSize(0);
    // The VAT block starts 4 mm above the running y and returns the row below itself. Every total
    // after it is placed relative to that returned value r.
    const double r = printVatSummary(t, y - 4, vatSummaryRows(amountsByVatRate(values)));
    t.rule(r + 3);
    t.right(50, r + 7, QStringLiteral("Base:"));
    t.right(kTicketAmountEndX, r + 7, sum.base.toCurrency());
    t.right(50, r + 11, QStringLiteral("Cantidad IVA:"));
    t.right(kTicketAmountEndX, r + 11, sum.vat.toCurrency());
    // The Total row uses the base size plus six, in bold, and setSize(0) afterwards returns to the
    // base.
    t.setSize(6, true);
    t.left(x0, r + 17, QStringLiteral("  Total "));
    t.right(kTicketAmountEndX, r + 17, sum.total.toCurrency());
    t.setSize(0);
    t.left(x0, r + 29, QStringLiteral("Cantidad Entregada...: ") + tendered.toCurrency());
    // The change is tendered minus total. The PDF test tenders 1.300,00 against 1.257,54, which
    // gives 42,46.
    t.left(x0, r + 33, QStringLiteral("Cantidad a Devolver..: ") + (tendered - sum.total).toCurrency());
    t.rule(r + 37);
    // Footers, then feed lines, then end: the feed starts where the second footer leaves off, and
    // end closes the job.
    t.footers(r + 48);
    t.feedLines();
    t.end();
}

}  // namespace

class TestTicketFrame : public QObject {
    Q_OBJECT
private slots:
    // Each test starts with a fresh company and a fixed ticket configuration.
    // NUMLINEAS_FINAL_TICKETS set to 0 gives exactly one feed line unless a test changes it.
    void init() {
        DV_OPEN_COMPANY(company_);
        ProgramState& s = state();
        s.ImpresoraTickets = kTicketPrinter;
        s.FUENTETICKETS = QStringLiteral("DejaVu Sans");
        s.TAMANOFUENTETICKETS = 8;
        s.Empresa = QStringLiteral("Ferretería Olmo");
        s.Actividad = QStringLiteral("Suministros");
        s.Pie_PaginaT1 = QStringLiteral("Gracias por su visita");
        s.Pie_PaginaT2 = QStringLiteral("IVA incluido");
        s.NUMLINEAS_FINAL_TICKETS = 0;
    }
    void cleanup() { DV_CLOSE_COMPANY(company_); }

    // The configured name must match a printer exactly; otherwise the
    // layout's message and nothing printed.
    void missingTicketPrinter_data() {
        QTest::addColumn<QString>("message");
        QTest::newRow("shop layouts") << kTicketPrinterMissingShop;
        QTest::newRow("bar ticket and till") << kTicketPrinterMissing;
    }
    void missingTicketPrinter() {
        QFETCH(QString, message);
        // Only near misses are offered: the name in lower case, and the name with a trailing
        // blank. Neither matches, so the choice fails.
        dv::RecordingPrinterScope printers(
            {QStringLiteral("tickets caja 1"), kTicketPrinter + QLatin1Char(' ')});
        // The message box is pre-answered with Ok so that showing it does not wait for a user.
        company_->boxes().answer(dv::MsgResult::Ok, message);
        QVERIFY(!chooseTicketPrinter(message));
        const auto& shown = company_->boxes().shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, message);
        QCOMPARE(shown[0].title, QStringLiteral("Impresiones"));
        QCOMPARE(shown[0].icon, dv::MsgIcon::Critical);
        QCOMPARE(shown[0].buttons, dv::MsgButtons::Ok);
        // A failed choice selects no printer and starts no document.
        QVERIFY(printers.selections().isEmpty());
        QVERIFY(printers.documents().isEmpty());
    }

    void findsTheTicketPrinterByItsExactName() {
        dv::RecordingPrinterScope printers({QStringLiteral("Oficina"), kTicketPrinter});
        // Among several printers, the one with the exact configured name is selected once and
        // becomes the current printer.
        QVERIFY(chooseTicketPrinter(kTicketPrinterMissingShop));
        QCOMPARE(printers.selections(), QStringList{kTicketPrinter});
        QCOMPARE(dv::currentPrinter().deviceName(), kTicketPrinter);
        QVERIFY(company_->boxes().shown().isEmpty());
    }

    // Letterhead above 39 mm, the ticket font at the base size, footers
    // centred 6 mm apart, and the feed: NUMLINEAS_FINAL_TICKETS + 1 line
    // ends, the first continuing the second footer's line. One job.
    void frameAndFeedLines_data() {
        QTest::addColumn<int>("feed");
        QTest::newRow("0") << 0;
        QTest::newRow("1") << 1;
        QTest::newRow("3") << 3;
    }
    void frameAndFeedLines() {
        QFETCH(int, feed);
        state().NUMLINEAS_FINAL_TICKETS = feed;
        dv::RecordingPrinterScope printers({kTicketPrinter});
        QVERIFY(chooseTicketPrinter(kTicketPrinterMissing));
        double lineHeight = 0;
        double footerEnd = 0;
        {
            TicketFrame t;
            dv::Printer& p = t.printer();
            // Constructing the frame switches the printer to millimetres and to the configured
            // ticket font at its base size, not bold.
            QCOMPARE(p.scaleMode(), dv::Printer::ScaleMode::Millimeters);
            QCOMPARE(p.fontName(), QStringLiteral("DejaVu Sans"));
            QCOMPARE(p.fontSize(), 8.0);
            QVERIFY(!p.fontBold());
            t.left(kTicketTextX, kTicketBodyTopY, QStringLiteral("Factura Simplif. Num. : 26000001"));
            t.footers(80);
            // The right end of the centred second footer, where the first feed blank must
            // continue.
            footerEnd = kTicketCentreX + p.textWidth(state().Pie_PaginaT2) / 2;
            lineHeight = p.textHeight(QStringLiteral(" "));
            t.feedLines();
            // The footers sit at 80 and 86, 6 mm apart. The feed then moves down one line height
            // per line end, so with feed 3 the current Y ends at 86 + 4 × lineHeight.
            QVERIFY(near(p.currentY(), 86 + (feed + 1) * lineHeight));
            t.end();
        }
        // The frame is destroyed at the end of the block, so its document counts as finished only
        // now.
        const auto docs = printers.finishedDocuments();
        QCOMPARE(docs.size(), 1);
        QCOMPARE(docs[0].pages.size(), 1);
        const dv::RecordedPage& page = docs[0].pages[0];
        QCOMPARE(visibleTexts(page).size(), 2 + 1 + 2);  // two letterhead lines, one text, two footers
        QVERIFY(page.findText(QStringLiteral("Ferretería Olmo"))->bold);
        QVERIFY(page.findText(QStringLiteral("Ferretería Olmo"))->y < kTicketBodyTopY);
        const dv::RecordedText* f1 = page.findText(state().Pie_PaginaT1);
        const dv::RecordedText* f2 = page.findText(state().Pie_PaginaT2);
        QVERIFY(near(f1->x + f1->width / 2, kTicketCentreX));
        QVERIFY(near(f1->y, 80));
        QVERIFY(near(f2->x + f2->width / 2, kTicketCentreX));
        QVERIFY(near(f2->y, 86));
        QCOMPARE(f2->fontSize, 8.0);

        // Feed lines print single blanks, so collecting the " " texts counts the line ends.
        QList<dv::RecordedText> blanks;
        for (const dv::RecordedText& t : page.texts)
            if (t.text == QStringLiteral(" ")) blanks << t;
        QCOMPARE(blanks.size(), feed + 1);
        // The first blank sits on the second footer's row at its end. Each later blank starts at X
        // 0, one line height lower.
        QVERIFY(near(blanks[0].x, footerEnd));
        QVERIFY(near(blanks[0].y, 86));
        for (int i = 1; i < blanks.size(); ++i) {
            QVERIFY(near(blanks[i].x, 0));
            QVERIFY(near(blanks[i].y, 86 + i * lineHeight));
        }
    }

    // Description pieces start at X 6 on their rows, 4 mm apart, printed with
    // the printer's own statement; an empty description still takes its row.
    void descriptionRows() {
        dv::RecordingPrinterScope printers({kTicketPrinter});
        QVERIFY(chooseTicketPrinter(kTicketPrinterMissing));
        {
            TicketFrame t;
            // The description wraps into two pieces on rows 71 and 75, and the call returns 79.
            QCOMPARE(t.printDescription(71, QStringLiteral("TORNILLO HEXAGONAL DE ACERO 8MM")), 79.0);
            // An empty description still consumes one 4 mm row: 80 becomes 84.
            QCOMPARE(t.printDescription(80, QString()), 84.0);
            // The 30 X's are cut hard at 23, leaving 7, on rows 84 and 88; the call returns 92.
            QCOMPARE(t.printDescription(84, QString(30, 'X')), 92.0);
            // The extra arguments replace the default X, the row step and the wrap width. The
            // second piece therefore lands at 100 + 4.5 = 104.5 and X 20.
            t.printDescription(100, QStringLiteral("FACTURA A4 CON DESCRIPCION LARGA EN SU COLUMNA"), 20, 4.5,
                               kDocumentWrapWidth);
        }
        const dv::RecordedPage page = printers.finishedDocuments().at(0).pages.at(0);
        const struct {
            QString text;
            double x, y;
        } rows[] = {{QStringLiteral("TORNILLO HEXAGONAL DE "), 6, 71},
                    {QStringLiteral("ACERO 8MM"), 6, 75},
                    {QString(23, 'X'), 6, 84},
                    {QString(7, 'X'), 6, 88},
                    {QStringLiteral("FACTURA A4 CON DESCRIPCION LARGA EN SU "), 20, 100},
                    {QStringLiteral("COLUMNA"), 20, 104.5}};
        for (const auto& row : rows) {
            const dv::RecordedText* t = page.findText(row.text);
            QVERIFY2(t, qPrintable(row.text));
            QVERIFY2(near(t->x, row.x) && near(t->y, row.y), qPrintable(row.text));
        }
        // No text may fall in the row the empty description took.
        for (const dv::RecordedText& t : page.texts)
            QVERIFY(t.y < 80 || t.y >= 84);  // the empty row stays empty
    }

    // The VAT summary block: rules in the caller's size, titles and one row
    // per rate at the base size less one, amounts ending at X 40 and 63.
    void vatSummaryBlock() {
        dv::RecordingPrinterScope printers({kTicketPrinter});
        QVERIFY(chooseTicketPrinter(kTicketPrinterMissing));
        double after = 0;
        {
            TicketFrame t;
            // At 10%, 2 × 1,50 = 3,00 gross, which splits into a base of 2,73 and 0,27 VAT. At
            // 21%, 12,10 + 1.234,56 = 1.246,66 gross, which splits into 1.030,30 and 216,36.
            const QList<TicketLineValues> lines = {{2, Money::fromDouble(1.50), 0, 10},
                                                   {1, Money::fromDouble(12.10), 0, 21},
                                                   {1, Money::fromDouble(1234.56), 0, 21}};
            after = printVatSummary(t, 100, vatSummaryRows(amountsByVatRate(lines)), 2);
            // The block leaves the font at its smaller size rather than restoring it.
            QCOMPARE(t.printer().fontSize(), 7.0);
        }
        // The block takes 12 mm plus 4 mm per rate row; two rates give 120.
        QCOMPARE(after, 100 + 12 + 2 * 4.0);
        const dv::RecordedPage page = printers.finishedDocuments().at(0).pages.at(0);
        // A rule is a run of 39 underscores printed at X 0 in the caller's size.
        const QString rule(39, '_');
        QList<double> ruleRows;
        for (const dv::RecordedText& t : page.texts)
            if (t.text == rule) {
                ruleRows << t.y;
                QCOMPARE(t.fontSize, 8.0);
                QVERIFY(near(t.x, 0));
            }
        QCOMPARE(ruleRows, (QList<double>{103, 108}));
        const struct {
            QString text;
            double rightEnd, y;
        } cells[] = {{QStringLiteral("IVA"), 12, 107},      {QStringLiteral("Base Imp."), 40, 107},
                     {QStringLiteral("Cant.IVA"), 63, 107}, {QStringLiteral("10%"), 12, 112},
                     {QStringLiteral("2,73 €"), 40, 112},   {QStringLiteral("0,27 €"), 63, 112},
                     {QStringLiteral("21%"), 12, 116},      {QStringLiteral("1.030,30 €"), 40, 116},
                     {QStringLiteral("216,36 €"), 63, 116}};
        for (const auto& c : cells) {
            const dv::RecordedText* t = page.findText(c.text);
            QVERIFY2(t, qPrintable(c.text));
            // A cell's right end is its X plus its width, because the amounts are right-aligned.
            QVERIFY2(near(t->x + t->width, c.rightEnd) && near(t->y, c.y), qPrintable(c.text));
            QCOMPARE(t->fontSize, 7.0);
        }
    }

    // Every print is a job of its own, also when the layout returns without
    // ending it.
    void onePrintOneJob() {
        dv::RecordingPrinterScope printers({kTicketPrinter});
        QVERIFY(chooseTicketPrinter(kTicketPrinterMissing));
        {
            // This frame is never ended, yet its destruction must still close it as a job of its
            // own.
            TicketFrame t;
            t.left(0, 39, QStringLiteral("primero"));
        }
        {
            TicketFrame t;
            t.left(0, 39, QStringLiteral("segundo"));
            t.end();
        }
        const auto docs = printers.finishedDocuments();
        QCOMPARE(docs.size(), 2);
        QVERIFY(docs[0].findText(QStringLiteral("primero")) && !docs[0].findText(QStringLiteral("segundo")));
        QVERIFY(docs[1].findText(QStringLiteral("segundo")));
    }

    // A whole ticket on the company's shipped settings, printed as a real
    // PDF: everything stands where the layout puts it, inside the width of
    // an 80 mm roll. Set DV_KEEP_TICKET_PDF to a file name to keep the PDF.
    void ticketAsPdfFitsTheRoll() {
        if (!dvtest::pdftotextAvailable()) QSKIP("pdftotext is not installed");
        // Reopening the company discards the settings made in init, so the ticket uses the shipped
        // configuration.
        DV_CLOSE_COMPANY(company_);
        DV_OPEN_COMPANY(company_);  // the shipped configuration, untouched
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("ticket.pdf"));
        const QString printerName = state().ImpresoraTickets;
        // The configured ticket printer name is made to write a PDF to the temporary file.
        dv::registerPdfPrinter(printerName, pdf);
        QVERIFY(chooseTicketPrinter(kTicketPrinterMissingShop));
        // The box announcing the saved PDF is answered beforehand.
        dvtest::answerPdfSaved(company_->boxes(), pdf);
        // Gross 24,20 less 10% is 21,78, and adding 1,20 and 1.234,56 gives the total of 1.257,54
        // checked below. The 130000 cents tendered are 1.300,00.
        printShopTicket({{QStringLiteral("TORNILLO HEXAGONAL DE ACERO 8MM"), 2, 12.10, 10, 21},
                         {QStringLiteral("CAFE"), 1, 1.20, 0, 10},
                         {QStringLiteral("CABLE HDMI-HDMI-2.1-ULTRA-HIGH-SPEED-3M"), 1, 1234.56, 0, 21}},
                        Money::fromCents(130000));
        // The printer is released and its name is pointed back at "PDF", so that later tests do
        // not write into the temporary folder, which is removed with dir.
        dv::setCurrentPrinter(nullptr);
        dv::registerPdfPrinter(printerName, QStringLiteral("PDF"));
        if (const QString keep = qEnvironmentVariable("DV_KEEP_TICKET_PDF"); !keep.isEmpty()) {
            QFile::remove(keep);
            QFile::copy(pdf, keep);
        }
        const dvtest::PdfText text = dvtest::readPdfText(pdf);
        QVERIFY2(text.error.isEmpty(), qPrintable(text.error));
        QCOMPARE(text.pageCount(), 1);
        QVERIFY(text.words.size() > 40);
        const double mm = dvtest::mmToPt(1);
        for (const dvtest::PdfWord& w : text.words)
            QVERIFY2(w.xMin >= 0 && w.xMax <= 72 * mm, qPrintable(w.text));
        auto word = [&](const QString& w) {
            const dvtest::PdfWord* found = text.find(w);
            return found ? *found : dvtest::PdfWord{};
        };
        // Column titles and amounts end at 63 mm, within half a millimetre.
        QVERIFY(near(word(QStringLiteral("Importe")).xMax, 63 * mm, 0.5 * mm));
        QVERIFY(near(word(QStringLiteral("1.234,56")).xMax, 63 * mm, 0.5 * mm));
        QVERIFY(near(word(QStringLiteral("Total")).xMin, 0, 5 * mm));  // after two blanks
        QVERIFY(word(QStringLiteral("1.257,54")).xMax > 55 * mm);
        const dvtest::PdfWord thanks = word(QStringLiteral("Gracias"));
        const dvtest::PdfWord visit = word(QStringLiteral("visita"));
        // The footer's centre is taken as the midpoint from the first word's left edge to the last
        // word's right edge.
        QVERIFY(near((thanks.xMin + visit.xMax) / 2, kTicketCentreX * mm, 0.5 * mm));
    }

private:
    // Opened in init and closed in cleanup; the PDF test also reopens it.
    std::unique_ptr<dvtest::CompanyScope> company_;
};

DV_TEST_CLASS(TestTicketFrame)
#include "tst_ticket_frame.moc"
