/*
 * Gathers the PDF files finished during a print run and tells the user about them once. A
 * process-wide RunState counts the PrintRun objects alive. Only the outermost one clears the list
 * when it starts and reports when it ends, so nested runs give one message. Outside any run,
 * notePdfFinished reports each file at once with the document texts.
 */
#include "platform/PrintRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "platform/Dialogs.h"

namespace dv {

namespace {

struct RunState {
    int depth = 0;
    QStringList files;
};

RunState& runState() {
    static RunState s;
    return s;
}

}  // namespace

PrintRunTexts documentPrintTexts() {
    return {QStringLiteral("El documento se ha guardado en el archivo PDF:\n%1"),
            QStringLiteral("No se ha podido guardar el documento en el archivo PDF:\n%1"),
            QStringLiteral(
                "Se han guardado %1 documentos en archivos PDF en la carpeta:\n%2\n\nDesde %3\nhasta %4"),
            QString()};
}

PrintRun::PrintRun(PrintRunTexts texts) : texts_(std::move(texts)) {
    RunState& s = runState();
    // An inner run neither clears the files gathered so far nor reports them; its texts are not
    // used.
    outermost_ = s.depth == 0;
    if (outermost_) s.files.clear();
    ++s.depth;
}

PrintRun::~PrintRun() {
    RunState& s = runState();
    --s.depth;
    if (!outermost_) return;
    // The list is emptied before the message, so the next run starts without these files.
    const QStringList files = std::exchange(s.files, {});
    reportPdfFiles(files, texts_);
}

void notePdfFinished(const QString& file) {
    RunState& s = runState();
    if (s.depth > 0) {
        s.files << file;
        return;
    }
    reportPdfFiles({file}, documentPrintTexts());
}

void reportPdfFiles(const QStringList& files, const PrintRunTexts& texts) {
    // A job finished while the program ends has nobody to tell.
    if (files.isEmpty() || QCoreApplication::closingDown()) return;
    QStringList failed;
    for (const QString& f : files)
        if (QFileInfo(f).size() <= 0) failed << f;
    if (!failed.isEmpty()) {
        msgBox(texts.failed.arg(QDir::toNativeSeparators(failed.first())), MsgButtons::Ok, MsgIcon::Critical,
               texts.title);
        return;
    }
    if (files.size() == 1) {
        msgBox(texts.saved.arg(QDir::toNativeSeparators(files.first())), MsgButtons::Ok, MsgIcon::Information,
               texts.title);
        return;
    }
    // The folder comes from the first file. For three files a.pdf, b.pdf and c.pdf in folder D,
    // the first arg fills %1 with 3, and the second fills %2, %3 and %4 with D, a.pdf and c.pdf.
    const QFileInfo first(files.first());
    msgBox(texts.savedMany.arg(files.size())
               .arg(QDir::toNativeSeparators(first.absolutePath()), first.fileName(),
                    QFileInfo(files.last()).fileName()),
           MsgButtons::Ok, MsgIcon::Information, texts.title);
}

}  // namespace dv
