#include "taxbooks/Registration.h"

#include "taxbooks/AssetRegistration.h"

namespace dunvar {

void registerTaxbooksCommands() {
    registerAssetCommands();
}

}  // namespace dunvar
