#pragma once
// How a document list hands an entry to the income and expense book, whose
// windows belong to a higher layer: the book's folder registers at start-up
// how its entry sheet takes an entry and how its book shows the entries of
// one document, the way a lookup's callers register their receivers. The
// lists never name the book's windows; a program without the book registers
// nothing, and the lists' buttons stay off.
#include <QDate>
#include <QString>
#include <functional>
#include <optional>

#include "platform/Money.h"

namespace dunvar {

// The sheet's boxes after its date: a box given no text keeps what it had (a
// list with no current row has nothing to hand over).
struct BookEntryDraft {
    std::optional<QString> description;
    std::optional<QString> income;
    std::optional<QString> expense;
};

// Shows the entry sheet with the day of the hand-off as its date and the
// draft's texts in its other boxes.
using BookEntrySheetReceiver = std::function<void(const QDate& day, const BookEntryDraft& draft)>;
// Shows the book on the entries that mention the text and the document's total.
using BookEntriesReceiver = std::function<void(const QString& text, dv::Money total)>;
// An empty receiver removes the one registered.
void registerBookEntrySheet(BookEntrySheetReceiver receiver);
void registerBookEntries(BookEntriesReceiver receiver);

// Whether the entry sheet is part of the program (the caller's button is on).
bool bookEntrySheetAvailable();

// Hands the draft to the sheet, dated today. False when the sheet is not part
// of the program.
bool handToBookEntrySheet(const BookEntryDraft& draft);
bool handToBookEntrySheet(const std::optional<QString>& description, const std::optional<QString>& income,
                          const std::optional<QString>& expense);

// Shows the book with the entries that mention the text and the document's
// total. False when the book is not part of the program.
bool showBookEntriesOf(const QString& text, dv::Money total);

}  // namespace dunvar
