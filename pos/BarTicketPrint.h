#pragma once
// The bar ticket (a simplified invoice) on the ticket-roll printer: number,
// the moment it prints, who served, the payment mode, the table's lines, the
// VAT summary, the totals as the window showed them, the tendered amount and
// the change, the footers and the feed; the drawer opens when one is
// configured.
#include <QDateTime>
#include <QList>
#include <QString>

#include "pos/BarOrders.h"

namespace dunvar {

struct BarTicket {
    qint64 number = 0;
    QDateTime printedAt = QDateTime::currentDateTime();
    QString vendor;
    QString paymentMode;
    QList<BarLine> lines;
    // The texts of the window's boxes as they stood when the table was paid.
    QString base, vat, total, tendered, change;
};

// Prints the ticket as one job. False, with a message and nothing printed,
// when the ticket printer is not there or the ticket has no line.
bool Imprimir_Ticket_Bar(const BarTicket& ticket);

}  // namespace dunvar
