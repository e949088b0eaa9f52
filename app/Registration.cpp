// Every subsystem registers its menu commands here, once, at start-up.
#include "shell/ConfigurationCommands.h"

void registerAllCommands() {
    dunvar::registerConfigurationCommands();
}
