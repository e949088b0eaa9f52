#pragma once

namespace dunvar {

// The document print window, opened by the sales-document list's print
// command.
void registerDocprintCommands();
// What the lookups hand to this folder's windows (part of the above; apart
// for the tests, which register every folder's receivers).
void registerDocprintReceivers();

}  // namespace dunvar
