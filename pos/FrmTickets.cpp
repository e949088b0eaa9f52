/*
 * Builds the point-of-sale ticket window: a header with the shown ticket's number, date and
 * payment mode, a command bar, the line grid with its sums and payment keys, a line-entry panel
 * and a floating vendor picker. list_ holds the ticket headers and row_ marks the shown one.
 * lines_ holds that ticket's lines and is reloaded by Actualizar_Datos. Line entry runs through
 * entry_ and editingLine_: Command1 or Command2 opens the panel, AceptarArticuloManual stores the
 * line, and Cancel or Escape closes it; while the panel is open, setEntryOpen disables navigation
 * and most commands. storeHeaderEdits writes a changed payment mode, or an unlocked number and
 * date, before the window leaves a ticket, and closing drops an unused new ticket.
 */
#include "pos/FrmTickets.h"

#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "docprint/Impresiones.h"
#include "masterdata/ArticleLookup.h"
#include "masterdata/BookEntryHandOff.h"
#include "masterdata/FrmBuscarArticulo.h"
#include "masterdata/HandOff.h"
#include "masterdata/Stock.h"
#include "platform/DataControl.h"
#include "platform/DataEntry.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/GridView.h"
#include "platform/Money.h"
#include "platform/Spanish.h"
#include "pos/Payment.h"
#include "pos/TicketNumbering.h"
#include "salesdocs/FrmNSerie.h"
#include "shell/Commands.h"
#include "shell/ProgramState.h"
#include "windowparts/ControlFactories.h"

namespace dunvar {

namespace {

// True only when the trimmed AUTOMATIZARTICKETS setting reads as 1; an unreadable setting counts
// as 0. In that mode an accepted line opens the next one, a cancel starts a cash payment, and a
// printed ticket starts a new one.
bool automated() {
    return dv::toInt16(state().AUTOMATIZARTICKETS.trimmed()).value_or(0) == 1;
}

// Buttons are not auto-default, and an empty tip leaves the tooltip unset.
QPushButton* button(QWidget* parent, const QString& name, const QString& text, const QString& tip = {}) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    if (!tip.isEmpty()) b->setToolTip(tip);
    b->setAutoDefault(false);
    return b;
}

QLabel* labelText(const QString& text, QWidget* parent) {
    return new QLabel(text, parent);
}

}  // namespace

FrmTickets::FrmTickets() {
    setObjectName(QStringLiteral("FrmTickets"));
    setCaption(QStringLiteral("TPV"));
    auto* main = new QVBoxLayout(this);

    // Header of the shown ticket, navigation and the till.
    auto* header = new QHBoxLayout;
    // Index 6 is skipped. Boxes 0 to 2 hold the number, date and time. Boxes 3, 4, 5 and 7 hold
    // the base, VAT, discount and total and get namedBox's third argument true.
    for (int i : {0, 1, 2, 3, 4, 5, 7})
        TxtFinal[i] = namedBox(this, QStringLiteral("TxtFinal_%1").arg(i), i >= 3);
    // The time box is filled by showHeader but never shown.
    TxtFinal[2]->setVisible(false);
    CmbFormaPago = new QComboBox(this);
    CmbFormaPago->setObjectName(QStringLiteral("CmbFormaPago"));
    // These texts must match the payment modes stored on tickets: showHeader looks them up with
    // findText, and pay selects "Contado" and "Tarjeta" by their text.
    CmbFormaPago->addItems({QStringLiteral("Contado"), QStringLiteral("Financiado"),
                            QStringLiteral("Tarjeta"), QStringLiteral("Tranf.Banq.")});
    header->addWidget(labelText(QStringLiteral(" Factura Nr."), this));
    header->addWidget(TxtFinal[0]);
    header->addWidget(labelText(QStringLiteral(" Fecha"), this));
    header->addWidget(TxtFinal[1]);
    header->addWidget(labelText(QStringLiteral(" Forma Pago"), this));
    header->addWidget(CmbFormaPago);
    header->addStretch();
    Command5 =
        button(this, QStringLiteral("Command5"), QStringLiteral("|<"), QStringLiteral("Ir al primer ticket"));
    Command7 =
        button(this, QStringLiteral("Command7"), QStringLiteral("<"), QStringLiteral("Ticket anterior"));
    Command8 =
        button(this, QStringLiteral("Command8"), QStringLiteral(">"), QStringLiteral("ticket siguiente"));
    Command6 =
        button(this, QStringLiteral("Command6"), QStringLiteral(">|"), QStringLiteral("Ir al ticket ultimo"));
    for (QPushButton* b : {Command5, Command7, Command8, Command6}) {
        b->setFixedWidth(36);
        header->addWidget(b);
    }
    CmdTotales = button(this, QStringLiteral("CmdTotales"), QStringLiteral("Caja"),
                        QStringLiteral("Caja registradora"));
    header->addWidget(CmdTotales);
    main->addLayout(header);

    // The command bar.
    static const char* const commandTexts[12][2] = {
        {"Nuevo", "Nuevo ticket"},
        {"Desbloquear", "Desbloquear numero y fecha"},
        {"Por fecha", "Buscar por fecha"},
        {"Por número", "Buscar por numero de ticket"},
        {"Listar", "Listar todos los tickets"},
        {"Borrar", "Borrar el ticket"},
        {"Imprimir", "Imprimir el ticket"},
        {"Cerrar", "Cerrar"},
        {"Libro G/I", "Pasar al libro de gastos e ingresos"},
        {"Regalo", "Imprimir ticket regalo"},
        {"A factura", "Convertir el ticket en factura"},
        {"Vendedor", "Seleccionar vendedor"},
    };
    auto* commands = new QHBoxLayout;
    for (int i = 0; i < 12; ++i) {
        CmdPrincipal[i] =
            button(this, QStringLiteral("CmdPrincipal_%1").arg(i), QString::fromUtf8(commandTexts[i][0]),
                   QString::fromUtf8(commandTexts[i][1]));
        connect(CmdPrincipal[i], &QPushButton::clicked, this, [this, i] { CmdPrincipal_Click(i); });
        // The minimum width is the caption's size hint, so the twelve buttons never cut their
        // text.
        CmdPrincipal[i]->setMinimumWidth(CmdPrincipal[i]->sizeHint().width());
        commands->addWidget(CmdPrincipal[i]);
    }
    main->addLayout(commands);

    // Lines on the left, sums and payment on the right.
    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(labelText(QStringLiteral("ARTICULOS"), this));
    DTA_Articulos = new QTableWidget(0, 8, this);
    DTA_Articulos->setObjectName(QStringLiteral("DTA_Articulos"));
    dv::rememberHeaderSizes(DTA_Articulos);
    DTA_Articulos->setHorizontalHeaderLabels({QStringLiteral("COD_ART"), QStringLiteral("Referencia"),
                                              QStringLiteral("Concepto"), QStringLiteral("Unid"),
                                              QStringLiteral("Precio/Und"), QStringLiteral("Dto.%"),
                                              QStringLiteral("IVA %"), QStringLiteral("TOT_ART")});
    DTA_Articulos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DTA_Articulos->setSelectionBehavior(QAbstractItemView::SelectRows);
    DTA_Articulos->setSelectionMode(QAbstractItemView::SingleSelection);
    DTA_Articulos->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    DTA_Articulos->verticalHeader()->setVisible(false);
    // Column 0 holds each line's ticket number and stays hidden.
    DTA_Articulos->setColumnHidden(0, true);
    // Sized to its headers from the start: a ticket with no line yet would
    // otherwise keep Qt's default widths and push "IVA %" out of view.
    dv::fitPlainGridColumns(DTA_Articulos, 2);
    left->addWidget(DTA_Articulos);
    auto* lineCommands = new QHBoxLayout;
    lineCommands->addWidget(labelText(QStringLiteral("ACCIONES CON ARTICULOS"), this));
    Command1 =
        button(this, QStringLiteral("Command1"), QStringLiteral("Nuevo"), QStringLiteral("Nuevo articulo"));
    Command2 = button(this, QStringLiteral("Command2"), QStringLiteral("Modificar"),
                      QStringLiteral("Modificar el articulo seleccionado"));
    Command3 = button(this, QStringLiteral("Command3"), QStringLiteral("Borrar"),
                      QStringLiteral("Borrar el articulo seleccionado"));
    Command10 = button(this, QStringLiteral("Command10"), QStringLiteral("Nº Serie"),
                       QStringLiteral("Numeros de serie del articulo"));
    for (QPushButton* b : {Command1, Command2, Command3, Command10}) lineCommands->addWidget(b);
    left->addLayout(lineCommands);
    body->addLayout(left, 3);

    auto* right = new QGridLayout;
    int r = 0;
    // Pairs of TxtFinal index and caption. r counts the grid rows used, four after this loop.
    for (auto [i, text] : {std::pair{3, " Base Imp."}, {4, " I.V.A."}, {5, " Descuento"}, {7, " TOTAL"}}) {
        right->addWidget(labelText(QString::fromUtf8(text), this), r, 0);
        right->addWidget(TxtFinal[i], r++, 1, 1, 3);
        dv::setFilledByProgram(TxtFinal[i], true, QStringLiteral("Lo calcula el programa con las lineas"));
    }
    LblTotal = new QLabel(this);
    LblTotal->setObjectName(QStringLiteral("LblTotal"));
    LblCambio = new QLabel(this);
    LblCambio->setObjectName(QStringLiteral("LblCambio"));
    for (QLabel* l : {LblTotal, LblCambio}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        QFont f = l->font();
        f.setPointSize(f.pointSize() + 4);
        f.setBold(true);
        l->setFont(f);
        l->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        l->setMinimumHeight(l->sizeHint().height() + 8);
    }
    TxtEntregado = namedBox(this, QStringLiteral("TxtEntregado"), true);
    right->addWidget(labelText(QStringLiteral(" A pagar"), this), r, 0);
    right->addWidget(LblTotal, r++, 1, 1, 3);
    right->addWidget(labelText(QStringLiteral(" Entregado"), this), r, 0);
    right->addWidget(TxtEntregado, r++, 1, 1, 3);
    right->addWidget(labelText(QStringLiteral(" Cambio"), this), r, 0);
    right->addWidget(LblCambio, r++, 1, 1, 3);
    // Eleven money keys in rows of four, starting at row r. Index i goes to row r+i/4, column i%4,
    // so "C" (index 10) ends at row r+2, column 2, and r then advances by 3. What each key does is
    // decided by pressMoneyButton from its index.
    static const char* const money[11] = {"5 €",  "10 €", "20 €", "50 €", "1 €", "2 €",
                                          "0,50", "0,05", "0,10", "0,20", "C"};
    for (int i = 0; i < 11; ++i) {
        Image1[i] = button(this, QStringLiteral("Image1_%1").arg(i), QString::fromUtf8(money[i]));
        connect(Image1[i], &QPushButton::clicked, this, [this, i] { Image1_Click(i); });
        right->addWidget(Image1[i], r + i / 4, i % 4);
    }
    r += 3;
    CmdCobrarNormal = button(this, QStringLiteral("CmdCobrarNormal"), QStringLiteral("Contado"),
                             QStringLiteral("Cobrar en efectivo"));
    CmdCobrarTarjeta = button(this, QStringLiteral("CmdCobrarTarjeta"), QStringLiteral("Tarjeta"),
                              QStringLiteral("Cobrar con tarjeta"));
    CmdCobrarRapido = button(this, QStringLiteral("CmdCobrarRapido"), QStringLiteral("Cambio"),
                             QStringLiteral("Calcular solo el cambio"));
    CmdAbrirCajon = button(this, QStringLiteral("CmdAbrirCajon"), QStringLiteral("Cajón"),
                           QStringLiteral("Abrir el cajon"));
    int c = 0;
    for (QPushButton* b : {CmdCobrarNormal, CmdCobrarTarjeta, CmdCobrarRapido, CmdAbrirCajon})
        right->addWidget(b, r, c++);
    body->addLayout(right, 2);
    main->addLayout(body, 1);

    // The line entry, shown while a line is entered or changed.
    FraTickets = new QGroupBox(this);
    FraTickets->setObjectName(QStringLiteral("FraTickets"));
    auto* entry = new QGridLayout(FraTickets);
    LblTitulo2 = new QLabel(QStringLiteral("INSERTAR LINEA"), FraTickets);
    LblTitulo2->setObjectName(QStringLiteral("LblTitulo2"));
    QFont bold = LblTitulo2->font();
    bold.setBold(true);
    LblTitulo2->setFont(bold);
    entry->addWidget(LblTitulo2, 0, 0, 1, 3);
    entry->addWidget(labelText(QStringLiteral("F2 - Buscar Articulo"), FraTickets), 0, 3, 1, 2);
    entry->addWidget(labelText(QStringLiteral("F5 - Finalizar Ticket"), FraTickets), 0, 5, 1, 2);
    // Box 0 holds the line's ticket number and is hidden. Boxes 1 to 6 sit in columns 0 to 5 under
    // their captions. Every box goes through this window's eventFilter, which handles Enter, F2,
    // F5 and Escape.
    static const char* const entryCaptions[7] = {
        "", " Referencia", " Concepto", " Und.", " Precio/Und", " Dto. %", " IVA %"};
    for (int i = 0; i < 7; ++i) {
        TxtArticulo[i] = namedBox(FraTickets, QStringLiteral("TxtArticulo_%1").arg(i), i >= 3);
        TxtArticulo[i]->installEventFilter(this);
        if (i == 0) {
            TxtArticulo[i]->setVisible(false);
            continue;
        }
        entry->addWidget(labelText(QString::fromUtf8(entryCaptions[i]), FraTickets), 1, i - 1);
        entry->addWidget(TxtArticulo[i], 2, i - 1);
    }
    // The code is limited to 30 characters and the description to 50.
    TxtArticulo[1]->setMaxLength(30);
    TxtArticulo[2]->setMaxLength(50);
    entry->setColumnStretch(1, 3);
    // Hidden box holding the id of the line shown in the entry boxes.
    TxtUltimo_Art_Ins = namedBox(FraTickets, QStringLiteral("TxtUltimo_Art_Ins"));
    TxtUltimo_Art_Ins->setVisible(false);
    CmdDecrementarUnidades =
        button(FraTickets, QStringLiteral("CmdDecrementarUnidades"), QStringLiteral("-"));
    CmdIncrementarUnidades =
        button(FraTickets, QStringLiteral("CmdIncrementarUnidades"), QStringLiteral("+"));
    CmdBuscarArticulo = button(FraTickets, QStringLiteral("CmdBuscarArticulo"), QStringLiteral("Buscar"),
                               QStringLiteral("Buscar articulo"));
    AceptarArticuloManual =
        button(FraTickets, QStringLiteral("AceptarArticuloManual"), QStringLiteral("Aceptar"));
    CancelarArticuloManual =
        button(FraTickets, QStringLiteral("CancelarArticuloManual"), QStringLiteral("Cancelar"));
    auto* entryButtons = new QHBoxLayout;
    for (QPushButton* b : {CmdDecrementarUnidades, CmdIncrementarUnidades, CmdBuscarArticulo,
                           AceptarArticuloManual, CancelarArticuloManual})
        entryButtons->addWidget(b);
    entry->addLayout(entryButtons, 3, 0, 1, 6);
    FraTickets->setVisible(false);
    main->addWidget(FraTickets);

    // The vendor frame floats above the window.
    FraVendedor = new QGroupBox(QStringLiteral("SELECCION DE VENDEDOR"), this);
    FraVendedor->setObjectName(QStringLiteral("FraVendedor"));
    auto* vendors = new QGridLayout(FraVendedor);
    // Vendor buttons are laid out three per row. CmdVendedor_Click ignores any index above 8.
    for (int i = 0; i < kVendorButtons; ++i) {
        CmdVendedor[i] = button(FraVendedor, QStringLiteral("CmdVendedor_%1").arg(i), QString());
        CmdVendedor[i]->setMinimumSize(120, 40);
        connect(CmdVendedor[i], &QPushButton::clicked, this, [this, i] { CmdVendedor_Click(i); });
        vendors->addWidget(CmdVendedor[i], i / 3, i % 3);
    }
    FraVendedor->adjustSize();
    FraVendedor->setVisible(false);
    // The background is filled so the window underneath does not show through the floating frame.
    FraVendedor->setAutoFillBackground(true);

    // Number and date stay read-only until "Desbloquear" (command 1) is pressed.
    for (QLineEdit* e : {TxtFinal[0], TxtFinal[1]}) e->setReadOnly(true);
    for (int i = 1; i < 7; ++i)
        dv::setFilledByProgram(TxtArticulo[i], true,
                               QStringLiteral("Pulse \"Nuevo\" para escribir una linea"));
    TxtEntregado->installEventFilter(this);

    connect(Command1, &QPushButton::clicked, this, &FrmTickets::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmTickets::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &FrmTickets::Command3_Click);
    connect(Command10, &QPushButton::clicked, this, &FrmTickets::Command10_Click);
    connect(Command5, &QPushButton::clicked, this, [this] { moveTo(0); });
    // Previous and next are clamped, so at either end they stay on the same ticket. With an empty
    // list, moveTo returns at once, even for the -1 that "last" passes.
    connect(Command6, &QPushButton::clicked, this, [this] { moveTo(int(list_.size()) - 1); });
    connect(Command7, &QPushButton::clicked, this, [this] { moveTo(qMax(0, row_ - 1)); });
    connect(Command8, &QPushButton::clicked, this, [this] { moveTo(qMin(int(list_.size()) - 1, row_ + 1)); });
    connect(CmdTotales, &QPushButton::clicked, this, [] { runCommand(QStringLiteral("FrmTPVTotal")); });
    connect(AceptarArticuloManual, &QPushButton::clicked, this, &FrmTickets::AceptarArticuloManual_Click);
    connect(CancelarArticuloManual, &QPushButton::clicked, this, &FrmTickets::CancelarArticuloManual_Click);
    connect(CmdBuscarArticulo, &QPushButton::clicked, this, &FrmTickets::CmdBuscarArticulo_Click);
    connect(CmdDecrementarUnidades, &QPushButton::clicked, this, [this] { changeUnits(-1); });
    connect(CmdIncrementarUnidades, &QPushButton::clicked, this, [this] { changeUnits(1); });
    connect(CmdCobrarNormal, &QPushButton::clicked, this, &FrmTickets::CmdCobrarNormal_Click);
    connect(CmdCobrarTarjeta, &QPushButton::clicked, this, &FrmTickets::CmdCobrarTarjeta_Click);
    connect(CmdCobrarRapido, &QPushButton::clicked, this, &FrmTickets::CmdCobrarRapido_Click);
    connect(CmdAbrirCajon, &QPushButton::clicked, this, [] { Abrir_Cajon(true); });
    // The change label follows every edit of the tendered amount. When changeText returns nothing,
    // the label keeps its previous text.
    connect(TxtEntregado, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (const auto change = changeText(LblTotal->text(), text)) LblCambio->setText(*change);
    });
    // Moving the grid's current row shows that line in the entry boxes, unless a line is being
    // typed.
    connect(DTA_Articulos, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int, int) { fillLineBoxes(row); });
    resize(980, 600);
}

// A header text that is not a number gives 0, which callers treat as no ticket shown.
qint64 FrmTickets::shownTicket() const {
    return TxtFinal[0]->text().trimmed().toLongLong();
}

int FrmTickets::currentLine() const {
    return DTA_Articulos->currentRow();
}

// The default VAT is read before any line can open. The income-book and till commands are only
// enabled when they are available. The list opens on its first ticket.
void FrmTickets::Form_Load() {
    ivaDefault_ = state().IVA_DEFAULT;
    CmdPrincipal[8]->setEnabled(bookEntrySheetAvailable());
    CmdTotales->setEnabled(hasCommand(QStringLiteral("FrmTPVTotal")));
    loadVendors();
    showList(listTickets(companyDb()));
}

void FrmTickets::loadVendors() {
    // Only the captions of the vendor buttons: a staff list that cannot be
    // read is said so and leaves them empty, and the sale goes on without a
    // vendor's name.
    const auto names = vendorNames(companyDb());
    if (!names) showFailure(names.outcome());
    const QStringList shown = names.valueOr({});
    for (int i = 0; i < kVendorButtons; ++i) CmdVendedor[i]->setText(shown.value(i));
    // Vendedor starts as the first button's caption, which is empty when no names were read.
    Vendedor = CmdVendedor[0]->text();
}

void FrmTickets::showList(const dv::Result<QList<TicketHeader>>& list, bool showLast) {
    // A list that cannot be read is said so, not shown as a shop without tickets.
    if (!list) showFailure(list.outcome());
    list_ = list.valueOr({});
    // An empty list gives row -1, which showHeader treats as nothing shown. Otherwise the row is
    // the first ticket, or the last one when showLast is set.
    row_ = list_.isEmpty() ? -1 : (showLast ? int(list_.size()) - 1 : 0);
    showHeader();
}

void FrmTickets::showHeader() {
    // With no valid row, only the number, date and time are cleared.
    if (row_ < 0 || row_ >= list_.size()) {
        for (int i : {0, 1, 2}) TxtFinal[i]->clear();
        return;
    }
    const TicketHeader& h = list_[row_];
    TxtFinal[0]->setText(QString::number(h.number));
    TxtFinal[1]->setText(dv::formatDate(h.date));
    TxtFinal[2]->setText(h.time);
    // A payment mode not in the combo (findText returns -1) falls back to the first entry,
    // "Contado".
    CmbFormaPago->setCurrentIndex(qMax(0, CmbFormaPago->findText(h.paymentMode)));
    Actualizar_Datos(TxtFinal[0]->text());
}

// Reloads lines_ for the given number, fills the grid and the four sums, and passes the total to
// setTotal. A read failure is reported and then treated as a ticket with no lines.
void FrmTickets::Actualizar_Datos(const QString& numero) {
    if (numero.isEmpty()) return;
    const auto read = ticketLines(companyDb(), numero.toLongLong());
    if (!read) showFailure(read.outcome());
    lines_ = read.valueOr({});
    // Signals are blocked while rows are rebuilt, so currentCellChanged cannot call fillLineBoxes
    // on half-filled rows.
    DTA_Articulos->blockSignals(true);
    DTA_Articulos->setRowCount(int(lines_.size()));
    QList<TicketLineValues> values;
    for (int i = 0; i < lines_.size(); ++i) {
        const TicketLine& l = lines_[i];
        // Each line's values are kept so that ticketAmounts adds up exactly the figures the grid
        // shows.
        values << lineValues(l);
        const QStringList cells{QString::number(l.ticket),
                                l.code,
                                l.description,
                                dv::toSpanishText(l.units),
                                l.price.toString(2),
                                dv::toSpanishText(l.discount),
                                dv::toSpanishText(l.vat),
                                lineAmounts(values.last()).total.toString(2)};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c >= 3) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DTA_Articulos->setItem(i, c, item);
        }
    }
    DTA_Articulos->blockSignals(false);
    dv::fitPlainGridColumns(DTA_Articulos, 2);
    // With no lines the sums are left blank, not zero, so setTotal receives an empty total.
    if (lines_.isEmpty()) {
        for (int i : {3, 4, 5, 7}) TxtFinal[i]->clear();
    } else {
        const TicketAmounts sums = ticketAmounts(values);
        TxtFinal[3]->setText(sums.base.toString(2));
        TxtFinal[4]->setText(sums.vat.toString(2));
        TxtFinal[5]->setText(sums.discount.toString(2));
        TxtFinal[7]->setText(sums.total.toString(2));
    }
    setTotal(TxtFinal[7]->text());
    // While a line is being typed, the selection and the boxes are left alone. Otherwise the first
    // line is selected and shown.
    if (entry_ == Entry::None) {
        if (!lines_.isEmpty()) DTA_Articulos->setCurrentCell(0, 2);
        fillLineBoxes(lines_.isEmpty() ? -1 : 0);
    }
}

void FrmTickets::setTotal(const QString& total) {
    // Only a different total clears the tendered amount and the change, so reloading the same
    // ticket keeps what was typed.
    if (LblTotal->text() == total) return;
    LblTotal->setText(total);
    TxtEntregado->clear();
    LblCambio->clear();
}

void FrmTickets::fillLineBoxes(int row) {
    // Ignored while a line is open, so moving the selection cannot overwrite typed text. A row out
    // of range clears all seven boxes and the hidden id.
    if (entry_ != Entry::None) return;
    if (row < 0 || row >= lines_.size()) {
        for (QLineEdit* e : TxtArticulo) e->clear();
        TxtUltimo_Art_Ins->clear();
        return;
    }
    const TicketLine& l = lines_[row];
    TxtArticulo[0]->setText(QString::number(l.ticket));
    TxtArticulo[1]->setText(l.code);
    TxtArticulo[2]->setText(l.description);
    TxtArticulo[3]->setText(dv::toSpanishText(l.units));
    TxtArticulo[4]->setText(l.price.toPlainText());
    TxtArticulo[5]->setText(dv::toSpanishText(l.discount));
    TxtArticulo[6]->setText(dv::toSpanishText(l.vat));
    TxtUltimo_Art_Ins->setText(QString::number(l.id));
}

void FrmTickets::showFailure(const dv::Outcome& o) {
    dv::msgBox(o.message(), dv::MsgButtons::Ok, dv::MsgIcon::Critical, QStringLiteral("TPV"));
}

// Changes typed into the unlocked number and date, and a changed payment
// mode, go to the shown ticket before the window leaves it.
void FrmTickets::storeHeaderEdits() {
    if (row_ < 0 || row_ >= list_.size()) return;
    TicketHeader& h = list_[row_];
    // The payment mode is written even while the header is locked. The local header only takes the
    // new mode when the database accepts it.
    if (CmbFormaPago->currentText() != h.paymentMode) {
        if (const auto o = setTicketPayment(companyDb(), h.number, CmbFormaPago->currentText()); o)
            h.paymentMode = CmbFormaPago->currentText();
        else
            showFailure(o);
    }
    if (!unlocked_) return;
    const qint64 number = TxtFinal[0]->text().trimmed().toLongLong();
    const auto date = dv::parseDate(TxtFinal[1]->text().trimmed());
    // Nothing is written when both the number and the date are unchanged.
    if (number == h.number && date && *date == h.date) return;
    const dv::Outcome o = changeTicketNumber(companyDb(), h.number, number, date.value_or(QDate()));
    // When the change fails, the boxes go back to the stored number and date.
    if (!o) {
        showFailure(o);
        TxtFinal[0]->setText(QString::number(h.number));
        TxtFinal[1]->setText(dv::formatDate(h.date));
        return;
    }
    // The new-ticket marker follows a renumbered ticket, so dropUnusedNewTicket still finds it.
    if (newTicket_ == h.number) newTicket_ = number;
    h.number = number;
    h.date = *date;
}

void FrmTickets::moveTo(int row) {
    // Does nothing while a line is open or when there are no tickets. Edits are stored before row_
    // changes, and the target row is clamped into the list.
    if (list_.isEmpty() || entry_ != Entry::None) return;
    storeHeaderEdits();
    row_ = qBound(0, row, int(list_.size()) - 1);
    showHeader();
}

void FrmTickets::CmdPrincipal_Click(int index) {
    switch (index) {
        case 0:
            newTicket();
            break;
        case 1:
            // From now on, storeHeaderEdits writes a typed number and date whenever the window
            // leaves a ticket.
            unlocked_ = true;
            TxtFinal[0]->setReadOnly(false);
            TxtFinal[1]->setReadOnly(false);
            break;
        case 2:
            searchTickets(TicketSearch::Date);
            break;
        case 3:
            searchTickets(TicketSearch::Number);
            break;
        case 4:
            listAll();
            break;
        case 5:
            deleteShownTicket();
            break;
        case 6:
            // Printing, the gift ticket and conversion to an invoice go through hooks that are
            // skipped when unset.
            if (printTicket) printTicket(*this);
            break;
        case 7:
            unloadForm();
            break;
        case 8:
            toIncomeBook();
            break;
        case 9:
            if (printGiftTicket) printGiftTicket(*this);
            break;
        case 10:
            if (convertToInvoice) convertToInvoice(*this);
            break;
        case 11:
            // adjustSize runs first, so the centring uses the frame's current size.
            FraVendedor->adjustSize();
            // Centred, a little above the middle where the hand reaches it.
            FraVendedor->move(qMax(0, width() / 2 - FraVendedor->width() / 2),
                              qMax(0, height() / 2 - FraVendedor->height() / 2 - 66));
            FraVendedor->raise();
            FraVendedor->setVisible(true);
            break;
        default:
            break;
    }
}

void FrmTickets::CmdVendedor_Click(int index) {
    // Picking a vendor stores that button's caption in Vendedor and hides the frame.
    if (index < 0 || index > 8) return;
    Vendedor = CmdVendedor[index]->text();
    FraVendedor->setVisible(false);
}

void FrmTickets::newTicket() {
    // Cleared so the new ticket counts as unused until a line is stored. Header edits of the
    // ticket being left are saved before a number is reserved.
    ValidoParaModificar = false;
    storeHeaderEdits();
    const auto number =
        reserveTicketNumber(companyDb(), TicketNumberRule::Shop, QDateTime::currentDateTime());
    if (!number) {
        showFailure(number.outcome());
        return;
    }
    // newTicket_ marks the ticket that closing may drop if it stays empty.
    newTicket_ = *number;
    const auto listed = listTickets(companyDb());
    if (!listed) {
        showFailure(listed.outcome());
        return;
    }
    // The list is set directly, not through showList, so the reserved ticket is selected rather
    // than the first. If that number is not listed, the last row is selected.
    list_ = *listed;
    row_ = int(list_.size()) - 1;
    for (int i = 0; i < list_.size(); ++i)
        if (list_[i].number == *number) row_ = i;
    showHeader();
    CmbFormaPago->setCurrentIndex(0);
    // The payment mode is reset to Contado and the line entry opens on the new ticket.
    Command1_Click();
}

void FrmTickets::listAll() {
    storeHeaderEdits();
    showList(listTickets(companyDb()));
}

void FrmTickets::searchTickets(TicketSearch search) {
    const bool byDate = search == TicketSearch::Date;
    // The query text is asked for before the current edits are stored.
    const QString text =
        byDate ? dv::inputBox(QStringLiteral("Introduce la fecha a buscar\n\nFormato DD/MM/AAAA"),
                              QStringLiteral("Busqueda por fecha"))
               : dv::inputBox(QStringLiteral("Introduce el codigo del ticket a buscar"),
                              QStringLiteral("Busqueda por numero de ticket"));
    storeHeaderEdits();
    const auto found = listTickets(companyDb(), search, text.trimmed());
    // A search that cannot run is no ticket not found.
    if (!found) {
        showFailure(found.outcome());
        return;
    }
    if (!found->isEmpty()) {
        showList(found);
        return;
    }
    // When nothing is found, the full list is reloaded before the not-found message appears.
    showList(listTickets(companyDb()));
    dv::msgBox(byDate ? QStringLiteral("No se ha encontrado ningun registro con esa fecha")
                      : QStringLiteral("No se ha encontrado ningun ticket con ese numero"),
               dv::MsgButtons::Ok, dv::MsgIcon::Critical, QStringLiteral("Busqueda de Registros"));
}

void FrmTickets::deleteShownTicket() {
    if (TxtFinal[0]->text().trimmed().isEmpty()) {
        dv::msgBox(QStringLiteral("No hay nada que borrar"), dv::MsgButtons::Ok, dv::MsgIcon::Information,
                   QStringLiteral("Borrado de Registros"));
        return;
    }
    // Deletes the listed ticket at row_, or the number in the box when row_ is -1. deleteTicket is
    // told whether stock control is on.
    const qint64 number = row_ >= 0 ? list_[row_].number : shownTicket();
    if (dv::msgBox(QStringLiteral("Deseas borrar el registro numero %1?").arg(number), dv::MsgButtons::YesNo,
                   dv::MsgIcon::None, QStringLiteral("Borrado de Registro")) != dv::MsgResult::Yes)
        return;
    const dv::Outcome o = deleteTicket(companyDb(), number, state().stockControlOn());
    if (!o) {
        showFailure(o);
        return;
    }
    // A deleted new ticket is no longer the window's to drop on closing, and the list reopens on
    // its first ticket.
    if (newTicket_ == number) newTicket_ = 0;
    showList(listTickets(companyDb()));
}

void FrmTickets::toIncomeBook() {
    // With no ticket shown nothing is handed over. The description joins the ticket number with
    // the concept currently in the line box.
    if (TxtFinal[0]->text().isEmpty()) return;
    const QString description =
        QStringLiteral("TICKET Nº ") + TxtFinal[0]->text() + QStringLiteral(" - ") + TxtArticulo[2]->text();
    handToBookEntrySheet(description, TxtFinal[7]->text(), QStringLiteral("0"));
}

void FrmTickets::Command9_Click() {
    // An open line entry is cancelled before the fiscal year's empty tickets are purged. The user
    // is told how many were removed, and then that year's tickets are shown.
    ensureLoaded();
    if (entry_ != Entry::None) CancelarArticuloManual_Click();
    const QString year = state().fiscalYear();
    const auto purged = purgeEmptyTickets(companyDb(), year);
    if (!purged) {
        showFailure(purged.outcome());
        return;
    }
    const QString title = QStringLiteral("Eliminar Tickets Vacios");
    if (*purged > 0)
        dv::msgBox(QStringLiteral("Se han eliminado %1 Tickets vacios").arg(*purged), dv::MsgButtons::Ok,
                   dv::MsgIcon::Information, title);
    else
        dv::msgBox(QStringLiteral("No hay tickets vacios para eliminar"), dv::MsgButtons::Ok,
                   dv::MsgIcon::Information, title);
    if (newTicket_ != 0) {
        // A new ticket the purge took, or one that cannot be looked for, is
        // no longer this window's to drop on closing: nothing goes on a guess.
        const auto kept = dv::sqlValue(
            companyDb(), QStringLiteral("SELECT 1 FROM T_TICKETS WHERE COD_FAC = ?"), {newTicket_});
        // A failed query is treated the same as a ticket that is gone.
        if (!kept || !kept.value()) newTicket_ = 0;
    }
    showList(ticketsOfYear(companyDb(), year));
}

// ---- Lines -----------------------------------------------------------------

void FrmTickets::setEntryOpen(bool open, bool keepPanel) {
    // Opening shows the panel, makes the line boxes typable, and disables navigation, payment, the
    // header boxes, the grid and command-bar buttons 0 to 8. keepPanel leaves the panel visible on
    // closing. The income book (8) and the till button come back only when still available.
    FraTickets->setVisible(open || keepPanel);
    for (int i = 1; i < 7; ++i)
        dv::setFilledByProgram(TxtArticulo[i], !open,
                               QStringLiteral("Pulse \"Nuevo\" para escribir una linea"));
    TxtFinal[0]->setEnabled(!open);
    TxtFinal[1]->setEnabled(!open);
    for (QPushButton* b : {Command1, Command2, Command3, Command10, Command5, Command6, Command7, Command8,
                           CmdAbrirCajon, CmdCobrarNormal, CmdCobrarRapido, CmdCobrarTarjeta})
        b->setEnabled(!open);
    for (int i = 0; i <= 8; ++i) CmdPrincipal[i]->setEnabled(!open && (i != 8 || bookEntrySheetAvailable()));
    CmdTotales->setEnabled(!open && hasCommand(QStringLiteral("FrmTPVTotal")));
    DTA_Articulos->setEnabled(!open);
}

void FrmTickets::Command1_Click() {
    // The title is set even when no ticket is shown and nothing else happens. Otherwise a new line
    // is prepared with one unit, no discount and the default VAT. editingLine_ 0 gives the stored
    // line id 0.
    LblTitulo2->setText(QStringLiteral("INSERTAR LINEA"));
    if (TxtFinal[0]->text().trimmed().isEmpty()) return;
    entry_ = Entry::New;
    editingLine_ = 0;
    TxtArticulo[0]->setText(TxtFinal[0]->text());
    for (int i : {1, 2, 4}) TxtArticulo[i]->clear();
    TxtArticulo[3]->setText(QStringLiteral("1"));
    TxtArticulo[5]->setText(QStringLiteral("0"));
    TxtArticulo[6]->setText(QString::number(ivaDefault_));
    TxtUltimo_Art_Ins->clear();
    setEntryOpen(true);
    TxtArticulo[1]->setFocus();
}

void FrmTickets::Command2_Click() {
    // Needs a shown ticket and a selected line. The boxes are refilled before entry_ changes,
    // because fillLineBoxes does nothing once an entry is open.
    const int row = currentLine();
    if (TxtFinal[0]->text().trimmed().isEmpty() || row < 0 || row >= lines_.size()) return;
    fillLineBoxes(row);
    LblTitulo2->setText(QStringLiteral("MODIFICAR LINEA"));
    entry_ = Entry::Change;
    editingLine_ = lines_[row].id;
    setEntryOpen(true);
    TxtArticulo[2]->setFocus();
}

void FrmTickets::AceptarArticuloManual_Click() {
    // readTypedLine checks the six box texts. Its message tells missing fields from a bad value
    // and chooses the dialog title.
    if (entry_ == Entry::None) return;
    const auto typed =
        readTypedLine({TxtArticulo[1]->text(), TxtArticulo[2]->text(), TxtArticulo[3]->text(),
                       TxtArticulo[4]->text(), TxtArticulo[5]->text(), TxtArticulo[6]->text()});
    if (!typed) {
        const bool missing = typed.message() == QLatin1String("Faltan campos por completar");
        dv::msgBox(typed.message(), dv::MsgButtons::Ok, dv::MsgIcon::Exclamation,
                   missing ? QStringLiteral("Faltan campos") : QStringLiteral("Valor no valido"));
        return;
    }
    TicketLine line = *typed;
    line.ticket = TxtArticulo[0]->text().toLongLong();
    line.id = editingLine_;
    // The description box shows the description as readTypedLine returned it.
    TxtArticulo[2]->setText(line.description);
    const auto stored = storeTicketLine(companyDb(), line, state().stockControlOn());
    if (!stored) {
        showFailure(stored.outcome());
        return;
    }
    if (stored->atMinimum) showMinimumStockWarning();
    // Marks the ticket as used, so closing stores its header edits and never drops it.
    ValidoParaModificar = true;
    // In automated mode the panel is not closed, because Command1_Click reopens it at once. entry_
    // is cleared before Actualizar_Datos so the reload can select and show lines.
    const bool chain = automated();
    entry_ = Entry::None;
    if (!chain) setEntryOpen(false);
    Actualizar_Datos(QString::number(line.ticket));
    // The stored line is found by the id storeTicketLine returned, and it is made current.
    for (int i = 0; i < lines_.size(); ++i)
        if (lines_[i].id == stored->id) {
            DTA_Articulos->setCurrentCell(i, 2);
            fillLineBoxes(i);
        }
    // The next thing typed is the next line: never left in a total.
    if (chain)
        Command1_Click();
    else
        Command1->setFocus();
}

void FrmTickets::CancelarArticuloManual_Click() {
    // Closes the panel without storing anything and reloads the shown ticket. In automated mode,
    // cancelling goes straight to a cash payment.
    entry_ = Entry::None;
    setEntryOpen(false);
    Actualizar_Datos(TxtFinal[0]->text());
    if (automated()) CmdCobrarNormal_Click();
}

void FrmTickets::Command3_Click() {
    // Deletes the selected line after a Yes. The grid is reloaded even when the delete fails. The
    // selection stays on the same row or moves to the new last one: deleting row 4 of 5 leaves row
    // 3 selected.
    const int row = currentLine();
    if (row < 0 || row >= lines_.size()) {
        dv::msgBox(QStringLiteral("No hay nada que borrar"), dv::MsgButtons::Ok, dv::MsgIcon::Exclamation,
                   QStringLiteral("Error en Borrado"));
        return;
    }
    if (dv::msgBox(
            QStringLiteral("¿Deseas borrar el articulo ") + lines_[row].description + QStringLiteral(" ?"),
            dv::MsgButtons::YesNo, dv::MsgIcon::None,
            QStringLiteral("Borrar Articulo")) != dv::MsgResult::Yes)
        return;
    const dv::Outcome o = deleteTicketLine(companyDb(), lines_[row].id, state().stockControlOn());
    if (!o) showFailure(o);
    Actualizar_Datos(TxtFinal[0]->text());
    if (!lines_.isEmpty()) {
        const int next = qMin(row, int(lines_.size()) - 1);
        DTA_Articulos->setCurrentCell(next, 2);
        fillLineBoxes(next);
    }
}

void FrmTickets::Command10_Click() {
    const int row = currentLine();
    const auto date = dv::parseDate(TxtFinal[1]->text());
    // Serial numbers need a shown ticket, a date that parses and a selected line.
    if (shownTicket() == 0 || !date || row < 0 || row >= lines_.size()) return;
    dv::form<FrmNSerie>()->openForLine(*date, shownTicket(), lines_[row].id, lines_[row].description);
}

void FrmTickets::CmdBuscarArticulo_Click() {
    // The same "Tickets" value is what lookUpTypedCode passes to handOffByCode.
    FrmBuscarArticulo::Llamado = QStringLiteral("Tickets");
    FrmBuscarArticulo* lookup = dv::form<FrmBuscarArticulo>();
    lookup->showAndActivate();
    lookup->TxtBuscarRef->setFocus();
}

void FrmTickets::changeUnits(int step) {
    // Works only while a line is open. An empty box counts as 0, so + gives 1 and - gives -1. A
    // text that is not a number is left unchanged.
    if (entry_ == Entry::None) return;
    const QString text = TxtArticulo[3]->text().trimmed();
    const auto units = text.isEmpty() ? std::optional<double>(0.0) : dv::parseNumber(text);
    if (!units) return;
    TxtArticulo[3]->setText(dv::toSpanishText(*units + step));
    if (automated()) TxtArticulo[1]->setFocus();
}

bool FrmTickets::lookUpTypedCode() {
    // An empty code opens the lookup on its name box. A code that is handed off returns true. An
    // unknown code opens the lookup on the full article list and says so.
    const QString code = TxtArticulo[1]->text().trimmed();
    if (code.isEmpty()) {
        FrmBuscarArticulo::Llamado = QStringLiteral("Tickets");
        FrmBuscarArticulo* lookup = dv::form<FrmBuscarArticulo>();
        lookup->showAndActivate();
        lookup->TxtBuscarNom->setFocus();
        return false;
    }
    const auto handed = FrmBuscarArticulo::handOffByCode(QStringLiteral("Tickets"), code);
    if (!handed) {
        showFailure(handed.outcome());
        return false;
    }
    if (*handed) {
        if (automated()) TxtArticulo[1]->setFocus();
        return true;
    }
    // The lookup stays open on every article so the user can pick one there.
    FrmBuscarArticulo* lookup = dv::form<FrmBuscarArticulo>();
    lookup->showForm();
    const ArticleQuery all = articleFullListQuery();
    lookup->ADO_Articulos->setRecordSource(all.sql, all.params);
    dv::msgBox(QStringLiteral("Articulo no encontrado"), dv::MsgButtons::Ok, dv::MsgIcon::Information,
               QStringLiteral("Articulo no encontrado"));
    return false;
}

// ---- Payment ---------------------------------------------------------------

void FrmTickets::pay(const QString& mode) {
    // The mode is selected before storeHeaderEdits, so the chosen mode is written to the shown
    // ticket. Cobro_Con_Ticket makes Enter in the tendered box print the ticket.
    CmbFormaPago->setCurrentIndex(CmbFormaPago->findText(mode));
    Cobro_Con_Ticket = true;
    TxtEntregado->clear();
    LblCambio->clear();
    TxtEntregado->setFocus();
    storeHeaderEdits();
    // A paid ticket is kept even if the window closes before a line follows.
    newTicket_ = 0;
}

void FrmTickets::CmdCobrarNormal_Click() {
    pay(QStringLiteral("Contado"));
}

void FrmTickets::CmdCobrarTarjeta_Click() {
    pay(QStringLiteral("Tarjeta"));
}

void FrmTickets::CmdCobrarRapido_Click() {
    // Only works out the change: with Cobro_Con_Ticket false, Enter in the tendered box prints
    // nothing.
    Cobro_Con_Ticket = false;
    TxtEntregado->clear();
    LblCambio->clear();
    TxtEntregado->setFocus();
}

void FrmTickets::Image1_Click(int index) {
    // When pressMoneyButton returns nothing, the tendered text stays as it was.
    const auto next = pressMoneyButton(TxtEntregado->text(), index);
    if (next) TxtEntregado->setText(*next);
    TxtEntregado->setFocus();
}

void FrmTickets::tenderedKey() {
    // Prints the ticket (command 6) only after a ticket payment. In automated mode, a new ticket
    // (command 0) follows.
    if (!Cobro_Con_Ticket) return;
    CmdPrincipal_Click(6);
    if (automated()) CmdPrincipal_Click(0);
}

// ---- Keys, resizing, closing -------------------------------------------------

bool FrmTickets::eventFilter(QObject* watched, QEvent* event) {
    // A box reached by Enter or by the lookup is typed over, not appended to.
    if (event->type() == QEvent::FocusIn)
        if (auto* e = qobject_cast<QLineEdit*>(watched); e && !e->isReadOnly())
            QTimer::singleShot(0, e, [e] { e->selectAll(); });
    // Anything other than a key press goes to the base filter once the focus handling above has
    // run.
    if (event->type() != QEvent::KeyPress) return dv::Form::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == TxtEntregado) {
        if (enter) {
            // A tendered amount that is no amount would be printed as it
            // stands: the user is told and nothing happens.
            const QString tendered = TxtEntregado->text().trimmed();
            if (!tendered.isEmpty() && !dv::Money::parse(tendered)) {
                dv::msgBox(QStringLiteral("El importe entregado no es correcto"), dv::MsgButtons::Ok,
                           dv::MsgIcon::Exclamation, QStringLiteral("Valor no valido"));
                TxtEntregado->selectAll();
                return true;
            }
            tenderedKey();
            return true;
        }
        // A typed dot becomes a comma in the tendered amount. Other keys are passed on.
        if (key->text() == QLatin1String(".")) {
            TxtEntregado->insert(QStringLiteral(","));
            return true;
        }
        return false;
    }
    // Only line boxes 1 to 6 are handled; the hidden box 0 never has focus.
    for (int i = 1; i < 7; ++i) {
        if (watched != TxtArticulo[i]) continue;
        // Escape drops the line being typed, as in the document editor.
        if (key->key() == Qt::Key_Escape && entry_ != Entry::None) {
            entry_ = Entry::None;
            setEntryOpen(false);
            Actualizar_Datos(TxtFinal[0]->text());
            Command1->setFocus();
            return true;
        }
        // F2 and F5 act only in the code box.
        if (i == 1 && key->key() == Qt::Key_F2) {
            CmdBuscarArticulo_Click();
            return true;
        }
        if (i == 1 && key->key() == Qt::Key_F5) {
            CancelarArticuloManual_Click();
            return true;
        }
        // Enter moves to the next box, and from the VAT box to Aceptar. In the code box the focus
        // moves before the lookup, so in automated mode the lookup's own setFocus back to the code
        // box wins.
        if (enter) {
            if (i == 6)
                AceptarArticuloManual->setFocus();
            else
                TxtArticulo[i + 1]->setFocus();
            if (i == 1 && entry_ != Entry::None) lookUpTypedCode();
            return true;
        }
        // The price box turns a dot into a comma only while it is editable.
        if (i == 4 && key->text() == QLatin1String(".") && !TxtArticulo[4]->isReadOnly()) {
            TxtArticulo[4]->insert(QStringLiteral(","));
            return true;
        }
    }
    return dv::Form::eventFilter(watched, event);
}

void FrmTickets::resizeEvent(QResizeEvent* e) {
    dv::Form::resizeEvent(e);
    // Keeps the visible vendor frame centred with the same 66-pixel lift used when it opens.
    if (FraVendedor && FraVendedor->isVisible())
        FraVendedor->move(qMax(0, width() / 2 - FraVendedor->width() / 2),
                          qMax(0, height() / 2 - FraVendedor->height() / 2 - 66));
}

void FrmTickets::dropUnusedNewTicket() {
    // A ticket started here on which nothing was sold is not kept; a line
    // that was never accepted is never stored.
    if (newTicket_ == 0 || ValidoParaModificar) return;
    // Lines that cannot be read may be there: the ticket is kept.
    const auto hasLines = ticketLinesStored(companyDb(), newTicket_);
    if (!hasLines || *hasLines) return;
    // Deleted with the stock flag false, since the ticket has no lines, and the marker is cleared.
    deleteTicket(companyDb(), newTicket_, false);
    newTicket_ = 0;
}

void FrmTickets::Form_Unload() {
    // Closing ends any line entry. A used ticket has its header edits stored, and then an unused
    // new ticket is dropped.
    entry_ = Entry::None;
    if (ValidoParaModificar) storeHeaderEdits();
    dropUnusedNewTicket();
}

}  // namespace dunvar
