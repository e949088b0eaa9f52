/*
 * Builds and runs the journal window: a toolbar, a box for each field of the line being typed, a
 * panel for listing a range of entries, the grid over a JournalListing model, and panels for the
 * current entry's sums and the year's totals. mode_ and editedId_ hold the editing state. newLine
 * and modifyLine unlock the boxes and lock the grid and most buttons, and saveLine or cancelLine
 * go back to idle through setIdle. While idle the boxes mirror the grid's current row; while
 * editing they keep what was typed. Stored data is read and written through journal functions
 * given companyDb() and the year's table, and after a save or delete the model is updated in
 * place.
 */
#include "journal/FrmLibroDiario.h"

#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "masterdata/FrmCuentas.h"
#include "platform/DataEntry.h"
#include "platform/Dialogs.h"
#include "platform/Spanish.h"
#include "shell/ProgramState.h"

namespace dunvar {

namespace {

// Twips of the design to pixels of the screen.
int px(int twips) {
    // Integer division truncates: 1350 becomes 90 pixels, and 885 becomes 59.
    return twips / 15;
}

QString euros(const dv::Money& m) {
    return m.toCurrency(2);
}

QString amountBoxText(const QVariant& v) {
    // Null or invalid values, meaning a missing amount, leave the box empty rather than showing
    // zero.
    if (v.isNull() || !v.isValid()) return QString();
    return euros(dv::Money::fromVariant(v));
}

// A box's text read as a number that is 0 ("0", "0,00", "0,00 €").
bool holdsZero(const QLineEdit* box) {
    const QString t = box->text().trimmed();
    // A blank box does not count as zero, so offerMissing fills a box only when the other one
    // holds an explicit 0. Text that does not parse does not count either.
    if (t.isEmpty()) return false;
    const auto m = dv::Money::parse(t);
    return m && m->isZero();
}

}  // namespace

// The model is given a function rather than a connection, so it asks for the company database each
// time it reads.
FrmLibroDiario::FrmLibroDiario() : listing_(new JournalListing([] { return companyDb(); }, this)) {
    setObjectName(QStringLiteral("FrmLibroDiario"));
    setCaption(QStringLiteral("Libro Diario"));
    auto* main = new QVBoxLayout(this);

    // Toolbar, in the design's order from left to right.
    struct Button {
        int index;
        QString text;
        QStyle::StandardPixmap picture;
        QString tip;
    };
    // The index is the button's slot in CmdCliente and the code CmdCliente_Click switches on. The
    // toolbar follows the list order, so Borrar Grupo (8) comes before Refrescar (5), and Cancelar
    // (9) before Consultar (6).
    const QList<Button> buttons = {
        {0, QStringLiteral("Nuevo"), QStyle::SP_FileIcon, QStringLiteral("Agregar un nuevo cliente")},
        {1, QStringLiteral("Modificar"), QStyle::SP_FileDialogContentsView,
         QStringLiteral("Modificar un cliente existente")},
        {2, QStringLiteral("Grabar"), QStyle::SP_DialogSaveButton,
         QStringLiteral("Grabar datos, cuando estamos introduciendo un cliente")},
        {3, QStringLiteral("Buscar"), QStyle::SP_FileDialogDetailedView,
         QStringLiteral("Buscar uno o varios clientes, por su nombre")},
        {4, QStringLiteral("Borrar"), QStyle::SP_TrashIcon, QStringLiteral("Borrar un cliente")},
        {8, QStringLiteral("Borrar Grupo"), QStyle::SP_TrashIcon, QString()},
        {5, QStringLiteral("Refrescar"), QStyle::SP_BrowserReload, QString()},
        {9, QStringLiteral("Cancelar"), QStyle::SP_DialogCancelButton,
         QStringLiteral("Cancelar al introducir o modificar un cliente")},
        {6, QStringLiteral("Consultar"), QStyle::SP_FileDialogListView, QString()},
        {7, QStringLiteral("Cerrar"), QStyle::SP_DialogCloseButton, QString()},
    };
    auto* toolbar = new QHBoxLayout;
    for (const Button& b : buttons) {
        auto* button = new QPushButton(style()->standardIcon(b.picture), b.text, this);
        button->setObjectName(QStringLiteral("CmdCliente_%1").arg(b.index));
        if (!b.tip.isEmpty()) button->setToolTip(b.tip);
        button->setAutoDefault(true);
        // The index is captured by value, so each button reports its own slot regardless of its
        // place in the toolbar.
        connect(button, &QPushButton::clicked, this, [this, i = b.index] { CmdCliente_Click(i); });
        toolbar->addWidget(button);
        CmdCliente[b.index] = button;
    }
    // Both buttons are looked up by index, which is valid only because the loop above filled slots
    // 6 and 8.
    CmdCliente[6]->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 192);"));
    CmdCliente[8]->setStyleSheet(QStringLiteral("background-color: rgb(192, 255, 192);"));
    // The search button of the design runs nothing: it is not offered.
    CmdCliente[3]->hide();
    toolbar->addStretch(1);
    main->addLayout(toolbar);

    // The line being typed.
    Frame2 = new QGroupBox(QStringLiteral("Libro Diario"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* entry = new QGridLayout(Frame2);
    auto box = [this](const QString& name, int maxLength) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        if (maxLength > 0) e->setMaxLength(maxLength);
        e->installEventFilter(this);
        return e;
    };
    TxtAsiento = box(QStringLiteral("TxtAsiento"), 9);
    TxtFecha = box(QStringLiteral("TxtFecha"), 10);
    TxtCuenta = box(QStringLiteral("TxtCuenta"), 9);
    TxtDescripcion = box(QStringLiteral("TxtDescripcion"), 50);
    TxtDebe = box(QStringLiteral("TxtDebe"), 0);
    TxtHaber = box(QStringLiteral("TxtHaber"), 0);
    TxtCuenta->setToolTip(QStringLiteral("F2: buscar la cuenta"));
    TxtFecha->setToolTip(QStringLiteral("F3: la fecha del asiento"));
    TxtDescripcion->setToolTip(QStringLiteral("F3: la descripcion del asiento"));
    TxtDebe->setAlignment(Qt::AlignRight);
    TxtHaber->setAlignment(Qt::AlignRight);
    const QList<QPair<QString, QLineEdit*>> boxes = {
        {QStringLiteral("Asiento"), TxtAsiento}, {QStringLiteral("Fecha"), TxtFecha},
        {QStringLiteral("Cuenta"), TxtCuenta},   {QStringLiteral("Descripcion"), TxtDescripcion},
        {QStringLiteral("Debe"), TxtDebe},       {QStringLiteral("Haber"), TxtHaber}};
    // Design widths in twips, in the same order as the boxes. px turns them into minimum widths,
    // such as 4095 into 273 pixels for the description.
    const int widths[] = {885, 1200, 1320, 4095, 1350, 1350};
    for (int c = 0; c < boxes.size(); ++c) {
        entry->addWidget(new QLabel(boxes.at(c).first, Frame2), 0, c);
        entry->addWidget(boxes.at(c).second, 1, c);
        boxes.at(c).second->setMinimumWidth(px(widths[c]));
    }
    entry->setColumnStretch(3, 1);
    main->addWidget(Frame2);

    // The listing panel (journal listing and the consultations).
    Frame1 = new QGroupBox(QStringLiteral("Consulta al Libro Mayor"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* consult = new QGridLayout(Frame1);
    const QStringList labels = {QStringLiteral("Desde Cuenta"), QStringLiteral("Fecha Inicio"),
                                QStringLiteral("Fecha Fin"), QStringLiteral("Hasta Cuenta")};
    for (int i = 0; i < 4; ++i) {
        Label5[i] = new QLabel(labels.at(i), Frame1);
        Label5[i]->setObjectName(QStringLiteral("Label5_%1").arg(i));
    }
    TxtCCuenta = box(QStringLiteral("TxtCCuenta"), 9);
    // Defaults that span every nine-digit account. showListingPanel later overwrites them with
    // entry numbers.
    TxtCCuenta->setText(QStringLiteral("000000000"));
    TxtCCuentaFin = box(QStringLiteral("TxtCCuentaFin"), 9);
    TxtCCuentaFin->setText(QStringLiteral("999999999"));
    TxtFechaIni = box(QStringLiteral("TxtFechaIni"), 10);
    TxtFechaFin = box(QStringLiteral("TxtFechaFin"), 10);
    auto picture = [this](const QString& name, const QString& text, QStyle::StandardPixmap p) {
        auto* b = new QPushButton(style()->standardIcon(p), text, Frame1);
        b->setObjectName(name);
        return b;
    };
    Command1 = picture(QStringLiteral("Command1"), QString(), QStyle::SP_FileDialogDetailedView);
    Command2 = picture(QStringLiteral("Command2"), QString(), QStyle::SP_FileDialogDetailedView);
    Command1->setToolTip(QStringLiteral("Calendario"));
    Command2->setToolTip(QStringLiteral("Calendario"));
    CmdConsultar =
        picture(QStringLiteral("CmdConsultar"), QStringLiteral("Consultar"), QStyle::SP_FileDialogListView);
    CmdImprimir =
        picture(QStringLiteral("CmdImprimir"), QStringLiteral("Imprimir"), QStyle::SP_FileDialogStart);
    CmdCerrar = picture(QStringLiteral("CmdCerrar"), QStringLiteral("Cerrar"), QStyle::SP_DialogCloseButton);
    LlbCuentaConsultar = new QLabel(Frame1);
    LlbCuentaConsultar->setObjectName(QStringLiteral("LlbCuentaConsultar"));
    // Shown by the ledger's account pick.
    LlbCuentaConsultar->hide();
    consult->addWidget(Label5[0], 0, 0);
    consult->addWidget(TxtCCuenta, 1, 0);
    consult->addWidget(Label5[3], 0, 1);
    consult->addWidget(TxtCCuentaFin, 1, 1);
    consult->addWidget(Label5[1], 0, 2);
    consult->addWidget(TxtFechaIni, 1, 2);
    consult->addWidget(Command1, 1, 3);
    consult->addWidget(Label5[2], 0, 4);
    consult->addWidget(TxtFechaFin, 1, 4);
    consult->addWidget(Command2, 1, 5);
    consult->addWidget(CmdConsultar, 1, 6);
    consult->addWidget(CmdImprimir, 1, 7);
    consult->addWidget(CmdCerrar, 1, 8);
    consult->addWidget(LlbCuentaConsultar, 2, 0, 1, 9);
    consult->setColumnStretch(9, 1);
    // The panel starts hidden, and showListingPanel brings it up.
    Frame1->hide();
    main->addWidget(Frame1);
    connect(CmdCerrar, &QPushButton::clicked, this, [this] { CmdCerrar_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { openCalendar(1); });
    connect(Command2, &QPushButton::clicked, this, [this] { openCalendar(2); });

    // CampoFecha, set by openCalendar, decides which date box a clicked day goes to. The calendar
    // then folds away.
    Calendario = new DropCalendar(this, {});
    Timer1 = Calendario->timer();
    connect(Calendario, &QCalendarWidget::clicked, this, [this](QDate d) {
        (CampoFecha == 1 ? TxtFechaIni : TxtFechaFin)->setText(dv::formatDate(d));
        Calendario->fold();
    });

    // The grid.
    DataGrid1 = new QTableView(this);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    DataGrid1->setModel(listing_);
    DataGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DataGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid is read-only. Changes go through the boxes above it and the Modificar and Grabar
    // buttons.
    DataGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DataGrid1->verticalHeader()->setDefaultSectionSize(20);
    DataGrid1->verticalHeader()->hide();
    main->addWidget(DataGrid1, 1);
    connect(DataGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showCurrentRow(); });
    connect(DataGrid1, &QTableView::clicked, this, [this] {
        // A click refreshes the information panel only while the journal is shown and an account
        // is typed, and it asks for the balance with its sign turned for the credit side.
        if (EnLibroDiario && !TxtCuenta->text().isEmpty()) updateInformation(true, true);
    });
    // Widths are applied again on every reset, since a reset may bring a different set of columns.
    // At most eight columns get design widths.
    connect(listing_, &QAbstractItemModel::modelReset, this, [this] {
        const int gridWidths[] = {885, 1200, 1320, 4095, 1350, 1350, 1350, 1350};
        for (int c = 0; c < listing_->columnCount() && c < 8; ++c)
            DataGrid1->setColumnWidth(c, px(gridWidths[c]));
        // The description takes what the window has to spare.
        if (listing_->columnCount() > 3)
            DataGrid1->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    });

    // Information about the line being typed, and the year's totals.
    auto* bottom = new QHBoxLayout;
    FraInformacion = new QGroupBox(QStringLiteral("Informacion"), this);
    FraInformacion->setObjectName(QStringLiteral("FraInformacion"));
    auto* info = new QGridLayout(FraInformacion);
    const QStringList titles = {QStringLiteral("Debe Actual"), QStringLiteral("Haber Actual"),
                                QStringLiteral("Descuadre"), QStringLiteral("Saldo"),
                                QStringLiteral("Descripcion")};
    // Pointers to the members let a single loop create all five value labels and store each one in
    // its own member.
    QLabel** values[] = {&LblTotalDebe, &LblTotalHaber, &LblDescuadre, &LblSaldo, &LblDescripcion};
    const QStringList valueNames = {QStringLiteral("LblTotalDebe"), QStringLiteral("LblTotalHaber"),
                                    QStringLiteral("LblDescuadre"), QStringLiteral("LblSaldo"),
                                    QStringLiteral("LblDescripcion")};
    for (int i = 0; i < 5; ++i) {
        Titulo[i] = new QLabel(titles.at(i), FraInformacion);
        Titulo[i]->setObjectName(QStringLiteral("Titulo_%1").arg(i));
        *values[i] = new QLabel(FraInformacion);
        (*values[i])->setObjectName(valueNames.at(i));
        (*values[i])->setFrameShape(QFrame::StyledPanel);
        (*values[i])->setMinimumWidth(px(1350));
        // The description takes the room the figures leave: its design width
        // pushed the panel past the window's edge, and a long account name
        // must not widen it either.
        if (i == 4) (*values[i])->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // The four figures are right-aligned. The description, at index 4, keeps the default
        // alignment.
        if (i < 4) (*values[i])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        info->addWidget(Titulo[i], 0, i);
        info->addWidget(*values[i], 1, i);
    }
    info->setColumnStretch(4, 1);
    FraInformacion->hide();
    bottom->addWidget(FraInformacion, 3);

    FraTotales = new QGroupBox(QStringLiteral("Totales"), this);
    FraTotales->setObjectName(QStringLiteral("FraTotales"));
    auto* totals = new QGridLayout(FraTotales);
    auto total = [&](const QString& name, const QString& caption, int column) {
        auto* e = new QLineEdit(FraTotales);
        e->setObjectName(name);
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        e->setMinimumWidth(px(1350));
        totals->addWidget(new QLabel(caption, FraTotales), 0, column);
        totals->addWidget(e, 1, column);
        return e;
    };
    TxtTotalDebe = total(QStringLiteral("TxtTotalDebe"), QStringLiteral("Total DEBE"), 0);
    TxtTotalHaber = total(QStringLiteral("TxtTotalHaber"), QStringLiteral("Total HABER"), 1);
    TxtS_Deudor = total(QStringLiteral("TxtS_Deudor"), QStringLiteral("Saldo Deudor"), 2);
    TxtS_Acreedor = total(QStringLiteral("TxtS_Acreedor"), QStringLiteral("Saldo Acreedor"), 3);
    bottom->addWidget(FraTotales, 2);
    main->addLayout(bottom);

    LblAyuda =
        new QLabel(QStringLiteral("Pulsando F2 en \"Cuenta\" se abre la ventana de cuentas | F3 Copiar Datos "
                                  "de Asientos Anteriores | Doble-Click en el listado se actualiza la "
                                  "informacion |"),
                   this);
    LblAyuda->setObjectName(QStringLiteral("LblAyuda"));
    LblAyuda->setWordWrap(true);
    main->addWidget(LblAyuda);

    // Enter moves from the entry number through the amounts to Grabar, in the order the fields are
    // typed.
    dv::setEnterChain({TxtAsiento, TxtFecha, TxtCuenta, TxtDescripcion, TxtDebe, TxtHaber, CmdCliente[2]});
    setUpBooks();
    resize(980, 560);
}

QString FrmLibroDiario::journalTable() {
    // The current year's value from the program state is used as the name of the journal table.
    return state().AnoActual;
}

void FrmLibroDiario::Form_Load() {
    // Grabar starts disabled and the boxes read-only, so nothing can be saved until Nuevo or
    // Modificar is pressed.
    CmdCliente[2]->setEnabled(false);
    Bloquear_Campos();
}

void FrmLibroDiario::Form_Unload() {
    // A line being typed or changed and not saved is dropped.
    mode_ = Mode::Idle;
    // Only the editing state is reset here. The boxes and buttons are reset by Form_Load the next
    // time the window loads.
    editedId_.reset();
}

// ---- listings -----------------------------------------------------------------

void FrmLibroDiario::setListing(const JournalListing::Source& source) {
    listing_->setSource(source);
    listing_->refresh();
    // Column 7 is hidden again after every refresh, because the refresh may bring it back.
    DataGrid1->setColumnHidden(7, true);
    // Without a current row the boxes would be blanked, so the first row is selected whenever
    // there is one.
    if (listing_->rowCount() > 0) goToRow(0);
    showCurrentRow();
}

void FrmLibroDiario::showJournal() {
    EnLibroDiario = true;
    Llamado = QStringLiteral("LibroDiario");
    FraInformacion->show();
    FraTotales->show();
    if (!journalTableReady(companyDb(), journalTable())) {
        // The source is set but not refreshed, so later refreshes read the right table. The
        // message takes the table name from its third character on as the year.
        listing_->setSource(journalSource(journalTable()));
        dv::msgBox(QStringLiteral("No existe el libro diario del ejercicio %1. Se crea al abrir la empresa "
                                  "en ese ejercicio o con la apertura del ejercicio anterior.")
                       .arg(journalTable().mid(2)),
                   dv::MsgButtons::Ok, dv::MsgIcon::Exclamation, QStringLiteral("Libro Diario"));
        return;
    }
    setListing(journalSource(journalTable()));
}

void FrmLibroDiario::Refrescar_Asientos() {
    setListing(journalSource(journalTable(), false));
}

int FrmLibroDiario::currentRow() const {
    const QModelIndex i = DataGrid1->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void FrmLibroDiario::goToRow(int row) {
    if (row < 0 || row >= listing_->rowCount()) return;
    // The column the user was in is kept; with no current index, column 0 is used.
    const int column = qMax(0, DataGrid1->currentIndex().column());
    DataGrid1->setCurrentIndex(listing_->index(row, column));
    DataGrid1->scrollTo(listing_->index(row, 0));
}

void FrmLibroDiario::showCurrentRow() {
    // The boxes show the grid's line; a line being typed keeps what was typed.
    if (mode_ != Mode::Idle) return;
    const int row = currentRow();
    auto text = [&](const char* column) {
        return row < 0 ? QString()
                       : JournalListing::formatValue(listing_->value(row, QLatin1String(column)),
                                                     JournalListing::Format::Text);
    };
    TxtAsiento->setText(text("Asiento"));
    TxtFecha->setText(row < 0 ? QString()
                              : JournalListing::formatValue(listing_->value(row, QStringLiteral("Fecha")),
                                                            JournalListing::Format::Date));
    TxtCuenta->setText(text("Cuenta"));
    TxtDescripcion->setText(text("Descripcion"));
    // Empty amounts stay empty instead of showing 0. Only the date uses its own formatting.
    TxtDebe->setText(row < 0 ? QString() : amountBoxText(listing_->value(row, QStringLiteral("Debe"))));
    TxtHaber->setText(row < 0 ? QString() : amountBoxText(listing_->value(row, QStringLiteral("Haber"))));
}

// ---- states ---------------------------------------------------------------------

void FrmLibroDiario::Desbloquear_Campos() {
    for (QLineEdit* e : {TxtAsiento, TxtFecha, TxtCuenta, TxtDescripcion, TxtDebe, TxtHaber})
        e->setReadOnly(false);
}
void FrmLibroDiario::Bloquear_Campos() {
    for (QLineEdit* e : {TxtAsiento, TxtFecha, TxtCuenta, TxtDescripcion, TxtDebe, TxtHaber})
        e->setReadOnly(true);
}
void FrmLibroDiario::Desactivar_Botones() {
    // Slot 9, Cancelar, is outside both loops, so it stays usable while a line is being typed.
    for (int i = 0; i <= 8; ++i) CmdCliente[i]->setEnabled(false);
}
void FrmLibroDiario::Activar_Botones() {
    for (int i = 0; i <= 8; ++i) CmdCliente[i]->setEnabled(true);
}

void FrmLibroDiario::setIdle() {
    mode_ = Mode::Idle;
    editedId_.reset();
    Activar_Botones();
    // Grabar is disabled again after every other button is enabled, because idle has nothing to
    // save.
    CmdCliente[2]->setEnabled(false);
    Bloquear_Campos();
    DataGrid1->setEnabled(true);
}

// ---- commands -------------------------------------------------------------------

void FrmLibroDiario::CmdCliente_Click(int index) {
    switch (index) {
        case 0:
            newLine();
            break;
        case 1:
            modifyLine();
            break;
        case 2:
            saveLine();
            break;
        case 4:
            deleteLine();
            break;
        case 5:
            Refrescar_Asientos();
            break;
        case 6:
            showListingPanel();
            break;
        case 7:
            unloadForm();
            break;
        case 8:
            deleteEntry();
            break;
        case 9:
            cancelLine();
            break;
        default:
            break;
    }
}

void FrmLibroDiario::newLine() {
    // A half-typed line is dropped before a new one starts. The listing is then reread so that the
    // proposed entry number follows what is stored.
    if (mode_ != Mode::Idle) cancelLine();
    Refrescar_Asientos();
    if (listing_->rowCount() > 0) goToRow(listing_->rowCount() - 1);
    const NewLineEntry next = newLineEntry(companyDb(), journalTable());
    // When the proposal joins an entry that does not balance yet, UltimoAsiento keeps that entry's
    // number. Otherwise it keeps the number before the new one; for example, a new entry 12 leaves
    // 11.
    UltimoAsiento = next.joinsUnbalanced ? next.asiento : next.asiento - 1;
    // The amounts still missing are kept for offerMissing, which puts them into a debit or credit
    // box when that box gets the focus.
    FaltaDebe = next.faltaDebe;
    FaltaHaber = next.faltaHaber;

    mode_ = Mode::NewLine;
    editedId_.reset();
    Desbloquear_Campos();
    Desactivar_Botones();
    DataGrid1->setEnabled(false);
    CmdCliente[2]->setEnabled(true);
    for (QLineEdit* e : {TxtAsiento, TxtFecha, TxtCuenta, TxtDescripcion, TxtDebe, TxtHaber}) e->clear();
    TxtAsiento->setText(QString::number(next.asiento));
    TxtFecha->setText(
        dv::formatDate(proposedLineDate(QDate::currentDate(), journalTable().right(4).toInt())));
    TxtCuenta->setFocus(Qt::OtherFocusReason);
    // Offscreen or while the window is not active the focus event may not
    // come: the panel is brought up to date all the same.
    if (!TxtCuenta->hasFocus()) updateInformation(false);
}

void FrmLibroDiario::modifyLine() {
    const int row = currentRow();
    // Without a current row there is nothing to modify, and the call does nothing.
    if (row < 0) return;
    mode_ = Mode::Modifying;
    // The stored line's id is kept so that saveJournalLine updates that line instead of adding a
    // new one.
    editedId_ = listing_->idAt(row);
    Desbloquear_Campos();
    Desactivar_Botones();
    DataGrid1->setEnabled(false);
    CmdCliente[2]->setEnabled(true);
    // Consultar stays enabled while a line is modified. Opening the panel cancels the change, as
    // showListingPanel does.
    CmdCliente[6]->setEnabled(true);
    TxtDescripcion->setFocus(Qt::OtherFocusReason);
}

void FrmLibroDiario::saveLine() {
    if (mode_ == Mode::Idle) return;
    // Blank amounts are saved as 0, so a line with only a debit sends a credit of "0".
    if (TxtDebe->text().trimmed().isEmpty()) TxtDebe->setText(QStringLiteral("0"));
    if (TxtHaber->text().trimmed().isEmpty()) TxtHaber->setText(QStringLiteral("0"));
    const JournalLineText line{TxtAsiento->text(),     TxtFecha->text(), TxtCuenta->text(),
                               TxtDescripcion->text(), TxtDebe->text(),  TxtHaber->text()};
    const auto saved = saveJournalLine(companyDb(), journalTable(), line, editedId_);
    if (!saved.ok()) {
        // The boxes keep what was typed, so the line can be corrected and saved again.
        dv::msgBox(saved.message(), dv::MsgButtons::Ok, dv::MsgIcon::Exclamation, missingDataTitle());
        return;
    }
    const bool added = mode_ == Mode::NewLine;
    // Idle is set before the model changes, so showCurrentRow below refills the boxes from the
    // stored row instead of returning early.
    setIdle();
    if (added) {
        // The new line stays at the end of the listing until the next refresh.
        listing_->appendRow(*saved);
    } else {
        // A changed line is replaced in place, keeping its position in the listing.
        listing_->rowStored(*saved);
    }
    const int row = listing_->rowOfId(*saved);
    goToRow(row);
    showCurrentRow();
}

void FrmLibroDiario::cancelLine() {
    if (mode_ == Mode::Idle) return;
    setIdle();
    showCurrentRow();
}

void FrmLibroDiario::deleteLine() {
    // Any line being typed is cancelled first, so the row deleted is the grid's current row and
    // not the half-typed one.
    if (mode_ != Mode::Idle) cancelLine();
    const int row = currentRow();
    if (listing_->rowCount() == 0 || row < 0) {
        dv::msgBox(QStringLiteral("No hay nada que borrar"), dv::MsgButtons::Ok, dv::MsgIcon::Exclamation,
                   QStringLiteral("Error en Borrado"));
        return;
    }
    if (dv::msgBox(QStringLiteral("¿Desea borrar la linea de asiento seleccionada?"), dv::MsgButtons::YesNo,
                   dv::MsgIcon::Question, QStringLiteral("Atencion")) != dv::MsgResult::Yes)
        return;
    const dv::Outcome o = deleteJournalLine(companyDb(), journalTable(), listing_->idAt(row));
    if (!o.ok()) {
        dv::msgBox(dv::fullText(o, QStringLiteral("\n")), dv::MsgButtons::Ok, dv::MsgIcon::None,
                   QStringLiteral("Se ha producido un error:"));
        return;
    }
    // The row is removed from the model directly, without rereading the table. The selection then
    // jumps to the first row.
    listing_->removeRowAt(row);
    goToRow(0);
    showCurrentRow();
}

void FrmLibroDiario::deleteEntry() {
    if (mode_ != Mode::Idle) cancelLine();
    const int row = currentRow();
    if (listing_->rowCount() == 0 || row < 0) return;
    const QVariant number = listing_->value(row, QStringLiteral("Asiento"));
    // A row without an entry number cannot name an entry to delete, and the call does nothing.
    if (number.isNull()) return;
    const int entry = number.toInt();
    if (dv::msgBox(QStringLiteral("¿Desea borrar el asiento %1?").arg(entry), dv::MsgButtons::YesNo,
                   dv::MsgIcon::Question, QStringLiteral("Atencion")) != dv::MsgResult::Yes)
        return;
    // A failure leaves the journal as it was; the listing is read again
    // either way.
    deleteJournalEntry(companyDb(), journalTable(), entry);
    listing_->refresh();
    DataGrid1->setColumnHidden(7, true);
    // The selection stays near where it was. For example, deleting from row 5 with 3 rows left
    // selects row 2, and an empty listing gives -1, which goToRow ignores.
    goToRow(qMin(row, listing_->rowCount() - 1));
    showCurrentRow();
}

void FrmLibroDiario::showListingPanel() {
    // The listing is read anew: a change being typed would be lost under it.
    if (mode_ != Mode::Idle) cancelLine();
    Frame1->setTitle(QStringLiteral("Listado del Libro Diario"));
    Frame1->show();
    FraTotales->show();
    FraInformacion->hide();
    TxtCCuenta->show();
    // The range boxes now hold entry numbers rather than accounts. Entry 1 to 999999999 covers
    // every number the box can hold.
    TxtCCuenta->setText(QStringLiteral("1"));
    TxtCCuentaFin->show();
    TxtCCuentaFin->setText(QStringLiteral("999999999"));
    Label5[0]->show();
    Label5[0]->setText(QStringLiteral("Asiento Inicial"));
    Label5[3]->show();
    Label5[3]->setText(QStringLiteral("Asiento Final"));
    // Set so that Cerrar in the panel goes back to the journal instead of closing the window.
    EnLibroDiario = true;
    setListing(listingPanelSource(journalTable()));
    const auto t = journalTotals(companyDb(), journalTable());
    // On failure the totals are cleared, so figures from an earlier read are never shown beside
    // the new listing.
    if (!t) {
        for (QLineEdit* box : {TxtTotalDebe, TxtTotalHaber, TxtS_Deudor, TxtS_Acreedor}) box->clear();
        dv::msgBox(dv::fullText(t.outcome(), QStringLiteral("\n")), dv::MsgButtons::Ok, dv::MsgIcon::Critical,
                   QStringLiteral("Libro Diario"));
        return;
    }
    TxtTotalDebe->setText(euros(t->debe));
    TxtTotalHaber->setText(euros(t->haber));
    TxtS_Deudor->setText(euros(t->saldoDeudor));
    TxtS_Acreedor->setText(euros(t->saldoAcreedor));
}

void FrmLibroDiario::CmdCerrar_Click() {
    // Without the journal or the panel ever shown there is nothing to return to, and Cerrar closes
    // the window.
    if (!EnLibroDiario) {
        unloadForm();
        return;
    }
    Frame1->hide();
    FraTotales->hide();
    FraInformacion->show();
    setListing(journalSource(journalTable()));
}

void FrmLibroDiario::openCalendar(int field) {
    CampoFecha = field;
    QLineEdit* under = field == 1 ? TxtFechaIni : TxtFechaFin;
    // The start date opens on 1 January of the current year and the end date on today. The
    // calendar drops just below its box.
    Calendario->drop(field == 1 ? QDate(QDate::currentDate().year(), 1, 1) : QDate::currentDate(),
                     under->mapTo(this, QPoint(0, under->height())));
}

// ---- the information panel and the keys ----------------------------------------

void FrmLibroDiario::updateInformation(bool withAccount, bool creditSide) {
    const auto entry = dv::toInt32(TxtAsiento->text().trimmed());
    // An entry number that is blank or not an integer leaves the panel untouched, and nothing is
    // read.
    if (!entry) return;  // nothing to look up: the labels stay as they are
    const auto read = entrySums(companyDb(), journalTable(), *entry);
    // An entry that cannot be read shows empty labels and is said so once,
    // not again on every key typed into the account while it stays unread.
    const bool alreadySaid = entryUnread_;
    // The flag turns false again after a successful read, so a later failure is reported again.
    entryUnread_ = !read;
    if (!read && !alreadySaid)
        dv::msgBox(dv::fullText(read.outcome(), QStringLiteral("\n")), dv::MsgButtons::Ok,
                   dv::MsgIcon::Critical);
    // A failed read falls back to empty sums, which blanks all three labels.
    const EntrySums sums = read.valueOr({});
    LblTotalDebe->setText(sums.debe ? sums.debe->toString(2) : QString());
    LblTotalHaber->setText(sums.haber ? sums.haber->toString(2) : QString());
    LblDescuadre->setText(sums.hasLines() ? sums.descuadre().toString(2) : QString());
    if (!withAccount) return;
    const QString account = TxtCuenta->text().trimmed();
    const auto balance = accountBalance(companyDb(), journalTable(), account);
    // An account with no balance leaves Saldo empty. For the credit side the sign is turned, so a
    // debit balance of 200 shows as -200.
    LblSaldo->setText(balance ? (creditSide ? -*balance : *balance).toString(2) : QString());
    LblDescripcion->setText(accountDescription(companyDb(), account));
}

void FrmLibroDiario::offerMissing(QLineEdit* box, QLineEdit* other, const dv::Money& missing) {
    if (mode_ == Mode::Idle) return;
    // Only while a line is being typed, and only when the other box holds an explicit 0. The box
    // is then overwritten with the missing amount, whatever it held.
    if (holdsZero(other)) box->setText(missing.toString(2));
}

void FrmLibroDiario::searchAccount() {
    const QString part = dv::inputBox(QStringLiteral("Introduce el nombre o parte de la cuenta"),
                                      QStringLiteral("Busqueda de Cuenta"));
    // The chart receives the current account text and the search words, and is told the journal
    // asked.
    dv::form<FrmCuentas>()->pickForJournal(QStringLiteral("librodiario"), TxtCuenta->text(), part);
}

void FrmLibroDiario::copyFromEntry(EntryField field) {
    const auto entry = dv::toInt32(TxtAsiento->text().trimmed());
    if (!entry) return;
    const auto value = entryFirstValue(companyDb(), journalTable(), *entry, field);
    // An entry that has no value for that field leaves the box as it is.
    if (!value) return;
    if (field == EntryField::Fecha) {
        TxtFecha->setText(*value);
        TxtCuenta->setFocus(Qt::OtherFocusReason);
    } else {
        TxtDescripcion->setText(*value);
        TxtDebe->setFocus(Qt::OtherFocusReason);
    }
}

bool FrmLibroDiario::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == TxtCuenta) {
            // With an empty account, only the entry's sums are updated, not the balance or the
            // description.
            updateInformation(!TxtCuenta->text().isEmpty());
        } else if (watched == TxtDebe) {
            offerMissing(TxtDebe, TxtHaber, FaltaDebe);
        } else if (watched == TxtHaber) {
            offerMissing(TxtHaber, TxtDebe, FaltaHaber);
        }
    } else if (event->type() == QEvent::KeyRelease && watched == TxtCuenta) {
        // The balance and account name follow every key released while an account is typed.
        if (!TxtCuenta->text().isEmpty()) updateInformation(true);
    } else if (event->type() == QEvent::KeyPress && mode_ != Mode::Idle) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_F2 && watched == TxtCuenta) {
            searchAccount();
            return true;
        }
        if (key == Qt::Key_F3 && (watched == TxtFecha || watched == TxtDescripcion)) {
            copyFromEntry(watched == TxtFecha ? EntryField::Fecha : EntryField::Descripcion);
            return true;
        }
    }
    return dv::Form::eventFilter(watched, event);
}

}  // namespace dunvar
