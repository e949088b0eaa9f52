#pragma once
// A printer for tests: it keeps, page by page, everything a layout drew, so a
// test can check each text with its position and font instead of looking at
// paper.
//
// Measuring rule: text is measured with QFontMetricsF of the requested font
// (family, point size, bold, italic) on a reference device of 1200 dots per
// inch, converted to millimetres. Width is the horizontal advance of the text,
// height the font's ascent plus descent. The result depends only on the fonts
// installed, never on a screen or a printer driver, and is exactly what the
// printer's TextWidth/TextHeight return, so a test derives expected positions
// from those measures.
//
// Every position is in millimetres from the top-left corner of the printable
// area; a text's position is its top-left corner. The printable area is A4
// (210 x 297 mm, swapped in landscape) unless a test sets another.
#include <QImage>
#include <QList>
#include <QStringList>
#include <memory>

#include "platform/Printer.h"

namespace dv {

struct RecordedText {
    QString text;
    double x = 0;       // mm, left edge
    double y = 0;       // mm, top edge
    double width = 0;   // mm, as measured
    double height = 0;  // mm, as measured
    QString fontName;
    double fontSize = 0;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color;
};

struct RecordedLine {
    QPointF from;  // mm
    QPointF to;    // mm
    QColor color;
};

struct RecordedBox {
    QRectF rect;  // mm, normalised
    QColor color;
    bool filled = false;
};

struct RecordedPicture {
    QRectF rect;     // mm
    QString source;  // the file name, empty for a picture given in memory
    QSize pixelSize;
};

struct RecordedPage {
    Printer::Orientation orientation = Printer::Orientation::Portrait;
    QList<RecordedText> texts;
    QList<RecordedLine> lines;
    QList<RecordedBox> boxes;
    QList<RecordedPicture> pictures;

    // The first text equal to the given one, or nullptr.
    const RecordedText* findText(const QString& text) const;
    QStringList textList() const;
};

struct RecordedDocument {
    QString deviceName;
    int copies = 1;
    bool finished = false;  // ended with EndDoc
    bool killed = false;    // abandoned with KillDoc
    QList<RecordedPage> pages;

    const RecordedText* findText(const QString& text) const;
};

// What one or more recording printers drew, shared between them so that a
// test sees every job whichever printer object made it.
struct PrintRecord {
    QList<RecordedDocument> documents;

    // Documents that were ended with EndDoc (the jobs a printer would print).
    QList<RecordedDocument> finishedDocuments() const;
};

class RecordingPrinter : public Printer {
public:
    explicit RecordingPrinter(const QString& deviceName = QStringLiteral("Recording"),
                              std::shared_ptr<PrintRecord> record = nullptr);
    // Like a real printer that goes away, an open job is finished.
    ~RecordingPrinter() override;

    // Every document this printer (and any printer sharing its record)
    // started, the open one included.
    const QList<RecordedDocument>& documents() const { return record_->documents; }
    std::shared_ptr<PrintRecord> record() const { return record_; }
    // The open document, or the last one when none is open; nullptr if none.
    const RecordedDocument* lastDocument() const;

    // Printable area in millimetres, portrait; A4 unless set.
    void setPaperSizeMm(const QSizeF& portraitSize) { paper_ = portraitSize; }

    // The reference device every recording printer measures text on.
    static const QPaintDevice* referenceDevice();
    static constexpr int referenceDpi = 1200;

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
    double dotsPerInch() const override { return referenceDpi; }
    const QPaintDevice* measuringDevice() const override { return referenceDevice(); }

private:
    RecordedPage& currentPage();

    std::shared_ptr<PrintRecord> record_;
    qsizetype openDocument_ = -1;  // index in the record of this printer's open job
    QSizeF paper_{210, 297};
};

// Test hook: while one of these lives, every selection of a printer by name
// yields a RecordingPrinter of that name writing into this scope's record, and
// the current printer is a recording one from the start. With a list of
// names, only those can be selected (another name fails like a missing
// printer) and printerNames() lists them; with none, every name is accepted.
// The destructor removes the hook and puts the default printer back.
class RecordingPrinterScope {
public:
    explicit RecordingPrinterScope(const QStringList& acceptedNames = {});
    ~RecordingPrinterScope();
    RecordingPrinterScope(const RecordingPrinterScope&) = delete;
    RecordingPrinterScope& operator=(const RecordingPrinterScope&) = delete;

    const QList<RecordedDocument>& documents() const { return record_->documents; }
    QList<RecordedDocument> finishedDocuments() const { return record_->finishedDocuments(); }
    std::shared_ptr<PrintRecord> record() const { return record_; }
    // The names selected while the scope lived, in order.
    QStringList selections() const { return *selections_; }

private:
    std::shared_ptr<PrintRecord> record_;
    std::shared_ptr<QStringList> selections_;
};

}  // namespace dv
