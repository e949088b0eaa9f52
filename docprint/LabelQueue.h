#pragma once
// The price-label queue of the open company (T_IMPETIQUETA): articles waiting
// for their labels, in the order they were queued. Printing does not empty it;
// rows leave only when the user deletes them. A row has no key of its own
// (the same article may be queued twice), so each is named by its rowid.
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "docprint/LabelSheet.h"
#include "platform/Outcome.h"

namespace dunvar {

// The queue's rows, its rowid first under this name, in queued order.
inline const QString kLabelQueueSource = QStringLiteral(
    "SELECT rowid AS ID_IMP, COD_IMP, DES_IMP, PVP1_IMP, UNI_IMP, OTRO_IMP FROM T_IMPETIQUETA "
    "ORDER BY rowid");

// The number of labels as the user typed it: a whole number, 0 or more.
std::optional<int> parseLabelUnits(const QString& text);

// Adds one row at the end of the queue.
dv::Outcome queueLabel(QSqlDatabase db, const PriceLabel& label);
// Deletes the row of that rowid (none there: nothing happens).
dv::Outcome deleteQueuedLabel(QSqlDatabase db, qint64 rowId);
// Empties the queue.
dv::Outcome clearLabelQueue(QSqlDatabase db);
// The whole queue in queued order.
dv::Result<QList<PriceLabel>> readLabelQueue(QSqlDatabase db);

}  // namespace dunvar
