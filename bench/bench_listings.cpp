// The per-customer invoice listing of a whole fiscal year (every customer,
// "%"), into the grid with its totals and VAT breakdown and printed to PDF,
// beside the bare SQLite time of its three statements and a bare QPdfWriter
// drawing the same texts.
#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QTableView>
#include <QTemporaryDir>

#include "BareSqlite.h"
#include "listings/FrmListados.h"
#include "listings/FrmSelCampos.h"
#include "listings/ListingPrint.h"
#include "platform/DataControl.h"
#include "platform/PrinterCatalog.h"
#include "shell/Commands.h"
#include "shell/ProgramState.h"

namespace {

using namespace dunvar;

// Each call runs the command again and sets the dates from the first to the last day of the fiscal
// year, with "%" as the customer, so every call leaves the same selection.
FrmSelCampos* preparedSelection() {
    runCommand(QStringLiteral("LstFICliente"));
    FrmSelCampos* w = dv::formIfExists<FrmSelCampos>();
    const QString year = state().fiscalYear();
    w->TxtFechaIni->setText(QStringLiteral("01/01/") + year);
    w->TxtFechaFin->setText(QStringLiteral("31/12/") + year);
    w->TxtCliente->setText(QStringLiteral("%"));
    // Only fields 0, 1 and 3 stay checked, and every other box is cleared, so the columns do not
    // depend on what an earlier call left.
    for (int i = 0; i < kListingFields; ++i) w->Campo[i]->setChecked(i == 0 || i == 1 || i == 3);
    return w;
}

void BM_ListingGrid_Program(benchmark::State& s) {
    FrmSelCampos* w = preparedSelection();
    int rows = 0;
    for (auto _ : s) {
        // Each click runs the listing again and fills the FrmListados grid. Reading the last row
        // and the VAT breakdown makes sure the totals and breakdown are computed inside the
        // timing.
        w->CmdListar_Click();
        FrmListados* l = dv::formIfExists<FrmListados>();
        rows = l->DTA_Listado->model()->rowCount();
        benchmark::DoNotOptimize(l->DTA_Listado->model()->index(rows - 1, 3).data());
        benchmark::DoNotOptimize(l->vatBreakdown());
    }
    s.counters["rows"] = rows;
}
BENCHMARK(BM_ListingGrid_Program)->Unit(benchmark::kMillisecond);

void BM_ListingGrid_Bare(benchmark::State& s) {
    // The three statements come from the same choice the form would list, so the bare row runs
    // exactly the queries the program runs.
    const auto built = buildListing(preparedSelection()->choice());
    int rows = 0;
    for (auto _ : s) {
        rows = bench::bareRun(built->rows);
        benchmark::DoNotOptimize(bench::bareRun(built->totals));
        benchmark::DoNotOptimize(bench::bareRun(built->vat));
    }
    s.counters["rows"] = rows;
}
BENCHMARK(BM_ListingGrid_Bare)->Unit(benchmark::kMillisecond);

QTemporaryDir& pdfFolder() {
    // The folder is static, so it lasts for the whole process and the path given to the registered
    // printer stays valid after the row ends.
    static QTemporaryDir dir;
    return dir;
}

// The listing is built once before timing, and the PDF printer is registered and selected with one
// copy, so each iteration times only the printing.
void BM_ListingPrint_Program(benchmark::State& s) {
    preparedSelection()->CmdListar_Click();
    FrmListados* l = dv::formIfExists<FrmListados>();
    const QString name = QStringLiteral("Listado PDF");
    dv::registerPdfPrinter(name, pdfFolder().filePath(QStringLiteral("listado.pdf")));
    dv::selectPrinter(name);
    l->CopiasAImprimir = 1;
    for (auto _ : s) l->Imprimelo_Ya();
}
BENCHMARK(BM_ListingPrint_Program)->Unit(benchmark::kMillisecond);

// The same texts at the same places, straight onto a QPdfWriter: one text per
// cell, the page header and column titles on every page.
void BM_ListingPrint_Bare(benchmark::State& s) {
    preparedSelection()->CmdListar_Click();
    const PrintedListing p = dv::formIfExists<FrmListados>()->printedListing();
    for (auto _ : s) {
        QPdfWriter pdf(pdfFolder().filePath(QStringLiteral("bare.pdf")));
        pdf.setPageSize(QPageSize(QPageSize::A4));
        // The resolution set here must match dotsPerMm: 600 / 25.4 is about 23.62 dots per
        // millimetre, so 100 mm is about 2362 dots.
        pdf.setResolution(600);
        QPainter painter(&pdf);
        const double dotsPerMm = 600 / 25.4;
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(8);
        painter.setFont(font);
        // Rows start at 47 mm and step 4 mm, and a page is full at 266 mm. The first page takes
        // rows 47 to 263, which is 55 rows; later pages start at 40 and hold 57.
        double y = 47;
        auto header = [&] {
            painter.drawText(QPointF(100 * dotsPerMm, 15 * dotsPerMm), p.title);
            painter.drawText(QPointF(100 * dotsPerMm, 23 * dotsPerMm), p.condition);
            painter.drawText(QPointF(20 * dotsPerMm, 28 * dotsPerMm), p.company);
            painter.drawRect(QRectF(10 * dotsPerMm, 10 * dotsPerMm, 190 * dotsPerMm, 24 * dotsPerMm));
        };
        header();
        for (int k = 0; k < p.columns.size(); ++k)
            painter.drawText(QPointF((9 + 20 * k) * dotsPerMm, 40 * dotsPerMm), p.columns[k].caption);
        for (int r = 0; r < p.rowCount; ++r) {
            if (y >= 266) {
                pdf.newPage();
                header();
                y = 40;
            }
            double x = 9;
            for (int k = 0; k < p.columns.size(); ++k) {
                painter.drawText(QPointF(x * dotsPerMm, y * dotsPerMm),
                                 listingCellText(p.value(r, k), p.columns[k].format));
                // Each column moves right by its width in twips divided by 50, plus 2 mm: a width
                // of 1500 twips advances x by 32 mm.
                x += p.columns[k].widthTwips / 50.0 + 2;
            }
            y += 4;
        }
        // Ending the painter finishes the PDF before the writer is destroyed at the end of the
        // iteration.
        painter.end();
    }
}
BENCHMARK(BM_ListingPrint_Bare)->Unit(benchmark::kMillisecond);

}  // namespace
