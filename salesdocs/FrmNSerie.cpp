/*
 * Keeps the register of serial-numbered units on the serial table, built on RecordWindow. It uses
 * a grid, text boxes bound to columns, and a command array whose buttons are dispatched to doNew,
 * doModify, doSave, doSearch, doOther, doDelete and doCancel. The window opens in one of two ways.
 * openFromMenu is for plain browsing and clears any document context. openForLine records a sale
 * date, a document number, a line id and a description, then shows Asignar so a chosen unit can be
 * written against that line. The list starts with unsold units, and every search replaces it
 * through a bound query. Each successful save remembers its description, purchase invoice, entry
 * date and article, which prefill the next new row or are repeated by Command2.
 */
#include "salesdocs/FrmNSerie.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

#include "masterdata/FrmBuscarArticulo.h"
#include "platform/DataControl.h"
#include "platform/DataEntry.h"
#include "platform/Dialogs.h"
#include "platform/Spanish.h"
#include "salesdocs/SerialNumbers.h"
#include "shell/ProgramState.h"

namespace dunvar {

namespace {

const QString kSearchTitle = QStringLiteral("Busqueda de Numeros de Serie");
const QString kEntryErrorTitle = QStringLiteral("Error en entrada de datos");
const QString kWildcard = QStringLiteral("(Poner % si es un comodin)");

// The trimmed text is read as a 64-bit whole number. Anything else, empty text included, gives a
// null QVariant. Example: " 42 " gives 42, while "4.2" gives null.
QVariant storeWholeNumber(const QString& typed) {
    bool ok = false;
    const qint64 n = typed.trimmed().toLongLong(&ok);
    return ok ? QVariant(n) : QVariant();
}

// Empty or blank text passes. Otherwise the trimmed text must parse as a date.
bool emptyOrDate(const QString& text) {
    return text.trimmed().isEmpty() || dv::parseDate(text.trimmed()).has_value();
}

// The article lookup for the row being entered; it writes the picked
// article's code and description into boxes 8 and 1 itself. A code typed
// in the register is searched for at once.
void openSerialArticleLookup(const QString& typedCode) {
    // The caller tag is set before the lookup form is fetched and shown.
    FrmBuscarArticulo::Llamado = QStringLiteral("FRMNSERIE");
    FrmBuscarArticulo* lookup = dv::form<FrmBuscarArticulo>();
    lookup->showAndActivate();
    // With no code the lookup opens unfiltered; with one, the code is placed in its reference box.
    if (typedCode.isEmpty()) return;
    lookup->TxtBuscarRef->setText(typedCode);  // which narrows its list
    lookup->Command1->setFocus(Qt::OtherFocusReason);
}

// Empty or blank text passes. Otherwise the text must give a whole number through
// storeWholeNumber.
bool emptyOrWholeNumber(const QString& text) {
    return text.trimmed().isEmpty() || storeWholeNumber(text).isValid();
}

}  // namespace

FrmNSerie::FrmNSerie()
    : RecordWindow(QStringLiteral("FrmNSerie"), QStringLiteral("Area de Numeros de Serie")) {
    setTitleLabel(QStringLiteral("NUMEROS DE SERIE"));
    createDataControl(
        QStringLiteral("ADO_Clientes"), QStringLiteral("DTA_Clientes"), QStringLiteral("Numeros de Serie"),
        [] { return companyDb(); }, kSerialTable);
    setGridColumns({{QStringLiteral("ID_NS"), QStringLiteral("ID")},
                    {QStringLiteral("COD_NS"), QStringLiteral("Num. de Serie")},
                    {QStringLiteral("REF_NS"), QStringLiteral("Cod. Articulo")},
                    {QStringLiteral("DESC_NS"), QStringLiteral("Articulo")},
                    {QStringLiteral("FALTA_NS"), QStringLiteral("Fec. Alta")},
                    {QStringLiteral("FBAJA_NS"), QStringLiteral("Fec. Baja")},
                    {QStringLiteral("NFACT_COMP"), QStringLiteral("Nº Fact. Compras")},
                    {QStringLiteral("IDPER_NS"), QStringLiteral("Articulo Nº")},
                    {QStringLiteral("CPER_NS"), QStringLiteral("Nº Factura Ventas")}});
    // The grid selects whole rows. Its key presses pass through eventFilter, where Enter assigns
    // the unit while Asignar is shown.
    grid()->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid()->installEventFilter(this);

    struct BoxDef {
        int index;
        const char* column;
        const char* label;
        int maxLength;
    };
    // In screen order: serial number, article code, description; purchase
    // invoice, entry date, sales document, sale date, line key.
    const BoxDef boxes[] = {
        {0, "COD_NS", "Numero de Serie", 0},
        {8, "REF_NS", "Codigo Articulo", 30},
        {1, "DESC_NS", "Articulo", 80},
        {7, "NFACT_COMP", " F. Compras", 10},
        {2, "FALTA_NS", " Fecha Alta", 10},
        {4, "CPER_NS", " Fact. Venta", 0},
        {5, "FBAJA_NS", " Fecha Baja", 10},
        {3, "IDPER_NS", " Id. Articulo", 0},
        {6, "ID_NS", "", 0},
    };
    for (const BoxDef& b : boxes) {
        TxtCliente[b.index] =
            addTextBox(QStringLiteral("TxtCliente_%1").arg(b.index), QString::fromLatin1(b.column),
                       QString::fromUtf8(b.label), b.maxLength);
    }
    // Slots 2 and 5 hold the entry and sale dates. Slots 3, 4 and 6 are stored as whole numbers,
    // so text that is not a number would be stored as null; doSave refuses that for 3 and 4 first.
    for (int i : {2, 5}) setDateConversion(TxtCliente[i]);
    for (int i : {3, 4, 6}) setBoxConversion(TxtCliente[i], {}, storeWholeNumber);
    // Slot 6 holds the row's ID_NS, bound but never shown.
    hideField(TxtCliente[6]);
    keepUnlocked(TxtCliente[0]);
    keepUnlocked(TxtCliente[8]);
    setFirstEditBox(TxtCliente[0]);

    // The serial-number box keeps its light yellow, also under the focus: a
    // marker child tells the shared focus colouring to leave it alone.
    QPalette yellow = TxtCliente[0]->palette();
    yellow.setColor(QPalette::Base, QColor(255, 255, 128));
    TxtCliente[0]->setPalette(yellow);
    TxtCliente[0]->setAutoFillBackground(true);
    (new QObject(TxtCliente[0]))->setObjectName(QStringLiteral("dv_focus"));

    // Builds an icon-only button with a tooltip, placed beside a box.
    auto smallButton = [this](const QString& name, QStyle::StandardPixmap icon, const QString& tip) {
        auto* b = new QPushButton(style()->standardIcon(icon), QString(), this);
        b->setObjectName(name);
        b->setToolTip(tip);
        return b;
    };
    CmdBuscarArticulo = smallButton(QStringLiteral("CmdBuscarArticulo"), QStyle::SP_FileDialogContentsView,
                                    QStringLiteral("Buscar articulo"));
    Command1 = smallButton(QStringLiteral("Command1"), QStyle::SP_FileDialogDetailedView,
                           QStringLiteral("Fecha de hoy"));
    Command2 = smallButton(QStringLiteral("Command2"), QStyle::SP_BrowserReload,
                           QStringLiteral("Repetir el ultimo articulo"));
    CmdAsignar =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), QStringLiteral("Asignar"), this);
    CmdAsignar->setObjectName(QStringLiteral("CmdAsignar"));
    CmdAsignar->setToolTip(QStringLiteral("Asignar el numero de serie a la linea del documento"));
    addBesideBox(TxtCliente[8], CmdBuscarArticulo);
    addBesideBox(TxtCliente[2], Command1);
    addBesideBox(TxtCliente[1], Command2);
    addBesideBox(TxtCliente[1], CmdAsignar);
    // Only these three small buttons are registered as editing controls. CmdAsignar is not
    // registered and starts hidden; only openForLine shows it.
    for (QWidget* w : {static_cast<QWidget*>(CmdBuscarArticulo), static_cast<QWidget*>(Command1),
                       static_cast<QWidget*>(Command2)})
        addEditingControl(w);
    CmdAsignar->setVisible(false);
    connect(CmdBuscarArticulo, &QPushButton::clicked, this, [this] { CmdBuscarArticulo_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(CmdAsignar, &QPushButton::clicked, this, [this] { CmdAsignar_Click(); });

    // Index 3 reaches search through doSearch. Indices 10, 8, 7 and 9 reach it through doOther
    // with the same number, and search switches on those numbers. openForLine presses button 3
    // through Pulsar_Boton.
    const QString array = QStringLiteral("CmdCliente");
    addCommand(array, 0, RecordAction::New, QStringLiteral("Agregar un nuevo numero de serie"));
    addCommand(array, 1, RecordAction::Modify, QStringLiteral("Modificar un numero de serie existente"));
    addCommand(array, 2, RecordAction::Save,
               QStringLiteral("Grabar datos, cuando estamos introduciendo un numero de serie"));
    addCommand(array, 3, RecordAction::Search,
               QStringLiteral("Buscar uno o varios numeros de serie, por su codigo"),
               QStringLiteral("N. Serie"));
    addCommand(array, 10, RecordAction::Other,
               QStringLiteral("Buscar uno o varios numeros de serie, por la factura de compras asociada"),
               QStringLiteral("F. Compras"));
    addCommand(array, 8, RecordAction::Other,
               QStringLiteral("Buscar uno o varios numeros de serie, por su nombre"),
               QStringLiteral("Nombre"));
    addCommand(array, 7, RecordAction::Other,
               QStringLiteral("Buscar uno o varios numeros de serie, por la factura de ventas asociada"),
               QStringLiteral("F. Ventas"));
    addCommand(array, 9, RecordAction::Other,
               QStringLiteral("Buscar uno o varios numeros de serie, por su fecha de alta"),
               QStringLiteral("Fecha Alta"));
    addCommand(array, 4, RecordAction::Delete, QStringLiteral("Borrar un numero de serie"));
    addCommand(array, 5, RecordAction::Cancel,
               QStringLiteral("Cancelar al introducir o modificar un numero de serie"));
    addCommand(array, 6, RecordAction::Close, QStringLiteral("Cerrar esta ventana"));

    // Enter: serial number -> article code -> description -> entry date ->
    // save. An article code typed in opens the lookup on it.
    dv::setEnterChain({TxtCliente[0], TxtCliente[8], TxtCliente[1], TxtCliente[2], commandButton(2)});
    // Only a non-empty article code opens the lookup, filtered by that code. An empty code leaves
    // Enter to the chain above.
    dv::onEnter(TxtCliente[8], [this] {
        if (TxtCliente[8]->text().isEmpty()) return true;
        openSerialArticleLookup(TxtCliente[8]->text());
        return false;
    });
    // Watched so that a double click on the description opens the article lookup (see
    // eventFilter).
    TxtCliente[1]->installEventFilter(this);
}

void FrmNSerie::Form_Load() {
    RecordWindow::Form_Load();
    // Once the base load has run, the grid lists only the units not yet sold.
    Listar_Sin_Vender();
}

void FrmNSerie::Form_Unload() {
    RecordWindow::Form_Unload();
    // The selected article is cleared on unload, so a later opening does not show it in the
    // code-search prompt.
    Articulo_Seleccionado.clear();
}

void FrmNSerie::Listar_Sin_Vender() {
    const BoundQuery q = unsoldSerialsQuery();
    list(q.sql, q.params);
}

void FrmNSerie::moveToLastRow() {
    // moveLast only runs when the list has rows.
    if (dataControl()->recordCount() > 0) dataControl()->moveLast();
}

void FrmNSerie::openFromMenu() {
    // Every part of the line context is reset. With canAssign_ false and Asignar hidden,
    // CmdAsignar_Click does nothing in this mode.
    Tabla = kSerialTable;
    canAssign_ = false;
    Fecha_Baja = QDate();
    CodFactura = 0;
    ID_Articulo = 0;
    Articulo_Seleccionado.clear();
    CmdAsignar->setVisible(false);
    showAndActivate();
    moveToLastRow();
}

void FrmNSerie::openForLine(const QDate& saleDate, qint64 documentNumber, qint64 lineId,
                            const QString& description) {
    // The context is stored before the window is shown. Articulo_Seleccionado must be set before
    // Pulsar_Boton(3), because the code-search prompt that button opens includes it.
    Fecha_Baja = saleDate;
    ID_Articulo = lineId;
    CodFactura = documentNumber;
    Articulo_Seleccionado = description;
    Tabla = kSerialTable;
    showAndActivate();
    // Assigning is enabled only after showAndActivate has run.
    canAssign_ = true;
    CmdAsignar->setVisible(true);
    Pulsar_Boton(3);
}

// ---- commands ----

void FrmNSerie::doNew() {
    // The unsold list is reloaded before editing starts. The purchase invoice and entry date of
    // the last saved unit are then typed in for the user.
    Listar_Sin_Vender();
    beginEditing(true);
    TxtCliente[7]->setText(NumFactAnterior);
    TxtCliente[2]->setText(FechaAnterior);
    TxtCliente[0]->setFocus(Qt::OtherFocusReason);
}

void FrmNSerie::doModify() {
    // Modify needs at least one listed row.
    if (dataControl()->recordCount() == 0) return;
    beginEditing(false);
}

void FrmNSerie::doSave() {
    // The serial number, the description and the entry date are required. Other boxes may stay
    // empty.
    if (TxtCliente[0]->text().isEmpty() || TxtCliente[1]->text().isEmpty() ||
        TxtCliente[2]->text().isEmpty()) {
        dv::msgBox(
            QStringLiteral("Debes introducir el numero de serie, la fecha de alta y la descripcion del "
                           "articulo"),
            dv::MsgButtons::Ok, dv::MsgIcon::Information, kEntryErrorTitle);
        return;
    }
    // A date or number the database could not read back is refused here,
    // rather than stored as nothing.
    QString wrong;
    // The checks run in this order and only the first failure is reported. The entry date must
    // parse, the sale date may be empty or a date, and the sale document and line key may be empty
    // or whole numbers.
    if (!dv::parseDate(TxtCliente[2]->text().trimmed()))
        wrong = QStringLiteral("La fecha de alta no es correcta (dd/mm/aaaa).");
    else if (!emptyOrDate(TxtCliente[5]->text()))
        wrong = QStringLiteral("La fecha de baja no es correcta (dd/mm/aaaa).");
    else if (!emptyOrWholeNumber(TxtCliente[4]->text()) || !emptyOrWholeNumber(TxtCliente[3]->text()))
        wrong = QStringLiteral("La factura de venta y el numero de articulo deben ser numeros enteros.");
    if (!wrong.isEmpty()) {
        dv::msgBox(wrong, dv::MsgButtons::Ok, dv::MsgIcon::Information, kEntryErrorTitle);
        return;
    }
    if (dataControl()->bof() || dataControl()->eof()) return;  // nothing current to store into
    // The serial number and description are uppercased before storing, so the stored row and the
    // remembered description are both uppercase.
    TxtCliente[0]->setText(TxtCliente[0]->text().toUpper());
    TxtCliente[1]->setText(TxtCliente[1]->text().toUpper());
    // Nothing is remembered when the store fails, so the values from the previous successful save
    // stay.
    if (!storeRow()) return;
    fillBoxes();
    showBrowseState();
    // These four values feed doNew and Command2.
    Ultima_Descripcion = TxtCliente[1]->text();
    NumFactAnterior = TxtCliente[7]->text();
    FechaAnterior = TxtCliente[2]->text();
    Ultimo_Articulo = TxtCliente[8]->text();
}

void FrmNSerie::doSearch() {
    search(3);
}

void FrmNSerie::doOther(int index) {
    search(index);
}

void FrmNSerie::search(int button) {
    // Button 3 keeps the default search by serial code.
    SerialSearch kind = SerialSearch::Code;
    QString prompt;
    QString typed;
    bool accepted = true;
    switch (button) {
        case 3:
            // Opens with "%" typed: Enter alone lists every unit, and what the
            // user adds is matched at the end of the serial number.
            prompt = QStringLiteral("Introduce el Numero de Serie a buscar, ") + kWildcard +
                     QStringLiteral("\r\n\r\n Articulo Seleccionado: \r\n\r\n") + Articulo_Seleccionado;
            typed = dv::inputBoxAfterDefault(prompt, kSearchTitle, QStringLiteral("%"), &accepted);
            break;
        case 10:
            kind = SerialSearch::PurchaseInvoice;
            prompt = QStringLiteral("Introduce el codigo de la factura de compras a buscar, ") + kWildcard;
            break;
        case 7:
            kind = SerialSearch::SalesDocument;
            prompt = QStringLiteral("Introduce el codigo de la factura a buscar, ") + kWildcard;
            break;
        case 9:
            kind = SerialSearch::EntryDate;
            prompt = QStringLiteral("Introduce la fecha a buscar, ") + kWildcard;
            break;
        case 8:
            kind = SerialSearch::Description;
            prompt = QStringLiteral("Introduce el nombre del producto a buscar, ") + kWildcard;
            break;
        // Any other button number starts no search.
        default:
            return;
    }
    // Every search except the serial-code search opens with an empty answer box.
    if (button != 3) typed = dv::inputBox(prompt, kSearchTitle, QString(), &accepted);
    // A cancelled or empty answer leaves the current list as it is.
    if (!accepted || typed.isEmpty()) return;
    const BoundQuery q = serialSearchQuery(kind, typed);
    list(q.sql, q.params);
}

void FrmNSerie::doDelete() {
    if (!confirmDelete()) return;
    // A failed delete shows the data control's error and cancels the pending change. The list
    // moves to its last row whether or not the delete worked.
    if (!dataControl()->deleteCurrent()) {
        dv::msgBox(dataControl()->lastError(), dv::MsgButtons::Ok, dv::MsgIcon::None,
                   QStringLiteral("Se ha producido un error:"));
        dataControl()->cancelUpdate();
    }
    moveToLastRow();
}

void FrmNSerie::doCancel() {
    // Editing is cancelled first, then the list moves to its last row.
    cancelEditing();
    moveToLastRow();
}

void FrmNSerie::Command1_Click() {
    // Today's date is entered as text in the entry-date box.
    TxtCliente[2]->setText(dv::formatDate(QDate::currentDate()));
}

void FrmNSerie::Command2_Click() {
    // The description and article of the last saved unit are put back, and the focus moves to save
    // so Enter stores the repeat.
    TxtCliente[1]->setText(Ultima_Descripcion);
    TxtCliente[8]->setText(Ultimo_Articulo);
    if (QAbstractButton* save = commandButton(2)) save->setFocus(Qt::OtherFocusReason);
}

void FrmNSerie::CmdBuscarArticulo_Click() {
    ensureLoaded();
    openSerialArticleLookup(QString());
}

void FrmNSerie::CmdAsignar_Click() {
    ensureLoaded();
    // Only a register opened for a line assigns, and never a row still
    // being typed (it is not stored yet).
    if (!canAssign_ || isEditing()) return;
    // Box 5 is the unit's sale date. When it is filled the unit already counts as assigned, and
    // the user must confirm before it is reassigned.
    if (!TxtCliente[5]->text().isEmpty() &&
        dv::msgBox(
            QStringLiteral("El numero de serie elegido ya esta asignado, ¿Desea continuar de todos modos?"),
            dv::MsgButtons::YesNo, dv::MsgIcon::None,
            QStringLiteral("Numero de Serie Asignado")) != dv::MsgResult::Yes)
        return;
    dv::DataControl* data = dataControl();
    // A serial number and a current row are required before anything is written.
    if (TxtCliente[0]->text().isEmpty() || data->bof() || data->eof()) return;
    // The sale date (as ISO text), the document number and the line id are written into the
    // current row by field position.
    data->setField(4, dv::isoDate(Fecha_Baja));
    data->setField(5, CodFactura);
    data->setField(6, ID_Articulo);
    // A failed update shows the error and cancels the pending change. fillBoxes runs in both
    // cases, so the boxes show the row as it is stored.
    if (!data->update()) {
        dv::msgBox(data->lastError(), dv::MsgButtons::Ok, dv::MsgIcon::None,
                   QStringLiteral("Se ha producido un error:"));
        data->cancelUpdate();
    }
    fillBoxes();
}

bool FrmNSerie::eventFilter(QObject* watched, QEvent* event) {
    // Enter on the grid assigns the unit only while Asignar is visible, that is, when the window
    // was opened for a line. The key is consumed there.
    if (watched == grid() && event->type() == QEvent::KeyPress && CmdAsignar->isVisible()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            CmdAsignar_Click();
            return true;
        }
    }
    // A double click on the description opens the article lookup and is consumed.
    if (watched == TxtCliente[1] && event->type() == QEvent::MouseButtonDblClick) {
        CmdBuscarArticulo_Click();
        return true;
    }
    return RecordWindow::eventFilter(watched, event);
}

}  // namespace dunvar
