#pragma once
// The purchase invoices of a date range spread over the ten expense
// categories ("IRPF"), with the total of each category, and the landscape
// list that prints them. Reads only.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <array>

#include "platform/Money.h"
#include "platform/Outcome.h"
#include "platform/Printer.h"

namespace dunvar {

constexpr int kExpenseCategoryCount = 10;

struct ExpenseCategory {
    const char* gasto;         // the invoice's GASTO text, compared exactly
    const char* screenHeader;  // column heading on screen
    const char* printHeader;   // column heading on paper
    double printRight;         // mm, where the printed amount ends
};
const std::array<ExpenseCategory, kExpenseCategoryCount>& expenseCategories();

// The category of an expense type: 0 to 9, or -1 for an empty text or one
// that is none of the ten (case and blanks count).
int expenseCategoryOf(const QString& gasto);

struct ExpenseRow {
    qint64 number = 0;
    QDate date;
    QString supplier;
    QString nif;
    QString gasto;
    int category = -1;
    dv::Money total;  // sum of the invoice's bases as stored
};

struct ExpenseTotals {
    std::array<dv::Money, kExpenseCategoryCount> category{};
    // Every line of the range, with or without a category.
    dv::Money grand;
};

struct ExpenseSummary {
    QList<ExpenseRow> rows;
    ExpenseTotals totals;
    // An invoice of the list has no expense type, or one that is none of the ten.
    bool anyWithoutCategory = false;
};

// The invoices dated in the range, both ends included, that have at least one
// rate line and a supplier that exists, by number; and the category totals of
// the same range, each base taken to the cent before it is added.
dv::Result<ExpenseSummary> loadExpenseSummary(QSqlDatabase db, const QDate& from, const QDate& to);

// An amount as the summary shows and prints it: "1.234,56".
QString expenseAmountText(const dv::Money& amount);

// Prints the list on landscape paper: a header on every page, as many rows as
// fit on the sheet, and the totals block below the last row (on a page of its
// own when it would not fit).
struct ExpensePrintHeader {
    QString company;
    QDate today;
};
// Draws on the current printer and ends the document.
void printExpenseSummary(const ExpenseSummary& summary, const ExpensePrintHeader& header);

// Print layout, in millimetres.
constexpr double kExpenseFirstRowY = 36;
constexpr double kExpenseRowStep = 4;
constexpr double kExpenseTotalRight = 286;

}  // namespace dunvar
