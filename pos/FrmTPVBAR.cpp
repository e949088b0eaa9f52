/*
 * Touch-screen bar till window: the order of the chosen table on the left, family and article
 * buttons on the right, and a row of menu commands along the bottom. The window never edits its
 * grid in place. Every change goes through the pos/BarOrders functions and is followed by
 * relist(), which reads the table's lines again into lines_, refills DTA_Ticket and recomputes the
 * total boxes. Four floating frames (vendor, manual article, keypad, payment) are laid over the
 * buttons by showFrame, and resizeEvent centres the visible ones again. FraMesa serves three
 * purposes, chosen by ModoTeclado: picking a table, setting units, or setting a price. Payment
 * copies the totals into FraFinalTicket, and Finalizar_Cuenta closes the table with closeBarTable
 * before printing the ticket or opening the drawer.
 */
#include "pos/FrmTPVBAR.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "docprint/Impresiones.h"
#include "masterdata/FrmBuscarArticulo.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Spanish.h"
#include "pos/BarTicketPrint.h"
#include "pos/Payment.h"
#include "pos/TouchCaption.h"
#include "shell/Commands.h"
#include "shell/FrmPadre.h"
#include "shell/ProgramState.h"

namespace dunvar {

namespace {

const QString kTitle = QStringLiteral("TPV Bar Tactil");
const QString kWithTicket = QStringLiteral("CON TICKET");
const QString kWithoutTicket = QStringLiteral("SIN TICKET");

// A finger needs about a centimetre and a half: no touch target is smaller.
constexpr int kTouch = 58;
// The frames stand a little above the middle, where the hand reaches them
// without covering what they change.
constexpr int kFrameLift = 66;

// A button whose caption wraps onto several rows, as an article's name needs
// (pos/TouchCaption.h). All such buttons ask for the same size, so the grid's
// columns stay even.
class WrapButton : public QPushButton {
public:
    using QPushButton::QPushButton;
    QSize sizeHint() const override { return {70, kTouch}; }
    // The constructor later sets an explicit minimum size of 70 by kTouch on every WrapButton, and
    // Qt layouts use that over this hint.
    QSize minimumSizeHint() const override { return {44, 44}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter p(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        // The caption is cleared so the style draws only the button's frame and state. Without
        // this the text would be drawn twice: once by the style and once fitted below.
        option.text.clear();
        p.drawControl(QStyle::CE_PushButton, option);
        // The 3-pixel inset keeps the fitted caption off the button's edge.
        const QRect room = rect().adjusted(3, 3, -3, -3);
        const TouchCaption caption = fitTouchCaption(text(), font(), room);
        p.setFont(caption.font);
        p.drawText(room, caption.flags, caption.text);
    }
};

// Builds the window's standard touch button. NoFocus means a tap leaves keyboard focus where it
// was, for example in the manual article boxes. The height defaults to kTouch and can be raised
// per button.
QPushButton* button(QWidget* parent, const QString& name, const QString& text, const QString& tip = {},
                    int height = kTouch) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    if (!tip.isEmpty()) b->setToolTip(tip);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumHeight(height);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return b;
}

// Read-only, right-aligned box that the code alone fills. pointDelta enlarges its bold font
// relative to the parent's font.
QLineEdit* display(QWidget* parent, const QString& name, int pointDelta = 2) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setFocusPolicy(Qt::NoFocus);
    QFont f = e->font();
    f.setPointSize(f.pointSize() + pointDelta);
    f.setBold(true);
    e->setFont(f);
    return e;
}

QLabel* label(QWidget* parent, const QString& text, const QString& name = {}) {
    auto* l = new QLabel(text, parent);
    if (!name.isEmpty()) l->setObjectName(name);
    return l;
}

QGroupBox* floatingFrame(QWidget* parent, const QString& name, const QString& title) {
    auto* f = new QGroupBox(title, parent);
    f->setObjectName(name);
    f->setAutoFillBackground(true);
    // A clear edge sets the frame apart from the buttons it stands over.
    f->setStyleSheet(
        QStringLiteral("QGroupBox#%1 { border: 2px solid palette(dark); border-radius: 4px; "
                       "padding-top: %2; background: palette(window); font-weight: bold; } "
                       "QGroupBox#%1::title { subcontrol-origin: padding; subcontrol-position: top "
                       "center; top: 4px; } QGroupBox#%1 QPushButton { font-size: 12pt; } "
                       "QGroupBox#%1 QLabel { font-size: 11pt; font-weight: bold; }")
            .arg(name, title.isEmpty() ? QStringLiteral("4px") : QStringLiteral("1.6em")));
    QFont bold = f->font();
    bold.setBold(true);
    f->setFont(bold);
    // Every frame starts hidden. Only showFrame makes one visible.
    f->setVisible(false);
    return f;
}

// The keypads' key captions: digits, "CE" and the decimal comma.
QString keyCaption(int index) {
    // Index 0 to 9 are the digits, 10 is "CE" and 11 is ",". Both keypad click handlers treat
    // index 10 as the clear key.
    if (index < 10) return QString::number(index);
    return index == 10 ? QStringLiteral("CE") : QStringLiteral(",");
}

// Keys laid out like a till's: 7 8 9 / 4 5 6 / 1 2 3 / CE 0 ,
void addKeypad(QGridLayout* grid, QPushButton* const keys[12], int row0, int column0) {
    // The position k in the grid maps to a key index. For example, k = 9 lands at row row0+3,
    // column column0 and holds key 10, "CE".
    static const int order[12] = {7, 8, 9, 4, 5, 6, 1, 2, 3, 10, 0, 11};
    for (int k = 0; k < 12; ++k) grid->addWidget(keys[order[k]], row0 + k / 3, column0 + k % 3);
}

bool indicateUnits() {
    // Counts as on only when the setting reads as the 16-bit integer 1. An empty value or any
    // other text counts as off.
    return dv::toInt16(state().INDICARUNIDADESTPVBAR.trimmed()).value_or(0) == 1;
}

void failure(const QString& message) {
    // Database and closing failures all show as a critical box titled with the window's title.
    dv::msgBox(message, dv::MsgButtons::Ok, dv::MsgIcon::Critical, kTitle);
}

}  // namespace

FrmTPVBAR::FrmTPVBAR() {
    setObjectName(QStringLiteral("FrmTPVBAR"));
    setCaption(kTitle);
    // Its message boxes are answered with a finger too.
    dv::markTouchScreenWindow(this);
    QFont touchFont = font();
    touchFont.setPointSize(touchFont.pointSize() + 2);
    setFont(touchFont);

    // Row 0 is the top bar, row 1 holds the order (left) and the buttons (right), and row 2 is the
    // menu. Each section below adds its layout to one of these cells.
    auto* main = new QGridLayout(this);
    main->setSpacing(6);

    // Top: the table, who serves, closing.
    auto* top = new QHBoxLayout;
    top->addWidget(label(this, QStringLiteral("Mesa")));
    TxtDisplayMesa = display(this, QStringLiteral("TxtDisplayMesa"), 6);
    TxtDisplayMesa->setAlignment(Qt::AlignCenter);
    TxtDisplayMesa->setMaximumWidth(150);
    top->addWidget(TxtDisplayMesa);
    top->addSpacing(12);
    top->addWidget(label(this, QStringLiteral("Le atiende:")));
    LblQuienAtiende = label(this, QString(), QStringLiteral("LblQuienAtiende"));
    QFont bold = LblQuienAtiende->font();
    bold.setBold(true);
    LblQuienAtiende->setFont(bold);
    top->addWidget(LblQuienAtiende, 1);
    CmdCerrar = button(this, QStringLiteral("CmdCerrar"), QStringLiteral("Cerrar"),
                       QStringLiteral("Cerrar esta ventana"), 44);
    CmdCerrar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    CmdCerrar->setMinimumWidth(110);
    top->addWidget(CmdCerrar);
    main->addLayout(top, 0, 0, 1, 2);

    // Left: the order of the table with its line commands and totals.
    auto* left = new QVBoxLayout;
    left->addWidget(label(this, QStringLiteral("PRODUCTOS SERVIDOS")));
    // Three read-only columns with single-row selection. The selected row is the line that the
    // unit, line, units and price commands act on.
    DTA_Ticket = new QTableWidget(0, 3, this);
    DTA_Ticket->setObjectName(QStringLiteral("DTA_Ticket"));
    DTA_Ticket->setHorizontalHeaderLabels(
        {QStringLiteral("PRODUCTO"), QStringLiteral("UND."), QStringLiteral("PRECIO")});
    DTA_Ticket->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DTA_Ticket->setSelectionBehavior(QAbstractItemView::SelectRows);
    DTA_Ticket->setSelectionMode(QAbstractItemView::SingleSelection);
    DTA_Ticket->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    DTA_Ticket->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    DTA_Ticket->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    DTA_Ticket->verticalHeader()->setVisible(false);
    // Rows are 34 pixels high, so a finger can pick a line.
    DTA_Ticket->verticalHeader()->setDefaultSectionSize(34);
    DTA_Ticket->setFocusPolicy(Qt::NoFocus);
    left->addWidget(DTA_Ticket, 1);
    auto* lineCommands = new QGridLayout;
    Command5 =
        button(this, QStringLiteral("Command5"), QStringLiteral("▲"), QStringLiteral("Linea anterior"));
    Command6 =
        button(this, QStringLiteral("Command6"), QStringLiteral("▼"), QStringLiteral("Linea siguiente"));
    Command1 = button(this, QStringLiteral("Command1"), QStringLiteral("Borrar Unidad"),
                      QStringLiteral("Borrar el articulo seleccionado"));
    Command3 = button(this, QStringLiteral("Command3"), QStringLiteral("Borrar Linea"),
                      QStringLiteral("Borrar el articulo seleccionado"));
    CmdModificarUnidades =
        button(this, QStringLiteral("CmdModificarUnidades"), QStringLiteral("Modif. Unid."));
    CmdModificarPrecio = button(this, QStringLiteral("CmdModificarPrecio"), QStringLiteral("Modif. Precio"));
    lineCommands->addWidget(Command5, 0, 0);
    lineCommands->addWidget(Command1, 0, 1);
    lineCommands->addWidget(CmdModificarUnidades, 0, 2);
    lineCommands->addWidget(Command6, 1, 0);
    lineCommands->addWidget(Command3, 1, 1);
    lineCommands->addWidget(CmdModificarPrecio, 1, 2);
    lineCommands->setColumnStretch(0, 1);
    lineCommands->setColumnStretch(1, 2);
    lineCommands->setColumnStretch(2, 2);
    left->addLayout(lineCommands);
    auto* totals = new QGridLayout;
    TxtTotalBase = display(this, QStringLiteral("TxtTotalBase"), 1);
    TxttotalIva = display(this, QStringLiteral("TxttotalIva"), 1);
    TxtTotal = display(this, QStringLiteral("TxtTotal"), 8);
    totals->addWidget(label(this, QStringLiteral("BASE")), 0, 0);
    totals->addWidget(TxtTotalBase, 0, 1);
    totals->addWidget(label(this, QStringLiteral("IVA")), 0, 2);
    totals->addWidget(TxttotalIva, 0, 3);
    totals->addWidget(label(this, QStringLiteral("Total")), 1, 0);
    totals->addWidget(TxtTotal, 1, 1, 1, 3);
    left->addLayout(totals);
    main->addLayout(left, 1, 0);

    // Right: family buttons with their pages, then the article buttons.
    auto* right = new QVBoxLayout;
    auto* familyRow = new QHBoxLayout;
    Command7 =
        button(this, QStringLiteral("Command7"), QStringLiteral("◀"), QStringLiteral("Familias anteriores"));
    Command8 =
        button(this, QStringLiteral("Command8"), QStringLiteral("▶"), QStringLiteral("Familias siguientes"));
    for (QPushButton* b : {Command7, Command8}) {
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        b->setFixedWidth(kTouch);
    }
    familyRow->addWidget(Command7);
    QFont buttonFont = font();
    buttonFont.setPointSize(buttonFont.pointSize() - 1);
    // The caption of each family button is the family name that CmdFam_Click queries, so a
    // button's text must stay exactly as Cargar_Familias set it.
    for (int i = 0; i < kFamilyButtons; ++i) {
        CmdFam[i] = new WrapButton(this);
        CmdFam[i]->setObjectName(QStringLiteral("CmdFam_%1").arg(i));
        CmdFam[i]->setAutoDefault(false);
        CmdFam[i]->setFocusPolicy(Qt::NoFocus);
        CmdFam[i]->setMinimumSize(70, kTouch);
        QFont bold = buttonFont;
        bold.setBold(true);
        CmdFam[i]->setFont(bold);
        CmdFam[i]->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        connect(CmdFam[i], &QPushButton::clicked, this, [this, i] { CmdFam_Click(i); });
        familyRow->addWidget(CmdFam[i]);
    }
    familyRow->addWidget(Command8);
    right->addLayout(familyRow);

    auto* articles = new QGridLayout;
    articles->setSpacing(4);
    constexpr int kColumns = 7;
    // Each article cell stacks a text button, a picture button and a caption label.
    // showArticleButton shows either the text button, or the picture with its caption. Both
    // buttons call LblBoton_Click with the same index.
    for (int i = 0; i < kArticleButtons; ++i) {
        auto* cell = new QWidget(this);
        auto* stack = new QVBoxLayout(cell);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(0);
        LblBoton[i] = new WrapButton(cell);
        LblBoton[i]->setObjectName(QStringLiteral("LblBoton_%1").arg(i));
        ImgSel[i] = new QPushButton(cell);
        ImgSel[i]->setObjectName(QStringLiteral("ImgSel_%1").arg(i));
        LblBoton[i]->setFont(buttonFont);
        for (QPushButton* b : {LblBoton[i], ImgSel[i]}) {
            b->setAutoDefault(false);
            b->setFocusPolicy(Qt::NoFocus);
            b->setMinimumSize(70, kTouch);
            b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            stack->addWidget(b, 1);
        }
        ImgSel[i]->setVisible(false);
        LblSel[i] = label(cell, QString(), QStringLiteral("LblSel_%1").arg(i));
        LblSel[i]->setAlignment(Qt::AlignCenter);
        LblSel[i]->setVisible(false);
        stack->addWidget(LblSel[i]);
        connect(LblBoton[i], &QPushButton::clicked, this, [this, i] { LblBoton_Click(i); });
        connect(ImgSel[i], &QPushButton::clicked, this, [this, i] { LblBoton_Click(i); });
        articles->addWidget(cell, i / kColumns, i % kColumns);
    }
    CmdAnterior = button(this, QStringLiteral("CmdAnterior"), QStringLiteral("◀"),
                         QStringLiteral("Muestra la pagina anterior"));
    CmdSiguiente = button(this, QStringLiteral("CmdSiguiente"), QStringLiteral("▶"),
                          QStringLiteral("Muestra la siguiente pagina"));
    // The page arrows take the two grid positions right after the last article button, counted row
    // by row over kColumns columns.
    articles->addWidget(CmdAnterior, kArticleButtons / kColumns, kArticleButtons % kColumns);
    articles->addWidget(CmdSiguiente, (kArticleButtons + 1) / kColumns, (kArticleButtons + 1) % kColumns);
    for (QPushButton* b : {CmdAnterior, CmdSiguiente})
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    for (int c = 0; c < kColumns; ++c) articles->setColumnStretch(c, 1);
    for (int r = 0; r <= kArticleButtons / kColumns; ++r) articles->setRowStretch(r, 1);
    right->addLayout(articles, 1);
    main->addLayout(right, 1, 1);
    // The order pane takes 4 parts of the width and the buttons 7.
    main->setColumnStretch(0, 4);
    main->setColumnStretch(1, 7);
    main->setRowStretch(1, 1);

    // Bottom: the menu.
    static const char* const menu[kMenuButtons][2] = {
        {"Mesa", "Seleccionar la mesa"},
        {"Familias", "Ventana de familias"},
        {"Cobrar\nsin ticket", "Cobrar en efectivo sin imprimir ticket"},
        {"Cobrar\ncon ticket", "Cobrar en efectivo e imprimir el ticket"},
        {"Abrir\ncajón", "Abrir el cajon"},
        {"Cobrar\ntarjeta", "Cobrar con tarjeta e imprimir el ticket"},
        {"Artículos", "Ventana de articulos"},
        {"TPV\ntienda", "Punto de venta de la tienda"},
        {"Caja", "Caja registradora"},
        {"Buscar\nartículo", "Buscar un articulo"},
        {"Artículo\nmanual", "Insertar un articulo manualmente"},
        {"Vendedor", "Seleccionar vendedor"},
    };
    auto* menuRow = new QHBoxLayout;
    menuRow->setSpacing(4);
    for (int i = 0; i < kMenuButtons; ++i) {
        CmdMenu[i] = button(this, QStringLiteral("CmdMenu_%1").arg(i), QString::fromUtf8(menu[i][0]),
                            QString::fromUtf8(menu[i][1]), 64);
        CmdMenu[i]->setMinimumWidth(60);
        connect(CmdMenu[i], &QPushButton::clicked, this, [this, i] { CmdMenu_Click(i); });
        menuRow->addWidget(CmdMenu[i]);
    }
    main->addLayout(menuRow, 2, 0, 1, 2);

    // Vendor frame.
    FraVendedor = floatingFrame(this, QStringLiteral("FraVendedor"), QStringLiteral("SELECCION DE VENDEDOR"));
    auto* vendors = new QGridLayout(FraVendedor);
    // Vendor buttons are laid out three to a row.
    for (int i = 0; i < kVendorButtons; ++i) {
        CmdVendedor[i] = button(FraVendedor, QStringLiteral("CmdVendedor_%1").arg(i), QString(), {}, 70);
        CmdVendedor[i]->setMinimumWidth(170);
        connect(CmdVendedor[i], &QPushButton::clicked, this, [this, i] { CmdVendedor_Click(i); });
        vendors->addWidget(CmdVendedor[i], i / 3, i % 3);
    }

    // Manual article frame.
    FraArticuloManual = floatingFrame(this, QStringLiteral("FraArticuloManual"), QString());
    auto* manual = new QGridLayout(FraArticuloManual);
    Label5 =
        label(FraArticuloManual, QStringLiteral("INSERTAR ARTICULO MANUALMENTE"), QStringLiteral("Label5"));
    manual->addWidget(Label5, 0, 0, 1, 5);
    // Entry 0 is unused, so captions 1 to 5 line up with TxtArtManual[1] to [5].
    static const char* const manualCaptions[6] = {"", "REFERENCIA", "CONCEPTO", "UNID.", "IVA", "PVP/UND"};
    for (int i = 1; i <= 5; ++i) {
        TxtArtManual[i] = new QLineEdit(FraArticuloManual);
        TxtArtManual[i]->setObjectName(QStringLiteral("TxtArtManual%1").arg(i));
        TxtArtManual[i]->setMinimumHeight(44);
        if (i >= 3) TxtArtManual[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        manual->addWidget(label(FraArticuloManual, QString::fromLatin1(manualCaptions[i])), 1, i - 1);
        manual->addWidget(TxtArtManual[i], 2, i - 1);
    }
    // The reference is capped at 30 characters and the concept at 50, as typed.
    TxtArtManual[1]->setMaxLength(30);
    TxtArtManual[2]->setMaxLength(50);
    TxtArtManual[2]->setMinimumWidth(260);
    for (int i : {3, 4, 5}) TxtArtManual[i]->setMaximumWidth(90);
    // The price box's key presses go through eventFilter, which types a decimal comma for a point.
    TxtArtManual[5]->installEventFilter(this);
    AceptarArticuloManual =
        button(FraArticuloManual, QStringLiteral("AceptarArticuloManual"), QStringLiteral("Aceptar cambios"));
    CancelarArticuloManual =
        button(FraArticuloManual, QStringLiteral("CancelarArticuloManual"), QStringLiteral("Cancelar "));
    manual->addWidget(AceptarArticuloManual, 3, 0, 1, 2);
    manual->addWidget(CancelarArticuloManual, 3, 3, 1, 2);

    // Table keypad.
    FraMesa = floatingFrame(this, QStringLiteral("FraMesa"), QString());
    auto* pad = new QGridLayout(FraMesa);
    Label2 = label(FraMesa, QString(), QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    pad->addWidget(Label2, 0, 0, 1, 3);
    // The keypad's display is read-only. Only the keypad keys and the code fill it.
    TxtMesa = display(FraMesa, QStringLiteral("TxtMesa"), 8);
    pad->addWidget(TxtMesa, 1, 0, 1, 3);
    for (int i = 0; i < 12; ++i) {
        CmdTecladoMesa[i] =
            button(FraMesa, QStringLiteral("CmdTecladoMesa_%1").arg(i), keyCaption(i), {}, 64);
        CmdTecladoMesa[i]->setMinimumWidth(84);
        connect(CmdTecladoMesa[i], &QPushButton::clicked, this, [this, i] { CmdTecladoMesa_Click(i); });
    }
    addKeypad(pad, CmdTecladoMesa, 2, 0);
    CmdAceptarMesa =
        button(FraMesa, QStringLiteral("CmdAceptarMesa"), QStringLiteral("Aceptar Seleccion de Mesa"));
    CmdCancelarMesa = button(FraMesa, QStringLiteral("CmdCancelarMesa"), QStringLiteral("Cancelar"));
    pad->addWidget(CmdAceptarMesa, 6, 0, 1, 2);
    pad->addWidget(CmdCancelarMesa, 6, 2);

    // Payment frame.
    FraFinalTicket =
        floatingFrame(this, QStringLiteral("FraFinalTicket"), QStringLiteral("FINALIZAR CUENTA"));
    auto* pay = new QGridLayout(FraFinalTicket);
    TxtTotalCaja = display(FraFinalTicket, QStringLiteral("TxtTotalCaja"), 6);
    TxtEntregadoCaja = display(FraFinalTicket, QStringLiteral("TxtEntregadoCaja"), 6);
    TxtDevolverCaja = display(FraFinalTicket, QStringLiteral("TxtDevolverCaja"), 6);
    int row = 0;
    // The three amount boxes take rows 0 to 2, with their labels in column 0.
    for (auto [box, text] :
         {std::pair{TxtTotalCaja, "A pagar"}, {TxtEntregadoCaja, "Entregado"}, {TxtDevolverCaja, "Cambio"}}) {
        box->setMinimumWidth(200);
        pay->addWidget(label(FraFinalTicket, QString::fromLatin1(text)), row, 0);
        pay->addWidget(box, row++, 1, 1, 2);
    }
    CmdCajaEfectivo =
        button(FraFinalTicket, QStringLiteral("CmdCajaEfectivo"), QStringLiteral("Pago Contado"));
    CmdCajaTarjeta =
        button(FraFinalTicket, QStringLiteral("CmdCajaTarjeta"), QStringLiteral("Pago con Tarjeta"));
    CmdCajaImprimirTicket =
        button(FraFinalTicket, QStringLiteral("CmdCajaImprimirTicket"), QStringLiteral("Imprimir Ticket"));
    CmdCajaNoImprimirTicket = button(FraFinalTicket, QStringLiteral("CmdCajaNoImprimirTicket"),
                                     QStringLiteral("No Imprimir Ticket"));
    LblFormaPago = label(FraFinalTicket, QString(), QStringLiteral("LblFormaPago"));
    LblImprimoTicket = label(FraFinalTicket, QString(), QStringLiteral("LblImprimoTicket"));
    for (QLabel* l : {LblFormaPago, LblImprimoTicket}) {
        l->setAlignment(Qt::AlignCenter);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setMinimumHeight(40);
    }
    pay->addWidget(CmdCajaEfectivo, row, 0);
    pay->addWidget(CmdCajaTarjeta, row, 1);
    pay->addWidget(LblFormaPago, row++, 2);
    pay->addWidget(CmdCajaImprimirTicket, row, 0);
    pay->addWidget(CmdCajaNoImprimirTicket, row, 1);
    pay->addWidget(LblImprimoTicket, row++, 2);
    Command2 = button(FraFinalTicket, QStringLiteral("Command2"), QStringLiteral("Aceptar"),
                      QStringLiteral("Cobrar y cerrar la mesa"), 70);
    CmdCancelarFin = button(FraFinalTicket, QStringLiteral("CmdCancelarFin"), QStringLiteral("Cancelar"),
                            QStringLiteral("Volver sin cobrar"), 70);
    pay->addWidget(Command2, row, 0, 1, 2);
    pay->addWidget(CmdCancelarFin, row, 2);
    for (int i = 0; i < 12; ++i) {
        CmdTecladoCaja[i] =
            button(FraFinalTicket, QStringLiteral("CmdTecladoCaja_%1").arg(i), keyCaption(i), {}, 56);
        CmdTecladoCaja[i]->setMinimumWidth(70);
        connect(CmdTecladoCaja[i], &QPushButton::clicked, this, [this, i] { CmdTecladoCaja_Click(i); });
    }
    auto* cashPad = new QGridLayout;
    addKeypad(cashPad, CmdTecladoCaja, 0, 0);
    // The cash keypad fills column 3 across every row of the payment frame.
    pay->addLayout(cashPad, 0, 3, row + 1, 1);

    connect(CmdCerrar, &QPushButton::clicked, this, [this] { unloadForm(); });
    connect(Command7, &QPushButton::clicked, this, &FrmTPVBAR::Command7_Click);
    connect(Command8, &QPushButton::clicked, this, &FrmTPVBAR::Command8_Click);
    connect(CmdAnterior, &QPushButton::clicked, this, &FrmTPVBAR::CmdAnterior_Click);
    connect(CmdSiguiente, &QPushButton::clicked, this, &FrmTPVBAR::CmdSiguiente_Click);
    connect(Command5, &QPushButton::clicked, this, &FrmTPVBAR::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &FrmTPVBAR::Command6_Click);
    connect(Command1, &QPushButton::clicked, this, &FrmTPVBAR::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &FrmTPVBAR::Command3_Click);
    connect(CmdModificarUnidades, &QPushButton::clicked, this, &FrmTPVBAR::CmdModificarUnidades_Click);
    connect(CmdModificarPrecio, &QPushButton::clicked, this, &FrmTPVBAR::CmdModificarPrecio_Click);
    connect(AceptarArticuloManual, &QPushButton::clicked, this, &FrmTPVBAR::AceptarArticuloManual_Click);
    connect(CancelarArticuloManual, &QPushButton::clicked, this, &FrmTPVBAR::CancelarArticuloManual_Click);
    connect(CmdAceptarMesa, &QPushButton::clicked, this, &FrmTPVBAR::CmdAceptarMesa_Click);
    connect(CmdCancelarMesa, &QPushButton::clicked, this, &FrmTPVBAR::CmdCancelarMesa_Click);
    connect(CmdCajaEfectivo, &QPushButton::clicked, this, &FrmTPVBAR::CmdCajaEfectivo_Click);
    connect(CmdCajaTarjeta, &QPushButton::clicked, this, &FrmTPVBAR::CmdCajaTarjeta_Click);
    connect(CmdCajaImprimirTicket, &QPushButton::clicked, this, &FrmTPVBAR::CmdCajaImprimirTicket_Click);
    connect(CmdCajaNoImprimirTicket, &QPushButton::clicked, this, &FrmTPVBAR::CmdCajaNoImprimirTicket_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmTPVBAR::Command2_Click);
    connect(CmdCancelarFin, &QPushButton::clicked, this, &FrmTPVBAR::CmdCancelarFin_Click);
    resize(1010, 640);
}

void FrmTPVBAR::fillArea() {
    // Only when the window sits in an MDI area is it stretched over that area's visible part.
    if (QMdiSubWindow* sub = subWindow(); sub && sub->mdiArea())
        sub->setGeometry(dv::visibleArea(sub->mdiArea()));
}

// ---- Loading and closing -----------------------------------------------------

void FrmTPVBAR::Form_Load() {
    // The bar needs every pixel of the screen for fingers.
    if (auto* padre = dv::formIfExists<FrmPadre>(); padre && padre->Toolbar1) padre->Toolbar1->hide();
    // Once shown, the window takes the whole work area the toolbar left.
    QTimer::singleShot(0, this, [this] { fillArea(); });
    // A menu command the user does not hold stays visible but disabled.
    CmdMenu[1]->setEnabled(hasCommand(QStringLiteral("Familias")));
    CmdMenu[6]->setEnabled(hasCommand(QStringLiteral("Articulos")));
    CmdMenu[7]->setEnabled(hasCommand(QStringLiteral("Mnu_TPV")));
    CmdMenu[8]->setEnabled(hasCommand(QStringLiteral("FrmTPVTotal")));
    PaginaFamilias = 0;
    PaginaArticulos = 0;
    // The window always opens on the counter (table 0), and the table is read again for it.
    MesaActual = 0;
    TxtDisplayMesa->setText(barTableCaption(0));
    relist();
    // Families must be loaded before CmdFam_Click(0), because that click queries the family named
    // by the first button's caption.
    Cargar_Familias();
    CmdFam_Click(0);
    // Payment starts as cash until the payment frame chooses otherwise.
    FormaPago = QStringLiteral("Contado");
    Cargar_Vendedores();
}

void FrmTPVBAR::Form_Unload() {
    // The open orders stay in their table for the next time.
    if (auto* padre = dv::formIfExists<FrmPadre>(); padre && padre->Toolbar1) padre->Toolbar1->show();
}

// ---- The order of the table ----------------------------------------------------

int FrmTPVBAR::currentLine() const {
    // Returns -1 when no row is selected.
    return DTA_Ticket->currentRow();
}

void FrmTPVBAR::setCurrentLine(int row) {
    // The row is clamped into the order. With 3 lines, row 5 selects row 2 and row -1 selects row
    // 0. An empty order selects nothing.
    if (lines_.isEmpty()) return;
    DTA_Ticket->setCurrentCell(qBound(0, row, int(lines_.size()) - 1), 0);
}

void FrmTPVBAR::relist(int current) {
    // Always reads the table again from the database, so the grid and lines_ show what is stored.
    const auto order = barOrder(companyDb(), MesaActual);
    // An order that cannot be read is said so, not shown as an empty table
    // whose bill would read 0.
    if (!order) failure(order.message());
    // After a failure the grid and totals show nothing, but only after the failure box has said
    // why.
    lines_ = order.valueOr({});
    DTA_Ticket->setRowCount(int(lines_.size()));
    for (int i = 0; i < lines_.size(); ++i) {
        const BarLine& l = lines_[i];
        // The price column rounds the stored price to cents for display. lines_ keeps every
        // decimal.
        const QStringList cells{l.description, dv::toSpanishText(l.units),
                                dv::formatNumber(l.price, QStringLiteral("#,###,##0.00"))};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DTA_Ticket->setItem(i, c, item);
        }
    }
    setCurrentLine(current);
    showTotals();
}

void FrmTPVBAR::showTotals() {
    const BarTotals sums = barTotals(lines_);
    // An empty order clears the boxes rather than showing 0,00. openPayment then refuses to open
    // because lines_ is empty.
    if (sums.empty) {
        for (QLineEdit* e : {TxtTotal, TxtTotalBase, TxttotalIva}) e->clear();
        return;
    }
    TxtTotal->setText(sums.total.toString(2));
    TxtTotalBase->setText(sums.base.toString(2));
    TxttotalIva->setText(sums.vat.toString(2));
}

void FrmTPVBAR::Insertar_Articulo(const QString& Codigo, const QString& Descripcion, double Precio,
                                  qint16 Iva) {
    // The selected row is remembered so that adding one more unit to an existing line keeps the
    // selection where it was.
    const int remembered = currentLine();
    const auto added = addBarArticle(companyDb(), MesaActual, Codigo, Descripcion, Precio, Iva);
    if (!added) {
        failure(added.message());
        relist(remembered);
        return;
    }
    // False means existing lines of that code got one more unit. No line was added, so the
    // selection stays.
    if (!*added) {
        relist(remembered);
        return;
    }
    // Example: with 2 lines before the add, the new line has index 2, which is the old size.
    relist(int(lines_.size()));  // the new line is the last one: one past the old last
    // The units keypad opens only for a newly added line, and only when the setting asks for it.
    if (indicateUnits()) CmdModificarUnidades_Click();
}

void FrmTPVBAR::Command5_Click() {
    // setCurrentLine clamps, so ▲ on the first line stays there, and with no selection (-1) it
    // picks row 0.
    if (!lines_.isEmpty()) setCurrentLine(currentLine() - 1);
}

void FrmTPVBAR::Command6_Click() {
    if (!lines_.isEmpty()) setCurrentLine(currentLine() + 1);
}

void FrmTPVBAR::Command1_Click() {
    const int row = currentLine();
    // Does nothing when no line is selected.
    if (row < 0 || row >= lines_.size()) return;
    const auto deleted = deleteBarUnit(companyDb(), MesaActual, lines_[row]);
    if (!deleted) failure(deleted.message());
    // When the code's lines were deleted, the selection moves to the first line. Otherwise it
    // stays on the same row, now showing one unit less.
    relist(deleted && *deleted ? 0 : row);
}

void FrmTPVBAR::Command3_Click() {
    const int row = currentLine();
    if (row < 0 || row >= lines_.size()) return;
    // Only the line with this rowId goes. Other lines of the same code stay, unlike Borrar Unidad,
    // which changes every line of the code.
    if (const dv::Outcome o = deleteBarLine(companyDb(), lines_[row].rowId); !o) failure(o.message());
    relist();
}

// ---- Families and articles -------------------------------------------------------

void FrmTPVBAR::Cargar_Familias() {
    const auto read = barFamilies(companyDb());
    // Families that cannot be read are said so, not shown as a shop without any.
    if (!read) failure(read.message());
    families_ = read.valueOr({});
    // With no family read, the buttons keep their captions as they were.
    if (families_.isEmpty()) return;
    for (int i = 0; i < kFamilyButtons; ++i) {
        // Button i on page p shows family p * kFamilyButtons + i. Buttons past the end of the list
        // are blanked.
        const int n = PaginaFamilias * kFamilyButtons + i;
        CmdFam[i]->setText(n < families_.size() ? families_[n] : QString());
    }
}

void FrmTPVBAR::CmdFam_Click(int index) {
    if (index < 0 || index >= kFamilyButtons) return;
    // Picking a family always starts at its first page of articles.
    PaginaArticulos = 0;
    family_ = CmdFam[index]->text();
    const auto read = barFamilyArticles(companyDb(), family_);
    if (!read) failure(read.message());
    articles_ = read.valueOr({});
    Cargar_Articulos();
}

void FrmTPVBAR::showArticleButton(int index, const QString& code, const QString& description, double price,
                                  int vat, const QString& picture) {
    QPixmap image;
    if (!picture.isEmpty()) image.load(dv::resolvePath(picture));
    // A picture that cannot be loaded leaves the name on the text button.
    const bool withPicture = !image.isNull();
    ImgSel[index]->setIcon(withPicture ? QIcon(image) : QIcon());
    if (withPicture) ImgSel[index]->setIconSize(QSize(64, 48));
    ImgSel[index]->setVisible(withPicture);
    LblBoton[index]->setVisible(!withPicture);
    // With a picture, the name moves under it into LblSel, and the text button is left empty and
    // hidden.
    LblBoton[index]->setText(withPicture ? QString() : description);
    LblSel[index]->setText(description);
    LblSel[index]->setVisible(withPicture);
    // These per-button arrays hold what a tap adds. An empty description marks an empty slot,
    // which LblBoton_Click ignores.
    CodigosBoton[index] = code;
    DescripcionesBoton[index] = description;
    PreciosBoton[index] = price;
    IvasBoton[index] = vat;
}

void FrmTPVBAR::Cargar_Articulos() {
    for (int i = 0; i < kArticleButtons; ++i) {
        const int n = PaginaArticulos * kArticleButtons + i;
        if (n < articles_.size()) {
            const BarArticle& a = articles_[n];
            showArticleButton(i, a.code, a.description, a.price, a.vat, a.picture);
        } else {
            // Slots past the family's articles are cleared, so a short last page leaves no article
            // from the page before.
            showArticleButton(i, {}, {}, 0, 0, {});
        }
    }
}

void FrmTPVBAR::CmdSiguiente_Click() {
    // The next page exists only when some article lies beyond this page. For example, with 10
    // articles and 8 buttons, page 0 can advance because 8 < 10, while page 1 cannot because 16 >=
    // 10.
    if ((PaginaArticulos + 1) * kArticleButtons >= articles_.size()) return;
    ++PaginaArticulos;
    Cargar_Articulos();
}

void FrmTPVBAR::CmdAnterior_Click() {
    if (PaginaArticulos <= 0) return;
    --PaginaArticulos;
    Cargar_Articulos();
}

void FrmTPVBAR::Command8_Click() {
    // The same rule as for article pages: the next page exists only when some family lies beyond
    // this page.
    if ((PaginaFamilias + 1) * kFamilyButtons >= families_.size()) return;
    ++PaginaFamilias;
    Cargar_Familias();
}

void FrmTPVBAR::Command7_Click() {
    if (PaginaFamilias <= 0) return;
    --PaginaFamilias;
    Cargar_Familias();
}

void FrmTPVBAR::LblBoton_Click(int index) {
    // Empty slots, and articles stored with an empty description, do nothing when tapped.
    if (index < 0 || index >= kArticleButtons || DescripcionesBoton[index].isEmpty()) return;
    Insertar_Articulo(CodigosBoton[index], DescripcionesBoton[index], PreciosBoton[index],
                      qint16(IvasBoton[index]));
}

// ---- Vendors and the manual article ----------------------------------------------

void FrmTPVBAR::Cargar_Vendedores() {
    // Only the captions of the vendor buttons: a staff list that cannot be
    // read is said so and leaves them empty, and the sale goes on without a
    // vendor's name.
    const auto names = vendorNames(companyDb());
    if (!names) failure(names.message());
    const QStringList shown = names.valueOr({});
    // value(i) gives an empty caption for a button beyond the names read.
    for (int i = 0; i < kVendorButtons; ++i) CmdVendedor[i]->setText(shown.value(i));
    // The first button's vendor serves by default. This may be an empty name.
    Vendedor = CmdVendedor[0]->text();
    LblQuienAtiende->setText(Vendedor);
}

void FrmTPVBAR::CmdVendedor_Click(int index) {
    if (index < 0 || index >= kVendorButtons) return;
    Vendedor = CmdVendedor[index]->text();
    LblQuienAtiende->setText(Vendedor);
    FraVendedor->setVisible(false);
}

void FrmTPVBAR::AceptarArticuloManual_Click() {
    const ManualBarLine typed{TxtArtManual[1]->text(), TxtArtManual[2]->text(), TxtArtManual[3]->text(),
                              TxtArtManual[4]->text(), TxtArtManual[5]->text()};
    const ManualProblem problem = checkManualBarLine(typed);
    if (problem != ManualProblem::None) {
        // A missing entry is shown with an exclamation icon, and a value that cannot be read with
        // an information icon.
        const bool missing = problem == ManualProblem::NoConcept || problem == ManualProblem::Missing;
        dv::msgBox(manualProblemMessage(problem), dv::MsgButtons::Ok,
                   missing ? dv::MsgIcon::Exclamation : dv::MsgIcon::Information);
        return;
    }
    // On failure the frame stays open with the typed text, so it can be sent again.
    if (const dv::Outcome o = addManualBarLine(companyDb(), MesaActual, typed); !o) {
        failure(o.message());
        return;
    }
    relist();
    FraArticuloManual->setVisible(false);
}

void FrmTPVBAR::CancelarArticuloManual_Click() {
    FraArticuloManual->setVisible(false);
}

// ---- Keypads ------------------------------------------------------------------------

void FrmTPVBAR::showFrame(QWidget* frame) {
    // The frame is sized first so that centring uses its current size. For example, a 400×300
    // frame in a 1010×640 window goes to x 305 and y 104 (170 less the 66 lift). qMax keeps a
    // frame larger than the window at the top-left.
    frame->adjustSize();
    frame->move(qMax(0, width() / 2 - frame->width() / 2),
                qMax(0, height() / 2 - frame->height() / 2 - kFrameLift));
    frame->raise();
    frame->setVisible(true);
}

void FrmTPVBAR::placeFrames() {
    // Called on resize, so only frames already shown are centred again. Hidden ones stay hidden.
    for (QWidget* f : {static_cast<QWidget*>(FraVendedor), static_cast<QWidget*>(FraArticuloManual),
                       static_cast<QWidget*>(FraMesa), static_cast<QWidget*>(FraFinalTicket)})
        if (f && f->isVisible()) showFrame(f);
}

void FrmTPVBAR::openLineKeypad(const QString& mode, const QString& title) {
    // Units and price act on the selected line, so with no lines the keypad does not open.
    if (lines_.isEmpty()) return;
    ModoTeclado = mode;
    // The keypad starts empty, so the typed value replaces the old one rather than adding to it.
    TxtMesa->clear();
    Label2->setText(title);
    showFrame(FraMesa);
}

void FrmTPVBAR::CmdModificarUnidades_Click() {
    openLineKeypad(QStringLiteral("MODIFICAR_UNIDADES"), QStringLiteral("INDIQUE UNIDADES"));
}

void FrmTPVBAR::CmdModificarPrecio_Click() {
    openLineKeypad(QStringLiteral("MODIFICAR_PRECIO"), QStringLiteral("MODIFICAR PRECIO"));
}

void FrmTPVBAR::CmdTecladoMesa_Click(int index) {
    if (index < 0 || index > 11) return;
    // No length check here: every key after CE appends its caption, and the text is checked only
    // on accept.
    if (index == 10)
        TxtMesa->clear();
    else
        TxtMesa->setText(TxtMesa->text() + keyCaption(index));
}

void FrmTPVBAR::CmdAceptarMesa_Click() {
    const QString text = TxtMesa->text();
    if (ModoTeclado == QLatin1String("SELECCION_MESA")) {
        // An empty text is the counter, and "12,7" picks table 12. A text that is not a number
        // keeps the frame open.
        const auto table = keypadTable(text);
        if (!table) {
            dv::msgBox(QStringLiteral("El numero de mesa no es correcto."), dv::MsgButtons::Ok,
                       dv::MsgIcon::Information, QStringLiteral("SELECCION DE MESA"));
            return;
        }
        MesaActual = *table;
        TxtDisplayMesa->setText(barTableCaption(MesaActual));
        relist();
    } else if (!text.isEmpty()) {
        const bool units = ModoTeclado == QLatin1String("MODIFICAR_UNIDADES");
        // Only the parse for the current mode runs, so "both empty" means that mode's text was not
        // readable.
        const auto count = units ? keypadNumber(text) : std::nullopt;
        const auto price = units ? std::nullopt : keypadAmount(text);
        if (!count && !price) {
            dv::msgBox(units ? QStringLiteral("Las unidades no son correctas.")
                             : QStringLiteral("El precio no es correcto."),
                       dv::MsgButtons::Ok, dv::MsgIcon::Information, Label2->text());
            return;
        }
        const int row = currentLine();
        // The change goes to every line sharing the selected line's code. With no selection
        // nothing is written, but the frame still closes.
        if (row >= 0 && row < lines_.size()) {
            const QString& code = lines_[row].code;
            const dv::Outcome o = units ? setBarUnits(companyDb(), MesaActual, code, *count)
                                        : setBarPrice(companyDb(), MesaActual, code, *price);
            if (!o) failure(o.message());
        }
        relist();
    }
    // The frame closes after any accepted entry. Unreadable texts returned earlier and leave it
    // open for correction.
    FraMesa->setVisible(false);
}

void FrmTPVBAR::CmdCancelarMesa_Click() {
    FraMesa->setVisible(false);
}

// ---- Payment ----------------------------------------------------------------------------

void FrmTPVBAR::openPayment(Tender tender) {
    // There is no payment for a table without lines.
    if (lines_.isEmpty()) return;
    // The amount to pay is the total box's text, as the window shows it.
    TxtTotalCaja->setText(TxtTotal->text());
    if (tender == Tender::CashWithTicket) {
        TxtEntregadoCaja->clear();
        const auto toPay = dv::Money::parse(TxtTotalCaja->text());
        // Nothing is tendered yet, so the change shows minus the total: 12,50 to pay shows -12,50
        // until an amount is typed.
        TxtDevolverCaja->setText((-toPay.value_or(dv::Money())).toString(2));
    } else {
        // Card payments and cash without a ticket take the exact total, with 0 change.
        TxtEntregadoCaja->setText(TxtTotal->text());
        TxtDevolverCaja->setText(dv::Money().toString(2));
    }
    // These only pre-select the ticket and payment choices. The buttons in the frame can change
    // them before Aceptar.
    if (tender == Tender::CashWithoutTicket)
        CmdCajaNoImprimirTicket_Click();
    else
        CmdCajaImprimirTicket_Click();
    if (tender == Tender::CardWithTicket)
        CmdCajaTarjeta_Click();
    else
        CmdCajaEfectivo_Click();
    showFrame(FraFinalTicket);
}

void FrmTPVBAR::CmdTecladoCaja_Click(int index) {
    if (index < 0 || index > 11) return;
    if (index == 10) {
        // CE clears both the tendered amount and the change, then returns at the empty check
        // below.
        TxtEntregadoCaja->clear();
        TxtDevolverCaja->clear();
    } else {
        TxtEntregadoCaja->setText(TxtEntregadoCaja->text() + keyCaption(index));
    }
    if (TxtEntregadoCaja->text().isEmpty()) return;
    // A tendered text that is not an amount (a lone comma) shows no change yet.
    TxtDevolverCaja->setText(changeText(TxtTotalCaja->text(), TxtEntregadoCaja->text()).value_or(QString()));
}

void FrmTPVBAR::CmdCajaEfectivo_Click() {
    LblFormaPago->setText(QStringLiteral("EFECTIVO"));
    // FormaPago, "Contado" or "Tarjeta", goes to closeBarTable and onto the printed ticket.
    FormaPago = QStringLiteral("Contado");
}

void FrmTPVBAR::CmdCajaTarjeta_Click() {
    LblFormaPago->setText(QStringLiteral("TARJETA"));
    FormaPago = QStringLiteral("Tarjeta");
}

void FrmTPVBAR::CmdCajaImprimirTicket_Click() {
    LblImprimoTicket->setText(kWithTicket);
}

void FrmTPVBAR::CmdCajaNoImprimirTicket_Click() {
    LblImprimoTicket->setText(kWithoutTicket);
}

void FrmTPVBAR::Command2_Click() {
    Finalizar_Cuenta();
}

void FrmTPVBAR::CmdCancelarFin_Click() {
    // Cancelling drops only the tendered amount. The order stays on its table.
    TxtEntregadoCaja->clear();
    FraFinalTicket->setVisible(false);
}

void FrmTPVBAR::Finalizar_Cuenta() {
    BarTicket ticket;
    ticket.vendor = Vendedor;
    ticket.paymentMode = FormaPago;
    // The box texts are taken before closing, because the relist() after a successful close
    // empties the table and clears these boxes.
    ticket.base = TxtTotalBase->text();
    ticket.vat = TxttotalIva->text();
    ticket.total = TxtTotal->text();
    ticket.tendered = TxtEntregadoCaja->text();
    ticket.change = TxtDevolverCaja->text();
    // The whole close runs as one unit of work. If it fails, the table keeps its order unchanged.
    const auto closed = closeBarTable(companyDb(), MesaActual, FormaPago, QDateTime::currentDateTime(),
                                      state().stockControlOn());
    if (!closed) {
        // The order is still on the table: the waiter can try again or cancel.
        failure(closed.message());
        relist(currentLine());
        return;
    }
    // From here the table is already closed, so a later print problem does not bring the order
    // back.
    FraFinalTicket->setVisible(false);
    relist();
    // The label's text decides between printing and not printing. The ticket gets the number and
    // lines that closeBarTable returns.
    if (LblImprimoTicket->text() == kWithTicket) {
        ticket.number = closed->number;
        ticket.lines = closed->lines;
        Imprimir_Ticket_Bar(ticket);
    } else {
        // Without a ticket the drawer opens here. With a ticket, Imprimir_Ticket_Bar opens it when
        // one is configured.
        Abrir_Cajon();
    }
}

// ---- Menu ---------------------------------------------------------------------------------

void FrmTPVBAR::CmdMenu_Click(int index) {
    switch (index) {
        case 0:
            // Digits append to the "0" shown, so pressing 1 then 2 gives "012", which reads as
            // table 12. CE followed by nothing picks the counter.
            TxtMesa->setText(QStringLiteral("0"));
            ModoTeclado = QStringLiteral("SELECCION_MESA");
            Label2->setText(QStringLiteral("SELECCION DE MESA"));
            showFrame(FraMesa);
            break;
        case 1:
            runCommand(QStringLiteral("Familias"));
            break;
        case 2:
            openPayment(Tender::CashWithoutTicket);
            break;
        case 3:
            openPayment(Tender::CashWithTicket);
            break;
        case 4:
            Abrir_Cajon();
            break;
        case 5:
            openPayment(Tender::CardWithTicket);
            break;
        case 6:
            runCommand(QStringLiteral("Articulos"));
            break;
        case 7:
            runCommand(QStringLiteral("Mnu_TPV"));
            break;
        case 8:
            runCommand(QStringLiteral("FrmTPVTotal"));
            break;
        case 9: {
            // Names this window as the caller before the lookup form opens.
            FrmBuscarArticulo::Llamado = QStringLiteral("TPVBAR");
            FrmBuscarArticulo* lookup = dv::form<FrmBuscarArticulo>();
            lookup->showAndActivate();
            lookup->TxtBuscarRef->setFocus();
            break;
        }
        case 10:
            Label5->setText(QStringLiteral("INSERTAR ARTICULO MANUALMENTE"));
            TxtArtManual[1]->clear();
            TxtArtManual[2]->clear();
            // A manual line starts at 1 unit and the default VAT, with the other boxes empty.
            TxtArtManual[3]->setText(QStringLiteral("1"));
            TxtArtManual[4]->setText(QString::number(state().IVA_DEFAULT));
            TxtArtManual[5]->clear();
            showFrame(FraArticuloManual);
            TxtArtManual[1]->setFocus();
            break;
        case 11:
            showFrame(FraVendedor);
            break;
        default:
            break;
    }
}

// ---- Events --------------------------------------------------------------------------------

void FrmTPVBAR::resizeEvent(QResizeEvent* e) {
    dv::Form::resizeEvent(e);
    // Visible frames are centred again in the new size.
    placeFrames();
}

bool FrmTPVBAR::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TxtArtManual[5] && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->text() == QLatin1String(".")) {
        TxtArtManual[5]->insert(QStringLiteral(","));
        return true;
    }
    return dv::Form::eventFilter(watched, event);
}

}  // namespace dunvar
