#pragma once
// Rules of the chart of accounts: the account list with each account's debit
// and credit sums over the fiscal year's journal, and the import of a whole
// chart from its seed file.
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include "platform/Outcome.h"

namespace dunvar {

// The seed file of the chart import, a name in the program folder.
inline const QString kChartSeedFile = QStringLiteral("NPGC.TXT");

// The account list: code, description, and the sums of the journal table
// `journalTable` per account ("debe", "haber"; empty for an account without
// lines). `condition` (" where ...", values bound by the caller) narrows it.
// Without a valid, existing journal table the sums are empty.
QString accountListSql(QSqlDatabase db, const QString& journalTable, const QString& condition = {});

struct ChartImport {
    int stored = 0;
    int skipped = 0;        // lines whose account could not be stored (code present, too long, empty)
    int stoppedAtLine = 0;  // 1-based line without "." that ended the import; 0 when it ran to the end
};
using ChartImportResult = dv::Result<ChartImport>;
ChartImportResult importChart(QSqlDatabase db, const QString& path);

// The description of exactly this account code; empty when the chart lacks it.
QString accountDescription(QSqlDatabase db, const QString& code);

}  // namespace dunvar
