/*
 * Binds five menu command names to the windows of the article catalogue, the families, the article
 * import and the bulk VAT change, and to the article export. Each lambda fetches its form through
 * dv::form only when its command runs.
 */
#include "masterdata/ArticleRegistration.h"

#include "masterdata/FrmAlmacen.h"
#include "masterdata/FrmCambioMasivoIVA.h"
#include "masterdata/FrmFamilias.h"
#include "masterdata/FrmInsertarenAlmacen.h"
#include "masterdata/frmImportarAlmacen.h"
#include "shell/Commands.h"

namespace dunvar {

void registerArticleCommands() {
    registerCommand(QStringLiteral("Articulos"), [] { dv::form<FrmAlmacen>()->showAndActivate(); });
    registerCommand(QStringLiteral("Familias"), [] {
        auto* families = dv::form<FrmFamilias>();
        // Written before the window shows. The article window's family button writes "Almacen"
        // here instead, so the value tells the family window which of its two openers called it.
        families->Llamado = QStringLiteral("PADRE");
        families->showAndActivate();
    });
    registerCommand(QStringLiteral("ImportarArticulos"),
                    [] { dv::form<FrmInsertarenAlmacen>()->showAndActivate(); });
    // The export runs straight from the import window's Exportar; unlike the other commands,
    // nothing is shown first.
    registerCommand(QStringLiteral("ExportarArticulos"), [] { dv::form<frmImportarAlmacen>()->Exportar(); });
    registerCommand(QStringLiteral("MenuCambiarIVA"), [] { dv::form<FrmCambioMasivoIVA>()->showForm(); });
}

}  // namespace dunvar
