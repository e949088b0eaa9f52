/*
 * Registers the sales documents' menu commands and lookup receivers with the command registry,
 * document lists first, then serials and conversions, then receivers.
 */
#include "salesdocs/Registration.h"

#include "salesdocs/DocumentKinds.h"
#include "salesdocs/FrmPrincipal.h"
#include "salesdocs/LookupReceivers.h"
#include "salesdocs/SerialAndConversionRegistration.h"
#include "shell/Commands.h"

namespace dunvar {

void registerDocumentListCommands() {
    for (const DocumentKind& kind : documentKinds()) {
        const DocumentKind* k = &kind;
        // Each kind's menu name opens the list pointed at that kind.
        registerCommand(kind.menuName, [k] { openDocumentList(*k); });
    }
}

void registerSalesdocsCommands() {
    registerDocumentListCommands();
    registerSerialAndConversionCommands();
    registerSalesdocsReceivers();
}

}  // namespace dunvar
