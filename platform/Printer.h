#pragma once
// The printer drawing object every printed layout draws on. It keeps the state
// a layout sets (scale, print position, font, colour, orientation, copies) and
// turns the layout's coordinates into millimetres from the top-left corner of
// the printable area before a back end draws them. Back ends: PainterPrinter
// (a real printer or a PDF file) and RecordingPrinter (tests).
//
// Nothing here throws or reports a failure: a printer that cannot open its job
// (no such printer, a PDF file that cannot be written) simply draws nothing
// until the document is ended or killed, as a layout expects.
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

class QPaintDevice;

namespace dv {

class Printer {
public:
    // The units of coordinates and measures. The values are the classic scale
    // mode codes, so that a stored or ported code maps one to one.
    enum class ScaleMode { Twips = 1, Points = 2, Pixels = 3, Inches = 5, Millimeters = 6, Centimeters = 7 };
    enum class Orientation { Portrait = 1, Landscape = 2 };

    explicit Printer(QString deviceName);
    virtual ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    QString deviceName() const { return deviceName_; }

    ScaleMode scaleMode() const { return scaleMode_; }
    // Changing the scale keeps the print position where it is on the paper;
    // only the numbers that describe it change.
    void setScaleMode(ScaleMode mode) { scaleMode_ = mode; }

    // The print position, in the current scale, from the printable area's
    // top-left corner. Print() puts the top of the text at CurrentY.
    double currentX() const;
    double currentY() const;
    void setCurrentX(double x);
    void setCurrentY(double y);

    QString fontName() const { return fontName_; }
    void setFontName(const QString& name) {
        fontName_ = name;
        fontChanged();
    }
    double fontSize() const { return fontSize_; }  // points
    void setFontSize(double points);
    bool fontBold() const { return bold_; }
    void setFontBold(bool on) {
        bold_ = on;
        fontChanged();
    }
    bool fontItalic() const { return italic_; }
    void setFontItalic(bool on) {
        italic_ = on;
        fontChanged();
    }
    bool fontUnderline() const { return underline_; }
    void setFontUnderline(bool on) {
        underline_ = on;
        fontChanged();
    }
    // The font as the back ends use it: family and size in points.
    QFont font() const;

    QColor foreColor() const { return foreColor_; }
    void setForeColor(const QColor& color) { foreColor_ = color; }

    // Orientation and copies take effect when the next job opens; a change of
    // orientation while a job is open also applies from the next page on.
    Orientation orientation() const { return orientation_; }
    void setOrientation(Orientation orientation);
    int copies() const { return copies_; }
    void setCopies(int copies);

    // The printable area in the current scale.
    double pageWidth() const;
    double pageHeight() const;
    // Number of the current page within the current job (1 before anything is
    // drawn and again after EndDoc/KillDoc).
    int page() const { return page_; }
    // True while a job is open (something was drawn and EndDoc not yet called).
    bool isDocumentOpen() const { return state_ == DocState::Open; }

    // Measures in the current scale and font. A text with line ends is as wide
    // as its widest line and as high as all its lines.
    double textWidth(const QString& text) const;
    double textHeight(const QString& text) const;

    // Prints at the print position (text top at CurrentY) without a line end:
    // CurrentX moves to the end of the text, CurrentY stays.
    void print(const QString& text);
    // Prints and ends the line: CurrentX back to 0, CurrentY one line lower.
    // An empty text is a feed line.
    void printLine(const QString& text = QString());

    // Lines and boxes take two corners, like the classic Line statement, and
    // leave the print position at the second point. An invalid colour means
    // ForeColor.
    void line(double x1, double y1, double x2, double y2, const QColor& color = QColor());
    void box(double x1, double y1, double x2, double y2, const QColor& color = QColor());
    void filledBox(double x1, double y1, double x2, double y2, const QColor& color = QColor());

    // Paints a picture with its top-left corner at (x, y). A width or height
    // of 0 or less takes the picture's own size from its resolution. A file
    // that cannot be read paints nothing.
    void paintPicture(const QImage& image, double x, double y, double width = 0, double height = 0);
    void paintPicture(const QString& fileName, double x, double y, double width = 0, double height = 0);

    // Ends the page. Nothing is ejected until the next drawing, so EndDoc
    // right after NewPage adds no blank sheet.
    void newPage();
    // Finishes the job: the document is complete, and the next drawing starts
    // a new one. Without an open job it does nothing.
    void endDoc();
    // Abandons the job: what was drawn is thrown away.
    void killDoc();

    // Scale conversions: millimetres per unit of a scale at this printer's
    // resolution (pixels are device pixels).
    double millimetersPerUnit(ScaleMode mode) const;
    double toMillimeters(double value) const { return value * millimetersPerUnit(scaleMode_); }
    double fromMillimeters(double mm) const { return mm / millimetersPerUnit(scaleMode_); }

protected:
    // The back end's part. Every position and size is in millimetres from the
    // top-left corner of the printable area; text positions are the text's
    // top-left corner.
    virtual bool beginDocument() = 0;  // false when the job cannot open
    virtual void drawText(QPointF topLeft, const QString& text, const QFont& font, const QColor& color) = 0;
    virtual void drawLine(QPointF from, QPointF to, const QColor& color) = 0;
    virtual void drawBox(const QRectF& rect, const QColor& color, bool filled) = 0;
    virtual void drawPicture(const QRectF& rect, const QImage& image, const QString& source) = 0;
    virtual void startNewPage() = 0;
    virtual void finishDocument() = 0;
    virtual void abortDocument() = 0;
    virtual QSizeF pageSizeMm() const = 0;  // printable area
    virtual double dotsPerInch() const = 0;
    // The device whose font metrics measure text for this back end.
    virtual const QPaintDevice* measuringDevice() const = 0;

    // Size in millimetres of one line of text in the given font on a device.
    static QSizeF measureLine(const QString& line, const QFont& font, const QPaintDevice* device);

private:
    enum class DocState { None, Open, Failed };
    bool ensureDocument();
    void resetAfterDocument();
    void printText(const QString& text);
    void advanceLine();
    void placePicture(const QImage& image, const QString& source, double x, double y, double width,
                      double height);
    QRectF boxRect(double x1, double y1, double x2, double y2) const;
    // The current font's measure of one line on the measuring device: the
    // font is made again only when it changes (a listing places thousands of
    // texts in a few fonts), and measureLine keeps the metrics of the last one.
    QSizeF measured(const QString& line) const;
    void fontChanged() { font_.reset(); }
    QColor colorOr(const QColor& color) const { return color.isValid() ? color : foreColor_; }

    QString deviceName_;
    ScaleMode scaleMode_ = ScaleMode::Twips;
    double xMm_ = 0;
    double yMm_ = 0;
    QString fontName_ = QStringLiteral("Arial");
    double fontSize_ = 10;
    bool bold_ = false;
    bool italic_ = false;
    bool underline_ = false;
    mutable std::optional<QFont> font_;
    QColor foreColor_ = Qt::black;
    Orientation orientation_ = Orientation::Portrait;
    int copies_ = 1;
    int page_ = 1;
    DocState state_ = DocState::None;
    bool pageBreakPending_ = false;
};

}  // namespace dv
