#include "masterdata/Registration.h"
#include "shell/FrmEmpresas.h"

// Every subsystem registers its menu commands here, once, at start-up.
void registerAllCommands() {
    dunvar::registerCompanyRegisterCommands();
    dunvar::registerMasterdataCommands();
}
