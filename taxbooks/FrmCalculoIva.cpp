/*
 * Shows, for a date range, the amounts of sales invoices, simplified invoices and purchases in
 * four columns (base, VAT, deductions and others, total), with a totals row. The range lives in
 * two date boxes. The period buttons and the month panel fill them and recompute at once, while a
 * calendar pick or typing waits for Calcular. Calcular_Relacion parses both boxes, asks
 * computeVatSummary for the range and writes twelve row cells and four totals. The month panel and
 * the calendar are children outside the layout; placeOverlays moves them after each resize and
 * before each is shown.
 */
#include "taxbooks/FrmCalculoIva.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/Dialogs.h"
#include "platform/Spanish.h"
#include "shell/ProgramState.h"
#include "taxbooks/VatSummary.h"

namespace dunvar {

namespace {

// The date starts invalid, so today() returns the real current date until a test sets one.
QDate& testingToday() {
    static QDate d;
    return d;
}

// A cell shows "0.00" until the first calculation. autoFillBackground is needed for the white
// palette to paint.
QLabel* cell(QWidget* parent, const QString& name) {
    auto* l = new QLabel(QStringLiteral("0.00"), parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, Qt::white);
    l->setPalette(p);
    l->setMinimumWidth(110);
    l->setContentsMargins(4, 2, 4, 2);
    return l;
}

}  // namespace

QDate FrmCalculoIva::today() {
    return testingToday().isValid() ? testingToday() : QDate::currentDate();
}

void FrmCalculoIva::setTodayForTesting(const QDate& date) {
    // Passing an invalid QDate returns today() to the real date.
    testingToday() = date;
}

FrmCalculoIva::FrmCalculoIva() {
    setObjectName(QStringLiteral("FrmCalculoIva"));
    setCaption(QStringLiteral("Calculo de IVA"));

    auto* heading = new QLabel(QStringLiteral("RELACION ENTRE INGRESOS Y GASTOS"), this);
    heading->setObjectName(QStringLiteral("Label1"));
    heading->setAlignment(Qt::AlignCenter);
    heading->setAutoFillBackground(true);
    QFont hf = heading->font();
    hf.setBold(true);
    hf.setPointSize(hf.pointSize() + 4);
    heading->setFont(hf);
    QPalette hp = heading->palette();
    // White bold text on navy.
    hp.setColor(QPalette::Window, QColor(0, 0, 128));
    hp.setColor(QPalette::WindowText, Qt::white);
    heading->setPalette(hp);
    heading->setMinimumHeight(32);

    // Dates.
    auto* fraFecha = new QGroupBox(QStringLiteral("Seleccione Fechas"), this);
    fraFecha->setObjectName(QStringLiteral("FraFecha"));
    dateFrame_ = fraFecha;
    auto* dates = new QGridLayout(fraFecha);
    TxtFechaIni = new QLineEdit(fraFecha);
    TxtFechaIni->setObjectName(QStringLiteral("TxtFechaIni"));
    TxtFechaFin = new QLineEdit(fraFecha);
    TxtFechaFin->setObjectName(QStringLiteral("TxtFechaFin"));
    Command3 = new QPushButton(fraFecha);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command2 = new QPushButton(fraFecha);
    Command2->setObjectName(QStringLiteral("Command2"));
    for (QPushButton* b : {Command3, Command2}) {
        b->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
        b->setToolTip(QStringLiteral("Calendario"));
        b->setFixedWidth(30);
    }
    for (QLineEdit* b : {TxtFechaIni, TxtFechaFin}) {
        b->setAlignment(Qt::AlignRight);
        b->setMaxLength(10);
        b->setFixedWidth(100);
    }
    dates->addWidget(new QLabel(QStringLiteral("Fecha Inicial"), fraFecha), 0, 0);
    dates->addWidget(TxtFechaIni, 1, 0);
    dates->addWidget(Command3, 1, 1);
    dates->addWidget(new QLabel(QStringLiteral("Fecha Final"), fraFecha), 2, 0);
    dates->addWidget(TxtFechaFin, 3, 0);
    dates->addWidget(Command2, 3, 1);
    connect(Command3, &QPushButton::clicked, this, &FrmCalculoIva::Command3_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmCalculoIva::Command2_Click);

    // Period buttons, in the order the user meets them.
    periodRow_ = new QWidget(this);
    auto* periods = new QHBoxLayout(periodRow_);
    periods->setContentsMargins(0, 0, 0, 0);
    // The array index is what CmdFecha_Click acts on: 0 day, 1 to 4 quarters, 5 year, 6 month.
    const char* periodCaptions[7] = {"Dia", "1Trim", "2Trim", "3Trim", "4Trim", "Año", "Mes"};
    for (int i = 0; i < 7; ++i) {
        CmdFecha[i] = new QPushButton(QString::fromUtf8(periodCaptions[i]), periodRow_);
        CmdFecha[i]->setObjectName(QStringLiteral("CmdFecha_%1").arg(i));
        CmdFecha[i]->setMinimumHeight(40);
        // i is captured by value, so each button keeps its own index.
        connect(CmdFecha[i], &QPushButton::clicked, this, [this, i] { CmdFecha_Click(i); });
    }
    // The screen order (Dia, Mes, quarters, Año) differs from the index order; only the placement
    // changes.
    for (int i : {0, 6, 1, 2, 3, 4, 5}) periods->addWidget(CmdFecha[i], 1);

    auto* top = new QHBoxLayout;
    top->addWidget(fraFecha);
    top->addWidget(periodRow_, 1, Qt::AlignTop);

    // The result grid: headings on light blue, amounts on white.
    results_ = new QFrame(this);
    results_->setObjectName(QStringLiteral("Shape1"));
    results_->setFrameShape(QFrame::Box);
    auto* g = new QGridLayout(results_);
    g->setHorizontalSpacing(6);
    // Entries 0 to 2 are row headings, 3 to 6 column headings, and 7 heads the totals row.
    const char* titles[8] = {"Facturas Ventas",
                             "Facturas Simplif.",
                             "Facturas Compras ",
                             "Base Imponible",
                             "IVA",
                             "Ret, Desc.y otros",
                             "Total",
                             "Total"};
    for (int i = 0; i < 8; ++i) {
        LblTitulo[i] = new QLabel(QString::fromUtf8(titles[i]), results_);
        LblTitulo[i]->setObjectName(QStringLiteral("LblTitulo_%1").arg(i));
        LblTitulo[i]->setAutoFillBackground(true);
        QPalette p = LblTitulo[i]->palette();
        p.setColor(QPalette::Window, QColor(200, 225, 255));
        LblTitulo[i]->setPalette(p);
        LblTitulo[i]->setContentsMargins(4, 2, 4, 2);
        // Only the four column headings are centred.
        LblTitulo[i]->setAlignment(i >= 3 && i <= 6 ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
    }
    for (int c = 0; c < 4; ++c) g->addWidget(LblTitulo[3 + c], 0, 1 + c);
    // Pointers to the three member arrays let the loop fill LblVentas, LblTickets and LblCompras
    // in place.
    QLabel** rows[3] = {LblVentas, LblTickets, LblCompras};
    const char* rowNames[3] = {"LblVentas", "LblTickets", "LblCompras"};
    for (int r = 0; r < 3; ++r) {
        g->addWidget(LblTitulo[r], 1 + r, 0);
        for (int c = 0; c < 4; ++c) {
            // Names run LblVentas_0 to LblCompras_3.
            rows[r][c] = cell(results_, QStringLiteral("%1_%2").arg(QString::fromLatin1(rowNames[r])).arg(c));
            g->addWidget(rows[r][c], 1 + r, 1 + c);
        }
    }
    auto* line = new QFrame(results_);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    // The rule spans all five grid columns above the totals row.
    g->addWidget(line, 4, 0, 1, 5);
    g->addWidget(LblTitulo[7], 5, 0);
    for (int c = 0; c < 4; ++c) {
        LblTotal[c] = cell(results_, QStringLiteral("LblTotal_%1").arg(c));
        QFont bold = LblTotal[c]->font();
        bold.setBold(true);
        LblTotal[c]->setFont(bold);
        g->addWidget(LblTotal[c], 5, 1 + c);
    }

    CmdAceptar = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton),
                                 QStringLiteral("Calcular"), this);
    CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
    CmdAceptar->setToolTip(QStringLiteral("Calcular con las fechas escritas"));
    CmdCerrar =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Cerrar"), this);
    CmdCerrar->setObjectName(QStringLiteral("CmdCerrar"));
    CmdCerrar->setToolTip(QStringLiteral("Cerrar esta Ventana"));
    connect(CmdAceptar, &QPushButton::clicked, this, &FrmCalculoIva::CmdAceptar_Click);
    connect(CmdCerrar, &QPushButton::clicked, this, [this] { unloadForm(); });
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(CmdAceptar);
    bottom->addWidget(CmdCerrar);

    auto* main = new QVBoxLayout(this);
    main->addWidget(heading);
    main->addLayout(top);
    main->addWidget(results_);
    main->addLayout(bottom);
    main->addStretch(1);

    // The month panel lies over the grid, under the period buttons.
    FraMes = new QGroupBox(this);
    FraMes->setObjectName(QStringLiteral("FraMes"));
    auto* months = new QGridLayout(FraMes);
    const char* monthCaptions[12] = {"Enero", "Febrero", "Marzo", "Abril",   "Mayo", "Junio",
                                     "Julio", "Agosto",  "Sept.", "Octubre", "Nov.", "Dic."};
    for (int i = 0; i < 12; ++i) {
        CmdMES[i] = new QPushButton(QString::fromUtf8(monthCaptions[i]), FraMes);
        CmdMES[i]->setObjectName(QStringLiteral("CmdMES_%1").arg(i));
        connect(CmdMES[i], &QPushButton::clicked, this, [this, i] { CmdMES_Click(i); });
        // Three rows of four months.
        months->addWidget(CmdMES[i], i / 4, i % 4);
    }
    FraMes->setAutoFillBackground(true);
    // adjustSize gives the unmanaged panel its size before it is first placed.
    FraMes->adjustSize();
    FraMes->hide();

    Calendario = new DropCalendar(this, {.design = {233, 167}, .grid = true});
    connect(Calendario, &QCalendarWidget::clicked, this, &FrmCalculoIva::Calendario_Click);
    Timer1 = Calendario->timer();

    resize(700, 360);
}

// An empty or non-numeric fiscal year, or zero, falls back to today's year.
int FrmCalculoIva::fiscalYear() const {
    bool ok = false;
    const int y = state().fiscalYear().toInt(&ok);
    return ok && y > 0 ? y : today().year();
}

void FrmCalculoIva::Form_Load() {
    // The window opens on the whole fiscal year, already calculated.
    const Period p = yearPeriod(fiscalYear());
    setRange(p.from, p.to);
    Calcular_Relacion();
}

void FrmCalculoIva::setRange(const QDate& from, const QDate& to) {
    TxtFechaIni->setText(dv::formatDate(from));
    TxtFechaFin->setText(dv::formatDate(to));
}

void FrmCalculoIva::CmdFecha_Click(int index) {
    // Out-of-range indices do nothing.
    if (index < 0 || index > 6) return;
    // Mes only shows the month panel; nothing is computed until a month is picked.
    if (index == 6) {
        placeOverlays();
        FraMes->show();
        FraMes->raise();
        return;
    }
    if (index == 0) {
        // Dia sets both ends to today.
        setRange(today(), today());
    } else {
        // Indices 1 to 4 give that quarter of the fiscal year, and 5 the whole fiscal year.
        const Period p = index == 5 ? yearPeriod(fiscalYear()) : quarterPeriod(fiscalYear(), index);
        setRange(p.from, p.to);
    }
    Calcular_Relacion();
}

void FrmCalculoIva::CmdMES_Click(int index) {
    if (index < 0 || index > 11) return;
    // Months take today()'s year, not fiscalYear(). Index 0 gives month 1.
    const Period p = monthPeriod(today().year(), index + 1);
    setRange(p.from, p.to);
    FraMes->hide();
    Calcular_Relacion();
}

void FrmCalculoIva::CmdAceptar_Click() {
    Calcular_Relacion();
}

void FrmCalculoIva::Calcular_Relacion() {
    // A box that holds no real date is refused; the results on screen stay.
    const auto from = dv::parseDate(TxtFechaIni->text().trimmed());
    const auto to = dv::parseDate(TxtFechaFin->text().trimmed());
    if (!from || !to) {
        const QString which = !from ? QStringLiteral("inicial") : QStringLiteral("final");
        const QString text = (!from ? TxtFechaIni : TxtFechaFin)->text();
        dv::msgBox(QStringLiteral("La fecha %1 \"%2\" no es una fecha válida. Escríbala como día/mes/año "
                                  "(por ejemplo 31/03/2024).")
                       .arg(which, text),
                   dv::MsgButtons::Ok, dv::MsgIcon::Exclamation, QStringLiteral("Calculo de IVA"));
        return;
    }
    // A failed query leaves the previous results on screen.
    const auto summary = computeVatSummary(companyDb(), *from, *to);
    if (!summary) {
        dv::msgBox(summary.message(), dv::MsgButtons::Ok, dv::MsgIcon::Critical,
                   QStringLiteral("Calculo de IVA"));
        return;
    }
    const VatSummary& s = summary.value();
    for (int c = 0; c < 4; ++c) {
        // The row cells go through vatCellText; the totals are written with two decimals.
        LblVentas[c]->setText(vatCellText(s.sales[c]));
        LblTickets[c]->setText(vatCellText(s.tickets[c]));
        LblCompras[c]->setText(vatCellText(s.purchases[c]));
        LblTotal[c]->setText(s.total[c].toString(2));
    }
}

// ---- Calendar drop-down ----------------------------------------------------

void FrmCalculoIva::dropCalendar(int target, const QDate& date) {
    // Target 1 is the start box and 2 the end box.
    calendarTarget_ = target;
    // The calendar is placed first, so it drops at its current position beside the buttons.
    placeOverlays();
    Calendario->drop(date, Calendario->pos());
}

void FrmCalculoIva::Command3_Click() {
    // The start calendar opens on January 1 of the fiscal year; the end one (Command2) opens on
    // today.
    dropCalendar(1, QDate(fiscalYear(), 1, 1));
}

void FrmCalculoIva::Command2_Click() {
    dropCalendar(2, today());
}

void FrmCalculoIva::Calendario_Click(const QDate& date) {
    // Any other target, including the initial one, writes nothing.
    if (calendarTarget_ == 1)
        TxtFechaIni->setText(dv::formatDate(date));
    else if (calendarTarget_ == 2)
        TxtFechaFin->setText(dv::formatDate(date));
    Calendario->fold();
}

void FrmCalculoIva::resizeEvent(QResizeEvent* e) {
    // The base resize runs first, so the geometries read in placeOverlays are the new ones.
    dv::Form::resizeEvent(e);
    placeOverlays();
}

void FrmCalculoIva::placeOverlays() {
    // The month panel under the period buttons, over the middle of the grid;
    // the calendar beside the two calendar buttons.
    const QRect row = periodRow_->geometry();
    FraMes->adjustSize();
    // Centred under the period buttons, 4 pixels below them.
    FraMes->move(row.center().x() - FraMes->width() / 2, row.bottom() + 4);
    // mapTo converts Command3's corner into window coordinates, 4 pixels to the right of the
    // button.
    const QPoint beside = Command3->mapTo(this, QPoint(Command3->width() + 4, 0));
    Calendario->move(beside);
}

}  // namespace dunvar
