/*
 * Lays out the shared VAT summary block on a TicketFrame, using the column ends and vertical gaps
 * fixed below, and formats the rates for its first column. Every text is right-aligned on its
 * column end.
 */
#include "docprint/VatSummary.h"

#include "platform/Spanish.h"

namespace dunvar {

namespace {
constexpr double kRateEndX = 12;
constexpr double kBaseEndX = 40;
constexpr double kFirstRuleGap = 3;
constexpr double kSecondRuleGap = 8;
constexpr double kTitlesGap = 7;
constexpr double kFirstRowGap = 12;
}  // namespace

QString vatRateText(double rate) {
    return dv::toSpanishText(rate, 2) + QLatin1Char('%');
}

double printVatSummary(TicketFrame& frame, double top, const QList<VatSummaryRow>& rows, int decimals) {
    frame.rule(top + kFirstRuleGap);
    frame.rule(top + kSecondRuleGap);
    // The rules are drawn before the font shrinks, so they keep the caller's size. The titles and
    // rows use base - 1, which is left set for the caller.
    frame.setSize(-1);
    frame.right(kRateEndX, top + kTitlesGap, QStringLiteral("IVA"));
    frame.right(kBaseEndX, top + kTitlesGap, QStringLiteral("Base Imp."));
    frame.right(kTicketAmountEndX, top + kTitlesGap, QStringLiteral("Cant.IVA"));
    double y = top + kFirstRowGap;
    for (const VatSummaryRow& row : rows) {
        frame.right(kRateEndX, y, vatRateText(row.rate));
        frame.right(kBaseEndX, y, row.base.toCurrency(decimals));
        frame.right(kTicketAmountEndX, y, row.vat.toCurrency(decimals));
        // With top 100 and two rates, the rows print at 112 and 116 and the function returns 120.
        y += kTicketRowStep;
    }
    return y;
}

}  // namespace dunvar
