#include "platform/TextPlacement.h"

#include "platform/PrinterCatalog.h"

namespace dv {

void Imprimir_Texto(double X, double Y, const QString& text, int alignH, int alignV) {
    Imprimir_Texto(currentPrinter(), X, Y, text, alignH, alignV);
}

void Imprimir_Texto(Printer& printer, double X, double Y, const QString& text, int alignH, int alignV) {
    // The layouts were laid out with single-precision coordinates; keeping
    // that precision places every text where they expect it.
    float x = static_cast<float>(X);
    float y = static_cast<float>(Y);
    if (alignH == AlignEndsAtX)
        x = static_cast<float>(x - printer.textWidth(text));
    else if (alignH == AlignCentredOnX)
        x = static_cast<float>(x - printer.textWidth(text) / 2.0);
    if (alignV == AlignCentredOnY)
        y = static_cast<float>(y - printer.textHeight(text) / 2.0);
    else if (alignV == AlignBottomAtY)
        y = static_cast<float>(y - printer.textHeight(text));
    printer.setCurrentX(x);
    printer.setCurrentY(y);
    printer.print(text);
}

}  // namespace dv
