#pragma once

namespace dunvar {
// The main window's commands of the serial-number register, budget
// duplication and document conversion.
void registerSerialAndConversionCommands();
}  // namespace dunvar
