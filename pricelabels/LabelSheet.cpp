/*
 * Maps the fifteen sheet positions to millimetre origins and prints the queue one label at a time.
 * printQueue asks Calcular_Posicion for the ticked position, draws the label there with
 * Imprimir_Etiqueta, then moves the single tick to the next position. It starts a new page after
 * position 14 is used.
 */
#include "pricelabels/LabelSheet.h"

#include <QColor>

#include "platform/PrinterCatalog.h"
#include "platform/TextPlacement.h"

namespace quelba {

namespace {

constexpr int kColumnLefts[kSheetColumns] = {5, 73, 140};
// Row tops in millimetres; the gaps are 45, 46, 46 and 46.
constexpr int kRowTops[kSheetPositions / kSheetColumns] = {5, 50, 96, 142, 188};

const QColor kPriceBand(255, 255, 0);

}  // namespace

// For example, position 7 is column 1 and row 2, so its origin is (73, 96).
LabelOrigin sheetOrigin(int position) {
    // A position out of range gives the origin (0, 0).
    if (position < 0 || position >= kSheetPositions) return {};
    return {kColumnLefts[position % kSheetColumns], kRowTops[position / kSheetColumns]};
}

int firstTicked(const SheetTicks& ticks) {
    for (int n = 0; n < kSheetPositions; ++n)
        if (ticks[n]) return n;
    return -1;
}

void Calcular_Posicion(const SheetTicks& ticks, SheetCursor& cursor) {
    const int n = firstTicked(ticks);
    // With no tick the cursor keeps its last position and edges.
    if (n < 0) return;
    const LabelOrigin origin = sheetOrigin(n);
    cursor = {n, origin.left, origin.top};
}

void Imprimir_Etiqueta(double left, double top, const Label& label) {
    using namespace dv;
    Printer& printer = currentPrinter();
    const double x = left;
    const double y = top;
    printer.setFontSize(16);
    printer.setFontBold(false);
    // The outline is the full 65 x 45 mm label; the texts, the rule and the yellow price band are
    // placed at fixed offsets inside it.
    printer.box(x, y, x + kLabelWidthMm, y + kLabelHeightMm, Qt::black);
    Imprimir_Texto(x + 3, y, label.line1, AlignStartsAtX, AlignTopAtY);
    Imprimir_Texto(x + 3, y + 6, label.line2, AlignStartsAtX, AlignTopAtY);
    printer.line(x + 2, y + 13, x + 62, y + 13, Qt::black);
    printer.filledBox(x + 2, y + 14, x + 62, y + 35, kPriceBand);
    Imprimir_Texto(x + 60, y + 27, QStringLiteral("€"), AlignEndsAtX, AlignTopAtY);
    printer.setFontSize(36);
    printer.setFontBold(true);
    // The price ends 5 mm left of the euro sign's right edge, in 36-point bold.
    Imprimir_Texto(x + 55, y + 21, label.price, AlignEndsAtX, AlignTopAtY);
    printer.setFontSize(10);
    printer.setFontBold(false);
    Imprimir_Texto(x + 32, y + 38, label.bottom, AlignCentredOnX, AlignTopAtY);
}

PrintRun printQueue(const QList<Label>& queue, SheetTicks& ticks, SheetCursor& cursor) {
    if (queue.isEmpty()) return PrintRun::EmptyQueue;
    if (firstTicked(ticks) < 0) return PrintRun::NoStartPosition;

    dv::Printer& printer = dv::currentPrinter();
    printer.setScaleMode(dv::Printer::ScaleMode::Millimeters);
    for (const Label& label : queue) {
        // Each pass clears the ticks and sets a new one, so this call always finds the position
        // just advanced to.
        Calcular_Posicion(ticks, cursor);
        Imprimir_Etiqueta(cursor.left, cursor.top, label);
        // For example, starting at position 13 with three labels prints 13 and 14, breaks the
        // page, prints 0 and leaves the tick on 1.
        cursor.position = (cursor.position + 1) % kSheetPositions;
        // Only one position is ever ticked: the next free label.
        ticks.fill(false);
        ticks[cursor.position] = true;
        // The page break after the last label is dropped by the printer when
        // the job ends, so a full sheet is not followed by a blank one.
        if (cursor.position == 0) printer.newPage();
    }
    printer.endDoc();
    return PrintRun::Printed;
}

}  // namespace quelba
