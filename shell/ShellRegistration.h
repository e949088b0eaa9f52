#pragma once

namespace dunvar {

// Registers the program start ("Inicio") and the main window's own menu
// commands ("Cambiar de Empresa", "Salir").
void registerMainWindowCommands();

}  // namespace dunvar
