// The printer object: text placement, print position, scales, documents and
// pages on the recording printer, choosing printers by name, and one real PDF
// whose text positions are read back with pdftotext.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "platform/PainterPrinter.h"
#include "platform/PrintRun.h"
#include "platform/PrinterCatalog.h"
#include "platform/RecordingPrinter.h"
#include "platform/TextPlacement.h"
#include "support/Fixtures.h"
#include "support/PdfText.h"
#include "support/TestMain.h"

using namespace dv;
using dvtest::mmToPt;

namespace {

constexpr double tolerance = 1e-3;  // mm; single-precision coordinates

// True when a and b differ by at most tol, inclusive. The PDF test passes one millimetre in points
// as tol instead of the default.
bool near(double a, double b, double tol = tolerance) {
    return std::abs(a - b) <= tol;
}

// The one text a test printed, from the open or last document.
const RecordedText* onlyText(const RecordingPrinterScope& scope) {
    // Null when nothing was recorded, so the caller's QVERIFY(placed) fails cleanly instead of
    // dereferencing an empty list.
    if (scope.documents().isEmpty() || scope.documents().constLast().pages.isEmpty()) return nullptr;
    const auto& texts = scope.documents().constLast().pages.constLast().texts;
    // Also null when the last page holds zero texts or several, so a stray extra text fails the
    // test.
    return texts.size() == 1 ? &texts.constFirst() : nullptr;
}

// The current printer, set up as the layouts set it: millimetres, a font.
Printer& layoutPrinter(double fontSize = 10, const QString& fontName = QStringLiteral("Verdana")) {
    // This works on whatever printer is current, so inside a RecordingPrinterScope it configures
    // the recording printer.
    Printer& printer = currentPrinter();
    printer.setScaleMode(Printer::ScaleMode::Millimeters);
    printer.setFontName(fontName);
    printer.setFontSize(fontSize);
    return printer;
}

}  // namespace

// The printing slots open their own RecordingPrinterScope, or build their own PDF printer. Those
// that install or select a printer with setCurrentPrinter or selectPrinter call
// setCurrentPrinter(nullptr) before they return.
class TestPrinter : public QObject {
    Q_OBJECT

private slots:
    void placesTextByAlignmentCodes_data();
    void placesTextByAlignmentCodes();
    void printLeavesPositionAtTextEnd();
    void printLineStartsNextLine();
    void measuresGrowWithTextAndSize();
    void scaleModesDescribeTheSamePaper();
    void linesAndBoxesAreRecordedInMillimetres();
    void pagesAndDocuments();
    void pageBreakBeforeTheEndEjectsNoBlankSheet();
    void landscapeSwapsThePage();
    void unknownPrinterKeepsTheCurrentOne();
    void unknownNameOnTheRealCatalogue();
    void printerNamesListPdfPrinters();
    void unwritablePdfDrawsNothing();
    void pdfFolderGetsOneFilePerJob();
    void pdfFilesAreNamedOncePerRun();
    void pdfPlacesTextsAtTheirPositions();
};

// Each row gives the share of the measured width taken off X and of the height taken off Y.
// Horizontal code 0 takes off the whole width, so the text ends at X; code 1 takes off half; code
// 2 takes off none. Vertical 4 takes off the whole height, and 3 takes off none.
void TestPrinter::placesTextByAlignmentCodes_data() {
    QTest::addColumn<int>("alignH");
    QTest::addColumn<int>("alignV");
    QTest::addColumn<double>("widthShare");   // of the width taken off X
    QTest::addColumn<double>("heightShare");  // of the height taken off Y

    QTest::newRow("centred both ways (1,1)") << 1 << 1 << 0.5 << 0.5;
    QTest::newRow("bottom-right corner at the point (0,4)") << 0 << 4 << 1.0 << 1.0;
    QTest::newRow("top-left corner at the point (2,3)") << 2 << 3 << 0.0 << 0.0;
    // A code outside the known set shifts nothing, just like left and top alignment.
    QTest::newRow("unknown codes start at X, top at Y (7,0)") << 7 << 0 << 0.0 << 0.0;
}

// Worked case: if the text measured 40 mm wide and the row is (1,1), the text would be expected at
// X = 120.5 - 0.5 * 40 = 100.5.
void TestPrinter::placesTextByAlignmentCodes() {
    QFETCH(int, alignH);
    QFETCH(int, alignV);
    QFETCH(double, widthShare);
    QFETCH(double, heightShare);

    RecordingPrinterScope scope;
    // Size 14 and bold are set before measuring, so the width and height used for the expectations
    // match the font that Imprimir_Texto draws with.
    Printer& printer = layoutPrinter(14);
    printer.setFontBold(true);
    const QString text = QStringLiteral("Total factura: 1.234,56 €");
    const double width = printer.textWidth(text);
    const double height = printer.textHeight(text);
    // These lower bounds make each share move the text by millimetres, far beyond the 0.001 mm
    // tolerance, so a wrong share cannot pass by accident.
    QVERIFY(width > 10);
    QVERIFY(height > 3);

    Imprimir_Texto(120.5, 80.25, text, alignH, alignV);

    const RecordedText* placed = onlyText(scope);
    QVERIFY(placed);
    QCOMPARE(placed->text, text);
    QVERIFY2(near(placed->x, 120.5 - widthShare * width), qPrintable(QString::number(placed->x)));
    QVERIFY2(near(placed->y, 80.25 - heightShare * height), qPrintable(QString::number(placed->y)));
    QVERIFY(near(placed->width, width));
    QVERIFY(near(placed->height, height));
    QCOMPARE(placed->fontName, QStringLiteral("Verdana"));
    QCOMPARE(placed->fontSize, 14.0);
    QVERIFY(placed->bold);
    QVERIFY(!placed->italic);
    // No line end: the position waits right behind the text.
    QVERIFY(near(printer.currentX(), placed->x + width));
    QVERIFY(near(printer.currentY(), placed->y));
}

void TestPrinter::printLeavesPositionAtTextEnd() {
    RecordingPrinterScope scope;
    Printer& printer = layoutPrinter(9);
    // The position is given in the current scale, millimetres here; print draws there and then
    // advances X by the text's width.
    printer.setCurrentX(20);
    printer.setCurrentY(86);
    const double first = printer.textWidth(QStringLiteral("Ref.: "));

    printer.print(QStringLiteral("Ref.: "));
    QVERIFY(near(printer.currentX(), 20 + first));
    QVERIFY(near(printer.currentY(), 86));
    // Switching to italic between the two prints shows that each recorded text keeps the font
    // state it was drawn with.
    printer.setFontItalic(true);
    printer.print(QStringLiteral("A-100"));

    const RecordedPage& page = scope.documents().constLast().pages.constLast();
    QCOMPARE(page.textList(), QStringList({QStringLiteral("Ref.: "), QStringLiteral("A-100")}));
    QVERIFY(near(page.texts[1].x, 20 + first));
    QVERIFY(near(page.texts[1].y, 86));
    QVERIFY(page.texts[1].italic);
    QVERIFY(!page.texts[0].italic);
    // After the second print, X has moved on by both widths.
    QVERIFY(near(printer.currentX(), 20 + first + printer.textWidth(QStringLiteral("A-100"))));
}

void TestPrinter::printLineStartsNextLine() {
    RecordingPrinterScope scope;
    Printer& printer = layoutPrinter(10);
    // The height of one line of a single character is the step by which printLine moves Y.
    const double lineHeight = printer.textHeight(QStringLiteral("X"));
    printer.setCurrentX(129);
    printer.setCurrentY(50);

    printer.printLine(QStringLiteral("Cliente Uno"));
    // printLine sends X back to 0, while the text itself was drawn at the old X of 129, as the
    // last check shows.
    QCOMPARE(printer.currentX(), 0.0);
    QVERIFY(near(printer.currentY(), 50 + lineHeight));
    printer.printLine();  // a feed line moves on without printing
    QVERIFY(near(printer.currentY(), 50 + 2 * lineHeight));
    // Two lines measure as high as two lines, as wide as the wider one.
    QVERIFY(near(printer.textHeight(QStringLiteral("a\nb")), 2 * lineHeight));
    QVERIFY(near(printer.textWidth(QStringLiteral("ab\nabcd")), printer.textWidth(QStringLiteral("abcd"))));

    QCOMPARE(scope.documents().constLast().pages.constLast().textList(),
             QStringList{QStringLiteral("Cliente Uno")});
    QVERIFY(near(scope.documents().constLast().pages.constLast().texts[0].x, 129));
}

void TestPrinter::measuresGrowWithTextAndSize() {
    RecordingPrinterScope scope;
    Printer& printer = layoutPrinter(10);
    // Two strings of the same length but different letters: the width comes from the font's
    // metrics, not from the number of characters.
    const double narrow = printer.textWidth(QStringLiteral("iiii"));
    const double wide = printer.textWidth(QStringLiteral("WWWW"));
    const double height10 = printer.textHeight(QStringLiteral("W"));
    QVERIFY(wide > narrow);
    // An empty string measures zero wide.
    QCOMPARE(printer.textWidth(QString()), 0.0);
    printer.setFontSize(20);
    // Outline fonts scale about linearly at the reference resolution (the
    // font engine rounds sizes to whole device pixels).
    QVERIFY(near(printer.textWidth(QStringLiteral("WWWW")), 2 * wide, 0.02 * wide));
    QVERIFY(near(printer.textHeight(QStringLiteral("W")), 2 * height10, 0.02 * height10));
    // A 10-point line is a little over 10 points high.
    QVERIFY(height10 > 10 * 25.4 / 72 && height10 < 1.5 * 10 * 25.4 / 72);
}

void TestPrinter::scaleModesDescribeTheSamePaper() {
    RecordingPrinterScope scope;
    Printer& printer = layoutPrinter();
    const double widthMm = printer.textWidth(QStringLiteral("Código"));
    // The default page is 210 by 297 in millimetres, which is A4 portrait.
    QCOMPARE(printer.pageWidth(), 210.0);
    QCOMPARE(printer.pageHeight(), 297.0);

    printer.setScaleMode(Printer::ScaleMode::Twips);
    // Twips are 1440 per inch, so a millimetre is 1440 / 25.4, about 56.69 twips; 10 mm is about
    // 566.9 twips.
    QVERIFY(near(printer.textWidth(QStringLiteral("Código")), widthMm * 1440 / 25.4));
    QVERIFY(near(printer.pageWidth(), 210 * 1440 / 25.4));
    // The barcode's place: x 1200 twips, y 4100 twips.
    printer.setCurrentX(1200);
    printer.setCurrentY(4100);
    // Drawn at 1200 twips, about 21.17 mm, and 4100 twips, about 72.32 mm.
    printer.print(QStringLiteral("*A1*"));
    printer.setScaleMode(Printer::ScaleMode::Millimeters);
    // Changing the scale keeps the position on the paper.
    QVERIFY(near(printer.currentX(), 1200 * 25.4 / 1440 + printer.textWidth(QStringLiteral("*A1*"))));
    QVERIFY(near(printer.currentY(), 4100 * 25.4 / 1440));

    // The recording keeps millimetres whatever scale was in force when the text was printed.
    const RecordedText* placed = onlyText(scope);
    QVERIFY(placed);
    QVERIFY(near(placed->x, 1200 * 25.4 / 1440));
    QVERIFY(near(placed->y, 4100 * 25.4 / 1440));

    printer.setScaleMode(Printer::ScaleMode::Points);
    // Points are 72 per inch, so 210 mm is about 595.3 pt.
    QVERIFY(near(printer.pageWidth(), 210 * 72 / 25.4));
}

void TestPrinter::linesAndBoxesAreRecordedInMillimetres() {
    RecordingPrinterScope scope;
    Printer& printer = layoutPrinter();
    // line leaves the current position at its end point, (205, 80).
    printer.line(6, 80, 205, 80);
    QVERIFY(near(printer.currentX(), 205));
    QVERIFY(near(printer.currentY(), 80));
    printer.setForeColor(Qt::red);
    // The corners (50,60) and (10,20) come in reverse order; the recording turns them into a
    // rectangle at (10,20) that is 40 by 40.
    printer.box(50, 60, 10, 20);

    printer.setScaleMode(Printer::ScaleMode::Twips);
    // Given in twips, the corners span 35 by 150 twips, which are recorded as about 0.617 by 2.646
    // mm.
    printer.filledBox(1200, 4100, 1235, 4250, Qt::black);
    const double twipsPerMm = 1440 / 25.4;
    // The target size is 50 by 25 mm expressed in twips. The recorded rectangle must come back as
    // 50 by 25 mm, while the image keeps its own 40 by 20 pixel size.
    printer.paintPicture(QImage(40, 20, QImage::Format_RGB32), 0, 0, 50 * twipsPerMm, 25 * twipsPerMm);

    const RecordedPage& page = scope.documents().constLast().pages.constLast();
    QCOMPARE(page.lines.size(), 1);
    QCOMPARE(page.lines[0].from, QPointF(6, 80));
    QCOMPARE(page.lines[0].to, QPointF(205, 80));
    // The line was drawn before setForeColor(red), so it is recorded in black.
    QCOMPARE(page.lines[0].color, QColor(Qt::black));
    QCOMPARE(page.boxes.size(), 2);
    QCOMPARE(page.boxes[0].rect, QRectF(10, 20, 40, 40));
    QCOMPARE(page.boxes[0].color, QColor(Qt::red));  // ForeColor when none given
    QVERIFY(!page.boxes[0].filled);
    QVERIFY(page.boxes[1].filled);
    QCOMPARE(page.boxes[1].color, QColor(Qt::black));
    QVERIFY(near(page.boxes[1].rect.x(), 1200 * 25.4 / 1440));
    QVERIFY(near(page.boxes[1].rect.width(), 35 * 25.4 / 1440));
    QVERIFY(near(page.boxes[1].rect.height(), 150 * 25.4 / 1440));
    QCOMPARE(page.pictures.size(), 1);
    QVERIFY(near(page.pictures[0].rect.width(), 50));
    QVERIFY(near(page.pictures[0].rect.height(), 25));
    QCOMPARE(page.pictures[0].pixelSize, QSize(40, 20));

    // A picture file that is not there paints nothing and breaks nothing.
    printer.paintPicture(QStringLiteral("/no/such/logo.jpg"), 0, 0, 100, 100);
    // The page still holds only the earlier picture.
    QCOMPARE(scope.documents().constLast().pages.constLast().pictures.size(), 1);
}

void TestPrinter::pagesAndDocuments() {
    RecordingPrinterScope scope;
    Printer& printer = layoutPrinter();
    // Before anything is drawn, the page counter reads 1 and no document is open.
    QCOMPARE(printer.page(), 1);
    QVERIFY(!printer.isDocumentOpen());
    printer.endDoc();  // nothing drawn: no job at all
    QVERIFY(scope.documents().isEmpty());

    // Drawing opens a document by itself; no start call exists or is needed.
    Imprimir_Texto(10, 10, QStringLiteral("Uno"), 2, 3);
    QVERIFY(printer.isDocumentOpen());
    printer.newPage();
    QCOMPARE(printer.page(), 2);
    // newPage moves Y back to the top of the new page.
    QCOMPARE(printer.currentY(), 0.0);
    Imprimir_Texto(10, 10, QStringLiteral("Dos"), 2, 3);
    printer.endDoc();
    // endDoc sets the page counter back to 1 for the next document.
    QCOMPARE(printer.page(), 1);
    QVERIFY(!printer.isDocumentOpen());

    // The next drawing starts a new document; a killed one is marked so.
    Imprimir_Texto(10, 10, QStringLiteral("Tres"), 2, 3);
    // killDoc marks this second document as killed and unfinished, and finishedDocuments leaves it
    // out: 1 of 2.
    printer.killDoc();

    QCOMPARE(scope.documents().size(), 2);
    const RecordedDocument& first = scope.documents()[0];
    QVERIFY(first.finished);
    QCOMPARE(first.pages.size(), 2);
    QCOMPARE(first.pages[0].textList(), QStringList{QStringLiteral("Uno")});
    QCOMPARE(first.pages[1].textList(), QStringList{QStringLiteral("Dos")});
    QVERIFY(scope.documents()[1].killed);
    QVERIFY(!scope.documents()[1].finished);
    QCOMPARE(scope.finishedDocuments().size(), 1);
}

void TestPrinter::pageBreakBeforeTheEndEjectsNoBlankSheet() {
    RecordingPrinterScope scope;
    Printer& printer = layoutPrinter();
    Imprimir_Texto(10, 10, QStringLiteral("Uno"), 2, 3);
    printer.newPage();
    // The counter reaches 2 here, yet the finished document has a single page, because an empty
    // page at the end is dropped.
    QCOMPARE(printer.page(), 2);
    printer.endDoc();

    // Two breaks in a row leave the blank page between them.
    Imprimir_Texto(10, 10, QStringLiteral("Dos"), 2, 3);
    printer.newPage();
    // The second break follows an empty page. That page is kept because something is drawn after
    // it, giving three pages with a blank one in the middle.
    printer.newPage();
    Imprimir_Texto(10, 10, QStringLiteral("Tres"), 2, 3);
    printer.endDoc();

    QCOMPARE(scope.finishedDocuments().size(), 2);
    const RecordedDocument first = scope.finishedDocuments()[0];
    QCOMPARE(first.pages.size(), 1);
    QCOMPARE(first.pages[0].textList(), QStringList{QStringLiteral("Uno")});
    const RecordedDocument second = scope.finishedDocuments()[1];
    QCOMPARE(second.pages.size(), 3);
    QVERIFY(second.pages[1].texts.isEmpty());
    QCOMPARE(second.pages[2].textList(), QStringList{QStringLiteral("Tres")});
}

void TestPrinter::landscapeSwapsThePage() {
    RecordingPrinterScope scope;
    Printer& printer = layoutPrinter();
    // Landscape swaps width and height. The recording stores the orientation on each page and the
    // copy count on the document.
    printer.setOrientation(Printer::Orientation::Landscape);
    printer.setCopies(3);
    QCOMPARE(printer.pageWidth(), 297.0);
    QCOMPARE(printer.pageHeight(), 210.0);
    printer.print(QStringLiteral("Etiqueta"));
    printer.endDoc();
    QCOMPARE(scope.documents()[0].pages[0].orientation, Printer::Orientation::Landscape);
    QCOMPARE(scope.documents()[0].copies, 3);
}

void TestPrinter::unknownPrinterKeepsTheCurrentOne() {
    // The scope supplies a catalogue of just these two names and records each selection that
    // succeeds.
    RecordingPrinterScope scope({QStringLiteral("TICKETS"), QStringLiteral("Oficina A4")});
    QVERIFY(printerNames().contains(QStringLiteral("TICKETS")));
    QVERIFY(selectPrinter(QStringLiteral("Oficina A4")));
    // The object's address is kept, so the test proves a failed selection replaces nothing, not
    // merely that the name still matches.
    Printer* before = &currentPrinter();
    QCOMPARE(before->deviceName(), QStringLiteral("Oficina A4"));
    before->setScaleMode(Printer::ScaleMode::Millimeters);

    // An unknown name returns false and keeps the same printer object, scale mode included.
    QVERIFY(!selectPrinter(QStringLiteral("Impresora que no existe")));
    QCOMPARE(&currentPrinter(), before);
    QCOMPARE(currentPrinter().deviceName(), QStringLiteral("Oficina A4"));
    QCOMPARE(currentPrinter().scaleMode(), Printer::ScaleMode::Millimeters);

    QVERIFY(selectPrinter(QStringLiteral("TICKETS")));
    Imprimir_Texto(33, 5, QStringLiteral("Ticket"), 1, 3);
    currentPrinter().endDoc();
    // Only successful selections are recorded; the unknown name does not appear.
    QCOMPARE(scope.selections(), QStringList({QStringLiteral("Oficina A4"), QStringLiteral("TICKETS")}));
    QCOMPARE(scope.finishedDocuments().constFirst().deviceName, QStringLiteral("TICKETS"));
}

void TestPrinter::unknownNameOnTheRealCatalogue() {
    // Outside any recording scope, a printer is installed directly, so selectPrinter works against
    // the real catalogue.
    auto own = std::make_unique<RecordingPrinter>(QStringLiteral("Mía"));
    RecordingPrinter* mine = own.get();
    setCurrentPrinter(std::move(own));
    QVERIFY(!selectPrinter(QStringLiteral("Ninguna impresora se llama así")));
    // An empty name is refused as well.
    QVERIFY(!selectPrinter(QString()));
    QCOMPARE(&currentPrinter(), static_cast<Printer*>(mine));
    setCurrentPrinter(nullptr);
}

void TestPrinter::printerNamesListPdfPrinters() {
    QTemporaryDir dir;
    // The registered PDF printer writes to a file in the temporary folder, and pdfPrinterOutput
    // returns that path.
    registerPdfPrinter(QStringLiteral("PDF copia"), dir.filePath(QStringLiteral("copia.pdf")));
    const QStringList names = printerNames();
    // The default PDF printer is listed alongside the registered one.
    QVERIFY(names.contains(defaultPdfPrinterName));
    QVERIFY(names.contains(QStringLiteral("PDF copia")));
    QCOMPARE(pdfPrinterOutput(QStringLiteral("PDF copia")), dir.filePath(QStringLiteral("copia.pdf")));
    QVERIFY(selectPrinter(QStringLiteral("PDF copia")));
    QCOMPARE(currentPrinter().deviceName(), QStringLiteral("PDF copia"));
    // The current printer is reset before removePdfPrinter. After removal the name leaves the list
    // and can no longer be selected.
    setCurrentPrinter(nullptr);
    removePdfPrinter(QStringLiteral("PDF copia"));
    QVERIFY(!printerNames().contains(QStringLiteral("PDF copia")));
    QVERIFY(!selectPrinter(QStringLiteral("PDF copia")));
}

void TestPrinter::unwritablePdfDrawsNothing() {
    QTemporaryDir dir;
    // A file where the folder should be: the PDF cannot be created.
    QFile blocker(dir.filePath(QStringLiteral("ocupado")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString target = dir.filePath(QStringLiteral("ocupado/salida.pdf"));
    // PainterPrinter::pdf builds a standalone printer aimed at target; it does not become the
    // current printer.
    auto printer = PainterPrinter::pdf(QStringLiteral("PDF roto"), target);
    printer->setScaleMode(Printer::ScaleMode::Millimeters);
    // The file cannot be opened, so QPainter::begin logs this warning. ignoreMessage lets it
    // through, and QTest fails the test if it never appears.
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    printer->print(QStringLiteral("Nada"));
    printer->line(0, 0, 10, 10);
    printer->newPage();
    // After the failed begin, neither drawing nor newPage leaves a document open, and endDoc
    // produces no file.
    QVERIFY(!printer->isDocumentOpen());
    printer->endDoc();
    QVERIFY(!QFile::exists(target));
}

void TestPrinter::pdfFolderGetsOneFilePerJob() {
    // Each job is told apart.
    dvtest::ScriptedDialogsScope boxes;
    // One answer is queued for each of the two notices that the two endDoc calls show.
    for (int job = 0; job < 2; ++job)
        boxes->answer(MsgResult::Ok, QStringLiteral("El documento se ha guardado en el archivo PDF"));
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("salida/pdf"));  // made on the first job
    // The printer's name contains a slash, and the file names begin with PDF_oficina_, so the
    // slash becomes an underscore.
    auto printer = PainterPrinter::pdf(QStringLiteral("PDF/oficina"), folder);
    QStringList files;
    for (int job = 0; job < 2; ++job) {
        printer->print(QStringLiteral("Copia"));
        // lastOutputFile is read while the job is still open, before endDoc.
        files << printer->lastOutputFile();
        printer->endDoc();
    }
    printer->print(QStringLiteral("Descartada"));
    // The killed job's file name is kept to prove nothing is left under it.
    const QString killed = printer->lastOutputFile();
    printer->killDoc();

    // Exactly two PDFs are in the folder; the killed job added none.
    QCOMPARE(QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), 2);
    QVERIFY(files[0] != files[1]);
    for (const QString& f : files) {
        QVERIFY2(QFile::exists(f), qPrintable(f));
        QCOMPARE(QFileInfo(f).absolutePath(), QDir(folder).absolutePath());
        QVERIFY(QFileInfo(f).fileName().startsWith(QStringLiteral("PDF_oficina_")));
    }
    QVERIFY(!QFile::exists(killed));
}

void TestPrinter::pdfFilesAreNamedOncePerRun() {
    // No answer is queued yet; each answer is added just before the notice that uses it.
    dvtest::ScriptedDialogsScope boxes;
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Dunvar"));
    auto printer = PainterPrinter::pdf(QStringLiteral("PDF"), folder);
    // A lone document is told at once, naming its file.
    boxes->answer(MsgResult::Ok, QStringLiteral("El documento se ha guardado en el archivo PDF"));
    printer->print(QStringLiteral("Uno"));
    const QString one = printer->lastOutputFile();
    printer->endDoc();
    // One document outside any run gives exactly one notice.
    QCOMPARE(boxes->shown().size(), 1);
    // The notice ends with the file's path written with native separators.
    QVERIFY(boxes->shown().at(0).text.endsWith(QDir::toNativeSeparators(one)));
    QCOMPARE(boxes->shown().at(0).icon, MsgIcon::Information);

    // A run of documents is told once, at its end.
    QStringList files;
    {
        // Runs nest: each inner PrintRun, destroyed on every pass of the loop, shows nothing. Only
        // this outer one reports, when its scope ends.
        const PrintRun run;
        for (int i = 0; i < 3; ++i) {
            const PrintRun copy;  // an inner run adds to the outer one
            printer->print(QStringLiteral("Copia"));
            files << QFileInfo(printer->lastOutputFile()).fileName();
            printer->endDoc();
        }
        // Abandoned pages are no document.
        printer->print(QStringLiteral("Descartada"));
        printer->killDoc();
        // Still one notice: nothing was shown for the three documents or for the killed one while
        // the run is alive.
        QCOMPARE(boxes->shown().size(), 1);
        // The answer is queued only now, just before the outer run ends and shows its summary.
        boxes->answer(MsgResult::Ok, QStringLiteral("Se han guardado 3 documentos"));
    }
    QCOMPARE(boxes->shown().size(), 2);
    const QString many = boxes->shown().at(1).text;
    // The summary names the folder and the first and last file names of the run.
    for (const QString& part :
         {QDir::toNativeSeparators(QDir(folder).absolutePath()), files.first(), files.last()})
        QVERIFY2(many.contains(part), qPrintable(many));

    // A file that came out empty is a failure, told as one.
    QFile empty(dir.filePath(QStringLiteral("vacio.pdf")));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    boxes->answer(MsgResult::Ok, QStringLiteral("No se ha podido guardar el documento"));
    // reportPdfFiles is called directly with a zero-byte file. The empty file counts as a failure
    // and is shown with the critical icon.
    reportPdfFiles({empty.fileName()}, documentPrintTexts());
    QCOMPARE(boxes->shown().last().icon, MsgIcon::Critical);

    // The recording printer writes no file and says nothing.
    {
        // Printing through a recording printer, even with the PDF printer alive, adds no notice,
        // so the count stays at 3.
        RecordingPrinterScope recording;
        layoutPrinter().print(QStringLiteral("Grabado"));
        currentPrinter().endDoc();
    }
    QCOMPARE(boxes->shown().size(), 3);
    DV_VERIFY_NO_UNEXPECTED(boxes);
}

void TestPrinter::pdfPlacesTextsAtTheirPositions() {
    // The positions are read back from pdftotext's output, so the test is skipped where that tool
    // is missing.
    if (!dvtest::pdftotextAvailable()) QSKIP("pdftotext is not installed");

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("documento.pdf"));
    // The registered PDF printer is selected as current, so Imprimir_Texto and the printer methods
    // below write into the file.
    registerPdfPrinter(QStringLiteral("PDF prueba"), file);
    QVERIFY(selectPrinter(QStringLiteral("PDF prueba")));
    dvtest::ScriptedDialogsScope boxes;
    // Queues the answer for the saved-PDF notice that endDoc shows.
    dvtest::answerPdfSaved(*boxes, file);
    Printer& printer = layoutPrinter(12, QStringLiteral("DejaVu Sans"));

    struct Placed {
        QString text;
        int page;
        double left, top;  // mm, from the measures of the printer
    };
    QList<Placed> expected;
    // place prints the text and computes its expected top-left corner from the printer's own
    // measures, using the same rules as the alignment test. Horizontal 0 takes off the whole width
    // and 1 half; vertical 4 takes off the whole height.
    auto place = [&](double x, double y, const QString& text, int h, int v, int page) {
        Imprimir_Texto(x, y, text, h, v);
        double left = x;
        if (h == 0)
            left -= printer.textWidth(text);
        else if (h == 1)
            left -= printer.textWidth(text) / 2;
        const double top = v == 4 ? y - printer.textHeight(text) : y;
        expected.append({text, page, left, top});
    };
    place(20, 30, QStringLiteral("Alfa"), 2, 3, 1);
    // Right-aligned at 190 mm: Beta ends at 190, so its left edge is 190 minus its width.
    place(190, 30, QStringLiteral("Beta"), 0, 3, 1);
    printer.setFontBold(true);
    // Bold is set first, so Gamma is measured and drawn bold. It is centred on 105 mm, half the
    // page width, with its bottom at 150 mm.
    place(105, 150, QStringLiteral("Gamma"), 1, 4, 1);
    printer.newPage();
    // After the break the font grows to 20 points, and Delta is expected on page 2.
    printer.setFontSize(20);
    place(40, 250, QStringLiteral("Delta"), 2, 3, 2);
    printer.endDoc();
    setCurrentPrinter(nullptr);
    removePdfPrinter(QStringLiteral("PDF prueba"));
    QVERIFY(QFile::exists(file));

    const dvtest::PdfText pdf = dvtest::readPdfText(file);
    QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
    QCOMPARE(pdf.pageCount(), 2);
    const QList<dvtest::PdfWord>& words = pdf.words;
    // Exactly one word is expected per placed text, so each text must be a single word.
    QCOMPARE(words.size(), expected.size());

    // One millimetre in points, about 2.83 pt, is the allowed error, because pdftotext reports
    // positions in points.
    const double oneMm = mmToPt(1.0);
    for (const Placed& p : expected) {
        // Words are matched by their text, so every placed text must be different.
        const auto found = std::find_if(words.begin(), words.end(),
                                        [&](const dvtest::PdfWord& w) { return w.text == p.text; });
        QVERIFY2(found != words.end(), qPrintable(p.text));
        QCOMPARE(found->page, p.page);
        QVERIFY2(
            near(found->xMin, mmToPt(p.left), oneMm),
            qPrintable(
                QStringLiteral("%1 x %2 pt, expected %3").arg(p.text).arg(found->xMin).arg(mmToPt(p.left))));
        // yMin is compared with the top, since place turned bottom-aligned texts into their top
        // edge.
        QVERIFY2(
            near(found->yMin, mmToPt(p.top), oneMm),
            qPrintable(
                QStringLiteral("%1 y %2 pt, expected %3").arg(p.text).arg(found->yMin).arg(mmToPt(p.top))));
    }
}

DV_TEST_CLASS(TestPrinter)
#include "tst_printer.moc"
