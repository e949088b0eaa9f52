/*
 * Exports the company's article catalogue to a separate export database and a copy of it. The
 * window holds two data controls over the articles, one on the export database link and one on the
 * company database; Form_Load fills the company one. Exportar loads the window, runs the export,
 * reports the result and unloads the window again.
 */
#include "masterdata/frmImportarAlmacen.h"

#include <QDir>
#include <QTableView>
#include <QVBoxLayout>

#include "masterdata/ArticleExchange.h"
#include "platform/DataControl.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "shell/ProgramState.h"

namespace dunvar {

namespace {
const QString kTitle = QStringLiteral("Exportar Articulos");
const QString kArticles = QStringLiteral("Select * from T_ALMACEN");
}  // namespace

frmImportarAlmacen::frmImportarAlmacen() {
    setObjectName(QStringLiteral("frmImportarAlmacen"));
    setCaption(QStringLiteral("Herramientas"));
    auto* layout = new QVBoxLayout(this);

    // The reader's connection is looked up on each use, so it follows whatever the export link
    // points to when it is read.
    ADO_Lector = new dv::DataControl(this);
    ADO_Lector->setObjectName(QStringLiteral("ADO_Lector"));
    ADO_Lector->setConnection([] { return dv::databaseForLink(kArticleExportLink); });
    ADO_Lector->setRecordSource(kArticles);
    ADO_Copiador = new dv::DataControl(this);
    ADO_Copiador->setObjectName(QStringLiteral("ADO_Copiador"));
    ADO_Copiador->setConnection([] { return companyDb(); });

    // The grid shows the export database's articles through the reader.
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("DTA_Listado"));
    layout->addWidget(grid_);
    ADO_Lector->bindView(grid_);
}

void frmImportarAlmacen::Form_Load() {
    // Paths are resolved from the program folder.
    QDir::setCurrent(dv::programFolder());
    ADO_Copiador->setRecordSource(kArticles);
    ADO_Copiador->refresh();
}

void frmImportarAlmacen::Exportar() {
    // Loading first makes Form_Load run, so the company articles are listed before the export.
    ensureLoaded();
    QDir::setCurrent(dv::programFolder());
    const dv::Result<QString> exportFile = articleExportDatabase();
    const QString copyFile = articleExportCopyPath();
    // A missing export database becomes a failed result, so both failures reach the same message.
    const ArticleExchangeResult r = exportFile ? exportArticles(companyDb(), *exportFile, copyFile)
                                               : ArticleExchangeResult(exportFile.outcome());
    if (r) {
        dv::msgBox(QStringLiteral("Proceso Concluido Satisfactoriamente, los articulos se encuentran en ") +
                       QDir::toNativeSeparators(copyFile),
                   dv::MsgButtons::Ok, dv::MsgIcon::Information, kTitle);
    } else {
        dv::msgBox(QStringLiteral("No se han exportado los articulos: ") + r.message(), dv::MsgButtons::Ok,
                   dv::MsgIcon::Critical, kTitle);
    }
    // The window is unloaded whether the export succeeded or not.
    unloadForm();
}

}  // namespace dunvar
