#pragma once
// The VAT summary block that the shop ticket, the bar ticket, the invoice on
// the ticket roll and the till report share: two rules, the column titles
// "IVA", "Base Imp." and "Cant.IVA", then one row per VAT rate.
#include <QList>

#include "docprint/TicketFrame.h"
#include "platform/Money.h"

namespace dunvar {

struct VatSummaryRow {
    double rate = 0;  // percent
    dv::Money base;
    dv::Money vat;
};

// Prints the block below `top` (the row after the layout's lines): rules at
// top + 3 and top + 8 in the caller's current font size, the titles at
// top + 7 and the rows from top + 12, 4 mm apart, at the base size less 1:
// the rate and "%" ending at X 12, the base ending at X 40 and the VAT ending
// at X 63, amounts with `decimals` decimals and " €". Returns the row below
// the last rate (top + 12 + 4 per rate); the font is left at base - 1.
double printVatSummary(TicketFrame& frame, double top, const QList<VatSummaryRow>& rows, int decimals = 2);

// The rate as a ticket shows it: "21%", "10,5%".
QString vatRateText(double rate);

}  // namespace dunvar
