#pragma once

namespace dunvar {

// The point of sale's menu items and toolbar buttons.
void registerPosCommands();

}  // namespace dunvar
