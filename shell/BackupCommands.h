#pragma once
// The commands of the backups, the fiscal year, the update check and the
// helper programs, registered for the selection window's buttons and the main
// window's menu items.
namespace dunvar {

void registerBackupCommands();

// The same commands, for the windows' tests and for callers without the
// registry.
void backupSelectedCompany();   // selection window, Command6
void restoreSelectedCompany();  // selection window, Command7
// Starts a program that takes over the run; when it started, the main window
// closes (and with it the open company, which is released).
void runAndCloseMainWindow(bool (*start)());

}  // namespace dunvar
