/*
 * Builds the cash-register window and runs the till from it: opening with the change typed on the
 * keypad, consulting, closing, and working out the totals of any ticket range. Each till command
 * first calls readTill, which gives a failure, nothing for a closed till, or the open till. An
 * open till supplies the first ticket and the change. A closed till makes the user confirm and
 * type them. Calcular_Totales reads the range boxes, fetches the figures, shows them and keeps the
 * resulting report in lastReport_, which is what printing uses. The drawer total is recomputed
 * from the cash and change boxes whenever figures are shown or the cash text changes.
 */
#include "pos/FrmTPVTotal.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/DataEntry.h"
#include "platform/Dialogs.h"
#include "platform/Spanish.h"
#include "shell/Icons.h"
#include "shell/ProgramState.h"
#include "windowparts/ControlFactories.h"

namespace dunvar {

namespace {

// Title shared by the input boxes that ask for the first ticket and the opening change when the
// till is closed.
const QString kCloseTitle = QStringLiteral("Cierre de caja");

// Creates a line edit with namedBox, always passing true as its third argument, then sets whether
// it is read-only. The totals are read-only; the range boxes and the keypad box stay editable.
QLineEdit* box(QWidget* parent, const QString& name, bool readOnly) {
    QLineEdit* e = namedBox(parent, name, true);
    e->setReadOnly(readOnly);
    return e;
}

// A large command button with a 32-pixel icon and a height of at least 48. It is not auto-default,
// so it never becomes the default button just because it has focus.
QPushButton* pictureButton(QWidget* parent, const QString& name, const QIcon& icon, const QString& text,
                           const QString& tip) {
    auto* b = new QPushButton(icon, text, parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setIconSize(QSize(32, 32));
    b->setMinimumHeight(48);
    b->setAutoDefault(false);
    return b;
}

// Shown by checkRange and askFirstTicket when the starting ticket is not a ticket number.
void badStart() {
    dv::msgBox(QStringLiteral("El numero de factura simplificada inicial, no es correcto"),
               dv::MsgButtons::Ok, dv::MsgIcon::Exclamation);
}

// Shown by checkRange when readTicketNumber rejects the end ticket.
void badEnd() {
    dv::msgBox(QStringLiteral("El numero de factura simplificada fin, no es correcto"), dv::MsgButtons::Ok,
               dv::MsgIcon::Exclamation);
}

// Shown when readAmount rejects an opening change, either from the keypad or from the closed-till
// close.
void badChange() {
    dv::msgBox(QStringLiteral("El inicio en cajon no es un importe correcto"), dv::MsgButtons::Ok,
               dv::MsgIcon::Exclamation);
}

// The question of a consult or close while the till is closed.
bool goOnWithClosedTill() {
    // True only when the user answers Yes; any other answer makes the caller stop without doing
    // anything.
    return dv::msgBox(
               QStringLiteral("La caja no se encuentra abierta, ¿desea continuar indicando el numero de "
                              "ticket siguiente al ultimo cierre o el numero del primer ticket del dia?"),
               dv::MsgButtons::YesNo, dv::MsgIcon::None, QStringLiteral("Cerrar Caja")) == dv::MsgResult::Yes;
}

// The first ticket asked for when the till is closed; nothing when the box
// was cancelled or left empty, or (after saying so) held no whole number.
std::optional<qint64> askFirstTicket() {
    bool accepted = false;
    const QString typed =
        dv::inputBox(QStringLiteral("Indique el numero del ticket de inicio"), kCloseTitle, {}, &accepted);
    if (!accepted || typed.trimmed().isEmpty()) return std::nullopt;
    const auto first = readTicketNumber(typed);
    // The empty optional is still returned after the message, so every caller simply stops.
    if (!first) badStart();
    return first;
}

}  // namespace

// Lays out the guidance, keypad and till commands on the left (stretch 2), and the range, totals
// and article grid on the right (stretch 3), then wires the buttons. No till data is read here;
// Form_Load does that.
FrmTPVTotal::FrmTPVTotal() {
    setObjectName(QStringLiteral("FrmTPVTotal"));
    setCaption(QStringLiteral("Total Ventas"));
    auto* main = new QHBoxLayout(this);

    // Left: the guidance, the keypad for the opening change and the till commands.
    auto* left = new QVBoxLayout;
    Label6 =
        new QLabel(QStringLiteral("Para abrir la caja, indique el inicio en cajon y pulse en ABRIR CAJA, "
                                  "Tambien puede consultar ventas entre distintas facturas simplificadas "),
                   this);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setWordWrap(true);
    left->addWidget(Label6);

    FraMesa = new QGroupBox(QStringLiteral("INICIO EN CAJON"), this);
    FraMesa->setObjectName(QStringLiteral("FraMesa"));
    auto* keypad = new QGridLayout(FraMesa);
    TxtMesa = box(FraMesa, QStringLiteral("TxtMesa"), false);
    // The keypad box and all twelve keys share one font, six points larger than the default and
    // bold.
    QFont big = TxtMesa->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    TxtMesa->setFont(big);
    dv::installCommaForDot(TxtMesa);
    keypad->addWidget(TxtMesa, 0, 0, 1, 3);
    // A calculator's block: 7 8 9 / 4 5 6 / 1 2 3 / 0 , CE.
    static const int order[12] = {7, 8, 9, 4, 5, 6, 1, 2, 3, 0, 11, 10};
    // order maps each grid position to a key index. Positions 0 to 8 hold 7 8 9, 4 5 6, 1 2 3 in
    // rows 1 to 3. Position 9 holds 0, position 10 holds index 11 (the comma) and position 11
    // holds index 10 (CE). For example, position 10 lands at row 1+10/3=4, column 10%3=1.
    for (int pos = 0; pos < 12; ++pos) {
        const int i = order[pos];
        // Indices below 10 show their digit, 10 shows CE and 11 shows a comma. This is the same
        // numbering CmdTecladoMesa_Click acts on.
        const QString text =
            i < 10 ? QString::number(i) : (i == 10 ? QStringLiteral("CE") : QStringLiteral(","));
        auto* b = new QPushButton(text, FraMesa);
        b->setObjectName(QStringLiteral("CmdTecladoMesa_%1").arg(i));
        b->setFont(big);
        b->setMinimumSize(56, 44);
        b->setAutoDefault(false);
        // NoFocus keeps the focus in TxtMesa while the keys are pressed.
        b->setFocusPolicy(Qt::NoFocus);
        // The key index is captured, not the grid position, so CE always reaches the handler as 10
        // wherever it sits.
        connect(b, &QPushButton::clicked, this, [this, i] { CmdTecladoMesa_Click(i); });
        CmdTecladoMesa[i] = b;
        keypad->addWidget(b, 1 + pos / 3, pos % 3);
    }
    left->addWidget(FraMesa);

    CmdAbrirCaja = pictureButton(this, QStringLiteral("CmdAbrirCaja"),
                                 badgeIcon(QStringLiteral("ON"), QColor(40, 140, 60)),
                                 QStringLiteral("ABRIR CAJA"), QStringLiteral("Abrir la caja"));
    CmdConsultarCaja = pictureButton(this, QStringLiteral("CmdConsultarCaja"),
                                     badgeIcon(QStringLiteral("?"), QColor(40, 90, 170)),
                                     QStringLiteral("CONSULTAR CAJA"), QStringLiteral("Consultar la caja"));
    CmdCerrarCaja = pictureButton(this, QStringLiteral("CmdCerrarCaja"),
                                  badgeIcon(QStringLiteral("OFF"), QColor(180, 50, 40)),
                                  QStringLiteral("CERRAR CAJA"), QStringLiteral("Cerrar la caja"));
    for (QPushButton* b : {CmdAbrirCaja, CmdConsultarCaja, CmdCerrarCaja}) left->addWidget(b);
    Label5 =
        new QLabel(QStringLiteral("Puede realizar una consulta a la caja o bien cerrarla. Se tomará como "
                                  "factura simplificada inicial la siguiente factura a la ultima vez que se "
                                  "cerró la caja. "),
                   this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setWordWrap(true);
    left->addWidget(Label5);
    left->addStretch(1);
    main->addLayout(left, 2);

    // Right: the range, the totals and the sales by article.
    auto* right = new QVBoxLayout;
    auto* figures = new QGridLayout;
    TxtTicketIni = box(this, QStringLiteral("TxtTicketIni"), false);
    TxtTicketFin = box(this, QStringLiteral("TxtTicketFin"), false);
    auto* lblIni = new QLabel(QStringLiteral("FRA. SIMP. INICIAL"), this);
    lblIni->setObjectName(QStringLiteral("LblTicketIni"));
    auto* lblFin = new QLabel(QStringLiteral("FRA. SIMP. FINAL"), this);
    lblFin->setObjectName(QStringLiteral("LblTicketFin"));
    figures->addWidget(lblIni, 0, 0);
    figures->addWidget(TxtTicketIni, 0, 1);
    figures->addWidget(lblFin, 1, 0);
    figures->addWidget(TxtTicketFin, 1, 1);
    // An icon-only button that spans both range rows. It recomputes the figures for whatever range
    // is currently typed.
    CmdAceptar =
        pictureButton(this, QStringLiteral("CmdAceptar"), style()->standardIcon(QStyle::SP_DialogApplyButton),
                      QString(), QStringLiteral("Calcular las ventas entre estas facturas simplificadas"));
    figures->addWidget(CmdAceptar, 0, 2, 2, 1);

    TxtTotal = box(this, QStringLiteral("TxtTotal"), true);
    TxtTotalTarjeta = box(this, QStringLiteral("TxtTotalTarjeta"), true);
    TxtTotalVentas = box(this, QStringLiteral("TxtTotalVentas"), true);
    TxtCantidadCambio = box(this, QStringLiteral("TxtCantidadCambio"), true);
    TxtTotalCajon = box(this, QStringLiteral("TxtTotalCajon"), true);
    // labels and totals are paired by index: row 2+i holds labels[i] beside totals[i]. The two
    // arrays must keep the same order.
    static const char* const labels[5] = {"TOTAL VENTAS METALICO", "TOTAL VENTAS TARJETA", "TOTAL VENTAS",
                                          "CAMBIO", "TOTAL EN CAJON"};
    QLineEdit* const totals[5] = {TxtTotal, TxtTotalTarjeta, TxtTotalVentas, TxtCantidadCambio,
                                  TxtTotalCajon};
    for (int i = 0; i < 5; ++i) {
        Label1[i] = new QLabel(QString::fromLatin1(labels[i]), this);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        figures->addWidget(Label1[i], 2 + i, 0);
        figures->addWidget(totals[i], 2 + i, 1);
    }
    QFont bold = TxtTotalCajon->font();
    bold.setBold(true);
    // TOTAL VENTAS and TOTAL EN CAJON are made bold, together with their labels at indices 2 and
    // 4.
    for (QWidget* w : {static_cast<QWidget*>(TxtTotalVentas), static_cast<QWidget*>(TxtTotalCajon),
                       static_cast<QWidget*>(Label1[2]), static_cast<QWidget*>(Label1[4])})
        w->setFont(bold);
    figures->setColumnStretch(1, 1);
    right->addLayout(figures);

    // Four read-only columns (code, article, units, total), filled by showFigures.
    DataGrid1 = new QTableWidget(0, 4, this);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    DataGrid1->setHorizontalHeaderLabels({QStringLiteral("CODIGO"), QStringLiteral("ARTICULO"),
                                          QStringLiteral("UNID."), QStringLiteral("TOTAL")});
    DataGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DataGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DataGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    DataGrid1->verticalHeader()->setVisible(false);
    right->addWidget(DataGrid1, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    CmdImprimir = pictureButton(this, QStringLiteral("CmdImprimir"),
                                badgeIcon(QStringLiteral("IMP"), QColor(90, 90, 100)),
                                QStringLiteral("Imprimir"), QStringLiteral("Imprimir Documento"));
    CmdCerrar =
        pictureButton(this, QStringLiteral("CmdCerrar"), style()->standardIcon(QStyle::SP_DialogCloseButton),
                      QStringLiteral("Cerrar"), QStringLiteral("Cerrar esta Ventana"));
    bottom->addWidget(CmdImprimir);
    bottom->addWidget(CmdCerrar);
    right->addLayout(bottom);
    main->addLayout(right, 3);

    // CmdCerrar is registered as the form's cancel button, and its click also closes the form
    // through unloadForm.
    setCancelButton(CmdCerrar);
    connect(CmdAbrirCaja, &QPushButton::clicked, this, &FrmTPVTotal::CmdAbrirCaja_Click);
    connect(CmdConsultarCaja, &QPushButton::clicked, this, &FrmTPVTotal::CmdConsultarCaja_Click);
    connect(CmdCerrarCaja, &QPushButton::clicked, this, &FrmTPVTotal::CmdCerrarCaja_Click);
    connect(CmdAceptar, &QPushButton::clicked, this, &FrmTPVTotal::CmdAceptar_Click);
    connect(CmdImprimir, &QPushButton::clicked, this, &FrmTPVTotal::CmdImprimir_Click);
    connect(CmdCerrar, &QPushButton::clicked, this, [this] { unloadForm(); });
    // Any change to the cash total refreshes the drawer total. showFigures also calls
    // updateDrawerTotal directly.
    connect(TxtTotal, &QLineEdit::textChanged, this, &FrmTPVTotal::updateDrawerTotal);
    // Enter in the start box moves to the end box. Enter in the end box runs the calculation
    // straight away.
    dv::onEnter(TxtTicketIni, [this] {
        TxtTicketFin->setFocus();
        return false;
    });
    dv::onEnter(TxtTicketFin, [this] {
        CmdAceptar_Click();
        return false;
    });
    resize(860, 560);
}

// Loads the current till first, so the start ticket and the change are filled in before the user
// types on the keypad.
void FrmTPVTotal::Form_Load() {
    Cargar_Caja();
    TxtMesa->setFocus();
}

void FrmTPVTotal::showFailure(const dv::Outcome& o) {
    dv::msgBox(o.message(), dv::MsgButtons::Ok, dv::MsgIcon::Critical);
}

// A failed read is only reported. A closed till only sets the change to "0" and leaves the range
// boxes as they are. An open till fills the change and the start ticket and clears the end ticket.
void FrmTPVTotal::Cargar_Caja() {
    const auto till = readTill(companyDb());
    if (!till) return showFailure(till.outcome());
    if (!till.value()) {
        TxtCantidadCambio->setText(QStringLiteral("0"));
        return;
    }
    TxtCantidadCambio->setText(till.value()->change.toString());
    // The period starts after the ticket the till was opened on: that one
    // was counted in the period before.
    TxtTicketIni->setText(QString::number(till.value()->firstTicket()));
    TxtTicketFin->clear();
}

std::optional<dv::Money> FrmTPVTotal::keypadChange() {
    // An empty box is first set to "0,00", so the till can open with no change. The box keeps that
    // text afterwards.
    if (TxtMesa->text().trimmed().isEmpty()) TxtMesa->setText(QStringLiteral("0,00"));
    const auto change = readAmount(TxtMesa->text());
    if (!change) badChange();
    return change;
}

// The keypad change is checked before any question is asked. An open till is only reopened after a
// Yes; any other answer just reloads the window. After openTill, whether it succeeds or not,
// Cargar_Caja shows what the database now holds.
void FrmTPVTotal::CmdAbrirCaja_Click() {
    const auto till = readTill(companyDb());
    if (!till) return showFailure(till.outcome());
    const auto change = keypadChange();
    if (!change) return;
    if (till.value() &&
        dv::msgBox(
            QStringLiteral("La caja ya se encuentra abierta, ¿desea borrar la apertura actual y volver a "
                           "abrirla de nuevo?"),
            dv::MsgButtons::YesNo, dv::MsgIcon::None, QStringLiteral("Caja Abierta")) != dv::MsgResult::Yes)
        return Cargar_Caja();
    const auto opened = openTill(companyDb(), *change);
    if (!opened) showFailure(opened.outcome());
    Cargar_Caja();
}

// The start is checked before the end, so when both are wrong only the start message appears. The
// outputs are written only when both boxes parse.
bool FrmTPVTotal::checkRange(qint64* first, qint64* last) {
    const auto ini = readTicketNumber(TxtTicketIni->text());
    if (!ini) {
        badStart();
        return false;
    }
    const auto fin = readTicketNumber(TxtTicketFin->text());
    if (!fin) {
        badEnd();
        return false;
    }
    *first = *ini;
    *last = *fin;
    return true;
}

void FrmTPVTotal::CmdAceptar_Click() {
    Calcular_Totales();
}

// Returns false when the range does not parse or the query fails. lastReport_ is built after
// showFigures because currentReport reads the totals and drawer boxes that showFigures has just
// written.
bool FrmTPVTotal::Calcular_Totales() {
    qint64 first = 0, last = 0;
    if (!checkRange(&first, &last)) return false;
    const auto figures = tillFigures(companyDb(), first, last);
    if (!figures) {
        showFailure(figures.outcome());
        return false;
    }
    showFigures(figures.value());
    lastReport_ = currentReport(figures.value());
    return true;
}

void FrmTPVTotal::showFigures(const TillFigures& f) {
    // setRowCount(0) first drops every old item, so no cell from an earlier result survives into
    // the new rows.
    DataGrid1->setRowCount(0);
    DataGrid1->setRowCount(int(f.articles.size()));
    for (int r = 0; r < f.articles.size(); ++r) {
        const TillArticle& a = f.articles[r];
        const QString cells[4] = {a.code, a.description, dv::toSpanishText(a.units), a.amount.toString()};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // Units and total, columns 2 and 3, are right-aligned.
            if (c >= 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DataGrid1->setItem(r, c, item);
        }
    }
    DataGrid1->resizeColumnToContents(0);
    TxtTotal->setText(f.cash.toString());
    TxtTotalTarjeta->setText(f.card.toString());
    TxtTotalVentas->setText(f.sales().toString());
    // Also when the cash text happens to stay the same: the change may not.
    updateDrawerTotal();
}

void FrmTPVTotal::updateDrawerTotal() {
    // A box that does not hold an amount counts as zero. For example, cash 120.50 with change 50
    // gives a drawer total of 170.50, and cash 120.50 with unreadable change gives 120.50.
    const dv::Money cash = readAmount(TxtTotal->text()).value_or(dv::Money());
    const dv::Money change = readAmount(TxtCantidadCambio->text()).value_or(dv::Money());
    TxtTotalCajon->setText((cash + change).toString());
}

// With an open till, the range starts at its firstTicket and the change is the till's own. With a
// closed till, the user confirms and types a first ticket, and the change comes from the keypad.
// The range always ends at highestTicket.
void FrmTPVTotal::CmdConsultarCaja_Click() {
    const auto till = readTill(companyDb());
    if (!till) return showFailure(till.outcome());
    std::optional<dv::Money> change;
    qint64 first = 0;
    if (till.value()) {
        first = till.value()->firstTicket();
        change = till.value()->change;
    } else {
        if (!goOnWithClosedTill()) return;
        const auto typed = askFirstTicket();
        if (!typed) return;
        first = *typed;
    }
    const auto highest = highestTicket(companyDb());
    if (!highest) return showFailure(highest.outcome());
    // No ticket exists at all: there is nothing to consult, and no message is shown.
    if (!highest.value()) return;
    if (!change) {
        change = keypadChange();
        if (!change) return;
    }
    TxtTicketIni->setText(QString::number(first));
    TxtTicketFin->setText(QString::number(*highest.value()));
    // For a closed till, the change box takes the keypad text, which keypadChange has just checked
    // (and set to "0,00" if it was empty).
    TxtCantidadCambio->setText(till.value() ? change->toString() : TxtMesa->text());
    Calcular_Totales();
}

// A failed till read is reported and stops. A closed till leads to the branch below. An open till
// is closed with the keypad change as the next period's opening, its figures are shown, and
// printing is offered.
void FrmTPVTotal::CmdCerrarCaja_Click() {
    const auto till = readTill(companyDb());
    if (!till) return showFailure(till.outcome());
    if (!till.value()) {
        // Without an open till the close only works out the figures of the
        // range asked for: nothing is removed, opened or printed.
        if (!goOnWithClosedTill()) return;
        const auto first = askFirstTicket();
        if (!first) return;
        const auto highest = highestTicket(companyDb());
        if (!highest) return showFailure(highest.outcome());
        if (!highest.value()) return;
        bool accepted = false;
        const QString typed = dv::inputBox(
            QStringLiteral("Indique el cambio que habia en el cajon al inicio"), kCloseTitle, {}, &accepted);
        // Only a cancel stops at this point. The typed text is then checked by readAmount.
        if (!accepted) return;
        const auto change = readAmount(typed);
        if (!change) return badChange();
        TxtTicketIni->setText(QString::number(*first));
        TxtTicketFin->setText(QString::number(*highest.value()));
        TxtCantidadCambio->setText(change->toPlainText());
        Calcular_Totales();
        return;
    }

    // The next period's change comes from the keypad and must be valid before closeTill runs.
    // closeTill returns the closed period's range, figures and opening change.
    const auto highest = highestTicket(companyDb());
    if (!highest) return showFailure(highest.outcome());
    if (!highest.value()) return;
    const auto nextChange = keypadChange();
    if (!nextChange) return;
    const auto closed = closeTill(companyDb(), *nextChange);
    if (!closed) return showFailure(closed.outcome());
    const ClosedTill& c = closed.value();
    // The window keeps the closed period's figures; the range and the change
    // show the period that has just opened.
    TxtTicketIni->setText(QString::number(c.firstTicket));
    TxtTicketFin->setText(QString::number(c.lastTicket));
    TxtCantidadCambio->setText(c.openingChange.toString());
    // showFigures and currentReport run after the range and change boxes are set, so the stored
    // report carries the closed period's range and change.
    showFigures(c.figures);
    lastReport_ = currentReport(c.figures);
    // Cargar_Caja rereads the till only after the report is saved, so the boxes it rewrites never
    // reach lastReport_. The print below uses that saved report.
    Cargar_Caja();
    if (dv::msgBox(QStringLiteral("¿Desea imprimir el cierre de caja en papel?"), dv::MsgButtons::YesNo,
                   dv::MsgIcon::None) == dv::MsgResult::Yes)
        Imprimir_Cierre_Caja(lastReport_);
}

// Amounts are read back from the boxes, and any box that does not parse gives zero. Articles and
// VAT come from the figures. The caller must fill the boxes first.
TillReport FrmTPVTotal::currentReport(const TillFigures& f) const {
    auto amount = [](const QLineEdit* e) { return readAmount(e->text()).value_or(dv::Money()); };
    TillReport r;
    r.firstTicket = TxtTicketIni->text();
    r.lastTicket = TxtTicketFin->text();
    r.articles = f.articles;
    r.cash = amount(TxtTotal);
    r.card = amount(TxtTotalTarjeta);
    r.sales = amount(TxtTotalVentas);
    r.openingChange = amount(TxtCantidadCambio);
    r.drawer = amount(TxtTotalCajon);
    r.vat = f.vat;
    return r;
}

void FrmTPVTotal::CmdImprimir_Click() {
    // Prints lastReport_, which stays default-constructed until a calculation or close succeeds.
    Imprimir_Cierre_Caja(lastReport_);
}

void FrmTPVTotal::CmdTecladoMesa_Click(int index) {
    // Digits 0 to 9 append themselves, 10 (CE) clears the box and 11 appends a comma. Any other
    // index does nothing.
    if (index >= 0 && index <= 9)
        TxtMesa->setText(TxtMesa->text() + QString::number(index));
    else if (index == 10)
        TxtMesa->clear();
    else if (index == 11)
        TxtMesa->setText(TxtMesa->text() + QLatin1Char(','));
}

}  // namespace dunvar
