#pragma once
// What each listing family offers the user to tick: its fields (0 to 19) and
// its amounts (0 to 7), with the SQL each one selects, the grid column it
// shows in and how. These lists are the only place a listing statement takes
// a column, an aggregate or a sort expression from: nothing the user types
// ever becomes part of a statement's text.
#include <QList>
#include <QString>
#include <optional>

namespace dunvar {

inline constexpr int kListingFields = 20;
inline constexpr int kListingAmounts = 8;

struct CatalogueField {
    QString caption;     // the box's caption and the column title
    QString expression;  // select and sort expression
    QString column;      // the result column it shows from
    int width = 0;       // grid width in hundreds of twips
    bool right = false;  // right-aligned
    QString format;      // display and print format; empty for none
};

struct CatalogueAmount {
    QString caption;
    QString aggregate;  // the SUM expression, without its alias
    QString alias;      // result column of the aggregate
    int width = 0;
    bool right = true;
    QString format;
    QString selectItem() const { return aggregate + QStringLiteral(" AS ") + alias; }
};

enum class ListingFamily {
    Articles,
    Customers,
    Suppliers,
    Purchases,
    Sales,
    Tickets,
    IncomeRange,
    IncomeBook
};

struct ListingCatalogue {
    QList<CatalogueField> fields;
    QList<CatalogueAmount> amounts;
};

const ListingCatalogue& listingCatalogue(ListingFamily family);

// The fourteen listing kinds, by the key the listing commands set.
enum class ListingKind {
    Customers,
    Suppliers,
    Articles,
    PurchasesByNumber,
    PurchasesOfSupplier,
    Invoices,
    InvoicesBetweenTotals,
    InvoicesOfCustomer,
    Budgets,
    BudgetsOfCustomer,
    DeliveryNotes,
    DeliveryNotesOfCustomer,
    Tickets,
    IncomeBook,
};

// The kind of a key, compared exactly (case and spaces count).
std::optional<ListingKind> listingKind(const QString& key);
QString listingKey(ListingKind kind);
ListingFamily listingFamily(ListingKind kind);

}  // namespace dunvar
