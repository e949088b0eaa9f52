/*
 * Builds the field selection window in code, placing each widget by twip coordinates through the
 * small helpers below and wiring its buttons to the click handlers. loadCatalogue fills the field
 * and amount boxes and the parallel tables from a catalogue. choice reads the ticked boxes, the
 * checked sort option and the criteria boxes into a ListingChoice, which CmdListar_Click passes to
 * buildListing before handing the result to the listing window. The two calendar buttons share one
 * drop-down calendar, and DestinoCalendario records which date box the next clicked date goes to.
 */
#include "listings/FrmSelCampos.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "listings/FrmListados.h"
#include "masterdata/FrmBuscarCliente.h"
#include "platform/Dialogs.h"
#include "platform/Spanish.h"
#include "shell/ProgramState.h"

namespace dunvar {

namespace {

// The window was laid out in twips; a pixel is 15 of them.
constexpr int kTwips = 15;
// Where the calendar drops, in pixels: 6240 / 15 = 416 across and 1440 / 15 = 96 down.
constexpr QPoint kCalendarPlace(6240 / kTwips, 1440 / kTwips);
const QColor kFrameColour(192, 192, 255);

// Integer division drops any remainder below 15 twips; e.g. a width of 2175 becomes 145 px and a
// height of 375 becomes 25 px.
void place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(left / kTwips, top / kTwips, width / kTwips, height / kTwips);
}

// autoFillBackground must be on or the Window colour is not painted behind the widget; an invalid
// (default) fore colour leaves the text colour as the palette has it.
void paint(QWidget* w, const QColor& back, const QColor& fore = QColor()) {
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, back);
    if (fore.isValid()) p.setColor(QPalette::WindowText, fore);
    w->setPalette(p);
}

QGroupBox* frame(QWidget* parent, const char* name, const QString& caption, int l, int t, int w, int h) {
    auto* f = new QGroupBox(caption, parent);
    f->setObjectName(QString::fromLatin1(name));
    place(f, l, t, w, h);
    paint(f, kFrameColour);
    return f;
}

// The default size is 2175 x 255 twips, which is 145 x 17 px.
QLabel* label(QWidget* parent, const char* name, const QString& caption, int l, int t, int w = 2175,
              int h = 255) {
    auto* x = new QLabel(caption, parent);
    x->setObjectName(QString::fromLatin1(name));
    place(x, l, t, w, h);
    return x;
}

// Every text box is 375 twips (25 px) high; only its width varies.
QLineEdit* box(QWidget* parent, const char* name, const QString& text, int l, int t, int w) {
    auto* b = new QLineEdit(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    place(b, l, t, w, 375);
    return b;
}

// The icon comes from the parent's style, so parent must not be null; the caller places the button
// afterwards.
QToolButton* pictureButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon,
                           const QString& tip) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(parent->style()->standardIcon(icon));
    b->setToolTip(tip);
    return b;
}

}  // namespace

FrmSelCampos::FrmSelCampos() {
    setObjectName(QStringLiteral("FrmSelCampos"));
    setCaption(QStringLiteral("Preparacion de Listados"));
    paint(this, QColor(64, 64, 64));

    Label8 = label(this, "Label8", QStringLiteral("PREPARACION DE LISTADOS"), 360, 240, 11535, 495);
    LblListado = label(this, "LblListado", QString(), 360, 720, 11535, 495);
    // Both banner labels get the same colours and a font 2 points larger; only Label8 is bold.
    for (QLabel* l : {Label8, LblListado}) {
        paint(l, QColor(0, 0, 128), Qt::white);
        l->setAlignment(Qt::AlignCenter);
        QFont f = l->font();
        f.setBold(l == Label8);
        f.setPointSizeF(f.pointSizeF() + 2);
        l->setFont(f);
    }

    Frame1 = frame(this, "Frame1", QStringLiteral("Campos que Desea Listar"), 600, 1320, 2655, 7575);
    Frame5 = frame(this, "Frame5", QStringLiteral("Ordenado por"), 3360, 1320, 2655, 7575);
    // Field i's check box and its sort option sit in the same row of their two frames, 360 twips
    // apart per row.
    for (int i = 0; i < kListingFields; ++i) {
        Campo[i] = new QCheckBox(Frame1);
        Campo[i]->setObjectName(QStringLiteral("Campo_%1").arg(i));
        place(Campo[i], 360, 360 + 360 * i, 2175, 375);
        OptOrden[i] = new QRadioButton(Frame5);
        OptOrden[i]->setObjectName(QStringLiteral("OptOrden_%1").arg(i));
        place(OptOrden[i], 240, 300 + 360 * i, 2295, 375);
        // i is captured by value, so each box calls Campo_Click with its own index.
        connect(Campo[i], &QCheckBox::toggled, this, [this, i] { Campo_Click(i); });
    }
    Frame2 = frame(this, "Frame2", QStringLiteral("Campos de Cantidades"), 6120, 1320, 5415, 1935);
    for (int j = 0; j < kListingAmounts; ++j) {
        Cantidades[j] = new QCheckBox(Frame2);
        Cantidades[j]->setObjectName(QStringLiteral("Cantidades_%1").arg(j));
        // Amount boxes form two columns of four: j 0-3 at left 360, the rest at 3000, in row j %
        // 4; e.g. j = 5 sits in the second column at top 360 + 360 = 720.
        place(Cantidades[j], j < 4 ? 360 : 3000, 360 + 360 * (j % 4), 2175, 375);
    }
    Frame6 = frame(this, "Frame6", QStringLiteral("Tipo de Ordenacion"), 6120, 3360, 3135, 1215);
    OptAscendente = new QRadioButton(QStringLiteral("Orden Ascendente"), Frame6);
    OptAscendente->setObjectName(QStringLiteral("OptAscendente"));
    place(OptAscendente, 360, 300, 2535, 375);
    OptDescendente = new QRadioButton(QStringLiteral("Orden Descendente"), Frame6);
    OptDescendente->setObjectName(QStringLiteral("OptDescendente"));
    place(OptDescendente, 360, 660, 2535, 375);

    FraFecha = frame(this, "FraFecha", QStringLiteral("Seleccione Fechas"), 6120, 4680, 3135, 1575);
    label(FraFecha, "Label6", QStringLiteral("Fecha Inicial"), 240, 240);
    TxtFechaIni = box(FraFecha, "TxtFechaIni", QString(), 240, 480, 1455);
    label(FraFecha, "Label4", QStringLiteral("Fecha Final"), 240, 840);
    TxtFechaFin = box(FraFecha, "TxtFechaFin", QString(), 240, 1080, 1455);
    Command1 =
        pictureButton(FraFecha, "Command1", QStyle::SP_FileDialogDetailedView, QStringLiteral("Calendario"));
    place(Command1, 1740, 480, 375, 375);
    Command2 =
        pictureButton(FraFecha, "Command2", QStyle::SP_FileDialogDetailedView, QStringLiteral("Calendario"));
    place(Command2, 1740, 1080, 375, 375);
    connect(Command1, &QToolButton::clicked, this, &FrmSelCampos::Command1_Click);
    connect(Command2, &QToolButton::clicked, this, &FrmSelCampos::Command2_Click);

    // The four criteria frames share one place under the dates.
    Fra_Codigos = frame(this, "Fra_Codigos", QStringLiteral("Seleccione Codigos"), 6120, 6360, 3135, 1815);
    label(Fra_Codigos, "Label1", QStringLiteral("Codigo Inicial"), 240, 300);
    TxtCodigoInicial = box(Fra_Codigos, "TxtCodigoInicial", QStringLiteral("0"), 240, 540, 1695);
    Label9 = label(Fra_Codigos, "Label9", QStringLiteral("Codigo Final"), 240, 1020);
    TxtCodigoFinal = box(Fra_Codigos, "TxtCodigoFinal", QStringLiteral("99999999"), 240, 1260, 1695);
    // Of the four criteria frames, only Fra_Codigos is hidden at construction.
    Fra_Codigos->hide();

    FraCliente = frame(this, "FraCliente", QStringLiteral("Seleccione Cliente"), 6120, 6360, 3135, 1815);
    Label7 = label(FraCliente, "Label7", QStringLiteral("Codigo Cliente"), 240, 300);
    TxtCliente = box(FraCliente, "TxtCliente", QString(), 240, 540, 1695);
    CmdBuscarCliente = pictureButton(FraCliente, "CmdBuscarCliente", QStyle::SP_FileDialogContentsView,
                                     QStringLiteral("Buscar cliente"));
    place(CmdBuscarCliente, 1980, 540, 375, 375);
    // Word wrap lets a long name use the label's 495-twip height.
    LblCliente = label(FraCliente, "LblCliente", QString(), 240, 1020, 2655, 495);
    LblCliente->setWordWrap(true);
    connect(CmdBuscarCliente, &QToolButton::clicked, this, &FrmSelCampos::CmdBuscarCliente_Click);

    FraCantidades =
        frame(this, "FraCantidades", QStringLiteral("Seleccione Cantidades"), 6120, 6360, 3135, 1815);
    label(FraCantidades, "Label2", QStringLiteral("Cantidad Inicial"), 240, 240);
    TxtCantIni = box(FraCantidades, "TxtCantIni", QStringLiteral("3005.06"), 240, 480, 1695);
    label(FraCantidades, "Label3", QStringLiteral("Cantidad Final"), 240, 960);
    TxtCantFin = box(FraCantidades, "TxtCantFin", QStringLiteral("999999999.99"), 240, 1200, 1695);

    FraProveedor =
        frame(this, "FraProveedor", QStringLiteral("Seleccione Proveedor"), 6120, 6360, 3135, 1815);
    label(FraProveedor, "Label5", QStringLiteral("Codigo Proveedor"), 240, 300);
    TxtProveedor = box(FraProveedor, "TxtProveedor", QString(), 240, 540, 1695);
    CmdBuscarProveedor = pictureButton(FraProveedor, "CmdBuscarProveedor", QStyle::SP_FileDialogContentsView,
                                       QStringLiteral("Buscar proveedor"));
    place(CmdBuscarProveedor, 1980, 540, 375, 375);
    LblProveedor = label(FraProveedor, "LblProveedor", QString(), 240, 1020, 2655, 495);
    LblProveedor->setWordWrap(true);
    connect(CmdBuscarProveedor, &QToolButton::clicked, this, &FrmSelCampos::CmdBuscarProveedor_Click);

    CmdListar =
        pictureButton(this, "CmdListar", QStyle::SP_FileDialogListView, QStringLiteral("Ver el listado"));
    CmdCerrar =
        pictureButton(this, "CmdCerrar", QStyle::SP_DialogCloseButton, QStringLiteral("Cerrar esta ventana"));
    CmdListar->setText(QStringLiteral("Listar"));
    CmdCerrar->setText(QStringLiteral("Cerrar"));
    // Both command buttons show their text under a 32 px icon on a white background.
    for (QToolButton* b : {CmdListar, CmdCerrar}) {
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setIconSize(QSize(32, 32));
        paint(b, Qt::white);
    }
    place(CmdListar, 10200, 5880, 1215, 975);
    place(CmdCerrar, 10200, 7080, 1215, 975);
    connect(CmdListar, &QToolButton::clicked, this, &FrmSelCampos::CmdListar_Click);
    connect(CmdCerrar, &QToolButton::clicked, this, [this] { unloadForm(); });
    setCancelButton(CmdCerrar);

    // 3500 twips wide and 2500 open.
    Calendario = new DropCalendar(this, {.design = {3500 / kTwips, 167}, .grid = true});
    connect(Calendario, &QCalendarWidget::clicked, this, &FrmSelCampos::Calendario_Click);
    // Timer1 is the calendar's own timer rather than a separate one.
    Timer1 = Calendario->timer();

    // The boxes as a freshly loaded window has them.
    Campo[0]->setChecked(true);
    // Ticking Campo[0] above already ran Campo_Click(0) through the toggled connection, which
    // showed OptOrden[0]; every other sort option stays hidden until its field is ticked.
    for (int i = 1; i < kListingFields; ++i) OptOrden[i]->hide();
    OptOrden[0]->setChecked(true);
    // All amount boxes start ticked.
    for (QCheckBox* c : Cantidades) c->setChecked(true);
    OptAscendente->setChecked(true);

    // 12210 x 9105 twips is 814 x 607 px.
    resize(12210 / kTwips, 9105 / kTwips);
}

// The default range is the whole current calendar year as dd/mm/yyyy text, reset on each load
// together with TicketDetallado.
void FrmSelCampos::Form_Load() {
    const int year = QDate::currentDate().year();
    TxtFechaIni->setText(QStringLiteral("01/01/%1").arg(year));
    TxtFechaFin->setText(QStringLiteral("31/12/%1").arg(year));
    TicketDetallado = false;
}

// An index out of range is ignored. The sort option copies the field's caption so both read alike;
// hiding it leaves its checked state as it is.
void FrmSelCampos::Campo_Click(int index) {
    if (index < 0 || index >= kListingFields) return;
    if (Campo[index]->isChecked()) {
        OptOrden[index]->setText(Campo[index]->text());
        OptOrden[index]->show();
    } else {
        OptOrden[index]->hide();
    }
}

// Slots beyond the catalogue's n fields or m amounts are hidden and unticked, so choice() leaves
// them out; offered slots are shown and enabled but keep their ticked state.
void FrmSelCampos::loadCatalogue(const ListingCatalogue& c) {
    ensureLoaded();
    const int n = int(c.fields.size()), m = int(c.amounts.size());
    for (int i = 0; i < kListingFields; ++i) {
        if (i < n) {
            Campo[i]->setText(c.fields[i].caption);
            Campo[i]->setVisible(true);
            Campo[i]->setEnabled(true);
            // toggled does not fire when the state stays the same, so a field that is already
            // ticked would otherwise keep an earlier catalogue's caption on its sort option.
            if (Campo[i]->isChecked()) OptOrden[i]->setText(c.fields[i].caption);
        } else {
            Campo[i]->setVisible(false);
            Campo[i]->setChecked(false);
        }
    }
    // OptOrden[0] is the sort option checked at construction, so it gets the first caption whether
    // or not Campo[0] is ticked.
    if (n > 0) OptOrden[0]->setText(c.fields[0].caption);
    for (int j = 0; j < kListingAmounts; ++j) {
        if (j < m) {
            Cantidades[j]->setText(c.amounts[j].caption);
            Cantidades[j]->setVisible(true);
            Cantidades[j]->setEnabled(true);
        } else {
            Cantidades[j]->setVisible(false);
            Cantidades[j]->setChecked(false);
        }
    }
    // Linea, DJustif and DFormato get one entry per slot, fields first and then amounts, with 0,
    // "0" or empty for slots not offered. DCampos and DField cover only field slots. TCampos and
    // TField get only offered amounts, so with 4 amounts they hold 4 entries.
    Linea.clear();
    DCampos.clear();
    DField.clear();
    DJustif.clear();
    DFormato.clear();
    TCampos.clear();
    TField.clear();
    for (int i = 0; i < kListingFields; ++i) {
        const bool offered = i < n;
        Linea << (offered ? c.fields[i].width : 0);
        DCampos << (offered ? c.fields[i].expression : QString());
        DField << (offered ? c.fields[i].column : QString());
        // Right alignment is stored as the text "1", anything else as "0".
        DJustif << (offered && c.fields[i].right ? QStringLiteral("1") : QStringLiteral("0"));
        DFormato << (offered ? c.fields[i].format : QString());
    }
    for (int j = 0; j < kListingAmounts; ++j) {
        const bool offered = j < m;
        Linea << (offered ? c.amounts[j].width : 0);
        DJustif << (offered && c.amounts[j].right ? QStringLiteral("1") : QStringLiteral("0"));
        DFormato << (offered ? c.amounts[j].format : QString());
        if (offered) {
            TCampos << c.amounts[j].selectItem();
            TField << c.amounts[j].alias;
        }
    }
    // Emptied per slot here and filled by grid column in CmdListar_Click.
    DFormatoImprimir = QStringList(kListingFields + kListingAmounts, QString());
    // Only ever set here and never cleared, so a later catalogue without amounts leaves it as it
    // was.
    if (m > 0) Totales_en_Columnas = true;
}

// Fields are listed in index order. Radio buttons in the same frame are auto-exclusive, so at most
// one sets sortField; with none checked it keeps ListingChoice's default.
ListingChoice FrmSelCampos::choice() const {
    ListingChoice c;
    c.key = Tipo_Listado;
    for (int i = 0; i < kListingFields; ++i) {
        if (Campo[i]->isChecked()) c.fields << i;
        if (OptOrden[i]->isChecked()) c.sortField = i;
    }
    for (int j = 0; j < kListingAmounts; ++j)
        if (Cantidades[j]->isChecked()) c.amounts << j;
    c.descending = OptDescendente->isChecked();
    // The criteria go as raw text in a fixed order: start and end date, customer, supplier, code
    // range, amount range.
    c.criteria = {TxtFechaIni->text(),      TxtFechaFin->text(),    TxtCliente->text(), TxtProveedor->text(),
                  TxtCodigoInicial->text(), TxtCodigoFinal->text(), TxtCantIni->text(), TxtCantFin->text()};
    return c;
}

// When buildListing fails, the message is shown and nothing changes, DFormatoImprimir included.
void FrmSelCampos::CmdListar_Click() {
    const auto built = buildListing(choice());
    if (!built) {
        dv::msgBox(built.message(), dv::MsgButtons::Ok, dv::MsgIcon::Exclamation,
                   QStringLiteral("Preparacion de Listados"));
        return;
    }
    DFormatoImprimir = QStringList(kListingFields + kListingAmounts, QString());
    // Formats are copied by grid column up to the slot count; any further built columns are not
    // recorded.
    for (int k = 0; k < built->columns.size() && k < DFormatoImprimir.size(); ++k)
        DFormatoImprimir[k] = built->columns[k].format;
    FrmListados* listing = dv::form<FrmListados>();
    listing->TicketDetallado = TicketDetallado;
    // The return value is not used, since showListing shows its own message when it fails.
    listing->showListing(built.value());
}

// ---- Pickers ---------------------------------------------------------------

void FrmSelCampos::CmdBuscarCliente_Click() {
    // The search window is set up through its static members, which must be set before it is
    // shown; the same window serves customers and suppliers through the table name.
    FrmBuscarCliente::Tabla = QStringLiteral("T_Clientes");
    FrmBuscarCliente::Llamado = QStringLiteral("SelCampos");
    dv::form<FrmBuscarCliente>()->showAndActivate();
}

void FrmSelCampos::CmdBuscarProveedor_Click() {
    FrmBuscarCliente::Tabla = QStringLiteral("T_Proveedores");
    FrmBuscarCliente::Llamado = QStringLiteral("SelCampos");
    dv::form<FrmBuscarCliente>()->showAndActivate();
}

// ---- Calendar drop-down ------------------------------------------------------

void FrmSelCampos::Command1_Click() {
    // The start-date calendar opens on 1 January of the fiscal year when that parses to a positive
    // number; an empty or non-numeric year falls back to the current year.
    bool ok = false;
    const int year = state().fiscalYear().toInt(&ok);
    DestinoCalendario = 1;
    Calendario->drop(QDate(ok && year > 0 ? year : QDate::currentDate().year(), 1, 1), kCalendarPlace);
}

// The end-date calendar opens on today.
void FrmSelCampos::Command2_Click() {
    DestinoCalendario = 2;
    Calendario->drop(QDate::currentDate(), kCalendarPlace);
}

void FrmSelCampos::Timer1_Timer() {
    Calendario->grow();
}

// With a destination other than 1 or 2 (0 before either button is used), no box changes, but the
// calendar still folds.
void FrmSelCampos::Calendario_Click(const QDate& date) {
    if (DestinoCalendario == 1)
        TxtFechaIni->setText(dv::formatDate(date));
    else if (DestinoCalendario == 2)
        TxtFechaFin->setText(dv::formatDate(date));
    Calendario->fold();
}

}  // namespace dunvar
