/*
 * Keeps the rules for registers whose rows are keyed by a whole number in column 0, driven by a
 * NumberedTable description. Queries are built by pasting in the description's table and column
 * names, while record values are always bound as parameters. storeNumberedRecord checks every box
 * first, then opens one immediate transaction. Inside it the function checks the number, inserts
 * or renumbers the row by its key and writes each non-empty column in turn. The other functions
 * read the next number, one record or all rows, delete by number, and turn a stored value back
 * into box text.
 */
#include "purchases/NumberedRecords.h"

#include "platform/Database.h"
#include "platform/Money.h"
#include "platform/Spanish.h"
#include "platform/Transaction.h"

namespace dunvar {

namespace {

// The table and column names below come from the fixed descriptions of the
// registers, never from what a user typed.
QString numberColumn(const NumberedTable& t) {
    return t.columns.at(0);
}

// Every database failure during a save gets this one message naming the record; the driver's text
// is kept apart as the detail.
dv::Outcome cannotSave(const NumberedTable& t, const QString& detail) {
    return dv::Outcome::failure(NumberedRefusal::Database,
                                QStringLiteral("No se ha podido grabar %1.").arg(t.recordName), detail);
}

}  // namespace

dv::Result<qint64> nextRecordNumber(QSqlDatabase db, const NumberedTable& t) {
    const auto v = dv::sqlValue(db, QStringLiteral("SELECT MAX(%1) FROM %2").arg(numberColumn(t), t.table));
    if (!v)
        return dv::Result<qint64>::failure(QStringLiteral("No se han podido leer %1.").arg(t.recordsName),
                                           v.outcome().detail());
    // A missing value and a NULL MAX are treated alike: both mean the table has no rows.
    const QVariant last = v.value().value_or(QVariant());
    // An empty table gives 1; with 3, 7 and 9 stored the next is 10.
    return last.isNull() ? qint64(1) : last.toLongLong() + 1;
}

dv::Outcome storeNumberedRecord(QSqlDatabase db, const NumberedTable& t, QStringList texts,
                                std::optional<qint64> original) {
    // Trailing texts that are missing are padded as empty, so their columns are left as they are.
    const int count = int(t.columns.size());
    while (texts.size() < count) texts << QString();
    bool ok = false;
    // The number must be a positive whole number once trimmed: " 7 " gives 7, while "0", "-2" and
    // "7a" are refused.
    const qint64 number = texts.at(0).trimmed().toLongLong(&ok);
    if (!ok || number <= 0)
        return dv::Outcome::failure(NumberedRefusal::BadNumber, t.badNumber.arg(texts.at(0)));

    // Every box is checked before anything is written.
    QList<QVariant> values(count);
    for (int i = 1; i < count; ++i) {
        const QString text = texts.at(i);
        if (text.trimmed().isEmpty()) continue;
        if (i == t.amountColumn) {
            const auto amount = dv::Money::parse(text.trimmed());
            if (!amount) return dv::Outcome::failure(NumberedRefusal::BadAmount, t.badAmount.arg(text));
            // An amount that parses is rounded to two decimals and stored as a double.
            values[i] = amount->rounded(2).toDouble();
        } else if (i == t.dateColumn) {
            const auto date = dv::parseDate(text.trimmed());
            if (!date) return dv::Outcome::failure(NumberedRefusal::BadDate, t.badDate.arg(text));
            // With dateKeptAsTyped the untrimmed text is stored once it reads as a date; otherwise
            // the ISO form of the parsed date is stored.
            values[i] = t.dateKeptAsTyped ? QVariant(text) : QVariant(dv::isoDate(*date));
        } else if (!text.isEmpty()) {
            values[i] = text;
        }
    }

    const QString key = numberColumn(t);
    // All checks on the texts have passed before this point, so only the number check and the
    // writes happen inside the transaction.
    return dv::inTransaction(
        db,
        [&]() -> dv::Outcome {
            // The check runs only for a new record or a changed number. Saving record 5 as 5 skips
            // it; saving it as 8 is refused when 8 already exists.
            if (!original || *original != number) {
                const auto taken = dv::sqlValue(
                    db, QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(t.table, key), {number});
                if (!taken) return cannotSave(t, taken.outcome().detail());
                if (taken.value())
                    return dv::Outcome::failure(NumberedRefusal::NumberTaken, t.numberTaken.arg(number),
                                                QString::number(number));
            }
            if (!original) {
                // A new record is inserted with only its number, and the other columns follow as
                // updates, so the columns of empty boxes stay NULL.
                const auto r = dv::sqlExec(
                    db, QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(t.table, key), {number});
                if (!r.ok) return cannotSave(t, r.error);
            } else if (*original != number) {
                const auto r =
                    dv::sqlExec(db, QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(t.table, key),
                                {number, *original});
                // A renumbering must touch exactly one row; touching no row is reported as a
                // failure to save.
                if (!r.ok || r.rowsAffected != 1) return cannotSave(t, r.error);
            }
            for (int i = 1; i < count; ++i) {
                if (values.at(i).isNull()) continue;
                // Each filled column is its own UPDATE, keyed by the new number because any
                // renumbering has already happened above.
                const auto r = dv::sqlExec(
                    db,
                    QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(t.table, t.columns.at(i), key),
                    {values.at(i), number});
                if (!r.ok) return cannotSave(t, r.error);
            }
            return dv::Outcome::success();
        },
        dv::TransactionMode::Immediate);
}

dv::Outcome deleteNumberedRecord(QSqlDatabase db, const NumberedTable& t, qint64 number) {
    // A number that is not stored is not an error here: the statement succeeds and touches no row.
    const auto r = dv::sqlExec(
        db, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(t.table, numberColumn(t)), {number});
    if (!r.ok)
        return dv::Outcome::failure(NumberedRefusal::Database,
                                    QStringLiteral("No se ha podido borrar %1.").arg(t.recordName), r.error);
    return dv::Outcome::success();
}

dv::Result<QList<QSqlRecord>> numberedRows(QSqlDatabase db, const NumberedTable& t) {
    // ORDER BY 1 sorts by the first column, the number.
    auto rows = dv::sqlRecords(db, QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(t.table));
    if (!rows)
        return dv::Result<QList<QSqlRecord>>::failure(
            QStringLiteral("No se han podido leer %1.").arg(t.recordsName), dv::cause(rows.outcome()));
    return rows;
}

dv::Result<std::optional<QSqlRecord>> numberedRecord(QSqlDatabase db, const NumberedTable& t, qint64 number) {
    const auto rows = dv::sqlRecords(
        db, QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(t.table, numberColumn(t)), {number});
    if (!rows)
        return dv::Outcome::failure(
            QStringLiteral("No se ha podido leer %1 numero %2.").arg(t.recordName).arg(number),
            dv::cause(rows.outcome()));
    // No row of that number is still a success, carried as an empty optional, so callers can tell
    // it apart from a read failure.
    if (rows->isEmpty()) return std::optional<QSqlRecord>();
    return std::optional<QSqlRecord>(rows->first());
}

QString numberedFieldText(const NumberedTable& t, int column, const QVariant& value) {
    // A NULL shows as an empty text in every column.
    if (value.isNull()) return {};
    if (column == t.amountColumn) return dv::Money::fromVariant(value).toString(2);
    if (column == t.dateColumn) {
        // A date that does not read as one is shown as it was stored.
        const auto date = dv::parseDate(value.toString());
        return date ? dv::formatDate(*date) : value.toString();
    }
    return value.toString();
}

}  // namespace dunvar
