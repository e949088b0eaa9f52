#pragma once
// New documents made from stored ones: a budget duplicated under the next
// number, and several budgets or delivery notes merged into one new delivery
// note or invoice. The sources stay as they are. A duplicate moves no stock;
// a conversion into a kind that moves stock takes, with stock control, what
// the source lines had not taken (so a line's stock is taken once along the
// chain budget, delivery note, invoice). Each new
// document (header and every line) is written in one transaction under the
// kind's next free number, dated the day given.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include "platform/Outcome.h"
#include "salesdocs/DocumentKinds.h"

namespace dunvar {

// The new document's number; or, with nothing written, the refusal
// SourceMissing (a source that does not exist: its number is the detail) or a
// failure of the database.
enum class CopyRefusal { SourceMissing = 1 };
using CopyResult = dv::Result<qint64>;
// The source a copy was refused for (0 for any other failure).
qint64 missingSource(const CopyResult& result);

// A copy of document `source` of the kind: its customer, type, job, payment
// method, observations and lines (with their line numbers).
CopyResult duplicateDocument(QSqlDatabase db, const DocumentKind& kind, qint64 source,
                             const QString& fiscalYear, const QDate& today);

// The word a conversion's separator lines and messages name a source kind
// by: "PRESUPUESTO" for budgets, "ALBARAN" for delivery notes, empty for
// anything else.
QString conversionSourceWord(const QString& sourceHeaderTable);

// One new document of kind `to` holding, for each source in the order given
// (a number may come twice), a separator line naming it followed by its
// lines; the lines are numbered 1, 2, 3 ... across the whole document. The
// header (customer and the rest) is that of the last source in the list.
// Every source must exist, otherwise nothing is written.
CopyResult convertDocuments(QSqlDatabase db, const DocumentKind& from, const DocumentKind& to,
                            const QList<qint64>& sources, const QString& fiscalYear, const QDate& today,
                            bool stockControl);

}  // namespace dunvar
