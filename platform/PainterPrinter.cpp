/*
 * The painter printer draws a print job with QPainter onto a QPrinter that is either a real device
 * or a PDF file. Callers give positions in millimetres, and toDevice scales them by the dots per
 * millimetre cached in beginDocument. A job runs beginDocument, then the draw calls and
 * startNewPage, and ends with finishDocument or abortDocument. drawText caches the font, its
 * ascent and the pen colour so it does not set them on every call. The line and box calls change
 * the pen, so they clear that cache.
 */
#include "platform/PainterPrinter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

#include "platform/PrintRun.h"

namespace dv {

namespace {

// Rules and box outlines: thin enough for a ruled form, thick enough to show
// on any printer.
constexpr double penWidthMm = 0.2;

QPageLayout::Orientation qtOrientation(Printer::Orientation orientation) {
    return orientation == Printer::Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

}  // namespace

// A real device gets an empty pdfOutput, which keeps it out of the PDF paths.
PainterPrinter::PainterPrinter(const QPrinterInfo& info)
    : PainterPrinter(info.printerName(), std::make_unique<QPrinter>(info, QPrinter::HighResolution),
                     QString()) {}

PainterPrinter::PainterPrinter(const QString& deviceName, std::unique_ptr<QPrinter> printer,
                               QString pdfOutput)
    : Printer(deviceName), printer_(std::move(printer)), pdfOutput_(std::move(pdfOutput)) {}

std::unique_ptr<PainterPrinter> PainterPrinter::pdf(const QString& deviceName, const QString& outputPath) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    // With full page and zero margins, millimetre coordinates start at the corner of the A4 sheet.
    printer->setFullPage(true);
    // An empty output path would mean "no PDF"; a bare name still writes.
    const QString path = outputPath.isEmpty() ? QStringLiteral(".") : outputPath;
    return std::unique_ptr<PainterPrinter>(new PainterPrinter(deviceName, std::move(printer), path));
}

PainterPrinter::~PainterPrinter() {
    endDoc();
}

// A path ending in .pdf is taken as the file itself and is reused on each job. Any other path is a
// folder. There, a device "Caja 1" gives the base "Caja_1" plus an underscore and a timestamp to
// the second, and a second job in the same second gets "_2", then "_3".
QString PainterPrinter::nextPdfFile() const {
    if (pdfOutput_.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        return QFileInfo(pdfOutput_).absoluteFilePath();
    // One new file per job, never over an earlier one.
    QString base = deviceName();
    base.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
    base += QLatin1Char('_') + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    const QDir dir(pdfOutput_);
    QString candidate = dir.absoluteFilePath(base + QStringLiteral(".pdf"));
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = dir.absoluteFilePath(base + QStringLiteral("_%1.pdf").arg(n));
    return candidate;
}

// The output file, copy count and orientation are set before painter_.begin, because they apply to
// the job that begin opens. The font and pen caches are cleared because the new painter starts
// with its own state. At 600 dpi dotsPerMm_ is about 23.6. The call returns false when the painter
// cannot begin.
bool PainterPrinter::beginDocument() {
    if (isPdf()) {
        lastOutputFile_ = nextPdfFile();
        QDir().mkpath(QFileInfo(lastOutputFile_).absolutePath());
        printer_->setOutputFileName(lastOutputFile_);
    }
    const QString appName = QCoreApplication::applicationName();
    printer_->setDocName(appName.isEmpty() ? QStringLiteral("Documento") : appName);
    printer_->setCopyCount(copies());
    applyOrientation();
    textFont_.reset();
    textPen_.reset();
    dotsPerMm_ = printer_->resolution() / 25.4;
    return painter_.begin(printer_.get());
}

// Runs at the start of the job and before each new page, so a change to orientation() between
// pages applies to the next page.
void PainterPrinter::applyOrientation() {
    if (printer_->pageLayout().orientation() != qtOrientation(orientation()))
        printer_->setPageOrientation(qtOrientation(orientation()));
}

// Before beginDocument has cached dotsPerMm_, the printer's current resolution is used. For
// example, 10 mm at 600 dpi is about 236 dots.
double PainterPrinter::toDevice(double mm) const {
    return mm * (dotsPerMm_ > 0 ? dotsPerMm_ : printer_->resolution() / 25.4);
}

QPointF PainterPrinter::toDevice(QPointF mm) const {
    return {toDevice(mm.x()), toDevice(mm.y())};
}

QRectF PainterPrinter::toDevice(const QRectF& mm) const {
    return {toDevice(mm.topLeft()), toDevice(mm.bottomRight())};
}

// QPainter draws text at its baseline, so the ascent is added to turn the given top edge into that
// baseline. The ascent is measured on the printer so that it matches the output.
void PainterPrinter::drawText(QPointF topLeft, const QString& text, const QFont& font, const QColor& color) {
    if (!textFont_ || *textFont_ != font) {
        painter_.setFont(font);
        textAscent_ = QFontMetricsF(font, printer_.get()).ascent();
        textFont_ = font;
    }
    if (!textPen_ || *textPen_ != color) {
        painter_.setPen(color);
        textPen_ = color;
    }
    const QPointF top = toDevice(topLeft);
    painter_.drawText(QPointF(top.x(), top.y() + textAscent_), text);
}

void PainterPrinter::drawLine(QPointF from, QPointF to, const QColor& color) {
    // setPen below replaces the text colour, so the next drawText must set it again.
    textPen_.reset();
    painter_.setPen(QPen(color, toDevice(penWidthMm), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter_.drawLine(toDevice(from), toDevice(to));
}

void PainterPrinter::drawBox(const QRectF& rect, const QColor& color, bool filled) {
    if (filled) {
        // fillRect does not touch the pen, so the text pen cache stays valid here.
        painter_.fillRect(toDevice(rect), color);
        return;
    }
    textPen_.reset();
    painter_.setPen(QPen(color, toDevice(penWidthMm), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(toDevice(rect));
}

// The image is scaled to fill rect; source is not used.
void PainterPrinter::drawPicture(const QRectF& rect, const QImage& image, const QString& /*source*/) {
    painter_.drawImage(toDevice(rect), image);
}

void PainterPrinter::startNewPage() {
    applyOrientation();
    printer_->newPage();
}

void PainterPrinter::finishDocument() {
    painter_.end();
    if (isPdf()) notePdfFinished(lastOutputFile_);
}

void PainterPrinter::abortDocument() {
    // The QPrinter is aborted before the painter is ended. Any partial PDF file is removed
    // afterwards.
    printer_->abort();
    if (painter_.isActive()) painter_.end();
    // Whatever the engine left of an abandoned PDF is not a document.
    if (isPdf()) QFile::remove(lastOutputFile_);
}

// The layout is a copy, so the printer's own orientation is not changed. paintRect excludes the
// margins, which pdf() sets to zero.
QSizeF PainterPrinter::pageSizeMm() const {
    // Report the orientation the next page will have, even before the job
    // opens and applies it.
    QPageLayout layout = printer_->pageLayout();
    layout.setOrientation(qtOrientation(orientation()));
    return layout.paintRect(QPageLayout::Millimeter).size();
}

double PainterPrinter::dotsPerInch() const {
    return printer_->resolution();
}

const QPaintDevice* PainterPrinter::measuringDevice() const {
    return printer_.get();
}

}  // namespace dv
