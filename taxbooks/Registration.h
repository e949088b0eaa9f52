#pragma once

namespace dunvar {
// The income and expense book and the VAT summary on the main window's menu
// and toolbar, the book's receivers for the document lists of the lower
// layers, and the fixed-asset register.
void registerTaxbooksCommands();
// The book's entry sheet and its search of one document's entries, as the
// document lists of the lower layers reach them (masterdata/BookEntryHandOff.h).
void registerBookEntryReceivers();
}  // namespace dunvar
