#pragma once
// The on-screen books of a fiscal year's journal table ("T_" and the year):
// the journal between two entry numbers and two dates, and the ledger of one
// account in a period, each with the totals the window shows under it. The
// typed limits are checked here and bound; a bad one lists nothing.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "journal/JournalListing.h"
#include "platform/Money.h"
#include "platform/Outcome.h"

namespace dunvar {

// The message of a consultation with a limit left empty, and the title of
// every refused consultation.
QString consultMissingMessage();
QString consultErrorTitle();

// The period of the consult frame's two date boxes, both days included.
struct BookPeriod {
    QDate from;
    QDate to;
};
// A date box that does not hold a date is refused, naming what it holds.
dv::Result<BookPeriod> bookPeriod(const QString& fechaIni, const QString& fechaFin);

// The entry numbers of the journal consultation, both included; numbers of
// any size.
struct EntryRange {
    qint64 first = 1;
    qint64 last = 999999999;
};
dv::Result<EntryRange> entryRange(const QString& first, const QString& last);

// The totals under a consultation: an empty side shows nothing.
struct ConsultTotals {
    std::optional<dv::Money> debe;
    std::optional<dv::Money> haber;
    std::optional<dv::Money> saldoDeudor;
    std::optional<dv::Money> saldoAcreedor;
};

// The journal's lines in the range and the period, in entry, date and
// account order; an amount not above zero shows empty. The temporary row
// (entry -1) falls outside every range that starts at 1.
JournalListing::Source journalConsultSource(const QString& journalTable, const EntryRange& range,
                                            const BookPeriod& period);
// Their total debit and credit (empty without lines) and the difference on
// the side where it falls, the other side 0; a failure when they could not
// be read.
dv::Result<ConsultTotals> journalConsultTotals(QSqlDatabase db, const QString& journalTable,
                                               const EntryRange& range, const BookPeriod& period);

// Every line of one account (the whole code) in the period, in entry and
// date order, whatever its entry number.
JournalListing::Source ledgerSource(const QString& journalTable, const QString& account,
                                    const BookPeriod& period);
// The account's total debit and credit in the period (empty without lines)
// and its balance as credit minus debit: a debit balance shows as a negative
// "Saldo Deudor", a credit balance as a positive "Saldo Acreedor"; the other
// side, and both for an account that balances, stay empty. A failure when
// they could not be read.
dv::Result<ConsultTotals> ledgerTotals(QSqlDatabase db, const QString& journalTable, const QString& account,
                                       const BookPeriod& period);

// A listing that lists nothing, for a consultation not yet run.
JournalListing::Source emptySource(const QString& journalTable);

}  // namespace dunvar
