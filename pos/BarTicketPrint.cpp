/*
 * Lays out the bar ticket on a TicketFrame, sends it to the ticket printer and ends the job. The
 * header rows sit at fixed heights. The order's lines then run down from kLinesTopY, and each line
 * moves y on by the height of its description, plus one row when there is a unit-price breakdown.
 * The VAT summary goes where the lines end, and it returns the height r from which the totals,
 * payment rows, footers and feed are placed. Each line's values are collected into a list so the
 * summary can sum them by VAT rate. The base, VAT, total, tendered and change rows print the
 * window's box texts rather than new sums.
 */
#include "pos/BarTicketPrint.h"

#include "docprint/Impresiones.h"
#include "docprint/TicketFrame.h"
#include "docprint/VatSummary.h"
#include "platform/Money.h"
#include "platform/Spanish.h"
#include "pos/TicketSums.h"
#include "shell/ProgramState.h"

namespace dunvar {

namespace {

constexpr double kLinesTopY = 72;
constexpr double kBlockX = 2;      // the closing rule, "TOTAL" and the payment rows
constexpr double kLabelEndX = 50;  // "Base:" and "Cantidad IVA:"

// A box's amount as the ticket prints it ("###,##0.00"); a box that holds no
// amount prints as it is, an empty one prints nothing.
QString boxAmount(const QString& text) {
    // Only a text that parses as an amount is reformatted. Any other text is printed exactly as
    // the box held it, without trimming.
    const auto amount = dv::Money::parse(text.trimmed());
    return amount ? amount->toString(2) : text;
}

QString amountText(dv::Money amount) {
    return amount.toString(2);
}

}  // namespace

bool Imprimir_Ticket_Bar(const BarTicket& ticket) {
    // The printer check comes first, so with no ticket printer its message is the one shown, even
    // for an empty table.
    if (!chooseTicketPrinter(kTicketPrinterMissing)) return false;
    if (ticket.lines.isEmpty()) {
        reportPrintProblem(QStringLiteral("NO HAY NINGUN ARTICULO EN ESTA MESA"));
        return false;
    }
    TicketFrame t;
    const QString rule(kTicketRuleLength, QLatin1Char('_'));
    t.left(kTicketTextX, 39, QStringLiteral("Factura Simplif. Num. : ") + QString::number(ticket.number));
    t.left(kTicketTextX, 44,
           QStringLiteral("Fecha y Hora: ") + dv::formatDate(ticket.printedAt.date()) + QLatin1Char(' ') +
               ticket.printedAt.time().toString(QStringLiteral("HH:mm:ss")));
    t.left(kTicketTextX, 49, QStringLiteral("Le Atendio  : ") + ticket.vendor);
    t.left(kTicketTextX, 54, QStringLiteral("Forma Pago  : ") + ticket.paymentMode);
    t.rule(59);
    t.left(kTicketTextX, 63, QStringLiteral("Cant. Descripcion"));
    t.right(kTicketAmountEndX, 63, QStringLiteral("Importe"));
    t.rule(67);

    t.setSize(-1);
    double y = kLinesTopY;
    QList<TicketLineValues> values;
    for (const BarLine& l : ticket.lines) {
        // The line's values are kept in the same list the VAT summary sums later, so the printed
        // line total and the summary come from the same figures.
        values << TicketLineValues{l.units, dv::Money::fromDouble(l.price), 0, l.vat};
        t.right(kTicketQuantityEndX, y, dv::toSpanishText(l.units));
        t.right(kTicketAmountEndX, y, amountText(lineAmounts(values.last()).total));
        // An empty description still takes its row, so the next line never
        // prints over this one.
        y = t.printDescription(y, l.description);
        // Only lines with more than one unit get the breakdown row, for example 2 units at 1.50. A
        // line of 1 unit or a fraction of one (0.5) prints no breakdown row.
        if (l.units > 1) {
            t.left(kTicketSubLineX, y,
                   QStringLiteral("( ") + dv::toSpanishText(l.units) + QStringLiteral(" Unid x ") +
                       amountText(dv::Money::fromDouble(l.price)) + QStringLiteral(" € )"));
            y += kTicketRowStep;
        }
        // One extra unit of gap between one order line and the next.
        y += 1;
    }

    t.setSize(0);
    // The summary is printed at normal size. Its return value r is the height below it, and every
    // later row is offset from r.
    const double r = printVatSummary(t, y, vatSummaryRows(amountsByVatRate(values)));
    t.setSize(-1);
    t.rule(r, kTicketRuleLength, kBlockX);
    t.right(kLabelEndX, r + 7, QStringLiteral("Base:"));
    t.right(kTicketAmountEndX, r + 7, boxAmount(ticket.base));
    t.right(kLabelEndX, r + 11, QStringLiteral("Cantidad IVA:"));
    t.right(kTicketAmountEndX, r + 11, boxAmount(ticket.vat));
    t.setSize(6, true);
    t.left(kBlockX, r + 17, QStringLiteral("TOTAL"));
    t.right(kTicketAmountEndX, r + 17, boxAmount(ticket.total));
    t.setSize(0);
    t.left(kBlockX, r + 29, QStringLiteral("Cantidad Entregada...: "));
    t.right(kTicketAmountEndX, r + 29, boxAmount(ticket.tendered));
    t.left(kBlockX, r + 33, QStringLiteral("Cantidad a Devolver..: "));
    t.right(kTicketAmountEndX, r + 33, boxAmount(ticket.change));
    t.rule(r + 37, kTicketRuleLength, kBlockX);
    t.footers(r + 48);
    t.feedLines();
    // The drawer opens only when APERTURA_CAJON holds some text, and it does so before the print
    // job is ended.
    if (!state().APERTURA_CAJON.isEmpty()) Abrir_Cajon();
    t.end();
    return true;
}

}  // namespace dunvar
