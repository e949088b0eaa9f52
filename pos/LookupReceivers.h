#pragma once

namespace dunvar {

// The counter's receiver of the article lookup (caller word "Tickets").
void registerPosReceivers();

}  // namespace dunvar
