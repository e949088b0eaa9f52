/*
 * Keeps the open till as a single T_CAJA row with CAJA_ID 1, holding the highest ticket number
 * when the period opened and the change put in the drawer. readTill and highestTicket read the two
 * ends of a period, and tillFigures adds up the ticket lines between them. openTill and closeTill
 * each run in an immediate unit and finish by replacing the till row, so the period's start and
 * the stored row change together.
 */
#include "pos/Till.h"

#include <QSqlRecord>

#include "platform/Database.h"
#include "platform/Transaction.h"
#include "pos/TicketSums.h"

namespace dunvar {

namespace {

const QString kCardPayment = QStringLiteral("Tarjeta");

QString readFailure() {
    return QStringLiteral("No se pudo leer la caja");
}

// Puts the till row in place of whatever row there was. Runs inside the
// caller's unit, so that a failure of the insert brings the old row back.
dv::Outcome replaceTillRow(QSqlDatabase db, const Till& till) {
    // Deleting first means the insert never meets an old row with the same id.
    auto r = dv::sqlExec(db, QStringLiteral("DELETE FROM T_CAJA WHERE CAJA_ID = 1"));
    if (!r.ok) return dv::Outcome::failure(QStringLiteral("No se pudo abrir la caja"), r.error);
    r = dv::sqlExec(db,
                    QStringLiteral("INSERT INTO T_CAJA (CAJA_ID, CAJA_TICKET, CAJA_AUX, CAJA_CAMBIO) "
                                   "VALUES (1, ?, 0, ?)"),
                    {till.lastTicket, till.change.toVariant()});
    if (!r.ok) return dv::Outcome::failure(QStringLiteral("No se pudo abrir la caja"), r.error);
    return {};
}

}  // namespace

dv::Result<std::optional<Till>> readTill(QSqlDatabase db) {
    const auto rowsRead = dv::sqlRecords(
        db, QStringLiteral("SELECT CAJA_TICKET, CAJA_CAMBIO FROM T_CAJA WHERE CAJA_ID = 1"), {});
    if (!rowsRead) return dv::Outcome::failure(readFailure(), dv::cause(rowsRead.outcome()));
    const QList<QSqlRecord>& rows = *rowsRead;
    if (rows.isEmpty()) return std::optional<Till>();
    // Read by position, in the order of the SELECT: the ticket number first, then the change.
    return std::optional<Till>(
        Till{rows.first().value(0).toLongLong(), dv::Money::fromVariant(rows.first().value(1))});
}

dv::Result<std::optional<qint64>> highestTicket(QSqlDatabase db) {
    const auto v = dv::sqlValue(db, QStringLiteral("SELECT MAX(COD_FAC) FROM T_TICKETS"));
    if (!v.ok()) return dv::Outcome::failure(readFailure(), v.outcome().detail());
    // MAX over an empty table gives one NULL value, which counts as no ticket.
    if (!v.value() || v.value()->isNull()) return std::optional<qint64>();
    return std::optional<qint64>(v.value()->toLongLong());
}

std::optional<dv::Money> readAmount(const QString& typed) {
    const QString text = typed.trimmed();
    // Empty text is a zero amount rather than a failure, so a blank box opens the till with no
    // change.
    if (text.isEmpty()) return dv::Money();
    return dv::Money::parse(text);
}

std::optional<qint64> readTicketNumber(const QString& typed) {
    bool ok = false;
    const qint64 n = typed.trimmed().toLongLong(&ok);
    // Negative numbers are refused; empty text fails the conversion and is refused too.
    if (!ok || n < 0) return std::nullopt;
    return n;
}

dv::Result<TillFigures> tillFigures(QSqlDatabase db, qint64 first, qint64 last) {
    // The lines come sorted by article so that each article's lines follow
    // one another; hand-typed lines without a code (NULL or empty) are one
    // article.
    const auto rowsRead = dv::sqlRecords(
        db,
        QStringLiteral("SELECT COALESCE(l.REF_ART, '') AS REF_ART, COALESCE(l.CON_ART, '') AS CON_ART, "
                       "l.UNI_ART, l.PRE_ART, l.DESC_ART, l.IVA_ART, t.FPAGO_FAC "
                       "FROM T_TICKETS t JOIN T_ARTTICK l ON l.COD_ART = t.COD_FAC "
                       "WHERE t.COD_FAC >= ? AND t.COD_FAC <= ? "
                       "ORDER BY 1, 2, l.ID_ART"),
        {first, last});
    if (!rowsRead)
        return dv::Result<TillFigures>::failure(
            QStringLiteral("No se pudieron calcular los totales de la caja"), dv::cause(rowsRead.outcome()));
    const QList<QSqlRecord>& rows = *rowsRead;
    // One value is made per row, in the same order, so values[i] belongs to rows[i].
    const QList<TicketLineValues> values = ticketLineValues(rows);
    TillFigures f;
    QList<TicketLineValues> paid;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QSqlRecord& row = rows[i];
        const dv::Money amount = lineAmounts(values[i]).total;
        const QString code = row.value(0).toString();
        const QString description = row.value(1).toString();
        // Only adjacent rows are merged, and this groups each article once because the query sorts
        // by code and description. For example, two "Cafe" lines with code "" become one article
        // with their units and amounts added.
        if (f.articles.isEmpty() || f.articles.last().code != code ||
            f.articles.last().description != description)
            f.articles.append({code, description, 0, {}});
        f.articles.last().units += values[i].units;
        f.articles.last().amount += amount;
        const QVariant payment = row.value(QStringLiteral("FPAGO_FAC"));
        // Left out of the cash, card and VAT sums, but still counted in its article above.
        if (payment.isNull()) continue;
        paid.append(values[i]);
        // The payment form compares as the database compared it, without
        // regard to case.
        if (payment.toString().compare(kCardPayment, Qt::CaseInsensitive) == 0)
            f.card += amount;
        else
            f.cash += amount;
    }
    f.vat = vatSummaryRows(amountsByVatRate(paid));
    return f;
}

dv::Result<Till> openTill(QSqlDatabase db, dv::Money change) {
    Till till{0, change};
    const dv::Outcome o = dv::inTransaction(
        db,
        [&]() -> dv::Outcome {
            const auto highest = highestTicket(db);
            if (!highest) return highest.outcome();
            // A company that has sold nothing yet starts its first period
            // with its first ticket.
            till.lastTicket = highest.value().value_or(0);
            return replaceTillRow(db, till);
        },
        dv::TransactionMode::Immediate);
    if (!o) return o;
    return till;
}

dv::Result<ClosedTill> closeTill(QSqlDatabase db, dv::Money nextChange) {
    ClosedTill closed;
    const dv::Outcome o = dv::inTransaction(
        db,
        [&]() -> dv::Outcome {
            const auto till = readTill(db);
            if (!till) return till.outcome();
            if (!till.value()) return dv::Outcome::failure(QStringLiteral("La caja no se encuentra abierta"));
            const auto highest = highestTicket(db);
            if (!highest) return highest.outcome();
            if (!highest.value())
                return dv::Outcome::failure(QStringLiteral("No hay ninguna factura simplificada"));
            closed.firstTicket = till.value()->firstTicket();
            // If no ticket was made since the till opened, first is above last, the range holds no
            // ticket and the figures come out empty.
            closed.lastTicket = *highest.value();
            closed.openingChange = till.value()->change;
            auto figures = tillFigures(db, closed.firstTicket, closed.lastTicket);
            if (!figures) return figures.outcome();
            closed.figures = std::move(figures.value());
            // The next period keeps nextChange, not the closed period's opening change.
            closed.next = Till{closed.lastTicket, nextChange};
            return replaceTillRow(db, closed.next);
        },
        dv::TransactionMode::Immediate);
    if (!o) return o;
    return closed;
}

}  // namespace dunvar
