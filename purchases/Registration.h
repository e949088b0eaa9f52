#pragma once

namespace dunvar {
// The purchase commands of the main window's menu and toolbar.
void registerPurchasesCommands();
}  // namespace dunvar
