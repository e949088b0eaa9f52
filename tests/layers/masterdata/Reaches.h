#pragma once
// A header for the `layers_refuse` test, never compiled: the first include is
// one masterdata/ may make, the second reaches up into journal/, which it
// may not use, and the check must name it.
#include "windowparts/DropCalendar.h"
#include "journal/JournalEntries.h"
