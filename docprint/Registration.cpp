#include "docprint/Registration.h"

#include "docprint/FrmEtiquetas.h"
#include "docprint/FrmImprimirFacturas.h"
#include "docprint/ShippingLabel.h"
#include "shell/Commands.h"

namespace dunvar {

void registerDocprintReceivers() {
    registerShippingLabelReceivers();
}

void registerDocprintCommands() {
    registerDocprintReceivers();
    registerCommand(kDocumentPrintWindow, [] { dv::form<FrmImprimirFacturas>()->showAndActivate(); });
    registerCommand(kShippingLabelCommand, [] { dv::form<FrmEtiquetas>()->showAndActivate(); });
}

}  // namespace dunvar
