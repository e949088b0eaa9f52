// The VAT summary of a quarter and of the fiscal year on the ten-year
// company, as the user asks for it in its window, and beside each the bare
// SQLite time of the same three statements.
#include <benchmark/benchmark.h>

#include <QLabel>

#include "BareSqlite.h"
#include "platform/Form.h"
#include "shell/Commands.h"
#include "shell/ProgramState.h"
#include "taxbooks/FrmCalculoIva.h"
#include "taxbooks/VatSummary.h"

namespace {

int fiscalYear() {
    return dunvar::state().fiscalYear().toInt();
}

dunvar::FrmCalculoIva* summaryWindow() {
    if (!dv::formIfExists<dunvar::FrmCalculoIva>()) dunvar::runCommand(QStringLiteral("CalculoIVA"));
    return dv::formIfExists<dunvar::FrmCalculoIva>();
}

// The period button pressed: the three statements and the sixteen cells.
void runProgram(benchmark::State& s, int button) {
    dunvar::FrmCalculoIva* w = summaryWindow();
    for (auto _ : s) {
        w->CmdFecha_Click(button);
        benchmark::DoNotOptimize(w->LblTotal[3]->text());
    }
}

void runBare(benchmark::State& s, const dunvar::Period& p) {
    const auto statements = dunvar::vatSummaryStatements(p.from, p.to);
    for (auto _ : s) {
        for (const auto& q : statements) benchmark::DoNotOptimize(bench::bareRun(q));
    }
}

void BM_VatQuarter_Program(benchmark::State& s) {
    runProgram(s, 2);
}
BENCHMARK(BM_VatQuarter_Program)->Unit(benchmark::kMillisecond);

void BM_VatQuarter_Bare(benchmark::State& s) {
    runBare(s, dunvar::quarterPeriod(fiscalYear(), 2));
}
BENCHMARK(BM_VatQuarter_Bare)->Unit(benchmark::kMillisecond);

void BM_VatYear_Program(benchmark::State& s) {
    runProgram(s, 5);
}
BENCHMARK(BM_VatYear_Program)->Unit(benchmark::kMillisecond);

void BM_VatYear_Bare(benchmark::State& s) {
    runBare(s, dunvar::yearPeriod(fiscalYear()));
}
BENCHMARK(BM_VatYear_Bare)->Unit(benchmark::kMillisecond);

}  // namespace
