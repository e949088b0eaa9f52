#pragma once
// The small registers kept from a list and an editor whose rows are keyed by
// a whole number in their first column (workshop intake records, receipts):
// the next number, storing a record from the editor's boxes, reading and
// deleting one. Apart from any window.
#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "platform/Outcome.h"

namespace dunvar {

struct NumberedTable {
    QString table;
    QStringList columns;    // in their fixed order; column 0 is the number
    int amountColumn = -1;  // kept to the cent; -1 for none
    int dateColumn = -1;    // checked and stored as a date; -1 for none
    // What the messages call one record and all of them: "la entrada a
    // taller", "las entradas a taller"; "el recibo", "los recibos".
    QString recordName;
    QString recordsName;
    // The refusals, with %1 for the typed text or the number.
    QString badNumber;
    QString badAmount;
    QString badDate;
    QString numberTaken;
    // The date column keeps the text as typed (once it reads as a real date)
    // instead of the stored date form.
    bool dateKeptAsTyped = false;
};

enum class NumberedRefusal { None, BadNumber, BadAmount, BadDate, NumberTaken, Database };

// The highest number in the whole table plus one (1 for an empty table), so
// a number freed by a delete is never given again while a higher one exists.
dv::Result<qint64> nextRecordNumber(QSqlDatabase db, const NumberedTable& t);

// Stores the boxes (one text per column) as the record `original` (nothing
// for a new one): an empty box leaves its column as it is (NULL for a new
// record). The number may be changed by the user but must stay unique.
dv::Outcome storeNumberedRecord(QSqlDatabase db, const NumberedTable& t, QStringList texts,
                                std::optional<qint64> original);
dv::Outcome deleteNumberedRecord(QSqlDatabase db, const NumberedTable& t, qint64 number);

// The rows in number order, every column.
dv::Result<QList<QSqlRecord>> numberedRows(QSqlDatabase db, const NumberedTable& t);
// One record; nothing when there is none of that number, a failure when it
// could not be read.
dv::Result<std::optional<QSqlRecord>> numberedRecord(QSqlDatabase db, const NumberedTable& t, qint64 number);

// How a stored value of a column shows in its box, in the grid and on paper:
// an amount with two decimals and grouped thousands, a date as day/month/year.
QString numberedFieldText(const NumberedTable& t, int column, const QVariant& value);

}  // namespace dunvar
