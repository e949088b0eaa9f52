/*
 * Lays out the shop's ticket and gift ticket on a TicketFrame, placing each text at a y position
 * down the roll. printShopTicket checks the printer and the lines, reads every serial number, then
 * draws the header, lines, VAT summary, totals, tendered amount and change, footers and feed, and
 * runs the drawer pulse before ending the job. The Imprimir_ commands build a ShopTicket from what
 * the FrmTickets window shows, through shownShopTicket.
 */
#include "pos/ShopTicketPrint.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSqlRecord>

#include "docprint/Impresiones.h"
#include "docprint/TicketFrame.h"
#include "docprint/VatSummary.h"
#include "platform/Database.h"
#include "platform/Spanish.h"
#include "pos/FrmTickets.h"
#include "shell/ProgramState.h"

namespace dunvar {

namespace {

using dv::Money;

// Shared by both layouts when the ticket has no lines.
const QString kNoLinesToPrint = QStringLiteral("No hay articulos que imprimir");

// The header block both layouts open with, at the base size.
void printHeaderBlock(TicketFrame& f, const ShopTicket& t) {
    f.left(kTicketTextX, 39, QStringLiteral("Factura Simplif. Num. : ") + QString::number(t.number));
    f.left(kTicketTextX, 44, QStringLiteral("Fecha y Hora : ") + t.date + QLatin1Char(' ') + t.time);
    f.left(kTicketTextX, 49, QStringLiteral("Le Atendio  : ") + t.vendor);
    f.left(kTicketTextX, 54, QStringLiteral("Forma de Pago: ") + t.paymentForm);
}

// A VAT-inclusive amount as the ticket prints it.
Money asPrinted(Money amount, double vatPercent, bool vatIncluded) {
    // Without the VAT-included switch, netOfVat takes the line's VAT rate off the amount.
    return vatIncluded ? amount : netOfVat(amount, vatPercent);
}

// The serial numbers sold on each line, read before the job starts so that a
// query that cannot run stops the print instead of leaving half a ticket.
std::optional<QList<QStringList>> serialNumbers(QSqlDatabase db, const ShopTicket& t) {
    // Holds one list per ticket line, in the same order, so index i here matches t.lines[i] when
    // the lines print.
    QList<QStringList> all;
    for (const TicketLine& line : t.lines) {
        const auto rowsRead = dv::sqlRecords(
            db,
            QStringLiteral("SELECT COD_NS FROM T_NSerie WHERE CPER_NS = ? AND IDPER_NS = ? ORDER BY ID_NS"),
            {t.number, line.id});
        // A single failed query discards every list read so far.
        if (!rowsRead) return std::nullopt;
        const QList<QSqlRecord>& rows = *rowsRead;
        QStringList serials;
        for (const QSqlRecord& r : rows) serials << r.value(0).toString();
        all << serials;
    }
    return all;
}

}  // namespace

bool ticketPricesIncludeVat() {
    // Text that is empty or not a number gives no value, so the switch is off.
    const auto v = dv::parseNumber(state().PRECIOIVA_INCLUIDO_EN_TICKETS.trimmed());
    return v && !qFuzzyIsNull(*v);
}

void printShopTicket(QSqlDatabase db, const ShopTicket& t, const std::function<void()>& openDrawer) {
    // When no ticket printer is chosen, nothing is drawn and nothing is reported here.
    if (!chooseTicketPrinter(kTicketPrinterMissingShop)) return;
    if (t.lines.isEmpty()) {
        reportPrintProblem(kNoLinesToPrint);
        return;
    }
    // Read before the TicketFrame exists, so a failed read leaves nothing started.
    const auto serials = serialNumbers(db, t);
    if (!serials) {
        reportPrintError(QStringLiteral("No se pudieron leer los numeros de serie del ticket"));
        return;
    }
    const bool vatIncluded = ticketPricesIncludeVat();

    TicketFrame f;
    printHeaderBlock(f, t);
    f.rule(59);
    f.left(kTicketTextX, 63, QStringLiteral("Cant.  Descripcion"));
    f.right(kTicketAmountEndX, 63, QStringLiteral("Importe"));
    f.rule(67);

    // Line rows use the smaller size; the VAT summary below switches back to size 0.
    f.setSize(-1);
    QList<TicketLineValues> values;
    // The first line row starts one step below the rule drawn at 67.
    double y = 67 + kTicketRowStep;
    for (int i = 0; i < t.lines.size(); ++i) {
        const TicketLine& line = t.lines[i];
        // Kept in line order so the VAT summary and the totals are worked out from the same values
        // the rows print.
        values << lineValues(line);
        const TicketAmounts a = lineAmounts(values.last());
        const QString units = dv::toSpanishText(line.units);
        f.right(kTicketQuantityEndX, y, units);
        // The amount before the discount: the discount row below takes it off.
        f.right(kTicketAmountEndX, y, asPrinted(a.gross, line.vat, vatIncluded).toString(2));
        // printDescription returns the y below the description, which may take more than one row.
        y = f.printDescription(y, line.description);
        // The unit sub-line appears only for more than one unit. Fractional units up to 1, such as
        // 0.5, print no unit price.
        if (line.units > 1) {
            const Money unitPrice = asPrinted(line.price, line.vat, vatIncluded);
            f.left(kTicketSubLineX, y,
                   QStringLiteral("( ") + units + QStringLiteral(" Unid x ") + unitPrice.toString(2) +
                       QStringLiteral(" \u20AC )"));
            y += kTicketRowStep;
        }
        if (!qFuzzyIsNull(line.discount)) {
            // On the same basis as the line amounts, so that the printed rows
            // add up to the printed total.
            f.left(kTicketDescriptionX, y, dv::toSpanishText(line.discount) + QStringLiteral("% Descuento"));
            // Printed as plain text with a minus sign, on the same basis as the gross amount above
            // it.
            f.right(kTicketAmountEndX, y, (-asPrinted(a.discount, line.vat, vatIncluded)).toPlainText(2));
            y += kTicketRowStep;
        }
        // The serials for this line come from the list read before printing, at the same index.
        for (const QString& serial : (*serials)[i]) {
            f.left(kTicketSubLineX, y, QStringLiteral("S/N ") + serial);
            y += kTicketRowStep;
        }
        // Adds a one-unit gap between lines.
        y += 1;
    }

    f.setSize(0);
    // printVatSummary returns the y below the summary; every row after it is placed relative to r.
    const double r = printVatSummary(f, y, vatSummaryRows(amountsByVatRate(values)));
    // The totals come from the same values as the summary, so base, VAT and total agree with it.
    const TicketAmounts sums = ticketAmounts(values);
    f.setSize(-1);
    f.rule(r + 3);
    f.right(50, r + 7, QStringLiteral("Base:"));
    f.right(kTicketAmountEndX, r + 7, sums.base.toCurrency());
    f.right(50, r + 11, QStringLiteral("Cantidad IVA:"));
    f.right(kTicketAmountEndX, r + 11, sums.vat.toCurrency());
    f.setSize(6, true);
    f.left(kTicketTextX, r + 17, QStringLiteral("  Total "));
    f.right(kTicketAmountEndX, r + 17, sums.total.toCurrency());
    f.setSize(0);
    // An empty or unreadable tendered amount still prints both labels; the
    // amounts stand in the amount column under the total.
    const auto tendered = Money::parse(t.tendered.trimmed());
    f.left(kTicketTextX, r + 29, QStringLiteral("Cantidad Entregada...: "));
    f.left(kTicketTextX, r + 33, QStringLiteral("Cantidad a Devolver..: "));
    if (tendered) {
        f.right(kTicketAmountEndX, r + 29, tendered->toCurrency());
        // Change is worked out against the total rounded to two decimals, to match the printed
        // total. For example, a tendered 20.00 against a total of 17.456 (printed 17.46) gives
        // 2.54.
        f.right(kTicketAmountEndX, r + 33, (*tendered - sums.total.rounded(2)).toCurrency());
    }
    f.rule(r + 37);
    f.footers(r + 48);
    f.feedLines();
    // Runs only when APERTURA_CAJON holds something. The caller's openDrawer replaces
    // Abrir_Cajon(true), and either one runs after the feed but before end(), while the job is
    // still open.
    if (!state().APERTURA_CAJON.isEmpty()) {
        if (openDrawer)
            openDrawer();
        else
            Abrir_Cajon(true);
    }
    f.end();
}

void printGiftTicket(const ShopTicket& t) {
    if (!chooseTicketPrinter(kTicketPrinterMissingShop)) return;
    if (t.lines.isEmpty()) {
        reportPrintProblem(kNoLinesToPrint);
        return;
    }
    // Both rules around the title are shortened to this length, at the large size.
    constexpr int kGiftRuleLength = 25;
    TicketFrame f;
    printHeaderBlock(f, t);
    f.setSize(5, true);
    f.rule(56, kGiftRuleLength);
    f.centred(kTicketCentreX, 63, QStringLiteral(" * * TICKET REGALO * * "));
    f.rule(67, kGiftRuleLength);
    f.setSize(-1);
    f.footers(75);
    f.feedLines();
    f.end();
}

ShopTicket shownShopTicket(const FrmTickets& w) {
    ShopTicket t;
    // A ticket number of 0 leaves the lines empty, so printing reports that there are no articles
    // instead of reading lines.
    t.number = w.shownTicket();
    t.date = w.TxtFinal[1]->text();
    t.time = w.TxtFinal[2]->text();
    t.vendor = w.Vendedor;
    t.paymentForm = w.CmbFormaPago->currentText();
    if (t.number != 0) t.lines = w.lines();
    t.tendered = w.TxtEntregado->text();
    return t;
}

void Imprimir_Ticket(FrmTickets& w) {
    printShopTicket(companyDb(), shownShopTicket(w));
    // After printing, the window refreshes itself from the text in TxtFinal[0].
    w.Actualizar_Datos(w.TxtFinal[0]->text());
}

void Imprimir_Ticket_Regalo(FrmTickets& w) {
    printGiftTicket(shownShopTicket(w));
}

}  // namespace dunvar
