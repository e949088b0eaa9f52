// Start-up registers each subsystem's commands and receivers, once, in layer
// order: one function per folder. A folder that is not part of this build yet
// is skipped.
#include "masterdata/Registration.h"
#include "salesdocs/Registration.h"
#include "shell/Registration.h"
#if __has_include("journal/Registration.h")
#include "journal/Registration.h"
#define DV_HAS_JOURNAL_REGISTRATION 1
#endif
#if __has_include("docprint/Registration.h")
#include "docprint/Registration.h"
#define DV_HAS_DOCPRINT_REGISTRATION 1
#endif
#if __has_include("purchases/Registration.h")
#include "purchases/Registration.h"
#define DV_HAS_PURCHASES_REGISTRATION 1
#endif
#if __has_include("pos/Registration.h")
#include "pos/Registration.h"
#define DV_HAS_POS_REGISTRATION 1
#endif
#if __has_include("taxbooks/Registration.h")
#include "taxbooks/Registration.h"
#define DV_HAS_TAXBOOKS_REGISTRATION 1
#endif
#if __has_include("listings/Registration.h")
#include "listings/Registration.h"
#define DV_HAS_LISTINGS_REGISTRATION 1
#endif

void registerAllCommands() {
    dunvar::registerShellCommands();
    dunvar::registerMasterdataCommands();
#ifdef DV_HAS_JOURNAL_REGISTRATION
    dunvar::registerJournalCommands();
#endif
    dunvar::registerSalesdocsCommands();
#ifdef DV_HAS_DOCPRINT_REGISTRATION
    dunvar::registerDocprintCommands();
#endif
#ifdef DV_HAS_PURCHASES_REGISTRATION
    dunvar::registerPurchasesCommands();
#endif
#ifdef DV_HAS_POS_REGISTRATION
    dunvar::registerPosCommands();
#endif
#ifdef DV_HAS_TAXBOOKS_REGISTRATION
    dunvar::registerTaxbooksCommands();
#endif
#ifdef DV_HAS_LISTINGS_REGISTRATION
    dunvar::registerListingsCommands();
#endif
}
