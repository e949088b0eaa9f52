#include "purchases/FrmPrincipalRecibos.h"

#include "platform/Dialogs.h"
#include "purchases/FrmRecibos.h"
#include "purchases/Receipts.h"
#include "shell/Commands.h"

namespace dunvar {

FrmPrincipalRecibos::FrmPrincipalRecibos()
    : NumberedRecordList(QStringLiteral("FrmPrincipalRecibos"), QStringLiteral("Recibos"),
                         QStringLiteral("RECIBOS"), receiptTable(),
                         {{"COD_REC", "Recibo Nº"},
                          {"FECHA_REC", "Fecha"},
                          {"CLIENTE_REC", "Cliente"},
                          {"CANTTXT_REC", "Cantidad Texto"},
                          {"CONCEP_REC", "Concepto"},
                          {"CANTNUM_REC", "Cantidad"}}) {
    dv::setGridStretchColumn(DTA_1, 4);  // the concept takes the room left
}

NumberedRecordEditor* FrmPrincipalRecibos::editor() {
    return dv::form<FrmRecibos>();
}

void FrmPrincipalRecibos::printCurrent() {
    // The print settings belong to the listings, above this folder: the
    // window is opened by its command and hands the print back by name.
    runCommand(kReceiptPrintSettings);
}

void FrmPrincipalRecibos::Imprimelo_Ya() {
    const auto row = currentRecord();
    if (!row) {
        dv::msgBox(QStringLiteral("No hay ningún recibo que imprimir."), dv::MsgButtons::Ok,
                   dv::MsgIcon::Information, QStringLiteral("Impresiones"));
        return;
    }
    printReceiptSheet(*row);
}

}  // namespace dunvar
