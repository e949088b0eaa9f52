#pragma once
// A print that goes to a PDF file (a machine without a printer, or the PDF
// printer chosen) must say where it went, or the user presses "Imprimir" and
// sees nothing happen. The PDF printer reports every file it finishes here;
// the user is told once per print run: at once for a lone document, or in
// one message at the end of a PrintRun (a range of invoices, several
// copies), which names the folder and the first and last files.
#include <QString>
#include <QStringList>

namespace dv {

struct PrintRunTexts {
    QString saved;      // one file written: %1 is the file
    QString failed;     // a file that could not be written: %1 is the file
    QString savedMany;  // %1 files, %2 the folder, %3 the first file, %4 the last
    QString title;      // empty: the program's title
};

// The program's texts for printed documents.
PrintRunTexts documentPrintTexts();

class PrintRun {
public:
    explicit PrintRun(PrintRunTexts texts = documentPrintTexts());
    ~PrintRun();
    PrintRun(const PrintRun&) = delete;
    PrintRun& operator=(const PrintRun&) = delete;

private:
    PrintRunTexts texts_;
    bool outermost_ = false;
};

// Called by the PDF printer when it has finished a file.
void notePdfFinished(const QString& file);

// Tells the user where the files went (an empty list says nothing).
void reportPdfFiles(const QStringList& files, const PrintRunTexts& texts);

}  // namespace dv
