#include "masterdata/FrmBuscarArticulo.h"

#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlField>
#include <QSqlRecord>
#include <QStyle>
#include <QTableView>

#include "masterdata/ArticleLookup.h"
#include "masterdata/LookupReceivers.h"
#include "platform/DataControl.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/GridView.h"
#include "platform/Spanish.h"
#include "shell/ProgramState.h"

namespace dunvar {

FrmBuscarArticulo::FrmBuscarArticulo() {
    setObjectName(QStringLiteral("FrmBuscarArticulo"));
    setCaption(QStringLiteral("Busqueda de Articulos"));
    ADO_Articulos = new dv::DataControl(this);
    ADO_Articulos->setObjectName(QStringLiteral("ADO_Articulos"));
    ADO_Articulos->setConnection([] { return companyDb(); });

    auto* refLabel = new QLabel(QStringLiteral(" Por Referencia"), this);
    auto* nameLabel = new QLabel(QStringLiteral(" Por Nombre"), this);
    TxtBuscarRef = new QLineEdit(this);
    TxtBuscarRef->setObjectName(QStringLiteral("TxtBuscarRef"));
    TxtBuscarNom = new QLineEdit(this);
    TxtBuscarNom->setObjectName(QStringLiteral("TxtBuscarNom"));
    for (QLineEdit* box : {TxtBuscarRef, TxtBuscarNom}) {
        box->installEventFilter(this);
        // Every change, typed or written by a caller, narrows the list again.
        connect(box, &QLineEdit::textChanged, this, [this] { Filtrar_Articulos(); });
    }

    DTA_Articulos = new QTableView(this);
    DTA_Articulos->setObjectName(QStringLiteral("DTA_Articulos"));
    DTA_Articulos->setWindowTitle(QStringLiteral("Busqueda de Articulos en Almacen"));
    dv::bindGrid(
        ADO_Articulos, DTA_Articulos,
        {{"COD_ART", "Referencia"}, {"DES_ART", "Articulo"}, {"PVP1_ART", "Precio"}, {"IVA_ART", "IVA"}});
    DTA_Articulos->horizontalHeader()->setStretchLastSection(true);
    connect(DTA_Articulos, &QTableView::doubleClicked, this, [this] { DTA_Articulos_DblClick(); });

    Command1 = new QPushButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    CmdCerrar = new QPushButton(this);
    CmdCerrar->setObjectName(QStringLiteral("CmdCerrar"));
    CmdCerrar->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    connect(Command1, &QPushButton::clicked, this, [this] { DTA_Articulos_DblClick(); });
    connect(CmdCerrar, &QPushButton::clicked, this, [this] { unloadForm(); });

    auto* layout = new QGridLayout(this);
    layout->addWidget(refLabel, 0, 0);
    layout->addWidget(nameLabel, 0, 1);
    layout->addWidget(TxtBuscarRef, 1, 0);
    layout->addWidget(TxtBuscarNom, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(CmdCerrar);
    layout->addLayout(buttons, 1, 2);
    layout->addWidget(DTA_Articulos, 2, 0, 1, 3);
    layout->setColumnStretch(1, 1);
    resize(640, 420);
}

void FrmBuscarArticulo::Form_Load() {
    QDir::setCurrent(dv::programFolder());
    Filtrar_Articulos();
}

void FrmBuscarArticulo::Filtrar_Articulos() {
    const ArticleQuery q = articleSearchQuery(TxtBuscarNom->text(), TxtBuscarRef->text());
    ADO_Articulos->setRecordSource(q.sql, q.params);
    ADO_Articulos->refresh();
}

bool FrmBuscarArticulo::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == TxtBuscarRef || watched == TxtBuscarNom) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            DTA_Articulos_DblClick();
            return true;  // the dialog is gone; nothing is left to receive the key
        }
    }
    return dv::Form::eventFilter(watched, event);
}

namespace {

void handOver(const QSqlRecord& row) {
    applyHandOff(articleHandOff(FrmBuscarArticulo::Llamado, articleRow(row), state().IVA_DEFAULT,
                                state().AUTOMATIZARTICKETS));
}

}  // namespace

void FrmBuscarArticulo::DTA_Articulos_DblClick() {
    if (ADO_Articulos->recordCount() == 0) {
        dv::msgBox(QStringLiteral("Producto no encontrado"), dv::MsgButtons::Ok, dv::MsgIcon::Exclamation);
    } else {
        const int r = qMax(0, ADO_Articulos->currentRow());
        QSqlRecord row;
        for (int c = 0; c < ADO_Articulos->columns().size(); ++c) {
            row.append(QSqlField(ADO_Articulos->columns().at(c)));
            row.setValue(c, ADO_Articulos->valueAt(r, c));
        }
        handOver(row);
    }
    unloadForm();
}

bool FrmBuscarArticulo::handOffByCode(const QString& llamado, const QString& code) {
    Llamado = llamado;
    // The statement runs on its own: a dialog that is not open is not built
    // for it, so that Enter on a code answers at once.
    const ArticleQuery q = articleCodeQuery(code);
    const auto rows = dv::sqlRows(companyDb(), q.sql, q.params);
    FrmBuscarArticulo* open = dv::formIfExists<FrmBuscarArticulo>();
    if (rows.isEmpty()) {
        if (open) {
            const ArticleQuery all = articleFullListQuery();
            open->ADO_Articulos->setRecordSource(all.sql, all.params);
        }
        return false;
    }
    handOver(rows.first());
    // As after any hand-off, an open dialog closes.
    if (open) open->unloadForm();
    return true;
}

}  // namespace dunvar
