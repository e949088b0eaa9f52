#pragma once
// The sums of a ticket, worked out once for every place that shows or prints
// them: the point-of-sale window's total boxes, the printed ticket and its VAT
// summary, the bar ticket and the till.
//
// Ticket prices include VAT and a line's discount is taken on that
// VAT-inclusive amount. Per line, with P the unit price, U the units, D the
// discount and V the VAT rate (both percentages):
//   gross    = P x U
//   discount = P x U x D / 100
//   total    = P x U x (1 - D / 100)          (= gross - discount)
//   base     = total / (1 + V / 100)
//   VAT      = total - base
// so that base plus VAT is the total to the ten-thousandth, line by line and
// summed.
#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>

#include "docprint/VatSummary.h"
#include "platform/Money.h"
#include "platform/Outcome.h"

namespace dunvar {

// The values of one ticket line that its amounts depend on. Lines of the bar's
// open orders carry no discount (0).
struct TicketLineValues {
    double units = 0;
    dv::Money price;  // unit price, VAT included
    double discountPercent = 0;
    double vatPercent = 0;
};

struct TicketAmounts {
    dv::Money gross;
    dv::Money discount;
    dv::Money total;
    dv::Money base;
    dv::Money vat;

    TicketAmounts& operator+=(const TicketAmounts& o);
};

// The amounts of one VAT rate: a row of the VAT summary.
struct VatRateAmounts {
    double rate = 0;  // percent
    double units = 0;
    TicketAmounts amounts;
};

// An amount with its VAT taken out: amount / (1 + rate / 100), to the
// ten-thousandth. What a ticket prints when prices are shown net of VAT.
dv::Money netOfVat(dv::Money amount, double vatPercent);

TicketAmounts lineAmounts(const TicketLineValues& line);
// The sums of the lines (all zero for none).
TicketAmounts ticketAmounts(const QList<TicketLineValues>& lines);
// The sums per VAT rate, lowest rate first; one entry per rate present.
QList<VatRateAmounts> amountsByVatRate(const QList<TicketLineValues>& lines);

// The rows of a ticket's VAT summary from its sums by rate.
QList<VatSummaryRow> vatSummaryRows(const QList<VatRateAmounts>& rates);

// Line values from rows that hold the ticket-line columns UNI_ART, PRE_ART,
// DESC_ART and IVA_ART (any other columns are ignored; NULL reads as 0).
// For readers with a query of their own, such as the till over a range.
QList<TicketLineValues> ticketLineValues(const QList<QSqlRecord>& rows);
// The lines of one stored ticket (T_ARTTICK rows of that number), in the
// order they were entered. Empty when there are none, a failure when they
// could not be read.
dv::Result<QList<TicketLineValues>> ticketLineValues(QSqlDatabase db, qint64 ticketNumber);
// The lines of a bar table's open order (T_PREVENTAS rows of that table); a
// failure when they could not be read.
dv::Result<QList<TicketLineValues>> barOrderLineValues(QSqlDatabase db, const QString& table);

}  // namespace dunvar
