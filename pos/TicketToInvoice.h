#pragma once
// A ticket turned into a full sales invoice for a customer who asks for one:
// the invoice gets the ticket's lines at their net prices, and the ticket is
// cancelled by one line per VAT rate that takes the rate's amount off and
// names the invoice. Stock, serial numbers and the journal are not touched:
// the ticket already moved the stock, and the invoice replaces it.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "platform/Outcome.h"

namespace dunvar {

class FrmTickets;

// The start of the description of a cancelling line; the invoice number follows.
inline const QString kTicketInvoicedText = QStringLiteral("TICKET FACTURADO EN FACTURA NUM. ");

// The invoice a ticket was already turned into (read from its cancelling
// line), or nothing when it was not.
dv::Result<std::optional<qint64>> invoiceOfTicket(QSqlDatabase db, qint64 ticket);

// Turns the ticket into a new invoice of `customer`, dated `today`, with the
// payment form given, and cancels the ticket; all of it in one unit, so a
// failure leaves neither a partial invoice nor a half-cancelled ticket. The
// invoice takes the next invoice number of today's year. Each invoice line's
// unit price is the ticket's price with the line's discount taken off and
// VAT taken out, so the invoice totals what the customer paid and the ticket
// is left at 0. Refused with a message, writing nothing, for a ticket without
// lines, a customer that does not exist and a ticket already invoiced.
// Returns the invoice number.
dv::Result<qint64> convertTicketToInvoice(QSqlDatabase db, qint64 ticket, qint64 customer,
                                          const QString& paymentForm, const QDate& today);

// The counter's command: asks, takes the customer code, converts the shown
// ticket and shows it cancelled.
void Convertir_Ticket_En_Factura(FrmTickets& window);

}  // namespace dunvar
