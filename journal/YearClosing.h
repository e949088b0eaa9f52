#pragma once
// The closing entries of a fiscal year, written into its journal table on
// 31 December: the expense accounts (group 6) regularised against the
// result account "129000000" in one entry, the income accounts (group 7) in
// the next, and the result carried from "129000000" to "120000000" in a
// third. The temporary rows (entry -1) go first. Everything is written in one
// unit: a failure leaves the year as it was.
//
// A year closed already has nothing left on those accounts, so a second run
// writes nothing; lines posted after a closing are regularised by a further
// run in new entries after them.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/Money.h"
#include "platform/Outcome.h"

namespace dunvar {

inline const QString kResultAccount = QStringLiteral("129000000");
inline const QString kRetainedAccount = QStringLiteral("120000000");
inline const QString kClosingDescription = QStringLiteral("Asiento de Cierre");

struct YearClosing {
    enum class Kind {
        Closed,          // entries written
        NothingToClose,  // no balance left in groups 6 and 7 nor in the result account
        EmptyYear,       // the year has no line to close
    };
    Kind kind = Kind::EmptyYear;
    int year = 0;
    std::optional<int> groupSixEntry;
    int groupSixLines = 0;  // counter-line included
    std::optional<int> groupSevenEntry;
    int groupSevenLines = 0;
    std::optional<int> transferEntry;  // two lines when written
    // Credit minus debit of the result account before the transfer: a
    // profit above zero, a loss below.
    dv::Money result;
    int lines() const { return groupSixLines + groupSevenLines + (transferEntry ? 2 : 0); }
};

// Why a closing was refused, where the caller acts on it.
enum class ClosingRefusal { Other, NoResultAccount };

// Refuses, writing nothing, a year whose table is missing, a chart without
// "129000000" (the message the user knows for it) or "120000000", and a year
// where group 6 or 7 accounts with a balance are missing from the chart (they
// are listed).
dv::Result<YearClosing> closeYear(QSqlDatabase db, const QString& journalTable);

// "No se ha realizado el cierre correctamente, revise las cuentas 129000000",
// the refusal for NoResultAccount.
QString closingCheckMessage();
// What the user is told after a run that wrote or found nothing to write.
QString describeClosing(const YearClosing& closing);

}  // namespace dunvar
