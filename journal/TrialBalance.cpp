/*
 * Builds trial balance rows from sums that SQL computes over the journal joined to the chart,
 * prints them with carry lines at page turns, and feeds a Qt table model. TrialBalanceRow::amount
 * maps the column indexes 0 to 3 to the four amounts. Printing, the totals and the model's columns
 * 4 to 7 all read the amounts through it.
 */
#include "journal/TrialBalance.h"

#include <QSqlRecord>

#include "platform/Database.h"
#include "platform/PrinterCatalog.h"
#include "platform/Spanish.h"
#include "platform/TextPlacement.h"
#include "shell/Configuracion.h"

namespace dunvar {

namespace {

// Zero and negative amounts become empty. With debe 50 and haber 80, debe minus haber is -30, so
// saldoDeudor is empty and saldoAcreedor is 30.
std::optional<dv::Money> aboveZero(const dv::Money& m) {
    return m > dv::Money() ? std::optional<dv::Money>(m) : std::nullopt;
}

// Row pitch and the last row y before a page turn, both in millimetres; kAmountX holds the right
// edges of the four amount columns.
constexpr int kStep = 4;
constexpr int kFoot = 260;
constexpr double kAmountX[4] = {120, 140, 160, 180};

// The column heads sit at y 40, in bold, inside the frame; rows start below at 45.
void trialBalancePageHeader(const BookHeader& header, int page) {
    printHeaderFrame(header, page);
    dv::Printer& p = dv::currentPrinter();
    p.setFontSize(8);
    p.setFontBold(true);
    bookText(20, 40, QStringLiteral("CUENTA"), dv::AlignStartsAtX);
    bookText(40, 40, QStringLiteral("DESCRIPCION"), dv::AlignStartsAtX);
    const char* heads[4] = {"DEBE", "HABER", "S.DEUDOR", "S.ACREEDOR"};
    for (int c = 0; c < 4; ++c) bookText(kAmountX[c], 40, QString::fromLatin1(heads[c]), dv::AlignEndsAtX);
    p.setFontBold(false);
    closeHeaderFrame();
}

void carryLine(const QString& caption, int y, const std::array<dv::Money, 4>& sums) {
    dv::Printer& p = dv::currentPrinter();
    p.setFontItalic(true);
    bookText(40, y, caption, dv::AlignStartsAtX);
    for (int c = 0; c < 4; ++c) bookText(kAmountX[c], y, bookAmount(sums[c]), dv::AlignEndsAtX);
    p.setFontItalic(false);
}

}  // namespace

void printTrialBalanceCopy(const BookHeader& header, const QList<TrialBalanceRow>& rows,
                           const std::array<QString, 4>& totals) {
    dv::Printer& p = dv::currentPrinter();
    p.setScaleMode(dv::Printer::ScaleMode::Millimeters);
    int y = 45;
    // Running sums of the printed amounts, used only by the carry lines. The final total prints
    // the caller's texts instead.
    std::array<dv::Money, 4> sums{};
    trialBalancePageHeader(header, p.page());
    for (const TrialBalanceRow& row : rows) {
        p.setFontSize(8);
        p.setFontBold(false);
        p.setFontItalic(false);
        bookText(20, y, row.code, dv::AlignStartsAtX);
        bookText(40, y, row.description.left(40), dv::AlignStartsAtX);
        for (int c = 0; c < 4; ++c) {
            if (const auto a = row.amount(c)) {
                sums[c] += *a;
                bookText(kAmountX[c], y, bookAmount(*a), dv::AlignEndsAtX);
            }
        }
        // A row at 258 moves y to 262, past the foot. "SUMA Y SIGUE" then prints at the fixed y
        // 270, the new page repeats the heads, "SUMA ANTERIOR" prints at 45, and rows resume at
        // 55.
        y += kStep;
        if (y > kFoot) {
            carryLine(QStringLiteral("SUMA Y SIGUE"), 270, sums);
            p.newPage();
            trialBalancePageHeader(header, p.page());
            carryLine(QStringLiteral("SUMA ANTERIOR"), 45, sums);
            y = 55;
        }
    }
    // The total is set two steps below the last row. If that passes the foot, it moves to a new
    // page at 50 without carry lines.
    y += 2 * kStep;
    if (y > kFoot) {
        p.newPage();
        trialBalancePageHeader(header, p.page());
        y = 50;
    }
    // The rule runs across the page 3 mm above the total's baseline.
    p.line(10, y - 3, 200, y - 3);
    p.setFontBold(true);
    bookText(40, y, QStringLiteral("TOTAL ........................"), dv::AlignEndsAtX);
    for (int c = 0; c < 4; ++c) bookText(kAmountX[c], y, totals[c], dv::AlignEndsAtX);
    p.setFontBold(false);
}

std::optional<dv::Money> TrialBalanceRow::amount(int column) const {
    switch (column) {
        case 0:
            return debe;
        case 1:
            return haber;
        case 2:
            return saldoDeudor;
        case 3:
            return saldoAcreedor;
        default:
            // Any other column index gives an empty amount, shown as a blank cell.
            return std::nullopt;
    }
}

dv::Result<QList<TrialBalanceRow>> trialBalance(QSqlDatabase db, const QString& journalTable,
                                                const TrialBalanceRequest& request) {
    using R = dv::Result<QList<TrialBalanceRow>>;
    if (!isJournalTableName(journalTable))
        return R::failure(QStringLiteral("Ejercicio no valido: ") + journalTable);
    // The journal is summed per code first and the few sums then meet the
    // chart: one pass over the year, whatever the size of the chart.
    QString sql;
    QVariantList params;
    const QString period = QStringLiteral("Fecha <= ? AND Fecha >= ?");
    const QVariantList periodParams = {dv::isoDate(request.period.to), dv::isoDate(request.period.from)};
    // Accounts kind: only nine-character codes within the text range are summed per code, and the
    // inner join drops codes missing from T_Cuentas.
    if (request.kind == TrialBalanceKind::Accounts) {
        sql = QStringLiteral(
                  "SELECT s.Code, c.DESCRIPCION, s.D, s.H FROM (SELECT Cuenta AS Code, SUM(Debe) AS D, "
                  "SUM(Haber) AS H FROM %1 WHERE length(Cuenta) = 9 AND Cuenta >= ? AND Cuenta <= ? AND %2 "
                  "GROUP BY Cuenta) s JOIN T_Cuentas c ON c.COD_CUENTA = s.Code ORDER BY s.Code")
                  .arg(journalTable, period);
        // The order matches the placeholders: first account, last account, period end, period
        // start.
        params = QVariantList{request.fromAccount, request.toAccount} + periodParams;
    } else {
        // Groups kind: lines are summed by their first three characters, and the code shown comes
        // from the chart row that the join finds.
        sql = QStringLiteral(
                  "SELECT c.COD_CUENTA, c.DESCRIPCION, s.D, s.H FROM (SELECT substr(Cuenta, 1, 3) AS Code, "
                  "SUM(Debe) AS D, SUM(Haber) AS H FROM %1 WHERE %2 GROUP BY substr(Cuenta, 1, 3)) s "
                  "JOIN T_Cuentas c ON c.COD_CUENTA = s.Code ORDER BY c.COD_CUENTA")
                  .arg(journalTable, period);
        params = periodParams;
    }
    const auto recordsRead = dv::sqlRecords(db, sql, params);
    if (!recordsRead)
        return R::failure(QStringLiteral("No se ha podido consultar el balance."),
                          dv::cause(recordsRead.outcome()));
    const QList<QSqlRecord>& records = *recordsRead;
    QList<TrialBalanceRow> rows;
    rows.reserve(records.size());
    for (const QSqlRecord& r : records) {
        const dv::Money debe = dv::Money::fromVariant(r.value(2));
        const dv::Money haber = dv::Money::fromVariant(r.value(3));
        // With onlyWithBalance, a row with debe 100 and haber 100 is skipped.
        if (request.onlyWithBalance && debe == haber) continue;
        TrialBalanceRow row;
        row.code = r.value(0).toString();
        row.description = r.value(1).toString();
        row.debe = aboveZero(debe);
        row.haber = aboveZero(haber);
        // At most one balance side is set; equal sums leave both empty.
        row.saldoDeudor = aboveZero(debe - haber);
        row.saldoAcreedor = aboveZero(haber - debe);
        rows << row;
    }
    return rows;
}

std::array<QString, 4> trialBalanceTotalTexts(const QList<TrialBalanceRow>& rows) {
    std::array<std::optional<dv::Money>, 4> sums;
    for (const TrialBalanceRow& row : rows) {
        for (int c = 0; c < 4; ++c) {
            // A column is summed only from rows that have an amount in it; a column no row fills
            // stays empty and prints as "0".
            if (const auto a = row.amount(c)) sums[c] = sums[c].value_or(dv::Money()) + *a;
        }
    }
    std::array<QString, 4> texts;
    for (int c = 0; c < 4; ++c) texts[c] = sums[c] ? sums[c]->toString(2) : QStringLiteral("0");
    return texts;
}

void TrialBalanceModel::setRows(QList<TrialBalanceRow> rows) {
    // The reset makes attached views fetch the whole table again.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int TrialBalanceModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: a valid parent has no children.
    return parent.isValid() ? 0 : int(rows_.size());
}
int TrialBalanceModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 8;
}

QVariant TrialBalanceModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    const int c = index.column();
    // Amount columns are right-aligned.
    if (role == Qt::TextAlignmentRole && c >= 4) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    const TrialBalanceRow& row = rows_.at(index.row());
    if (c == 2) return row.code;
    if (c == 3) return row.description;
    if (c >= 4) {
        // Columns 4 to 7 map to amounts 0 to 3, and an empty amount shows as an empty string;
        // columns 0 and 1 show nothing.
        const auto a = row.amount(c - 4);
        return a ? a->toString(2) : QString();
    }
    return {};
}

QVariant TrialBalanceModel::headerData(int section, Qt::Orientation o, int role) const {
    if (role != Qt::DisplayRole || o != Qt::Horizontal) return {};
    static const char* captions[] = {"Asiento", "Fecha", "Cuenta",    "Descripcion",
                                     "Debe",    "Haber", "S. Deudor", "S. Acreedor"};
    return section >= 0 && section < 8 ? QString::fromLatin1(captions[section]) : QVariant();
}

}  // namespace dunvar
