#include "pos/Registration.h"

#include "platform/Form.h"
#include "pos/FrmTPVBAR.h"
#include "pos/FrmTPVTotal.h"
#include "pos/FrmTickets.h"
#include "pos/LookupReceivers.h"
#include "pos/ShopTicketPrint.h"
#include "pos/TicketToInvoice.h"
#include "shell/Commands.h"

namespace dunvar {

void registerPosCommands() {
    registerPosReceivers();
    FrmTickets::printTicket = Imprimir_Ticket;
    FrmTickets::printGiftTicket = Imprimir_Ticket_Regalo;
    FrmTickets::convertToInvoice = Convertir_Ticket_En_Factura;
    // Menu item "TPV" and toolbar button 11.
    registerCommand(QStringLiteral("Mnu_TPV"), [] { dv::form<FrmTickets>()->showAndActivate(); });
    // Menu item "TPV Bar Tactil", toolbar button 12 and the start-up switch.
    registerCommand(QStringLiteral("TPV_BAR"), [] { dv::form<FrmTPVBAR>()->showAndActivate(); });
    // The purge loads the window for its list without showing it.
    registerCommand(QStringLiteral("Mnu_Ticket_Vacio"), [] { dv::form<FrmTickets>()->Command9_Click(); });
    // The till, from the shop's and the bar's point of sale.
    registerCommand(QStringLiteral("FrmTPVTotal"), [] { dv::form<FrmTPVTotal>()->showAndActivate(); });
}

}  // namespace dunvar
