#pragma once
// The journal entry of a sales document, as the editor hands it to the
// posting sheet: the customer's account in the debit for the total, sales
// and output VAT in the credit, withholding in the debit, and the
// equivalence surcharge in the credit on a row of its own, so that the entry
// balances. Amounts are rounded to cents and written as plain numbers with a
// decimal comma ("1210,5"), never as display text.
#include <QList>
#include <QString>

#include "journal/JournalPosting.h"
#include "salesdocs/SalesDocuments.h"

namespace dunvar {

inline const QString kSalesAccount = QStringLiteral("700000000");
inline const QString kOutputVatAccount = QStringLiteral("477000000");
inline const QString kWithholdingAccount = QStringLiteral("473000000");

// Rows 0 to 4 of the posting sheet (an empty row where a sum is 0): 0 the
// customer, 1 sales, 2 VAT, 3 withholding, 4 surcharge. `date` and `number`
// are written as the editor shows them.
QList<PostingRow> salesPostingRows(const QString& number, const QString& date, const QString& customerAccount,
                                   const DocumentTotals& totals);

}  // namespace dunvar
