#pragma once
// The demo company a new user finds in a program folder made on first run:
// on top of its catalogue, a few documents of the current year, its serial
// numbers, stock control and warranty control on, and its identity in the
// configuration as the company register holds it.
#include <QString>

#include "platform/Outcome.h"

namespace dunvar {

// Fills company 1 of the folder as the teaching demo. Does nothing (and
// succeeds) when the company already holds sales documents or is in use.
dv::Outcome fillDemoCompany(const QString& folder);

}  // namespace dunvar
