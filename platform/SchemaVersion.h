#pragma once
// A database keeps the version of its tables in PRAGMA user_version. Opening
// brings it to the version the program knows: the steps it lacks run in
// order, then the base script (which only creates what is missing), all in
// one unit, so that a failed upgrade leaves the database as it was. A
// database newer than the program is refused and left untouched.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/Outcome.h"

namespace dv {

struct SchemaStep {
    int version;   // the version the database has once this step ran
    QString what;  // a few words for the failure message
    std::function<Outcome(QSqlDatabase)> apply;
};

// The database's version; a failure when it cannot be read.
Result<int> schemaVersion(QSqlDatabase db);
// The highest version of the steps (0 with none).
int latestVersion(const std::vector<SchemaStep>& steps);

struct SchemaTexts {
    QString tooNew;       // shown when the database is newer than the program
    QString stepFailed;   // shown when a step fails; %1 is the step's `what`
    QString scriptFailed; // shown when the base script fails
};

// Runs the missing steps in order and the base script in one unit and sets
// the version to the latest. Steps must be listed by rising version.
Outcome upgradeSchema(QSqlDatabase db, const std::vector<SchemaStep>& steps, const QString& baseScript,
                      const SchemaTexts& texts);
// Marks a database that was just created from the base script as being at
// the latest version.
Outcome setSchemaVersion(QSqlDatabase db, int version);

// Adds a column to a table that exists and lacks it. A table that does not
// exist yet is left to the base script, which creates it whole; a column that
// is already there is left as it is, so that a step can run on any database.
// `definition` is the column's type and default ("REAL DEFAULT 0").
Outcome addColumn(QSqlDatabase db, const QString& table, const QString& column, const QString& definition);

}  // namespace dv
