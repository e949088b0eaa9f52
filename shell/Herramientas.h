#pragma once
// The rule behind the SQL tool window of the "Herramientas" menu: the user's
// own SQL statement.
#include <QSqlDatabase>
#include <QString>

namespace dunvar {

struct StatementOutcome {
    bool ok = false;
    bool returnsRows = false;  // a query: rows is the number of rows it gave
    int rows = 0;              // otherwise the number of rows it changed
    QString error;             // the database's error when !ok
};
// Runs one statement exactly as typed on the database.
StatementOutcome runFreeStatement(QSqlDatabase db, const QString& sql);

}  // namespace dunvar
