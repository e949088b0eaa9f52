/*
 * Shows an article lookup whose two search boxes narrow a grid through articleSearchQuery on every
 * change. Enter in a box, or a double click, hands the current row to the caller named in Llamado
 * through articleHandOff and applyHandOff, then closes the dialog. handOffByCode does the same for
 * a typed code without building the dialog. It uses an open dialog only to show the full list
 * again or to close it.
 */
#include "masterdata/FrmBuscarArticulo.h"

#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QStyle>
#include <QTableView>

#include "masterdata/ArticleLookup.h"
#include "masterdata/LookupReceivers.h"
#include "platform/DataControl.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/GridView.h"
#include "platform/Spanish.h"
#include "shell/ProgramState.h"

namespace dunvar {

FrmBuscarArticulo::FrmBuscarArticulo()
    : LookupWindow(QStringLiteral("FrmBuscarArticulo"), QStringLiteral("Busqueda de Articulos"),
                   QStringLiteral("ADO_Articulos")) {
    // The grid, the filter and every hand-off read this data control.
    ADO_Articulos = lookupData();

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

    DTA_Articulos =
        createGrid(QStringLiteral("DTA_Articulos"), QStringLiteral("Busqueda de Articulos en Almacen"));
    dv::bindGrid(
        ADO_Articulos, DTA_Articulos,
        {{"COD_ART", "Referencia"}, {"DES_ART", "Articulo"}, {"PVP1_ART", "Precio"}, {"IVA_ART", "IVA"}});
    // The grid shows reference, description, price and VAT.
    dv::setGridStretchColumn(DTA_Articulos, 1);  // the description takes the room left
    // A null price shows as empty; otherwise two decimals.
    ADO_Articulos->setColumnFormatter(QStringLiteral("PVP1_ART"), [](const QVariant& v) {
        return v.isNull() ? QString() : dv::formatNumber(v.toDouble(), QStringLiteral("#,##0.00"));
    });

    Command1 = acceptButton(QStringLiteral("Command1"), QStringLiteral("Aceptar el articulo elegido"));
    CmdCerrar = closeButton();

    auto* layout = new QGridLayout(this);
    layout->addWidget(refLabel, 0, 0);
    layout->addWidget(nameLabel, 0, 1);
    layout->addWidget(TxtBuscarRef, 1, 0);
    layout->addWidget(TxtBuscarNom, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(CmdCerrar);
    layout->addLayout(buttons, 1, 2);
    // The grid spans all three columns under the search row.
    layout->addWidget(DTA_Articulos, 2, 0, 1, 3);
    layout->setColumnStretch(1, 1);
    resize(640, 420);
}

void FrmBuscarArticulo::Filtrar_Articulos() {
    // The name text is passed first, then the reference.
    const ArticleQuery q = articleSearchQuery(TxtBuscarNom->text(), TxtBuscarRef->text());
    ADO_Articulos->setRecordSource(q.sql, q.params);
    // A new record source alone does not reload the grid; refresh does.
    ADO_Articulos->refresh();
}

bool FrmBuscarArticulo::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == TxtBuscarRef || watched == TxtBuscarNom) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter in either box acts as a double click on the grid.
            DTA_Articulos_DblClick();
            return true;  // the dialog is gone; nothing is left to receive the key
        }
    }
    // Every other event goes to the base form's filter.
    return dv::Form::eventFilter(watched, event);
}

namespace {

void handOver(const QSqlRecord& row) {
    // Llamado is read without an instance, so one value serves both the dialog and handOffByCode.
    // The default VAT and AUTOMATIZARTICKETS setting come from program state.
    applyHandOff(articleHandOff(FrmBuscarArticulo::Llamado, articleRow(row), state().IVA_DEFAULT,
                                state().AUTOMATIZARTICKETS));
}

}  // namespace

void FrmBuscarArticulo::DTA_Articulos_DblClick() {
    // An empty list gets a message instead of a hand-off; the dialog closes in both cases.
    if (ADO_Articulos->recordCount() == 0) {
        dv::msgBox(QStringLiteral("Producto no encontrado"), dv::MsgButtons::Ok, dv::MsgIcon::Exclamation);
    } else {
        // With no current row (-1), the first row is handed over.
        handOver(ADO_Articulos->recordAt(qMax(0, ADO_Articulos->currentRow())));
    }
    unloadForm();
}

dv::Result<bool> FrmBuscarArticulo::handOffByCode(const QString& llamado, const QString& code) {
    // Llamado is set first, so it stays set even when the lookup fails.
    Llamado = llamado;
    // The statement runs on its own: a dialog that is not open is not built
    // for it, so that Enter on a code answers at once.
    const ArticleQuery q = articleCodeQuery(code);
    const auto rows = dv::sqlRecords(companyDb(), q.sql, q.params);
    // A code that cannot be looked for is no article not found.
    if (!rows)
        return dv::Outcome::failure(QStringLiteral("No se pudo buscar el articulo %1").arg(code),
                                    rows.outcome().detail());
    // formIfExists never builds the dialog; it is null when none is open.
    FrmBuscarArticulo* open = dv::formIfExists<FrmBuscarArticulo>();
    // No match returns false, which is not the failure above. An open dialog is given the full
    // list query again.
    if (rows->isEmpty()) {
        if (open) {
            const ArticleQuery all = articleFullListQuery();
            open->ADO_Articulos->setRecordSource(all.sql, all.params);
        }
        return false;
    }
    // Only the first row found is handed over.
    handOver(rows->first());
    // As after any hand-off, an open dialog closes.
    if (open) open->unloadForm();
    return true;
}

}  // namespace dunvar
