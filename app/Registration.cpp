#include "masterdata/Registration.h"
#include "shell/ConfigurationCommands.h"
#include "shell/FrmEmpresas.h"

// Every subsystem registers its menu commands here, once, at start-up.
void registerAllCommands() {
    dunvar::registerCompanyRegisterCommands();
    dunvar::registerMasterdataCommands();
    dunvar::registerConfigurationCommands();
}
