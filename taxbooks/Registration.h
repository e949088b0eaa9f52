#pragma once

namespace dunvar {
// The income and expense book and the VAT summary on the main window's menu
// and toolbar, and the book's entry sheet and book search for the document
// lists of the lower layers (by window name).
// The fixed-asset register too.
void registerTaxbooksCommands();
}  // namespace dunvar
