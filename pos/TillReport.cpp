/*
 * Lays the till report out on a TicketFrame from top to bottom: the ticket range and column heads,
 * one row per article, the five totals and then the VAT summary. The article rows and totals sit
 * at a vertical offset y that each row advances, so everything below them moves down with them.
 */
#include "pos/TillReport.h"

#include "docprint/TicketFrame.h"
#include "platform/Spanish.h"

namespace dunvar {

namespace {

// Where this report departs from the frame's columns: its items stand a
// little to the right.
constexpr double kUnitsEndX = 7;
constexpr double kPieceX = 8;
constexpr double kItemAmountEndX = 64;
constexpr double kItemsTop = 61;
constexpr int kShortRuleLength = 37;

}  // namespace

void Imprimir_Cierre_Caja(const TillReport& report) {
    // The printer is checked before the content, so a missing printer is reported even when there
    // is nothing to print.
    if (!chooseTicketPrinter(kTicketPrinterMissing)) return;
    if (report.articles.isEmpty()) {
        reportPrintProblem(QStringLiteral("No hay nada que imprimir"));
        return;
    }
    TicketFrame t;
    t.left(kTicketTextX, 39, QStringLiteral("FRA. SIMP. INICIAL..: ") + report.firstTicket);
    t.left(kTicketTextX, 44, QStringLiteral("FRA. SIMP. FINAL....: ") + report.lastTicket);
    t.rule(48);
    t.left(kTicketTextX, 52, QStringLiteral("UND   ARTICULO                      IMPORTE"));
    t.rule(56);

    t.setSize(-1);
    double y = 4;
    for (const TillArticle& a : report.articles) {
        t.right(kUnitsEndX, kItemsTop + y, dv::toSpanishText(a.units));
        t.right(kItemAmountEndX, kItemsTop + y, a.amount.toString());
        // printDescription returns where the description ended. Taking kItemsTop off turns that
        // back into an offset, so a long description pushes the next row down.
        y = t.printDescription(kItemsTop + y, a.description, kPieceX) - kItemsTop;
        y += 1;
    }
    t.rule(68 + y, kShortRuleLength);
    y += 7;

    struct Total {
        const char* label;
        dv::Money amount;
        int size;
        double step;
    };
    // Total sales print at size 4 and take a step of 9, while the other totals keep the small size
    // and a step of 5.
    const Total totals[] = {
        {"Total Ventas Metalico", report.cash, -1, 5}, {"Total Ventas Tarjeta", report.card, -1, 5},
        {"Total Ventas", report.sales, 4, 9},          {"Cambio Inicial", report.openingChange, -1, 5},
        {"Total en Cajon", report.drawer, -1, 5},
    };
    for (const Total& total : totals) {
        t.setSize(total.size);
        t.left(kTicketTextX, 65 + y, QString::fromLatin1(total.label));
        t.right(kTicketAmountEndX, 65 + y, total.amount.toCurrency());
        y += total.step;
    }
    t.rule(65 + y, kShortRuleLength);

    printVatSummary(t, 65 + y, report.vat);
    t.end();
}

}  // namespace dunvar
