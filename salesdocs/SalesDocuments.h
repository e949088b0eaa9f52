#pragma once
// Rules of the sales documents, apart from any window: the list statement and
// its filters, the five totals, document numbers, storing a header (with a
// changed number) and deleting a document. Each takes the company database
// and a document kind, whose table names are the only names put in SQL text;
// every value is bound.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>

#include "platform/Outcome.h"
#include "salesdocs/DocumentKinds.h"
#include "windowparts/ListedDocuments.h"

namespace dunvar {

// A statement with its bound values.
struct BoundQuery {
    QString sql;
    QVariantList params;
};

// ---- Totals ---------------------------------------------------------------
// The five sums over a document's lines, in their fixed order: base, VAT,
// withholding, surcharge, total. Unrounded; NULL (an invalid QVariant) for a
// document without lines.
struct DocumentTotals {
    QVariant base, iva, retencion, recargo, total;
    bool hasLines() const { return base.isValid() && !base.isNull(); }
};
BoundQuery totalsQuery(const DocumentKind& kind, qint64 number);
// A failure when the lines could not be read.
dv::Result<DocumentTotals> documentTotals(QSqlDatabase db, const DocumentKind& kind, qint64 number);

// ---- The list -------------------------------------------------------------
// The condition of a list filter on a date column and a party-name column
// (every value bound). A range condition (fiscal year, a whole day, month or
// year) says so, for the caller's choice of grouping.
struct ListCondition {
    QString where;
    QVariantList params;
    bool dateRange = false;
};
ListCondition listCondition(ListFilter filter, const QString& value, const QString& dateColumn,
                            const QString& nameColumn);
// One row per header: number, date, customer name and tax id, type, then the
// five sums; ascending by number.
BoundQuery listQuery(const DocumentKind& kind, ListFilter filter, const QString& value);
// Names of the ten list columns, in row order (the sums are S_BASE, S_IVA,
// S_RET, S_REQ, S_TOTAL, as in the totals statement).
QStringList listColumns();
// The list's amount format, empty for a document without lines.
QString listAmountText(const QVariant& sum);

// The date range [from, to) that a fiscal year's four digits stand for;
// nothing when the text is not a year.
std::optional<std::pair<QString, QString>> fiscalYearRange(const QString& year);

// A date search for a whole day, month or year ("07/03/2024", "03/2024",
// "2024") as the range of ISO dates [from, to) it stands for, so that a date
// index serves it; nothing for any other text, which is matched inside the
// date as shown (dateAsShown).
std::optional<std::pair<QString, QString>> dateSearchRange(const QString& text);
// SQL expression of an ISO date column as the day/month/year text the user
// reads and types.
QString dateAsShown(const QString& column);

// ---- Numbers --------------------------------------------------------------
// The number of the next new document of the kind: the highest number dated
// in the fiscal year plus one, or today's year followed by 0001 when the year
// has none. A number already stored is never given again: the next one is
// then the highest stored number with the same four-digit year plus one.
// Fails when the stored numbers cannot be read, never guessing one.
dv::Result<qint64> nextDocumentNumber(QSqlDatabase db, const DocumentKind& kind, const QString& fiscalYear,
                                      const QDate& today);
// Whether a document of the kind has the number; a failed read is a failure.
dv::Result<bool> documentStored(QSqlDatabase db, const DocumentKind& kind, qint64 number);

// ---- Storing a header -------------------------------------------------------
struct DocumentHeader {
    qint64 number = 0;
    QVariant fecha;  // ISO date text, or NULL
    QVariant cliente;
    QVariant tipo;
    QVariant formaPago;
    QVariant obser;
};
// Why storing a header was refused, where the user can put it right.
enum class StoreRefusal { NumberInUse = 1 };
// Stores a header in one transaction. `linesNumber` is the number the
// document's lines are stored under (the number it was opened or started
// with); when the header's number differs, its lines (and, for an invoice,
// the serial numbers sold on them) move to the new number with it. A number
// that another document already has is refused and nothing changes.
// `isNew` inserts the header, otherwise the header stored under linesNumber is
// rewritten.
dv::Outcome storeDocumentHeader(QSqlDatabase db, const DocumentKind& kind, const DocumentHeader& header,
                                qint64 linesNumber, bool isNew);

// ---- Deleting ---------------------------------------------------------------
// Deletes a document's lines and header in one transaction; when
// giveStockBack each line gives back exactly what it took from stock (nothing
// for a budget's). Any failure leaves the document and the stock as they were.
dv::Outcome deleteDocument(QSqlDatabase db, const DocumentKind& kind, qint64 number, bool giveStockBack);

// ---- Formats ----------------------------------------------------------------
// Display format of unit prices for the company's number of decimals.
QString priceFormat(int decimales);

}  // namespace dunvar
