/*
 * Keeps the two receivers in function-local statics and forwards each hand-off to the one
 * registered, returning false when none is. The statics are built on first use, so a registration
 * and a hand-off work in either order. A new registration replaces the previous receiver.
 */
#include "masterdata/BookEntryHandOff.h"

namespace dunvar {

namespace {
BookEntrySheetReceiver& sheetReceiver() {
    static BookEntrySheetReceiver r;
    return r;
}
BookEntriesReceiver& entriesReceiver() {
    static BookEntriesReceiver r;
    return r;
}
}  // namespace

void registerBookEntrySheet(BookEntrySheetReceiver receiver) {
    sheetReceiver() = std::move(receiver);
}

void registerBookEntries(BookEntriesReceiver receiver) {
    entriesReceiver() = std::move(receiver);
}

bool bookEntrySheetAvailable() {
    return bool(sheetReceiver());
}

bool handToBookEntrySheet(const BookEntryDraft& draft) {
    if (!sheetReceiver()) return false;
    // The date is read at the moment of the hand-off, not when the receiver was registered.
    sheetReceiver()(QDate::currentDate(), draft);
    return true;
}

bool handToBookEntrySheet(const std::optional<QString>& description, const std::optional<QString>& income,
                          const std::optional<QString>& expense) {
    // The three optional texts go into a draft as they are; an empty optional tells the sheet to
    // keep that box.
    return handToBookEntrySheet(BookEntryDraft{description, income, expense});
}

bool showBookEntriesOf(const QString& text, dv::Money total) {
    if (!entriesReceiver()) return false;
    entriesReceiver()(text, total);
    return true;
}

}  // namespace dunvar
