// The lines of an A4 sales document, its page breaks, and one copy as a job.
#include "docprint/DocumentPrint.h"
#include "docprint/TextWrap.h"
#include "platform/Spanish.h"
#include "platform/TextPlacement.h"

namespace dunvar {

namespace {

// One copy being printed: the running offset below kDocumentBodyTop and the
// page break that every row asks for before it stands.
class DocumentBody {
public:
    DocumentBody(dv::Printer& p, const PrintedDocument& doc, const DocumentPrintOptions& options)
        : p_(p), doc_(doc), options_(options), warranty_(warrantyColumnOn()) {}

    void printLine(const PrintedLine& line) {
        advance(kDocumentRowStep);
        printColumns(line);
        printDescription(line.concepto);
        if (!line.ref.isEmpty()) {
            advance(kDocumentPieceStep);
            p_.setFontItalic(true);
            p_.setFontSize(7);
            dv::Imprimir_Texto(p_, 20, y(), QStringLiteral("Ref.: ") + line.ref, dv::AlignStartsAtX,
                               dv::AlignTopAtY);
            p_.setFontItalic(false);
            p_.setFontSize(9);
        }
        if (!line.serials.isEmpty()) printSerials(line.serials);
    }

private:
    double y() const { return kDocumentBodyTop + offset_; }

    // Moves down by `step`; a row that would stand below the body's limit
    // ends the page with the continuation notice and stands at the top of
    // the next page's body instead.
    void advance(double step) {
        offset_ += step;
        if (offset_ <= kDocumentLowestOffset) return;
        p_.setFontItalic(true);
        p_.setFontBold(false);
        dv::Imprimir_Texto(p_, 120, 253, kContinuationNotice, dv::AlignStartsAtX, dv::AlignTopAtY);
        p_.setFontItalic(false);
        p_.newPage();
        printDocumentPageHeader(p_, doc_, options_);
        p_.setFontSize(9);
        offset_ = kDocumentContinuedOffset;
    }

    void column(double rightEnd, const QString& text) {
        dv::Imprimir_Texto(p_, rightEnd, y(), text, dv::AlignEndsAtX, dv::AlignTopAtY);
    }

    static QString percentText(const QVariant& v) { return dv::toSpanishText(v.toDouble()); }

    void printColumns(const PrintedLine& line) {
        if (warranty_) column(15, line.garantia);
        if (!qFuzzyIsNull(line.units())) column(126, dv::formatNumber(line.units(), kLineNumberFormat));
        const dv::Money price = line.price();
        if (price.isZero()) return;
        column(147, price.toString(2));
        if (!line.iva.isNull()) column(157, percentText(line.iva));
        if (!line.retencion.isNull()) column(165, percentText(line.retencion));
        if (doc_.customer && doc_.customer->re) column(175, percentText(line.req));
        column(196, line.amount().toString(2));
    }

    // The pieces of the description, the first on the line's own row and
    // each further one a piece-step lower, printed at x 20 with the
    // printer's own statement. An empty description prints nothing and
    // leaves the offset a piece-step above the row.
    void printDescription(const QString& description) {
        offset_ -= kDocumentPieceStep;
        if (description.isEmpty()) return;
        for (const QString& piece : wrapText(description, kDocumentWrapWidth)) {
            advance(kDocumentPieceStep);
            p_.setCurrentX(20);
            p_.setCurrentY(y());
            p_.printLine(piece);
        }
    }

    void serialFont() {
        p_.setFontItalic(true);
        p_.setFontSize(8);
        p_.setFontBold(true);
    }

    void printSerials(const QStringList& serials) {
        serialFont();
        offset_ += 1.5;
        for (const QString& serial : serials) {
            advance(kDocumentSerialStep);
            serialFont();
            p_.setCurrentX(25);
            p_.setCurrentY(y());
            p_.printLine(QStringLiteral("S/N ") + serial);
        }
        p_.setFontItalic(false);
        p_.setFontSize(9);
        p_.setFontBold(false);
    }

    dv::Printer& p_;
    const PrintedDocument& doc_;
    const DocumentPrintOptions& options_;
    const bool warranty_;
    double offset_ = kDocumentFirstOffset;
};

}  // namespace

void printDocumentCopy(dv::Printer& p, const PrintedDocument& doc, const DocumentPrintOptions& options,
                       const PrintProgress& progress) {
    if (doc.lines.isEmpty()) return;
    auto report = [&](double percent) {
        if (progress) progress(qBound(0, int(percent), 100));
    };
    p.setScaleMode(dv::Printer::ScaleMode::Millimeters);
    printDocumentPageHeader(p, doc, options);
    report(20);
    p.setFontSize(9);
    DocumentBody body(p, doc, options);
    const double step = 70.0 / doc.lines.size();
    double done = 20;
    for (const PrintedLine& line : doc.lines) {
        body.printLine(line);
        done += step;
        report(done);
    }
    printDocumentTotals(p, doc, options);
    report(90);
    p.endDoc();
}

}  // namespace dunvar
