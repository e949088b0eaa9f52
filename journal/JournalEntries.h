#pragma once
// The rules of the journal lines that the journal window types, changes and
// deletes one at a time in a fiscal year's table ("T_" and the year), and
// the figures it shows beside them: the number a new line takes, what is
// missing to balance the entry it joins, an entry's and an account's sums.
// Every rule takes the table name from a caller and checks it; every typed
// value is bound.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "masterdata/Accounts.h"
#include "platform/Money.h"
#include "platform/Outcome.h"

namespace dunvar {

// The highest entry number of the year, leaving out the temporary rows
// numbered below 1; nothing for a table without a real entry; a failure for
// a table that is no journal or cannot be read.
dv::Result<std::optional<int>> highestEntry(QSqlDatabase db, const QString& journalTable);

// An entry's sums (rounded to cents); empty when it has no line.
struct EntrySums {
    std::optional<dv::Money> debe;
    std::optional<dv::Money> haber;
    bool hasLines() const { return debe.has_value(); }
    bool balanced() const { return hasLines() && *debe == *haber; }
    dv::Money descuadre() const {  // credit minus debit
        return hasLines() ? *haber - *debe : dv::Money();
    }
};
// A failure when the entry cannot be read (never an entry without lines).
dv::Result<EntrySums> entrySums(QSqlDatabase db, const QString& journalTable, int entry);

// Where a new line goes: into the last entry while that one does not
// balance, otherwise into a new entry after it; an empty year starts at 1.
// faltaDebe / faltaHaber say what the joined entry still misses on each side.
struct NewLineEntry {
    int asiento = 1;
    bool joinsUnbalanced = false;
    dv::Money faltaDebe;
    dv::Money faltaHaber;
};
NewLineEntry newLineEntry(QSqlDatabase db, const QString& journalTable);

// The date a new line proposes: today's day and month in the fiscal year,
// or the last day of that month where the fiscal year's month is shorter
// (29 February in a common year).
QDate proposedLineDate(const QDate& today, int fiscalYear);

// One line as the journal window's six boxes hold it.
struct JournalLineText {
    QString asiento;
    QString fecha;
    QString cuenta;
    QString descripcion;
    QString debe;
    QString haber;
};

// The message of a line saved without its entry number, date, account or
// description, and its title.
QString missingDataMessage();
QString missingDataTitle();

// Stores a line: inserted when `id` is empty (the new row's ID comes back),
// otherwise the row with that ID is changed. An empty amount is 0. Nothing
// is written when the line is incomplete or a value is not what its column
// takes (the failure says which).
dv::Result<qint64> saveJournalLine(QSqlDatabase db, const QString& journalTable, const JournalLineText& line,
                                   std::optional<qint64> id = std::nullopt);
dv::Outcome deleteJournalLine(QSqlDatabase db, const QString& journalTable, qint64 id);
// Deletes every line of the entry; the number of lines deleted comes back.
dv::Result<int> deleteJournalEntry(QSqlDatabase db, const QString& journalTable, int entry);

// The balance of an account over the year (debit minus credit); empty when
// the account has no line. Only the whole code matches.
std::optional<dv::Money> accountBalance(QSqlDatabase db, const QString& journalTable, const QString& account);

// The date (dd/mm/yyyy) or the description of the entry's first saved line,
// for copying into the line being typed; nothing when the entry has none.
enum class EntryField { Fecha, Descripcion };
std::optional<QString> entryFirstValue(QSqlDatabase db, const QString& journalTable, int entry,
                                       EntryField field);

// The year's totals of the listing panel: total debit and credit, and the
// balance on the side where it falls (the other side 0).
struct JournalTotals {
    dv::Money debe;
    dv::Money haber;
    dv::Money saldoDeudor;
    dv::Money saldoAcreedor;
};
// A journal that cannot be read is a failure, never totals of zero.
dv::Result<JournalTotals> journalTotals(QSqlDatabase db, const QString& journalTable);

// True when the name is a fiscal year's table and that table exists.
bool journalTableReady(QSqlDatabase db, const QString& journalTable);

}  // namespace dunvar
