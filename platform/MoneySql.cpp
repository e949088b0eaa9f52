#include "platform/MoneySql.h"

#include <QtMath>

namespace dv {

QString unitsSql(const QString& amount) {
    // The same nudge as Money::fromDouble: a millionth of a unit, or a
    // trillionth of the amount when that is larger.
    const QString scaled = QStringLiteral("((%1) * 10000.0)").arg(amount);
    return QStringLiteral(
               "CAST(%1 + (CASE WHEN %1 >= 0 THEN 0.5 + MAX(1e-7, %1 * 1e-12) "
               "ELSE -0.5 - MAX(1e-7, -%1 * 1e-12) END) AS INTEGER)")
        .arg(scaled);
}

QString centsOfUnitsSql(const QString& units) {
    return QStringLiteral("((%1 + CASE WHEN %1 >= 0 THEN 50 ELSE -50 END) / 100)").arg(units);
}

QString centsSql(const QString& amount) {
    return centsOfUnitsSql(QStringLiteral("(%1)").arg(unitsSql(amount)));
}

QString unroundedSum(const QString& amount) {
    return QStringLiteral("SUM(%1)").arg(amount);
}

QString roundedSum(const QString& amount, int decimals) {
    return QStringLiteral("ROUND(SUM(%1), %2)").arg(amount).arg(decimals);
}

QString centsSum(const QString& amount) {
    return QStringLiteral("SUM(%1)").arg(centsSql(amount));
}

QString centsSumAsAmount(const QString& amount) {
    return QStringLiteral("(%1 / 100.0)").arg(centsSum(amount));
}

QString exactSum(const QString& amount) {
    // Each line in whole ten-thousandths before adding: integers add up
    // exactly however many lines there are.
    return unitsSum(unitsSql(QStringLiteral("COALESCE(%1, 0)").arg(amount)));
}

QString unitsSum(const QString& units) {
    return QStringLiteral("SUM(%1)").arg(units);
}

Money moneyFromExactSum(const QVariant& sum) {
    if (sum.isNull() || !sum.isValid()) return {};
    return Money::fromUnits(qRound64(sum.toDouble()));
}

}  // namespace dv
