#pragma once
// What the customer and supplier lookup hands to the window that opened it,
// by table and caller word: which box, label, check box, button, flag or
// header column of which window receives which value. Deciding the writes is
// a rule without windows; applying them finds the caller's window and its
// controls by name, so the lookup needs no code of its callers.
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "masterdata/HandOff.h"

namespace dunvar {

// The column each of the lookup's eight boxes shows: box 0 is the party's
// code (the first column of either table), then name, NIF, address, postcode,
// town, account and surcharge flag.
const QStringList& lookupBoxColumns();

// The surcharge flag of a party's RE value: any number but 0 means subject;
// empty or not a number means not subject.
bool subjectToSurcharge(const QVariant& re);

// The writes for one party row; nothing for an unknown table and caller-word
// pair, and nothing for an empty row (a lookup that found no party hands
// nothing over and unlocks nothing).
QList<HandOffWrite> partyHandOff(const QString& tabla, const QString& llamado, const QSqlRecord& row);

}  // namespace dunvar
