#pragma once

namespace dunvar {
// Everything master data offers through the command registry: customers,
// suppliers, staff, the chart of accounts, articles and families.
void registerMasterdataCommands();
// The customers, suppliers, staff and accounts part alone (window tests).
void registerPartyCommands();
}  // namespace dunvar
