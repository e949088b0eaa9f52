#pragma once
// The income and expense book (T_LIBROGI): one dated entry per line with a
// description, an income and an expense. The rules that keep it, apart from
// the two windows that write it (the book itself and the entry sheet).
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "platform/Money.h"
#include "platform/Outcome.h"
#include "salesdocs/SalesDocuments.h"

namespace dunvar {

inline constexpr int kBookDescriptionLength = 50;

// One entry as it goes into the table. A book entry may have no date.
struct BookEntry {
    std::optional<QDate> date;
    QString description;
    dv::Money income;
    dv::Money expense;
};

// The four boxes of an entry as the user left them.
struct BookEntryTexts {
    QString date;
    QString description;
    QString income;
    QString expense;
};

// The book window's check before a save: only an entry with neither a
// description nor a date and with an amount box empty is refused.
bool bookEntryIncomplete(const BookEntryTexts& t);

// Reads the boxes of an entry: an empty amount is 0, an empty date is no
// date. A date that does not exist or an amount that is not a number gives
// the message to show, and nothing is read.
dv::Result<BookEntry> readBookEntry(const BookEntryTexts& t);

// Appends the entry; its ID_ES is assigned by the database and returned.
dv::Result<qint64> appendBookEntry(QSqlDatabase db, const BookEntry& e);

// The whole book in the window's order: by date, then by identity.
BoundQuery bookQuery();
// The entries whose description holds the text anywhere, in the same order.
// "%" and "_" typed by the user act as wildcards, as the search always did.
BoundQuery bookSearchQuery(const QString& text);

// The date the next new entry of this program run starts with: the last
// saved one when there is one, else today's.
QString nextEntryDate(const QDate& today);
void rememberSavedDate(const QString& dateText);

}  // namespace dunvar
