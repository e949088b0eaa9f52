#include "purchases/Registration.h"

#include "purchases/FrmListadoFC.h"
#include "shell/Commands.h"

namespace dunvar {

void registerPurchasesCommands() {
    // Menu item "Facturas de Compras" and toolbar button 10.
    registerCommand(QStringLiteral("FacturasCompras"), openPurchaseList);
}

}  // namespace dunvar
