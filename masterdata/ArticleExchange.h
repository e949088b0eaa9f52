#pragma once
// The article export and import. The export writes the catalogue into the
// export database (ARTEXP.MDB behind ARTICULOSEXP.udl in the program folder)
// and copies that file where the user can take it elsewhere; the import
// replaces the catalogue by the rows of the staging table T_TEMP, which
// something outside the program fills, and empties it.
#include <QSqlDatabase>
#include <QString>

#include "platform/Outcome.h"

namespace dunvar {

inline const QString kArticleExportLink = QStringLiteral("ARTICULOSEXP.udl");
inline const QString kArticleExportDatabase = QStringLiteral("ARTEXP.MDB");

// Where the export's copy goes: ARTEXP.MDB in the user's home folder, the
// place a user finds first (the program was made for a desktop that put it
// at the root of its first disk).
QString articleExportCopyPath();
// Another place for the copy (tests); an empty path brings the home folder back.
void setArticleExportCopyPath(const QString& path);

// The export database's file, reached through its data link in the program
// folder. A missing link or database is made anew from the shipped schema,
// as a new program folder has them; a failure when it cannot be made.
dv::Result<QString> articleExportDatabase();

// The articles exported or imported, or why nothing was.
using ArticleExchangeResult = dv::Result<int>;
enum class ImportRefusal { EmptyStaging = 1 };

// Replaces the export table by columns 0 to 11 of every article of the
// company (picture and VAT stay behind), checks it, then copies the export
// file over copyFile and checks the copy byte for byte. Nothing is reported
// as done unless all of that held.
ArticleExchangeResult exportArticles(QSqlDatabase company, const QString& exportFile,
                                     const QString& copyFile);

// In one transaction: refuses an empty staging table; replaces every article
// by the staging rows (code cut to 49 characters, description to 119, the
// price as the sale price; nothing else is known of them) and empties the
// staging table. On any failure the old catalogue and the staging rows stay.
ArticleExchangeResult importArticles(QSqlDatabase company);

// The message of an import refused (ImportRefusal::EmptyStaging) because the
// staging table has no rows.
inline const QString kEmptyStagingError =
    QStringLiteral("La tabla T_TEMP no tiene ningun articulo que importar.");

}  // namespace dunvar
