// Quelba: the separate price-label program. It keeps nothing of its own: the
// queue lives in its window and ends with it.
#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTranslator>

#include "platform/PrinterCatalog.h"
#include "pricelabels/FrmQuelba.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quelba"));
    QApplication::setApplicationVersion(QStringLiteral(DUNVAR_VERSION));
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));

    // Qt's own texts (the text boxes' menu, standard buttons) in Spanish.
    QTranslator qtSpanish;
    if (qtSpanish.load(QLocale(QLocale::Spanish, QLocale::Spain), QStringLiteral("qtbase"),
                       QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtSpanish);

    // Without a printer the sheets go to PDF files in a folder of Quelba's own.
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty()) documents = QDir::homePath();
    dv::registerPdfPrinter(dv::defaultPdfPrinterName, QDir(documents).filePath(QStringLiteral("Quelba")));

    auto* window = dv::form<quelba::FrmQuelba>();
    window->showAndActivate();
    return QApplication::exec();
}
