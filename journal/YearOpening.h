#pragma once
// The opening entry of the year after a fiscal year: its journal table made
// when missing, and entry 1 dated 1 January carrying the balance of every
// account of the year before on its own side. The temporary row (-1) is no
// balance. Everything is written in one unit: a failure leaves both years as
// they were.
//
// Entry 1 belongs to the opening: entries the user already typed into the new
// year move up by one to make room for it, and an opening made before is
// replaced only when the caller asks for it.
#include <QSqlDatabase>
#include <QString>

#include "platform/Money.h"
#include "platform/Outcome.h"

namespace dunvar {

inline const QString kOpeningDescription = QStringLiteral("Asiento de Apertura");

// "T_" and the year after the table's year; empty for a table name that is
// not a fiscal year's, or for the last year there is.
QString nextJournalTable(const QString& journalTable);

// True when the table exists and its entry 1 holds opening lines; a failed
// read is a failure, never taken for a year without opening.
dv::Result<bool> openingEntryStored(QSqlDatabase db, const QString& journalTable);

struct YearOpening {
    QString table;              // the new year's table
    int year = 0;               // the new year
    bool createdTable = false;  // the table was made by this run
    bool replaced = false;      // an earlier opening was taken out
    int movedEntries = 0;       // entries of the new year moved up by one
    int lines = 0;              // opening lines written (0: no balance to carry)
    dv::Money total;            // the entry's debit, equal to its credit
};

// Refuses, writing nothing: a year whose table is missing; accounts with a
// balance that the chart lacks or whose codes are not nine characters (they
// are listed); a year whose debits and credits differ (the opening would not
// balance); and an opening made before unless `replaceExisting`.
dv::Result<YearOpening> openNextYear(QSqlDatabase db, const QString& journalTable,
                                     bool replaceExisting = false);

QString describeOpening(const YearOpening& opening, int fromYear);

}  // namespace dunvar
