/*
 * Registers five main-window commands under fixed names: CerrarLibro, AbrirLibro and
 * Insertar_BInversion call FrmLibroDiario's static methods, while ReorganizarAsientos and
 * AnalDescuadres run on the FrmHerramientas form obtained through dv::form.
 */
#include "journal/YearEndCommands.h"

#include "journal/FrmHerramientas.h"
#include "journal/FrmLibroDiario.h"
#include "shell/Commands.h"

namespace dunvar {

void registerYearEndCommands() {
    registerCommand(QStringLiteral("CerrarLibro"), [] { FrmLibroDiario::Cierre_de_Ejercicio(); });
    registerCommand(QStringLiteral("AbrirLibro"), [] { FrmLibroDiario::Apertura_de_Ejercicio(); });
    registerCommand(QStringLiteral("Insertar_BInversion"), [] { FrmLibroDiario::Insertar_BInversion(); });
    registerCommand(QStringLiteral("ReorganizarAsientos"),
                    [] { dv::form<FrmHerramientas>()->ReorganizarAsientos_Click(); });
    registerCommand(QStringLiteral("AnalDescuadres"),
                    [] { dv::form<FrmHerramientas>()->AnalDescuadres_Click(); });
}

}  // namespace dunvar
