#pragma once
// Menu commands that act on the program's run rather than on company data:
// the fiscal-year change, the local backup and restore programs, the update
// check with the updater, and the help document.
//
// A command that starts a program which takes over (backup, restore, updater)
// returns true when the program was started; the caller then closes the main
// window, which closes the open company and releases it.

namespace dunvar {

// "Cambio de Ejercicio": asks for a four-digit year, creates its journal
// table when missing and makes it the fiscal year of this company's session.
void Cambio_Ejercicio();

// "Hacer Copia de Seguridad" / "Restaurar Copia de Seguridad": start
// "Pelvorin.exe" / "Tuskadel.exe" of the program folder. A missing program is
// reported and false returned.
bool startLocalBackupProgram();
bool startLocalRestoreProgram();

// "Buscar Actualizacion": fetches the update server's version file into
// "versiondown.txt" and compares it with "version.txt"; on a different
// version offers the updater "Vandrel.EXE". True when the updater started.
bool Buscar_Actualizacion();

// "Como Configurar el programa": opens "Brindolen.pdf" with the desktop's
// viewer; a missing document is reported.
void openHelpDocument();

}  // namespace dunvar
