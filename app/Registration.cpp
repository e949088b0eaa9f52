#include "masterdata/Registration.h"

#include "shell/ConfigurationCommands.h"
#include "shell/FrmEmpresas.h"
#include "shell/ShellRegistration.h"

// Every subsystem registers its menu commands here, once, at start-up.
void registerAllCommands() {
    dunvar::registerShellCommands();
    dunvar::registerCompanyRegisterCommands();
    dunvar::registerMasterdataCommands();
    dunvar::registerConfigurationCommands();
}
