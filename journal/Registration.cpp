#include "journal/Registration.h"

#include "journal/FrmLibroDiario.h"
#include "journal/YearEndCommands.h"
#include "shell/Commands.h"

namespace dunvar {

void openJournalWindow() {
    if (auto* open = dv::formIfExists<FrmLibroDiario>(); open && open->isVisible()) open->unloadForm();
    FrmLibroDiario* w = dv::form<FrmLibroDiario>();
    w->showAndActivate();
    w->showJournal();
}

void registerJournalCommands() {
    registerCommand(QStringLiteral("LibroDiario"), [] { openJournalWindow(); });
    registerYearEndCommands();
}

}  // namespace dunvar
