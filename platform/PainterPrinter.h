#pragma once
// The printer that puts ink on paper: a QPainter on a QPrinter, either one of
// the platform's (CUPS) printers or a PDF printer that writes a file, so that
// a machine with no printer still prints and the user can look at the pages.
//
// The painter works in device pixels with no scale of its own: positions are
// turned from millimetres into pixels here, and fonts are set in points on the
// painter, because a font set under a scaled painter comes out at the wrong
// size. The job opens on the first drawing. Copies go to the platform
// printer's job; a PDF file always holds one copy.
#include <QPainter>
#include <memory>
#include <optional>

#include "platform/Printer.h"

class QPrinter;
class QPrinterInfo;

namespace dv {

class PainterPrinter : public Printer {
public:
    // One of the platform's printers. Its printable area is what the driver
    // reports, as on any real printer.
    explicit PainterPrinter(const QPrinterInfo& info);
    // A PDF printer. outputPath is either a file ending in ".pdf", which every
    // job rewrites, or a folder, in which every job writes a new file named
    // after the printer and the time. A relative path resolves in the current
    // folder when the job opens. The page is A4 and the printable area the
    // whole sheet.
    static std::unique_ptr<PainterPrinter> pdf(const QString& deviceName, const QString& outputPath);
    // An open job is finished, as when the program ends with pages pending.
    ~PainterPrinter() override;

    bool isPdf() const { return !pdfOutput_.isEmpty(); }
    QString pdfOutputPath() const { return pdfOutput_; }
    // The PDF file of the last job opened (empty for a platform printer or
    // before the first job).
    QString lastOutputFile() const { return lastOutputFile_; }

protected:
    bool beginDocument() override;
    void drawText(QPointF topLeft, const QString& text, const QFont& font, const QColor& color) override;
    void drawLine(QPointF from, QPointF to, const QColor& color) override;
    void drawBox(const QRectF& rect, const QColor& color, bool filled) override;
    void drawPicture(const QRectF& rect, const QImage& image, const QString& source) override;
    void startNewPage() override;
    void finishDocument() override;
    void abortDocument() override;
    QSizeF pageSizeMm() const override;
    double dotsPerInch() const override;
    const QPaintDevice* measuringDevice() const override;

private:
    PainterPrinter(const QString& deviceName, std::unique_ptr<QPrinter> printer, QString pdfOutput);
    QString nextPdfFile() const;
    void applyOrientation();
    double toDevice(double mm) const;
    QPointF toDevice(QPointF mm) const;
    QRectF toDevice(const QRectF& mm) const;

    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    QString pdfOutput_;
    QString lastOutputFile_;
    // The painter's text font and pen, set again only when they change.
    std::optional<QFont> textFont_;
    double textAscent_ = 0;
    std::optional<QColor> textPen_;
    // Device dots per millimetre of the open job.
    double dotsPerMm_ = 0;
};

}  // namespace dv
