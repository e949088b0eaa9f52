// Start-up registers each subsystem's commands and receivers, once, in layer
// order: one function per folder.
#include "docprint/Registration.h"
#include "journal/Registration.h"
#include "listings/Registration.h"
#include "masterdata/Registration.h"
#include "pos/Registration.h"
#include "purchases/Registration.h"
#include "salesdocs/Registration.h"
#include "shell/Registration.h"
#include "taxbooks/Registration.h"

void registerAllCommands() {
    dunvar::registerShellCommands();
    dunvar::registerMasterdataCommands();
    dunvar::registerJournalCommands();
    dunvar::registerSalesdocsCommands();
    dunvar::registerDocprintCommands();
    dunvar::registerPurchasesCommands();
    dunvar::registerPosCommands();
    dunvar::registerTaxbooksCommands();
    dunvar::registerListingsCommands();
}
