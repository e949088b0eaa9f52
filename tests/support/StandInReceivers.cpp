/*
 * Registers a receiver for T_Proveedores rows asked for by FactCompras, which turns the chosen row
 * into writes on the FrmFactComp editor.
 */
#include "support/StandInReceivers.h"

#include "masterdata/LookupReceivers.h"
#include "masterdata/PartyHandOff.h"

namespace dvtest {

using namespace dunvar;

namespace {

QList<HandOffWrite> supplierIntoPurchase(const QSqlRecord& row) {
    const QString editor = QStringLiteral("FrmFactComp");
    QList<HandOffWrite> w;
    // Fields 1 to 5 go to TxtCliente_1 to TxtCliente_5. Field 9 goes to TxtCliente_6, field 12 to
    // TxtCliente_8, and field 0 into ADO_Facturas as a row field.
    for (int i = 1; i <= 5; ++i)
        w << textWrite(editor, QStringLiteral("TxtCliente_%1").arg(i), fieldText(row, i));
    w << textWrite(editor, QStringLiteral("TxtCliente_6"), fieldText(row, 9))
      << HandOffWrite{editor, QStringLiteral("ADO_Facturas"), HandOffWrite::Kind::RowField, row.value(0), 2}
      << textWrite(editor, QStringLiteral("TxtCliente_8"), fieldText(row, 12));
    w << surchargeWrites(editor, row);
    w << HandOffWrite{editor, QStringLiteral("ValidoParaModificar"), HandOffWrite::Kind::Flag, true};
    return w;
}

}  // namespace

void registerStandInReceivers() {
    registerPartyReceiver(QStringLiteral("T_Proveedores"), QStringLiteral("FactCompras"),
                          supplierIntoPurchase);
}

}  // namespace dvtest
