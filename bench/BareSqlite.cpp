/*
 * Gives the benchmarks a plain SQLite path to the benchmark company. bareDb opens one read-only
 * connection on first use and keeps it for the rest of the process. bareBind turns the program's
 * parameter list into SQLite bind calls. bareRun prepares a statement on that connection, binds
 * it, steps through every row reading each column, and finalizes it.
 */
#include "BareSqlite.h"

#include <benchmark/benchmark.h>

#include "BenchCompany.h"

namespace bench {

sqlite3* bareDb() {
    // The function-local static opens the connection on the first call only; every later call
    // returns the same handle.
    static sqlite3* db = [] {
        sqlite3* d = nullptr;
        sqlite3_open_v2(benchDatabasePath().toUtf8().constData(), &d, SQLITE_OPEN_READONLY, nullptr);
        return d;
    }();
    return db;
}

// SQLite numbers parameters from 1, so list entry i binds position i + 1. SQLITE_TRANSIENT makes
// SQLite copy the text, because t is destroyed at the end of each iteration.
void bareBind(sqlite3_stmt* st, const QVariantList& params) {
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params.at(i);
        if (v.typeId() == QMetaType::QString) {
            const QByteArray t = v.toString().toUtf8();
            sqlite3_bind_text(st, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        } else if (v.typeId() == QMetaType::Double) {
            sqlite3_bind_double(st, i + 1, v.toDouble());
        } else {
            // Every other type goes through toLongLong(). An invalid QVariant therefore binds 0,
            // not NULL.
            sqlite3_bind_int64(st, i + 1, v.toLongLong());
        }
    }
}

int bareRun(const QString& sqlText, const QVariantList& params) {
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = sqlText.toUtf8();
    // On a prepare failure nothing is bound or stepped.
    if (sqlite3_prepare_v2(bareDb(), sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) return -1;
    bareBind(st, params);
    int rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        // Each column is read with the accessor for its storage type, so the conversion cost is
        // part of the measure. DoNotOptimize keeps the reads from being dropped. NULL and blob
        // values are not read.
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER:
                    benchmark::DoNotOptimize(sqlite3_column_int64(st, c));
                    break;
                case SQLITE_FLOAT:
                    benchmark::DoNotOptimize(sqlite3_column_double(st, c));
                    break;
                case SQLITE_TEXT:
                    benchmark::DoNotOptimize(sqlite3_column_text(st, c));
                    break;
                default:
                    break;
            }
        }
        ++rows;
    }
    // A step error ends the loop just as SQLITE_DONE does, so the count is the number of rows read
    // before it.
    sqlite3_finalize(st);
    return rows;
}

}  // namespace bench
