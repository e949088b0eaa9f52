#pragma once

namespace dunvar {
// The journal's menu commands ("Libro Diario").
void registerJournalCommands();
// The journal menu command: an open journal window is closed (a line being
// typed is dropped) and opened anew on the whole fiscal year.
void openJournalWindow();
}  // namespace dunvar
