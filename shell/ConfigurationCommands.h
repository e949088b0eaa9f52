#pragma once

namespace dunvar {

// The menu commands of the configuration window and of the two tools:
// "ConfigurarImpresiones" (also toolbar button 1), "MenuCambiarIVA" and
// "MnuConsultaSQL".
void registerConfigurationCommands();

}  // namespace dunvar
