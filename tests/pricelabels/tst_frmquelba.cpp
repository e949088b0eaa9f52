// Quelba's window as the user drives it: typing labels into the preview,
// queueing and removing them, ticking the first free label, printing on the
// recording printer, and one sheet printed as a real PDF.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "platform/PrinterCatalog.h"
#include "platform/RecordingPrinter.h"
#include "pricelabels/FrmQuelba.h"
#include "support/Fixtures.h"
#include "support/PdfText.h"
#include "support/TestMain.h"

using namespace quelba;
using dvtest::click;
using dvtest::find;
using dvtest::typeInto;

namespace {

// The four queue lists: first line, second line, price and bottom text. Row i of each list belongs
// to the same queued label, as the removal test checks.
const QStringList kQueueLists{QStringLiteral("LstCampo1"), QStringLiteral("LstCampo2"),
                              QStringLiteral("LstPrecio"), QStringLiteral("LstOtros")};

// The window is owned by the unique_ptr, not by the dv::form registry. It is shown and made active
// so key clicks and focus reach it.
std::unique_ptr<FrmQuelba> openWindow() {
    auto window = std::make_unique<FrmQuelba>();
    window->showAndActivate();
    QApplication::setActiveWindow(window.get());
    return window;
}

QStringList column(QWidget* window, const QString& list) {
    QStringList texts;
    auto* widget = find<QListWidget>(window, list);
    // Row texts in list order, so one call can compare a whole queue column.
    for (int row = 0; row < widget->count(); ++row) texts << widget->item(row)->text();
    return texts;
}

// Returns every ticked sheet position, in position order. An empty list means no tick.
QList<int> tickedPositions(QWidget* window) {
    QList<int> ticked;
    for (int n = 0; n < kSheetPositions; ++n)
        if (find<QCheckBox>(window, QStringLiteral("Check1_%1").arg(n))->isChecked()) ticked << n;
    return ticked;
}

// Clicks the centre of the row inside the viewport, so the list's own mouse handling selects it.
// The row must be visible on screen.
void clickRow(QWidget* window, const QString& list, int row) {
    auto* widget = find<QListWidget>(window, list);
    const QRect rect = widget->visualItemRect(widget->item(row));
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, rect.center());
}

void tick(QWidget* window, int position) {
    auto* box = find<QCheckBox>(window, QStringLiteral("Check1_%1").arg(position));
    // A real mouse click toggles the box, so the window's handlers for ticks run.
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
}

// Fills the preview's four boxes and then clicks CmdACont to add a label to the queue.
void queueLabel(QWidget* window, const QString& line1, const QString& line2, const QString& price,
                const QString& bottom) {
    typeInto(window, QStringLiteral("Text1_0"), line1);
    typeInto(window, QStringLiteral("Text1_1"), line2);
    typeInto(window, QStringLiteral("Text2"), price);
    typeInto(window, QStringLiteral("Text3"), bottom);
    click(window, QStringLiteral("CmdACont"));
}

// Label N has "EtiquetaN" as its first line, "N,00" as its price and empty second and bottom
// lines.
void queueNumbered(QWidget* window, int count) {
    for (int i = 1; i <= count; ++i)
        queueLabel(window, QStringLiteral("Etiqueta%1").arg(i), QString(), QStringLiteral("%1,00").arg(i),
                   QString());
}

}  // namespace

class TestFrmQuelba : public QObject {
    Q_OBJECT

private slots:
    void startsWithAnEmptyQueueAndTheFirstPositionTicked();
    void typedLabelsJoinTheQueue();
    void removingARowKeepsTheListsAligned();
    void queueListsScrollAsOne();
    void sheetKeepsAtMostOneTick();
    void printRunLeavesTheTickAfterTheLastLabel();
    void printingWithoutATickAsksForOne();
    void emptyQueuePrintsNothing();
    void closeButtonEndsTheWindow();
    void sheetPrintedAsRealPdf();
};

void TestFrmQuelba::startsWithAnEmptyQueueAndTheFirstPositionTicked() {
    auto window = openWindow();
    QCOMPARE(window->windowTitle(), QStringLiteral("Quelba"));
    QVERIFY(window->isWindow());
    QCOMPARE(find<QLineEdit>(window.get(), QStringLiteral("Text1_0"))->text(), QString());
    QCOMPARE(find<QLineEdit>(window.get(), QStringLiteral("Text1_1"))->text(), QString());
    // The price box starts at "0,00" and the other preview boxes start empty.
    QCOMPARE(find<QLineEdit>(window.get(), QStringLiteral("Text2"))->text(), QStringLiteral("0,00"));
    QCOMPARE(find<QLineEdit>(window.get(), QStringLiteral("Text3"))->text(), QString());
    QCOMPARE(find<QLabel>(window.get(), QStringLiteral("Label1"))->text(), QStringLiteral("€"));
    for (const QString& list : kQueueLists) QCOMPARE(find<QListWidget>(window.get(), list)->count(), 0);
    QCOMPARE(tickedPositions(window.get()), QList<int>{0});
    QCOMPARE(find<QToolButton>(window.get(), QStringLiteral("CmdBorrar"))->toolTip(),
             QStringLiteral("Eliminar"));
    QCOMPARE(find<QToolButton>(window.get(), QStringLiteral("CmdCancelar"))->toolTip(),
             QStringLiteral("Cerrar esta ventana"));
    // Every control lies inside the window.
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        QVERIFY2(window->rect().contains(child->geometry()), qPrintable(child->objectName()));
}

void TestFrmQuelba::typedLabelsJoinTheQueue() {
    auto window = openWindow();
    // The price text "2.5 €/u" is not a number, yet it is queued as typed.
    queueLabel(window.get(), QStringLiteral("Cañas de cerveza"), QStringLiteral("Menú del día"),
               QStringLiteral("2.5 €/u"), QString());
    // The preview keeps its texts: a similar label is one click away.
    QCOMPARE(find<QLineEdit>(window.get(), QStringLiteral("Text1_0"))->text(),
             QStringLiteral("Cañas de cerveza"));
    // Clicking again queues a second copy of the same preview.
    click(window.get(), QStringLiteral("CmdACont"));
    // Clears the second line, so the third label's second line is empty.
    typeInto(window.get(), QStringLiteral("Text1_1"), QString());
    click(window.get(), QStringLiteral("CmdACont"));

    // Texts are queued exactly as typed, empty ones too.
    QCOMPARE(column(window.get(), QStringLiteral("LstCampo1")),
             QStringList(3, QStringLiteral("Cañas de cerveza")));
    QCOMPARE(column(window.get(), QStringLiteral("LstCampo2")),
             (QStringList{QStringLiteral("Menú del día"), QStringLiteral("Menú del día"), QString()}));
    QCOMPARE(column(window.get(), QStringLiteral("LstPrecio")), QStringList(3, QStringLiteral("2.5 €/u")));
    QCOMPARE(column(window.get(), QStringLiteral("LstOtros")), QStringList(3, QString()));

    // Enter walks the preview's boxes in order.
    auto* first = find<QLineEdit>(window.get(), QStringLiteral("Text1_0"));
    first->setFocus();
    for (const QString& next :
         {QStringLiteral("Text1_1"), QStringLiteral("Text2"), QStringLiteral("Text3")}) {
        // Each Return goes to whatever widget has focus, so the loop follows the chain Text1_1,
        // Text2, Text3.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), next);
    }
}

void TestFrmQuelba::removingARowKeepsTheListsAligned() {
    auto window = openWindow();
    // Each field gets its own suffix, so a removal that went out of step across the lists would
    // show.
    for (const QString& name : {QStringLiteral("Uno"), QStringLiteral("Dos"), QStringLiteral("Tres")})
        queueLabel(window.get(), name, name + QStringLiteral("b"), name + QStringLiteral("p"),
                   name + QStringLiteral("o"));

    // With no row selected nothing goes.
    click(window.get(), QStringLiteral("CmdBorrar"));
    QCOMPARE(window->queue().size(), 3);

    // A row clicked in any list is selected in all four.
    clickRow(window.get(), QStringLiteral("LstPrecio"), 1);
    for (const QString& list : kQueueLists) {
        auto* widget = find<QListWidget>(window.get(), list);
        QCOMPARE(widget->currentRow(), 1);
        QVERIFY(widget->item(1)->isSelected());
    }
    // Removes "Dos" from all four lists.
    click(window.get(), QStringLiteral("CmdBorrar"));
    QCOMPARE(column(window.get(), QStringLiteral("LstCampo1")), (QStringList{"Uno", "Tres"}));
    QCOMPARE(column(window.get(), QStringLiteral("LstCampo2")), (QStringList{"Unob", "Tresb"}));
    QCOMPARE(column(window.get(), QStringLiteral("LstPrecio")), (QStringList{"Unop", "Tresp"}));
    QCOMPARE(column(window.get(), QStringLiteral("LstOtros")), (QStringList{"Unoo", "Treso"}));

    // Nothing stays selected, so a second click removes nothing more.
    click(window.get(), QStringLiteral("CmdBorrar"));
    QCOMPARE(window->queue().size(), 2);

    // Removes "Tres" by a click in LstOtros, then "Uno" by a click in LstCampo1, which empties all
    // four lists.
    clickRow(window.get(), QStringLiteral("LstOtros"), 1);
    click(window.get(), QStringLiteral("CmdBorrar"));
    clickRow(window.get(), QStringLiteral("LstCampo1"), 0);
    click(window.get(), QStringLiteral("CmdBorrar"));
    for (const QString& list : kQueueLists) QCOMPARE(find<QListWidget>(window.get(), list)->count(), 0);
}

void TestFrmQuelba::queueListsScrollAsOne() {
    auto window = openWindow();
    // Thirty labels overflow the lists. QTRY waits until the layout has given the scroll bar a
    // range above 5.
    queueNumbered(window.get(), 30);
    auto* prices = find<QListWidget>(window.get(), QStringLiteral("LstPrecio"));
    QTRY_VERIFY(prices->verticalScrollBar()->maximum() > 5);
    prices->verticalScrollBar()->setValue(5);
    for (const QString& list : kQueueLists)
        QCOMPARE(find<QListWidget>(window.get(), list)->verticalScrollBar()->value(), 5);
}

void TestFrmQuelba::sheetKeepsAtMostOneTick() {
    auto window = openWindow();
    // Ticking a second position clears the first one.
    tick(window.get(), 7);
    QCOMPARE(tickedPositions(window.get()), QList<int>{7});
    tick(window.get(), 14);
    QCOMPARE(tickedPositions(window.get()), QList<int>{14});
    // Clicking the ticked box leaves none ticked.
    tick(window.get(), 14);
    QCOMPARE(tickedPositions(window.get()), QList<int>{});
}

void TestFrmQuelba::printRunLeavesTheTickAfterTheLastLabel() {
    // With no printer names given, every print is recorded.
    dv::RecordingPrinterScope scope;
    auto window = openWindow();
    // Twelve labels from position 5: labels 1 to 10 fill positions 5 to 14, and labels 11 and 12
    // take 0 and 1 on a new page.
    queueNumbered(window.get(), 12);
    tick(window.get(), 5);
    click(window.get(), QStringLiteral("CmdPrincipal"));

    QCOMPARE(scope.finishedDocuments().size(), 1);
    const dv::RecordedDocument job = scope.finishedDocuments().constFirst();
    QCOMPARE(job.pages.size(), 2);
    // Text starts 3 right of the label's left edge. Position 5 has its left edge at 140 and its
    // top at 50.
    QCOMPARE(job.pages[0].findText(QStringLiteral("Etiqueta1"))->x, 140.0 + 3);  // position 5
    QCOMPARE(job.pages[0].findText(QStringLiteral("Etiqueta1"))->y, 50.0);
    QCOMPARE(job.pages[1].findText(QStringLiteral("Etiqueta12"))->x, 73.0 + 3);  // position 1
    QCOMPARE(job.pages[1].findText(QStringLiteral("Etiqueta12"))->y, 5.0);
    // The tick moves to the position after the last label, 1 + 1 = 2.
    QCOMPARE(tickedPositions(window.get()), QList<int>{2});
    // The queue stays for another sheet.
    QCOMPARE(window->queue().size(), 12);

    // Feeding the half-used sheet again resumes at the tick.
    click(window.get(), QStringLiteral("CmdPrincipal"));
    QCOMPARE(scope.finishedDocuments().size(), 2);
    const dv::RecordedDocument again = scope.finishedDocuments()[1];
    QCOMPARE(again.pages.size(), 1);
    QCOMPARE(again.pages[0].findText(QStringLiteral("Etiqueta1"))->x, 140.0 + 3);  // position 2
    QCOMPARE(again.pages[0].findText(QStringLiteral("Etiqueta1"))->y, 5.0);
    QCOMPARE(tickedPositions(window.get()), QList<int>{14});
}

void TestFrmQuelba::printingWithoutATickAsksForOne() {
    dv::RecordingPrinterScope scope;
    dvtest::ScriptedDialogsScope boxes;
    auto window = openWindow();
    queueNumbered(window.get(), 2);
    // Clicking the only tick clears it, so no position is marked.
    tick(window.get(), 0);  // unticks the only ticked position
    boxes->answer(dv::MsgResult::Ok,
                  QStringLiteral("Marque en la hoja la posición de la primera etiqueta libre"));
    // With no tick the user is asked to mark one, and nothing prints.
    click(window.get(), QStringLiteral("CmdPrincipal"));
    QCOMPARE(boxes->shown().size(), 1);
    QCOMPARE(boxes->shown()[0].title, QStringLiteral("Quelba"));
    DV_VERIFY_NO_UNEXPECTED(boxes);
    QVERIFY(scope.documents().isEmpty());
    QCOMPARE(tickedPositions(window.get()), QList<int>{});

    // Two labels go on positions 3 and 4. Position 3's top is 50, and the tick moves to 5.
    tick(window.get(), 3);
    click(window.get(), QStringLiteral("CmdPrincipal"));
    QCOMPARE(scope.finishedDocuments().size(), 1);
    QCOMPARE(scope.finishedDocuments()[0].pages[0].findText(QStringLiteral("Etiqueta1"))->y, 50.0);
    QCOMPARE(tickedPositions(window.get()), QList<int>{5});
    DV_VERIFY_NO_UNEXPECTED(boxes);
}

void TestFrmQuelba::emptyQueuePrintsNothing() {
    dv::RecordingPrinterScope scope;
    dvtest::ScriptedDialogsScope boxes;
    auto window = openWindow();
    tick(window.get(), 9);
    // With an empty queue nothing prints and no box is shown, even with a tick.
    click(window.get(), QStringLiteral("CmdPrincipal"));
    tick(window.get(), 9);  // and with no tick either
    // With neither a queue nor a tick, no "mark a position" box appears either, so the empty queue
    // is checked first.
    click(window.get(), QStringLiteral("CmdPrincipal"));
    QVERIFY(scope.documents().isEmpty());
    QVERIFY(boxes->shown().isEmpty());
    QCOMPARE(tickedPositions(window.get()), QList<int>{});
}

void TestFrmQuelba::closeButtonEndsTheWindow() {
    // QPointer turns null when the window is deleted, which QTRY waits for after the close.
    QPointer<FrmQuelba> window = dv::form<FrmQuelba>();
    window->showAndActivate();
    queueNumbered(window, 1);
    click(window, QStringLiteral("CmdCancelar"));
    QVERIFY(window->isUnloaded());
    QTRY_VERIFY(window.isNull());
    // The next start is a fresh window with an empty queue.
    QVERIFY(dv::form<FrmQuelba>()->queue().isEmpty());
    dv::form<FrmQuelba>()->unloadForm();
}

void TestFrmQuelba::sheetPrintedAsRealPdf() {
    if (!dvtest::pdftotextAvailable()) QSKIP("pdftotext is not installed");
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("etiquetas.pdf"));
    const QString printerName = QStringLiteral("PDF etiquetas");
    // The PDF printer writes to the temporary file.
    dv::registerPdfPrinter(printerName, file);
    QVERIFY(dv::selectPrinter(printerName));
    dv::currentPrinter().setFontName(QStringLiteral("DejaVu Sans"));

    dvtest::ScriptedDialogsScope boxes;
    auto window = openWindow();
    const QStringList names{QStringLiteral("Tornillos"), QStringLiteral("Tuercas"),
                            QStringLiteral("Arandelas"), QStringLiteral("Clavos")};
    for (const QString& name : names)
        queueLabel(window.get(), name, QStringLiteral("M6"), QStringLiteral("12,50"),
                   QStringLiteral("Unidad"));
    // Four labels take positions 2 to 5.
    tick(window.get(), 2);
    // Without a printer the user is told where the sheet went.
    boxes->answer(dv::MsgResult::Ok, QStringLiteral("etiquetas.pdf"));
    click(window.get(), QStringLiteral("CmdPrincipal"));
    DV_VERIFY_NO_UNEXPECTED(boxes);
    // The printer is deselected and removed before reading, so later prints do not write to this
    // file.
    dv::setCurrentPrinter(nullptr);
    dv::removePdfPrinter(printerName);

    const dvtest::PdfText pdf = dvtest::readPdfText(file);
    QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
    QCOMPARE(pdf.pageCount(), 1);
    // The page is A4, 210 x 297 mm, within 1 pt.
    QVERIFY(std::abs(pdf.pageSizes[0].width() - dvtest::mmToPt(210)) < 1);
    QVERIFY(std::abs(pdf.pageSizes[0].height() - dvtest::mmToPt(297)) < 1);

    const double oneMm = dvtest::mmToPt(1.0);
    // Positions in the PDF are in points and are compared with millimetre offsets within 1 mm.
    auto near = [&](double pt, double mm) { return std::abs(pt - dvtest::mmToPt(mm)) <= oneMm; };
    const QList<dvtest::PdfWord> words = pdf.wordsOn(1);
    // Each label gives five words: its two lines, the euro sign, the price and the bottom line.
    // The four labels share the same line, price and bottom texts.
    QCOMPARE(words.size(), names.size() * 5);  // two lines, euro sign, price, bottom line
    for (int i = 0; i < names.size(); ++i) {
        const LabelOrigin o = sheetOrigin(2 + i);
        const dvtest::PdfWord* first = pdf.find(names[i]);
        QVERIFY2(first, qPrintable(names[i]));
        QVERIFY2(
            near(first->xMin, o.left + 3) && near(first->yMin, o.top),
            qPrintable(QStringLiteral("%1 at %2,%3 pt").arg(names[i]).arg(first->xMin).arg(first->yMin)));
        // The label's other words, by the order they lie on the page.
        auto onLabel = [&](const QString& text) -> const dvtest::PdfWord* {
            for (const dvtest::PdfWord& w : words)
                if (w.text == text && w.xMin >= dvtest::mmToPt(o.left) &&
                    w.xMax <= dvtest::mmToPt(o.left + 65) && w.yMin >= dvtest::mmToPt(o.top) &&
                    w.yMax <= dvtest::mmToPt(o.top + 45))
                    return &w;
            return nullptr;
        };
        const dvtest::PdfWord* second = onLabel(QStringLiteral("M6"));
        const dvtest::PdfWord* euro = onLabel(QStringLiteral("€"));
        const dvtest::PdfWord* price = onLabel(QStringLiteral("12,50"));
        const dvtest::PdfWord* bottom = onLabel(QStringLiteral("Unidad"));
        QVERIFY(second && euro && price && bottom);
        // Second line at left + 3, 6 below the top.
        QVERIFY(near(second->xMin, o.left + 3) && near(second->yMin, o.top + 6));
        // The euro sign ends at left + 60 and lies 27 below the top.
        QVERIFY2(near(euro->xMax, o.left + 60) && near(euro->yMin, o.top + 27),
                 qPrintable(QStringLiteral("€ at %1,%2 pt").arg(euro->xMax).arg(euro->yMin)));
        // The price ends at left + 55 and lies 21 below the top.
        QVERIFY2(near(price->xMax, o.left + 55) && near(price->yMin, o.top + 21),
                 qPrintable(QStringLiteral("price at %1,%2 pt").arg(price->xMax).arg(price->yMin)));
        // The bottom line is centred on left + 32 and lies 38 below the top.
        QVERIFY(near((bottom->xMin + bottom->xMax) / 2, o.left + 32) && near(bottom->yMin, o.top + 38));
    }
    // After positions 2 to 5 the tick moves to 6.
    QCOMPARE(tickedPositions(window.get()), QList<int>{6});
}

DV_TEST_CLASS(TestFrmQuelba)
#include "tst_frmquelba.moc"
