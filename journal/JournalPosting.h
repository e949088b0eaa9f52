#pragma once
// Posting one entry into a fiscal year's journal table ("T_" and the year):
// the rows of the posting sheet, checked as a whole (dates, accounts, amounts
// and balance) and written in one transaction under the year's next entry
// number.
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace dunvar {

// One row of the sheet as typed. A row without a date is not part of the entry.
struct PostingRow {
    QString fecha;
    QString cuenta;
    QString descripcion;
    QString debe;
    QString haber;
};

struct PostingResult {
    enum class Outcome { Posted, NothingToPost, BadRow, Unbalanced, Failed };
    Outcome outcome = Outcome::Failed;
    int entry = 0;    // the entry number written
    int lines = 0;    // lines written
    int row = -1;     // the sheet row at fault (BadRow)
    QString message;  // what to tell the user when nothing was written
    double debe = 0;  // the entry's sums (rounded to cents)
    double haber = 0;
    bool ok() const { return outcome == Outcome::Posted; }
};

// The number a new entry of the table gets: the highest entry number plus
// one, 1 in an empty table (the temporary row -1 counts for nothing).
int nextEntryNumber(QSqlDatabase db, const QString& journalTable);

// Checks the rows and writes them as one entry. An empty debit or credit is
// 0. Nothing is written unless every row with a date is sound and the entry
// balances to the cent.
PostingResult postEntry(QSqlDatabase db, const QString& journalTable, const QList<PostingRow>& rows);

}  // namespace dunvar
