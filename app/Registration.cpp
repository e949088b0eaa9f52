// Every subsystem registers its menu commands here, once, at start-up.
#include "shell/ShellRegistration.h"

void registerAllCommands() { dunvar::registerShellCommands(); }
