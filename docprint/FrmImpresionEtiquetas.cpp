/*
 * Builds and drives the price-label window. The constructor lays out six entry boxes, six command
 * buttons and a grid bound to the label queue, and every button is routed through CmdBoton_Click
 * by its index. Form_Load points the data control at the queue source, refreshes it and reads the
 * sheet layout into layout_, which is a failure until then. Queuing, deleting and clearing each go
 * through the company database and then refresh the grid, so it shows the stored queue. Printing
 * reads the whole queue back, checks the start position and layout_, and only then asks for a
 * printer.
 */
#include "docprint/FrmImpresionEtiquetas.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "docprint/LabelQueue.h"
#include "masterdata/FrmBuscarArticulo.h"
#include "platform/DataControl.h"
#include "platform/DataEntry.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/GridView.h"
#include "platform/PrintDialog.h"
#include "platform/PrinterCatalog.h"
#include "shell/ProgramState.h"
#include "windowparts/ControlFactories.h"

namespace dunvar {

namespace {

const QString kPrintErrorTitle = QStringLiteral("ERROR EN IMPRESION");

}  // namespace

// layout_ starts as a failure with this message, so printing before Form_Load has read the file
// reports it instead of using an empty layout.
FrmImpresionEtiquetas::FrmImpresionEtiquetas()
    : layout_(
          dv::Result<LabelSheetLayout>::failure(QStringLiteral("No se ha leído el archivo de posiciones."))) {
    setObjectName(QStringLiteral("FrmImpresionEtiquetas"));
    setCaption(QStringLiteral("Impresion de Etiquetas"));
    LblTitulo = windowHeading(this, QStringLiteral("LblTitulo"), QStringLiteral("IMPRESION DE ETIQUETAS"));
    LblTitulo->setAlignment(Qt::AlignCenter);

    const char* captions[6] = {
        "Codigo Producto",           "Producto", "PVP", "Otro dato", "Unidades a imprimir",
        "Imprimir desde la posicion"};
    // Index i ties caption, box and label together: box i is TxtProducto[i], and label i is set as
    // its buddy.
    for (int i = 0; i < 6; ++i) {
        TxtProducto[i] = new QLineEdit(this);
        TxtProducto[i]->setObjectName(QStringLiteral("TxtProducto_%1").arg(i));
        LblProducto[i] = new QLabel(QString::fromUtf8(captions[i]), this);
        LblProducto[i]->setObjectName(QStringLiteral("LblProducto_%1").arg(i));
        LblProducto[i]->setBuddy(TxtProducto[i]);
    }
    // The article comes from the lookup only: its code, name and price are
    // never typed.
    for (int i = 0; i < 3; ++i) {
        TxtProducto[i]->setReadOnly(true);
        TxtProducto[i]->setFocusPolicy(Qt::ClickFocus);
    }
    TxtProducto[2]->setAlignment(Qt::AlignRight);
    TxtProducto[4]->setAlignment(Qt::AlignRight);
    TxtProducto[5]->setAlignment(Qt::AlignRight);
    // Units and start position are limited to six characters, and six digits always fit in an int.
    TxtProducto[4]->setMaxLength(6);
    TxtProducto[5]->setMaxLength(6);
    // The start position starts as "0", which is the text parseStartPosition receives unless the
    // user changes it.
    TxtProducto[5]->setText(QStringLiteral("0"));

    const char* buttons[6] = {"Buscar", "Introducir", "Eliminar", "Limpiar", "Imprimir", "Cerrar"};
    const char* tips[6] = {
        "Buscar el artículo en el almacén",           "Añadir el artículo a la cola de etiquetas",
        "Quitar de la cola la etiqueta seleccionada", "Vaciar la cola de etiquetas",
        "Imprimir la cola en hojas de etiquetas",     "Cerrar esta ventana"};
    auto* commands = new QHBoxLayout;
    for (int i = 0; i < 6; ++i) {
        CmdBoton[i] = new QPushButton(QString::fromUtf8(buttons[i]), this);
        CmdBoton[i]->setObjectName(QStringLiteral("CmdBoton_%1").arg(i));
        CmdBoton[i]->setToolTip(QString::fromUtf8(tips[i]));
        CmdBoton[i]->setMinimumWidth(90);
        // Capturing i by value gives each button its own index for CmdBoton_Click's switch, so the
        // order of buttons and tips must match the cases there.
        connect(CmdBoton[i], &QPushButton::clicked, this, [this, i] { CmdBoton_Click(i); });
        commands->addWidget(CmdBoton[i]);
        // The stretch after Imprimir pushes Cerrar to the far right of the row.
        if (i == 4) commands->addStretch(1);
    }
    setCancelButton(CmdBoton[5]);

    ADO_Impresion = companyDataControl(this, QStringLiteral("ADO_Impresion"));
    DTA_Impresion = new QTableView(this);
    DTA_Impresion->setObjectName(QStringLiteral("DTA_Impresion"));
    // Each pair maps a queue column to its heading. ID_IMP is not among these columns, yet
    // deleteCurrent reads it from the current record.
    dv::bindGrid(ADO_Impresion, DTA_Impresion,
                 {{"COD_IMP", "CODIGO"},
                  {"DES_IMP", "PRODUCTO"},
                  {"PVP1_IMP", "PRECIO"},
                  {"UNI_IMP", "UNIDADES"},
                  {"OTRO_IMP", "OTROS"}});
    DTA_Impresion->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Only one whole row can be selected at a time, and the current row is the label that
    // deleteCurrent removes.
    DTA_Impresion->setSelectionMode(QAbstractItemView::SingleSelection);
    DTA_Impresion->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DTA_Impresion->horizontalHeader()->setDefaultSectionSize(110);
    // Column 1, the product name, takes the spare width.
    dv::setGridStretchColumn(DTA_Impresion, 1);

    auto* entry = new QGridLayout;
    entry->addWidget(LblProducto[0], 0, 0);
    entry->addWidget(TxtProducto[0], 1, 0);
    entry->addWidget(LblProducto[1], 0, 1);
    entry->addWidget(TxtProducto[1], 1, 1);
    entry->addWidget(LblProducto[2], 0, 2);
    entry->addWidget(TxtProducto[2], 1, 2);
    entry->addWidget(LblProducto[3], 2, 0, 1, 2);
    entry->addWidget(TxtProducto[3], 3, 0, 1, 2);
    entry->addWidget(LblProducto[4], 2, 2);
    entry->addWidget(TxtProducto[4], 3, 2);
    entry->addWidget(LblProducto[5], 2, 3);
    entry->addWidget(TxtProducto[5], 3, 3);
    entry->setColumnStretch(1, 1);
    entry->setColumnMinimumWidth(0, 130);
    entry->setColumnMinimumWidth(2, 130);
    entry->setColumnMinimumWidth(3, 170);

    auto* main = new QVBoxLayout(this);
    main->addWidget(LblTitulo);
    main->addLayout(entry);
    main->addLayout(commands);
    main->addWidget(DTA_Impresion, 1);
    resize(760, 460);

    dv::installFocusColours(this);
    // Enter moves from the free text to the units and on to Introducir, so a label can be queued
    // from the keyboard. The tab order then continues to the start position and Imprimir.
    dv::setEnterChain({TxtProducto[3], TxtProducto[4], CmdBoton[1]});
    setTabOrder(TxtProducto[3], TxtProducto[4]);
    setTabOrder(TxtProducto[4], CmdBoton[1]);
    setTabOrder(CmdBoton[1], TxtProducto[5]);
    setTabOrder(TxtProducto[5], CmdBoton[4]);
}

void FrmImpresionEtiquetas::Form_Load() {
    // Relative paths used from here on resolve against the program folder.
    QDir::setCurrent(dv::programFolder());
    ADO_Impresion->setRecordSource(kLabelQueueSource);
    refreshQueue();
    // The layout is read once per opening: a changed file counts from the
    // next time the window opens.
    layout_ = readLabelSheetLayout(dv::resolveIn(dv::programFolder(), kLabelSheetLayoutFile));
    // Focus goes to Buscar, since each label begins with an article taken from the lookup.
    CmdBoton[0]->setFocus();
}

void FrmImpresionEtiquetas::refreshQueue() {
    ADO_Impresion->refresh();
}

void FrmImpresionEtiquetas::showFailure(const dv::Outcome& failure) {
    dv::msgBox(dv::fullText(failure), dv::MsgButtons::Ok, dv::MsgIcon::Critical, caption());
}

void FrmImpresionEtiquetas::CmdBoton_Click(int index) {
    switch (index) {
        case 0: {
            // Llamado is set to this window's caller word after the lookup is shown, so the lookup
            // knows which window asked for the article.
            FrmBuscarArticulo* lookup = dv::form<FrmBuscarArticulo>();
            lookup->showAndActivate();
            FrmBuscarArticulo::Llamado = kPriceLabelsCaller;
            lookup->TxtBuscarNom->setFocus();
            break;
        }
        case 1:
            Insertar_Etiqueta();
            break;
        case 2:
            deleteCurrent();
            break;
        case 3:
            clearQueue();
            break;
        case 4:
            printQueue();
            break;
        case 5:
            unloadForm();
            break;
        default:
            break;
    }
}

void FrmImpresionEtiquetas::Insertar_Etiqueta() {
    // A units text that parseLabelUnits rejects stops the insert before anything reaches the
    // database.
    const std::optional<int> units = parseLabelUnits(TxtProducto[4]->text());
    if (!units) {
        dv::msgBox(
            QStringLiteral("Escriba en \"Unidades a imprimir\" cuántas etiquetas quiere de este artículo, "
                           "con un número entero."),
            dv::MsgButtons::Ok, dv::MsgIcon::Exclamation, QStringLiteral("Entrada Erronea"));
        TxtProducto[4]->setFocus();
        return;
    }
    // Code, name and price are whatever the lookup last wrote into the read-only boxes, and they
    // are queued as text.
    const PriceLabel label{TxtProducto[0]->text(), TxtProducto[1]->text(), TxtProducto[2]->text(), *units,
                           TxtProducto[3]->text()};
    const dv::Outcome o = queueLabel(companyDb(), label);
    if (!o) {
        showFailure(o);
        return;
    }
    // The boxes keep their texts, so the same article can go in again at once.
    refreshQueue();
    // Makes the last record of the refreshed queue the current row.
    ADO_Impresion->moveLast();
}

void FrmImpresionEtiquetas::deleteCurrent() {
    // A negative row means there is no current record, for example when the queue is empty; then
    // nothing is deleted.
    const int row = ADO_Impresion->currentRow();
    if (row < 0) return;
    const dv::Outcome o =
        deleteQueuedLabel(companyDb(), ADO_Impresion->field(QStringLiteral("ID_IMP")).toLongLong());
    if (!o) {
        showFailure(o);
        return;
    }
    refreshQueue();
    // Keeps the cursor near where it was. Deleting index 2 of 5 leaves 4 rows and selects index 2
    // again. Deleting index 4 of 5 gives min(4, 3) = 3, so the new last row is selected. An
    // emptied queue moves nowhere.
    if (ADO_Impresion->recordCount() > 0)
        ADO_Impresion->moveTo(std::min(row, ADO_Impresion->recordCount() - 1));
}

void FrmImpresionEtiquetas::clearQueue() {
    // An empty grid skips both the database call and the refresh.
    if (ADO_Impresion->recordCount() == 0) return;
    const dv::Outcome o = clearLabelQueue(companyDb());
    // The grid is refreshed even after a failure, so it shows what the database still holds.
    if (!o) showFailure(o);
    refreshQueue();
}

void FrmImpresionEtiquetas::printQueue() {
    // The start position is checked first, so a bad value is reported even when the queue turns
    // out to be empty.
    const dv::Result<int> start = parseStartPosition(TxtProducto[5]->text());
    if (!start) {
        dv::msgBox(start.message(), dv::MsgButtons::Ok, dv::MsgIcon::Exclamation,
                   QStringLiteral("Entrada Erronea"));
        TxtProducto[5]->setFocus();
        return;
    }
    const dv::Result<QList<PriceLabel>> queue = readLabelQueue(companyDb());
    if (!queue) {
        showFailure(queue.outcome());
        return;
    }
    // An empty queue prints nothing and shows no message, even if the layout failed to load.
    if (queue->isEmpty()) return;
    // A layout that could not be read stops printing with its reason, before any printer is
    // chosen.
    if (!layout_) {
        dv::msgBox(layout_.message() + QStringLiteral("\r\nNo se ha impreso ninguna etiqueta."),
                   dv::MsgButtons::Ok, dv::MsgIcon::Critical, kPrintErrorTitle);
        return;
    }
    Imprimir_Etiquetas(*queue, *start);
}

void FrmImpresionEtiquetas::Imprimir_Etiquetas(const QList<PriceLabel>& queue, int start) {
    // The printer is put in millimetre scale before the printer choice and the printing.
    dv::currentPrinter().setScaleMode(dv::Printer::ScaleMode::Millimeters);
    const std::optional<dv::PrintChoice> choice = dv::choosePrinterForPaper(this);
    // Cancelling the printer choice prints nothing.
    if (!choice) return;
    dv::Printer& p = dv::currentPrinter();
    // The printer's own copy count is saved, replaced by the one chosen for this run, and restored
    // after printing.
    const int copies = p.copies();
    p.setCopies(choice->copies);
    printPriceLabels(*layout_, queue, start);
    p.setCopies(copies);
}

}  // namespace dunvar
