#pragma once
// The listing statements: what the user ticked and typed in the field
// selection turned into the rows statement, the totals statement and the VAT
// breakdown statement of one listing, with its title, its condition in words
// and the columns of its grid. Columns, aggregates, grouping, sort field and
// direction and tables come only from the listing catalogue; every typed value
// (dates, customer, supplier, codes, amounts, text) is bound.
#include <QList>
#include <QString>
#include <QVariantList>

#include "listings/ListingCatalogue.h"
#include "platform/Outcome.h"
#include "salesdocs/SalesDocuments.h"

namespace dunvar {

// The criteria boxes of the field selection, as typed.
struct ListingCriteria {
    QString dateFrom;
    QString dateTo;
    QString customer;  // a customer code; for the income book, a text to look for
    QString supplier;
    QString codeFrom;
    QString codeTo;
    QString amountFrom;
    QString amountTo;
};

struct ListingChoice {
    QString key;         // the listing key, as the commands set it
    QList<int> fields;   // ticked field indexes
    QList<int> amounts;  // ticked amount indexes
    int sortField = 0;   // the field whose sort option is chosen
    bool descending = false;
    ListingCriteria criteria;
};

// One grid column (k) of a listing, or one box of its totals block.
struct ListingColumn {
    QString caption;
    QString field;  // the result column it shows
    int widthTwips = 0;
    bool right = false;
    QString format;
};

struct ListingStatements {
    ListingKind kind = ListingKind::Customers;
    QString title;
    QString condition;
    BoundQuery rows;
    BoundQuery totals;  // empty sql: the listing has no totals block
    BoundQuery vat;     // empty sql: no VAT breakdown
    QList<ListingColumn> columns;
    QList<ListingColumn> totalBoxes;
};

// Builds the statements, or says in Spanish why the choice makes no listing.
dv::Result<ListingStatements> buildListing(const ListingChoice& choice);

// The printed width, in whole millimetres, of columns of these widths (twips,
// 50 to the millimetre, 2 mm between columns), rounded half to even at every
// step. Every column counts, the first too, so that a width judged to fit a
// portrait page does.
int listingPrintedWidth(const QList<int>& widthsTwips);
inline constexpr int kPortraitLimit = 203;
inline constexpr int kLandscapeLimit = 285;
// "Impresion en Vertical", "Impresion en Horizontal" or "Fuera del area de impresion".
QString orientationHint(int printedWidth);

// A value as the grid and the print show it: with the column's format when it
// has one and the value is a number, a stored date as day/month/year, a
// number with a decimal comma, anything else as it is.
QString listingCellText(const QVariant& value, const QString& format);

}  // namespace dunvar
