#pragma once
// The two trial balances of a fiscal year's journal table ("T_" and the
// year) in a period: by nine-digit account of the chart within an account
// range ("Auxiliar de Comprobacion de Sumas y Saldos"), or by three-digit
// group of the chart ("Balance de Sumas y Saldos"), each row with its debit
// and credit sums and the balance on its side; and the grid model that shows
// them in the journal window.
#include <QAbstractTableModel>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <array>
#include <optional>

#include "journal/BookConsultation.h"
#include "journal/JournalPrint.h"
#include "platform/Money.h"
#include "platform/Outcome.h"

namespace dunvar {

enum class TrialBalanceKind { Accounts, Groups };

struct TrialBalanceRequest {
    TrialBalanceKind kind = TrialBalanceKind::Groups;
    BookPeriod period;
    // Account limits of the auxiliary trial balance, compared as texts, both
    // included: an empty first limit has no lower bound, an empty last one
    // admits nothing.
    QString fromAccount;
    QString toAccount;
    // Only the accounts (groups) whose debits and credits differ.
    bool onlyWithBalance = false;
};

// One row; an amount that is not above zero is empty.
struct TrialBalanceRow {
    QString code;
    QString description;
    std::optional<dv::Money> debe;
    std::optional<dv::Money> haber;
    std::optional<dv::Money> saldoDeudor;
    std::optional<dv::Money> saldoAcreedor;
    std::optional<dv::Money> amount(int column) const;  // 0 debe .. 3 saldoAcreedor
};

// Rows of the accounts (groups) with a line in the period, by code. An
// account outside the chart, or not of nine characters, is left out of the
// auxiliary one; a line whose first three characters name no chart group is
// left out of the group one.
dv::Result<QList<TrialBalanceRow>> trialBalance(QSqlDatabase db, const QString& journalTable,
                                                const TrialBalanceRequest& request);

// The four totals as the window shows them: the sum of the listed cells of
// each amount column ("1.200,75"), "0" for a column without any.
std::array<QString, 4> trialBalanceTotalTexts(const QList<TrialBalanceRow>& rows);

// One copy of a trial balance on the current printer as one job: the header
// with its column heads, a line per row, "SUMA Y SIGUE" / "SUMA ANTERIOR"
// at each page turn, and the total block, which prints the window's totals
// texts as they stand.
void printTrialBalanceCopy(const BookHeader& header, const QList<TrialBalanceRow>& rows,
                           const std::array<QString, 4>& totals);

// The grid's columns as the journal window binds them: 0 and 1 without
// value (hidden), 2 the code, 3 the description, 4 "Debe", 5 "Haber",
// 6 "S. Deudor", 7 "S. Acreedor".
class TrialBalanceModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setRows(QList<TrialBalanceRow> rows);
    const QList<TrialBalanceRow>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
    QList<TrialBalanceRow> rows_;
};

}  // namespace dunvar
