#include "salesdocs/DocumentKinds.h"
#include "salesdocs/FrmPrincipal.h"
#include "shell/Commands.h"

// The three document lists of the main window's menu and toolbar.
void registerSalesdocsCommands() {
    for (const dunvar::DocumentKind& kind : dunvar::documentKinds()) {
        const dunvar::DocumentKind* k = &kind;
        dunvar::registerCommand(kind.menuName, [k] { dunvar::openDocumentList(*k); });
    }
}
