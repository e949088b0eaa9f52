/*
 * Runs pdftotext -bbox on a PDF, reading its HTML from standard output, and parses it into page
 * sizes and positioned words. A missing tool or a failed run is reported in the result's error
 * field rather than by failing the test.
 */
#include "support/PdfText.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace dvtest {

namespace {
QString pdftotextPath() {
    return QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
}
}  // namespace

QList<PdfWord> PdfText::wordsOn(int page) const {
    QList<PdfWord> list;
    for (const PdfWord& w : words)
        if (w.page == page) list.append(w);
    return list;
}

const PdfWord* PdfText::find(const QString& text) const {
    for (const PdfWord& w : words)
        if (w.text == text) return &w;
    return nullptr;
}

bool pdftotextAvailable() {
    return !pdftotextPath().isEmpty();
}

PdfText parsePdfBbox(const QString& html) {
    PdfText result;
    // One pattern matches either a page tag or a word tag, so tokens come back in document order.
    static const QRegularExpression token(QStringLiteral(
        R"re(<page width="([\d.]+)" height="([\d.]+)"|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (auto it = token.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            result.pageSizes.append(QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()));
            continue;
        }
        QString text = m.captured(7);
        // &amp; is replaced last, so "&amp;lt;" becomes "&lt;" and not "<".
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        // Each word takes the page count at the moment it is met. Words after the first page tag
        // get 1 and after the second get 2; a word before any page tag would get 0.
        result.words.append(PdfWord{text, result.pageCount(), m.captured(3).toDouble(),
                                    m.captured(4).toDouble(), m.captured(5).toDouble(),
                                    m.captured(6).toDouble()});
    }
    return result;
}

PdfText readPdfText(const QString& pdfFile) {
    PdfText failed;
    const QString tool = pdftotextPath();
    if (tool.isEmpty()) {
        failed.error = QStringLiteral("pdftotext is not installed");
        return failed;
    }
    QProcess process;
    // "-" as the output file sends the HTML to standard output.
    process.start(tool, {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdfFile,
                         QStringLiteral("-")});
    // A run that takes over 60 seconds, crashes or exits non-zero counts as failed, with its
    // standard error in the message.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        failed.error = QStringLiteral("pdftotext failed on %1: %2")
                           .arg(pdfFile, QString::fromLocal8Bit(process.readAllStandardError()));
        return failed;
    }
    return parsePdfBbox(QString::fromUtf8(process.readAllStandardOutput()));
}

}  // namespace dvtest
