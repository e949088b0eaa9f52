#pragma once

namespace dunvar {
// The annual accounts and tax books' windows on the main window's menu.
void registerTaxbooksCommands();
}  // namespace dunvar
