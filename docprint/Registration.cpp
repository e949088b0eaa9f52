#include "docprint/Registration.h"

#include "docprint/FrmImprimirFacturas.h"
#include "shell/Commands.h"

namespace dunvar {

void registerDocprintCommands() {
    registerCommand(kDocumentPrintWindow, [] { dv::form<FrmImprimirFacturas>()->showAndActivate(); });
}

}  // namespace dunvar
