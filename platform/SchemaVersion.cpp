#include "platform/SchemaVersion.h"

#include <QRegularExpression>

#include "platform/Database.h"
#include "platform/Transaction.h"

namespace dv {

namespace {

// Names put into DDL (which cannot bind them) must be plain identifiers.
bool plainName(const QString& name) {
    // The whole string must match: "x1" and "_a" pass, "1x" and "a b" do not.
    static const QRegularExpression re(QStringLiteral("\\A[A-Za-z_][A-Za-z0-9_]*\\z"));
    return re.match(name).hasMatch();
}

}  // namespace

Result<int> schemaVersion(QSqlDatabase db) {
    const auto v = sqlValue(db, QStringLiteral("PRAGMA user_version"));
    if (!v.ok()) return v.outcome();
    if (!v->has_value()) return Result<int>::failure(QStringLiteral("Sin version de datos"));
    return (*v)->toInt();
}

int latestVersion(const std::vector<SchemaStep>& steps) {
    int latest = 0;
    // Order does not matter here: steps {1, 3, 2} give 3.
    for (const auto& s : steps) latest = qMax(latest, s.version);
    return latest;
}

Outcome setSchemaVersion(QSqlDatabase db, int version) {
    // The pragma takes no bound value; the version is a number of ours.
    const auto r = sqlExec(db, QStringLiteral("PRAGMA user_version = %1").arg(version));
    if (!r.ok) return Outcome::failure(QStringLiteral("No se pudo guardar la version de datos"), r.error);
    return {};
}

Outcome upgradeSchema(QSqlDatabase db, const std::vector<SchemaStep>& steps, const QString& baseScript,
                      const SchemaTexts& texts) {
    const int latest = latestVersion(steps);
    return inTransaction(
        db,
        [&]() -> Outcome {
            const auto current = schemaVersion(db);
            if (!current) return current.outcome();
            // A database at 5 with steps up to 4 is refused before anything runs.
            if (*current > latest) return Outcome::failure(texts.tooNew);
            for (const auto& step : steps) {
                // Steps run in list order, not sorted: with stored version 2 and steps 1 to 4,
                // only 3 and 4 run.
                if (step.version <= *current) continue;
                const Outcome o = step.apply(db);
                if (!o) return Outcome::failure(texts.stepFailed.arg(step.what), cause(o));
            }
            // The base script runs even when no step ran, so tables added to it are created in
            // existing databases too.
            const auto script = sqlScript(db, baseScript);
            if (!script.ok) return Outcome::failure(texts.scriptFailed, script.error);
            if (latest != *current) return setSchemaVersion(db, latest);
            return {};
        },
        TransactionMode::Immediate);
}

Outcome addColumn(QSqlDatabase db, const QString& table, const QString& column, const QString& definition) {
    if (!plainName(table) || !plainName(column))
        return Outcome::failure(QStringLiteral("Nombre de tabla o columna no valido"),
                                table + QLatin1Char('.') + column);
    // A missing table counts as success; the base script creates it later in the same upgrade.
    if (!tableExists(db, table)) return {};
    const QStringList columns = tableColumns(db, table);
    for (const QString& c : columns)
        if (c.compare(column, Qt::CaseInsensitive) == 0) return {};
    const auto r =
        sqlExec(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(table, column, definition));
    if (!r.ok)
        return Outcome::failure(QStringLiteral("No se pudo añadir la columna %1 a %2").arg(column, table),
                                r.error);
    return {};
}

}  // namespace dv
