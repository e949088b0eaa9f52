/*
 * Opens and caches one SQLite connection per database file, keyed by the lower-cased resolved
 * path, and runs statements on it with positional bound values. Data-link files are small text
 * files whose Data Source line names the database, resolved against the link's own folder. Reads
 * go through readRows, which first tries a thread-local cache of prepared statements per
 * connection and falls back to a fresh query; the fresh path is also the one that supplies error
 * text. Closing or remaking a connection must drop its cached statements first, so every removal
 * calls forgetPreparedReads. Disk-full errors become the file layer's ENOSPC text throughout.
 */
#include "platform/Database.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>
#include <cerrno>
#include <memory>
#include <unordered_map>

#include "platform/Files.h"
#include "platform/SqlLike.h"
#include "platform/TextFile.h"

namespace dv {

namespace {
void forgetPreparedReads(const QString& connection);
// Lower-casing makes paths that differ only in case share one connection. The "dv:" prefix lets
// closeAllDatabases tell these connections from any others.
QString connectionName(const QString& path) {
    return QStringLiteral("dv:") + path.toLower();
}
}  // namespace

Result<QString> dataLinkSource(const QString& udlName) {
    const QString udl = resolvePath(udlName);
    const Result<QByteArray> bytes = readSmallFile(udl);
    if (!bytes) return bytes.outcome();
    // Matches Data Source or FILE NAME in any case and takes the text up to the next ';', and the
    // first matching line wins. For example, "Provider=SQLite;Data Source= co.db" yields "co.db".
    static const QRegularExpression src(QStringLiteral("(?:Data Source|FILE NAME)\\s*=\\s*([^;]+)"),
                                        QRegularExpression::CaseInsensitiveOption);
    for (const QString& l : textLines(*bytes)) {
        auto m = src.match(l);
        if (m.hasMatch()) return m.captured(1).trimmed();
    }
    return Result<QString>::failure(
        QStringLiteral("El archivo %1 no nombra ninguna base de datos").arg(QFileInfo(udl).fileName()));
}

QString dataLinkTarget(const QString& udlName) {
    const Result<QString> source = dataLinkSource(udlName);
    if (!source) return QString();
    // A relative source is taken from the link file's folder, not the working directory. Any read
    // failure gives an empty path, which databaseForLink treats as no database.
    return resolveIn(QFileInfo(resolvePath(udlName)).absolutePath(), *source);
}

QString databaseErrorText(const QSqlError& error) {
    bool numeric = false;
    const int code = error.nativeErrorCode().toInt(&numeric);
    // SQLite extended result codes keep the primary code in the low byte, so every disk-full
    // variant maps to the same out-of-space text.
    if (numeric && (code & 0xff) == SQLITE_FULL) return fileErrorText(ENOSPC);
    return error.text();
}

Outcome writeDataLink(const QString& udlPath, const QString& databaseFileName) {
    return writeTextLines(udlPath, {QStringLiteral("[oledb]"),
                                    QStringLiteral("; Everything after this line is an OLE DB initstring"),
                                    QStringLiteral("Provider=SQLite;Data Source=") + databaseFileName});
}

Outcome checkDatabaseFile(const QString& path, const QStringList& requiredTables) {
    auto refuse = [](const QString& text) { return Outcome::failure(text); };
    // Only a regular file: opening a pipe would wait for a writer.
    if (!QFileInfo(path).isFile()) return refuse(QStringLiteral("No es un archivo normal"));
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return refuse(QStringLiteral("No se puede leer el archivo"));
        // The 16-byte header check rejects empty and foreign files before SQLite opens them.
        if (f.read(16) != QByteArray("SQLite format 3\0", 16))
            return refuse(QStringLiteral("El archivo no es una base de datos (vacio o de otro tipo)"));
    }
    sqlite3* db = nullptr;
    const QByteArray name = QFile::encodeName(path);
    // The handle is closed even when opening fails, since sqlite3_open_v2 can allocate one anyway.
    if (sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return refuse(QStringLiteral("La base de datos no se puede abrir"));
    }
    QString problem;
    QStringList tables;
    sqlite3_stmt* st = nullptr;
    // quick_check returns a single "ok" row for a sound file. A failed prepare, no row, or any
    // other first row all count as damage.
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK ||
        sqlite3_step(st) != SQLITE_ROW ||
        qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok") != 0)
        problem = QStringLiteral("La base de datos esta dañada");
    sqlite3_finalize(st);
    st = nullptr;
    if (problem.isEmpty()) {
        if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &st, nullptr) ==
            SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW)
                tables
                    << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).toLower();
        }
        sqlite3_finalize(st);
        // Table names are compared in lower case, and only the first missing one, in
        // requiredTables order, is reported.
        for (const QString& t : requiredTables) {
            if (!tables.contains(t.toLower())) {
                problem = QStringLiteral("Falta la tabla ") + t;
                break;
            }
        }
    }
    sqlite3_close(db);
    if (!problem.isEmpty()) return refuse(problem);
    return {};
}

QSqlDatabase database(const QString& file) {
    const QString path = resolvePath(file);
    const QString name = connectionName(path);
    if (QSqlDatabase::contains(name)) {
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            if (db.isOpen()) return db;
        }
        // A closed connection is made again; no handle to it may be left
        // when it goes.
        forgetPreparedReads(name);
        QSqlDatabase::removeDatabase(name);
    }
    // A missing file gives an invalid connection instead of letting SQLite create an empty one.
    if (!QFileInfo::exists(path)) return QSqlDatabase();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    // Waits up to 5000 ms on a lock held by another program before a statement fails as busy.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) {
        // The failed handle is cleared before removeDatabase, so no copy of the connection is
        // still in use.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        return QSqlDatabase();
    }
    // The LIKE replacement goes on the raw handle only when the driver actually hands out a
    // sqlite3 pointer.
    if (QVariant h = db.driver()->handle(); h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
        installSpanishLike(*static_cast<sqlite3**>(h.data()));
    QSqlQuery q(db);
    // One file holds the whole database, so that the file copies of opening
    // and closing a company carry everything.
    q.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    q.exec(QStringLiteral("PRAGMA synchronous=FULL"));
    // A year's lists and books read more pages than SQLite's default 2 MB
    // cache holds, so every refresh read them again from the file. The cache
    // stays valid between statements while no other copy writes the file.
    q.exec(QStringLiteral("PRAGMA cache_size=-32768"));
    return db;
}

QSqlDatabase databaseForLink(const QString& udlName) {
    const QString target = dataLinkTarget(udlName);
    if (target.isEmpty()) return QSqlDatabase();
    return database(target);
}

void closeDatabase(const QString& file) {
    const QString name = connectionName(resolvePath(file));
    // Cached statements are dropped before the connection goes, even when no connection of that
    // name exists.
    forgetPreparedReads(name);
    if (!QSqlDatabase::contains(name)) return;
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

void closeAllDatabases() {
    const QStringList names = QSqlDatabase::connectionNames();
    for (const QString& n : names) {
        // Only connections made by database() are closed.
        if (!n.startsWith(QLatin1String("dv:"))) continue;
        forgetPreparedReads(n);
        {
            QSqlDatabase db = QSqlDatabase::database(n, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(n);
    }
}

namespace {
// The reads a window repeats (a code looked up, a document's totals, an
// account's sums) keep their compiled statement per connection instead of
// compiling it again on every call. A statement is reset after each read, so
// it never holds the file's read lock between calls.
class PreparedReads {
public:
    // A query that has run `sql` with `params`, or nullptr when it failed
    // (the caller then runs it afresh for the error text).
    QSqlQuery* run(QSqlDatabase db, const QString& sql, const QVariantList& params) {
        // Star selects are never cached, so they always take the fresh path through runQuery and
        // its schema probe.
        if (readsEveryColumn(sql)) return nullptr;  // its columns can change under it
        Connection& c = connections_[db.connectionName()];
        // The QPointer turns null when the driver is deleted, so a connection removed and added
        // again under the same name starts with an empty map.
        if (c.driver != db.driver()) {
            c.queries.clear();
            c.driver = db.driver();
        }
        std::unique_ptr<QSqlQuery>& slot = c.queries[sql];
        // A connection closed and opened again has let its statements go.
        if (slot && !statementOf(*slot)) slot.reset();
        if (!slot) {
            // operator[] has already added this empty slot, so with 64 statements kept the size is
            // 65. The whole map is then cleared, this read runs fresh, and the cache refills from
            // nothing.
            if (c.queries.size() > kMostPerConnection) {
                c.queries.clear();
                return nullptr;
            }
            auto q = std::make_unique<QSqlQuery>(db);
            q->setForwardOnly(true);
            if (!q->prepare(sql)) {
                c.queries.erase(sql);
                return nullptr;
            }
            slot = std::move(q);
        }
        QSqlQuery* q = slot.get();
        // Values are bound by position: index i goes to the i-th '?'.
        for (int i = 0; i < params.size(); ++i) q->bindValue(i, params.at(i));
        // Fewer values than the last call bound would leave the old ones in.
        if (q->boundValues().size() != params.size() || !q->exec()) {
            // Any failure removes the statement, so the next call prepares it again.
            c.queries.erase(sql);
            return nullptr;
        }
        return q;
    }
    void forget(const QString& connection) { connections_.erase(connection); }

private:
    static constexpr std::size_t kMostPerConnection = 64;
    static bool statementOf(const QSqlQuery& q) {
        const QVariant h = q.result() ? q.result()->handle() : QVariant();
        return h.isValid() && qstrcmp(h.typeName(), "sqlite3_stmt*") == 0 &&
               *static_cast<sqlite3_stmt* const*>(h.constData()) != nullptr;
    }
    struct Connection {
        QPointer<QSqlDriver> driver;
        std::unordered_map<QString, std::unique_ptr<QSqlQuery>> queries;
    };
    std::unordered_map<QString, Connection> connections_;
};

PreparedReads& preparedReads() {
    // thread_local gives each thread its own map, in line with Qt's rule that a connection is used
    // only from the thread that made it.
    thread_local PreparedReads reads;
    return reads;
}

void forgetPreparedReads(const QString& connection) {
    preparedReads().forget(connection);
}

// Runs a read through the kept statements, or afresh when that fails, and
// hands each row to `row`; false with the error text when the read failed.
template <typename Row>
bool readRows(QSqlDatabase db, const QString& sql, const QVariantList& params, QString* error, Row&& row) {
    // The kept statement is finished after reading, so it lets go of its read lock even when row
    // stops early.
    if (QSqlQuery* q = preparedReads().run(db, sql, params)) {
        while (q->next()) {
            if (!row(*q)) break;
        }
        q->finish();
        return true;
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // The fresh query's error is the one reported, because a failed cached run gives no error
    // text.
    if (!runQuery(db, q, sql, params)) {
        if (error) *error = databaseErrorText(q.lastError());
        return false;
    }
    while (q.next()) {
        if (!row(q)) break;
    }
    return true;
}
}  // namespace

bool readsEveryColumn(const QString& sql) {
    // Each '*' is judged by what comes before it, skipping spaces. Nothing, a ',' or a '.' (as in
    // "t.*"), or the word SELECT, DISTINCT or ALL, means a star column. In "SELECT COUNT(*) FROM
    // t" the '(' gives an empty word, and in "a * b" the word is A, so neither counts.
    for (qsizetype i = sql.indexOf(QLatin1Char('*')); i >= 0; i = sql.indexOf(QLatin1Char('*'), i + 1)) {
        qsizetype p = i - 1;
        while (p >= 0 && sql.at(p).isSpace()) --p;
        if (p < 0 || sql.at(p) == QLatin1Char(',') || sql.at(p) == QLatin1Char('.')) return true;
        qsizetype w = p;
        while (w >= 0 && (sql.at(w).isLetter() || sql.at(w) == QLatin1Char('_'))) --w;
        const QString word = sql.mid(w + 1, p - w).toUpper();
        if (word == QLatin1String("SELECT") || word == QLatin1String("DISTINCT") ||
            word == QLatin1String("ALL"))
            return true;
    }
    return false;
}

bool runQuery(QSqlDatabase db, QSqlQuery& q, const QString& sql, const QVariantList& params) {
    // Any statement that reads the file compares the schema's version with
    // the one this connection knows and reloads it when another program
    // changed it; compiling a statement alone does not. The small read keeps
    // its compiled statement.
    if (readsEveryColumn(sql)) {
        if (QSqlQuery* probe =
                preparedReads().run(db, QStringLiteral("SELECT 1 FROM sqlite_master LIMIT 0"), {}))
            probe->finish();
    }
    if (!q.prepare(sql)) return false;
    for (int i = 0; i < params.size(); ++i) q.bindValue(i, params.at(i));
    return q.exec();
}

SqlResult sqlExec(QSqlDatabase db, const QString& sql, const QVariantList& params) {
    SqlResult r;
    if (!db.isValid() || !db.isOpen()) {
        r.error = QStringLiteral("No hay ninguna base de datos abierta");
        return r;
    }
    QSqlQuery q(db);
    r.ok = runQuery(db, q, sql, params);
    if (!r.ok) {
        r.error = databaseErrorText(q.lastError());
        return r;
    }
    r.rowsAffected = q.numRowsAffected();
    r.lastInsertId = q.lastInsertId();
    return r;
}

Result<std::optional<QVariant>> sqlValue(QSqlDatabase db, const QString& sql, const QVariantList& params) {
    if (!db.isValid() || !db.isOpen())
        return Result<std::optional<QVariant>>::failure(
            QStringLiteral("No hay ninguna base de datos abierta"));
    std::optional<QVariant> first;
    QString error;
    // The callback returns false after the first row. So an empty optional means no row, while an
    // optional holding a null QVariant means a NULL value.
    const bool ok = readRows(db, sql, params, &error, [&](QSqlQuery& q) {
        first = q.value(0);
        return false;
    });
    if (!ok)
        return Result<std::optional<QVariant>>::failure(QStringLiteral("No se pudo leer la base de datos"),
                                                        error);
    return first;
}

Result<QList<QSqlRecord>> sqlRecords(QSqlDatabase db, const QString& sql, const QVariantList& params) {
    QList<QSqlRecord> rows;
    // On failure the read's outcome is returned in place of any rows collected.
    const Outcome read = sqlEachRow(db, sql, params, [&](const QSqlQuery& q) { rows.append(q.record()); });
    if (!read) return read;
    return rows;
}

Outcome sqlEachRow(QSqlDatabase db, const QString& sql, const QVariantList& params,
                   const std::function<void(const QSqlQuery&)>& row) {
    if (!db.isValid() || !db.isOpen())
        return Outcome::failure(QStringLiteral("No hay ninguna base de datos abierta"));
    QString error;
    // Returning true makes readRows go through every row.
    const bool ok = readRows(db, sql, params, &error, [&](QSqlQuery& q) {
        row(q);
        return true;
    });
    if (!ok) return Outcome::failure(QStringLiteral("No se pudo leer la base de datos"), error);
    return {};
}

bool tableExists(QSqlDatabase db, const QString& table) {
    const auto v = sqlValue(
        db,
        QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND name = ? COLLATE NOCASE"),
        {table});
    // Any read failure counts as no table; the name matches in any case.
    return v && v->has_value() && (*v)->toInt() > 0;
}

QStringList tableColumns(QSqlDatabase db, const QString& table) {
    QStringList cols;
    if (!tableExists(db, table)) return cols;
    const auto rows = sqlRecords(db, QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    for (const auto& r : rows.valueOr({})) cols << r.value(0).toString();
    return cols;
}

SqlResult sqlScript(QSqlDatabase db, const QString& script) {
    SqlResult r;
    r.ok = true;
    QString current;
    // A statement ends where a trimmed line ends with ';'. Whole-line '--' comments and blank
    // lines are dropped, and the untrimmed lines are joined, so "CREATE TABLE t(\n a);" runs as
    // one statement.
    const QStringList lines = script.split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1String("--")) || line.isEmpty()) continue;
        current += raw + QLatin1Char('\n');
        if (line.endsWith(QLatin1Char(';'))) {
            QSqlQuery q(db);
            if (!q.exec(current)) {
                r.ok = false;
                // A full disk has nothing to do with the statement it stopped.
                r.error = databaseErrorText(q.lastError());
                // The failing statement's text is added after " :: ". Statements before it in the
                // script have already run and stay applied.
                if (r.error != fileErrorText(ENOSPC)) r.error += QStringLiteral(" :: ") + current;
                return r;
            }
            current.clear();
        }
    }
    return r;
}

std::optional<QString> knownName(const QString& name, const QStringList& known) {
    for (const QString& k : known) {
        // The input is trimmed and compared case-blind, and the spelling from known is returned;
        // for example, " cuentas " against {"Cuentas"} gives "Cuentas".
        if (k.compare(name.trimmed(), Qt::CaseInsensitive) == 0) return k;
    }
    return std::nullopt;
}

}  // namespace dv
