#pragma once
// The one routine through which printed layouts place their texts.
#include <QString>

namespace dv {

class Printer;

// Horizontal alignment codes of Imprimir_Texto.
enum TextAlignH : int { AlignEndsAtX = 0, AlignCentredOnX = 1, AlignStartsAtX = 2 };
// Vertical alignment codes of Imprimir_Texto.
enum TextAlignV : int { AlignCentredOnY = 1, AlignTopAtY = 3, AlignBottomAtY = 4 };

// Places one text on the current printer at (X, Y) in the printer's current
// scale and font, without a line end, so the print position stays at the end
// of the text. alignH 0: the text ends at X; 1: centred on X; any other value:
// it starts at X. alignV 1: centred on Y; 4: its bottom at Y; any other value:
// its top at Y. Never reports a failure: a printer that cannot print simply
// prints nothing.
void Imprimir_Texto(double X, double Y, const QString& text, int alignH, int alignV);
// The same on a given printer: a layout handed its printer places its texts
// on that one, whichever printer is current.
void Imprimir_Texto(Printer& printer, double X, double Y, const QString& text, int alignH, int alignV);

}  // namespace dv
