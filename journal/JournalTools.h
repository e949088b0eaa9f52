#pragma once
// Maintenance of a fiscal year's journal table ("T_" and the year): the
// entries numbered again in date order, and the search for the first entry
// whose debits and credits differ. Also the small pieces the year-end rules
// (closing, opening, depreciation) share: exact sums over the REAL amount
// columns, the check of accounts against the chart, and the writing of
// generated lines.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/Money.h"
#include "platform/Outcome.h"

namespace dunvar {

// The year a journal table name stands for; nothing when the name is not one.
std::optional<int> journalYear(const QString& journalTable);

// "No existe el libro diario del ejercicio 2031."
QString noJournalTableMessage(const QString& journalTable);

// The accounts with a balance (debit minus credit, exact) over the lines
// that `lineFilter` admits (an SQL condition over the journal aliased "j",
// with ? marks for `params`), in account order, and whether the chart holds
// each.
struct AccountBalance {
    QString cuenta;
    dv::Money saldo;
    bool inChart = false;
};
dv::Result<QList<AccountBalance>> accountBalances(QSqlDatabase db, const QString& journalTable,
                                                  const QString& lineFilter, const QVariantList& params = {});

// Of the accounts given, those that the chart (T_Cuentas) does not hold; a
// chart that cannot be read is a failure, not a chart without them.
dv::Result<QStringList> accountsMissingFromChart(QSqlDatabase db, const QStringList& accounts);

// The failure of a read of a year's journal, with the database's own words.
dv::Outcome journalNotRead(const QString& detail);

// A line the year-end rules write.
struct GeneratedLine {
    int asiento = 0;
    QDate fecha;
    QString cuenta;
    QString descripcion;
    dv::Money debe;
    dv::Money haber;
};
// Writes the lines as they are (inside the caller's transaction, if any);
// stops at the first that fails.
dv::Outcome insertGeneratedLines(QSqlDatabase db, const QString& journalTable,
                                 const QList<GeneratedLine>& lines);

// Numbers every entry again from 1, in the order of each entry's earliest
// date and then its old number. An entry's lines always keep one number
// together; the temporary row (-1) and lines without a number are left as
// they are. All or nothing.
struct Renumbering {
    int entries = 0;       // entries in the year
    int changedLines = 0;  // lines that took a new number
};
dv::Result<Renumbering> renumberEntries(QSqlDatabase db, const QString& journalTable);
QString noRenumberingDataMessage();  // "No hay datos que reorganizar."

// The first entry from `fromEntry` up whose debits and credits differ (to
// the ten-thousandth).
struct UnbalancedSearch {
    bool anyEntry = false;  // some entry is numbered fromEntry or above
    std::optional<int> unbalanced;
};
dv::Result<UnbalancedSearch> findUnbalancedEntry(QSqlDatabase db, const QString& journalTable, int fromEntry);

}  // namespace dunvar
