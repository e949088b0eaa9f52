#pragma once
// The shop's ticket (a simplified invoice) and its gift ticket on the ticket
// roll. The ticket carries the lines with their serial numbers, the VAT
// summary, the totals, what the customer handed over and the change, and
// ends with the drawer pulse; the gift ticket carries the header alone, with
// no line and no price. Nothing is written to the database.
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>

#include "pos/TicketStore.h"

namespace dunvar {

class FrmTickets;

// What the counter shows of the ticket to print, as it shows it.
struct ShopTicket {
    qint64 number = 0;
    QString date;  // day/month/four-digit year
    QString time;  // hours:minutes
    QString vendor;
    QString paymentForm;
    QList<TicketLine> lines;  // in the order of the window's list
    QString tendered;         // as typed; empty when nothing was handed over
};

// Whether ticket amounts and unit prices print with VAT included: the
// configuration switch read as a number, anything but 0 being on.
bool ticketPricesIncludeVat();

// Prints the ticket on the configured ticket printer. A missing printer or a
// ticket without lines is reported and nothing prints. With a drawer port
// configured, `openDrawer` (the drawer pulse when not given) runs after the
// feed and before the job ends, so the drawer opens as the ticket comes out.
void printShopTicket(QSqlDatabase db, const ShopTicket& ticket, const std::function<void()>& openDrawer = {});
// Prints the gift ticket: the header block, the title between two rules and
// the footers; no drawer pulse.
void printGiftTicket(const ShopTicket& ticket);

// The counter's print commands for the ticket it shows.
ShopTicket shownShopTicket(const FrmTickets& window);
void Imprimir_Ticket(FrmTickets& window);
void Imprimir_Ticket_Regalo(FrmTickets& window);

}  // namespace dunvar
