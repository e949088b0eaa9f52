// The label sheet's print run on the recording printer: which sheet positions
// a queue lands on, where the tick is left, and where one label's elements
// are drawn.
#include <QTest>

#include "platform/PrinterCatalog.h"
#include "platform/RecordingPrinter.h"
#include "pricelabels/LabelSheet.h"
#include "support/TestMain.h"

using namespace quelba;
using dv::RecordedDocument;
using dv::RecordedPage;
using dv::RecordingPrinterScope;

namespace {

// Used by near() for every coordinate check, so positions and text anchors that were recorded in
// single precision still match the exact millimetre origins from sheetOrigin.
constexpr double tolerance = 1e-3;  // mm; single-precision coordinates

// The bound is inclusive. With the default 1e-3 mm, near(73.0005, 73) holds and near(73.002, 73)
// does not.
bool near(double a, double b, double tol = tolerance) {
    return std::abs(a - b) <= tol;
}

// Label i carries "Etiqueta<i>" as its first line. The print test finds each label on the page by
// that text and checks queue order from the numbers. A count of 0 or less gives an empty queue.
QList<Label> numberedQueue(int count) {
    QList<Label> queue;
    for (int i = 1; i <= count; ++i)
        queue.append({QStringLiteral("Etiqueta%1").arg(i), QStringLiteral("Modelo%1").arg(i),
                      QStringLiteral("%1,00").arg(i), QStringLiteral("Pie%1").arg(i)});
    return queue;
}

// Starts from value-initialised ticks and sets only the given position. Comparing with tickedAt(n)
// therefore asserts that n is the sole tick.
SheetTicks tickedAt(int position) {
    SheetTicks ticks{};
    ticks[position] = true;
    return ticks;
}

// The sheet position of every label frame on a page, from where its frame
// was drawn.
QList<int> framedPositions(const RecordedPage& page) {
    QList<int> positions;
    for (const dv::RecordedBox& box : page.boxes) {
        // Filled boxes are the label's coloured band, not its frame, so only outline boxes
        // identify a sheet position.
        if (box.filled) continue;
        // A frame whose corner matches no sheet origin stays -1, so a misplaced frame makes the
        // list comparison fail instead of dropping out of it.
        int found = -1;
        for (int n = 0; n < kSheetPositions; ++n) {
            const LabelOrigin o = sheetOrigin(n);
            if (near(box.rect.x(), o.left) && near(box.rect.y(), o.top)) found = n;
        }
        positions.append(found);
    }
    return positions;
}

// Both ends are inclusive: range(5, 14) gives the ten positions 5 to 14. When from is greater than
// to, the list is empty.
QList<int> range(int from, int to) {
    QList<int> list;
    for (int n = from; n <= to; ++n) list.append(n);
    return list;
}

}  // namespace

// Drives printQueue and Calcular_Posicion inside a RecordingPrinterScope. The scope's documents(),
// pages, boxes, lines and texts are what each test inspects.
class TestLabelSheet : public QObject {
    Q_OBJECT

private slots:
    void queueFillsSheetsFromTheTickedPosition_data();
    void queueFillsSheetsFromTheTickedPosition();
    void labelElementsAtTheirCoordinates();
    void emptyQueuePrintsNothing();
    void noTickedPositionPrintsNothing();
    void positionWithoutTickKeepsThePreviousEdges();
};

// Each row gives the queue length, the ticked start, the framed positions expected on each page,
// and the one tick left afterwards. In the first row, 12 labels from 5 fill positions 5 to 14 (ten
// labels). The other two go to 0 and 1 on a second sheet, and the tick moves to 2.
void TestLabelSheet::queueFillsSheetsFromTheTickedPosition_data() {
    QTest::addColumn<int>("labels");
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<QList<int>>>("pages");
    QTest::addColumn<int>("tickLeft");

    QTest::newRow("twelve from position 5 run onto a second sheet")
        << 12 << 5 << QList<QList<int>>{range(5, 14), range(0, 1)} << 2;
    // A run that ends exactly on the last position, 14, opens no empty page, and the tick wraps to
    // 0.
    QTest::newRow("fifteen from position 0 fill one sheet, no blank one after")
        << 15 << 0 << QList<QList<int>>{range(0, 14)} << 0;
    QTest::newRow("one on the last position ends the sheet") << 1 << 14 << QList<QList<int>>{{14}} << 0;
    QTest::newRow("sixteen from 0: one label on the second sheet")
        << 16 << 0 << QList<QList<int>>{range(0, 14), {0}} << 1;
    // 1 label on the first sheet, then 15 and 15 on the next two, makes 31. The tick is left at 0.
    QTest::newRow("thirty-one from 14 span three sheets")
        << 31 << 14 << QList<QList<int>>{{14}, range(0, 14), range(0, 14)} << 0;
}

void TestLabelSheet::queueFillsSheetsFromTheTickedPosition() {
    QFETCH(int, labels);
    QFETCH(int, start);
    QFETCH(QList<QList<int>>, pages);
    QFETCH(int, tickLeft);

    RecordingPrinterScope scope;
    const QList<Label> queue = numberedQueue(labels);
    SheetTicks ticks = tickedAt(start);
    SheetCursor cursor;
    // printQueue changes ticks and cursor in place. The last two checks read them back.
    QCOMPARE(printQueue(queue, ticks, cursor), PrintRun::Printed);

    // One job, every sheet of it in use.
    QCOMPARE(scope.documents().size(), 1);
    const RecordedDocument& job = scope.documents().constFirst();
    QVERIFY(job.finished);
    QCOMPARE(job.pages.size(), pages.size());
    // Counts labels across pages, so the n-th expected frame in queue order must hold
    // "Etiqueta<n>". It ends equal to labels only if every expected position was visited.
    int label = 0;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        QCOMPARE(framedPositions(job.pages[p]), pages[p]);
        // The labels go out in queue order, each inside its own frame.
        for (int position : pages[p]) {
            ++label;
            const dv::RecordedText* first = job.pages[p].findText(QStringLiteral("Etiqueta%1").arg(label));
            QVERIFY2(first, qPrintable(QStringLiteral("label %1 not on page %2").arg(label).arg(p + 1)));
            // The first line sits 3 mm in from the frame's left edge and on its top edge. These
            // are the same offsets checked in labelElementsAtTheirCoordinates.
            QVERIFY(near(first->x, sheetOrigin(position).left + 3));
            QVERIFY(near(first->y, sheetOrigin(position).top));
        }
    }
    QCOMPARE(label, labels);

    // Exactly one tick remains, on the position after the last label printed, and the cursor's
    // position agrees with it.
    QCOMPARE(ticks, tickedAt(tickLeft));
    QCOMPARE(cursor.position, tickLeft);
}

void TestLabelSheet::labelElementsAtTheirCoordinates() {
    RecordingPrinterScope scope;
    dv::Printer& printer = dv::currentPrinter();
    // The layout never sets the face: whatever the printer has is used.
    printer.setFontName(QStringLiteral("DejaVu Sans"));
    SheetTicks ticks = tickedAt(4);  // left 73, top 50
    SheetCursor cursor;
    const Label label{QStringLiteral("Teclado USB"), QStringLiteral("Logitech K120"), QStringLiteral("12,50"),
                      QStringLiteral("Oferta hasta fin de mes")};
    QCOMPARE(printQueue({label}, ticks, cursor), PrintRun::Printed);
    // The cursor moves to the next position, 5, but keeps the left and top edges of the position
    // just printed.
    QCOMPARE(cursor.position, 5);
    QCOMPARE(cursor.left, 73);
    QCOMPARE(cursor.top, 50);

    const RecordedPage& page = scope.documents().constFirst().pages.constFirst();
    // Every expected coordinate below is relative to this origin, in mm.
    const double x = 73, y = 50;

    // The boxes come in this order: the 65 x 45 outline frame, then the 60 x 21 filled band 2 mm
    // in and 14 mm down. The one line runs 1 mm above the band, from x+2 to x+62.
    QCOMPARE(page.boxes.size(), 2);
    QVERIFY(!page.boxes[0].filled);
    QCOMPARE(page.boxes[0].rect, QRectF(x, y, 65, 45));
    QCOMPARE(page.boxes[0].color, QColor(Qt::black));
    QVERIFY(page.boxes[1].filled);
    QCOMPARE(page.boxes[1].rect, QRectF(x + 2, y + 14, 60, 21));
    QCOMPARE(page.boxes[1].color, QColor(255, 255, 0));
    QCOMPARE(page.lines.size(), 1);
    QCOMPARE(page.lines[0].from, QPointF(x + 2, y + 13));
    QCOMPARE(page.lines[0].to, QPointF(x + 62, y + 13));
    QCOMPARE(page.lines[0].color, QColor(Qt::black));

    // The page carries these five texts in this order and no others.
    QCOMPARE(page.textList(),
             (QStringList{label.line1, label.line2, QStringLiteral("€"), label.price, label.bottom}));
    // Each text is anchored by exactly one of left, right or centre. The other two are NaN and are
    // skipped by the isnan checks below.
    struct Expected {
        QString text;
        double left;   // mm, NaN where the right edge or centre is given
        double right;  // mm
        double centre;
        double top;
        double points;
        bool bold;
    };
    const double none = std::numeric_limits<double>::quiet_NaN();
    const QList<Expected> expected{
        {label.line1, x + 3, none, none, y, 16, false},
        {label.line2, x + 3, none, none, y + 6, 16, false},
        {QStringLiteral("€"), none, x + 60, none, y + 27, 16, false},
        {label.price, none, x + 55, none, y + 21, 36, true},
        {label.bottom, none, none, x + 32, y + 38, 10, false},
    };
    for (const Expected& e : expected) {
        const dv::RecordedText* t = page.findText(e.text);
        QVERIFY2(t, qPrintable(e.text));
        const QString where =
            QStringLiteral("%1 at %2,%3 width %4").arg(e.text).arg(t->x).arg(t->y).arg(t->width);
        // For right-anchored texts, x + width is the right end. For centred ones, x + width / 2 is
        // the centre; the footer, for example, must be centred at 73 + 32 = 105 mm.
        if (!std::isnan(e.left)) QVERIFY2(near(t->x, e.left), qPrintable(where));
        if (!std::isnan(e.right)) QVERIFY2(near(t->x + t->width, e.right), qPrintable(where));
        if (!std::isnan(e.centre)) QVERIFY2(near(t->x + t->width / 2, e.centre), qPrintable(where));
        QVERIFY2(near(t->y, e.top), qPrintable(where));
        QCOMPARE(t->fontSize, e.points);
        QCOMPARE(t->bold, e.bold);
        QCOMPARE(t->fontName, QStringLiteral("DejaVu Sans"));
    }
    // The price sits in the yellow band, its end 5 mm short of the euro sign's.
    const dv::RecordedText* price = page.findText(label.price);
    // Both ends of the price must fall strictly inside the band's horizontal span, 75 to 135 mm
    // here.
    QVERIFY(price->x > page.boxes[1].rect.left());
    QVERIFY(price->x + price->width < page.boxes[1].rect.right());
    QVERIFY(near(page.findText(QStringLiteral("€"))->x + page.findText(QStringLiteral("€"))->width -
                     (price->x + price->width),
                 5));
}

// An empty queue returns EmptyQueue with no document recorded, and it leaves ticks and cursor as
// they were.
void TestLabelSheet::emptyQueuePrintsNothing() {
    RecordingPrinterScope scope;
    SheetTicks ticks = tickedAt(7);
    // Fields are in the order position, left, top, as the three checks in
    // noTickedPositionPrintsNothing show.
    SheetCursor cursor{3, 5, 50};
    QCOMPARE(printQueue({}, ticks, cursor), PrintRun::EmptyQueue);
    QVERIFY(scope.documents().isEmpty());
    QCOMPARE(ticks, tickedAt(7));
    QCOMPARE(cursor.position, 3);
}

// With no tick there is no start position. The result is NoStartPosition, no document, and all
// three cursor fields unchanged.
void TestLabelSheet::noTickedPositionPrintsNothing() {
    RecordingPrinterScope scope;
    SheetTicks ticks{};
    SheetCursor cursor{9, 5, 142};
    QCOMPARE(printQueue(numberedQueue(3), ticks, cursor), PrintRun::NoStartPosition);
    QVERIFY(scope.documents().isEmpty());
    QCOMPARE(ticks, SheetTicks{});
    QCOMPARE(cursor.position, 9);
    QCOMPARE(cursor.left, 5);
    QCOMPARE(cursor.top, 142);
}

// With no tick, Calcular_Posicion leaves the whole cursor as given, edges included.
void TestLabelSheet::positionWithoutTickKeepsThePreviousEdges() {
    SheetCursor cursor{8, 140, 96};
    Calcular_Posicion(SheetTicks{}, cursor);
    QCOMPARE(cursor.position, 8);
    QCOMPARE(cursor.left, 140);
    QCOMPARE(cursor.top, 96);

    // Two ticks can only come from outside the window: the lowest wins.
    SheetTicks two{};
    two[11] = two[6] = true;
    Calcular_Posicion(two, cursor);
    // The lower tick, 6, is taken and 11 is ignored. Position 6 brings left edge 5 and top 96.
    QCOMPARE(cursor.position, 6);
    QCOMPARE(cursor.left, 5);
    QCOMPARE(cursor.top, 96);
}

DV_TEST_CLASS(TestLabelSheet)
#include "tst_labelsheet.moc"
