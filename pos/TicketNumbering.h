#pragma once
// Ticket numbers for both points of sale. Both write into the one ticket
// table, so a number is only ever given out by storing the ticket's header in
// the same unit of work that worked it out: two sales can never leave with
// the same number, whichever counter they come from.
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include "platform/Outcome.h"

namespace dunvar {

enum class TicketNumberRule {
    // The shop: the highest number of the whole table plus one, across years.
    Shop,
    // The bar: the highest number among the calendar year's tickets plus one.
    Bar,
};

// The first number of a year with no ticket: its two last digits followed by
// "000001" (2026 gives 26000001).
qint64 firstTicketNumberOfYear(int year);

// The number the rule would give now, without taking it (the candidate is
// moved past numbers already in use).
dv::Result<qint64> nextTicketNumber(QSqlDatabase db, TicketNumberRule rule, const QDate& today);

// Takes the next number by the rule and stores the ticket's header under it
// (date and time of `now`, the payment mode) in one immediate unit, inside
// the caller's unit when there is one. Returns the number taken.
dv::Result<qint64> reserveTicketNumber(QSqlDatabase db, TicketNumberRule rule, const QDateTime& now,
                                       const QString& paymentMode = QStringLiteral("Contado"));

}  // namespace dunvar
