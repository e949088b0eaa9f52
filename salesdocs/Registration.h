#pragma once

namespace dunvar {
// The three document lists of the main window's menu and toolbar.
void registerSalesdocsCommands();
}
