#pragma once

namespace dunvar {

// The menu commands of the configuration window and of the SQL tool:
// "ConfigurarImpresiones" (also toolbar button 1) and "MnuConsultaSQL"
// ("MenuCambiarIVA", the VAT change of the articles, is the articles' own).
void registerConfigurationCommands();

}  // namespace dunvar
