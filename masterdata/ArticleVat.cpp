/*
 * Reads a typed VAT rate and moves every article from one rate to another with a single UPDATE.
 * Rates are rounded to two decimals when read, and they are bound as integers when whole, so that
 * they compare equal to what the column holds.
 */
#include "masterdata/ArticleVat.h"

#include <QVariant>
#include <cmath>

#include "platform/Database.h"
#include "platform/Spanish.h"

namespace dunvar {

std::optional<double> parseVatRate(const QString& text) {
    auto v = dv::parseNumber(text);
    // Negative rates and rates above 100 give nothing; "10,5" gives 10.5.
    if (!v || *v < 0 || *v > 100) return std::nullopt;
    return dv::roundTo(*v, 2);
}

namespace {
// Whole rates are bound as integers, the way the column stores them.
QVariant rateValue(double rate) {
    // 21.0 binds as the integer 21, while 10.5 stays a double.
    if (rate == std::floor(rate)) return QVariant(qlonglong(rate));
    return QVariant(rate);
}
}  // namespace

VatChange changeArticleVat(QSqlDatabase db, double current, double next) {
    VatChange out;
    const auto r = dv::sqlExec(db, QStringLiteral("UPDATE T_ALMACEN SET IVA_ART = ? WHERE IVA_ART = ?"),
                               {rateValue(next), rateValue(current)});
    out.ok = r.ok;
    out.error = r.error;
    // A failed update reports zero articles changed, never a stale count.
    out.changed = r.ok ? r.rowsAffected : 0;
    return out;
}

}  // namespace dunvar
