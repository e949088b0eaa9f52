#pragma once

namespace dunvar {
// The master-data commands of the main window's menu and toolbar.
void registerMasterdataCommands();
}  // namespace dunvar
