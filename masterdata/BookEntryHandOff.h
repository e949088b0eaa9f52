#pragma once
// How a document list hands an entry to the income and expense book, whose
// windows belong to a higher layer: the entry sheet and the book are opened
// by their window names through the command registry, and the sheet's four
// boxes are written by name. A program without the book simply offers no
// such button.
#include <QString>
#include <optional>

#include "platform/Money.h"

namespace dunvar {

inline const QString kBookEntrySheet = QStringLiteral("FrmPrepararLibroGI");
inline const QString kIncomeBook = QStringLiteral("FrmLibroGI");

// Whether the entry sheet is part of the program (the caller's button is on).
bool bookEntrySheetAvailable();

// Shows the sheet and writes its boxes: the date (today's, as the hand-off
// day), then the description and the two amounts. A box given no text keeps
// what it had (a list with no current row has nothing to hand over).
// False when the sheet is not part of the program.
bool handToBookEntrySheet(const std::optional<QString>& description, const std::optional<QString>& income,
                          const std::optional<QString>& expense);

// Shows the book with the entries that mention the text and the document's
// total. False when the book is not part of the program.
bool showBookEntriesOf(const QString& text, dv::Money total);

}  // namespace dunvar
