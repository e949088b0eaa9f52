#pragma once
// The VAT summary of a period ("Relacion Gastos e Ingresos"): base, VAT,
// withholdings and discounts, and total of the sales invoices, the tickets
// and the purchase invoices dated in it, and the net row (sales and tickets
// less purchases). Reads only.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <array>
#include <optional>

#include "platform/Money.h"
#include "platform/Outcome.h"
#include "salesdocs/SalesDocuments.h"

namespace dunvar {

// One row of four cells: base, VAT, withholding (or discount), total. An
// empty cell is a kind with no document in the period, or a sum over no line.
using VatCells = std::array<std::optional<dv::Money>, 4>;

struct VatSummary {
    VatCells sales;
    VatCells tickets;
    VatCells purchases;
    // Sales plus tickets less purchases, cell by cell, from the cents shown.
    std::array<dv::Money, 4> total;
};

// The three statements (sales, tickets, purchases), each giving one row: the
// number of documents dated in the range, then the four sums. Sales and
// ticket line amounts are rounded to the cent line by line before they are
// added; purchase amounts are added as stored. Both ends are included.
QList<BoundQuery> vatSummaryStatements(const QDate& from, const QDate& to);

dv::Result<VatSummary> computeVatSummary(QSqlDatabase db, const QDate& from, const QDate& to);

// A cell as the window shows it: "0.00" (with a point) for an empty cell,
// otherwise the amount with thousands grouping and two decimals.
QString vatCellText(const std::optional<dv::Money>& cell);

// ---- Periods ---------------------------------------------------------------
struct Period {
    QDate from;
    QDate to;
};
Period yearPeriod(int year);
// Quarter 1 to 4 of the year.
Period quarterPeriod(int year, int quarter);
// Month 1 to 12 of the year (February ends on the 29th in a leap year).
Period monthPeriod(int year, int month);

}  // namespace dunvar
