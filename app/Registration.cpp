#include "masterdata/ArticleRegistration.h"
#include "masterdata/Registration.h"
#include "salesdocs/SerialAndConversionRegistration.h"
#include "shell/ConfigurationCommands.h"
#include "shell/ShellRegistration.h"

void registerSalesdocsCommands();

// Every subsystem registers its menu commands here, once, at start-up.
void registerAllCommands() {
    dunvar::registerShellCommands();
    dunvar::registerMasterdataCommands();
    dunvar::registerArticleCommands();
    dunvar::registerConfigurationCommands();
    registerSalesdocsCommands();
    dunvar::registerSerialAndConversionCommands();
}
