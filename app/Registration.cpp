#include "masterdata/Registration.h"

#include "masterdata/ArticleRegistration.h"
#include "purchases/Registration.h"
#include "salesdocs/Registration.h"
#include "salesdocs/SerialAndConversionRegistration.h"
#include "shell/BackupCommands.h"
#include "shell/ConfigurationCommands.h"
#include "shell/FrmEmpresas.h"
#include "shell/ShellRegistration.h"

// Every subsystem registers its menu commands here, once, at start-up.
void registerAllCommands() {
    dunvar::registerShellCommands();
    dunvar::registerCompanyRegisterCommands();
    dunvar::registerMasterdataCommands();
    dunvar::registerArticleCommands();
    dunvar::registerConfigurationCommands();
    dunvar::registerSalesdocsCommands();
    dunvar::registerBackupCommands();
    dunvar::registerSerialAndConversionCommands();
    dunvar::registerPurchasesCommands();
}
