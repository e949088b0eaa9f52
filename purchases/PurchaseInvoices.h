#pragma once
// Rules of the purchase invoices, apart from any window: the amounts of a
// rate line, the invoice sums, the list statement and its filters, invoice
// numbers, storing a header, storing and deleting rate lines, deleting an
// invoice, and what the list hands to the income and expense entry sheet.
// Every value is bound; the only names in SQL text are the two fixed tables.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "masterdata/BookEntryHandOff.h"
#include "masterdata/HandOff.h"
#include "platform/Money.h"
#include "platform/Outcome.h"
#include "salesdocs/SalesDocuments.h"

namespace dunvar {

inline const QString kPurchaseHeaderTable = QStringLiteral("T_FACTCOMPRAS");
inline const QString kPurchaseLineTable = QStringLiteral("T_ARTFACTCOMP");

// The expense types the editor offers, in their order; the expense summaries
// compare GASTO with exactly these texts.
const QStringList& expenseTypes();

// ---- Rate lines -------------------------------------------------------------
// The amount that `percent` percent of the base comes to, rounded to cents
// half away from zero (0,05 at 50 % is 0,03).
dv::Money rateAmount(dv::Money base, double percent);
// The amount as its box shows it: "1.234,57 €".
QString rateAmountText(dv::Money amount);
// The amount box's text for a base and a percentage as typed; nothing when
// either is not a number (the box then keeps what it holds).
std::optional<QString> computedAmountText(const QString& baseText, const QString& percentText);

struct RateLine {
    dv::Money base;
    double iva = 0, ret = 0, refc = 0;
    dv::Money cIva, cRet, cRefc;
    // BASE + C_IVA - C_RET + C_REFC: withholding lowers it, surcharge raises it.
    dv::Money total() const { return base + cIva - cRet + cRefc; }
};
// The line of the entry boxes' texts (base, %VAT, VAT amount, %withholding,
// withholding amount, %surcharge, surcharge amount). An empty box counts 0;
// anything else that is not a number is refused with a message naming it.
dv::Result<RateLine> rateLineFromTexts(const QStringList& texts);

// Stores a new line under the invoice number, or rewrites the line whose
// rowid is given; gives back the line's rowid.
dv::Result<qint64> storeRateLine(QSqlDatabase db, qint64 invoice, const RateLine& line,
                                 std::optional<qint64> rowid);
dv::Outcome deleteRateLine(QSqlDatabase db, qint64 rowid);
// The editor's lines of one invoice, with their rowid as ID_LINEA first.
BoundQuery rateLinesQuery(qint64 invoice);

// ---- Sums -------------------------------------------------------------------
// The sums of one invoice's lines: S_BASE, S_IVA, S_RET, S_REFC, TOTAL_ART,
// all NULL for an invoice without lines.
BoundQuery invoiceSumsQuery(qint64 invoice);
// A sum as the list and the editor show it: "1.234,56", empty for none.
QString sumText(const QVariant& sum);

// ---- The list -----------------------------------------------------------------
// One row per header, ascending by number, in this order: COD_FACTC, FECHA,
// NOMBRE, DNI, S_BASE, S_IVA, S_RET, S_REFC, S_TOTAL, GASTO, OBRA, NFACT. An
// invoice without lines has NULL sums; one whose supplier is gone has no name.
// The name filter looks for the supplier's name.
BoundQuery purchaseListQuery(ListFilter filter, const QString& value);
const QStringList& purchaseListColumns();

// ---- Numbers ------------------------------------------------------------------
// The next number of the fiscal year: its four digits followed by one more
// than the highest sequence any stored invoice (or stray rate line) carries
// with that prefix, whatever its date; the year followed by 0001 when none.
// A year whose 9999 numbers are used up, or a fiscal year that is not a year,
// is refused.
dv::Result<qint64> nextPurchaseNumber(QSqlDatabase db, const QString& fiscalYear);
// Whether an invoice has the number; a failed read is a failure.
dv::Result<bool> purchaseStored(QSqlDatabase db, qint64 number);

// ---- Headers --------------------------------------------------------------------
struct PurchaseHeader {
    qint64 number = 0;
    QDate fecha;
    QVariant proveedor;
    QString nfact;
    QString gasto;
};
// Stores a header in one unit of work. A new invoice is inserted; when its
// number was changed from `linesNumber` (the number its lines were entered
// under), the lines move with it, and a number another invoice has is
// refused. A stored invoice is rewritten under its own number: changing it
// into another is refused. OBRA and TIPO are left as they are.
dv::Outcome storePurchaseHeader(QSqlDatabase db, const PurchaseHeader& header, qint64 linesNumber,
                                bool isNew);
// A new invoice closed without a supplier: its lines go with it. Lines of a
// number that has a stored header are never touched.
dv::Outcome dropUnsavedInvoiceLines(QSqlDatabase db, qint64 number);
// Deletes the invoice's rate lines and its header, both or neither.
dv::Outcome deletePurchaseInvoice(QSqlDatabase db, qint64 number);

// ---- Hand-offs ------------------------------------------------------------------
// What the purchase editor receives of a supplier row (from the supplier
// lookup, caller word "FactCompras", or when an invoice is opened): name,
// NIF, address, postcode and town, the account, the code into the header
// row, the expense account, the surcharge flag, and the invoice to be stored.
QList<HandOffWrite> supplierIntoPurchase(const QSqlRecord& row);
// What the list hands to the income and expense entry sheet for its current
// row (a list row in purchaseListColumns() order; an empty record when the
// list has none): "FACTURA Nº " with the supplier's number and name, income
// "0" and the invoice total as expense. A part with no value is left out.
BookEntryDraft purchaseBookEntry(const QSqlRecord& row);

}  // namespace dunvar
