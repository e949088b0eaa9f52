#pragma once
// The till report on the ticket roll: the range of tickets, the sales by
// article, the cash, card and total sales, the opening change, the cash the
// drawer should hold and the sales by VAT rate.
#include <QList>
#include <QString>

#include "docprint/VatSummary.h"
#include "platform/Money.h"
#include "pos/Till.h"

namespace dunvar {

struct TillReport {
    QString firstTicket;  // as the window shows them
    QString lastTicket;
    QList<TillArticle> articles;
    dv::Money cash;
    dv::Money card;
    dv::Money sales;
    dv::Money openingChange;
    dv::Money drawer;
    QList<VatSummaryRow> vat;
};

// Prints the report on the configured ticket printer as one job. Says so and
// prints nothing when there is no such printer ("No se encuentra la impresora
// de tickets") or no article was sold in the range ("No hay nada que
// imprimir").
void Imprimir_Cierre_Caja(const TillReport& report);

}  // namespace dunvar
