#pragma once

namespace dunvar {

// The document print window, opened by the sales-document list's print
// command, and the price-label window of the main window's menu; calls
// registerDocprintReceivers().
void registerDocprintCommands();
// The article lookup's receiver for the price-label window.
void registerDocprintReceivers();

}  // namespace dunvar
