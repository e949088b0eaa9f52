#include "masterdata/ArticleLookup.h"

#include <cmath>

#include "platform/Spanish.h"

namespace dunvar {

namespace {
const QString kColumns = QStringLiteral("SELECT COD_ART, DES_ART, PVP1_ART, IVA_ART FROM T_Almacen ");
}

// Descriptions are ordered without regard to case, as users read them.
ArticleQuery articleSearchQuery(const QString& name, const QString& code) {
    // A cleared box gives a null text; it narrows nothing, as an empty one.
    return {kColumns + QStringLiteral("WHERE DES_ART LIKE '%' || ? || '%' AND COD_ART LIKE '%' || ? || '%' "
                                      "ORDER BY DES_ART COLLATE NOCASE"),
            {name.isNull() ? QStringLiteral("") : name, code.isNull() ? QStringLiteral("") : code}};
}

ArticleQuery articleCodeQuery(const QString& code) {
    // LIKE without a leading wildcard is served by the code index without
    // regard to case.
    return {kColumns + QStringLiteral("WHERE COD_ART LIKE ? ORDER BY DES_ART COLLATE NOCASE"), {code}};
}

ArticleQuery articleFullListQuery() {
    return {kColumns + QStringLiteral("ORDER BY 1"), {}};
}

ArticleRow articleRow(const QSqlRecord& row) {
    auto text = [&row](int i) {
        const QVariant v = row.value(i);
        return v.isNull() ? QString() : v.toString();
    };
    return {text(0), text(1), row.value(2), row.value(3)};
}

int articleVat(const QVariant& vat, int ivaDefault) {
    if (!vat.isValid() || vat.isNull() || vat.toString().trimmed().isEmpty()) return ivaDefault;
    if (auto n = dv::toInt16(vat.toString())) return *n;
    return ivaDefault;
}

QString netPriceText(const QVariant& price, int vat) {
    if (!price.isValid() || price.isNull()) return QString();
    bool ok = false;
    const double p = price.toDouble(&ok);
    if (!ok || vat == -100) return QString();
    return dv::formatNumber(p / (1 + vat / 100.0), QStringLiteral("##0.00"));
}

QString storedNumberText(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return QString();
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok) return value.toString();
    QString s = QString::number(d, 'g', 15);
    if (s.contains(QLatin1Char('e'))) s = QString::number(d, 'f', 10);
    return s.replace(QLatin1Char('.'), QLatin1Char(','));
}

QList<HandOffWrite> articleHandOff(const QString& llamado, const ArticleRow& row, int ivaDefault,
                                   const QString& automatizarTickets) {
    QList<HandOffWrite> w;
    const int vat = articleVat(row.vat, ivaDefault);
    const QString vatText = QString::number(vat);
    if (llamado == QLatin1String("Facturas") || llamado == QLatin1String("FacturasAuto")) {
        const QString editor = QStringLiteral("FrmAgregar");
        if (llamado == QLatin1String("Facturas")) {
            // A new line is opened first; the article then goes into it.
            w << callStep(editor, QStringLiteral("Command1_Click"))
              << textWrite(editor, QStringLiteral("TxtArticulo_1"), row.code);
        }
        w << textWrite(editor, QStringLiteral("TxtArticulo_2"), row.description)
          << textWrite(editor, QStringLiteral("TxtArticulo_4"), netPriceText(row.price, vat))
          << textWrite(editor, QStringLiteral("TxtArticulo_6"), vatText)
          << focusStep(editor, QStringLiteral("TxtArticulo_3"));
    } else if (llamado == QLatin1String("Tickets")) {
        const QString tickets = QStringLiteral("FrmTickets");
        const QString price = row.price.isNull() || !row.price.isValid()
                                  ? QString()
                                  : dv::formatNumber(row.price.toDouble(), QStringLiteral("##0.00"));
        w << textWrite(tickets, QStringLiteral("TxtArticulo_1"), row.code)
          << textWrite(tickets, QStringLiteral("TxtArticulo_2"), row.description)
          << textWrite(tickets, QStringLiteral("TxtArticulo_4"), price)
          << textWrite(tickets, QStringLiteral("TxtArticulo_6"), vatText);
        if (dv::toInt16(automatizarTickets).value_or(0) == 1)
            w << callStep(tickets, QStringLiteral("AceptarArticuloManual_Click"));
        else
            w << focusStep(tickets, QStringLiteral("TxtArticulo_3"));
    } else if (llamado == QLatin1String("ImpresionEtiquetas")) {
        const QString labels = QStringLiteral("FrmImpresionEtiquetas");
        w << textWrite(labels, QStringLiteral("TxtProducto_0"), row.code)
          << textWrite(labels, QStringLiteral("TxtProducto_1"), row.description)
          << textWrite(labels, QStringLiteral("TxtProducto_2"), storedNumberText(row.price))
          << focusStep(labels, QStringLiteral("TxtProducto_3"));
    } else if (llamado == QLatin1String("FRMNSERIE")) {
        const QString serials = QStringLiteral("FrmNSerie");
        w << textWrite(serials, QStringLiteral("TxtCliente_8"), row.code)
          << textWrite(serials, QStringLiteral("TxtCliente_1"), row.description)
          << focusStep(serials, QStringLiteral("CmdCliente_2"));
    } else if (llamado == QLatin1String("TPVBAR")) {
        // Insertar_Articulo(code, description, price with VAT, VAT as a 16-bit integer).
        const double price = row.price.isNull() ? 0.0 : row.price.toDouble();
        w << callStep(QStringLiteral("FrmTPVBAR"), QStringLiteral("Insertar_Articulo"),
                      {QVariant(row.code), QVariant(row.description), QVariant(price),
                       QVariant::fromValue(qint16(vat))});
    }
    return w;
}

}  // namespace dunvar
