#include "journal/YearTables.h"

#include "platform/Database.h"
#include "shell/Configuracion.h"
#include "shell/ProgramState.h"

namespace dunvar {

bool ensureJournalIndexes(QSqlDatabase db, const QString& nombre) {
    if (!isJournalTableName(nombre)) return false;
    // The listing runs in entry, date and account order, the entry rules look
    // entries up by number, and an account's sums are read from the index
    // alone. Older tables had narrower indexes under other names.
    bool ok =
        dv::sqlExec(db,
                    QStringLiteral("CREATE INDEX IF NOT EXISTS IX_%1_Listado ON %1 (Asiento, Fecha, Cuenta)")
                        .arg(nombre))
            .ok;
    ok = dv::sqlExec(
             db, QStringLiteral("CREATE INDEX IF NOT EXISTS IX_%1_CuentaImportes ON %1 (Cuenta, Debe, Haber)")
                     .arg(nombre))
             .ok &&
         ok;
    if (ok) {
        dv::sqlExec(db, QStringLiteral("DROP INDEX IF EXISTS IX_%1_Asiento").arg(nombre));
        dv::sqlExec(db, QStringLiteral("DROP INDEX IF EXISTS IX_%1_Cuenta").arg(nombre));
    }
    return ok;
}

bool Crear_Tabla_Ejercicio(QSqlDatabase db, const QString& nombre) {
    if (!isJournalTableName(nombre)) return false;
    if (dv::tableExists(db, nombre)) {
        ensureJournalIndexes(db, nombre);
        return true;
    }
    // Column order is part of the format: readers take "Select *" by position.
    const auto r = dv::sqlExec(
        db,
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (ID INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,"
                       "Asiento INTEGER, L_Asiento INTEGER, Fecha TEXT, Cuenta VARCHAR(9)"
                       " CHECK (Cuenta IS NULL OR length(Cuenta) <= 9),"
                       " Descripcion VARCHAR(50) CHECK (Descripcion IS NULL OR length(Descripcion) <= 50),"
                       " Debe REAL, Haber REAL, S_Deudor REAL, S_Acreedor REAL)")
            .arg(nombre));
    if (!r.ok) return false;
    ensureJournalIndexes(db, nombre);
    return true;
}

bool Crear_Tabla_Ejercicio(const QString& nombre) {
    return Crear_Tabla_Ejercicio(companyDb(), nombre);
}

void registerYearTables() {
    registerYearTableMaker(
        [](QSqlDatabase db, const QString& nombre) { return Crear_Tabla_Ejercicio(db, nombre); });
}

}  // namespace dunvar
