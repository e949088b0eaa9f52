// The books of a busy year (100,000 journal lines) as the user meets them:
// the ledger of the busiest account with its running balance, the two trial
// balances of the year, and a month of the journal printed to PDF; beside
// each, the bare SQLite statement the design runs for it (and, for the
// print, the same texts drawn straight on a QPdfWriter).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "BareSqlite.h"
#include "journal/BookConsultation.h"
#include "journal/JournalPrint.h"
#include "journal/Ledger.h"
#include "journal/TrialBalance.h"
#include "platform/PainterPrinter.h"
#include "platform/PrinterCatalog.h"
#include "platform/Spanish.h"
#include "shell/ProgramState.h"

namespace {

// This is the journal table openBenchCompany put into AnoActual, for example "T_2020".
QString table() {
    return dunvar::state().AnoActual;
}
QString year() {
    return dunvar::state().fiscalYear();
}
dunvar::BookPeriod wholeYear() {
    const int y = year().toInt();
    return {QDate(y, 1, 1), QDate(y, 12, 31)};
}
// The end date comes first and the start second, matching "Fecha <= ? AND fecha >= ?" in the bare
// statements; for 2020 that is {"2020-12-31", "2020-01-01"}.
QVariantList wholeYearParams() {
    return {year() + QStringLiteral("-12-31"), year() + QStringLiteral("-01-01")};
}

// fill credits this sales account on every journal entry, so it has one line per entry, about
// 33,333 in a year.
const QString kBusyAccount = QStringLiteral("700000000");

// ---- The ledger of the busiest account ----------------------------------------------

void BM_LedgerBusy_Program(benchmark::State& s) {
    int rows = 0;
    for (auto _ : s) {
        // Reset on each iteration, so the counter reports one run's rows.
        rows = 0;
        dunvar::readLedgerMovements(dunvar::companyDb(), table(), kBusyAccount, wholeYear(),
                                    [&](const dunvar::LedgerMovement& m) {
                                        benchmark::DoNotOptimize(m.saldo);
                                        ++rows;
                                    });
    }
    s.counters["rows"] = rows;
}
BENCHMARK(BM_LedgerBusy_Program)->Unit(benchmark::kMillisecond);

void BM_LedgerBusy_Bare(benchmark::State& s) {
    const QString sql = QStringLiteral(
                            "Select Asiento, Fecha, Descripcion, Debe, Haber from %1 where cuenta like ? "
                            "AND Fecha <= ? AND fecha >= ? order by Fecha ASC")
                            .arg(table());
    int rows = 0;
    // The account comes first, then the end and start dates, in the order of the three
    // placeholders.
    for (auto _ : s) rows = bench::bareRun(sql, QVariantList{kBusyAccount} + wholeYearParams());
    s.counters["rows"] = rows;
}
BENCHMARK(BM_LedgerBusy_Bare)->Unit(benchmark::kMillisecond);

// ---- The trial balances of the year ---------------------------------------------------

void trialProgram(benchmark::State& s, dunvar::TrialBalanceKind kind) {
    dunvar::TrialBalanceRequest r;
    r.kind = kind;
    r.period = wholeYear();
    // The whole nine-digit range, the same bounds the bare statement uses.
    r.fromAccount = QStringLiteral("000000000");
    r.toAccount = QStringLiteral("999999999");
    int rows = 0;
    for (auto _ : s) {
        const auto listed = dunvar::trialBalance(dunvar::companyDb(), table(), r);
        // The totals are built inside the timed loop, so their cost is measured.
        benchmark::DoNotOptimize(dunvar::trialBalanceTotalTexts(*listed));
        rows = int(listed->size());
    }
    s.counters["rows"] = rows;
}

void BM_TrialAccounts_Program(benchmark::State& s) {
    trialProgram(s, dunvar::TrialBalanceKind::Accounts);
}
BENCHMARK(BM_TrialAccounts_Program)->Unit(benchmark::kMillisecond);

void BM_TrialAccounts_Bare(benchmark::State& s) {
    // Joins each journal line to the chart on its exact nine-character account. Each CASE leaves
    // NULL where the sum or balance is not positive.
    const QString sql =
        QStringLiteral(
            "Select Cuenta, T_Cuentas.Descripcion, CASE WHEN sum(debe) > 0 THEN SUM(DEBE) END as s_debe, "
            "CASE WHEN sum(haber) > 0 THEN SUM(HABER) END as S_Haber, CASE WHEN (SUM(debe) - sum(haber)) > 0 "
            "THEN sum(debe)-sum(haber) END AS S_DEUDOR, CASE WHEN (SUM(haber)-sum(debe)) > 0 THEN "
            "sum(haber)-sum(debe) END AS S_acreedor from %1, T_Cuentas where cuenta = cod_cuenta and Cuenta "
            "like '_________' and cuenta >= '000000000' and cuenta <= '999999999' AND Fecha <= ? AND fecha "
            ">= ? "
            "group by cuenta, T_cuentas.Descripcion")
            .arg(table());
    int rows = 0;
    for (auto _ : s) rows = bench::bareRun(sql, wholeYearParams());
    s.counters["rows"] = rows;
}
BENCHMARK(BM_TrialAccounts_Bare)->Unit(benchmark::kMillisecond);

void BM_TrialGroups_Program(benchmark::State& s) {
    trialProgram(s, dunvar::TrialBalanceKind::Groups);
}
BENCHMARK(BM_TrialGroups_Program)->Unit(benchmark::kMillisecond);

void BM_TrialGroups_Bare(benchmark::State& s) {
    // Groups lines by the first three digits of the account; for example, 430000017 joins chart
    // code 430.
    const QString sql =
        QStringLiteral(
            "Select cod_cuenta, T_Cuentas.descripcion, CASE WHEN SUM(DEBE) > 0 THEN SUM(DEBE) END as s_debe, "
            "CASE WHEN SUM(HABER) > 0 THEN SUM(HABER) END as S_Haber, CASE WHEN (SUM(debe) - sum(haber)) > 0 "
            "THEN sum(debe)-sum(haber) END AS S_DEUDOR, CASE WHEN (SUM(haber)-sum(debe)) > 0 THEN "
            "sum(haber)-sum(debe) END AS S_acreedor from T_cuentas, %1 where substr(cuenta,1,3) = COD_CUENTA "
            "AND Fecha <= ? AND fecha >= ? GROUP BY COD_CUENTA, T_CUENTAS.DESCRIPCION")
            .arg(table());
    int rows = 0;
    for (auto _ : s) rows = bench::bareRun(sql, wholeYearParams());
    s.counters["rows"] = rows;
}
BENCHMARK(BM_TrialGroups_Bare)->Unit(benchmark::kMillisecond);

// ---- A month of the journal printed to PDF --------------------------------------------

QVariantList januaryParams() {
    // Same order as wholeYearParams: the end date, then the start date.
    return {year() + QStringLiteral("-01-31"), year() + QStringLiteral("-01-01")};
}

void BM_JournalPdf_Program(benchmark::State& s) {
    // The directory lives for the whole benchmark; every iteration writes p.pdf into it.
    QTemporaryDir dir;
    dv::setCurrentPrinter(
        dv::PainterPrinter::pdf(QStringLiteral("PDF"), dir.filePath(QStringLiteral("p.pdf"))));
    const int y = year().toInt();
    const dunvar::BookPeriod january{QDate(y, 1, 1), QDate(y, 1, 31)};
    const dunvar::BookHeader header{QStringLiteral("LIBRO DIARIO"), QStringLiteral("Empresa"),
                                    dv::formatDate(january.from), dv::formatDate(january.to)};
    int pages = 0;
    for (auto _ : s) {
        // The window's listing of the month, read a page of rows at a time.
        dunvar::JournalListing listing([] { return dunvar::companyDb(); });
        listing.setSource(dunvar::journalConsultSource(table(), dunvar::EntryRange{}, january));
        listing.refresh();
        const auto chart = dunvar::chartDescriptions(dunvar::companyDb());
        dunvar::printJournalCopy(header, dunvar::listingReader(listing), *chart, {});
        // Read before endDoc, so the counter keeps the page count of the last run.
        pages = dv::currentPrinter().page();
        dv::currentPrinter().endDoc();
    }
    // Cleared so no later print writes into the deleted directory.
    dv::setCurrentPrinter(nullptr);
    s.counters["pages"] = pages;
}
BENCHMARK(BM_JournalPdf_Program)->Unit(benchmark::kMillisecond);

// The same statement and the same texts at the same places, drawn straight
// on a PDF writer: what printing the month costs at the least.
void BM_JournalPdf_Bare(benchmark::State& s) {
    QTemporaryDir dir;
    const QByteArray sql =
        QStringLiteral(
            "Select Asiento, fecha, cuenta, descripcion, CASE WHEN debe > 0 THEN DEBE END as debe, "
            "CASE WHEN haber > 0 THEN haber END as haber, (HABER - DEBE) as Saldo from %1 where "
            "asiento >= 1 and asiento <= 999999999 and Fecha <= ? AND fecha >= ? ORDER BY 1,2,3")
            .arg(table())
            .toUtf8();
    // The bound dates are built once, outside the timed loop.
    const QByteArray to = januaryParams().at(0).toString().toUtf8();
    const QByteArray from = januaryParams().at(1).toString().toUtf8();
    int pages = 0;
    for (auto _ : s) {
        // The chart is read on every iteration, as chartDescriptions is in the program's version.
        QHash<QString, QString> chart;
        sqlite3_stmt* c = nullptr;
        sqlite3_prepare_v2(bench::bareDb(), "SELECT COD_CUENTA, DESCRIPCION FROM T_Cuentas", -1, &c, nullptr);
        while (sqlite3_step(c) == SQLITE_ROW)
            chart.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(c, 0))),
                         QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(c, 1))));
        sqlite3_finalize(c);

        // Each iteration overwrites the same file.
        QPdfWriter pdf(dir.filePath(QStringLiteral("b.pdf")));
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&pdf);
        // The fonts the program's journal uses: the lines, the headings in
        // bold, the company and the carried sums in italics, the title.
        auto fontOf = [](double points, bool bold, bool italic) {
            QFont f(QStringLiteral("Arial"));
            f.setPointSizeF(points);
            f.setBold(bold);
            f.setItalic(italic);
            return f;
        };
        const QFont font = fontOf(8, false, false);
        const QFont heading = fontOf(8, true, false);
        const QFont carried = fontOf(8, false, true);
        const QFont title = fontOf(16, false, false);
        const QFont company = fontOf(9, false, true);
        const QFont dates = fontOf(9, false, false);
        // Writer units per millimetre: resolution / 25.4. At QPdfWriter's default 1200 dpi this is
        // about 47.24; every x and y below is in millimetres.
        const double dot = pdf.resolution() / 25.4;
        // Metrics are measured once per font against the writer, so widths are in its units. The
        // map is keyed by the font's address, so drawIn accepts only the six fonts listed.
        QHash<const QFont*, QFontMetricsF> metricsOf;
        for (const QFont* f : {&font, &heading, &carried, &title, &company, &dates})
            metricsOf.insert(f, QFontMetricsF(*f, &pdf));
        const QFont* current = nullptr;
        enum class Align { Start, End, Centre };
        auto drawIn = [&](const QFont& f, double x, double y, const QString& t, Align align) {
            const QFontMetricsF& metrics = *metricsOf.constFind(&f);
            double left = x * dot;
            if (align == Align::End) left -= metrics.horizontalAdvance(t);
            if (align == Align::Centre) left -= metrics.horizontalAdvance(t) / 2;
            // The font is switched only when it changes.
            if (current != &f) {
                painter.setFont(f);
                current = &f;
            }
            // y is the top of the text; adding the ascent moves it to the baseline.
            painter.drawText(QPointF(left, y * dot + metrics.ascent()), t);
        };
        auto at = [&](double x, double y, const QString& t, bool right) {
            drawIn(font, x, y, t, right ? Align::End : Align::Start);
        };
        // Every page's header as the program prints it: the framed title,
        // company, dates and page number, and the column headings.
        auto pageHeader = [&](int page) {
            drawIn(title, 100, 15, QStringLiteral("LIBRO DIARIO"), Align::Centre);
            drawIn(company, 20, 28, QStringLiteral("Empresa"), Align::Start);
            drawIn(dates, 100, 23,
                   QStringLiteral("Entre ") + QString::fromUtf8(from) + QStringLiteral(" y ") +
                       QString::fromUtf8(to),
                   Align::Centre);
            drawIn(dates, 160, 27, QStringLiteral("PAGINA........ ") + QString::number(page), Align::Start);
            for (const auto& [x, head] : {std::pair<double, const char*>{8, "DOC"},
                                          {22, "FECHA"},
                                          {38, "CONCEPTO"},
                                          {89, "DEBE"},
                                          {109, "CUENTA"},
                                          {129, "DESCRIPCION"},
                                          {180, "HABER"}})
                drawIn(heading, x, 40, QString::fromLatin1(head), Align::Start);
            // A frame 190 × 24 mm, starting 10 mm from the left and top, around the title block.
            painter.drawRect(QRectF(10 * dot, 10 * dot, 190 * dot, 24 * dot));
        };
        // Declared inside the loop, so the carried sums restart with each iteration.
        double debe = 0;
        double haber = 0;
        auto carriedSums = [&](const QString& caption, double y) {
            drawIn(carried, 40, y, caption, Align::Start);
            drawIn(carried, 105, y, QString::number(debe, 'f', 2), Align::End);
            drawIn(carried, 198, y, QString::number(haber, 'f', 2), Align::End);
        };
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(bench::bareDb(), sql.constData(), int(sql.size()), &st, nullptr);
        sqlite3_bind_text(st, 1, to.constData(), int(to.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, from.constData(), int(from.size()), SQLITE_TRANSIENT);
        double y = 45;
        qint64 previous = -1;
        pages = 1;
        pageHeader(pages);
        while (sqlite3_step(st) == SQLITE_ROW) {
            const qint64 entry = sqlite3_column_int64(st, 0);
            // The entry number and date print only on an entry's first line, and the extra 3.5 mm
            // leaves a gap before each entry.
            if (entry != previous) {
                y += 3.5;
                at(8, y, QString::number(entry), false);
                at(22, y, QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))),
                   false);
                previous = entry;
            }
            const QString account =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
            at(38, y, QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3))).left(40),
               false);
            // The CASE gives NULL for a zero amount, so that side prints nothing and adds nothing
            // to the sums.
            if (sqlite3_column_type(st, 4) != SQLITE_NULL) {
                at(105, y, QString::number(sqlite3_column_double(st, 4), 'f', 2), true);
                debe += sqlite3_column_double(st, 4);
            }
            at(109, y, account, false);
            at(129, y, chart.value(account).left(40), false);
            if (sqlite3_column_type(st, 5) != SQLITE_NULL) {
                at(198, y, QString::number(sqlite3_column_double(st, 5), 'f', 2), true);
                haber += sqlite3_column_double(st, 5);
            }
            y += 3.5;
            // Past 260 mm the running sums go at 270, a new page and header follow, the previous
            // sums go at 48, and lines resume at 55.
            if (y > 260) {
                carriedSums(QStringLiteral("SUMA Y SIGUE"), 270);
                pdf.newPage();
                ++pages;
                pageHeader(pages);
                carriedSums(QStringLiteral("SUMA ANTERIOR"), 48);
                y = 55;
            }
        }
        sqlite3_finalize(st);
        painter.end();
    }
    s.counters["pages"] = pages;
}
BENCHMARK(BM_JournalPdf_Bare)->Unit(benchmark::kMillisecond);

}  // namespace
