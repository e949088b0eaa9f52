/*
 * Records every drawing call of a test printer into a PrintRecord shared through a shared_ptr: one
 * RecordedDocument per job and one RecordedPage per page. beginDocument appends a document and
 * keeps its index in openDocument_; the drawing calls and startNewPage add to the last page of
 * that document, and finishDocument or abortDocument flag it and reset the index to -1. The
 * drawing calls therefore rely on a job being open. RecordingPrinterScope installs a printer
 * factory that captures the shared record and list of selections, and its destructor removes the
 * factory and the current printer again.
 */
#include "platform/RecordingPrinter.h"

#include <utility>

#include "platform/PrinterCatalog.h"

namespace dv {

namespace {

// Linear search returning the first match. The pointer points into the container, so it holds only
// until that list is changed.
template <typename Container>
const RecordedText* findIn(const Container& texts, const QString& text) {
    for (const RecordedText& t : texts)
        if (t.text == text) return &t;
    return nullptr;
}

}  // namespace

const RecordedText* RecordedPage::findText(const QString& text) const {
    return findIn(texts, text);
}

QStringList RecordedPage::textList() const {
    QStringList list;
    for (const RecordedText& t : texts) list << t.text;
    return list;
}

// Pages are searched in order, so a text that appears on several pages is found on the earliest
// one.
const RecordedText* RecordedDocument::findText(const QString& text) const {
    for (const RecordedPage& page : pages)
        if (const RecordedText* found = page.findText(text)) return found;
    return nullptr;
}

// Returns copies; killed documents and the one still open are left out.
QList<RecordedDocument> PrintRecord::finishedDocuments() const {
    QList<RecordedDocument> list;
    for (const RecordedDocument& d : documents)
        if (d.finished) list << d;
    return list;
}

// Without a record, the printer gets a private one, so it shares its jobs with no other printer.
RecordingPrinter::RecordingPrinter(const QString& deviceName, std::shared_ptr<PrintRecord> record)
    : Printer(deviceName), record_(record ? std::move(record) : std::make_shared<PrintRecord>()) {}

RecordingPrinter::~RecordingPrinter() {
    endDoc();
}

const RecordedDocument* RecordingPrinter::lastDocument() const {
    // While a job is open it is returned even though pages may still be added. The pointer is into
    // the shared list, so any printer sharing the record that appends a document can move it.
    if (openDocument_ >= 0) return &record_->documents[openDocument_];
    return record_->documents.isEmpty() ? nullptr : &record_->documents.constLast();
}

const QPaintDevice* RecordingPrinter::referenceDevice() {
    // Built once, on the first call, and shared by every recording printer.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        // 1200 / 0.0254 = 47244.09, stored as 47244 dots per metre, which reads back as about 1200
        // dpi.
        const int dotsPerMeter = qRound(referenceDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

RecordedPage& RecordingPrinter::currentPage() {
    // beginDocument always adds a first page, so last() has a page whenever a job is open.
    return record_->documents[openDocument_].pages.last();
}

bool RecordingPrinter::beginDocument() {
    RecordedDocument document;
    document.deviceName = deviceName();
    document.copies = copies();
    document.pages.append(RecordedPage{orientation(), {}, {}, {}, {}});
    record_->documents.append(document);
    // An index is kept rather than a pointer because later appends to the list may reallocate it.
    openDocument_ = record_->documents.size() - 1;
    return true;
}

void RecordingPrinter::drawText(QPointF topLeft, const QString& text, const QFont& font,
                                const QColor& color) {
    RecordedText t;
    t.text = text;
    t.x = topLeft.x();
    t.y = topLeft.y();
    // The width and height are not taken from the caller but measured again on the reference
    // device, so they do not depend on the machine.
    const QSizeF size = measureLine(text, font, referenceDevice());
    t.width = size.width();
    t.height = size.height();
    t.fontName = font.family();
    t.fontSize = font.pointSizeF();
    t.bold = font.bold();
    t.italic = font.italic();
    t.underline = font.underline();
    t.color = color;
    currentPage().texts.append(t);
}

void RecordingPrinter::drawLine(QPointF from, QPointF to, const QColor& color) {
    currentPage().lines.append(RecordedLine{from, to, color});
}

void RecordingPrinter::drawBox(const QRectF& rect, const QColor& color, bool filled) {
    currentPage().boxes.append(RecordedBox{rect, color, filled});
}

void RecordingPrinter::drawPicture(const QRectF& rect, const QImage& image, const QString& source) {
    // Only the image's pixel size is kept, not its pixels.
    currentPage().pictures.append(RecordedPicture{rect, source, image.size()});
}

void RecordingPrinter::startNewPage() {
    // Each page records the orientation in force when it was started, so a job can mix portrait
    // and landscape pages.
    record_->documents[openDocument_].pages.append(RecordedPage{orientation(), {}, {}, {}, {}});
}

void RecordingPrinter::finishDocument() {
    record_->documents[openDocument_].finished = true;
    openDocument_ = -1;
}

void RecordingPrinter::abortDocument() {
    record_->documents[openDocument_].killed = true;
    openDocument_ = -1;
}

QSizeF RecordingPrinter::pageSizeMm() const {
    // paper_ is kept in portrait; in landscape A4 it reads 297 x 210.
    return orientation() == Orientation::Landscape ? paper_.transposed() : paper_;
}

RecordingPrinterScope::RecordingPrinterScope(const QStringList& acceptedNames)
    : record_(std::make_shared<PrintRecord>()), selections_(std::make_shared<QStringList>()) {
    // The factory holds its own references, so printers made by it stay valid
    // even if they outlive the scope.
    auto record = record_;
    auto selections = selections_;
    setPrinterFactory(
        [record, selections, acceptedNames](const QString& name) -> std::unique_ptr<Printer> {
            // An empty list accepts any name. Otherwise an unknown name yields nullptr, which the
            // catalogue treats as a missing printer, and it is not counted as a selection.
            if (!acceptedNames.isEmpty() && !acceptedNames.contains(name)) return nullptr;
            selections->append(name);
            return std::make_unique<RecordingPrinter>(name, record);
        },
        acceptedNames);
    // The first accepted name, so that the starting printer is one a test has listed.
    const QString initial =
        acceptedNames.isEmpty() ? QStringLiteral("Recording") : acceptedNames.constFirst();
    setCurrentPrinter(std::make_unique<RecordingPrinter>(initial, record_));
}

RecordingPrinterScope::~RecordingPrinterScope() {
    // Printers made earlier keep the record alive through their own shared_ptr after both hooks
    // are undone here.
    setPrinterFactory(nullptr);
    setCurrentPrinter(nullptr);
}

}  // namespace dv
