/*
 * Edits one purchase invoice in three parts: a header row in ADO_Facturas, its rate lines in
 * ADO_Articulos and their totals in ADO_Total. A caller opens an invoice with beginNewInvoice or
 * openInvoice; both first finish the invoice already held and then load the lines through
 * setUpLines. A line is entered with Nuevo or Modificar, which unlock the line boxes, and is
 * accepted with the same button through storeLine, which stores it and reads the lines and totals
 * again. Closing the window or switching invoice goes through finishInvoice: it stores the pending
 * line and the header, or drops the lines of a new invoice that was never valid. It refuses to
 * close while a store fails.
 */
#include "purchases/FrmFactComp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSqlRecord>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "masterdata/FrmBuscarCliente.h"
#include "platform/DataControl.h"
#include "platform/DataEntry.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/GridView.h"
#include "platform/Spanish.h"
#include "purchases/FrmListadoFC.h"
#include "purchases/PurchaseInvoices.h"
#include "shell/ProgramState.h"
#include "windowparts/ControlFactories.h"

namespace dunvar {

namespace {

// The rate-line boxes in the order the line rule reads them, and the ones
// unlocked while a line is entered.
constexpr int kLineBoxes[7] = {3, 5, 10, 4, 9, 11, 6};
// The order matches the columns of ADO_Total that showSums reads and the captions in buildSums:
// base, IVA, retention, surcharge, total.
constexpr int kSumBoxes[5] = {14, 13, 12, 15, 7};

const QString kLineTitle = QStringLiteral("Linea de Factura");
const QString kInvoiceTitle = QStringLiteral("Factura de Compras");

// A null field shows as an empty box rather than "0"; the helpers below keep the same rule.
QString valueText(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}
QString percentText(const QVariant& v) {
    return v.isNull() ? QString() : dv::toSpanishText(v.toDouble());
}
QString baseText(const QVariant& v) {
    return v.isNull() ? QString() : dv::Money::fromVariant(v).toPlainText();
}
QString amountText(const QVariant& v) {
    return v.isNull() ? QString() : rateAmountText(dv::Money::fromVariant(v));
}

}  // namespace

FrmFactComp::FrmFactComp() {
    setObjectName(QStringLiteral("FrmFactComp"));
    ADO_Facturas = companyDataControl(this, QStringLiteral("ADO_Facturas"));
    ADO_Articulos = companyDataControl(this, QStringLiteral("ADO_Articulos"));
    ADO_Total = companyDataControl(this, QStringLiteral("ADO_Total"));
    buildControls();
    resize(900, 580);
}

void FrmFactComp::buildControls() {
    // All sixteen boxes are made before the group builders, which place them by index; each one
    // gets the focus and key handling in eventFilter.
    for (int i = 0; i < 16; ++i) {
        TxtFinal[i] = new QLineEdit(this);
        TxtFinal[i]->setObjectName(QStringLiteral("TxtFinal_%1").arg(i));
        dv::installCommaForDot(TxtFinal[i]);
        TxtFinal[i]->installEventFilter(this);
    }
    auto* title =
        windowHeading(this, QStringLiteral("Label7"), QStringLiteral("DETALLADO DE FACTURAS DE COMPRAS"));

    CmdCerrar = pictureButton(this, QStringLiteral("CmdCerrar"), QStyle::SP_DialogCloseButton,
                              QStringLiteral("Cerrar esta ventana"));
    connect(CmdCerrar, &QPushButton::clicked, this, [this] { unloadForm(); });
    LblAyuda = new QLabel(
        QStringLiteral(
            "Paso 1: Rellenar \"Datos Factura\" | Paso 2: Seleccionar Proveedor. | Paso 3: Completar "
            "Detallado de Factura. | Pulsar ENTER en las distintas cajas de porcentajes."),
        this);
    LblAyuda->setObjectName(QStringLiteral("LblAyuda"));
    LblAyuda->setWordWrap(true);

    auto* top = new QHBoxLayout;
    top->addWidget(buildHeader(), 3);
    top->addWidget(buildSupplier(), 4);
    auto* main = new QVBoxLayout(this);
    main->addWidget(title);
    main->addLayout(top);
    main->addWidget(buildLines(), 1);
    auto* foot = new QHBoxLayout;
    foot->addWidget(buildSums(), 1);
    foot->addWidget(CmdCerrar, 0, Qt::AlignBottom);
    main->addLayout(foot);
    main->addWidget(LblAyuda);

    // The calendar floats over the window under the date box.
    Calendario = new DropCalendar(this, {.design = {290, 184}});
    Timer1 = Calendario->timer();
    connect(Calendario, &QCalendarWidget::clicked, this, &FrmFactComp::Calendario_Pick);
    connect(Command3, &QPushButton::clicked, this, [this] {
        // Tells Calendario_Pick that the pick goes into the date box.
        CampoFecha = 1;
        // Today's day and month in the fiscal year.
        const QDate today = QDate::currentDate();
        // A day that does not exist in the fiscal year, such as the leap day, makes the date
        // invalid, and the calendar opens on today instead.
        const QDate start(state().fiscalYear().toInt(), today.month(), today.day());
        Calendario->drop(start.isValid() ? start : today,
                         TxtFinal[2]->mapTo(this, QPoint(0, TxtFinal[2]->height())));
    });

    // The lookup writes the supplier code into the header row; the hidden box
    // follows it.
    connect(ADO_Facturas->model(), &QAbstractItemModel::dataChanged, this,
            [this] { TxtFinal[1]->setText(valueText(ADO_Facturas->field(2))); });
    connect(ADO_Articulos, &dv::DataControl::currentChanged, this, [this] { showCurrentLine(); });
    // The hidden supplier box 7 holds the surcharge flag, and only the text "1" counts as true.
    connect(TxtCliente[7], &QLineEdit::textChanged, this,
            [this](const QString& flag) { AcogidoRE = flag == QLatin1String("1"); });

    dv::setEnterChain({TxtFinal[0], TxtFinal[2], TxtDet[0], CmbTipo});
    // The line chain follows the base and the three percentages, then the line button.
    dv::setEnterChain({TxtFinal[3], TxtFinal[5], TxtFinal[4], TxtFinal[11], CmdNuevo});
    // Enter on the line button starts or accepts a line, as a click does.
    dv::onEnter(CmdNuevo, [this] {
        CmdNuevo_Click();
        return false;
    });
    // The line boxes stay locked until Nuevo or Modificar opens a line.
    setLineBoxesLocked(true);
}

QWidget* FrmFactComp::buildHeader() {
    auto* frame = new QGroupBox(QStringLiteral("Datos Factura"), this);
    frame->setObjectName(QStringLiteral("FraDatos"));
    TxtDet[0] = new QLineEdit(frame);
    TxtDet[0]->setObjectName(QStringLiteral("TxtDet_0"));
    CmbTipo = new QComboBox(frame);
    CmbTipo->setObjectName(QStringLiteral("CmbTipo"));
    CmbTipo->setEditable(true);
    CmbTipo->addItems(expenseTypes());
    Combo1 = new QComboBox(frame);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->addItems({QStringLiteral("Venta"), QStringLiteral("Alquiler")});
    // The sale or rental choice is hidden but still loaded by openInvoice.
    Combo1->setVisible(false);
    Command3 =
        pictureButton(frame, QStringLiteral("Command3"), QStyle::SP_ArrowDown, QStringLiteral("Calendario"));
    // The job and its calendar button stay hidden; the button does nothing.
    Command1 = pictureButton(frame, QStringLiteral("Command1"), QStyle::SP_ArrowDown);
    Command1->setVisible(false);
    // Box 8 holds the job (OBRA) and box 1 the supplier code; both are filled and read but never
    // shown.
    TxtFinal[8]->setVisible(false);
    TxtFinal[1]->setVisible(false);

    auto* g = new QGridLayout(frame);
    g->addWidget(new QLabel(QStringLiteral("FACTURA Nr."), frame), 0, 0);
    g->addWidget(TxtFinal[0], 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Fecha"), frame), 1, 0);
    auto* date = new QHBoxLayout;
    date->addWidget(TxtFinal[2], 1);
    date->addWidget(Command3);
    g->addLayout(date, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Nº de F. Compras"), frame), 2, 0);
    g->addWidget(TxtDet[0], 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Tipo Gasto"), frame), 3, 0);
    g->addWidget(CmbTipo, 3, 1);
    return frame;
}

QWidget* FrmFactComp::buildSupplier() {
    auto* frame = new QGroupBox(QStringLiteral("Proveedor"), this);
    frame->setObjectName(QStringLiteral("FraProveedor"));
    for (int i = 0; i < 9; ++i) {
        TxtCliente[i] = new QLineEdit(frame);
        TxtCliente[i]->setObjectName(QStringLiteral("TxtCliente_%1").arg(i));
        TxtCliente[i]->setReadOnly(true);
    }
    // Boxes 0, 6, 7 and 8 are hidden; box 7 feeds AcogidoRE.
    for (int i : {0, 6, 7, 8}) TxtCliente[i]->setVisible(false);
    ChkRE = new QCheckBox(QStringLiteral("Acogido al RE"), frame);
    ChkRE->setObjectName(QStringLiteral("ChkRE"));
    // The box ignores clicks and takes no focus, so it cannot be toggled by hand.
    ChkRE->setAttribute(Qt::WA_TransparentForMouseEvents);  // shows the supplier's scheme only
    ChkRE->setFocusPolicy(Qt::NoFocus);
    CmdBuscarCliente = pictureButton(frame, QStringLiteral("CmdBuscarCliente"),
                                     QStyle::SP_FileDialogContentsView, QStringLiteral("Buscar proveedor"));
    connect(CmdBuscarCliente, &QPushButton::clicked, this, [this] { CmdBuscarCliente_Click(); });

    auto* g = new QGridLayout(frame);
    g->addWidget(CmdBuscarCliente, 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Nombre"), frame), 0, 1);
    g->addWidget(TxtCliente[1], 0, 2, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("NIF"), frame), 1, 1);
    g->addWidget(TxtCliente[2], 1, 2);
    g->addWidget(ChkRE, 1, 3, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Domicilio"), frame), 2, 1);
    g->addWidget(TxtCliente[3], 2, 2, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("C.P."), frame), 3, 1);
    g->addWidget(TxtCliente[4], 3, 2);
    g->addWidget(new QLabel(QStringLiteral("Poblacion"), frame), 3, 3);
    g->addWidget(TxtCliente[5], 3, 4);
    g->setColumnStretch(2, 1);
    g->setColumnStretch(4, 2);
    return frame;
}

QWidget* FrmFactComp::buildLines() {
    auto* frame = new QGroupBox(QStringLiteral("Detallado de la Factura"), this);
    frame->setObjectName(QStringLiteral("FraDetalle"));
    const QStringList captions = {QStringLiteral(" Base Imp."),  QStringLiteral(" % I.V.A."),
                                  QStringLiteral(" Cant. IVA"),  QStringLiteral(" %Ret"),
                                  QStringLiteral(" Cant. Ret."), QStringLiteral(" % R.E."),
                                  QStringLiteral(" Cant R.E.")};
    auto* boxes = new QGridLayout;
    // The columns follow kLineBoxes: base, IVA %, IVA amount, retention %, retention amount,
    // surcharge %, surcharge amount.
    for (int i = 0; i < 7; ++i) {
        boxes->addWidget(new QLabel(captions.at(i), frame), 0, i);
        boxes->addWidget(TxtFinal[kLineBoxes[i]], 1, i);
        TxtFinal[kLineBoxes[i]]->setAlignment(Qt::AlignRight);
    }
    TxtCodArt = new QLineEdit(frame);
    TxtCodArt->setObjectName(QStringLiteral("TxtCodArt"));
    TxtCodArt->setVisible(false);

    DTA_Articulos = new QTableView(frame);
    DTA_Articulos->setObjectName(QStringLiteral("DTA_Articulos"));
    dv::bindGrid(ADO_Articulos, DTA_Articulos,
                 {{"COD_ART", "COD_ART"},
                  {"BASE", "Base Imp."},
                  {"IVA", "IVA"},
                  {"C_IVA", "Cant. IVA"},
                  {"RET", "Ret."},
                  {"C_RET", "Cant. Ret."},
                  {"REFC", "R.E."},
                  {"C_REFC", "Cant. R.E."}});
    DTA_Articulos->horizontalHeader()->setStretchLastSection(true);
    DTA_Articulos->horizontalHeader()->setDefaultSectionSize(85);
    // The four amount columns are shown through sumText; the percentage columns keep the model's
    // text.
    for (const char* amount : {"BASE", "C_IVA", "C_RET", "C_REFC"})
        ADO_Articulos->setColumnFormatter(QString::fromLatin1(amount),
                                          [](const QVariant& v) { return sumText(v); });

    CmdNuevo =
        pictureButton(frame, QStringLiteral("CmdNuevo"), QStyle::SP_FileIcon, {}, QStringLiteral("Nuevo"));
    CmdModificar = pictureButton(frame, QStringLiteral("CmdModificar"), QStyle::SP_FileIcon, {},
                                 QStringLiteral("Modificar"));
    CmdBorrar =
        pictureButton(frame, QStringLiteral("CmdBorrar"), QStyle::SP_FileIcon, {}, QStringLiteral("Borrar"));
    Command2 = pictureButton(frame, QStringLiteral("Command2"), QStyle::SP_FileIcon, {},
                             QStringLiteral("Actualizar"));
    CmdCalcularCantidades = pictureButton(frame, QStringLiteral("CmdCalcularCantidades"),
                                          QStyle::SP_BrowserReload, QStringLiteral("Calcular cantidades"));
    // Enabled only while a line is entered, by setEntry.
    CmdCalcularCantidades->setEnabled(false);
    connect(CmdNuevo, &QPushButton::clicked, this, [this] { CmdNuevo_Click(); });
    connect(CmdModificar, &QPushButton::clicked, this, [this] { CmdModificar_Click(); });
    connect(CmdBorrar, &QPushButton::clicked, this, [this] { CmdBorrar_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(CmdCalcularCantidades, &QPushButton::clicked, this, [this] { CmdCalcularCantidades_Click(); });

    auto* buttons = new QVBoxLayout;
    for (auto* b : {CmdNuevo, CmdModificar, CmdBorrar, Command2, CmdCalcularCantidades})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* row = new QHBoxLayout;
    row->addWidget(DTA_Articulos, 1);
    row->addLayout(buttons);
    auto* v = new QVBoxLayout(frame);
    v->addLayout(boxes);
    v->addLayout(row, 1);
    return frame;
}

QWidget* FrmFactComp::buildSums() {
    auto* frame = new QWidget(this);
    const QStringList captions = {QStringLiteral("Tot. Base Imp."), QStringLiteral("Tot. IVA"),
                                  QStringLiteral("Tot. Ret."), QStringLiteral("Tot. R.EQ."),
                                  QStringLiteral("Total Factura")};
    auto* g = new QGridLayout(frame);
    g->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 5; ++i) {
        QLineEdit* box = TxtFinal[kSumBoxes[i]];
        // The five sum boxes are always locked and show 0 until totals are read.
        dv::setFilledByProgram(box, true, QStringLiteral("Lo calcula el programa con las lineas"));
        box->setAlignment(Qt::AlignRight);
        box->setText(QStringLiteral("0"));
        g->addWidget(new QLabel(captions.at(i), frame), 0, i);
        g->addWidget(box, 1, i);
    }
    QFont bold = TxtFinal[7]->font();
    bold.setBold(true);
    TxtFinal[7]->setFont(bold);
    return frame;
}

void FrmFactComp::Form_Load() {
    // Loading makes the program folder the working directory.
    QDir::setCurrent(dv::programFolder());
}

void FrmFactComp::keepInView() {
    // The main window cascades its children: this one is tall enough to
    // reach past the bottom, so it moves up and left until it fits.
    QMdiSubWindow* sub = subWindow();
    if (!sub || !mdiArea()) return;
    const QSize room = mdiArea()->viewport()->size();
    // For example, with an area 600 px tall and the window 500 px tall at y = 300, the new y is
    // max(0, min(300, 100)) = 100. A window taller than the area goes to 0.
    sub->move(qMax(0, qMin(sub->x(), room.width() - sub->width())),
              qMax(0, qMin(sub->y(), room.height() - sub->height())));
}

// ---- Opening ----------------------------------------------------------------------

void FrmFactComp::readHeader(qint64 number) {
    ADO_Facturas->setRecordSource(QStringLiteral("SELECT * FROM T_FACTCOMPRAS WHERE COD_FACTC = ?"),
                                  {number});
    ADO_Facturas->refresh();
}

// From here on the window holds an invoice, so finishInvoice will act on it and a new line can be
// started.
void FrmFactComp::setUpLines(qint64 number, const QString& captionPrefix) {
    linesNumber_ = number;
    holdsInvoice_ = true;
    setCaption(captionPrefix + QString::number(number));
    keepInView();
    setEntry(LineEntry::None);
    readLines();
}

bool FrmFactComp::beginNewInvoice(qint64 number, const QString& captionPrefix) {
    // The invoice already held is finished first; if that is refused, the window stays on it.
    ensureLoaded();
    if (!finishInvoice()) return false;
    // While ValidoParaModificar stays false, finishInvoice drops the lines of this new invoice
    // instead of storing its header.
    ValidoParaModificar = false;
    Modificar = false;
    readHeader(number);
    // The new header row gets the number in field 0 and today's ISO date in field 1; it is
    // cancelled when the invoice is finished.
    ADO_Facturas->addNew();
    ADO_Facturas->setField(0, number);
    ADO_Facturas->setField(1, dv::isoDate(QDate::currentDate()));
    isNew_ = true;
    TxtFinal[0]->setReadOnly(false);
    TxtFinal[0]->setText(QString::number(number));
    TxtFinal[1]->clear();
    TxtFinal[2]->setText(dv::formatDate(QDate::currentDate()));
    TxtFinal[8]->clear();
    TxtDet[0]->clear();
    CmbTipo->setCurrentIndex(-1);
    CmbTipo->setEditText(QString());
    clearSupplier();
    setUpLines(number, captionPrefix);
    return true;
}

bool FrmFactComp::openInvoice(qint64 number, const QString& captionPrefix) {
    ensureLoaded();
    if (!finishInvoice()) return false;
    readHeader(number);
    // No row means the invoice was deleted after the list was read.
    if (ADO_Facturas->recordCount() == 0) {
        showError(kInvoiceTitle, QStringLiteral("La factura %1 ya no existe.").arg(number));
        return false;
    }
    // The supplier decides the surcharge of the lines added next: an invoice
    // whose supplier cannot be read is not opened without it.
    const auto suppliers =
        dv::sqlRecords(companyDb(), QStringLiteral("SELECT * FROM T_Proveedores WHERE COD_PRO = ?"),
                       {ADO_Facturas->field(2)});
    // Only a failed read stops the opening; a supplier that is not found leaves the supplier boxes
    // empty.
    if (!suppliers) {
        showError(kInvoiceTitle,
                  QStringLiteral("No se ha podido leer el proveedor de la factura %1.").arg(number),
                  suppliers.outcome().detail());
        return false;
    }
    ValidoParaModificar = true;
    primeravez = false;
    Modificar = true;
    isNew_ = false;
    // A stored invoice keeps its number: its lines are stored under it.
    TxtFinal[0]->setReadOnly(true);
    TxtFinal[0]->setText(valueText(ADO_Facturas->field(QStringLiteral("COD_FACTC"))));
    TxtFinal[1]->setText(valueText(ADO_Facturas->field(2)));
    const QString fecha = valueText(ADO_Facturas->field(QStringLiteral("FECHA")));
    const auto date = dv::parseDate(fecha);
    // A stored date that does not parse is shown as it was stored.
    TxtFinal[2]->setText(date ? dv::formatDate(*date) : fecha);
    TxtFinal[8]->setText(valueText(ADO_Facturas->field(QStringLiteral("OBRA"))));
    TxtDet[0]->setText(valueText(ADO_Facturas->field(QStringLiteral("NFACT"))));
    CmbTipo->setCurrentText(valueText(ADO_Facturas->field(QStringLiteral("GASTO"))));
    Combo1->setCurrentText(valueText(ADO_Facturas->field(QStringLiteral("TIPO"))));
    // The supplier's boxes are filled by the same hand-off the lookup makes,
    // without taking over a lookup the user may have open for another window.
    clearSupplier();
    if (!suppliers->isEmpty()) applyHandOff(supplierIntoPurchase(suppliers->first()));
    setUpLines(number, captionPrefix);
    return true;
}

void FrmFactComp::clearSupplier() {
    for (QLineEdit* box : TxtCliente) box->clear();
    ChkRE->setChecked(false);
}

// ---- Supplier -----------------------------------------------------------------------

void FrmFactComp::CmdBuscarCliente_Click() {
    // The static fields tell the lookup which table to search and which caller it serves.
    FrmBuscarCliente::Tabla = QStringLiteral("T_Proveedores");
    FrmBuscarCliente::Llamado = QStringLiteral("FactCompras");
    FrmBuscarCliente* lookup = dv::form<FrmBuscarCliente>();
    lookup->showAndActivate();
    // When the lookup closes, the invoice comes back to the front rather than
    // the list it disabled.
    connect(lookup, &QObject::destroyed, this, [this] {
        // The timer lets the lookup finish closing before the invoice is raised, and does so only
        // while an invoice is still held.
        if (holdsInvoice_) QTimer::singleShot(0, this, [this] { showAndActivate(); });
    });
}

// ---- Lines --------------------------------------------------------------------------

void FrmFactComp::readLines(std::optional<qint64> current) {
    const BoundQuery lines = rateLinesQuery(linesNumber_);
    ADO_Articulos->setRecordSource(lines.sql, lines.params);
    ADO_Articulos->refresh();
    // After reading, the grid moves back to the line with this id when one is given.
    if (current) ADO_Articulos->find(QStringLiteral("ID_LINEA"), *current);
    const BoundQuery sums = invoiceSumsQuery(linesNumber_);
    ADO_Total->setRecordSource(sums.sql, sums.params);
    ADO_Total->refresh();
    showSums();
    showCurrentLine();
}

void FrmFactComp::showSums() {
    for (int i = 0; i < 5; ++i) {
        const QVariant v = ADO_Total->field(i);
        // A null total, as with no lines, shows an empty box.
        TxtFinal[kSumBoxes[i]]->setText(v.isNull() ? QString() : dv::Money::fromVariant(v).toCurrency(2));
    }
}

void FrmFactComp::showCurrentLine() {
    if (lineEntryOpen()) return;  // the boxes hold the line being entered
    const auto field = [this](const char* name) { return ADO_Articulos->field(QString::fromLatin1(name)); };
    TxtFinal[3]->setText(baseText(field("BASE")));
    TxtFinal[5]->setText(percentText(field("IVA")));
    TxtFinal[10]->setText(amountText(field("C_IVA")));
    TxtFinal[4]->setText(percentText(field("RET")));
    TxtFinal[9]->setText(amountText(field("C_RET")));
    TxtFinal[11]->setText(percentText(field("REFC")));
    TxtFinal[6]->setText(amountText(field("C_REFC")));
    TxtCodArt->setText(valueText(field("COD_ART")));
}

void FrmFactComp::setLineBoxesLocked(bool locked) {
    for (int i : kLineBoxes)
        dv::setFilledByProgram(TxtFinal[i], locked,
                               QStringLiteral("Pulse \"Nuevo\" para escribir una linea"));
}

void FrmFactComp::setEntry(LineEntry entry) {
    entry_ = entry;
    const bool entering = entry != LineEntry::None;
    setLineBoxesLocked(!entering);
    // The same button starts a line and then accepts it.
    CmdNuevo->setText(entering ? QStringLiteral("Aceptar") : QStringLiteral("Nuevo"));
    CmdCalcularCantidades->setEnabled(entering);
    // While a line is entered the grid stays on it, so that the line accepted
    // is the line that was started.
    CmdBorrar->setEnabled(!entering);
    CmdModificar->setEnabled(!entering);
    DTA_Articulos->setEnabled(!entering);
    // Leaving the entry clears the line id, so the next stored line is added rather than replacing
    // one.
    if (!entering) changingLine_.reset();
}

bool FrmFactComp::CmdNuevo_Click() {
    // Without an invoice there is nothing to add lines to.
    if (!holdsInvoice_) return false;
    if (!lineEntryOpen()) {
        setEntry(LineEntry::Adding);
        for (int i : kLineBoxes) TxtFinal[i]->clear();
        // A new line starts with the invoice number as its article code.
        TxtCodArt->setText(QString::number(linesNumber_));
        TxtFinal[3]->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // The second press stores the line typed into the boxes.
    return storeLine();
}

bool FrmFactComp::storeLine() {
    QStringList texts;
    // The texts go in kLineBoxes order, as rateLineFromTexts reads them.
    for (int i : kLineBoxes) texts << TxtFinal[i]->text();
    const dv::Result<RateLine> line = rateLineFromTexts(texts);
    if (!line) {
        showError(kLineTitle, line.message());
        return false;
    }
    // changingLine_ is empty when adding and holds the line's id when changing.
    const dv::Result<qint64> stored = storeRateLine(companyDb(), linesNumber_, *line, changingLine_);
    if (!stored) {
        showError(kLineTitle, stored.message(), stored.outcome().detail());
        return false;
    }
    // The entry is closed before reading, because showCurrentLine leaves the boxes alone while a
    // line is open; the grid then returns to the stored line.
    setEntry(LineEntry::None);
    readLines(stored.value());
    return true;
}

void FrmFactComp::CmdModificar_Click() {
    if (!holdsInvoice_ || lineEntryOpen() || ADO_Articulos->currentRow() < 0) return;
    // The id is read while the grid is still on the chosen line; setEntry keeps changingLine_ for
    // any entry other than None.
    const qint64 id = ADO_Articulos->field(QStringLiteral("ID_LINEA")).toLongLong();
    setEntry(LineEntry::Changing);
    changingLine_ = id;
    // The boxes keep the chosen line's values for editing.
    TxtFinal[3]->setFocus(Qt::OtherFocusReason);
}

void FrmFactComp::CmdBorrar_Click() {
    if (ADO_Articulos->recordCount() == 0 || ADO_Articulos->currentRow() < 0) {
        dv::msgBox(QStringLiteral("No hay nada que eliminar."), dv::MsgButtons::Ok, dv::MsgIcon::Exclamation,
                   QStringLiteral("Ostrelo"));
        return;
    }
    // Only a Yes answer deletes the line.
    if (dv::msgBox(QStringLiteral("¿Desea borrar el registro seleccionado?."), dv::MsgButtons::YesNo,
                   dv::MsgIcon::Question, QStringLiteral("Borrar Registro")) != dv::MsgResult::Yes)
        return;
    const dv::Outcome o =
        deleteRateLine(companyDb(), ADO_Articulos->field(QStringLiteral("ID_LINEA")).toLongLong());
    // A failed delete is reported, and the lines are still read again.
    if (!o) showError(QStringLiteral("Borrar Registro"), o.message(), o.detail());
    Command2_Click();
}

void FrmFactComp::Command2_Click() {
    // The header boxes keep what the user typed; the lines and sums are read again.
    if (!holdsInvoice_ || lineEntryOpen()) return;
    const QVariant current = ADO_Articulos->field(QStringLiteral("ID_LINEA"));
    // The line that was current is chosen again after reading, or none when there was none.
    readLines(current.isNull() ? std::nullopt : std::optional<qint64>(current.toLongLong()));
}

void FrmFactComp::recompute(int percentBox, int amountBox) {
    // The amount is replaced only when computedAmountText gives one; empty base and amount boxes
    // then become "0".
    if (auto amount = computedAmountText(TxtFinal[3]->text(), TxtFinal[percentBox]->text()))
        TxtFinal[amountBox]->setText(*amount);
    fillEmptyAmounts();
}

void FrmFactComp::fillEmptyAmounts() {
    // The base and the three amounts; the percentage boxes are left as typed.
    for (int i : {3, 10, 9, 6}) {
        if (TxtFinal[i]->text().isEmpty()) TxtFinal[i]->setText(QStringLiteral("0"));
    }
}

void FrmFactComp::CmdCalcularCantidades_Click() {
    recompute(5, 10);
    recompute(4, 9);
    recompute(11, 6);
}

bool FrmFactComp::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::FocusIn) {
        // The whole text is selected so that typing replaces it.
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
    } else if (box && event->type() == QEvent::KeyRelease && !box->isReadOnly()) {
        // Every key released in a percentage box recomputes its amount.
        if (box == TxtFinal[5]) recompute(5, 10);
        if (box == TxtFinal[4]) recompute(4, 9);
        if (box == TxtFinal[11]) recompute(11, 6);
    }
    // Every event still goes on to the base class.
    return dv::Form::eventFilter(watched, event);
}

// ---- Calendar -----------------------------------------------------------------------

void FrmFactComp::Calendario_Pick(const QDate& date) {
    // Only a pick made for the date box writes it; the calendar folds either way.
    if (CampoFecha == 1) TxtFinal[2]->setText(dv::formatDate(date));
    Calendario->fold();
}

// ---- Closing ------------------------------------------------------------------------

void FrmFactComp::showError(const QString& title, const QString& message, const QString& detail) {
    // When there is a detail, it is added on a new line under the message.
    dv::msgBox(detail.isEmpty() ? message : message + QStringLiteral("\r\n") + detail, dv::MsgButtons::Ok,
               dv::MsgIcon::Exclamation, title);
}

bool FrmFactComp::storeHeader() {
    // A number or date that does not parse keeps the invoice held with its message.
    const auto number = parseDocumentNumber(TxtFinal[0]->text());
    if (!number) {
        showError(kInvoiceTitle, QStringLiteral("El numero de factura no es correcto."));
        return false;
    }
    const auto date = dv::parseDate(TxtFinal[2]->text().trimmed());
    if (!date) {
        showError(kInvoiceTitle, QStringLiteral("La fecha de la factura no es correcta (dd/mm/aaaa)."));
        return false;
    }
    PurchaseHeader h;
    h.number = *number;
    h.fecha = *date;
    h.proveedor = ADO_Facturas->field(2);
    h.nfact = TxtDet[0]->text().trimmed();
    h.gasto = CmbTipo->currentText();
    // The old linesNumber_ and isNew_ go with the header; after success the typed number becomes
    // the one the lines are read under.
    const dv::Outcome o = storePurchaseHeader(companyDb(), h, linesNumber_, isNew_);
    if (!o) {
        showError(kInvoiceTitle, o.message(), o.detail());
        return false;
    }
    isNew_ = false;
    linesNumber_ = *number;
    return true;
}

bool FrmFactComp::finishInvoice() {
    // With no invoice held there is nothing to store, and the window may close.
    if (!holdsInvoice_) return true;
    if (ValidoParaModificar) {
        // A line still being entered is stored with the invoice, or the
        // editor stays open on it with its message.
        if (lineEntryOpen() && !storeLine()) return false;
        if (!storeHeader()) return false;
    } else if (isNew_) {
        // A failed drop is reported, but the invoice is still released.
        const dv::Outcome o = dropUnsavedInvoiceLines(companyDb(), linesNumber_);
        if (!o) showError(kInvoiceTitle, o.message(), o.detail());
    }
    setEntry(LineEntry::None);
    // Drops the header row added by beginNewInvoice, or any edits left in the header control.
    ADO_Facturas->cancelUpdate();
    holdsInvoice_ = false;
    return true;
}

bool FrmFactComp::Form_QueryUnload() {
    // The window refuses to close while the invoice cannot be finished.
    return finishInvoice();
}

void FrmFactComp::Form_Unload() {
    FrmListadoFC* list = dv::formIfExists<FrmListadoFC>();
    if (!list) return;
    // Re-enables the purchase invoice list and restarts its refresh timer.
    list->setEnabled(true);
    list->TimerRefresh->start();
}

}  // namespace dunvar
