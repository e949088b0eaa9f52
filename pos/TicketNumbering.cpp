/*
 * Works out ticket numbers from the highest stored COD_FAC and takes one by inserting the ticket
 * header in the same transaction as the read. nextTicketNumber reads the maximum (over the whole
 * table for Shop, over the year's FEC_FAC prefix for Bar), falls back to the year's first number,
 * then steps past numbers that are already stored. reserveTicketNumber wraps that read together
 * with the INSERT in one Immediate transaction.
 */
#include "pos/TicketNumbering.h"

#include "platform/Database.h"
#include "platform/Transaction.h"

namespace dunvar {

qint64 firstTicketNumberOfYear(int year) {
    // For example, 2031 gives 31 × 1000000 + 1 = 31000001.
    return qint64(year % 100) * 1000000 + 1;
}

dv::Result<qint64> nextTicketNumber(QSqlDatabase db, TicketNumberRule rule, const QDate& today) {
    const auto highest =
        rule == TicketNumberRule::Shop
            ? dv::sqlValue(db, QStringLiteral("SELECT MAX(COD_FAC) FROM T_TICKETS"))
            : dv::sqlValue(
                  db, QStringLiteral("SELECT MAX(COD_FAC) FROM T_TICKETS WHERE substr(FEC_FAC, 1, 4) = ?"),
                  {QString::number(today.year())});
    if (!highest.ok())
        return dv::Result<qint64>::failure(QStringLiteral("No se pudo leer el ultimo numero de ticket"),
                                           highest.outcome().detail());
    const std::optional<QVariant>& v = highest.value();
    // With no ticket under the rule, MAX returns NULL and the year's first number is used;
    // otherwise the candidate is the maximum plus one.
    qint64 candidate = (!v || v->isNull()) ? firstTicketNumberOfYear(today.year()) : v->toLongLong() + 1;
    // The bar's year sequence can run into a number that the shop (or an
    // edited ticket) already holds: the next free one is taken instead.
    const auto taken = dv::sqlRecords(
        db, QStringLiteral("SELECT COD_FAC FROM T_TICKETS WHERE COD_FAC >= ? ORDER BY COD_FAC LIMIT 1000"),
        {candidate});
    // Unread, the candidate may be a number another ticket holds.
    if (!taken)
        return dv::Result<qint64>::failure(QStringLiteral("No se pudo leer el ultimo numero de ticket"),
                                           taken.outcome().detail());
    // Rows come in ascending order from the candidate upward, and each row equal to the candidate
    // moves it on by one. For example, a candidate of 26000005 with rows 26000005, 26000006 and
    // 26000009 ends at 26000007.
    for (const QSqlRecord& r : *taken) {
        if (r.value(0).toLongLong() != candidate) break;
        ++candidate;
    }
    return candidate;
}

dv::Result<qint64> reserveTicketNumber(QSqlDatabase db, TicketNumberRule rule, const QDateTime& now,
                                       const QString& paymentMode) {
    qint64 number = 0;
    const dv::Outcome o = dv::inTransaction(
        db,
        [&]() -> dv::Outcome {
            // The number is computed inside the transaction, so the read and the INSERT below run
            // in one unit.
            const auto next = nextTicketNumber(db, rule, now.date());
            if (!next) return next.outcome();
            // This is set before the INSERT, but it is returned only when the whole transaction
            // succeeds.
            number = *next;
            const auto r = dv::sqlExec(
                db,
                QStringLiteral(
                    "INSERT INTO T_TICKETS (COD_FAC, FEC_FAC, HOR_FAC, FPAGO_FAC) VALUES (?, ?, ?, ?)"),
                {number, now.date().toString(QStringLiteral("yyyy-MM-dd")),
                 now.time().toString(QStringLiteral("HH:mm:ss")), paymentMode});
            if (!r.ok) return dv::Outcome::failure(QStringLiteral("No se pudo crear el ticket"), r.error);
            return {};
        },
        dv::TransactionMode::Immediate);
    // On failure the Outcome becomes the failed Result, and the number is dropped.
    if (!o) return o;
    return number;
}

}  // namespace dunvar
