#pragma once

namespace dunvar {

// Everything the shell offers through the command registry: the program
// start, the main window's own items, the company register, the
// configuration windows, backups and the fiscal-year change.
void registerShellCommands();

}  // namespace dunvar
