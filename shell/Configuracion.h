#pragma once
// Module Configuracion: the procedures every subsystem shares.
#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>

#include "platform/Database.h"
#include "platform/TextPlacement.h"

namespace dunvar {

// Runs one action statement on the open company's working copy. Failures are
// not reported to the user (the callers rely on that), but the outcome is
// returned for callers that must not claim success after a failure.
dv::SqlResult Ejecutar_SQL(const QString& sql, const QVariantList& params = {});

// The literal that SQL text compares date columns with: a recognised date
// gives its stored form in quotes ('2013-03-07'), any other text comes back
// unchanged. New code binds dv::dateValue() instead of building text.
QString Fecha_SQL(const QString& text);

// The value of one line of the program's quoted key=value files: the text
// after the first "=" without the line's last character (the closing quote).
// Nothing for a line with nothing after its first "=" (or an empty line),
// where the original raised an error that stopped its callers.
std::optional<QString> Obtener_Valor(const QString& line);

// Check letter of a Spanish identity number from its remainder mod 23.
QString Letra_NIF(int remainder);

// Creates the journal table of a fiscal year when it is missing. Only names
// "T_" followed by four digits are accepted; an existing table, and the
// entries it holds, is never touched. Returns false for a bad name or when
// the creation failed.
bool Crear_Tabla_Ejercicio(const QString& nombre);
bool Crear_Tabla_Ejercicio(QSqlDatabase db, const QString& nombre);
bool isJournalTableName(const QString& nombre);
// The indexes a journal table needs (listing order, entry numbers, account
// sums); created when missing. False for a bad name or a failure.
bool ensureJournalIndexes(QSqlDatabase db, const QString& nombre);

// Imprimir_Texto lives in the platform layer beside the printer object, so
// that Quelba can share it; the module offers it under its own name.
using dv::Imprimir_Texto;

}  // namespace dunvar
