#include "taxbooks/AssetRegistration.h"

#include "shell/Commands.h"
#include "taxbooks/FrmBInversion.h"

namespace dunvar {

void registerAssetCommands() {
    // The table is named before the show loads the window, because the load
    // lists the table it names; an open window is only brought to the front.
    registerCommand(QStringLiteral("BienesInversion"), [] {
        auto* w = dv::form<FrmBInversion>();
        if (!w->isLoaded()) w->Tabla = QStringLiteral("T_BINVERSION");
        w->showAndActivate();
    });
}

}  // namespace dunvar
