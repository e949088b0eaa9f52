/*
 * Runs the article import from the staging table T_TEMP into the catalogue table T_Almacen when
 * the user presses the start button, then shows how it went. The constructor builds the warning
 * label, the start button and two data controls, one over each table. Form_Load makes the program
 * folder the current folder and lists both tables. The click handler calls importArticles on the
 * company database, lists both tables again and reports one of three outcomes: success with the
 * count, an empty staging table, or any other refusal.
 */
#include "masterdata/FrmInsertarenAlmacen.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "masterdata/ArticleExchange.h"
#include "platform/DataControl.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "shell/ProgramState.h"

namespace dunvar {

FrmInsertarenAlmacen::FrmInsertarenAlmacen() {
    setObjectName(QStringLiteral("FrmInsertarenAlmacen"));
    setCaption(QStringLiteral("Insertar en Almacen"));
    auto* layout = new QVBoxLayout(this);
    auto* warning = new QLabel(
        QStringLiteral(
            "Este proceso puede tardar unos minutos. Recuerde que borrara todo el contenido del almacen."),
        this);
    warning->setObjectName(QStringLiteral("Label1"));
    warning->setWordWrap(true);
    layout->addWidget(warning);
    auto* start =
        new QPushButton(style()->standardIcon(QStyle::SP_MediaPlay), QStringLiteral("Comenzar"), this);
    start->setObjectName(QStringLiteral("CmdACont"));
    start->setToolTip(QStringLiteral("Importar los articulos de la tabla T_TEMP"));
    layout->addWidget(start, 0, Qt::AlignHCenter);
    // The window is the context object, so the connection ends when the window is destroyed.
    connect(start, &QPushButton::clicked, this, [this] { CmdACont_Click(); });

    ADO_Almacen = new dv::DataControl(this);
    ADO_Almacen->setObjectName(QStringLiteral("ADO_Almacen"));
    ADO_TEMP = new dv::DataControl(this);
    ADO_TEMP->setObjectName(QStringLiteral("ADO_TEMP"));
    // Each control is given a function that returns companyDb(), not a database handle fixed at
    // construction.
    for (dv::DataControl* d : {ADO_Almacen, ADO_TEMP}) d->setConnection([] { return companyDb(); });
    ADO_Almacen->setRecordSource(QStringLiteral("Select * from T_Almacen"));
    ADO_TEMP->setRecordSource(QStringLiteral("Select * from T_TEMP"));
}

void FrmInsertarenAlmacen::Form_Load() {
    QDir::setCurrent(dv::programFolder());
    ADO_Almacen->refresh();
    ADO_TEMP->refresh();
}

void FrmInsertarenAlmacen::CmdACont_Click() {
    ensureLoaded();
    // On success r converts to true and dereferences to the number of articles imported. Otherwise
    // it carries a refusal kind and a message.
    const ArticleExchangeResult r = importArticles(companyDb());
    // Both grids are refreshed before any message box, also after a refusal, so they show what the
    // database holds while the box is open.
    ADO_Almacen->refresh();
    ADO_TEMP->refresh();
    if (r) {
        dv::msgBox(QStringLiteral("Proceso Finalizado Correctamente. Articulos importados: %1").arg(*r),
                   dv::MsgButtons::Ok, dv::MsgIcon::Information, QStringLiteral("Proceso Terminado"));
    } else if (r.is(ImportRefusal::EmptyStaging)) {
        // An empty staging table is reported as a warning rather than an error, using the
        // refusal's own message.
        dv::msgBox(r.message() + QStringLiteral(" El almacen no ha cambiado."), dv::MsgButtons::Ok,
                   dv::MsgIcon::Exclamation, QStringLiteral("Insertar en Almacen"));
    } else {
        dv::msgBox(QStringLiteral("No se han importado los articulos: ") + r.message() +
                       QStringLiteral(". El almacen no ha cambiado."),
                   dv::MsgButtons::Ok, dv::MsgIcon::Critical, QStringLiteral("Insertar en Almacen"));
    }
}

}  // namespace dunvar
