#pragma once
// Database files in place of the original Jet files: SQLite files that keep
// the original names ("1.MDB", the slots' working copies, the control
// database behind "Empresas.udl"). One connection per database file, opened
// on first use and kept until the file is about to be copied over.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <optional>

#include "platform/Transaction.h"

namespace dv {

// A data-link file (".udl") is a small text file naming the database file it
// links to ("Data Source=NAME"), resolved beside the link. Returns the
// absolute path of the database file, or an empty text when the link cannot
// be read.
QString dataLinkTarget(const QString& udlName);
// The database name a data-link file gives, as written in it; a failure says
// why the link could not be read.
Result<QString> dataLinkSource(const QString& udlName);
Outcome writeDataLink(const QString& udlPath, const QString& databaseFileName);

// The connection to a database file (absolute or program-folder relative).
// An invalid (not open) connection when the file cannot be opened.
QSqlDatabase database(const QString& file);
QSqlDatabase databaseForLink(const QString& udlName);
// Closes the connection to a file so that it can be copied over or deleted.
void closeDatabase(const QString& file);
void closeAllDatabases();

// The words for a failed statement: SQLite's own text, except for what the
// user can act on (a full disk), which is said in Spanish.
QString databaseErrorText(const QSqlError& error);

// Short-lived statement runner: every value is bound, never put in the text.
struct SqlResult {
    bool ok = false;
    QString error;
    int rowsAffected = 0;
    QVariant lastInsertId;
};
SqlResult sqlExec(QSqlDatabase db, const QString& sql, const QVariantList& params = {});
// First column of the first row, told apart: a failed query is a failure with
// the database's text as detail; a query that found no row is an empty value.
Result<std::optional<QVariant>> sqlValue(QSqlDatabase db, const QString& sql,
                                         const QVariantList& params = {});
// Every row, told apart: a failed query is a failure with the database's text
// as detail; a query that found nothing is an empty list.
Result<QList<QSqlRecord>> sqlRecords(QSqlDatabase db, const QString& sql, const QVariantList& params = {});
// Hands each row to `row` as it is read, for long lists that would otherwise
// copy a record (names and types of every field) per row; a failure as above.
Outcome sqlEachRow(QSqlDatabase db, const QString& sql, const QVariantList& params,
                   const std::function<void(const QSqlQuery&)>& row);
// Whether the file holds the table; also false when the file cannot be asked.
bool tableExists(QSqlDatabase db, const QString& table);

// Whether a statement reads columns by `*` (SELECT *, t.*), so that the
// columns it gives change when another program adds one.
bool readsEveryColumn(const QString& sql);
// Compiles `sql` on `q` (a query on `db`), binds `params` and runs it; false
// with the error on `q`. A statement reading by `*` first lets the connection
// learn of a schema another program changed: Qt's SQLite driver sizes its row
// to the columns of the compile and breaks when SQLite compiles it again with
// more.
bool runQuery(QSqlDatabase db, QSqlQuery& q, const QString& sql, const QVariantList& params);
// The table's columns; none when it is missing or they cannot be read.
QStringList tableColumns(QSqlDatabase db, const QString& table);
// Runs a script of statements separated by ";" at line ends (schema files).
SqlResult sqlScript(QSqlDatabase db, const QString& script);

// Looks at a database file without a connection of the program and without
// writing to it: an SQLite file that passes its quick check and holds every
// named table (compared without regard to case). A failure says why not.
Outcome checkDatabaseFile(const QString& path, const QStringList& requiredTables);

// A table name that code receives from a caller or a row is used only when it
// is one of the known names (compared without regard to case); returns the
// known spelling, or nothing.
std::optional<QString> knownName(const QString& name, const QStringList& known);

}  // namespace dv
