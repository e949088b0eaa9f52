#include "purchases/Registration.h"

#include "masterdata/LookupReceivers.h"
#include "purchases/FrmListadoFC.h"
#include "purchases/FrmPrincipalEntradasTaller.h"
#include "purchases/FrmPrincipalRecibos.h"
#include "purchases/PurchaseInvoices.h"
#include "shell/Commands.h"

namespace dunvar {

void registerPurchasesReceivers() {
    // The supplier lookup opened from the purchase editor.
    registerPartyReceiver(QStringLiteral("T_Proveedores"), QStringLiteral("FactCompras"),
                          supplierIntoPurchase);
}

void registerPurchasesCommands() {
    registerPurchasesReceivers();
    // Menu item "Facturas de Compras" and toolbar button 10.
    registerCommand(QStringLiteral("FacturasCompras"), openPurchaseList);
    // Menu item "Entradas a Taller" and toolbar button 7.
    registerCommand(QStringLiteral("MnuEntradasTaller"),
                    [] { dv::form<FrmPrincipalEntradasTaller>()->showAndActivate(); });
    // Menu item "Recibos".
    registerCommand(QStringLiteral("MnuRecibos"), [] { dv::form<FrmPrincipalRecibos>()->showAndActivate(); });
}

}  // namespace dunvar
