#include "purchases/FrmPrincipalEntradasTaller.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlField>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/DataControl.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/GridView.h"
#include "platform/Money.h"
#include "purchases/FrmEntradasTaller.h"
#include "purchases/WorkshopIntake.h"
#include "salesdocs/DocumentWindowParts.h"
#include "shell/ProgramState.h"

namespace dunvar {

FrmPrincipalEntradasTaller::FrmPrincipalEntradasTaller() {
    setObjectName(QStringLiteral("FrmPrincipalEntradasTaller"));
    setCaption(QStringLiteral("Entradas a Taller"));
    ADO_Listado = companyDataControl(this, QStringLiteral("ADO_Listado"));
    Label1 = windowHeading(this, QStringLiteral("Label1"), QStringLiteral("ENTRADAS A TALLER"));

    DTA_1 = new QTableView(this);
    DTA_1->setObjectName(QStringLiteral("DTA_1"));
    dv::bindGrid(ADO_Listado, DTA_1,
                 {{"COD_ENT", "Rep. Nº"},
                  {"FECHA_ENT", "Fecha"},
                  {"NOMBRE_ENT", "Cliente"},
                  {"TEL_ENT", "Telef."},
                  {"TIPO_ENT", "Tipo"},
                  {"MOD_ENT", "Modelo"},
                  {"NS_ENT", "Num.Serie"},
                  {"AVERIA_ENT", "Averia"},
                  {"OBSER_ENT", "Observaciones"},
                  {"REPAR_ENT", "Reparaciones"},
                  {"TOTAL_ENT", "Total"}});
    ADO_Listado->setColumnFormatter(QStringLiteral("TOTAL_ENT"), [](const QVariant& v) {
        return v.isNull() ? QString() : dv::Money::fromVariant(v).toString(2);
    });
    DTA_1->horizontalHeader()->setDefaultSectionSize(80);
    DTA_1->horizontalHeader()->setStretchLastSection(true);
    connect(DTA_1, &QTableView::doubleClicked, this, [this] { CmdPrincipal_Click(1); });

    TxtCodigo = new QLineEdit(this);
    TxtCodigo->setObjectName(QStringLiteral("TxtCodigo"));
    TxtCodigo->setReadOnly(true);
    TxtCodigo->setFixedWidth(90);
    connect(ADO_Listado, &dv::DataControl::currentChanged, this, [this] {
        const QVariant n = ADO_Listado->field(0);
        TxtCodigo->setText(n.isNull() ? QString() : n.toString());
    });

    auto* row = new QHBoxLayout;
    const QList<CommandButton> defs{{"Nuevo Documento", QStyle::SP_FileIcon},
                                    {"Modificar Documento", QStyle::SP_FileDialogDetailedView},
                                    {"Buscar por Fecha", QStyle::SP_FileDialogContentsView},
                                    {"Mostrar Todos", QStyle::SP_BrowserReload},
                                    {"Eliminar", QStyle::SP_TrashIcon},
                                    {"Imprimir Documento", QStyle::SP_FileDialogListView},
                                    {"Cerrar esta Ventana", QStyle::SP_DialogCloseButton}};
    for (int i = 0; i < 7; ++i) {
        CmdPrincipal[i] = pictureButton(this, QStringLiteral("CmdPrincipal_%1").arg(i), defs[i].icon,
                                        QString::fromUtf8(defs[i].tip));
        connect(CmdPrincipal[i], &QPushButton::clicked, this, [this, i] { CmdPrincipal_Click(i); });
        row->addWidget(CmdPrincipal[i]);
    }
    // The date search has no action: its button is not offered.
    CmdPrincipal[2]->setVisible(false);
    row->addStretch(1);
    row->addWidget(TxtCodigo);

    auto* main = new QVBoxLayout(this);
    main->addWidget(Label1);
    main->addLayout(row);
    main->addWidget(DTA_1, 1);
    resize(900, 480);
}

void FrmPrincipalEntradasTaller::Form_Load() {
    QDir::setCurrent(dv::programFolder());
    Mostrar_Todos();
}

void FrmPrincipalEntradasTaller::Mostrar_Todos() {
    ADO_Listado->setRecordSource(QStringLiteral("SELECT * FROM T_ENTRADATALLER ORDER BY 1"));
    ADO_Listado->refresh();
    if (ADO_Listado->recordCount() > 0) ADO_Listado->moveLast();
}

std::optional<QSqlRecord> FrmPrincipalEntradasTaller::currentRecord() const {
    const int r = ADO_Listado->currentRow();
    if (r < 0) return std::nullopt;
    QSqlRecord rec;
    const QStringList columns = ADO_Listado->columns();
    for (int c = 0; c < columns.size(); ++c) {
        rec.append(QSqlField(columns.at(c)));
        rec.setValue(c, ADO_Listado->valueAt(r, c));
    }
    return rec;
}

void FrmPrincipalEntradasTaller::CmdPrincipal_Click(int index) {
    switch (index) {
        case 0:
            openEditor(std::nullopt);
            break;
        case 1:
            // An empty list has nothing to modify.
            if (!TxtCodigo->text().isEmpty()) openEditor(TxtCodigo->text().toLongLong());
            break;
        case 3:
            Mostrar_Todos();
            break;
        case 4:
            deleteCurrent();
            break;
        case 5:
            printWorkshopTicket(currentRecord());
            break;
        case 6:
            unloadForm();
            break;
        default:
            break;
    }
}

void FrmPrincipalEntradasTaller::openEditor(std::optional<qint64> number) {
    FrmEntradasTaller* editor = dv::form<FrmEntradasTaller>();
    editor->showAndActivate();
    const bool ready = number ? editor->startModify(*number) : editor->startNew();
    if (!ready) {
        editor->unloadForm();
        return;
    }
    setEnabled(false);
}

void FrmPrincipalEntradasTaller::recordSaved(qint64 number) {
    Mostrar_Todos();
    ADO_Listado->find(QStringLiteral("COD_ENT"), number);
}

void FrmPrincipalEntradasTaller::deleteCurrent() {
    if (TxtCodigo->text().isEmpty()) {
        dv::msgBox(QStringLiteral("No hay nada que borrar"), dv::MsgButtons::Ok, dv::MsgIcon::Information,
                   QStringLiteral("Borrado de Registros"));
        return;
    }
    const qint64 number = TxtCodigo->text().toLongLong();
    if (dv::msgBox(QStringLiteral("Deseas borrar el registro numero %1?").arg(number), dv::MsgButtons::YesNo,
                   dv::MsgIcon::None, QStringLiteral("Borrado de Registro")) != dv::MsgResult::Yes)
        return;
    const int row = ADO_Listado->currentRow();
    const dv::Outcome o = deleteWorkshopRecord(companyDb(), number);
    if (!o) {
        dv::msgBox(dv::fullText(o), dv::MsgButtons::Ok, dv::MsgIcon::Critical,
                   QStringLiteral("Borrado de Registro"));
        return;
    }
    Mostrar_Todos();
    if (ADO_Listado->recordCount() > 0) ADO_Listado->moveTo(std::min(row, ADO_Listado->recordCount() - 1));
}

}  // namespace dunvar
