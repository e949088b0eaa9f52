#pragma once
// The label sheet and the print run, apart from the window: fifteen labels of
// 65 x 45 mm, three across and five down, printed on the current printer from
// a chosen position onwards.
#include <QList>
#include <QString>
#include <array>

namespace quelba {

// The four texts of one label, printed exactly as typed.
struct Label {
    QString line1;
    QString line2;
    QString price;  // the euro sign is printed beside it, never typed
    QString bottom;
};

inline constexpr int kSheetPositions = 15;
inline constexpr int kSheetColumns = 3;
inline constexpr double kLabelWidthMm = 65;
inline constexpr double kLabelHeightMm = 45;

// The ticks of the miniature sheet: the ticked position is where the next
// label goes.
using SheetTicks = std::array<bool, kSheetPositions>;

// Top-left corner of a position's label, in millimetres from the top-left
// corner of the printable area. The rows are not evenly spaced: the sheets
// in use are cut that way.
struct LabelOrigin {
    int left = 0;
    int top = 0;
};
LabelOrigin sheetOrigin(int position);

// Where the run stands: the position being printed and its label's edges.
// They live as long as the window, so a run that finds no tick goes on from
// where the previous run left them.
struct SheetCursor {
    int position = 0;
    int left = 0;
    int top = 0;
};

// Moves the cursor to the lowest ticked position; with none ticked it stays.
void Calcular_Posicion(const SheetTicks& ticks, SheetCursor& cursor);

// Draws one label on the current printer with its top-left corner at (left,
// top) millimetres; the printer's scale must be millimetres.
void Imprimir_Etiqueta(double left, double top, const Label& label);

// Who comes first among the ticked positions, or -1.
int firstTicked(const SheetTicks& ticks);

enum class PrintRun {
    Printed,
    EmptyQueue,       // nothing to print; the printer was not touched
    NoStartPosition,  // no tick: printing could land on a used label
};

// Prints the queue in one job on the current printer, from the ticked
// position on, beginning a new sheet after the fifteenth position. Leaves the
// tick on the position after the last label printed, so a half-used sheet can
// be fed again and printing resumes there. The queue itself is not emptied.
PrintRun printQueue(const QList<Label>& queue, SheetTicks& ticks, SheetCursor& cursor);

}  // namespace quelba
