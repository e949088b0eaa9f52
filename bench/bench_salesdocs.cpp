// The sales-document list of a ten-year company, measured the way the user
// meets it and, beside each, the bare SQLite time of the same statement.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <memory>

#include "BareSqlite.h"
#include "BenchCompany.h"
#include "masterdata/ArticleLookup.h"
#include "masterdata/FrmBuscarArticulo.h"
#include "platform/DataControl.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "salesdocs/DocumentLines.h"
#include "salesdocs/FrmAgregar.h"
#include "salesdocs/FrmPrincipal.h"
#include "salesdocs/SalesDocuments.h"
#include "shell/Commands.h"
#include "shell/ProgramState.h"

namespace {

using bench::bareRun;

// The fiscal year as the program state holds it. The list filters, the date search text and
// someInvoice all derive from it, so program and bare runs look at the same year.
QString fiscalYear() {
    return dunvar::state().fiscalYear();
}
// Answered to the date prompt with the fiscal year appended, giving "03/" followed by the year.
const QString kDateSearch = QStringLiteral("03/");

// Only returns the window once the FacturasVentas command has opened it. Every caller runs that
// command first.
dunvar::FrmPrincipal* list() {
    return dv::formIfExists<dunvar::FrmPrincipal>();
}

// ---- The invoice list of one fiscal year, with its totals -------------------

void BM_InvoiceList_Program(benchmark::State& s) {
    int rows = 0;
    for (auto _ : s) {
        // The whole command is inside the measure: opening or refreshing the window and filling
        // its list.
        dunvar::runCommand(QStringLiteral("FacturasVentas"));
        QAbstractItemModel* model = list()->DTA_Listado->model();
        rows = model->rowCount();
        // Reading a cell of the last row keeps the fetch from being optimised away. If the list is
        // empty, row -1 gives an invalid index and an empty value rather than a crash.
        benchmark::DoNotOptimize(model->index(rows - 1, 9).data());
    }
    // The row count of the last iteration, to compare with the bare run's count.
    s.counters["rows"] = rows;
}
BENCHMARK(BM_InvoiceList_Program)->Unit(benchmark::kMillisecond);

void BM_InvoiceList_Bare(benchmark::State& s) {
    // The same SQL and parameters the window uses for the fiscal-year filter. bareRun's result is
    // taken as the row count.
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
    // A raw pointer kept before ownership moves into setDialogs. It stays valid while the scripted
    // dialogs are installed, which lasts until previous is put back after the loop.
    dv::ScriptedDialogs* answers = scripted.get();
    auto previous = dv::setDialogs(std::move(scripted));
    int rows = 0;
    for (auto _ : s) {
        // Button 2 asks for the date through the dialogs. One answer is queued per click, so every
        // iteration gets its own.
        answers->answerInput(kDateSearch + fiscalYear());
        list()->CmdPrincipal_Click(2);
        rows = list()->DTA_Listado->model()->rowCount();
    }
    dv::setDialogs(std::move(previous));
    s.counters["rows"] = rows;
}
BENCHMARK(BM_DateSearch_Program)->Unit(benchmark::kMillisecond);

void BM_DateSearch_Bare(benchmark::State& s) {
    // The date filter with the same "03/"+year text the program answered, so both sides search the
    // same month.
    const auto q =
        dunvar::listQuery(dunvar::invoiceKind(), dunvar::ListFilter::Date, kDateSearch + fiscalYear());
    int rows = 0;
    for (auto _ : s) rows = bareRun(q);
    s.counters["rows"] = rows;
}
BENCHMARK(BM_DateSearch_Bare)->Unit(benchmark::kMillisecond);

// ---- The next document number -------------------------------------------------

void BM_NextNumber_Program(benchmark::State& s) {
    // Taken once, so every iteration asks for the same date.
    const QDate today = QDate::currentDate();
    for (auto _ : s)
        benchmark::DoNotOptimize(
            dunvar::nextDocumentNumber(dunvar::companyDb(), dunvar::invoiceKind(), fiscalYear(), today));
}
BENCHMARK(BM_NextNumber_Program)->Unit(benchmark::kMicrosecond);

void BM_NextNumber_Bare(benchmark::State& s) {
    // Dereferenced without a check, so the fiscal year must give a range. The half-open FECHA >=
    // first AND < second is bound below.
    const auto range = *dunvar::fiscalYearRange(fiscalYear());
    const dunvar::BoundQuery top{
        QStringLiteral("SELECT MAX(COD_FACTV) FROM \"T_FactVentas\" WHERE FECHA >= ? AND FECHA < ?"),
        {range.first, range.second}};
    // Computed once through the program, outside the measure. The loop then only times the MAX
    // statement plus the existence check of that number. A failing computation yields 0.
    const qint64 next = dunvar::nextDocumentNumber(dunvar::companyDb(), dunvar::invoiceKind(), fiscalYear(),
                                                   QDate::currentDate())
                            .valueOr(0);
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
    // A fixed invoice number built from the year: year Y gives Y×10000 + 1234. The totals and line
    // benchmarks all use this invoice.
    return fiscalYear().toLongLong() * 10000 + 1234;
}

void BM_DocumentTotals_Program(benchmark::State& s) {
    for (auto _ : s)
        benchmark::DoNotOptimize(
            dunvar::documentTotals(dunvar::companyDb(), dunvar::invoiceKind(), someInvoice()));
}
BENCHMARK(BM_DocumentTotals_Program)->Unit(benchmark::kMicrosecond);

void BM_DocumentTotals_Bare(benchmark::State& s) {
    // The statement behind documentTotals for the same invoice.
    const auto q = dunvar::totalsQuery(dunvar::invoiceKind(), someInvoice());
    for (auto _ : s) benchmark::DoNotOptimize(bareRun(q));
}
BENCHMARK(BM_DocumentTotals_Bare)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {
// Times only the data control refreshing the list statement, without the window. The gap to the
// Program and Bare runs shows where the time goes.
void BM_InvoiceList_DataControlOnly(benchmark::State& s) {
    const auto q = dunvar::listQuery(dunvar::invoiceKind(), dunvar::ListFilter::FiscalYear, fiscalYear());
    dv::DataControl control;
    // The connection is given as a function, so the control fetches the company database itself on
    // each use.
    control.setConnection([] { return dunvar::companyDb(); });
    control.setRecordSource(q.sql, q.params);
    for (auto _ : s) control.refresh();
}
BENCHMARK(BM_InvoiceList_DataControlOnly)->Unit(benchmark::kMillisecond);
}  // namespace

// ---- A line accepted by article code, and the article lookup ------------------
// Stock control on, on one invoice of the fiscal year; each accepted line is
// deleted again outside the measure, so the invoice keeps its size.

namespace {

const QString kArticleCode = QStringLiteral("112345");
const QString kCodeSearch = QStringLiteral("1234");
const QString kDescriptionSearch = QStringLiteral("ARTICULO 1234");

using bench::bareStep;

dunvar::FrmAgregar* openInvoiceEditor() {
    // Set before opening, so accepting a line also moves stock, as in the bare version's UPDATE on
    // T_Almacen.
    dunvar::state().CONTROL_STOCK = QStringLiteral("1");
    auto* editor = dv::form<dunvar::FrmAgregar>();
    editor->openDocument(dunvar::invoiceKind(), someInvoice(), QStringLiteral("Factura "));
    return editor;
}

void pressEnter(QWidget* w) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers at once. The lookup that Enter starts has filled the line before the
    // caller continues.
    QCoreApplication::sendEvent(w, &press);
}

// The lines a measure added (above the highest before it), taken away again.
int dropLinesAbove(qint64 lastKept) {
    // Ids above the highest taken before the loop are exactly the lines this run added. The count
    // lets callers demand exactly one per iteration.
    const auto added = bench::idsAbove(QStringLiteral("T_artfactVent"), QStringLiteral("ID"), lastKept);
    for (qint64 id : added) dunvar::deleteLine(dunvar::companyDb(), dunvar::invoiceKind(), id, true);
    return int(added.size());
}

qint64 lastLineId() {
    return bench::highestId(QStringLiteral("T_artfactVent"), QStringLiteral("ID"));
}

// What the user does: new line, the code and Enter (the article fills the
// line), the units, accept: the line, its stock movement, the reload of the
// lines and of the totals.
void BM_AcceptLine_Program(benchmark::State& s) {
    auto scripted = std::make_unique<dv::ScriptedDialogs>();
    auto previous = dv::setDialogs(std::move(scripted));
    dunvar::FrmAgregar* editor = openInvoiceEditor();
    const qint64 lastKept = lastLineId();
    for (auto _ : s) {
        editor->Command1_Click();
        editor->TxtArticulo[1]->setText(kArticleCode);
        pressEnter(editor->TxtArticulo[1]);
        // Typed with a decimal comma, as a user would. The bare run inserts the same 2.5 units.
        editor->TxtArticulo[3]->setText(QStringLiteral("2,5"));
        const bool accepted = editor->AceptarArticuloManual_Click();
        s.PauseTiming();
        // Checked with timing paused. A missing or extra line, or an accept that reports failure,
        // stops the run rather than timing a different path.
        if (dropLinesAbove(lastKept) != 1 || !accepted) {
            s.SkipWithError("line not stored");
            break;
        }
        s.ResumeTiming();
    }
    dropLinesAbove(lastKept);
    editor->ValidoParaModificar = false;
    editor->unloadForm();
    dv::setDialogs(std::move(previous));
}
BENCHMARK(BM_AcceptLine_Program)->Unit(benchmark::kMicrosecond);

void BM_AcceptLine_Bare(benchmark::State& s) {
    const auto code = dunvar::articleCodeQuery(kArticleCode);
    const QString lines = QStringLiteral("\"T_artfactVent\"");
    const auto totals = dunvar::totalsQuery(dunvar::invoiceKind(), someInvoice());
    // Picks one article row whose code matches ignoring case, preferring the exact spelling. With
    // rows "abc" and "ABC" and "ABC" searched, both match, and the exact one sorts first.
    const QString article = QStringLiteral(
        "rowid = (SELECT rowid FROM T_Almacen WHERE COD_ART = ? COLLATE NOCASE ORDER BY COD_ART = ? DESC "
        "LIMIT 1)");
    const qint64 lastKept = lastLineId();
    for (auto _ : s) {
        bareStep(code.sql, code.params);
        bareStep(QStringLiteral("BEGIN"), {});
        // The current line count of the invoice. The new line is numbered n + 1.
        const qint64 n =
            bareStep(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE COD_ART = ?").arg(lines), {someInvoice()});
        bareStep(QStringLiteral(
                     "INSERT INTO %1 (COD_ART, REF, CONCEPTO, UNID, PREUNID, IVA, RETENCION, REQ, GAR_ART, "
                     "NLINEA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                     .arg(lines),
                 {someInvoice(), kArticleCode, QStringLiteral("ARTICULO 12345"), 2.5, 10.0, 21.0, 0.0, 0.0,
                  QStringLiteral(""), n + 1});
        // A stock that is NULL counts as 0. The result is rounded to six decimals, so 2.5 is taken
        // off.
        bareStep(QStringLiteral("UPDATE T_Almacen SET STK_ART = ROUND(COALESCE(STK_ART, 0) - ?, 6) WHERE ") +
                     article,
                 {2.5, kArticleCode, kArticleCode});
        bareStep(QStringLiteral("SELECT STK_ART <= STKM_ART FROM T_Almacen WHERE ") + article,
                 {kArticleCode, kArticleCode});
        bareStep(QStringLiteral("COMMIT"), {});
        // The lines reloaded in their display order, as the editor does after accepting.
        bareStep(QStringLiteral("SELECT * FROM %1 WHERE COD_ART = ? ORDER BY NLINEA, ID").arg(lines),
                 {someInvoice()});
        bareStep(totals.sql, totals.params);
        s.PauseTiming();
        if (dropLinesAbove(lastKept) != 1) {
            s.SkipWithError("line not stored");
            break;
        }
        s.ResumeTiming();
    }
    dropLinesAbove(lastKept);
}
BENCHMARK(BM_AcceptLine_Bare)->Unit(benchmark::kMicrosecond);

// Enter on a typed code alone: the silent lookup that fills the line.
void BM_CodeLookup_Program(benchmark::State& s) {
    // Runs the silent by-code lookup with nothing to hand off to a window.
    for (auto _ : s) dunvar::FrmBuscarArticulo::handOffByCode(QStringLiteral("FacturasAuto"), kArticleCode);
    // Destroys the objects the lookups scheduled for deletion, before the next benchmark runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_CodeLookup_Program)->Unit(benchmark::kMicrosecond);

void BM_CodeLookup_Bare(benchmark::State& s) {
    const auto q = dunvar::articleCodeQuery(kArticleCode);
    for (auto _ : s) benchmark::DoNotOptimize(bareRun({q.sql, q.params}));
}
BENCHMARK(BM_CodeLookup_Bare)->Unit(benchmark::kMicrosecond);

// The lookup narrowing its list as the user types, by code and by description.
void lookupSearch(benchmark::State& s, QLineEdit* (*box)(dunvar::FrmBuscarArticulo*), const QString& text) {
    auto* lookup = dv::form<dunvar::FrmBuscarArticulo>();
    lookup->ensureLoaded();
    // Both boxes are cleared first, so only the one chosen by box filters.
    lookup->TxtBuscarRef->clear();
    lookup->TxtBuscarNom->clear();
    box(lookup)->setText(text);
    int rows = 0;
    for (auto _ : s) {
        // Re-filters on each iteration with unchanged text, so each pass does the same query.
        lookup->Filtrar_Articulos();
        rows = lookup->DTA_Articulos->model()->rowCount();
    }
    s.counters["rows"] = rows;
    lookup->unloadForm();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_ArticleByCode_Program(benchmark::State& s) {
    lookupSearch(
        s, [](dunvar::FrmBuscarArticulo* f) { return f->TxtBuscarRef; }, kCodeSearch);
}
BENCHMARK(BM_ArticleByCode_Program)->Unit(benchmark::kMicrosecond);

void BM_ArticleByCode_Bare(benchmark::State& s) {
    // The code goes in the second argument and the description in the first, with the other left
    // empty, matching the cleared box in the program run.
    const auto q = dunvar::articleSearchQuery(QString(), kCodeSearch);
    int rows = 0;
    for (auto _ : s) rows = bareRun({q.sql, q.params});
    s.counters["rows"] = rows;
}
BENCHMARK(BM_ArticleByCode_Bare)->Unit(benchmark::kMicrosecond);

void BM_ArticleByDesc_Program(benchmark::State& s) {
    lookupSearch(
        s, [](dunvar::FrmBuscarArticulo* f) { return f->TxtBuscarNom; }, kDescriptionSearch);
}
BENCHMARK(BM_ArticleByDesc_Program)->Unit(benchmark::kMicrosecond);

void BM_ArticleByDesc_Bare(benchmark::State& s) {
    const auto q = dunvar::articleSearchQuery(kDescriptionSearch, QString());
    int rows = 0;
    for (auto _ : s) rows = bareRun({q.sql, q.params});
    s.counters["rows"] = rows;
}
BENCHMARK(BM_ArticleByDesc_Bare)->Unit(benchmark::kMicrosecond);

}  // namespace
