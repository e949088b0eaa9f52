#include "docprint/Registration.h"

#include "docprint/FrmEtiquetas.h"
#include "docprint/FrmImpresionEtiquetas.h"
#include "docprint/FrmImprimirFacturas.h"
#include "docprint/ShippingLabel.h"
#include "masterdata/LookupReceivers.h"
#include "shell/Commands.h"

namespace dunvar {

void registerDocprintReceivers() {
    // The article picked in the lookup goes into the label line: code,
    // description and the sale price with VAT as stored; the free text is
    // typed next.
    registerArticleReceiver(kPriceLabelsCaller, [](const ArticlePick& pick) {
        const QString labels = QStringLiteral("FrmImpresionEtiquetas");
        return QList<HandOffWrite>{
            textWrite(labels, QStringLiteral("TxtProducto_0"), pick.row.code),
            textWrite(labels, QStringLiteral("TxtProducto_1"), pick.row.description),
            textWrite(labels, QStringLiteral("TxtProducto_2"), storedNumberText(pick.row.price)),
            focusStep(labels, QStringLiteral("TxtProducto_3"))};
    });
    registerShippingLabelReceivers();
}

void registerDocprintCommands() {
    registerDocprintReceivers();
    registerCommand(kDocumentPrintWindow, [] { dv::form<FrmImprimirFacturas>()->showAndActivate(); });
    // Menu item "Imprimir Etiquetas".
    registerCommand(kPriceLabelsCommand, [] { dv::form<FrmImpresionEtiquetas>()->showAndActivate(); });
    registerCommand(kShippingLabelCommand, [] { dv::form<FrmEtiquetas>()->showAndActivate(); });
}

}  // namespace dunvar
