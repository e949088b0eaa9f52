#pragma once
// Straight-line depreciation of a fixed asset: from the yearly rate, the
// acquisition value and the plan's start, the plan's last day, the amount of
// the year of a given date up to that date, and the total depreciated from
// the start. The register fills its calculated columns with it and the
// year-end entries can work out the same figures from a stored row.
//
// A year counts 365 days in the daily rate, leap years included, and every
// day count includes its first and last day.
#include <QDate>
#include <QString>

#include "platform/Money.h"
#include "platform/Outcome.h"

namespace dunvar {

struct DepreciationPlan {
    QDate endDate;          // last day of depreciation
    dv::Money yearAmount;   // the year of the last-depreciation date, up to it
    dv::Money totalAmount;  // from the start up to that date, or to the plan's end
};

// The longest plan kept, in days: a rate that needs more is refused.
inline constexpr int kLongestPlanDays = 32767;

// The plan of an asset of `value` depreciated at `annualRate` percent a year
// from `start`, read at `lastDate`. Refuses, with a message for the user, a
// rate or a value that is not above zero, a rate so small that the plan
// passes kLongestPlanDays, and invalid dates. Amounts are in cents; the
// year's amount never exceeds what the earlier years left of the value, and
// neither amount is ever negative (a date before the start or after the
// plan's end depreciates nothing in its year).
dv::Result<DepreciationPlan> calculateDepreciation(double annualRate, dv::Money value, const QDate& start,
                                                   const QDate& lastDate);

// The same from the texts the user typed (decimal comma, day/month/year).
struct DepreciationInputs {
    QString annualRate;
    QString value;
    QString start;
    QString lastDate;
    bool anyEmpty() const;
};
dv::Result<DepreciationPlan> calculateDepreciation(const DepreciationInputs& typed);

}  // namespace dunvar
