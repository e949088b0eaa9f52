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
    // A plain code (the usual Enter on a typed code) is an equality that the
    // case-blind code index serves at once; a code with wildcards, or with
    // letters beyond ASCII that NOCASE does not fold, goes through LIKE.
    bool plain = !code.contains(QLatin1Char('%')) && !code.contains(QLatin1Char('_'));
    for (QChar c : code) plain = plain && c.unicode() < 128;
    if (plain)
        return {kColumns + QStringLiteral("WHERE COD_ART = ? COLLATE NOCASE ORDER BY DES_ART COLLATE NOCASE"), {code}};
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

}  // namespace dunvar
