#pragma once

namespace dunvar {
// Everything the sales documents offer through the command registry: the
// three document lists, the serial-number register, budget duplication and
// the conversions.
void registerSalesdocsCommands();
// The three document lists alone (window tests).
void registerDocumentListCommands();
}  // namespace dunvar
