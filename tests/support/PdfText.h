#pragma once
// Reads back the words of a real PDF with their boxes (pdftotext -bbox), so a
// test checks where a layout put its texts on paper, never the PDF's bytes.
#include <QList>
#include <QSizeF>
#include <QString>

namespace dvtest {

struct PdfWord {
    QString text;
    int page = 0;                                   // 1-based
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // points from the page's top-left corner
};

struct PdfText {
    QList<QSizeF> pageSizes;  // points, one per page
    QList<PdfWord> words;
    QString error;  // why the file could not be read; empty when it was

    int pageCount() const { return int(pageSizes.size()); }
    // The words of one page in reading order.
    QList<PdfWord> wordsOn(int page) const;
    // The first word with this text, or nullptr.
    const PdfWord* find(const QString& text) const;
};

// False when pdftotext is not installed (the test then skips).
bool pdftotextAvailable();
PdfText readPdfText(const QString& pdfFile);
// Parses the bounding-box HTML that pdftotext -bbox writes.
PdfText parsePdfBbox(const QString& html);

inline double mmToPt(double mm) {
    return mm * 72.0 / 25.4;
}

}  // namespace dvtest
