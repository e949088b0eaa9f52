#pragma once
// Rules of the workshop intake records (T_ENTRADATALLER), apart from any
// window: the next number, storing a record from the editor's boxes,
// deleting one, and its print on the ticket roll.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/Money.h"
#include "platform/Outcome.h"
#include "purchases/NumberedRecords.h"

namespace dunvar {

inline const QString kWorkshopTable = QStringLiteral("T_ENTRADATALLER");
inline constexpr int kWorkshopFieldCount = 11;

// The columns in their fixed order, with the editor's input limits.
const QStringList& workshopColumns();
const QList<int>& workshopFieldLengths();  // 0 for the number and the total

// The register's description for the shared numbered-record rules.
const NumberedTable& workshopTable();

// The highest number in the whole table plus one (1 for an empty table), so
// a number freed by a delete is never given again while a higher one exists.
dv::Result<qint64> nextWorkshopNumber(QSqlDatabase db);

// A record as the editor's eleven boxes hold it.
struct WorkshopBoxes {
    QStringList texts;  // kWorkshopFieldCount texts, box i for column i
};

using WorkshopRefusal = NumberedRefusal;

// Stores the boxes as the record `original` (nothing for a new one): an empty
// box leaves its column as it is (NULL for a new record); the total is kept
// to the cent. The number may be changed by the user but must stay unique.
dv::Outcome storeWorkshopRecord(QSqlDatabase db, const WorkshopBoxes& boxes, std::optional<qint64> original);
dv::Outcome deleteWorkshopRecord(QSqlDatabase db, qint64 number);

// The rows in number order, every column.
QList<QSqlRecord> workshopRows(QSqlDatabase db, QString* error = nullptr);

// Prints one record on the configured ticket printer under the letterhead.
// Missing printer and an empty list are reported and print nothing.
void printWorkshopTicket(const std::optional<QSqlRecord>& row);

}  // namespace dunvar
