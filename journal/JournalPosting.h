#pragma once
// Posting one entry into a fiscal year's journal table ("T_" and the year):
// the rows of the posting sheet, checked as a whole (dates, accounts, amounts
// and balance) and written in one transaction under the year's next entry
// number.
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include "platform/Money.h"
#include "platform/Outcome.h"

namespace dunvar {

// One row of the sheet as typed. A row without a date is not part of the entry.
struct PostingRow {
    QString fecha;
    QString cuenta;
    QString descripcion;
    QString debe;
    QString haber;
};

// What posting wrote.
struct PostedEntry {
    int entry = 0;   // the entry number written
    int lines = 0;   // lines written
    dv::Money debe;  // the entry's sums (to the cent)
    dv::Money haber;
};
// Why nothing was written, where the user can put it right; any other
// failure is the database's. A bad row's index on the sheet is the detail.
enum class PostingRefusal { NothingToPost = 1, BadRow, Unbalanced };
using PostingResult = dv::Result<PostedEntry>;
// The sheet row a BadRow refusal names; -1 for any other outcome.
int refusedRow(const PostingResult& result);

// The number a new entry of the table gets: the highest entry number plus
// one, 1 in an empty table (the temporary row -1 counts for nothing). A
// table that cannot be read is a failure, never entry 1.
dv::Result<int> nextEntryNumber(QSqlDatabase db, const QString& journalTable);

// The debit and credit sums of the rows that are part of the entry (those
// with a date), each amount taken to the cent as posting takes it: what the
// sheet shows under its columns. An amount that is not one counts as 0 here;
// posting refuses it.
struct PostingSums {
    dv::Money debe;
    dv::Money haber;
};
PostingSums postingSums(const QList<PostingRow>& rows);

// Checks the rows and writes them as one entry. An empty debit or credit is
// 0. Nothing is written unless every row with a date is sound and the entry
// balances to the cent.
PostingResult postEntry(QSqlDatabase db, const QString& journalTable, const QList<PostingRow>& rows);

}  // namespace dunvar
