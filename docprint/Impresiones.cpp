// The letterhead half of the Impresiones module (the drawer is in
// CashDrawer.cpp).
#include "docprint/Impresiones.h"

#include "platform/Files.h"
#include "platform/PrinterCatalog.h"
#include "shell/Configuracion.h"
#include "shell/ProgramState.h"

namespace dunvar {

void Imprimir_Cabecera_Ticket() {
    const ProgramState& s = state();
    dv::Printer& printer = dv::currentPrinter();
    if (!s.LOGOTICKETS.isEmpty()) {
        // The logo stands for the whole letterhead, stretched to its
        // configured size in the caller's scale (millimetres).
        printer.paintPicture(dv::resolvePath(s.LOGOTICKETS), 3, 0, s.ANCHOLOGOTICKETS, s.ALTOLOGOTICKETS);
        return;
    }
    constexpr double centreX = 33;  // the middle of the roll
    printer.setScaleMode(dv::Printer::ScaleMode::Millimeters);
    printer.setFontName(s.FUENTETICKETS);
    printer.setFontSize(s.TAMANOFUENTETICKETS + 2);
    printer.setFontBold(true);
    Imprimir_Texto(centreX, 5, s.Empresa, dv::AlignCentredOnX, dv::AlignTopAtY);
    printer.setFontBold(false);
    printer.setFontSize(s.TAMANOFUENTETICKETS + 1);
    const struct {
        double y;
        const QString& text;
    } lines[] = {{10, s.Actividad}, {15, s.CIF}, {19, s.Direccion}, {23, s.Poblacion}, {27, s.Telefono}};
    for (const auto& l : lines) Imprimir_Texto(centreX, l.y, l.text, dv::AlignCentredOnX, dv::AlignTopAtY);
}

}  // namespace dunvar
