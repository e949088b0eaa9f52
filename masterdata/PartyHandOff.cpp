#include "masterdata/PartyHandOff.h"

#include "platform/Spanish.h"

namespace dunvar {

namespace {

QString text(const QSqlRecord& row, int position) {
    const QVariant v = row.value(position);
    return v.isNull() ? QString() : v.toString();
}
QString text(const QSqlRecord& row, const QString& name) {
    const int i = row.indexOf(name);
    return i < 0 ? QString() : text(row, i);
}

void addSurcharge(QList<HandOffWrite>& w, const QString& window, const QSqlRecord& row) {
    const bool re = subjectToSurcharge(row.value(QStringLiteral("RE")));
    w << HandOffWrite{window, QStringLiteral("ChkRE"), HandOffWrite::Kind::Check, re ? 1 : 0}
      << textWrite(window, QStringLiteral("TxtCliente_7"), re ? QStringLiteral("1") : QStringLiteral("0"));
}

}  // namespace

const QStringList& lookupBoxColumns() {
    static const QStringList columns = {QString(),
                                        QStringLiteral("NOMBRE"),
                                        QStringLiteral("DNI"),
                                        QStringLiteral("DOMICILIO"),
                                        QStringLiteral("CP"),
                                        QStringLiteral("POBLACION"),
                                        QStringLiteral("CUENTA"),
                                        QStringLiteral("RE")};
    return columns;
}

bool subjectToSurcharge(const QVariant& re) {
    if (!re.isValid() || re.isNull()) return false;
    if (re.typeId() == QMetaType::Bool) return re.toBool();
    const auto n = dv::parseNumber(re.toString());
    return n && *n != 0;
}

QList<HandOffWrite> partyHandOff(const QString& tabla, const QString& llamado, const QSqlRecord& row) {
    QList<HandOffWrite> w;
    if (row.isEmpty() || row.value(0).isNull()) return w;
    const bool clientes = tabla == QLatin1String("T_Clientes");
    const bool proveedores = tabla == QLatin1String("T_Proveedores");
    // The first column is the party's code in both tables.
    const QString code = text(row, 0);
    const QString name = text(row, QStringLiteral("NOMBRE"));
    if (clientes && llamado == QLatin1String("Facturas")) {
        const QString editor = QStringLiteral("FrmAgregar");
        const QStringList& fields = lookupBoxColumns();
        w << textWrite(editor, QStringLiteral("TxtCliente_0"), code);
        for (int i = 1; i <= 6; ++i)
            w << textWrite(editor, QStringLiteral("TxtCliente_%1").arg(i), text(row, fields.at(i)));
        w << HandOffWrite{editor, QStringLiteral("ADO_NuevaFac"), HandOffWrite::Kind::RowField, row.value(0),
                          2};
        addSurcharge(w, editor, row);
        w << HandOffWrite{editor, QStringLiteral("Command1"), HandOffWrite::Kind::Enable, true}
          << HandOffWrite{editor, QStringLiteral("Command4"), HandOffWrite::Kind::Enable, true}
          << HandOffWrite{editor, QStringLiteral("ValidoParaModificar"), HandOffWrite::Kind::Flag, true}
          // The user goes on with the first line.
          << focusStep(editor, QStringLiteral("Command1"));
    } else if (clientes && llamado == QLatin1String("SelCampos")) {
        w << textWrite(QStringLiteral("FrmSelCampos"), QStringLiteral("TxtCliente"), code)
          << textWrite(QStringLiteral("FrmSelCampos"), QStringLiteral("LblCliente"), name);
    } else if (proveedores && llamado == QLatin1String("FactCompras")) {
        const QString editor = QStringLiteral("FrmFactComp");
        for (int i = 1; i <= 5; ++i)
            w << textWrite(editor, QStringLiteral("TxtCliente_%1").arg(i), text(row, i));
        w << textWrite(editor, QStringLiteral("TxtCliente_6"), text(row, 9))
          << HandOffWrite{editor, QStringLiteral("ADO_Facturas"), HandOffWrite::Kind::RowField, row.value(0),
                          2}
          << textWrite(editor, QStringLiteral("TxtCliente_8"), text(row, 12));
        addSurcharge(w, editor, row);
        w << HandOffWrite{editor, QStringLiteral("ValidoParaModificar"), HandOffWrite::Kind::Flag, true};
    } else if (proveedores && llamado == QLatin1String("SelCampos")) {
        w << textWrite(QStringLiteral("FrmSelCampos"), QStringLiteral("TxtProveedor"), code)
          << textWrite(QStringLiteral("FrmSelCampos"), QStringLiteral("LblProveedor"), name);
    } else if (proveedores && llamado == QLatin1String("Almacen")) {
        w << textWrite(QStringLiteral("FrmAlmacen"), QStringLiteral("TxtAlm_3"), text(row, 1));
    } else if ((clientes || proveedores) && llamado == QLatin1String("Etiquetas")) {
        const QString labels = QStringLiteral("FrmEtiquetas");
        w << textWrite(labels, QStringLiteral("TxtDatos_4"), name.toUpper())
          << textWrite(labels, QStringLiteral("TxtDatos_5"), text(row, QStringLiteral("DOMICILIO")).toUpper())
          << textWrite(labels, QStringLiteral("TxtDatos_6"), text(row, QStringLiteral("CP")).toUpper())
          << textWrite(labels, QStringLiteral("TxtDatos_7"), text(row, QStringLiteral("POBLACION")).toUpper())
          << textWrite(labels, QStringLiteral("TxtDatos_8"), text(row, QStringLiteral("POBLACION")));
    }
    return w;
}

}  // namespace dunvar
