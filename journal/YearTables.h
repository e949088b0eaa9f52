#pragma once
// The journal's yearly tables: one table "T_" + year per fiscal year.
#include <QSqlDatabase>
#include <QString>

namespace dunvar {

// Creates the journal table of a fiscal year when it is missing. Only names
// "T_" followed by four digits are accepted; an existing table, and the
// entries it holds, is never touched. Returns false for a bad name or when
// the creation failed.
bool Crear_Tabla_Ejercicio(const QString& nombre);
bool Crear_Tabla_Ejercicio(QSqlDatabase db, const QString& nombre);
// The indexes a journal table needs (listing order, entry numbers, account
// sums); created when missing. False for a bad name or a failure.
bool ensureJournalIndexes(QSqlDatabase db, const QString& nombre);

// Lets the shell create the yearly tables it needs (shell/Configuracion.h).
void registerYearTables();

}  // namespace dunvar
