#pragma once
// The till (cash register) apart from its window: the open till's row, the
// figures of a range of tickets and the open and close of a period.
//
// A period is a range of ticket numbers. It starts with the ticket after the
// highest number that existed when the till was opened and ends with the
// highest number when it is consulted or closed. The shop and the bar write
// their tickets into the same tables, so one period counts both. Closing a
// period opens the next one at once, starting after the closed period's last
// ticket, so that no ticket is ever counted in two periods.
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "docprint/VatSummary.h"
#include "platform/Money.h"
#include "platform/Outcome.h"

namespace dunvar {

// The open till: the highest ticket number when it was opened and the
// change put in the drawer then.
struct Till {
    qint64 lastTicket = 0;
    dv::Money change;

    // The first ticket of the till's period.
    qint64 firstTicket() const { return lastTicket + 1; }
};

// The open till, or nothing when the till is closed.
dv::Result<std::optional<Till>> readTill(QSqlDatabase db);
// The highest ticket number of both points of sale; nothing when there is no
// ticket at all.
dv::Result<std::optional<qint64>> highestTicket(QSqlDatabase db);

// An amount as typed on the keypad or in a box (the opening change): an
// empty text is 0; anything else must read as an amount the Spanish way.
// Nothing when it does not.
std::optional<dv::Money> readAmount(const QString& typed);
// A ticket number as typed: a whole number, blanks around it ignored.
std::optional<qint64> readTicketNumber(const QString& typed);

// The sales of one article over a range: one row of the article summary.
struct TillArticle {
    QString code;
    QString description;
    double units = 0;
    dv::Money amount;  // VAT included, net of the line discounts
};

// The figures of a range of tickets. Amounts are VAT-inclusive and net of the
// line discounts. A ticket paid "Tarjeta" counts as card, any other payment
// form as cash; a ticket without a payment form counts in neither, nor in
// the VAT breakdown, though its articles stand in the summary.
struct TillFigures {
    QList<TillArticle> articles;  // by article code, then description
    dv::Money cash;
    dv::Money card;
    QList<VatSummaryRow> vat;  // lowest rate first

    dv::Money sales() const { return cash + card; }
};

// The figures of the tickets numbered first to last, both included.
dv::Result<TillFigures> tillFigures(QSqlDatabase db, qint64 first, qint64 last);

// Opens the till with `change` in the drawer, replacing an open one, in one
// unit of work: the new period starts after the highest ticket now (0 when
// there is none yet). A failure leaves the till as it was.
dv::Result<Till> openTill(QSqlDatabase db, dv::Money change);

// A period that was closed, and the period that opened after it.
struct ClosedTill {
    qint64 firstTicket = 0;
    qint64 lastTicket = 0;
    dv::Money openingChange;
    TillFigures figures;
    Till next;
};

// Closes the open till: works out the figures of its period, from its first
// ticket to the highest ticket now, and opens the next period after that
// ticket with `nextChange` in the drawer, in one unit of work. Fails, with
// nothing changed, when the till is not open or there is no ticket yet.
dv::Result<ClosedTill> closeTill(QSqlDatabase db, dv::Money nextChange);

}  // namespace dunvar
