// Quelba: the separate price-label program. It keeps nothing of its own: the
// queue lives in its window and ends with it.
#include <QApplication>

#include "platform/PrinterCatalog.h"
#include "platform/Translations.h"
#include "pricelabels/FrmQuelba.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quelba"));
    QApplication::setApplicationVersion(QStringLiteral(DUNVAR_VERSION));
    // Spanish locale and Qt's own texts (the text boxes' menu, standard
    // buttons, the file dialog) in Spanish.
    dv::installSpanishTranslations(app);

    // Without a printer the sheets go to PDF files in a folder of Quelba's own.
    dv::usePdfFolderInDocuments(QStringLiteral("Quelba"));

    auto* window = dv::form<quelba::FrmQuelba>();
    window->showAndActivate();
    return QApplication::exec();
}
