// Dunvar: works in the program folder given on the command line, or in a
// per-user folder made on first run with a demo company.
#include <QApplication>
#include <QDir>
#include <cstdio>

#include "platform/Files.h"
#include "platform/PrinterCatalog.h"
#include "platform/Translations.h"
#include "shell/Commands.h"
#include "shell/DemoCompany.h"
#include "shell/ProgramFolder.h"
#include "shell/ProgramState.h"

void registerAllCommands();

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dunvar"));
    QApplication::setApplicationVersion(QStringLiteral(DUNVAR_VERSION));
    dv::installSpanishTranslations(app);

    // Before anything else: preparing a new program folder already makes the
    // demo company's journal, which belongs to the journal's folder.
    registerAllCommands();
    const QStringList args = QApplication::arguments();
    const QString folder = args.size() > 1 ? QDir(args.at(1)).absolutePath() : dunvar::defaultProgramFolder();
    if (!dunvar::isProgramFolder(folder)) {
        if (const dv::Outcome made = dunvar::createProgramFolder(folder, true); !made) {
            std::fprintf(stderr, "No se puede preparar la carpeta del programa %s: %s\n", qPrintable(folder),
                         qPrintable(made.message()));
            return 1;
        }
        // A first run shows a company with documents to look at.
        if (const dv::Outcome filled = dunvar::fillDemoCompany(folder); !filled)
            std::fprintf(stderr, "No se han podido preparar los documentos de ejemplo: %s\n",
                         qPrintable(filled.message()));
    }
    dv::setProgramFolder(folder);
    dunvar::state().Ruta_Programa = folder;

    // Without a printer the prints go to PDF files where the user looks for
    // files, and each print says which file it wrote.
    dv::usePdfFolderInDocuments(QStringLiteral("Dunvar"));

    if (!dunvar::runCommand(QStringLiteral("Inicio"))) {
        std::fprintf(stderr, "Dunvar: carpeta del programa lista en %s\n", qPrintable(folder));
        return 0;
    }
    return QApplication::exec();
}
