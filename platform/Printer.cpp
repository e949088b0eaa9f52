#include "platform/Printer.h"

#include <QImageReader>
#include <QStringList>
#include <algorithm>
#include <utility>

#include "platform/TextWidths.h"

namespace dv {

namespace {

constexpr double mmPerInch = 25.4;

QStringList linesOf(const QString& text) {
    // Most texts are one line: no copy, no search for breaks twice.
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'))) return QStringList{text};
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return normal.split(QLatin1Char('\n'));
}

}  // namespace

Printer::Printer(QString deviceName) : deviceName_(std::move(deviceName)) {}

Printer::~Printer() = default;

double Printer::currentX() const {
    return fromMillimeters(xMm_);
}
double Printer::currentY() const {
    return fromMillimeters(yMm_);
}
void Printer::setCurrentX(double x) {
    xMm_ = toMillimeters(x);
}
void Printer::setCurrentY(double y) {
    yMm_ = toMillimeters(y);
}

void Printer::setFontSize(double points) {
    // A size of zero or less has no meaning on paper; keep the last good one.
    if (points > 0) fontSize_ = points;
    fontChanged();
}

QFont Printer::font() const {
    if (!font_) {
        QFont f(fontName_);
        f.setPointSizeF(fontSize_);
        f.setBold(bold_);
        f.setItalic(italic_);
        f.setUnderline(underline_);
        font_ = f;
    }
    return *font_;
}

QSizeF Printer::measured(const QString& line) const {
    return measureLine(line, font(), measuringDevice());
}

void Printer::setOrientation(Orientation orientation) {
    orientation_ = orientation;
}

void Printer::setCopies(int copies) {
    copies_ = std::max(1, copies);
}

double Printer::pageWidth() const {
    return fromMillimeters(pageSizeMm().width());
}
double Printer::pageHeight() const {
    return fromMillimeters(pageSizeMm().height());
}

double Printer::millimetersPerUnit(ScaleMode mode) const {
    switch (mode) {
        case ScaleMode::Twips:
            return mmPerInch / 1440.0;
        case ScaleMode::Points:
            return mmPerInch / 72.0;
        case ScaleMode::Pixels:
            return mmPerInch / std::max(1.0, dotsPerInch());
        case ScaleMode::Inches:
            return mmPerInch;
        case ScaleMode::Millimeters:
            return 1.0;
        case ScaleMode::Centimeters:
            return 10.0;
    }
    return 1.0;
}

QSizeF Printer::measureLine(const QString& line, const QFont& font, const QPaintDevice* device) {
    const double dpi = device ? device->logicalDpiY() : 72.0;
    const double dpiX = device ? device->logicalDpiX() : 72.0;
    return {textAdvance(line, font, device) * mmPerInch / dpiX, lineHeight(font, device) * mmPerInch / dpi};
}

double Printer::textWidth(const QString& text) const {
    double widest = 0;
    for (const QString& line : linesOf(text)) widest = std::max(widest, measured(line).width());
    return fromMillimeters(widest);
}

double Printer::textHeight(const QString& text) const {
    const double lineHeight = measured(QString()).height();
    return fromMillimeters(lineHeight * linesOf(text).size());
}

bool Printer::ensureDocument() {
    if (state_ == DocState::None) state_ = beginDocument() ? DocState::Open : DocState::Failed;
    if (state_ != DocState::Open) return false;
    if (pageBreakPending_) {
        pageBreakPending_ = false;
        startNewPage();
    }
    return true;
}

void Printer::resetAfterDocument() {
    state_ = DocState::None;
    pageBreakPending_ = false;
    page_ = 1;
    xMm_ = 0;
    yMm_ = 0;
}

void Printer::printText(const QString& line) {
    if (!ensureDocument() || line.isEmpty()) return;
    drawText(QPointF(xMm_, yMm_), line, font(), foreColor_);
    xMm_ += measured(line).width();
}

void Printer::advanceLine() {
    xMm_ = 0;
    yMm_ += measured(QString()).height();
}

void Printer::print(const QString& text) {
    // Line ends inside the text act as they would on paper: each one ends
    // its line; the last piece stays open.
    const QStringList lines = linesOf(text);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        printText(lines[i]);
        if (i + 1 < lines.size()) advanceLine();
    }
}

void Printer::printLine(const QString& text) {
    print(text);
    // A feed line is output too: it opens the job so that the paper moves.
    ensureDocument();
    advanceLine();
}

QRectF Printer::boxRect(double x1, double y1, double x2, double y2) const {
    return QRectF(QPointF(toMillimeters(x1), toMillimeters(y1)),
                  QPointF(toMillimeters(x2), toMillimeters(y2)))
        .normalized();
}

void Printer::line(double x1, double y1, double x2, double y2, const QColor& color) {
    if (ensureDocument())
        drawLine(QPointF(toMillimeters(x1), toMillimeters(y1)), QPointF(toMillimeters(x2), toMillimeters(y2)),
                 colorOr(color));
    setCurrentX(x2);
    setCurrentY(y2);
}

void Printer::box(double x1, double y1, double x2, double y2, const QColor& color) {
    if (ensureDocument()) drawBox(boxRect(x1, y1, x2, y2), colorOr(color), false);
    setCurrentX(x2);
    setCurrentY(y2);
}

void Printer::filledBox(double x1, double y1, double x2, double y2, const QColor& color) {
    if (ensureDocument()) drawBox(boxRect(x1, y1, x2, y2), colorOr(color), true);
    setCurrentX(x2);
    setCurrentY(y2);
}

namespace {

// The picture's own size in millimetres, from the resolution stored with it
// (96 dpi when it has none, the screen resolution pictures are made for).
QSizeF naturalSizeMm(const QImage& image) {
    const double dpmX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() : 96 / 0.0254;
    const double dpmY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() : 96 / 0.0254;
    return {image.width() / dpmX * 1000.0, image.height() / dpmY * 1000.0};
}

}  // namespace

void Printer::paintPicture(const QImage& image, double x, double y, double width, double height) {
    placePicture(image, QString(), x, y, width, height);
}

void Printer::paintPicture(const QString& fileName, double x, double y, double width, double height) {
    QImageReader reader(fileName);
    reader.setAutoTransform(true);
    placePicture(reader.read(), fileName, x, y, width, height);
}

void Printer::placePicture(const QImage& image, const QString& source, double x, double y, double width,
                           double height) {
    if (image.isNull() || !ensureDocument()) return;
    const QSizeF natural = naturalSizeMm(image);
    const QRectF rect(toMillimeters(x), toMillimeters(y), width > 0 ? toMillimeters(width) : natural.width(),
                      height > 0 ? toMillimeters(height) : natural.height());
    drawPicture(rect, image, source);
}

void Printer::newPage() {
    // The sheet is ejected when something is drawn on the next one, so that
    // a job ended right after a page break ejects no blank sheet. A break on
    // a fresh job, or two breaks in a row, still leave a blank page.
    if (ensureDocument()) pageBreakPending_ = true;
    ++page_;
    xMm_ = 0;
    yMm_ = 0;
}

void Printer::endDoc() {
    if (state_ == DocState::Open) finishDocument();
    resetAfterDocument();
}

void Printer::killDoc() {
    if (state_ == DocState::Open) abortDocument();
    resetAfterDocument();
}

}  // namespace dv
