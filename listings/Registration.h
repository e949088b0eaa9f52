#pragma once

namespace dunvar {

// The "Listados" menu's commands and the lookups' receivers for the field
// selection (caller word "SelCampos").
void registerListingsCommands();
void registerListingsReceivers();

}  // namespace dunvar
