/*
 * Prints the profit and loss account and the balance sheet of a journal table, with an optional
 * comparison year. readStatementData gathers everything a print needs: layout rows by line code,
 * the chart's three- and four-character groups, and each year's balance per account prefix. A
 * missing table or line therefore stops the print before any page. StatementPrint walks lists of
 * line codes, putting A codes left and B or P codes right, and columnAmount picks each group's
 * amount by the row's sign. The balance sheet first writes the year's result into the journal for
 * 129.
 */
#include "taxbooks/Statements.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <QSqlRecord>
#include <algorithm>
#include <functional>

#include "platform/Database.h"
#include "platform/MoneySql.h"
#include "platform/PrinterCatalog.h"
#include "platform/SqlLike.h"
#include "platform/Transaction.h"
#include "shell/Configuracion.h"

namespace dunvar {

namespace {

// Positions in millimetres down the page: group lines begin at 40 under the header, a column that
// passes 265 breaks the page, and every printed line moves 4.
constexpr double kFirstLine = 40;
constexpr double kLastLine = 265;
constexpr double kLineStep = 4;
// Drawn above a subtotal, ending at the comparison amount column.
const QString kSubtotalRule = QStringLiteral("______________________");
// The journal line writeTemporaryResult adds carries this account and text, always under Asiento
// -1.
const QString kTemporaryAccount = QStringLiteral("129000000");
const QString kTemporaryText = QStringLiteral("ASIENTO TEMPORAL PARA BORRAR");

// One row of a layout table: Concepto is the caption, C_ASO a LIKE pattern over chart codes, and
// Signo the sign columnAmount reads. Several rows can share a line code, and only the first row's
// caption is printed.
struct LayoutRow {
    QString caption;
    QString pattern;
    QString sign;
};

// A group of the chart of accounts; its code is the key the balances use.
struct ChartGroup {
    QString code;
    QString description;
};

// Balance (credit minus debit) per account prefix of three and of four
// characters, for the prefixes that have rows in the year.
using YearBalances = QHash<QString, dv::Money>;

// The last four characters of the table name, so T_2024 gives 2024. A comparison year goes the
// other way, as "T_" + year.
QString yearOf(const QString& journalTable) {
    return journalTable.right(4);
}

// The balances of a year's journal; a failure names the year as `year`.
dv::Result<YearBalances> readBalances(QSqlDatabase db, const QString& table, const QString& year) {
    // Both prefix lengths share one hash and never collide, because their keys differ in length.
    // Accounts 700000001 with Haber 100 and 700000002 with Haber 50 give 700 and 7000, each 150.
    YearBalances out;
    for (int length : {3, 4}) {
        // A line with an empty debit or credit adds nothing, as the books
        // always summed Haber - Debe. Summed exactly so that a big year adds
        // up without drift.
        const QString sql =
            QStringLiteral(
                "SELECT substr(Cuenta, 1, %1), %3 FROM %2 "
                "WHERE length(Cuenta) >= %1 GROUP BY 1")
                .arg(QString::number(length), table, dv::exactSum(QStringLiteral("Haber - Debe")));
        // The table name is part of the SQL text. Callers pass the journal table only after
        // isJournalTableName accepted it, or a comparison table built from four checked digits.
        const auto rowsRead = dv::sqlRecords(db, sql, {});
        if (!rowsRead)
            return dv::Result<YearBalances>::failure(
                QStringLiteral("No se puede leer el libro diario del ejercicio ") + year +
                    QStringLiteral("."),
                dv::cause(rowsRead.outcome()));
        const QList<QSqlRecord>& rows = *rowsRead;
        for (const QSqlRecord& r : rows) out.insert(r.value(0).toString(), dv::moneyFromExactSum(r.value(1)));
    }
    return out;
}

// Everything one print reads, gathered before the first page.
struct StatementData {
    // Rows keyed by Indice, each key's rows in the order the caller's ORDER BY gives.
    QHash<QString, QList<LayoutRow>> layout;
    QList<ChartGroup> chart;  // codes of three and four characters, in code order
    YearBalances current;
    // Left unset when there is no comparison year; balanceIn and groupsOf tell that apart from a
    // year without a group's rows.
    std::optional<YearBalances> comparison;
};

// Fails before any printing in any of these cases: the journal table has no journal name or is
// absent, the comparison year is rejected, a table cannot be read, or a code in blocks has no
// layout row.
dv::Result<StatementData> readStatementData(QSqlDatabase db, const StatementRequest& request,
                                            const QString& layoutTable, const QString& layoutOrder,
                                            const QList<QStringList>& blocks) {
    StatementData data;
    if (!isJournalTableName(request.journalTable) || !dv::tableExists(db, request.journalTable))
        return dv::Outcome::failure(QStringLiteral("No existe el libro diario del ejercicio ") +
                                    yearOf(request.journalTable) + QStringLiteral("."));
    if (const auto year = checkComparisonYear(db, request.comparisonYear); !year) return year;

    // layoutOrder is used as the ORDER BY, such as "C_ASO, id" for the balance sheet, which fixes
    // the order a line code's rows print in.
    const auto layoutRowsRead =
        dv::sqlRecords(db,
                       QStringLiteral("SELECT Indice, Concepto, C_ASO, Signo FROM %1 ORDER BY %2")
                           .arg(layoutTable, layoutOrder),
                       {});
    if (!layoutRowsRead)
        return dv::Outcome::failure(
            QStringLiteral("No se puede leer la tabla ") + layoutTable + QStringLiteral("."),
            dv::cause(layoutRowsRead.outcome()));
    const QList<QSqlRecord>& layoutRows = *layoutRowsRead;
    for (const QSqlRecord& r : layoutRows)
        data.layout[r.value(0).toString()].append(
            {r.value(1).toString(), r.value(2).toString().trimmed(), r.value(3).toString().trimmed()});
    // printLineCode takes each line code's caption from its first row, so every code the print
    // will walk must be present.
    for (const QStringList& block : blocks)
        for (const QString& code : block)
            if (!data.layout.contains(code))
                return dv::Outcome::failure(QStringLiteral("La tabla ") + layoutTable +
                                            QStringLiteral(" no tiene la línea ") + code +
                                            QStringLiteral(". No se ha impreso nada."));

    const auto chartRowsRead =
        dv::sqlRecords(db,
                       QStringLiteral("SELECT COD_CUENTA, DESCRIPCION FROM T_Cuentas "
                                      "WHERE length(COD_CUENTA) IN (3, 4) ORDER BY COD_CUENTA"),
                       {});
    if (!chartRowsRead)
        return dv::Outcome::failure(QStringLiteral("No se puede leer el plan de cuentas."),
                                    dv::cause(chartRowsRead.outcome()));
    const QList<QSqlRecord>& chartRows = *chartRowsRead;
    for (const QSqlRecord& r : chartRows) {
        const QString code = r.value(0).toString();
        // A code held twice shows once, with the first description.
        if (!data.chart.isEmpty() && data.chart.last().code == code) continue;
        data.chart.append({code, r.value(1).toString()});
    }

    auto current = readBalances(db, request.journalTable, yearOf(request.journalTable));
    if (!current) return current.outcome();
    data.current = std::move(*current);
    // An empty comparison year reads nothing and leaves comparison unset.
    if (!request.comparisonYear.isEmpty()) {
        auto previous =
            readBalances(db, QStringLiteral("T_") + request.comparisonYear, request.comparisonYear);
        if (!previous) return previous.outcome();
        data.comparison = std::move(*previous);
    }
    return data;
}

// SQL LIKE rules, applied by dv::likeMatch to the UTF-8 bytes of the pattern and the code.
bool matches(const QString& pattern, const QString& code) {
    const QByteArray p = pattern.toUtf8();
    const QByteArray c = code.toUtf8();
    return dv::likeMatch({p.constData(), size_t(p.size())}, {c.constData(), size_t(c.size())});
}

// The groups of the chart a layout pattern names that have rows in either
// year, in code order: all of them, not only the first.
QList<const ChartGroup*> groupsOf(const StatementData& data, const QString& pattern, int length) {
    // The pointers point into data.chart and stay valid only while that StatementData lives
    // unchanged. A group found in neither year is left out.
    QList<const ChartGroup*> out;
    for (const ChartGroup& g : data.chart) {
        if (g.code.size() != length || !matches(pattern, g.code)) continue;
        if (data.current.contains(g.code) || (data.comparison && data.comparison->contains(g.code)))
            out.append(&g);
    }
    return out;
}

// A four-character pattern takes four-character groups, and any other length takes three: "6200"
// or "620%" give 4, "62%" gives 3. The balance sheet always uses 3.
int profitAndLossPatternLength(const LayoutRow& row) {
    return row.pattern.size() == 4 ? 4 : 3;
}

// Result VI of the current year: what the profit and loss print adds up,
// income lines less expense lines, without printing. The balance sheet
// carries it on 129 so that it balances whatever was printed before it.
dv::Money yearResult(const StatementData& data) {
    // Group 700 with balance 1000 under a B row signed "H" adds 1000. Group 600 with balance -400
    // under an A row signed "D" is a debit of 400 and is subtracted, so the result is 600.
    dv::Money result;
    for (const QStringList& block : profitAndLossBlocks())
        for (const QString& code : block) {
            const bool income = code.startsWith(QLatin1Char('B'));
            if (!income && !code.startsWith(QLatin1Char('A'))) continue;
            const StatementColumn rule = income ? StatementColumn::Income : StatementColumn::Expense;
            for (const LayoutRow& row : data.layout.value(code))
                for (const ChartGroup* g : groupsOf(data, row.pattern, profitAndLossPatternLength(row))) {
                    // Groups that only the comparison year holds add nothing to this year's
                    // result.
                    if (!data.current.contains(g->code)) continue;
                    if (const auto amount = columnAmount(rule, row.sign, data.current.value(g->code)))
                        result += income ? *amount : -*amount;
                }
        }
    return result;
}

// Prints both statements: the two columns, the page check, the page header
// and the amount columns they share.
class StatementPrint {
public:
    // Where one column prints: x positions in millimetres, the amount rule, and pointers to the
    // print's own y and sums. A Column must not outlive the StatementPrint that made it.
    struct Column {
        double caption;
        double code;
        double description;
        double current;
        double comparison;
        StatementColumn rule;
        double* y;
        dv::Money* sum;
        dv::Money* sumComparison;
    };

    // printer_ refers to the shared current printer, not a copy. Its scale is set to millimetres
    // before the first page.
    StatementPrint(const StatementRequest& request, const StatementData& data, bool profitAndLoss)
        : request_(request), data_(data), profitAndLoss_(profitAndLoss), printer_(dv::currentPrinter()) {
        printer_.setScaleMode(dv::Printer::ScaleMode::Millimeters);
        printer_.setFontBold(false);
    }

    // The next line's y in each column; a new page's header moves both back to 40.
    double yLeft = kFirstLine;
    double yRight = kFirstLine;
    // Subtotals of printed line codes, per column and year, summed until resetSums; blockResult
    // reads them.
    dv::Money sumLeft, sumLeftComparison, sumRight, sumRightComparison;

    dv::Printer& printer() { return printer_; }

    // Left column: caption and code at 10, description at 20, amounts ending at 75 and 95. The
    // right column adds 100, giving 110, 120, 175 and 195, the same x values the result and total
    // lines use.
    Column column(bool left) {
        StatementColumn rule;
        if (profitAndLoss_)
            rule = left ? StatementColumn::Expense : StatementColumn::Income;
        else
            rule = left ? StatementColumn::Assets : StatementColumn::Liabilities;
        const double shift = left ? 0 : 100;
        return Column{10 + shift,
                      10 + shift,
                      20 + shift,
                      75 + shift,
                      95 + shift,
                      rule,
                      left ? &yLeft : &yRight,
                      left ? &sumLeft : &sumRight,
                      left ? &sumLeftComparison : &sumRightComparison};
    }

    void resetSums() { sumLeft = sumLeftComparison = sumRight = sumRightComparison = dv::Money(); }
    // Both columns continue from the lower one: yLeft 120 and yRight 96 both become 120.
    void levelColumns() { yLeft = yRight = std::max(yLeft, yRight); }

    static void text(double x, double y, const QString& s, int alignH) {
        Imprimir_Texto(x, y, s, alignH, dv::AlignTopAtY);
    }
    // Two decimals, with the right edge at x.
    static void amount(double x, double y, dv::Money m) { text(x, y, m.toString(2), dv::AlignEndsAtX); }

    // Draws the title, the company line with the page number, and the column headings. It restores
    // the font size, leaves the font on Arial whatever it was before, and restarts both columns at
    // 40.
    void header() {
        const double keptSize = printer_.fontSize();
        printer_.setFontSize(16);
        printer_.setScaleMode(dv::Printer::ScaleMode::Millimeters);
        printer_.setFontName(QStringLiteral("Times New Roman"));
        text(105, 8,
             profitAndLoss_ ? QStringLiteral("PERDIDAS Y GANANCIAS") : QStringLiteral("BALANCE DE SITUACION"),
             dv::AlignCentredOnX);
        printer_.setFontSize(12);
        // The company line's two tab stops print as wide gaps.
        const QString gap = QStringLiteral("        ");
        text(105, 15,
             request_.company + gap + QStringLiteral("FECHA: ") + request_.dateShown + gap +
                 QStringLiteral("PAGINA: ") + QString::number(printer_.page()),
             dv::AlignCentredOnX);
        const QString rule(83, QLatin1Char('_'));
        text(105, 19, rule, dv::AlignCentredOnX);
        text(105, 28, rule, dv::AlignCentredOnX);
        printer_.setFontSize(9);
        const QString year = QStringLiteral("EJERC. ") + yearOf(request_.journalTable);
        const QString other = QStringLiteral("EJERC. ") + request_.comparisonYear;
        text(25, 26, profitAndLoss_ ? QStringLiteral("DEBE") : QStringLiteral("ACTIVO"), dv::AlignStartsAtX);
        text(65, 26, year, dv::AlignStartsAtX);
        text(87, 26, other, dv::AlignStartsAtX);
        text(120, 26, profitAndLoss_ ? QStringLiteral("HABER") : QStringLiteral("PASIVO"),
             dv::AlignStartsAtX);
        text(162, 26, year, dv::AlignStartsAtX);
        text(184, 26, other, dv::AlignStartsAtX);
        printer_.setFontName(QStringLiteral("Arial"));
        printer_.setFontSize(keptSize);
        yLeft = yRight = kFirstLine;
    }

    void newPageWithHeader() {
        printer_.newPage();
        header();
    }

    // A break in either column starts both columns at the top of the new page, so the other
    // column's next line goes there too.
    void checkPage() {
        if (yLeft > kLastLine || yRight > kLastLine) newPageWithHeader();
    }

    // One line code in its column: caption, a line per group, subtotal.
    void printLineCode(const QString& code, const Column& c) {
        double& y = *c.y;
        const QList<LayoutRow>& rows = data_.layout.value(code);
        // The caption comes from the first row; readStatementData has made sure the code has rows.
        text(c.caption, y, rows.value(0).caption, dv::AlignStartsAtX);
        y += kLineStep;
        checkPage();
        dv::Money subtotal, subtotalComparison;
        for (const LayoutRow& row : rows) {
            // The balance sheet matches only three-character groups.
            const int length = profitAndLoss_ ? profitAndLossPatternLength(row) : 3;
            for (const ChartGroup* g : groupsOf(data_, row.pattern, length)) {
                if (profitAndLoss_)
                    printProfitAndLossGroup(*g, row.sign, c, subtotal, subtotalComparison);
                else
                    printBalanceGroup(*g, row.sign, c, subtotal, subtotalComparison);
            }
        }
        // A blank step between the groups and the subtotal.
        y += kLineStep;
        checkPage();
        // A line code whose subtotal is zero in both years prints no subtotal and adds nothing to
        // the column sums.
        if (!subtotal.isZero() || !subtotalComparison.isZero()) {
            // The rule goes 6 mm above the subtotal line, ending at the comparison amount's right
            // edge.
            text(c.comparison, y - 6, kSubtotalRule, dv::AlignEndsAtX);
            amount(c.current, y, subtotal);
            amount(c.comparison, y, subtotalComparison);
            y += kLineStep;
            if (!profitAndLoss_) checkPage();
            *c.sum += subtotal;
            *c.sumComparison += subtotalComparison;
        }
    }

    // Gives nullopt when there is no such year or the group had no rows in it; a group whose rows
    // net to 0 gives 0.
    std::optional<dv::Money> balanceIn(const std::optional<YearBalances>& year, const QString& code) const {
        if (!year || !year->contains(code)) return std::nullopt;
        return year->value(code);
    }

    // Prints the code and the first 30 characters of the description only when withCode. Each
    // amount present is printed and added to its subtotal, and the line advances even when empty.
    void groupLine(const ChartGroup& g, const Column& c, std::optional<dv::Money> current,
                   std::optional<dv::Money> comparison, dv::Money& subtotal, dv::Money& subtotalComparison,
                   bool withCode) {
        double& y = *c.y;
        if (withCode) {
            text(c.code, y, g.code, dv::AlignStartsAtX);
            text(c.description, y, g.description.left(30), dv::AlignStartsAtX);
        }
        if (current) {
            amount(c.current, y, *current);
            subtotal += *current;
        }
        if (comparison) {
            amount(c.comparison, y, *comparison);
            subtotalComparison += *comparison;
        }
        y += kLineStep;
        checkPage();
    }

    // In the expense column, a group signed "D" with balance 100 (a credit) gives no amount. It
    // still prints its code, with an empty current amount.
    void printProfitAndLossGroup(const ChartGroup& g, const QString& sign, const Column& c,
                                 dv::Money& subtotal, dv::Money& subtotalComparison) {
        const auto current = balanceIn(data_.current, g.code);
        const auto comparison = balanceIn(data_.comparison, g.code);
        const auto currentAmount = current ? columnAmount(c.rule, sign, *current) : std::nullopt;
        // An income group whose debit balance this year does not count (an
        // "H" row) shows only for its comparison amount.
        const bool currentShows =
            current && !(c.rule == StatementColumn::Income && current->isNegative() && !currentAmount);
        if (!currentShows && !comparison) return;
        groupLine(g, c, currentAmount, comparison ? columnAmount(c.rule, sign, *comparison) : std::nullopt,
                  subtotal, subtotalComparison, true);
    }

    // A zero comparison balance counts as none. An SS row in the asset column with balance 200
    // gives no amount; with no comparison, the group takes a line with neither code nor amount.
    void printBalanceGroup(const ChartGroup& g, const QString& sign, const Column& c, dv::Money& subtotal,
                           dv::Money& subtotalComparison) {
        const auto current = balanceIn(data_.current, g.code);
        auto comparison = balanceIn(data_.comparison, g.code);
        if (comparison && comparison->isZero()) comparison.reset();
        const auto currentAmount =
            current && !current->isZero() ? columnAmount(c.rule, sign, *current) : std::nullopt;
        const auto comparisonAmount =
            comparison ? columnAmount(c.rule, sign, *comparison) : std::nullopt;
        if (current && !current->isZero()) {
            // The group takes its line even when its balance lies on the
            // other side (an SS group), so both columns keep their rhythm.
            groupLine(g, c, currentAmount, comparisonAmount, subtotal, subtotalComparison,
                      currentAmount || comparisonAmount);
        } else if (comparison) {
            // Nothing this year (or a zero balance): the group still shows
            // for its comparison amount.
            groupLine(g, c, std::nullopt, comparisonAmount, subtotal, subtotalComparison,
                      bool(comparisonAmount));
        }
    }

    // Codes print in list order, each in a column picked by its first letter: A left, B (profit
    // and loss) or P (balance sheet) right. Any other code is skipped. Each line code runs on its
    // own column's y.
    void printBlock(const QStringList& codes) {
        printer_.setScaleMode(dv::Printer::ScaleMode::Millimeters);
        printer_.setFontSize(8);
        for (const QString& code : codes) {
            const QChar first = code.at(0);
            if (first == QLatin1Char('A'))
                printLineCode(code, column(true));
            else if (first == (profitAndLoss_ ? QLatin1Char('B') : QLatin1Char('P')))
                printLineCode(code, column(false));
        }
    }

private:
    const StatementRequest& request_;
    const StatementData& data_;
    bool profitAndLoss_;
    dv::Printer& printer_;
};

struct ResultCaptions {
    QString profit;
    QString loss;
};

const std::array<ResultCaptions, 6>& resultCaptions() {
    static const std::array<ResultCaptions, 6> c = {{
        {QStringLiteral("I.BENEFICIOS DE EXPLOT."), QStringLiteral("I.PERDIDAS DE EXPLOTACION.")},
        {QStringLiteral("II.RESULT. FINAN. POSITIVOS."), QStringLiteral("II.RESULT. FINAN. NEGATIVOS.")},
        {QStringLiteral("III.BENEF.ACTIVID.ORDIN."), QStringLiteral("III.PERD.ACTIVID.ORDIN.")},
        {QStringLiteral("IV.RESULT. EXTR. POSITIVOS."), QStringLiteral("IV.RESULT. EXTR. NEGATIVOS.")},
        {QStringLiteral("V.BENEF.ANTES IMPUEST."), QStringLiteral("V.PERD.ANTES IMPUERT.")},
        {QStringLiteral("VI.RESULT.EJER. (BENEF.)"), QStringLiteral("VI.RESULT.EJER.(PERD.)")},
    }};
    return c;
}

// A result line: its two captions, and each year's value under the profit
// caption when positive or, without its sign, under the loss caption.
void printResultLine(StatementPrint& p, int index, const YearPair& value) {
    // Printed at yRight without moving it; callers level the columns or set yLeft themselves. A
    // current value of -1200 prints 1200 at 175 under the loss caption, and a zero value prints
    // nothing.
    const double y = p.yRight;
    StatementPrint::text(10, y, resultCaptions()[index].profit, dv::AlignStartsAtX);
    StatementPrint::text(110, y, resultCaptions()[index].loss, dv::AlignStartsAtX);
    auto put = [&](dv::Money m, double profitX, double lossX) {
        if (m > dv::Money())
            StatementPrint::amount(profitX, y, m);
        else if (m.isNegative())
            StatementPrint::amount(lossX, y, -m);
    };
    put(value.current, 75, 175);
    put(value.comparison, 95, 195);
}

YearPair blockResult(const StatementPrint& p) {
    // Right column less left column. For the profit and loss account that is income less expense:
    // 5000 - 3200 = 1800.
    return {p.sumRight - p.sumLeft, p.sumRightComparison - p.sumLeftComparison};
}

YearPair operator+(const YearPair& a, const YearPair& b) {
    return {a.current + b.current, a.comparison + b.comparison};
}

}  // namespace

// Empty means no comparison and passes. "23" fails the four-digit check, and "2023" also needs the
// table T_2023 to exist.
dv::Outcome checkComparisonYear(QSqlDatabase db, const QString& typed) {
    if (typed.isEmpty()) return {};
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    if (!fourDigits.match(typed).hasMatch())
        return dv::Outcome::failure(QStringLiteral(
            "El año de comparación debe tener cuatro cifras (formato AAAA), por ejemplo 2023."));
    if (!dv::tableExists(db, QStringLiteral("T_") + typed))
        return dv::Outcome::failure(QStringLiteral("No existe el libro diario del ejercicio ") + typed +
                                    QStringLiteral(" para compararlo."));
    return {};
}

// The print's four blocks in order: operating, financial, extraordinary, taxes. Each line code
// must exist in T_Perdygana, and yearResult walks the same lists.
const QList<QStringList>& profitAndLossBlocks() {
    static const QList<QStringList> blocks = {
        {QStringLiteral("A1"), QStringLiteral("B1"), QStringLiteral("A2"), QStringLiteral("B2"),
         QStringLiteral("A3"), QStringLiteral("B3"), QStringLiteral("A4"), QStringLiteral("B4"),
         QStringLiteral("A5"), QStringLiteral("A6")},
        {QStringLiteral("A7"), QStringLiteral("B5"), QStringLiteral("A8"), QStringLiteral("B6"),
         QStringLiteral("A9"), QStringLiteral("B7"), QStringLiteral("B8")},
        {QStringLiteral("A10"), QStringLiteral("B9"), QStringLiteral("A11"), QStringLiteral("B10"),
         QStringLiteral("A12"), QStringLiteral("B11"), QStringLiteral("A13"), QStringLiteral("B12"),
         QStringLiteral("A14"), QStringLiteral("B13")},
        {QStringLiteral("A15")},
    };
    return blocks;
}

// Five sections, lettered A to E in the section totals. Section E has only right-hand codes, so
// its left total is zero.
const QList<QStringList>& balanceSheetSections() {
    static const QList<QStringList> sections = {
        QStringLiteral("AA PA PAI PAII PAIII PAIV PAV PAVI PAVII").split(QLatin1Char(' ')),
        QStringLiteral("AB PB ABI ABII ABIII ABIV ABV ABVI").split(QLatin1Char(' ')),
        QStringLiteral("AC PC").split(QLatin1Char(' ')),
        QStringLiteral("AD PD ADI PDI ADII PDII ADIII PDIII ADIV PDIV ADV PDV ADVI ADVII")
            .split(QLatin1Char(' ')),
        QStringLiteral("PE PEI PEII PEIII PEIV PEV PEVI PEVII").split(QLatin1Char(' ')),
    };
    return sections;
}

// Which amount a column shows from a balance of Haber minus Debe; nullopt leaves the amount empty
// and out of the sums. Expense: DH always gives the debit, D only a debit that is not negative, so
// -300 gives 300 and 100 gives nothing.
std::optional<dv::Money> columnAmount(StatementColumn column, const QString& sign, dv::Money balance) {
    const QString s = sign.trimmed().toUpper();
    switch (column) {
        case StatementColumn::Expense: {
            const dv::Money debit = -balance;
            if (s == QLatin1String("DH") || (s == QLatin1String("D") && !debit.isNegative())) return debit;
            return std::nullopt;
        }
        case StatementColumn::Income:
            // A refund beyond the year's sales of a group leaves it a debit
            // balance: "DH" still counts it, as a negative income, so that
            // the result is the whole result, as the year closing takes it.
            if (s == QLatin1String("H") && !balance.isNegative()) return balance;
            if (s == QLatin1String("DH")) return balance;
            return std::nullopt;
        // Assets: D and DH show the debit whatever its sign, and SS shows only a debit balance, so
        // -50 gives 50 and 50 gives nothing.
        case StatementColumn::Assets:
            if (s == QLatin1String("D") || s == QLatin1String("DH")) return -balance;
            if (s == QLatin1String("SS") && balance.isNegative()) return -balance;
            return std::nullopt;
        // Liabilities: H shows the credit with its sign, DH its size, and SS only a positive
        // credit.
        case StatementColumn::Liabilities:
            if (s == QLatin1String("H")) return balance;
            if (s == QLatin1String("DH")) return balance.abs();
            if (s == QLatin1String("SS") && balance > dv::Money()) return balance;
            return std::nullopt;
    }
    // Reached only by a value outside the four enumerators.
    return std::nullopt;
}

// Prints the four blocks and six result lines and returns the six pairs. Results come from the
// block sums, so resetSums must come before each block or earlier blocks would be counted again.
dv::Result<ProfitAndLossResults> printProfitAndLoss(QSqlDatabase db, const StatementRequest& request) {
    const auto& blocks = profitAndLossBlocks();
    auto data = readStatementData(db, request, QStringLiteral("T_Perdygana"), QStringLiteral("id"), blocks);
    if (!data) return data.outcome();
    StatementPrint p(request, *data, true);
    ProfitAndLossResults results;
    auto& r = results.lines;

    // Operating block on its own page.
    p.resetSums();
    p.header();
    p.printBlock(blocks[0]);
    p.levelColumns();
    r[0] = blockResult(p);
    // The result line goes 8 mm below the longer column.
    p.yRight += 8;
    p.checkPage();
    printResultLine(p, 0, r[0]);

    // Financial block on a new page; its result follows it directly.
    p.resetSums();
    p.newPageWithHeader();
    p.printBlock(blocks[1]);
    p.levelColumns();
    r[1] = blockResult(p);
    // The financial result goes straight at the levelled y, with no 8 mm gap.
    printResultLine(p, 1, r[1]);

    p.resetSums();
    r[2] = r[0] + r[1];
    p.yRight += 8;
    p.checkPage();
    // Keeps the left column level with the right after the 8 mm step.
    p.yLeft = p.yRight;
    printResultLine(p, 2, r[2]);

    // Extraordinary block on a new page.
    p.newPageWithHeader();
    p.printBlock(blocks[2]);
    p.levelColumns();
    r[3] = blockResult(p);
    p.yRight += 8;
    p.checkPage();
    printResultLine(p, 3, r[3]);

    r[4] = r[2] + r[3];
    // Cleared so the tax block's result holds only its own sums. With only A15, the right sum is 0
    // and blockResult is minus the tax: r[4] 10000 and a tax subtotal of 2500 give r[5] 7500.
    p.resetSums();
    p.yRight += 8;
    p.checkPage();
    p.yLeft = p.yRight;
    printResultLine(p, 4, r[4]);
    p.yLeft = p.yRight;

    // Taxes follow on the same page.
    p.yRight += 8;
    p.checkPage();
    p.levelColumns();
    p.printBlock(blocks[3]);
    p.levelColumns();
    r[5] = r[4] + blockResult(p);
    p.yRight += 8;
    p.checkPage();
    printResultLine(p, 5, r[5]);

    p.printer().endDoc();
    return results;
}

// Gathers the data inside one transaction, then prints from it. The returned totals add up the
// section totals of each column.
dv::Result<BalanceSheetTotals> printBalanceSheet(QSqlDatabase db, const StatementRequest& request) {
    const auto& sections = balanceSheetSections();
    StatementData data;
    // One unit from reading the result to reading the sheet: no entry posted
    // meanwhile by another copy can make the two disagree.
    const auto read = dv::inTransaction(
        db,
        [&]() -> dv::Outcome {
            // No comparison year here, so the result written is the current year's.
            const StatementRequest currentOnly{request.journalTable, {}, request.company, request.dateShown};
            const auto profitAndLoss = readStatementData(db, currentOnly, QStringLiteral("T_Perdygana"),
                                                         QStringLiteral("id"), profitAndLossBlocks());
            if (!profitAndLoss) return profitAndLoss.outcome();
            if (const auto written = writeTemporaryResult(db, request.journalTable, yearResult(*profitAndLoss));
                !written)
                return written;
            // Read after the write, so the current balances include the Asiento -1 line; rows
            // print in C_ASO, then id order.
            auto sheet = readStatementData(db, request, QStringLiteral("T_Balance"), QStringLiteral("C_ASO, id"),
                                           sections);
            if (!sheet) return sheet.outcome();
            data = std::move(sheet.value());
            return {};
        },
        dv::TransactionMode::Immediate);
    if (!read) return read;
    // Printing starts only once the transaction has ended, and works from the gathered data.
    StatementPrint p(request, data, false);
    BalanceSheetTotals totals;
    p.resetSums();
    p.header();
    // Section s takes letters[s] in its totals, so section 0 prints TOTAL A.
    static const QString letters = QStringLiteral("ABCDE");
    for (int s = 0; s < sections.size(); ++s) {
        p.printBlock(sections[s]);
        // Section totals, side by side below the longer column.
        p.levelColumns();
        p.printer().setFontBold(true);
        // The totals sit one step below the levelled columns, in bold.
        p.yRight += kLineStep;
        p.checkPage();
        const QString caption = QStringLiteral("TOTAL ") + letters.at(s) + QStringLiteral("...............");
        StatementPrint::text(10, p.yRight, caption, dv::AlignStartsAtX);
        StatementPrint::amount(75, p.yRight, p.sumLeft);
        StatementPrint::amount(95, p.yRight, p.sumLeftComparison);
        totals.assets.current += p.sumLeft;
        totals.assets.comparison += p.sumLeftComparison;
        StatementPrint::text(110, p.yRight, caption, dv::AlignStartsAtX);
        StatementPrint::amount(175, p.yRight, p.sumRight);
        StatementPrint::amount(195, p.yRight, p.sumRightComparison);
        totals.liabilities.current += p.sumRight;
        totals.liabilities.comparison += p.sumRightComparison;
        // Cleared so the next section's total holds only its own line codes.
        p.resetSums();
        p.yRight += 2 * kLineStep;
        p.printer().setFontBold(false);
        p.checkPage();
        p.levelColumns();
    }
    p.printer().setFontBold(true);
    // The grand totals add every section. The asset caption lists four letters because section E
    // adds nothing on the left.
    const double y = p.yRight;
    StatementPrint::text(10, y, QStringLiteral("TOTAL ACTIVO (A+B+C+D)..."), dv::AlignStartsAtX);
    StatementPrint::amount(75, y, totals.assets.current);
    StatementPrint::amount(95, y, totals.assets.comparison);
    StatementPrint::text(110, y, QStringLiteral("TOTAL PASIVO (A+B+C+D+E).."), dv::AlignStartsAtX);
    StatementPrint::amount(175, y, totals.liabilities.current);
    StatementPrint::amount(195, y, totals.liabilities.comparison);
    p.printer().setFontBold(false);
    p.printer().endDoc();
    return totals;
}

// Replaces the journal's Asiento -1 line with one on 129000000, dated 31/12 of the table's year. A
// profit of 1500 goes to Haber; a loss of -800 goes to Debe as 800. Either way, Haber - Debe for
// 129 moves by the result.
dv::Outcome writeTemporaryResult(QSqlDatabase db, const QString& journalTable, dv::Money result) {
    if (!isJournalTableName(journalTable))
        return dv::Outcome::failure(QStringLiteral("No existe el libro diario del ejercicio ") +
                                    yearOf(journalTable) + QStringLiteral("."));
    const QString date = QStringLiteral("%1-12-31").arg(yearOf(journalTable));
    return dv::inTransaction(db, [&]() -> dv::Outcome {
        // Every Asiento -1 line goes first, so repeated prints leave at most one.
        const auto removed =
            dv::sqlExec(db, QStringLiteral("DELETE FROM %1 WHERE Asiento = -1").arg(journalTable));
        if (!removed.ok)
            return dv::Outcome::failure(
                QStringLiteral("No se pudo anotar el resultado del ejercicio en el diario."), removed.error);
        // A zero result leaves no line at all.
        if (result.isZero()) return {};
        const dv::Money debe = result.isNegative() ? -result : dv::Money();
        const dv::Money haber = result > dv::Money() ? result : dv::Money();
        const auto added =
            dv::sqlExec(db,
                        QStringLiteral("INSERT INTO %1 (Asiento, Fecha, Cuenta, Descripcion, Debe, Haber) "
                                       "VALUES (-1, ?, ?, ?, ?, ?)")
                            .arg(journalTable),
                        {date, kTemporaryAccount, kTemporaryText, debe.toDouble(), haber.toDouble()});
        if (!added.ok)
            return dv::Outcome::failure(
                QStringLiteral("No se pudo anotar el resultado del ejercicio en el diario."), added.error);
        return {};
    });
}

}  // namespace dunvar
