#pragma once
// A sales invoice on the ticket roll, for shops that print everything on
// their ticket printer: the letterhead, the invoice's number, date and
// payment form, the customer, the lines with their wrapped descriptions and
// serial numbers, the breakdown by VAT rate, the sums and the ticket footers.
// One copy, one job, on the current printer (the print window has chosen it).
#include <QString>

#include "docprint/DocumentPrint.h"

namespace dunvar {

// Prints the invoice on the current printer. The breakdown and the sums show
// the decimals of `priceFormat` followed by " €"; the line amounts always two.
// An invoice without lines prints nothing (the caller reports it).
void printRollInvoice(const PrintedDocument& invoice, const QString& priceFormat,
                      const PrintProgress& progress = {});

}  // namespace dunvar
