/*
 * Registers the main window's three commands by name; each handler fetches its window through
 * dv::form when the command runs and either shows it or calls one of its click handlers.
 */
#include "shell/ShellRegistration.h"

#include "platform/Form.h"
#include "shell/Commands.h"
#include "shell/FrmAbrirEmpresa.h"
#include "shell/FrmPadre.h"

namespace dunvar {

void registerMainWindowCommands() {
    registerCommand(QStringLiteral("Inicio"), [] {
        FrmAbrirEmpresa* w = dv::form<FrmAbrirEmpresa>();
        // The company-opening window gets the program's version before it is shown.
        w->VersionPrograma = programVersion();
        w->showAndActivate();
    });
    registerCommand(QStringLiteral("ConfigurarEmpresa"),
                    [] { dv::form<FrmPadre>()->ConfigurarEmpresa_Click(); });
    registerCommand(QStringLiteral("Salir"), [] { dv::form<FrmPadre>()->Salir_Click(); });
}

}  // namespace dunvar
