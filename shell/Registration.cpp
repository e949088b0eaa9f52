/*
 * Registers the shell's commands by calling the main window's, company register's, configuration's
 * and backups' registrations in turn.
 */
#include "shell/Registration.h"

#include "shell/BackupCommands.h"
#include "shell/ConfigurationCommands.h"
#include "shell/FrmEmpresas.h"
#include "shell/ShellRegistration.h"

namespace dunvar {

void registerShellCommands() {
    registerMainWindowCommands();
    registerCompanyRegisterCommands();
    registerConfigurationCommands();
    registerBackupCommands();
}

}  // namespace dunvar
