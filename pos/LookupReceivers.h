#pragma once

namespace dunvar {

// The receivers of the article lookup for the counter ("Tickets") and the
// bar ("TPVBAR").
void registerPosReceivers();

}  // namespace dunvar
