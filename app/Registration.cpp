#include "masterdata/ArticleRegistration.h"
#include "masterdata/Registration.h"

// Every subsystem registers its menu commands here, once, at start-up.
void registerAllCommands() {
    dunvar::registerMasterdataCommands();
    dunvar::registerArticleCommands();
}
