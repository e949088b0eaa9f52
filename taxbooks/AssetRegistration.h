#pragma once

namespace dunvar {
// The fixed-asset register's command ("BienesInversion").
void registerAssetCommands();
}  // namespace dunvar
