#pragma once
// The bar's open orders apart from the window: each table keeps its lines in
// T_PREVENTAS until it is paid. Adding an article, changing units and prices,
// deleting a unit or a line, the manual line, the keypad texts and closing a
// paid table into a ticket. A line is named by its table and code exactly
// (a code typed by hand may hold "%" or "_"), every value is bound, and every
// write is one unit of work that can run inside a larger one.
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/Money.h"
#include "platform/Outcome.h"

namespace dunvar {

// The stored form of a table number: its decimal digits ("0" is the counter).
QString barTableText(int table);
// What the window shows for a table: "BARRA" for the counter, else its number.
QString barTableCaption(int table);

struct BarLine {
    qint64 rowId = 0;  // tells apart two lines of one code (a manual line can repeat a code)
    QString code;
    QString description;
    double units = 0;
    // VAT included. Kept as stored: an article's price (typed in the article
    // window or imported) can carry more decimals than an amount, and the
    // order's list shows it rounded straight to cents.
    double price = 0;
    double vat = 0;
};
// A table's lines in the order they were added, the newest last; a failure
// when they cannot be read (never an empty table in its place).
dv::Result<QList<BarLine>> barOrder(QSqlDatabase db, int table);

struct BarTotals {
    bool empty = true;  // no line: the total boxes show nothing
    dv::Money total, base, vat;
};
// The sums of a table; prices include VAT, so base + VAT = total.
BarTotals barTotals(const QList<BarLine>& lines);

// One more unit of an article on the table: a new line of 1 unit, or every
// line of that code set to the first one's units plus one. The value is true
// when a new line was added (it is then the table's last line). The price is
// the article's as stored, every decimal of it.
dv::Result<bool> addBarArticle(QSqlDatabase db, int table, const QString& code, const QString& description,
                               double price, int vat);
// The units or the price of every line of that code on the table.
dv::Outcome setBarUnits(QSqlDatabase db, int table, const QString& code, double units);
dv::Outcome setBarPrice(QSqlDatabase db, int table, const QString& code, dv::Money price);
// One unit less on every line of the line's code; when the line has one unit
// or less, those lines go. The value is true when lines were deleted.
dv::Result<bool> deleteBarUnit(QSqlDatabase db, int table, const BarLine& line);
// Exactly that line.
dv::Outcome deleteBarLine(QSqlDatabase db, qint64 rowId);

// The manual entry as typed: reference, concept, units, VAT, price.
struct ManualBarLine {
    QString reference, description, units, vat, price;
};
enum class ManualProblem { None, NoConcept, Missing, Units, Vat, Price };
// The first thing wrong with the typed boxes, in the order they are checked.
ManualProblem checkManualBarLine(const ManualBarLine& typed);
// The message of a problem ("Ponga un concepto al articulo"...).
QString manualProblemMessage(ManualProblem problem);
// Adds the typed line as a line of its own (reference and concept in capitals),
// even when the table holds that code already.
dv::Outcome addManualBarLine(QSqlDatabase db, int table, const ManualBarLine& typed);

// The family buttons' names, in the order the families were entered; a
// failure when they cannot be read (never a shop without families).
dv::Result<QStringList> barFamilies(QSqlDatabase db);
// An article as its button offers it.
struct BarArticle {
    QString code;
    QString description;
    double price = 0;  // sale price with VAT, as stored (see BarLine::price)
    int vat = 0;
    QString picture;  // file name of its picture, empty for none
};
// The articles of a family (named exactly), by code; a failure when they
// cannot be read.
dv::Result<QList<BarArticle>> barFamilyArticles(QSqlDatabase db, const QString& family);

// The table a keypad text picks: empty is the counter, the fraction is
// dropped ("12,7" is 12). Nothing for a text that is not a number or a table
// beyond the 16-bit numbers.
std::optional<int> keypadTable(const QString& text);
// A units keypad text ("2,5"); nothing when it is not a number.
std::optional<double> keypadNumber(const QString& text);
// A price keypad text ("1,50"); nothing when it is not an amount.
std::optional<dv::Money> keypadAmount(const QString& text);

// The paid table as it became a ticket.
struct ClosedBarTable {
    qint64 number = 0;
    QDateTime when;
    QList<BarLine> lines;  // as they were on the table
};
// Closes a paid table into a ticket in one unit of work: the header numbered
// after the year's highest ticket (whichever counter wrote it), one ticket
// line per order line (the description cut to the column's 50 characters,
// the price to cents, the units exact), the stock of each article with stock
// control on, and the table's order deleted. On any failure nothing of it
// stays and the order is untouched. A table without lines is refused.
dv::Result<ClosedBarTable> closeBarTable(QSqlDatabase db, int table, const QString& paymentMode,
                                         const QDateTime& now, bool stockControl);

}  // namespace dunvar
