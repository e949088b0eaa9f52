#pragma once
// The program folder: the control database behind "Empresas.udl" with its
// access slots, the company template "DUNVAR.MDB", the template "CONFIG.CFG",
// "version.txt" and the companies' files. A new user gets one made from the
// data shipped inside the program, with a demo company.
#include <QString>
#include <QStringList>

#include "platform/Outcome.h"

namespace dunvar {

QString defaultProgramFolder();  // per-user, e.g. ~/.local/share/Dunvar
// True when the folder already holds a control database.
bool isProgramFolder(const QString& folder);
// Creates the folder's control database, slots, templates and (when withDemo)
// the demo company 1. Existing files are left alone.
dv::Outcome createProgramFolder(const QString& folder, bool withDemo);

// Creates a company database file from the shipped company schema.
dv::Outcome createCompanyDatabase(const QString& path);
// The shipped SQL scripts (company tables in order; demo data; control).
QString companySchemaSql();
QString shippedText(const QString& name);
QByteArray shippedBytes(const QString& name);

// Writes a company's configuration from the template with its identity.
dv::Outcome writeCompanyConfig(const QString& path, const QString& name);

}  // namespace dunvar
