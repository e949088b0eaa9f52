#include "masterdata/Registration.h"
#include "shell/ConfigurationCommands.h"

// Every subsystem registers its menu commands here, once, at start-up.
void registerAllCommands() {
    dunvar::registerMasterdataCommands();
    dunvar::registerConfigurationCommands();
}
