// The sales-document list of a ten-year company, measured the way the user
// meets it and, beside each, the bare SQLite time of the same statement.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QAbstractItemModel>
#include <QDate>
#include <QTableView>
#include <memory>

#include "BenchCompany.h"
#include "platform/DataControl.h"
#include "platform/Dialogs.h"
#include "salesdocs/FrmPrincipal.h"
#include "salesdocs/SalesDocuments.h"
#include "shell/Commands.h"
#include "shell/ProgramState.h"

namespace {

QString fiscalYear() {
    return dunvar::state().fiscalYear();
}
const QString kDateSearch = QStringLiteral("03/");

// A plain SQLite connection to the same file, as a reference.
sqlite3* bareDb() {
    static sqlite3* db = [] {
        sqlite3* d = nullptr;
        sqlite3_open_v2(bench::benchDatabasePath().toUtf8().constData(), &d, SQLITE_OPEN_READONLY, nullptr);
        return d;
    }();
    return db;
}

// Runs a statement to its end and reads every value of every row.
int bareRun(const dunvar::BoundQuery& q) {
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = q.sql.toUtf8();
    if (sqlite3_prepare_v2(bareDb(), sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) return -1;
    for (int i = 0; i < q.params.size(); ++i) {
        const QVariant& v = q.params.at(i);
        if (v.typeId() == QMetaType::QString) {
            const QByteArray t = v.toString().toUtf8();
            sqlite3_bind_text(st, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_int64(st, i + 1, v.toLongLong());
        }
    }
    int rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER:
                    benchmark::DoNotOptimize(sqlite3_column_int64(st, c));
                    break;
                case SQLITE_FLOAT:
                    benchmark::DoNotOptimize(sqlite3_column_double(st, c));
                    break;
                case SQLITE_TEXT:
                    benchmark::DoNotOptimize(sqlite3_column_text(st, c));
                    break;
                default:
                    break;
            }
        }
        ++rows;
    }
    sqlite3_finalize(st);
    return rows;
}

dunvar::FrmPrincipal* list() {
    return dv::formIfExists<dunvar::FrmPrincipal>();
}

// ---- The invoice list of one fiscal year, with its totals -------------------

void BM_InvoiceList_Program(benchmark::State& s) {
    int rows = 0;
    for (auto _ : s) {
        dunvar::runCommand(QStringLiteral("FacturasVentas"));
        QAbstractItemModel* model = list()->DTA_Listado->model();
        rows = model->rowCount();
        benchmark::DoNotOptimize(model->index(rows - 1, 9).data());
    }
    s.counters["rows"] = rows;
}
BENCHMARK(BM_InvoiceList_Program)->Unit(benchmark::kMillisecond);

void BM_InvoiceList_Bare(benchmark::State& s) {
    const auto q = dunvar::listQuery(dunvar::invoiceKind(), dunvar::ListFilter::FiscalYear, fiscalYear());
    int rows = 0;
    for (auto _ : s) rows = bareRun(q);
    s.counters["rows"] = rows;
}
BENCHMARK(BM_InvoiceList_Bare)->Unit(benchmark::kMillisecond);

// ---- The date search (a month of the fiscal year) ---------------------------

void BM_DateSearch_Program(benchmark::State& s) {
    dunvar::runCommand(QStringLiteral("FacturasVentas"));
    auto scripted = std::make_unique<dv::ScriptedDialogs>();
    dv::ScriptedDialogs* answers = scripted.get();
    auto previous = dv::setDialogs(std::move(scripted));
    int rows = 0;
    for (auto _ : s) {
        answers->answerInput(kDateSearch + fiscalYear());
        list()->CmdPrincipal_Click(2);
        rows = list()->DTA_Listado->model()->rowCount();
    }
    dv::setDialogs(std::move(previous));
    s.counters["rows"] = rows;
}
BENCHMARK(BM_DateSearch_Program)->Unit(benchmark::kMillisecond);

void BM_DateSearch_Bare(benchmark::State& s) {
    const auto q =
        dunvar::listQuery(dunvar::invoiceKind(), dunvar::ListFilter::Date, kDateSearch + fiscalYear());
    int rows = 0;
    for (auto _ : s) rows = bareRun(q);
    s.counters["rows"] = rows;
}
BENCHMARK(BM_DateSearch_Bare)->Unit(benchmark::kMillisecond);

// ---- The next document number -------------------------------------------------

void BM_NextNumber_Program(benchmark::State& s) {
    const QDate today = QDate::currentDate();
    for (auto _ : s)
        benchmark::DoNotOptimize(
            dunvar::nextDocumentNumber(dunvar::companyDb(), dunvar::invoiceKind(), fiscalYear(), today));
}
BENCHMARK(BM_NextNumber_Program)->Unit(benchmark::kMicrosecond);

void BM_NextNumber_Bare(benchmark::State& s) {
    const auto range = *dunvar::fiscalYearRange(fiscalYear());
    const dunvar::BoundQuery top{
        QStringLiteral("SELECT MAX(COD_FACTV) FROM \"T_FactVentas\" WHERE FECHA >= ? AND FECHA < ?"),
        {range.first, range.second}};
    const qint64 next = dunvar::nextDocumentNumber(dunvar::companyDb(), dunvar::invoiceKind(), fiscalYear(),
                                                   QDate::currentDate());
    const dunvar::BoundQuery exists{QStringLiteral("SELECT 1 FROM \"T_FactVentas\" WHERE COD_FACTV = ?"),
                                    {next}};
    for (auto _ : s) {
        benchmark::DoNotOptimize(bareRun(top));
        benchmark::DoNotOptimize(bareRun(exists));
    }
}
BENCHMARK(BM_NextNumber_Bare)->Unit(benchmark::kMicrosecond);

// ---- One document's totals ----------------------------------------------------

qint64 someInvoice() {
    return fiscalYear().toLongLong() * 10000 + 1234;
}

void BM_DocumentTotals_Program(benchmark::State& s) {
    for (auto _ : s)
        benchmark::DoNotOptimize(
            dunvar::documentTotals(dunvar::companyDb(), dunvar::invoiceKind(), someInvoice()));
}
BENCHMARK(BM_DocumentTotals_Program)->Unit(benchmark::kMicrosecond);

void BM_DocumentTotals_Bare(benchmark::State& s) {
    const auto q = dunvar::totalsQuery(dunvar::invoiceKind(), someInvoice());
    for (auto _ : s) benchmark::DoNotOptimize(bareRun(q));
}
BENCHMARK(BM_DocumentTotals_Bare)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {
void BM_InvoiceList_DataControlOnly(benchmark::State& s) {
    const auto q = dunvar::listQuery(dunvar::invoiceKind(), dunvar::ListFilter::FiscalYear, fiscalYear());
    dv::DataControl control;
    control.setConnection([] { return dunvar::companyDb(); });
    control.setRecordSource(q.sql, q.params);
    for (auto _ : s) control.refresh();
}
BENCHMARK(BM_InvoiceList_DataControlOnly)->Unit(benchmark::kMillisecond);
}  // namespace
