#include "pos/Registration.h"

#include "platform/Form.h"
#include "pos/FrmTPVBAR.h"
#include "pos/FrmTickets.h"
#include "pos/LookupReceivers.h"
#include "shell/Commands.h"

namespace dunvar {

void registerPosCommands() {
    registerPosReceivers();
    // Menu item "TPV" and toolbar button 11.
    registerCommand(QStringLiteral("Mnu_TPV"), [] { dv::form<FrmTickets>()->showAndActivate(); });
    // Menu item "TPV Bar Tactil", toolbar button 12 and the start-up switch.
    registerCommand(QStringLiteral("TPV_BAR"), [] { dv::form<FrmTPVBAR>()->showAndActivate(); });
    // The purge loads the window for its list without showing it.
    registerCommand(QStringLiteral("Mnu_Ticket_Vacio"), [] { dv::form<FrmTickets>()->Command9_Click(); });
}

}  // namespace dunvar
