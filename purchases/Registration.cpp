#include "purchases/Registration.h"

#include "masterdata/LookupReceivers.h"
#include "purchases/FrmListadoFC.h"
#include "purchases/PurchaseInvoices.h"
#include "shell/Commands.h"

namespace dunvar {

void registerPurchasesCommands() {
    // Menu item "Facturas de Compras" and toolbar button 10.
    registerCommand(QStringLiteral("FacturasCompras"), openPurchaseList);
    // The supplier lookup opened from the purchase editor.
    registerPartyReceiver(QStringLiteral("T_Proveedores"), QStringLiteral("FactCompras"),
                          supplierIntoPurchase);
}

}  // namespace dunvar
