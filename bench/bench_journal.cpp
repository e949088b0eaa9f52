// The journal of a busy year (100,000 lines) measured as the user meets it:
// opening the journal window on the year, the number a new line takes, and
// the information panel's sums for an account; beside each, the bare SQLite
// time of the statement the design runs for it.
#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QTableView>

#include "BareSqlite.h"
#include "journal/FrmLibroDiario.h"
#include "journal/JournalEntries.h"
#include "shell/Commands.h"
#include "shell/ProgramState.h"

namespace {

QString table() {
    return dunvar::state().AnoActual;
}

// The sales account: a third of the year's lines, the busiest account there is.
const QString kBusyAccount = QStringLiteral("700000000");
const QString kCustomerAccount = QStringLiteral("430001234");

// ---- Opening the journal window on the year -----------------------------------

void BM_JournalOpen_Program(benchmark::State& s) {
    int rows = 0;
    for (auto _ : s) {
        dunvar::runCommand(QStringLiteral("LibroDiario"));
        QAbstractItemModel* model = dv::formIfExists<dunvar::FrmLibroDiario>()->DataGrid1->model();
        rows = model->rowCount();
        // The first screen of lines, as the grid paints it.
        for (int r = 0; r < 30; ++r)
            for (int c = 0; c < 7; ++c) benchmark::DoNotOptimize(model->index(r, c).data());
    }
    s.counters["rows"] = rows;
}
BENCHMARK(BM_JournalOpen_Program)->Unit(benchmark::kMillisecond);

void BM_JournalOpen_Bare(benchmark::State& s) {
    const QString sql = QStringLiteral(
                            "select asiento, fecha, cuenta, descripcion, debe, haber, (haber - debe) as SALDO "
                            "from %1 order by 1,2,3")
                            .arg(table());
    int rows = 0;
    for (auto _ : s) rows = bench::bareRun(sql);
    s.counters["rows"] = rows;
}
BENCHMARK(BM_JournalOpen_Bare)->Unit(benchmark::kMillisecond);

// ---- The entry number of a new line (with what the entry misses) --------------

void BM_NextEntry_Program(benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(dunvar::newLineEntry(dunvar::companyDb(), table()));
}
BENCHMARK(BM_NextEntry_Program)->Unit(benchmark::kMicrosecond);

void BM_NextEntry_Bare(benchmark::State& s) {
    const QString sql = QStringLiteral(
                            "SELECT Asiento, SUM(Debe), SUM(Haber) FROM %1 WHERE Asiento = "
                            "(SELECT MAX(Asiento) FROM %1 WHERE Asiento >= 1)")
                            .arg(table());
    for (auto _ : s) benchmark::DoNotOptimize(bench::bareRun(sql));
}
BENCHMARK(BM_NextEntry_Bare)->Unit(benchmark::kMicrosecond);

// ---- The information panel's sums for an account -------------------------------

void accountSumsProgram(benchmark::State& s, const QString& account) {
    for (auto _ : s) benchmark::DoNotOptimize(dunvar::accountBalance(dunvar::companyDb(), table(), account));
}
void accountSumsBare(benchmark::State& s, const QString& account) {
    const QString sql = QStringLiteral("select sum(debe - haber) from %1 where cuenta = ?").arg(table());
    for (auto _ : s) benchmark::DoNotOptimize(bench::bareRun(sql, {account}));
}
void BM_AccountSums_Program(benchmark::State& s) {
    accountSumsProgram(s, kBusyAccount);
}
BENCHMARK(BM_AccountSums_Program)->Unit(benchmark::kMicrosecond);
void BM_AccountSums_Bare(benchmark::State& s) {
    accountSumsBare(s, kBusyAccount);
}
BENCHMARK(BM_AccountSums_Bare)->Unit(benchmark::kMicrosecond);
void BM_CustomerSums_Program(benchmark::State& s) {
    accountSumsProgram(s, kCustomerAccount);
}
BENCHMARK(BM_CustomerSums_Program)->Unit(benchmark::kMicrosecond);
void BM_CustomerSums_Bare(benchmark::State& s) {
    accountSumsBare(s, kCustomerAccount);
}
BENCHMARK(BM_CustomerSums_Bare)->Unit(benchmark::kMicrosecond);

}  // namespace
