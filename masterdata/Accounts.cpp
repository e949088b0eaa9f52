/*
 * Builds the account list statement, imports a chart of accounts from a seed file, and reads one
 * account's description. importChart gets its lines from readSeedLines, which decodes the file as
 * UTF-8 or Windows-1252. It then inserts them into T_Cuentas inside one transaction, counting what
 * was stored, skipped, or where it stopped.
 */
#include "masterdata/Accounts.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "platform/Database.h"
#include "platform/MoneySql.h"
#include "platform/TextFile.h"
#include "shell/Configuracion.h"

namespace dunvar {

QString accountListSql(QSqlDatabase db, const QString& journalTable, const QString& condition) {
    // A table name cannot be a bound parameter, so it is spliced into the text only after it
    // passes isJournalTableName and is found in the database; otherwise the list falls back to
    // NULL sums.
    if (isJournalTableName(journalTable) && dv::tableExists(db, journalTable)) {
        // The LEFT JOIN keeps accounts without journal lines. The caller's condition is appended
        // right after the join condition in this form and after FROM T_Cuentas in the other.
        return QStringLiteral(
                   "SELECT T_Cuentas.COD_CUENTA AS Cod_Cuenta, T_Cuentas.DESCRIPCION AS Descripcion, "
                   "%3 AS debe, %4 AS haber "
                   "FROM T_Cuentas LEFT JOIN %1 AS J ON T_Cuentas.COD_CUENTA = J.Cuenta%2 "
                   "GROUP BY T_Cuentas.COD_CUENTA, T_Cuentas.DESCRIPCION ORDER BY 1")
            .arg(journalTable, condition, dv::roundedSum(QStringLiteral("J.Debe")),
                 dv::roundedSum(QStringLiteral("J.Haber")));
    }
    return QStringLiteral(
               "SELECT T_Cuentas.COD_CUENTA AS Cod_Cuenta, T_Cuentas.DESCRIPCION AS Descripcion, "
               "NULL AS debe, NULL AS haber FROM T_Cuentas%1 ORDER BY 1")
        .arg(condition);
}

namespace {
// Seed files come from Windows editors (Windows-1252) or from newer ones
// (UTF-8); a text that is valid UTF-8 is read as such.
dv::Result<QStringList> readSeedLines(const QString& path) {
    if (!QFileInfo::exists(path))
        return dv::Result<QStringList>::failure(
            QStringLiteral("No se encuentra el fichero %1 en la carpeta del programa.")
                .arg(QFileInfo(path).fileName()));
    const dv::Result<QByteArray> read = dv::readSmallFile(path);
    if (!read) return read.outcome();
    const QByteArray& bytes = *read;
    // A Windows-1252 "é" is the single byte 0xE9, which is invalid UTF-8, so hasError sends such a
    // file to the Windows-1252 decoder.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) text = dv::fromCp1252(bytes);
    // The byte order mark is dropped so that the first code does not begin with it.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // A file ending in a newline gives one last empty element. Dropping it keeps that element from
    // counting as a line without a dot that stops the import; an empty line earlier in the file
    // still stops it.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}
}  // namespace

ChartImportResult importChart(QSqlDatabase db, const QString& path) {
    ChartImport result;
    const auto lines = readSeedLines(path);
    if (!lines) return lines.outcome();
    dv::Transaction tx(db);
    if (!tx.active()) return dv::Outcome::failure(dv::noTransactionMessage(), tx.error());
    for (int i = 0; i < lines->size(); ++i) {
        const QString& line = lines->at(i);
        // The first dot splits the line, so the description may hold further dots: "4300.Clientes.
        // varios" gives code "4300".
        const int dot = line.indexOf(QLatin1Char('.'));
        if (dot < 0) {
            // Lines stored before this one stay, because the transaction is still committed after
            // the break.
            result.stoppedAtLine = i + 1;
            break;
        }
        const QString code = line.left(dot);
        const QString description = line.mid(dot + 1);
        // The chart's codes take 9 characters and its descriptions 50.
        if (code.isEmpty() || code.size() > 9 || description.size() > 50) {
            ++result.skipped;
            continue;
        }
        const auto r =
            dv::sqlExec(db, QStringLiteral("INSERT INTO T_Cuentas (COD_CUENTA, DESCRIPCION) VALUES (?, ?)"),
                        {code, description});
        // A failed insert is counted as skipped, and the remaining lines are still tried.
        if (r.ok)
            ++result.stored;
        else
            ++result.skipped;
    }
    // When the commit fails, none of the lines are reported as stored; only the failure is
    // returned.
    if (!tx.commit()) return dv::Outcome::failure(dv::noCommitMessage(), tx.error());
    return result;
}

QString accountDescription(QSqlDatabase db, const QString& code) {
    if (code.isEmpty()) return QString();
    // Shown beside the account only: a failed read shows nothing, as an unknown account does.
    const auto v =
        dv::sqlValue(db, QStringLiteral("SELECT DESCRIPCION FROM T_Cuentas WHERE COD_CUENTA = ?"), {code});
    // A query that finds no row yields no value, so value_or gives an invalid QVariant, whose text
    // is empty.
    return v ? v.value().value_or(QVariant()).toString() : QString();
}

}  // namespace dunvar
