#pragma once
// Module Configuracion: the procedures every subsystem shares.
#include <QDate>
#include <QString>
#include <QVariantList>
#include <functional>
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

// Whether the name is a fiscal year's journal table: "T_" and four digits.
bool isJournalTableName(const QString& nombre);

// The journal's yearly tables are the journal's own (journal/YearTables.h);
// the shell needs one when a company opens, the year changes or the demo
// company is made, and reaches it through the maker the journal registers at
// start-up. makeYearTable is false when none is registered or it failed.
using YearTableMaker = std::function<bool(QSqlDatabase db, const QString& nombre)>;
void registerYearTableMaker(YearTableMaker maker);
bool makeYearTable(QSqlDatabase db, const QString& nombre);

// Imprimir_Texto lives in the platform layer beside the printer object, so
// that Quelba can share it; the module offers it under its own name.
using dv::Imprimir_Texto;

}  // namespace dunvar
