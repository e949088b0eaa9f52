/*
 * Runs one SQL statement directly on the sqlite3 handle that a QSqlDatabase's driver exposes. It
 * binds the parameters by position and hands each result row to a callback through a RowView that
 * wraps the statement. RowView reads columns with sqlite3_column_* on that statement, so it means
 * something only between a step that returned a row and the next step. The statement is finalized
 * before eachRow returns.
 */
#include "platform/RowReader.h"

#include <sqlite3.h>

#include <QSqlDriver>

namespace dv {

namespace {
sqlite3_stmt* statement(void* st) {
    return static_cast<sqlite3_stmt*>(st);
}
}  // namespace

bool RowView::isNull(int column) const {
    return sqlite3_column_type(statement(st_), column) == SQLITE_NULL;
}
qint64 RowView::integer(int column) const {
    return sqlite3_column_int64(statement(st_), column);
}
double RowView::real(int column) const {
    return sqlite3_column_double(statement(st_), column);
}
QString RowView::text(int column) const {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(statement(st_), column));
    // sqlite3_column_text gives null for a NULL value. The byte count is taken after the text, as
    // SQLite requires.
    return t ? QString::fromUtf8(t, sqlite3_column_bytes(statement(st_), column)) : QString();
}

Outcome eachRow(QSqlDatabase db, const QString& sql, const QVariantList& params,
                const std::function<void(const RowView&)>& onRow) {
    const QString failure = QStringLiteral("No se han podido leer los datos.");
    if (!db.isValid() || !db.isOpen()) return Outcome::failure(failure);
    const QVariant handle = db.driver()->handle();
    // The type name is checked because the cast on the next line is only right for a SQLite
    // driver's handle.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return Outcome::failure(failure);
    sqlite3* engine = *static_cast<sqlite3* const*>(handle.constData());
    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(engine, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK)
        return Outcome::failure(failure, QString::fromUtf8(sqlite3_errmsg(engine)));
    // SQLite parameters count from 1. Types not listed here, such as dates or ULongLong, are bound
    // as the text of toString.
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params.at(i);
        if (v.isNull()) {
            sqlite3_bind_null(st, i + 1);
        } else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
            sqlite3_bind_double(st, i + 1, v.toDouble());
        } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong ||
                   v.typeId() == QMetaType::UInt || v.typeId() == QMetaType::Bool) {
            sqlite3_bind_int64(st, i + 1, v.toLongLong());
        } else {
            const QByteArray t = v.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, because t is destroyed at the end of
            // this iteration.
            sqlite3_bind_text(st, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
    }
    // One view serves every row, because it reads whatever row the statement is on.
    const RowView row(st);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) onRow(row);
    // SQLITE_DONE is the normal end; any other code stops the loop. The rows handed over before it
    // have already reached onRow. The message is read before finalize frees the statement.
    const QString error = rc == SQLITE_DONE ? QString() : QString::fromUtf8(sqlite3_errmsg(engine));
    sqlite3_finalize(st);
    if (!error.isEmpty()) return Outcome::failure(failure, error);
    return {};
}

}  // namespace dv
