#pragma once
// The staff who can serve at either point of sale: the names the vendor
// buttons show.
#include <QSqlDatabase>
#include <QStringList>

#include "platform/Outcome.h"

namespace dunvar {

// How many vendor buttons a point of sale has.
constexpr int kVendorButtons = 9;
// The first staff names in the order they were entered, at most one per
// button; a failure when they cannot be read (never a shop without staff).
dv::Result<QStringList> vendorNames(QSqlDatabase db);

}  // namespace dunvar
