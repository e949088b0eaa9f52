// The totals block on the last page of an A4 sales document.
#include "docprint/DocumentPrint.h"
#include "platform/Spanish.h"
#include "platform/TextPlacement.h"

namespace dunvar {

namespace {

void right(dv::Printer& p, double x, double y, const QString& text) {
    dv::Imprimir_Texto(p, x, y, text, dv::AlignEndsAtX, dv::AlignTopAtY);
}

// The columns of the block: base, VAT, withholding, surcharge, total.
constexpr double kColumnEnds[5] = {60, 93, 126, 160, 194};

// The five values are right-aligned at the column ends. When boldTotal is set, only the total is
// bold, and bold is cleared afterwards in either case.
void printSums(dv::Printer& p, double y, const DocumentSums& s, const QString& format, bool boldTotal) {
    const dv::Money values[5] = {s.base, s.vat, s.withholding, s.surcharge, s.total};
    for (int i = 0; i < 5; ++i) {
        if (i == 4 && boldTotal) p.setFontBold(true);
        right(p, kColumnEnds[i], y, totalsAmountText(values[i], format));
    }
    p.setFontBold(false);
}

}  // namespace

int priceFormatDecimals(const QString& priceFormat) {
    const qsizetype point = priceFormat.indexOf(QLatin1Char('.'));
    // The count is taken after the first point: "###,##0.00" has size 10 and the point at 7, so 10
    // − 7 − 1 = 2 decimals.
    return point < 0 ? 0 : int(priceFormat.size() - point - 1);
}

QString totalsAmountText(dv::Money amount, const QString& priceFormat) {
    return amount.toString(priceFormatDecimals(priceFormat)) + QStringLiteral("€");
}

void printDocumentTotals(dv::Printer& p, const PrintedDocument& doc, const DocumentPrintOptions& options) {
    const QString& format = options.priceFormat;
    // There is one row per VAT rate from 230 mm, 5 mm apart; the rule goes under them and the
    // grand totals 1 mm lower. With two rates: rows at 230 and 235, rule at 240, totals at 241.
    double y = 230;
    p.setFontSize(10);
    p.setFontBold(false);
    for (const RateSums& rate : sumsByVatRate(doc.lines)) {
        right(p, 25, y, dv::toSpanishText(rate.rate) + QStringLiteral(" % IVA"));
        printSums(p, y, rate.sums, format, false);
        y += 5;
    }
    p.line(20, y, 200, y, Qt::black);
    y += 1;

    p.setFontSize(11);
    const char* labels[5] = {"BASE IMP.", "I.V.A.", "RET.", "R.E.", "TOTAL"};
    // The column labels stay at 226, just under the 225 rule, however many rate rows follow.
    for (int i = 0; i < 5; ++i) right(p, kColumnEnds[i], 226, QString::fromLatin1(labels[i]));
    printSums(p, y, documentSums(doc.lines), format, true);

    p.setFontSize(8);
    p.setFontBold(true);
    dv::Imprimir_Texto(p, 10, 251, QStringLiteral("Observaciones:"), dv::AlignStartsAtX, dv::AlignTopAtY);
    p.setFontBold(false);
    // The observations are one text at 255 mm; when they are empty, only the title prints.
    if (!doc.obser.isEmpty()) dv::Imprimir_Texto(p, 10, 255, doc.obser, dv::AlignStartsAtX, dv::AlignTopAtY);
}

}  // namespace dunvar
