#include "masterdata/Registration.h"

#include "masterdata/ArticleRegistration.h"
#include "masterdata/FrmClientes.h"
#include "masterdata/LookupReceivers.h"
#include "masterdata/FrmCuentas.h"
#include "masterdata/FrmPersonal.h"
#include "masterdata/FrmProveedores.h"
#include "shell/Commands.h"

namespace dunvar {

namespace {
// The table is named before anything loads the window, because the load
// lists the table it names; an open window is only brought to the front.
template <class W>
void openPartyWindow(const QString& table) {
    W* w = dv::form<W>();
    if (!w->isLoaded()) w->Tabla = table;
    w->showAndActivate();
}
}  // namespace

void registerPartyCommands() {
    registerCommand(QStringLiteral("Clientes"),
                    [] { openPartyWindow<FrmClientes>(QStringLiteral("T_Clientes")); });
    registerCommand(QStringLiteral("Proveedores"),
                    [] { openPartyWindow<FrmProveedores>(QStringLiteral("T_Proveedores")); });
    registerCommand(QStringLiteral("Personal"),
                    [] { openPartyWindow<FrmPersonal>(QStringLiteral("T_PERSONAL")); });
    // "Plan Contable": the chart as the user keeps it (the picker's caller
    // word is left as the last picker use set it).
    registerCommand(QStringLiteral("Cuentas"), [] { dv::form<FrmCuentas>()->showAndActivate(); });
}

void registerMasterdataCommands() {
    registerPartyCommands();
    registerArticleCommands();
    registerMasterdataReceivers();
}

}  // namespace dunvar
