#pragma once
// What every receiver of the customer and supplier lookup reads from a party
// row (the receivers themselves are registered by their subsystems, see
// LookupReceivers.h).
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

// A field of a party row as text; empty for no value or no such column.
QString fieldText(const QSqlRecord& row, int position);
QString fieldText(const QSqlRecord& row, const QString& name);
// The surcharge check box and box 7 of a caller's party boxes.
QList<HandOffWrite> surchargeWrites(const QString& window, const QSqlRecord& row);

}  // namespace dunvar
