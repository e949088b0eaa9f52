#include "taxbooks/Depreciation.h"

#include <algorithm>
#include <cmath>

#include "platform/Spanish.h"

namespace dunvar {

namespace {

const QString kBadRate = QStringLiteral("El % anual debe ser un número mayor que cero.");
const QString kBadValue = QStringLiteral("El valor de adquisición debe ser un importe mayor que cero.");

// Whole days of the plan after its first: 36500 / rate - 1 (what the value
// divided by the daily amount gives, without that division's error), halves
// to the even neighbour as the platform converts to whole numbers.
std::optional<int> planLength(double annualRate) {
    double days = 36500.0 / annualRate - 1.0;
    if (!std::isfinite(days) || days > kLongestPlanDays + 1.0) return std::nullopt;
    days = std::round(days * 1e6) / 1e6;
    const double whole = std::nearbyint(days);
    if (whole > kLongestPlanDays) return std::nullopt;
    return int(whole);
}

dv::Money cents(double amount) {
    return dv::Money::fromDoubleRounded(amount, 2);
}

}  // namespace

dv::Result<DepreciationPlan> calculateDepreciation(double annualRate, dv::Money value, const QDate& start,
                                                   const QDate& lastDate) {
    if (!(annualRate > 0.0) || !std::isfinite(annualRate))
        return dv::Result<DepreciationPlan>::failure(kBadRate);
    if (value <= dv::Money()) return dv::Result<DepreciationPlan>::failure(kBadValue);
    if (!start.isValid())
        return dv::Result<DepreciationPlan>::failure(
            QStringLiteral("La fecha de inicio de la amortización no es una fecha válida."));
    if (!lastDate.isValid())
        return dv::Result<DepreciationPlan>::failure(
            QStringLiteral("La fecha de última amortización no es una fecha válida."));
    const auto length = planLength(annualRate);
    if (!length)
        return dv::Result<DepreciationPlan>::failure(
            QStringLiteral("Con ese % anual el plan de amortización pasaría de %1 días: el % anual debe ser "
                           "de al menos 1,114.")
                .arg(kLongestPlanDays));

    const double daily = value.toDouble() * (annualRate / 365.0) / 100.0;
    DepreciationPlan plan;
    plan.endDate = start.addDays(*length);
    const QDate countTo = std::min(lastDate, plan.endDate);
    // A plan read in its first year counts from its start; a later year from
    // 1 January. Both stop at the plan's end, so that a plan shorter than a
    // year never depreciates more than the asset is worth.
    const QDate yearFrom = start.year() < lastDate.year() ? QDate(lastDate.year(), 1, 1) : start;
    const qint64 yearDays = std::max<qint64>(0, yearFrom.daysTo(countTo) + 1);
    const qint64 totalDays = std::max<qint64>(0, start.daysTo(countTo) + 1);

    plan.totalAmount = std::min(cents(daily * double(totalDays)), value);
    // What the years before left: a plan whose length was rounded up never
    // takes more than that in its last year.
    const dv::Money before =
        std::min(cents(daily * double(std::max<qint64>(0, totalDays - yearDays))), value);
    plan.yearAmount = std::max(dv::Money(), std::min(cents(daily * double(yearDays)), value - before));
    return plan;
}

bool DepreciationInputs::anyEmpty() const {
    return annualRate.isEmpty() || value.isEmpty() || start.isEmpty() || lastDate.isEmpty();
}

dv::Result<DepreciationPlan> calculateDepreciation(const DepreciationInputs& typed) {
    const auto rate = dv::parseNumber(typed.annualRate);
    if (!rate) return dv::Result<DepreciationPlan>::failure(kBadRate);
    const auto value = dv::Money::parse(typed.value);
    if (!value) return dv::Result<DepreciationPlan>::failure(kBadValue);
    return calculateDepreciation(*rate, *value, dv::parseDate(typed.start).value_or(QDate()),
                                 dv::parseDate(typed.lastDate).value_or(QDate()));
}

}  // namespace dunvar
