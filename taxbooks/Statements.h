#pragma once
// The two annual statements of a fiscal year, printed from its journal table:
// the profit and loss account (expenses under "DEBE" on the left, income
// under "HABER" on the right) and the balance sheet ("ACTIVO" and "PASIVO").
// What each statement line adds up comes from the layout tables T_Perdygana
// and T_Balance: per line code, its caption and the account groups whose
// balances make it up, each with a sign rule. The program keeps the line
// codes, the page layout and the arithmetic of the result lines.
//
// Everything a print needs (layout, chart groups, the balances of both years)
// is read before the first page, so a missing table or layout line stops the
// print with a message before anything is printed or written.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "platform/Money.h"
#include "platform/Outcome.h"

namespace dunvar {

struct StatementRequest {
    QString journalTable;    // the fiscal year's journal table, "T_" and the year
    QString comparisonYear;  // empty, or the four digits of the comparison year
    QString company;         // printed in every page header
    QString dateShown;       // printed after "FECHA: " in every page header
};

// The comparison year as typed: empty means none; otherwise it must be four
// digits and that year must have its journal table.
dv::Outcome checkComparisonYear(QSqlDatabase db, const QString& typed);

struct YearPair {
    dv::Money current;
    dv::Money comparison;
};

// Results I to VI of the profit and loss account.
struct ProfitAndLossResults {
    std::array<YearPair, 6> lines;
    const YearPair& result() const { return lines[5]; }
};

struct BalanceSheetTotals {
    YearPair assets;
    YearPair liabilities;
};

// The line codes of each block of the two statements, in print order.
const QList<QStringList>& profitAndLossBlocks();
const QList<QStringList>& balanceSheetSections();

// Prints the profit and loss account on the current printer as one job.
dv::Result<ProfitAndLossResults> printProfitAndLoss(QSqlDatabase db, const StatementRequest& request);
// Prints the balance sheet on the current printer as one job. The year's
// result, worked out as the profit and loss account works it out, is first
// written on 129 (writeTemporaryResult) in the unit that reads the sheet's
// balances, so that the sheet balances whether or not, and whenever, the
// profit and loss account was printed.
dv::Result<BalanceSheetTotals> printBalanceSheet(QSqlDatabase db, const StatementRequest& request);

// The year's result as the temporary journal row (entry -1 on "129000000",
// dated 31 December) that carries it into the balance sheet until the year
// closing removes it. The row is replaced, never added to: a second print
// leaves one row, and a zero result leaves none.
dv::Outcome writeTemporaryResult(QSqlDatabase db, const QString& journalTable, dv::Money result);

// Which balances a layout row counts in a column, from the group's balance
// (credit minus debit). Nothing when the sign rule leaves the balance out.
enum class StatementColumn { Expense, Income, Assets, Liabilities };
std::optional<dv::Money> columnAmount(StatementColumn column, const QString& sign, dv::Money balance);

}  // namespace dunvar
