/*
 * Builds and runs the editor window for one sales document. The constructor makes seven company
 * data controls, then the header, customer and line areas, then wires line entry and the
 * hand-offs. The list window opens a document through beginNewDocument or openDocument. Each of
 * these first runs finishDocument on any document still held, then points the header and line
 * controls at the kind's tables, reads the header row and reloads lines and totals under
 * linesNumber_. storeDocument writes the boxes back through storeDocumentHeader. Closing runs
 * finishDocument through Form_QueryUnload, and Form_Unload hands control back to the list window.
 */
#include "salesdocs/FrmAgregar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "masterdata/FrmBuscarCliente.h"
#include "platform/DataControl.h"
#include "platform/DataEntry.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/GridView.h"
#include "platform/Money.h"
#include "platform/Spanish.h"
#include "salesdocs/EditorHandOffs.h"
#include "salesdocs/FrmPrincipal.h"
#include "salesdocs/SalesDocuments.h"
#include "shell/MenuSettings.h"
#include "shell/ProgramState.h"
#include "windowparts/ControlFactories.h"

namespace dunvar {

namespace {

// An invalid or null sum, as a totals row over no lines can give, shows as an empty box rather
// than zero; any other sum is rounded to money and shown as currency text.
QString totalText(const QVariant& sum) {
    if (!sum.isValid() || sum.isNull()) return QString();
    return dv::Money::fromDoubleRounded(sum.toDouble()).toCurrency();
}

// Title shared by the messages about a wrong number, a number in use and a failed store.
const QString kNumberTitle = QStringLiteral("Numero de documento");

}  // namespace

// The data controls are made first because buildHeader connects to ADO_NuevaFac's model. The
// hand-offs are installed last, once the buttons they connect exist.
FrmAgregar::FrmAgregar() {
    setObjectName(QStringLiteral("FrmAgregar"));
    auto makeControl = [this](const char* name) {
        return companyDataControl(this, QString::fromLatin1(name));
    };
    ADO_NuevaFac = makeControl("ADO_NuevaFac");
    ADO_Facturas = makeControl("ADO_Facturas");
    ADO_Articulos = makeControl("ADO_Articulos");
    ADO_TotalArticulos = makeControl("ADO_TotalArticulos");
    ADO_Clientes = makeControl("ADO_Clientes");
    ADO_NSerie = makeControl("ADO_NSerie");
    ADO_BORRAR = makeControl("ADO_BORRAR");
    buildHeader();
    buildLineArea();
    wireLineArea();
    installEditorHandOffs(this);
    resize(1000, 660);
}

void FrmAgregar::buildHeader() {
    // Box 1 holds the customer code hidden, boxes 3 to 7 the five totals, which are program-filled
    // and right-aligned, and box 8 the observations, which are capped at 100 characters.
    for (int i = 0; i < 9; ++i) TxtFinal[i] = namedBox(this, QStringLiteral("TxtFinal_%1").arg(i));
    TxtFinal[1]->setVisible(false);
    for (int i = 3; i <= 7; ++i) {
        dv::setFilledByProgram(TxtFinal[i], true, QStringLiteral("Lo calcula el programa con las lineas"));
        TxtFinal[i]->setAlignment(Qt::AlignRight);
    }
    TxtFinal[8]->setMaxLength(100);
    // Both combos are editable, so a stored type or payment method outside the listed choices can
    // still be shown and saved back unchanged.
    CmbTipo = new QComboBox(this);
    CmbTipo->setObjectName(QStringLiteral("CmbTipo"));
    CmbTipo->setEditable(true);
    CmbTipo->addItems({QStringLiteral("Venta"), QStringLiteral("Alquiler")});
    CmbFormaPago = new QComboBox(this);
    CmbFormaPago->setObjectName(QStringLiteral("CmbFormaPago"));
    CmbFormaPago->setEditable(true);
    CmbFormaPago->addItems({QStringLiteral("Contado"), QStringLiteral("Financiado"),
                            QStringLiteral("Tarjeta"), QStringLiteral("Tranf.Banq.")});
    Label7 = windowHeading(this, QStringLiteral("Label7"));

    Command7 = pictureButton(this, QStringLiteral("Command7"), QStyle::SP_ArrowDown,
                             QStringLiteral("Elegir la fecha en el calendario"));
    // The calendar drops over the boxes below the date, outside the layout.
    // 3500 by 2300 twips as designed.
    Calendario = new DropCalendar(this, {.design = {233, 154}});
    // Timer1 is the calendar's own timer, and each tick reaches Timer1_Timer, which grows the
    // drop.
    Timer1 = Calendario->timer();
    connect(Command7, &QPushButton::clicked, this, [this] {
        // CampoFecha 1 tells Calendario_Pick to write the date box. The calendar opens on today's
        // date, with its corner at the date box's bottom-left point in window coordinates.
        CampoFecha = 1;
        Calendario->drop(QDate::currentDate(), TxtFinal[2]->mapTo(this, QPoint(0, TxtFinal[2]->height())));
    });
    connect(Calendario, &QCalendarWidget::clicked, this, &FrmAgregar::Calendario_Pick);
    // An impossible date is told where it is typed, once per text.
    connect(TxtFinal[2], &QLineEdit::editingFinished, this, [this] {
        // refusedDate_ keeps the last refused text. Leaving the box again with that same text
        // gives no second message. A valid date never touches refusedDate_, so a later different
        // bad text is reported again.
        if (TxtFinal[2]->text() == refusedDate_) return;
        if (!documentDate()) refusedDate_ = TxtFinal[2]->text();
    });

    // The customer's boxes say what they hold while empty and in their tips.
    const char* customerTips[] = {"Codigo del cliente", "Nombre",        "NIF",
                                  "Direccion",          "Codigo postal", "Poblacion y provincia",
                                  "Cuenta del cliente"};
    // Eight boxes are made but only 0 to 6 get a tip and placeholder. Box 7 is the hidden
    // surcharge flag.
    for (int i = 0; i < 8; ++i) {
        TxtCliente[i] = namedBox(this, QStringLiteral("TxtCliente_%1").arg(i));
        // Only the customer lookup fills them.
        dv::setFilledByProgram(
            TxtCliente[i], true,
            i < 7 ? QString::fromUtf8(customerTips[i]) +
                        QStringLiteral(": se rellena al elegir el cliente con el boton de busqueda")
                  : QString());
        if (i < 7) TxtCliente[i]->setPlaceholderText(QString::fromUtf8(customerTips[i]));
    }
    TxtCliente[7]->setVisible(false);
    // Any change to the flag text re-applies the surcharge visibility through setSurchargeShown.
    connect(TxtCliente[7], &QLineEdit::textChanged, this, &FrmAgregar::setSurchargeShown);
    ChkRE = new QCheckBox(QStringLiteral("Acogido   al RE"), this);
    ChkRE->setObjectName(QStringLiteral("ChkRE"));
    CmdBuscarCliente = pictureButton(this, QStringLiteral("CmdBuscarCliente"),
                                     QStyle::SP_FileDialogContentsView, QStringLiteral("Elegir el cliente"));
    // The lookup's shared Tabla and Llamado are set before it is shown, so it reads them for this
    // call.
    connect(CmdBuscarCliente, &QPushButton::clicked, this, [] {
        FrmBuscarCliente::Tabla = QStringLiteral("T_Clientes");
        FrmBuscarCliente::Llamado = QStringLiteral("Facturas");
        dv::form<FrmBuscarCliente>()->showAndActivate();
    });
    CmdCerrar = pictureButton(this, QStringLiteral("CmdCerrar"), QStyle::SP_DialogCloseButton,
                              QStringLiteral("Cerrar"));
    connect(CmdCerrar, &QPushButton::clicked, this, [this] { unloadForm(); });

    // The lookup writes the customer code into the header row; the hidden box
    // follows it.
    connect(ADO_NuevaFac->model(), &QAbstractItemModel::dataChanged, this, [this] {
        const QVariant c = ADO_NuevaFac->field(2);
        TxtFinal[1]->setText(c.isNull() ? QString() : c.toString());
    });
}

void FrmAgregar::buildLineArea() {
    DTA_Articulos = new QTableView(this);
    DTA_Articulos->setObjectName(QStringLiteral("DTA_Articulos"));
    // Column 0 (warranty) loses its caption in Form_Load when warranty control is off. Column 7
    // (surcharge) is hidden or shown by setSurchargeShown, so the column order here matters.
    dv::bindGrid(ADO_Facturas, DTA_Articulos,
                 {{"GAR_ART", "Gar."},
                  {"REF", "Referencia"},
                  {"CONCEPTO", "Concepto"},
                  {"UNID", "Unid."},
                  {"PREUNID", "Precio/Unid."},
                  {"RETENCION", "Ret. %"},
                  {"IVA", "IVA %"},
                  {"REQ", "R.E.%"}});
    dv::setGridStretchColumn(DTA_Articulos, 2);  // the description takes the room left
    // Units show with thousands separators and two decimals. The price column's format is set
    // later in Form_Load from the configured decimals.
    ADO_Facturas->setColumnFormatter(QStringLiteral("UNID"), [](const QVariant& v) {
        return dv::formatNumber(v.toDouble(), QStringLiteral("#,##0.00"));
    });
    DTA_NSerie = new QTableView(this);
    DTA_NSerie->setObjectName(QStringLiteral("DTA_NSerie"));
    DTA_NSerie->setWindowTitle(QStringLiteral("NUMEROS DE SERIE"));
    dv::bindGrid(ADO_NSerie, DTA_NSerie, {{"COD_NS", "NUMEROS DE SERIE"}});
    DTA_NSerie->setVisible(false);
    // A serial number is short: the lines keep the width.
    DTA_NSerie->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("NUMEROS DE SERIE")) * 3 / 2 +
                                40);

    Command1 =
        pictureButton(this, QStringLiteral("Command1"), QStyle::SP_FileIcon, QStringLiteral("Nueva linea"));
    Command2 = pictureButton(this, QStringLiteral("Command2"), QStyle::SP_FileDialogDetailedView,
                             QStringLiteral("Modificar la linea"));
    Command3 = pictureButton(this, QStringLiteral("Command3"), QStyle::SP_TrashIcon,
                             QStringLiteral("Borrar la linea"));
    Command4 = pictureButton(this, QStringLiteral("Command4"), QStyle::SP_FileDialogContentsView,
                             QStringLiteral("Buscar articulo"));
    Command5 = pictureButton(this, QStringLiteral("Command5"), QStyle::SP_FileDialogInfoView,
                             QStringLiteral("Numeros de serie de la linea"));
    Command6 = pictureButton(this, QStringLiteral("Command6"), QStyle::SP_DialogApplyButton,
                             QStringLiteral("Contabilizar"));
    // Hidden here; Form_Load shows it only when switchedOffMenusOn() is true.
    Command6->setVisible(false);
    CmdSubirLinea = pictureButton(this, QStringLiteral("CmdSubirLinea"), QStyle::SP_ArrowUp,
                                  QStringLiteral("Sube la linea"));
    CmdBajarLinea = pictureButton(this, QStringLiteral("CmdBajarLinea"), QStyle::SP_ArrowDown,
                                  QStringLiteral("Baja la Linea"));
    // New, modify, delete and lookup start disabled. openDocument enables all four, and
    // Agregar_Datos_Cliente enables new line and lookup once a customer is loaded.
    for (auto* b : {Command1, Command2, Command3, Command4}) b->setEnabled(false);

    FraInsertar = new QGroupBox(this);
    FraInsertar->setObjectName(QStringLiteral("FraInsertar"));
    FraInsertar->setVisible(false);
    LblTitulo2 = new QLabel(QStringLiteral("INSERTAR LINEA"), FraInsertar);
    LblTitulo2->setObjectName(QStringLiteral("LblTitulo2"));
    const QStringList captions = {QString(),
                                  QStringLiteral(" Referencia"),
                                  QStringLiteral(" Concepto"),
                                  QStringLiteral(" Und"),
                                  QStringLiteral(" Precio/Und"),
                                  QStringLiteral(" Ret. %"),
                                  QStringLiteral(" IVA %"),
                                  QStringLiteral("  Gar."),
                                  QStringLiteral(" R.E. %")};
    auto* panel = new QGridLayout(FraInsertar);
    panel->addWidget(LblTitulo2, 0, 0, 1, 8);
    // Slot 0 has no label, matching the hidden document-number box 0 and the empty first caption.
    Label1[0] = nullptr;
    for (int i = 1; i <= 8; ++i) {
        Label1[i] = new QLabel(captions.at(i), FraInsertar);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
    }
    for (int i = 0; i < 9; ++i)
        TxtArticulo[i] = namedBox(FraInsertar, QStringLiteral("TxtArticulo_%1").arg(i));
    TxtArticulo[0]->setVisible(false);
    TxtArticulo[1]->setMaxLength(30);
    TxtArticulo[2]->setMaxLength(120);
    // Box i sits under its label; the surcharge box 7 has label 8 and the
    // warranty box 8 has label 7.
    const int labelOf[9] = {0, 1, 2, 3, 4, 5, 6, 8, 7};
    for (int i = 1; i <= 8; ++i) {
        panel->addWidget(Label1[labelOf[i]], 1, i - 1);
        panel->addWidget(TxtArticulo[i], 2, i - 1);
    }
    // The description box takes the panel's spare width; the figures keep
    // room for what they hold.
    panel->setColumnStretch(1, 1);
    // Reference 14 digit widths, units and price 10 digit widths each, and description 24 'M'
    // widths, all taken from the window font.
    TxtArticulo[1]->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 14);
    for (int i : {3, 4})
        TxtArticulo[i]->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 10);
    TxtArticulo[2]->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 24);
    TxtNlinea = namedBox(FraInsertar, QStringLiteral("TxtNlinea"));
    TxtNlinea->setVisible(false);
    TxtUltimo_Art_Ins = namedBox(this, QStringLiteral("TxtUltimo_Art_Ins"));
    TxtUltimo_Art_Ins->setVisible(false);
    AceptarArticuloManual = pictureButton(FraInsertar, QStringLiteral("AceptarArticuloManual"),
                                          QStyle::SP_DialogOkButton, QStringLiteral("Aceptar la linea"));
    Command9 = pictureButton(FraInsertar, QStringLiteral("Command9"), QStyle::SP_DialogCancelButton,
                             QStringLiteral("Cancelar la linea (Esc)"));
    Command8 = pictureButton(FraInsertar, QStringLiteral("Command8"), QStyle::SP_DialogResetButton,
                             QStringLiteral("Quitar el IVA al precio (precio con IVA incluido)"));
    auto* panelButtons = new QHBoxLayout;
    panelButtons->addStretch();
    for (auto* b : {Command8, AceptarArticuloManual, Command9}) panelButtons->addWidget(b);
    // The panel's buttons sit right-aligned on row 3, across all eight box columns.
    panel->addLayout(panelButtons, 3, 0, 1, 8);

    // Layout of the whole window: header and customer on top, the lines in
    // the middle, the totals at the foot.
    auto* head = new QGridLayout;
    head->addWidget(Label7, 0, 0, 1, 2);
    head->addWidget(TxtFinal[0], 0, 2);
    head->addWidget(new QLabel(QStringLiteral("Fecha"), this), 1, 0);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(TxtFinal[2]);
    dateRow->addWidget(Command7);
    head->addLayout(dateRow, 1, 1);
    head->addWidget(new QLabel(QStringLiteral("Tipo"), this), 1, 2);
    head->addWidget(CmbTipo, 1, 3);
    head->addWidget(new QLabel(QStringLiteral("Forma de pago"), this), 1, 4);
    head->addWidget(CmbFormaPago, 1, 5);
    auto* customer = new QGridLayout;
    customer->addWidget(CmdBuscarCliente, 0, 0);
    customer->addWidget(TxtCliente[0], 0, 1);
    customer->addWidget(TxtCliente[1], 0, 2, 1, 3);
    customer->addWidget(TxtCliente[2], 0, 5);
    customer->addWidget(TxtCliente[3], 1, 1, 1, 2);
    customer->addWidget(TxtCliente[4], 1, 3);
    customer->addWidget(TxtCliente[5], 1, 4);
    customer->addWidget(TxtCliente[6], 1, 5);
    customer->addWidget(ChkRE, 2, 1, 1, 2);
    auto* lineButtons = new QVBoxLayout;
    for (auto* b : {Command1, Command2, Command3, Command4, Command5, CmdSubirLinea, CmdBajarLinea, Command6})
        lineButtons->addWidget(b);
    lineButtons->addStretch();
    auto* lines = new QHBoxLayout;
    // Only the line grid stretches; the serial-number grid and the button column keep their own
    // widths.
    lines->addWidget(DTA_Articulos, 1);
    lines->addWidget(DTA_NSerie);
    lines->addLayout(lineButtons);
    auto* foot = new QGridLayout;
    const QStringList totals = {QStringLiteral("Base Imp."), QStringLiteral("IVA"),
                                QStringLiteral("Retencion"), QStringLiteral("R.E."), QStringLiteral("TOTAL")};
    // Label i stands over TxtFinal[3+i]: base, VAT, withholding, surcharge, total. showTotals
    // fills the same boxes from the totals row's fields 0 to 4, so that row must come in this
    // order.
    for (int i = 0; i < 5; ++i) {
        foot->addWidget(new QLabel(totals.at(i), this), 0, i);
        foot->addWidget(TxtFinal[3 + i], 1, i);
    }
    auto* obs = new QHBoxLayout;
    obs->addWidget(new QLabel(QStringLiteral("Observaciones"), this));
    obs->addWidget(TxtFinal[8], 1);
    obs->addWidget(CmdCerrar);
    // The line panel sits between the lines and the totals, hidden until line entry shows it.
    auto* main = new QVBoxLayout(this);
    main->addLayout(head);
    main->addLayout(customer);
    main->addLayout(lines, 1);
    main->addWidget(FraInsertar);
    main->addLayout(foot);
    main->addLayout(obs);
}

void FrmAgregar::Form_Load() {
    QDir::setCurrent(dv::programFolder());
    // Hidden as designed, unless the installation switched the accounting on.
    Command6->setVisible(switchedOffMenusOn());
    // A kind already set by setKind is kept. Otherwise it comes from the list window when one
    // exists, else from the configured main table. A null result leaves kind_ unset, and
    // Actualizar_Datos2 then does nothing.
    if (!kind_) {
        const FrmPrincipal* list = dv::formIfExists<FrmPrincipal>();
        if (const DocumentKind* k = list ? list->kind() : kindForHeaderTable(state().T_Principal)) kind_ = k;
    }
    IvaPorDefecto = state().IVA_DEFAULT;
    RetencionPorDefecto = 0;
    // A missing or unreadable ControlGarantia counts as 0. In that case the warranty label and
    // grid caption are blanked and there is no default warranty; any other value sets the default
    // to "24".
    const auto garantia = dv::toInt16(state().ControlGarantia);
    if (garantia.value_or(0) == 0) {
        Label1[7]->setText(QString());
        dv::setGridCaption(DTA_Articulos, 0, QString());
        GarantiaPorDefecto.clear();
    } else {
        GarantiaPorDefecto = QStringLiteral("24");
    }
    ModificandoLinea = false;
    FormatoPrecio = priceFormat(state().Decimales);
    // The formatter captures the format by value, so the grid keeps it until the next load even if
    // FormatoPrecio changes.
    ADO_Facturas->setColumnFormatter(QStringLiteral("PREUNID"), [fmt = FormatoPrecio](const QVariant& v) {
        return dv::formatNumber(v.toDouble(), fmt);
    });
}

// The header and line controls write to the kind's tables. The serial grid is shown only for
// invoices with warranty control on. The caption is the given prefix followed by the number.
void FrmAgregar::setKind(const DocumentKind& kind, const QString& captionPrefix, qint64 number) {
    kind_ = &kind;
    ADO_NuevaFac->setUpdateTable(kind.headerTable);
    ADO_Facturas->setUpdateTable(kind.lineTable);
    // The serial numbers of a line are shown for invoices under warranty control.
    DTA_NSerie->setVisible(dv::toInt16(state().ControlGarantia).value_or(0) != 0 && kind.isInvoice());
    setCaption(captionPrefix + QString::number(number));
    Label7->setText(editorTitleFor(kind.headerTable));
}

void FrmAgregar::readHeader(const DocumentKind& kind, qint64 number) {
    // The six columns come in a fixed order, so field positions 0 to 5 mean number, date,
    // customer, type, payment method and observations. showHeader and beginNewDocument use those
    // positions. The number is bound as a parameter.
    ADO_NuevaFac->setRecordSource(
        QStringLiteral(
            "SELECT COD_FACTV, FECHA, CLIENTE, TIPO, FORMA_PAGO, OBSER FROM \"%1\" WHERE COD_FACTV = ?")
            .arg(kind.headerTable),
        {number});
    ADO_NuevaFac->refresh();
}

bool FrmAgregar::beginNewDocument(const DocumentKind& kind, qint64 number, const QString& captionPrefix) {
    ensureLoaded();
    // A held document that could not be stored stops the opening, and the editor keeps it.
    if (!finishDocument()) return false;
    // ValidoParaModificar stays false until a customer is chosen, so closing before that drops the
    // new header row instead of storing it.
    ValidoParaModificar = false;
    Modificar = false;
    setKind(kind, captionPrefix, number);
    readHeader(kind, number);
    // The new row gets the number, today's date in ISO form and "Contado"; the customer field
    // stays empty.
    ADO_NuevaFac->addNew();
    ADO_NuevaFac->setField(0, number);
    ADO_NuevaFac->setField(1, dv::isoDate(QDate::currentDate()));
    ADO_NuevaFac->setField(4, QStringLiteral("Contado"));
    // isNew_ and linesNumber_ tell storeDocumentHeader that this is a new document and the number
    // its lines are stored under.
    isNew_ = true;
    linesNumber_ = number;
    holdsDocument_ = true;
    showHeader();
    clearCustomer();
    for (auto* b : {Command1, Command2, Command3, Command4}) b->setEnabled(false);
    // Lines already stored under the new number (left by an earlier document)
    // are shown with their totals; otherwise the totals read 0.
    Actualizar_Datos2(QString::number(number));
    // With no lines found, the totals read "0". When lines exist, Actualizar_Datos2 has already
    // filled the totals through showTotals.
    if (ADO_Facturas->recordCount() == 0) {
        for (int i = 3; i <= 7; ++i) TxtFinal[i]->setText(QStringLiteral("0"));
    }
    return true;
}

bool FrmAgregar::openDocument(const DocumentKind& kind, qint64 number, const QString& captionPrefix) {
    ensureLoaded();
    if (!finishDocument()) return false;
    // An opened document counts as storable at once, and all four line buttons work from the
    // start.
    ValidoParaModificar = true;
    primeravez = false;
    Modificar = true;
    for (auto* b : {Command1, Command2, Command3, Command4}) b->setEnabled(true);
    setKind(kind, captionPrefix, number);
    readHeader(kind, number);
    isNew_ = false;
    linesNumber_ = number;
    // Only a number whose header row was found counts as held, so a missing row is never stored or
    // cancelled by finishDocument.
    holdsDocument_ = ADO_NuevaFac->recordCount() > 0;
    showHeader();
    // The customer row is read by the code the header holds. Agregar_Datos_Cliente then copies it
    // into the boxes, or clears them when no row is found.
    ADO_Clientes->setRecordSource(QStringLiteral("SELECT * FROM T_Clientes WHERE COD_CLI = ?"),
                                  {ADO_NuevaFac->field(2)});
    ADO_Clientes->refresh();
    Agregar_Datos_Cliente();
    Actualizar_Datos2(QString::number(number));
    return true;
}

void FrmAgregar::showHeader() {
    auto text = [this](int pos) {
        const QVariant v = ADO_NuevaFac->field(pos);
        return v.isNull() ? QString() : v.toString();
    };
    TxtFinal[0]->setText(text(0));
    TxtFinal[1]->setText(text(2));
    // An unreadable stored date is shown as its raw text, so documentDate refuses it when the
    // document is stored.
    const auto date = dv::parseDate(text(1));
    TxtFinal[2]->setText(date ? dv::formatDate(*date) : text(1));
    // A value that is not one of the choices (written elsewhere) is shown and
    // kept as it is, never blanked by a save.
    CmbTipo->setCurrentText(text(3));
    CmbFormaPago->setCurrentText(text(4));
    TxtFinal[8]->setText(text(5));
}

void FrmAgregar::clearCustomer() {
    for (int i = 0; i <= 6; ++i) TxtCliente[i]->clear();
}

void FrmAgregar::Agregar_Datos_Cliente() {
    // Fields 0 to 5 fill boxes 0 to 5 and field 9 the account box, going by the positions SELECT *
    // returns from T_Clientes. The chosen code is also written into the header row.
    if (ADO_Clientes->recordCount() > 0 && !ADO_Clientes->eof()) {
        for (int i = 0; i <= 5; ++i) {
            const QVariant v = ADO_Clientes->field(i);
            TxtCliente[i]->setText(v.isNull() ? QString() : v.toString());
        }
        const QVariant cuenta = ADO_Clientes->field(9);
        TxtCliente[6]->setText(cuenta.isNull() ? QString() : cuenta.toString());
        ADO_NuevaFac->setField(2, ADO_Clientes->field(0));
    } else {
        // The customer no longer exists: show none rather than the boxes of
        // the document shown before, and keep the code the document holds.
        clearCustomer();
    }
    // A nonzero RE checks ChkRE and writes "1" into the flag box, whose textChanged shows the
    // surcharge box, label and column. Anything unreadable counts as 0 and hides them.
    const bool recargo =
        dv::parseNumber(ADO_Clientes->field(QStringLiteral("RE")).toString()).value_or(0) != 0;
    ChkRE->setChecked(recargo);
    TxtCliente[7]->setText(recargo ? QStringLiteral("1") : QStringLiteral("0"));
    Command1->setEnabled(true);
    Command4->setEnabled(true);
    // From here on, closing stores the document, including a new one.
    ValidoParaModificar = true;
}

void FrmAgregar::setSurchargeShown(const QString& flag) {
    // Only "0" or "1" change the surcharge visibility. An empty or other flag text leaves it as it
    // is.
    if (flag != QLatin1String("0") && flag != QLatin1String("1")) return;
    const bool shown = flag == QLatin1String("1");
    TxtArticulo[7]->setVisible(shown);
    Label1[8]->setVisible(shown);
    dv::setGridColumnHidden(DTA_Articulos, 7, !shown);
}

void FrmAgregar::Actualizar_Datos2(const QString& numero) {
    // Without a kind there are no tables to read, so the lines and totals are left unchanged.
    if (!kind_) return;
    // Text that parses as a document number is bound as that number; otherwise the raw text is
    // bound. The lines come ordered by NLINEA, then ID.
    const QVariant number =
        parseDocumentNumber(numero) ? QVariant(*parseDocumentNumber(numero)) : QVariant(numero);
    ADO_Facturas->setRecordSource(
        QStringLiteral("SELECT * FROM \"%1\" WHERE COD_ART = ? ORDER BY NLINEA, ID").arg(kind_->lineTable),
        {number});
    ADO_Facturas->refresh();
    const BoundQuery totals = totalsQuery(*kind_, number.toLongLong());
    ADO_Articulos->setRecordSource(totals.sql, totals.params);
    ADO_Articulos->refresh();
    showTotals();
}

void FrmAgregar::showTotals() {
    // Fields 0 to 4 of the totals row go to boxes 3 to 7; a null field shows as an empty box.
    for (int i = 0; i < 5; ++i) TxtFinal[3 + i]->setText(totalText(ADO_Articulos->field(i)));
}

void FrmAgregar::Timer1_Timer() {
    Calendario->grow();
}

void FrmAgregar::Calendario_Pick(const QDate& date) {
    // Only CampoFecha 1, set by the date button, writes the picked date. The calendar folds and
    // focus returns to the date box either way.
    if (CampoFecha == 1) TxtFinal[2]->setText(dv::formatDate(date));
    Calendario->fold();
    TxtFinal[2]->setFocus(Qt::OtherFocusReason);
}

bool FrmAgregar::storeDocument() {
    const auto number = parseDocumentNumber(TxtFinal[0]->text());
    // A wrong number or date returns false, which keeps the editor open for correction.
    // documentDate gives its own message.
    if (!number) {
        dv::msgBox(QStringLiteral("El numero de documento no es correcto."), dv::MsgButtons::Ok,
                   dv::MsgIcon::Exclamation, kNumberTitle);
        return false;
    }
    const auto date = documentDate();
    if (!date) return false;
    // A line still open in the panel is stored when it passes the accept
    // checks (with its number and stock movement), under the number the
    // document's lines are under; the header then takes them along.
    if (lineEntryOpen()) storePanelLine(true);
    // Empty type, payment method and observations are stored as null, not as empty text.
    auto orNull = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
    DocumentHeader h;
    h.number = *number;
    h.fecha = dv::isoDate(*date);
    h.cliente = ADO_NuevaFac->field(2);
    h.tipo = orNull(CmbTipo->currentText());
    h.formaPago = orNull(CmbFormaPago->currentText());
    h.obser = orNull(TxtFinal[8]->text());
    const dv::Outcome r = storeDocumentHeader(companyDb(), *kind_, h, linesNumber_, isNew_);
    // A number already in use returns false, so the user can change it and close again.
    if (r.is(StoreRefusal::NumberInUse)) {
        dv::msgBox(r.message(), dv::MsgButtons::Ok, dv::MsgIcon::Exclamation, kNumberTitle);
        return false;
    }
    if (!r) {
        const QString failed = QStringLiteral("No se ha podido guardar el documento %1.").arg(*number);
        dv::msgBox(failed + QStringLiteral("\r\n") + dv::cause(r), dv::MsgButtons::Ok, dv::MsgIcon::Critical,
                   kNumberTitle);
        return true;  // nothing more the user can do here; the message says it was not stored
    }
    // After a store the document is no longer new, and its lines count as being under the number
    // just stored. Later stores and line reloads then use that number.
    isNew_ = false;
    linesNumber_ = *number;
    return true;
}

std::optional<QDate> FrmAgregar::documentDate(bool quiet) {
    const auto date = dv::parseDate(TxtFinal[2]->text().trimmed());
    // Surrounding spaces are ignored. In quiet mode a bad date gives no message and no focus
    // change.
    if (date || quiet) return date;
    dv::msgBox(QStringLiteral("La fecha del documento no es correcta."), dv::MsgButtons::Ok,
               dv::MsgIcon::Exclamation, QStringLiteral("Fecha"));
    TxtFinal[2]->setFocus(Qt::OtherFocusReason);
    return std::nullopt;
}

bool FrmAgregar::finishDocument() {
    // With nothing held or no kind, finishing succeeds at once, so a second call after a finish
    // does nothing.
    if (!holdsDocument_ || !kind_) return true;
    if (ValidoParaModificar) {
        // Only a storable document is written; a failed store returns false and leaves everything
        // held.
        if (!storeDocument()) return false;
    }
    endLineEntry();
    // Pending edits are dropped on all three controls. For a new document that never got a
    // customer, this discards its added header row.
    ADO_NuevaFac->cancelUpdate();
    ADO_Facturas->cancelUpdate();
    ADO_Articulos->cancelUpdate();
    holdsDocument_ = false;
    return true;
}

bool FrmAgregar::Form_QueryUnload() {
    return finishDocument();
}

void FrmAgregar::Form_Unload() {
    FrmPrincipal* list = dv::formIfExists<FrmPrincipal>();
    if (!list) return;
    list->Command1_Click();
    // An Ultima_Seleccion of 0 moves nothing; otherwise the list moves to row Ultima_Seleccion
    // minus 1, so 3 selects row 2. The list is then re-enabled and its refresh timer restarted.
    if (list->Ultima_Seleccion != 0) list->ADO_Listado->moveTo(list->Ultima_Seleccion - 1);
    list->setEnabled(true);
    list->TimerRefresh->start();
}

}  // namespace dunvar
