/*
 * Registers two menu commands; each fetches its window through dv::form when run and shows it, and
 * the configuration window is also activated.
 */
#include "shell/ConfigurationCommands.h"

#include "shell/Commands.h"
#include "shell/FrmCfgImp.h"
#include "shell/FrmConsultaSQL.h"

namespace dunvar {

void registerConfigurationCommands() {
    registerCommand(QStringLiteral("ConfigurarImpresiones"),
                    [] { dv::form<FrmCfgImp>()->showAndActivate(); });
    registerCommand(QStringLiteral("MnuConsultaSQL"), [] { dv::form<FrmConsultaSQL>()->showForm(); });
}

}  // namespace dunvar
