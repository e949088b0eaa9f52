#pragma once

namespace dunvar {

// The document print window, opened by the sales-document list's print
// command, and the two label windows of the main window's menu; calls
// registerDocprintReceivers().
void registerDocprintCommands();
// What the lookups hand to this folder's windows: the article for the price-
// label window, the customer for the shipping label (part of the above;
// apart for the tests, which register every folder's receivers).
void registerDocprintReceivers();

}  // namespace dunvar
