/*
 * Turns the four texts of a book entry into a BookEntry and appends it to T_LIBROGI. It also
 * builds the book's listing and search queries and remembers the last saved date for the rest of
 * the run. writeEntry calls readBookEntry, then appendBookEntry. The first validates and rounds;
 * the second only binds and inserts.
 */
#include "taxbooks/IncomeBook.h"

#include <QSqlError>
#include <QSqlQuery>

#include "platform/Spanish.h"
#include "platform/Transaction.h"

namespace dunvar {

namespace {

// Kept for the whole run, across closing and reopening the book.
QString& lastSavedDate() {
    static QString date;
    return date;
}

// Blank or spaces-only text reads as a zero amount. Text that dv::Money::parse rejects gives
// nullopt, which readBookEntry turns into its message.
std::optional<dv::Money> readAmount(const QString& text) {
    if (text.trimmed().isEmpty()) return dv::Money();
    const auto m = dv::Money::parse(text.trimmed());
    // An amount of the book is kept to the cent, as it is shown.
    if (m) return m->roundedToCents();
    return std::nullopt;
}

const QString kOrder = QStringLiteral(" ORDER BY FECHA_ES, ID_ES");

}  // namespace

// True only when all three hold: no description, no date, and income or expense empty. With an
// empty date and description, income 5 and expense empty is refused, while income 5 and expense 3
// passes.
bool bookEntryIncomplete(const BookEntryTexts& t) {
    return t.description.isEmpty() && t.date.isEmpty() && (t.income.isEmpty() || t.expense.isEmpty());
}

dv::Result<BookEntry> readBookEntry(const BookEntryTexts& t) {
    BookEntry e;
    const QString date = t.date.trimmed();
    if (!date.isEmpty()) {
        e.date = dv::parseDate(date);
        if (!e.date)
            return dv::Result<BookEntry>::failure(
                QStringLiteral("La fecha %1 no es una fecha válida. Escríbala como día/mes/año.").arg(date));
    }
    // The description is cut to 50 characters, not trimmed. The income check runs before the
    // expense one, so a bad income is the one reported.
    e.description = t.description.left(kBookDescriptionLength);
    const auto income = readAmount(t.income);
    if (!income)
        return dv::Result<BookEntry>::failure(
            QStringLiteral("El importe de ingresos \"%1\" no es un número válido.").arg(t.income));
    const auto expense = readAmount(t.expense);
    if (!expense)
        return dv::Result<BookEntry>::failure(
            QStringLiteral("El importe de gastos \"%1\" no es un número válido.").arg(t.expense));
    e.income = *income;
    e.expense = *expense;
    return e;
}

dv::Result<qint64> appendBookEntry(QSqlDatabase db, const BookEntry& e) {
    qint64 id = 0;
    const dv::Outcome o = dv::inTransaction(db, [&]() -> dv::Outcome {
        QSqlQuery q(db);
        q.prepare(QStringLiteral(
            "INSERT INTO T_LIBROGI (FECHA_ES, DESC_ES, INGRESO_ES, GASTO_ES) VALUES (?, ?, ?, ?)"));
        // Without a date a null string is bound, so FECHA_ES is stored as NULL; a date is stored
        // in ISO form.
        q.addBindValue(e.date ? QVariant(dv::isoDate(*e.date)) : QVariant(QMetaType(QMetaType::QString)));
        q.addBindValue(e.description.left(kBookDescriptionLength));
        q.addBindValue(e.income.toDouble());
        q.addBindValue(e.expense.toDouble());
        if (!q.exec())
            return dv::Outcome::failure(QStringLiteral("No se ha podido grabar la entrada en el libro."),
                                        q.lastError().text());
        id = q.lastInsertId().toLongLong();
        return dv::Outcome::success();
    });
    // A failed insert or transaction becomes this result's failure; otherwise the id read inside
    // the insert is returned.
    if (!o) return o;
    return id;
}

BoundQuery bookQuery() {
    return {QStringLiteral("SELECT * FROM T_LIBROGI") + kOrder, {}};
}

BoundQuery bookSearchQuery(const QString& text) {
    return {QStringLiteral("SELECT * FROM T_LIBROGI WHERE DESC_ES LIKE ?") + kOrder,
            {QLatin1Char('%') + (text.isNull() ? QStringLiteral("") : text) + QLatin1Char('%')}};
}

QString nextEntryDate(const QDate& today) {
    return lastSavedDate().isEmpty() ? dv::formatDate(today) : lastSavedDate();
}

void rememberSavedDate(const QString& dateText) {
    lastSavedDate() = dateText;
}

}  // namespace dunvar
