#pragma once

namespace dunvar {

// The document print window, opened by the sales-document list's print
// command.
void registerDocprintCommands();

}  // namespace dunvar
