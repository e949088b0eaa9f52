#pragma once
// The shop's tickets apart from the window: the ticket list and its searches,
// the lines of a ticket, storing and deleting a line with its stock, the
// payment mode, a changed number, deleting a ticket and purging the empty
// ones. Every typed value is bound; every write is one unit of work that can
// run inside a larger one.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include "platform/Money.h"
#include "platform/Outcome.h"
#include "pos/TicketSums.h"

namespace dunvar {

struct TicketHeader {
    qint64 number = 0;
    QDate date;
    QString time;  // "HH:mm"
    QString paymentMode;
};

}  // namespace dunvar

// A shop's years of tickets are listed at once: the list grows by moving its
// headers, not copying them.
Q_DECLARE_TYPEINFO(dunvar::TicketHeader, Q_RELOCATABLE_TYPE);

namespace dunvar {

enum class TicketSearch {
    All,
    Date,    // anywhere in the date written day/month/four-digit year
    Number,  // anywhere in the number's digits
};
// The tickets in number order; an empty search text lists them all. A list
// that cannot be read is a failure, never one without tickets.
dv::Result<QList<TicketHeader>> listTickets(QSqlDatabase db, TicketSearch search = TicketSearch::All,
                                            const QString& text = {});
// The fiscal year's tickets (the purge's list).
dv::Result<QList<TicketHeader>> ticketsOfYear(QSqlDatabase db, const QString& year);

struct TicketLine {
    qint64 id = 0;
    qint64 ticket = 0;
    QString code;  // article code; empty for a line typed by hand
    QString description;
    double units = 1;
    dv::Money price;      // VAT included
    double discount = 0;  // percent
    double vat = 0;
};
// The lines of a ticket in the order they were entered; a failure when they
// cannot be read.
dv::Result<QList<TicketLine>> ticketLines(QSqlDatabase db, qint64 ticket);
TicketLineValues lineValues(const TicketLine& line);

// The texts of the line entry as typed. A line is complete when description,
// units, price, discount and VAT hold something; each number reads the
// Spanish way.
struct TypedLine {
    QString code, description, units, price, discount, vat;
};
// "Faltan campos por completar" for an empty box, a Spanish message for a
// box that is not a number; otherwise the line (description in capitals).
dv::Result<TicketLine> readTypedLine(const TypedLine& typed);

struct StoredLine {
    qint64 id = 0;
    bool atMinimum = false;  // the sale left the article at or below its minimum
};
// Stores a new line (id 0) or the changed line `line.id` of the ticket and,
// with stock control on, moves the article stock from what the line took
// before to what it takes now: the exact units, the old article given back
// when the article changed.
dv::Result<StoredLine> storeTicketLine(QSqlDatabase db, const TicketLine& line, bool stockControl);
// Deletes a line; with stock control on the article gets back what the line took.
dv::Outcome deleteTicketLine(QSqlDatabase db, qint64 lineId, bool stockControl);

// The payment mode of a stored ticket.
dv::Outcome setTicketPayment(QSqlDatabase db, qint64 ticket, const QString& paymentMode);
// A changed number and date of a ticket: the lines and the serial numbers
// sold on them follow the number; a number in use is refused.
dv::Outcome changeTicketNumber(QSqlDatabase db, qint64 ticket, qint64 newNumber, const QDate& newDate);
// Deletes a ticket with its lines in one unit: with stock control on each
// line gives its stock back, and the serial numbers sold on it are free again.
dv::Outcome deleteTicket(QSqlDatabase db, qint64 ticket, bool stockControl);
// Deletes the tickets of the year that have no line; how many.
dv::Result<int> purgeEmptyTickets(QSqlDatabase db, const QString& year);
// Whether a ticket has lines; a failed read is a failure, never "no lines".
dv::Result<bool> ticketLinesStored(QSqlDatabase db, qint64 ticket);

}  // namespace dunvar
