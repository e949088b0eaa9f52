// Printing sales documents on A4 to PDF: one invoice of a hundred lines, and a
// range of a hundred invoices of the ten-year company. The reference is a
// bare QPdfWriter drawing the same texts, rules and bars at the same places
// after reading the same rows on a plain SQLite connection: the ratio shows
// what the layout and the printer layer add.
#include <benchmark/benchmark.h>

#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "BareSqlite.h"
#include "docprint/DocumentPrint.h"
#include "platform/Database.h"
#include "platform/PainterPrinter.h"
#include "platform/RecordingPrinter.h"
#include "salesdocs/SalesDocuments.h"
#include "shell/ProgramState.h"

namespace {

using dunvar::invoiceKind;

// The same number keys the header in T_FactVentas and, as COD_ART, the lines in T_artfactVent, so
// the two deletes that use it remove exactly this invoice and its lines.
const qint64 kLongInvoice = 20209999;  // above the generated numbers of 2020
// The range covers at most a hundred numbers; onRange asks which of them exist as invoices, so a
// gap gives a shorter list rather than a failure.
const qint64 kRangeFirst = 20200001;
const qint64 kRangeLast = 20200100;

// The price format follows the decimals held in the program state, so this is read after that
// state is in place; printProgram calls it once per pass.
dunvar::DocumentPrintOptions options() {
    dunvar::DocumentPrintOptions o;
    o.priceFormat = dunvar::priceFormat(dunvar::state().Decimales);
    return o;
}

// Both the program rows and the bare rows call this before they print or record, so the two lay
// out the same header, footer and legal texts, with no logo and an empty format.
void configure() {
    dunvar::ProgramState& s = dunvar::state();
    s.Empresa = QStringLiteral("Ferretería Olmo");
    s.Actividad = QStringLiteral("Ferretería y reparaciones");
    s.Pie_Pagina1 = QStringLiteral("Gracias por su confianza");
    s.LeyPD = QStringLiteral("Sus datos se tratan conforme a la normativa de proteccion de datos.");
    s.Logo.clear();
    s.formato.clear();
}

// Deleting first means a copy left by an interrupted run cannot collide with the insert or double
// the lines; the result is false as soon as one statement fails.
bool makeLongInvoice() {
    QSqlDatabase db = dunvar::companyDb();
    dv::sqlExec(db, QStringLiteral("DELETE FROM T_artfactVent WHERE COD_ART = ?"), {kLongInvoice});
    dv::sqlExec(db, QStringLiteral("DELETE FROM T_FactVentas WHERE COD_FACTV = ?"), {kLongInvoice});
    bool ok =
        dv::sqlExec(db,
                    QStringLiteral("INSERT INTO T_FactVentas (COD_FACTV, FECHA, CLIENTE, TIPO, FORMA_PAGO) "
                                   "VALUES (?, '2020-12-30', 1, 'Venta', 'Contado')"),
                    {kLongInvoice})
            .ok;
    // The ok test stops the inserts at the first failure. For n = 4 the line has REF "100004", 2
    // units at 2.0 and IVA 10; for n = 5 it has 3 units at 2.5 and IVA 21.
    for (int n = 1; ok && n <= 100; ++n)
        ok = dv::sqlExec(
                 db,
                 QStringLiteral("INSERT INTO T_artfactVent (COD_ART, REF, CONCEPTO, UNID, PREUNID, IVA, "
                                "RETENCION, REQ, GAR_ART, NLINEA) VALUES (?, ?, ?, ?, ?, ?, 0, 0, '', ?)"),
                 {kLongInvoice, QString::number(100000 + n),
                  QStringLiteral("ARTICULO DE FERRETERIA NUMERO %1 CON UNA DESCRIPCION LARGA").arg(n),
                  1 + n % 3, 0.5 * n, n % 4 == 0 ? 10 : 21, n})
                 .ok;
    return ok;
}

// The lines are deleted before their header, and the results are ignored, so this also runs when
// makeLongInvoice stopped halfway.
void dropLongInvoice() {
    QSqlDatabase db = dunvar::companyDb();
    dv::sqlExec(db, QStringLiteral("DELETE FROM T_artfactVent WHERE COD_ART = ?"), {kLongInvoice});
    dv::sqlExec(db, QStringLiteral("DELETE FROM T_FactVentas WHERE COD_FACTV = ?"), {kLongInvoice});
}

// Each document is loaded again on every call, so the time includes the reads as well as the
// layout. A load that fails or yields no document is passed over without notice.
void printProgram(dv::Printer& printer, const QList<qint64>& numbers) {
    const auto o = options();
    for (qint64 n : numbers) {
        const auto doc = dunvar::loadPrintedDocument(dunvar::companyDb(), invoiceKind(), n);
        if (doc && *doc) dunvar::printDocumentCopy(printer, **doc, o);
    }
}

// What the layout draws for these documents, recorded once, for the bare
// writer to draw again.
QList<dv::RecordedDocument> recordLayout(const QList<qint64>& numbers) {
    // Nothing goes to paper here: the pages are kept in memory as texts, lines and boxes, one
    // document per copy printed.
    dv::RecordingPrinter recorder;
    printProgram(recorder, numbers);
    return recorder.documents();
}

// The rows the program reads for one document, on the plain connection.
void bareRead(qint64 n) {
    // The four statements read the header, the customer, the lines in print order and the serial
    // numbers; their results are thrown away, because only the read time counts.
    bench::bareRun(
        QStringLiteral("SELECT COD_FACTV, FECHA, CLIENTE, FORMA_PAGO, OBSER FROM T_FactVentas WHERE "
                       "COD_FACTV = ?"),
        {n});
    bench::bareRun(
        QStringLiteral("SELECT NOMBRE, DNI, DOMICILIO, CP, POBLACION, RE FROM T_Clientes WHERE COD_CLI = "
                       "(SELECT CLIENTE FROM T_FactVentas WHERE COD_FACTV = ?)"),
        {n});
    bench::bareRun(
        QStringLiteral("SELECT ID, REF, CONCEPTO, UNID, PREUNID, IVA, RETENCION, REQ, GAR_ART FROM "
                       "T_artfactVent WHERE COD_ART = ? ORDER BY NLINEA, ID"),
        {n});
    bench::bareRun(QStringLiteral("SELECT IDPER_NS, COD_NS FROM T_NSerie WHERE CPER_NS = ? ORDER BY ID_NS"),
                   {n});
}

void bareDraw(const dv::RecordedDocument& doc, const QString& file) {
    // Every call writes the same file again, so a pass leaves only the last document on disk.
    QPdfWriter writer(file);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    QPainter painter(&writer);
    // Recorded positions are in millimetres. The writer counts dots per inch, so dividing by 25.4
    // gives dots per millimetre: at 1200 dpi that is about 47.24, and x = 10 mm becomes about 472
    // dots.
    const double perMm = writer.resolution() / 25.4;
    for (qsizetype i = 0; i < doc.pages.size(); ++i) {
        // A new page is started before each page but the first, which already exists when the
        // painter opens.
        if (i > 0) writer.newPage();
        const dv::RecordedPage& page = doc.pages[i];
        for (const dv::RecordedText& t : page.texts) {
            QFont f(t.fontName);
            f.setPointSizeF(t.fontSize);
            f.setBold(t.bold);
            f.setItalic(t.italic);
            painter.setFont(f);
            // The recorded y marks the top of the text, and drawText places its baseline at the
            // point given, so the ascent is added to move it down.
            painter.drawText(QPointF(t.x * perMm, t.y * perMm + painter.fontMetrics().ascent()), t.text);
        }
        for (const dv::RecordedLine& l : page.lines) painter.drawLine(l.from * perMm, l.to * perMm);
        for (const dv::RecordedBox& b : page.boxes)
            painter.fillRect(QRectF(b.rect.topLeft() * perMm, b.rect.size() * perMm), Qt::black);
    }
}

void runProgram(benchmark::State& s, const QList<qint64>& numbers) {
    configure();
    // The directory and its PDF are removed when the row ends, and the same printer serves every
    // iteration.
    QTemporaryDir dir;
    auto printer = dv::PainterPrinter::pdf(QStringLiteral("PDF"), dir.filePath(QStringLiteral("doc.pdf")));
    for (auto _ : s) printProgram(*printer, numbers);
}

void runBare(benchmark::State& s, const QList<qint64>& numbers) {
    configure();
    // The layout is recorded once, outside the timed loop, so the bare time holds only the reads
    // and the drawing.
    const QList<dv::RecordedDocument> docs = recordLayout(numbers);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("doc.pdf"));
    for (auto _ : s) {
        for (qsizetype i = 0; i < numbers.size(); ++i) {
            bareRead(numbers[i]);
            // A document that could not be loaded leaves no recording, so the list of recordings
            // can be shorter than the list of numbers.
            if (i < docs.size()) bareDraw(docs[i], file);
        }
    }
}

// Both range rows print the invoices of the same range; a range that cannot
// be read (or holds none) fails the row instead of timing nothing.
void onRange(benchmark::State& s, void (*run)(benchmark::State&, const QList<qint64>&)) {
    // valueOr turns a failed read into an empty list, and the check below treats that the same as
    // a range with no invoices.
    const QList<qint64> numbers =
        dunvar::documentNumbersInRange(dunvar::companyDb(), invoiceKind(), kRangeFirst, kRangeLast)
            .valueOr({});
    if (numbers.isEmpty()) {
        s.SkipWithError("range not read");
        return;
    }
    run(s, numbers);
}

void BM_InvoicePdf_Program(benchmark::State& s) {
    // After SkipWithError the timing loop runs no iterations, and dropLongInvoice still removes
    // whatever was inserted.
    if (!makeLongInvoice()) s.SkipWithError("invoice not stored");
    runProgram(s, {kLongInvoice});
    dropLongInvoice();
}
BENCHMARK(BM_InvoicePdf_Program)->Unit(benchmark::kMillisecond);

void BM_InvoicePdf_Bare(benchmark::State& s) {
    if (!makeLongInvoice()) s.SkipWithError("invoice not stored");
    runBare(s, {kLongInvoice});
    dropLongInvoice();
}
BENCHMARK(BM_InvoicePdf_Bare)->Unit(benchmark::kMillisecond);

void BM_InvoiceRangePdf_Program(benchmark::State& s) {
    onRange(s, runProgram);
}
BENCHMARK(BM_InvoiceRangePdf_Program)->Unit(benchmark::kMillisecond);

void BM_InvoiceRangePdf_Bare(benchmark::State& s) {
    onRange(s, runBare);
}
BENCHMARK(BM_InvoiceRangePdf_Bare)->Unit(benchmark::kMillisecond);

}  // namespace
