#pragma once

namespace dunvar {

// The main window's commands of the year's end and of the journal tools.
void registerYearEndCommands();

}  // namespace dunvar
