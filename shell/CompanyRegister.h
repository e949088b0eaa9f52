#pragma once
// The rules of the company register (T_Empresas of the control database) and
// of the files each company has in the program folder. The register window
// reads its boxes, calls these and shows the outcome.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include "platform/Outcome.h"

namespace dunvar {

// The highest code a company can have (its files are named by it).
inline constexpr int kHighestCompanyCode = 32767;

// Company files in the program folder: code + ".MDB" and code + ".CFG".
QString companyDatabaseFile(int code);
QString companyConfigFile(int code);
// The files of that code that exist already (names as found).
QStringList existingCompanyFiles(int code);
// The next free code: above the highest of the register, skipping codes whose
// files are still in the folder. A failure when none is left or the
// register cannot be read.
dv::Result<int> nextCompanyCode(QSqlDatabase control);
// Copies the templates "DUNVAR.MDB" and "CONFIG.CFG" to the company's files;
// never over existing ones. On failure nothing is left behind.
dv::Outcome createCompanyFiles(int code);
// Deletes both files; a failure names the files that could not be removed.
dv::Outcome deleteCompanyFiles(int code);

// "El código debe ser un número entero entre 1 y 32767."
QString badCompanyCodeText();
// Whether a new company may take `code`: one from 1 to kHighestCompanyCode
// that no company of the register has and no files of the folder bear. A
// failure says why in the words the user is shown (and, when the register
// cannot be read, the database's text as detail).
dv::Outcome checkNewCompanyCode(QSqlDatabase control, int code);

// Why a company was not deleted whole.
enum class CompanyDeletion {
    NotDeleted = 1,  // the register refused the statement; the message is the database's text
    InUse,           // the company is open (or was opened meanwhile): nothing deleted
    FilesLeft,       // the company is gone from the register, but not all its files
};
// Whether the company may be deleted: not while it is in use, as deleting the
// files of a company someone is working on would lose what its working copy
// holds (InUse).
dv::Outcome mayDeleteCompany(QSqlDatabase control, int code);
// Deletes the company from the register unless it is in use, then its files.
dv::Outcome deleteCompany(QSqlDatabase control, int code);

}  // namespace dunvar
