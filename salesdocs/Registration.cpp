#include "salesdocs/Registration.h"

#include "salesdocs/DocumentKinds.h"
#include "salesdocs/FrmPrincipal.h"
#include "shell/Commands.h"

namespace dunvar {

void registerSalesdocsCommands() {
    for (const DocumentKind& kind : documentKinds()) {
        const DocumentKind* k = &kind;
        registerCommand(kind.menuName, [k] { openDocumentList(*k); });
    }
}

}  // namespace dunvar
