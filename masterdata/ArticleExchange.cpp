/*
 * Moves the article catalogue out to a separate export database and brings a staged catalogue back
 * in. articleExportDatabase resolves the export file through its data link, creating the link and
 * an empty file when they are missing. exportArticles has fillExportTable replace and verify the
 * export table, closes that connection, then copies the file and compares the copy byte for byte.
 * importArticles, inside one transaction on the company database, replaces T_Almacen with the rows
 * of T_TEMP and then empties T_TEMP. The copy's destination is a process-wide static that tests
 * can override.
 */
#include "masterdata/ArticleExchange.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>

#include "masterdata/Articles.h"
#include "platform/Database.h"
#include "platform/Files.h"
#include "shell/ProgramFolder.h"

namespace dunvar {

namespace {

QString& copyPathOverride() {
    // A function-local static shared by the whole process; it stays empty until
    // setArticleExportCopyPath gives it a path.
    static QString path;
    return path;
}

// Columns 0 to 11 of the article table travel: code to warranty.
constexpr int kExportedColumns = 12;

// Column names are double-quoted as SQL identifiers: {"COD_ART", "DES_ART"} becomes
// "COD_ART","DES_ART" with the quotes included.
QString quotedNames(const QStringList& names) {
    QStringList q;
    for (const QString& n : names) q << QLatin1Char('"') + n + QLatin1Char('"');
    return q.join(QLatin1Char(','));
}

// One placeholder per value: n = 3 gives "?,?,?".
QString marks(int n) {
    QStringList m;
    for (int i = 0; i < n; ++i) m << QStringLiteral("?");
    return m.join(QLatin1Char(','));
}

bool sameBytes(const QString& a, const QString& b) {
    QFile fa(a), fb(b);
    // A file that cannot be opened counts as different. Both files are read whole into memory for
    // the comparison.
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly)) return false;
    return fa.readAll() == fb.readAll();
}

// Fills the export table inside its own database; returns the rows written.
ArticleExchangeResult fillExportTable(QSqlDatabase company, const QString& exportFile) {
    QSqlDatabase exp = dv::database(exportFile);
    if (!exp.isOpen())
        return dv::Outcome::failure(QStringLiteral("No se puede abrir la base de datos de exportacion ") +
                                    exportFile);

    // The shipped schema is run on the export database first, so an empty file made by
    // articleExportDatabase gets its table before the columns are read.
    const dv::SqlResult schema = dv::sqlScript(exp, shippedText(QStringLiteral("artexp/10_articles.sql")));
    if (!schema.ok)
        return dv::Outcome::failure(QStringLiteral("La base de datos de exportacion no es valida: ") +
                                    schema.error);

    // The target columns are taken by position, and each company row's values are taken by
    // position too. Columns 0 to 11 of both T_Almacen tables must therefore be in the same order.
    const QStringList targetColumns =
        dv::tableColumns(exp, QStringLiteral("T_Almacen")).mid(0, kExportedColumns);
    if (targetColumns.size() < kExportedColumns)
        return dv::Outcome::failure(
            QStringLiteral("La tabla T_Almacen de la base de datos de exportacion no tiene sus 12 columnas"));

    const auto articlesRead = dv::sqlRecords(company, QStringLiteral("SELECT * FROM T_Almacen"), {});
    if (!articlesRead)
        return dv::Outcome::failure(QStringLiteral("No se pueden leer los articulos: ") +
                                    dv::cause(articlesRead.outcome()));
    const QList<QSqlRecord>& articles = *articlesRead;

    dv::Transaction tx(exp);
    dv::SqlResult step = dv::sqlExec(exp, QStringLiteral("DELETE FROM T_Almacen"));
    const QString insert = QStringLiteral("INSERT INTO T_Almacen (%1) VALUES (%2)")
                               .arg(quotedNames(targetColumns), marks(kExportedColumns));
    // The loop stops at the first failed statement, and step keeps that statement's error for the
    // message below.
    for (int i = 0; step.ok && i < articles.size(); ++i) {
        QVariantList values;
        for (int c = 0; c < kExportedColumns; ++c) values << articles.at(i).value(c);
        step = dv::sqlExec(exp, insert, values);
    }
    if (!step.ok)
        return dv::Outcome::failure(QStringLiteral("No se han podido escribir los articulos exportados: ") +
                                    step.error);

    if (!tx.commit())
        return dv::Outcome::failure(QStringLiteral("No se ha podido grabar la base de datos de exportacion"));

    // The count is read back after the commit and compared with the rows read: 250 articles read
    // but 249 counted is reported as a failure.
    const auto count = dv::sqlValue(exp, QStringLiteral("SELECT COUNT(*) FROM T_Almacen"));
    if (!count)
        return dv::Outcome::failure(QStringLiteral("No se puede leer la base de datos de exportacion"),
                                    count.outcome().detail());
    const int written = count.value().value_or(0).toInt();
    if (written != articles.size())
        return dv::Outcome::failure(
            QStringLiteral("La base de datos de exportacion tiene %1 articulos en lugar de %2")
                .arg(written)
                .arg(articles.size()));

    return written;
}

}  // namespace

QString articleExportCopyPath() {
    // A non-empty override wins over the home folder.
    if (!copyPathOverride().isEmpty()) return copyPathOverride();
    return QDir(QDir::homePath()).filePath(kArticleExportDatabase);
}

void setArticleExportCopyPath(const QString& path) {
    copyPathOverride() = path;
}

dv::Result<QString> articleExportDatabase() {
    auto fail = [](const QString& text) { return dv::Result<QString>::failure(text); };
    // The data link is written only when it is missing; an existing link is read as it stands.
    if (!dv::fileExists(kArticleExportLink) &&
        !dv::writeDataLink(dv::resolvePath(kArticleExportLink), kArticleExportDatabase))
        return fail(QStringLiteral("No se puede escribir ") + kArticleExportLink);
    const QString target = dv::dataLinkTarget(kArticleExportLink);
    if (target.isEmpty()) return fail(QStringLiteral("No se puede leer ") + kArticleExportLink);
    // Only an empty file is created here; fillExportTable later gives it its table through the
    // shipped schema.
    if (!QFileInfo::exists(target)) {
        QFile f(target);
        if (!f.open(QIODevice::WriteOnly))
            return fail(QStringLiteral("No se puede crear ") + target + QStringLiteral(": ") +
                        f.errorString());
    }
    return target;
}

ArticleExchangeResult exportArticles(QSqlDatabase company, const QString& exportFile,
                                     const QString& copyFile) {
    const ArticleExchangeResult r = fillExportTable(company, exportFile);
    // The copy takes the whole file: no connection may hold part of it.
    dv::closeDatabase(exportFile);
    if (!r) return r;
    if (const dv::Outcome copied = dv::safeCopyFile(exportFile, copyFile); !copied)
        return dv::Outcome::failure(QStringLiteral("No se ha podido copiar la exportacion a ") + copyFile +
                                    QStringLiteral(": ") + copied.message());
    // A copy that reports success but differs in any byte is still a failure.
    if (!sameBytes(exportFile, copyFile))
        return dv::Outcome::failure(QStringLiteral("La copia ") + copyFile +
                                    QStringLiteral(" no coincide con ") + exportFile);
    return r;
}

ArticleExchangeResult importArticles(QSqlDatabase company) {
    // The price is read from column 3 of each staged row, so a staging table with fewer than 4
    // columns is refused before anything is touched.
    if (dv::tableColumns(company, QStringLiteral("T_TEMP")).size() < 4)
        return dv::Outcome::failure(
            QStringLiteral("La base de datos de la empresa no tiene la tabla T_TEMP de importacion"));

    dv::Transaction tx(company);
    if (!tx.active())
        return dv::Outcome::failure(
            QStringLiteral("No se puede empezar la importacion en la base de datos de la empresa"));

    // Read inside the transaction, so that exactly the rows imported are the
    // rows emptied afterwards.
    const auto stagedRead = dv::sqlRecords(company, QStringLiteral("SELECT * FROM T_TEMP"), {});
    if (!stagedRead)
        return dv::Outcome::failure(QStringLiteral("No se puede leer la tabla T_TEMP: ") +
                                    dv::cause(stagedRead.outcome()));
    const QList<QSqlRecord>& staged = *stagedRead;

    // The empty case carries its own ImportRefusal code, so a caller can tell it apart from a
    // failed read or write.
    if (staged.isEmpty()) return dv::Outcome::failure(ImportRefusal::EmptyStaging, kEmptyStagingError);

    dv::SqlResult step = dv::sqlExec(company, QStringLiteral("DELETE FROM T_Almacen"));
    for (int i = 0; step.ok && i < staged.size(); ++i) {
        const QSqlRecord& row = staged.at(i);
        // A NULL code or description stays NULL instead of becoming an empty text, and a longer
        // one is cut to its column's length.
        const QVariant code =
            row.value(0).isNull() ? QVariant() : QVariant(row.value(0).toString().left(kArticleCodeLength));
        const QVariant description = row.value(1).isNull()
                                         ? QVariant()
                                         : QVariant(row.value(1).toString().left(kArticleDescriptionLength));
        step = dv::sqlExec(
            company, QStringLiteral("INSERT INTO T_Almacen (COD_ART, DES_ART, PVP1_ART) VALUES (?, ?, ?)"),
            {code, description, row.value(3)});
        if (!step.ok) {
            // The error names the 1-based staging row and its code. Since step is no longer ok,
            // the loop ends here.
            step.error = QStringLiteral("fila %1 de T_TEMP (codigo \"%2\"): %3")
                             .arg(i + 1)
                             .arg(code.toString(), step.error);
        }
    }
    // T_TEMP is emptied only after every insert succeeded, and within the same transaction, so the
    // catalogue and the staging rows change together or not at all.
    if (step.ok) step = dv::sqlExec(company, QStringLiteral("DELETE FROM T_TEMP"));
    if (!step.ok) return dv::Outcome::failure(step.error);

    if (!tx.commit())
        return dv::Outcome::failure(QStringLiteral("No se ha podido grabar la importacion: ") +
                                    company.lastError().text());

    // The count is that of the staged rows read, each of which was inserted once.
    return int(staged.size());
}

}  // namespace dunvar
