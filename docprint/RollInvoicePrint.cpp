#include "docprint/RollInvoicePrint.h"

#include "docprint/TicketFrame.h"
#include "docprint/VatSummary.h"
#include "platform/Spanish.h"

namespace dunvar {

namespace {

// The line list stands below the column titles; the first line one row lower.
constexpr double kLinesTop = 96;
// The totals' rules are a little shorter than the ticket's other rules.
constexpr int kTotalsRuleLength = 37;
constexpr double kSerialGap = 1.5;

void printHead(TicketFrame& f, const PrintedDocument& invoice) {
    f.left(kTicketTextX, 39, QStringLiteral("Factura Num. : ") + QString::number(invoice.number));
    f.left(kTicketTextX, 44,
           QStringLiteral("Fecha y Hora : ") +
               (invoice.fecha.isValid() ? dv::formatDate(invoice.fecha) : QString()));
    // An invoice records nobody who served: the label stands alone.
    f.left(kTicketTextX, 49, QStringLiteral("Le Atendio  : "));
    f.left(kTicketTextX, 54, QStringLiteral("Forma de Pago: ") + invoice.formaPago);
    f.rule(56);
    f.setSize(3, true);
    f.left(kTicketTextX, 60, QStringLiteral("* * DATOS DEL CLIENTE * *"));
    f.setSize(0);
    f.rule(62);
    // A customer row that has gone prints the invoice without its lines.
    if (const auto& c = invoice.customer) {
        f.left(kTicketTextX, 68, c->nombre);
        f.left(kTicketTextX, 73, c->domicilio);
        f.left(kTicketTextX, 78, c->cp + QStringLiteral("  ") + c->poblacion);
        f.left(kTicketTextX, 83, QStringLiteral("NIF/CIF:") + c->dni);
    }
    f.rule(84);
    f.rule(88);
    f.left(kTicketTextX, 92, QStringLiteral("Cant. Descripcion"));
    f.right(kTicketAmountEndX, 92, QStringLiteral("Importe"));
    f.rule(kLinesTop);
}

// One line: units and amount on its first row, the description's pieces one
// under the other, then its serial numbers. Returns the y below it.
double printLine(TicketFrame& f, const PrintedLine& line, double y) {
    // A column left empty in the row leaves its place empty on the roll.
    if (!line.unid.isNull()) f.right(kTicketQuantityEndX, y, dv::toSpanishText(line.units()));
    if (!line.unid.isNull() && !line.preunid.isNull())
        f.right(kTicketAmountEndX, y, line.amount().toString(2));
    y = f.printDescription(y, line.concepto);
    if (line.serials.isEmpty()) return y;
    y += kSerialGap;
    for (const QString& serial : line.serials) {
        f.left(kTicketSubLineX, y, QStringLiteral("S/N ") + serial);
        y += kTicketRowStep;
    }
    return y + kSerialGap;
}

}  // namespace

void printRollInvoice(const PrintedDocument& invoice, const QString& priceFormat,
                      const PrintProgress& progress) {
    if (invoice.lines.isEmpty()) return;
    auto report = [&](double percent) {
        if (progress) progress(qBound(0, int(percent), 100));
    };
    const int decimals = priceFormatDecimals(priceFormat);

    TicketFrame f;
    report(20);
    printHead(f, invoice);

    f.setSize(-1);
    const double step = 70.0 / double(invoice.lines.size());
    double progressDone = 20;
    double y = kLinesTop + kTicketRowStep;
    for (const PrintedLine& line : invoice.lines) {
        y = printLine(f, line, y);
        progressDone += step;
        report(progressDone);
    }

    f.setSize(0);
    QList<VatSummaryRow> rates;
    for (const RateSums& r : sumsByVatRate(invoice.lines)) rates.append({r.rate, r.sums.base, r.sums.vat});
    const double r = printVatSummary(f, y, rates, decimals);

    const DocumentSums sums = documentSums(invoice.lines);
    f.setSize(0);
    f.rule(r + 1, kTotalsRuleLength);
    f.left(kTicketTextX, r + 5, QStringLiteral("Suma Base............:"));
    f.right(kTicketAmountEndX, r + 5, sums.base.toCurrency(decimals));
    f.left(kTicketTextX, r + 9, QStringLiteral("Cantidad IVA.........:"));
    f.right(kTicketAmountEndX, r + 9, sums.vat.toCurrency(decimals));
    f.setSize(6, true);
    f.left(kTicketTextX, r + 14, QStringLiteral("TOTAL"));
    f.right(kTicketAmountEndX, r + 14, sums.total.toCurrency(decimals));
    f.setSize(0);
    f.rule(r + 18, kTotalsRuleLength);

    f.setSize(-1);
    f.footers(r + 27);
    f.feedLines();
    report(100);
    f.end();
}

}  // namespace dunvar
