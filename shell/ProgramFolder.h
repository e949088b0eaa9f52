#pragma once
// The program folder: the control database behind "Empresas.udl" with its
// access slots, the company template "DUNVAR.MDB", the template "CONFIG.CFG",
// "version.txt" and the companies' files. A new user gets one made from the
// data shipped inside the program, with a demo company.
#include <QString>
#include <QStringList>

namespace dunvar {

QString defaultProgramFolder();  // per-user, e.g. ~/.local/share/Dunvar
// True when the folder already holds a control database.
bool isProgramFolder(const QString& folder);
// Creates the folder's control database, slots, templates and (when withDemo)
// the demo company 1. Existing files are left alone.
bool createProgramFolder(const QString& folder, bool withDemo, QString* error = nullptr);

// Creates a company database file from the shipped company schema.
bool createCompanyDatabase(const QString& path, QString* error = nullptr);
// The shipped SQL scripts (company tables in order; demo data; control).
QString companySchemaSql();
QString shippedText(const QString& name);
QByteArray shippedBytes(const QString& name);

// Writes a company's configuration from the template with its identity.
bool writeCompanyConfig(const QString& path, const QString& name, QString* error = nullptr);

}  // namespace dunvar
