/*
 * Registers the journal's menu commands. Each book command first unloads a visible journal window,
 * then shows a fresh one and opens its view: journal, ledger, auxiliary trial balance (true) or
 * group trial balance (false).
 */
#include "journal/Registration.h"

#include "journal/FrmLibroDiario.h"
#include "journal/YearEndCommands.h"
#include "journal/YearTables.h"
#include "shell/Commands.h"

namespace dunvar {

namespace {
// Every book opens the window anew: an open one is closed first.
FrmLibroDiario* reopenJournalWindow() {
    // Only a visible window is unloaded; one that exists but is hidden is left as it is.
    if (auto* open = dv::formIfExists<FrmLibroDiario>(); open && open->isVisible()) open->unloadForm();
    FrmLibroDiario* w = dv::form<FrmLibroDiario>();
    w->showAndActivate();
    return w;
}
}  // namespace

void openJournalWindow() {
    reopenJournalWindow()->showJournal();
}

void registerJournalCommands() {
    registerYearTables();
    registerCommand(QStringLiteral("LibroDiario"), [] { openJournalWindow(); });
    registerYearEndCommands();
    registerCommand(QStringLiteral("LibroMayor"), [] { reopenJournalWindow()->openLedger(); });
    registerCommand(QStringLiteral("Auxiliar"), [] { reopenJournalWindow()->openTrialBalance(true); });
    registerCommand(QStringLiteral("BalanceS"), [] { reopenJournalWindow()->openTrialBalance(false); });
}

}  // namespace dunvar
