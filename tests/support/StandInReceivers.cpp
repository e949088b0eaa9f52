#include "support/StandInReceivers.h"

#include "masterdata/LookupReceivers.h"
#include "masterdata/PartyHandOff.h"

namespace dvtest {

using namespace dunvar;

namespace {

QList<HandOffWrite> supplierIntoPurchase(const QSqlRecord& row) {
    const QString editor = QStringLiteral("FrmFactComp");
    QList<HandOffWrite> w;
    for (int i = 1; i <= 5; ++i) w << textWrite(editor, QStringLiteral("TxtCliente_%1").arg(i), fieldText(row, i));
    w << textWrite(editor, QStringLiteral("TxtCliente_6"), fieldText(row, 9))
      << HandOffWrite{editor, QStringLiteral("ADO_Facturas"), HandOffWrite::Kind::RowField, row.value(0), 2}
      << textWrite(editor, QStringLiteral("TxtCliente_8"), fieldText(row, 12));
    w << surchargeWrites(editor, row);
    w << HandOffWrite{editor, QStringLiteral("ValidoParaModificar"), HandOffWrite::Kind::Flag, true};
    return w;
}

QList<HandOffWrite> partyIntoAddressLabel(const QSqlRecord& row) {
    const QString labels = QStringLiteral("FrmEtiquetas");
    const QString town = fieldText(row, QStringLiteral("POBLACION"));
    return {textWrite(labels, QStringLiteral("TxtDatos_4"), fieldText(row, QStringLiteral("NOMBRE")).toUpper()),
            textWrite(labels, QStringLiteral("TxtDatos_5"), fieldText(row, QStringLiteral("DOMICILIO")).toUpper()),
            textWrite(labels, QStringLiteral("TxtDatos_6"), fieldText(row, QStringLiteral("CP")).toUpper()),
            textWrite(labels, QStringLiteral("TxtDatos_7"), town.toUpper()),
            textWrite(labels, QStringLiteral("TxtDatos_8"), town)};
}

}  // namespace

void registerStandInReceivers() {
    registerPartyReceiver(QStringLiteral("T_Proveedores"), QStringLiteral("FactCompras"), supplierIntoPurchase);
    registerPartyReceiver(QStringLiteral("T_Clientes"), QStringLiteral("Etiquetas"), partyIntoAddressLabel);
    registerPartyReceiver(QStringLiteral("T_Proveedores"), QStringLiteral("Etiquetas"), partyIntoAddressLabel);
}

}  // namespace dvtest
