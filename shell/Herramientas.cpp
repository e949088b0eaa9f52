/*
 * Runs one typed SQL statement on an open database and reports success, whether it returned rows,
 * and their count or the rows it changed.
 */
#include "shell/Herramientas.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "platform/Database.h"

namespace dunvar {

StatementOutcome runFreeStatement(QSqlDatabase db, const QString& sql) {
    StatementOutcome out;
    if (!db.isValid() || !db.isOpen()) {
        out.error = QStringLiteral("No hay ninguna empresa abierta");
        return out;
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(sql)) {
        out.error = q.lastError().text();
        return out;
    }
    out.ok = true;
    out.returnsRows = q.isSelect();
    // A forward-only query reports no size, so rows are counted by stepping through them; an error
    // while stepping turns the outcome back to failure.
    if (out.returnsRows) {
        while (q.next()) ++out.rows;
        if (q.lastError().isValid()) {
            out.ok = false;
            out.error = q.lastError().text();
        }
    } else {
        out.rows = q.numRowsAffected();
    }
    return out;
}

}  // namespace dunvar
