/*
 * Builds the window that prints the profit-and-loss account or the balance sheet for the fiscal
 * year. openAs always opens a fresh window in one of the two modes, which sets the caption, the
 * title and which print button is shown. Both print handlers go through readyToPrint, which checks
 * the fields and the comparison year and then asks for a printer, and both build the same
 * StatementRequest. The drop calendar fills whichever date field calendarTarget_ names, and
 * placeCalendar keeps it under that field on each drop and each resize.
 */
#include "taxbooks/FrmPerdidasYGanancias.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/Dialogs.h"
#include "platform/PrinterCatalog.h"
#include "platform/Spanish.h"
#include "shell/ProgramState.h"
#include "taxbooks/Statements.h"
#include "windowparts/ControlFactories.h"

namespace dunvar {

namespace {

// The program's own print dialog over the printer catalogue: the printer
// chosen becomes the current one.
bool choosePrinter(QWidget* parent) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("CajaDialogo"));
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Impresora:"), &dialog));
    auto* printers = new QComboBox(&dialog);
    printers->setObjectName(QStringLiteral("CboImpresora"));
    printers->addItems(dv::printerNames());
    printers->setCurrentText(dv::currentPrinter().deviceName());
    layout->addWidget(printers);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Imprimir"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted) return false;
    const QString chosen = printers->currentText();
    // The program selects a printer only when the choice differs from the current one; a failed
    // selection names the printer and cancels the print.
    if (chosen != dv::currentPrinter().deviceName() && !dv::selectPrinter(chosen)) {
        dv::msgBox(QStringLiteral("No se encuentra la impresora ") + chosen + QStringLiteral("."),
                   dv::MsgButtons::Ok, dv::MsgIcon::Exclamation, QStringLiteral("Imprimir"));
        return false;
    }
    return true;
}

// A function-local static test hook; while it is empty, readyToPrint shows choosePrinter instead.
FrmPerdidasYGanancias::PrintDialog& printDialog() {
    static FrmPerdidasYGanancias::PrintDialog d;
    return d;
}

QLineEdit* field(QWidget* parent, const QString& name, int width) {
    // The box comes from namedBox, and this helper adds only the minimum width.
    QLineEdit* e = namedBox(parent, name);
    e->setMinimumWidth(width);
    return e;
}

QLabel* label(QWidget* parent, const QString& text) {
    return new QLabel(text, parent);
}

}  // namespace

void FrmPerdidasYGanancias::setPrintDialog(PrintDialog dialog) {
    printDialog() = std::move(dialog);
}

FrmPerdidasYGanancias::FrmPerdidasYGanancias() {
    setObjectName(QStringLiteral("FrmPerdidasYGanancias"));
    setCaption(QStringLiteral("Perdidas y Ganancias"));

    LblTitulo = new QLabel(QStringLiteral("Perdidas y Ganancias"), this);
    LblTitulo->setObjectName(QStringLiteral("LblTitulo"));
    LblTitulo->setAlignment(Qt::AlignCenter);
    LblTitulo->setAutoFillBackground(true);
    QFont tf = LblTitulo->font();
    tf.setBold(true);
    tf.setPointSize(tf.pointSize() + 4);
    LblTitulo->setFont(tf);
    QPalette tp = LblTitulo->palette();
    tp.setColor(QPalette::Window, QColor(0, 0, 128));
    tp.setColor(QPalette::WindowText, Qt::white);
    LblTitulo->setPalette(tp);
    LblTitulo->setMinimumHeight(32);

    TxtFechaIni = field(this, QStringLiteral("TxtFechaIni"), 90);
    TxtFechaFin = field(this, QStringLiteral("TxtFechaFin"), 90);
    TxtAnoActual = field(this, QStringLiteral("TxtAnoActual"), 60);
    TxtAnoAnt = field(this, QStringLiteral("TxtAnoAnt"), 60);
    TxtFechaMostrar = field(this, QStringLiteral("TxtFechaMostrar"), 90);
    // The two year boxes accept at most four characters.
    for (QLineEdit* year : {TxtAnoActual, TxtAnoAnt}) year->setMaxLength(4);

    auto calendarButton = [this](const QString& name) {
        auto* b = new QPushButton(this);
        b->setObjectName(name);
        b->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
        b->setToolTip(QStringLiteral("Calendario"));
        b->setFixedWidth(30);
        return b;
    };
    CmdMostrarFecha1 = calendarButton(QStringLiteral("CmdMostrarFecha1"));
    CmdMostrarFecha2 = calendarButton(QStringLiteral("CmdMostrarFecha2"));

    auto printButton = [this](const QString& name) {
        auto* b = new QPushButton(QStringLiteral("Imprimir"), this);
        b->setObjectName(name);
        b->setToolTip(QStringLiteral("Imprime el listado completo"));
        b->setIcon(style()->standardIcon(QStyle::SP_FileDialogStart));
        b->setMinimumWidth(110);
        return b;
    };
    Command1 = printButton(QStringLiteral("Command1"));
    Command2 = printButton(QStringLiteral("Command2"));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->addWidget(label(this, QStringLiteral("Fecha Inicial")), 0, 0);
    grid->addWidget(TxtFechaIni, 0, 1);
    grid->addWidget(CmdMostrarFecha1, 0, 2);
    grid->addWidget(label(this, QStringLiteral("Fecha Final")), 0, 4);
    grid->addWidget(TxtFechaFin, 0, 5);
    grid->addWidget(CmdMostrarFecha2, 0, 6);
    grid->addWidget(label(this, QStringLiteral("Año  Actual")), 1, 0);
    grid->addWidget(TxtAnoActual, 1, 1);
    // Column 3 of the grid is left empty as a 16-pixel gap between the start and end halves, and
    // column 7 takes the spare width.
    grid->addWidget(label(this, QStringLiteral("(Formato AAAA)")), 1, 2, 1, 2);
    grid->addWidget(label(this, QStringLiteral("Otro Año (Opcional)")), 1, 4);
    grid->addWidget(TxtAnoAnt, 1, 5);
    grid->addWidget(label(this, QStringLiteral("(Formato AAAA)")), 1, 6, 1, 2);
    grid->addWidget(label(this, QStringLiteral("Fecha a Mostrar")), 2, 0);
    grid->addWidget(TxtFechaMostrar, 2, 1);
    grid->setColumnMinimumWidth(3, 16);
    grid->setColumnStretch(7, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);

    auto* main = new QVBoxLayout(this);
    main->addWidget(LblTitulo);
    main->addSpacing(6);
    main->addLayout(grid);
    main->addSpacing(10);
    main->addLayout(buttons);
    main->addStretch();
    // Room for the calendar dropped under the date fields.
    setMinimumSize(620, 300);

    // The calendar is a child of the window, not part of the layout, so the window places it
    // itself through placeCalendar.
    Calendario = new DropCalendar(this, {.design = {233, 167}, .grid = true});
    connect(Calendario, &QCalendarWidget::clicked, this, &FrmPerdidasYGanancias::Calendario_Click);
    // Timer1 is the calendar's own timer, exposed under the form's field name.
    Timer1 = Calendario->timer();

    connect(Command1, &QPushButton::clicked, this, &FrmPerdidasYGanancias::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmPerdidasYGanancias::Command2_Click);
    connect(CmdMostrarFecha1, &QPushButton::clicked, this, &FrmPerdidasYGanancias::CmdMostrarFecha1_Click);
    connect(CmdMostrarFecha2, &QPushButton::clicked, this, &FrmPerdidasYGanancias::CmdMostrarFecha2_Click);
}

FrmPerdidasYGanancias* FrmPerdidasYGanancias::openAs(Mode mode) {
    // A window already shown is unloaded first, so each call starts from the defaults below rather
    // than the last values typed.
    if (auto* open = dv::formIfExists<FrmPerdidasYGanancias>(); open && open->isVisible()) open->unloadForm();
    auto* w = dv::form<FrmPerdidasYGanancias>();
    w->showAndActivate();
    const QString year = state().fiscalYear();
    // The range covers the fiscal year from the program state, from 01/01 to 31/12, and the same
    // year fills the current-year box.
    w->TxtFechaIni->setText(QStringLiteral("01/01/") + year);
    w->TxtFechaFin->setText(QStringLiteral("31/12/") + year);
    w->TxtAnoActual->setText(year);
    const bool profitAndLoss = mode == Mode::ProfitAndLoss;
    const QString title =
        profitAndLoss ? QStringLiteral("Perdidas y Ganancias") : QStringLiteral("Balance de Situacion");
    w->setCaption(title);
    w->LblTitulo->setText(title);
    // Exactly one print button is visible: Command1 for the profit-and-loss account, Command2 for
    // the balance sheet.
    w->Command1->setVisible(profitAndLoss);
    w->Command2->setVisible(!profitAndLoss);
    // The comparison year is typed next.
    w->TxtAnoAnt->setFocus();
    return w;
}

void FrmPerdidasYGanancias::Form_Load() {
    // The display date defaults to the last day of the fiscal year.
    TxtFechaMostrar->setText(QStringLiteral("31/12/") + state().fiscalYear());
}

void FrmPerdidasYGanancias::resizeEvent(QResizeEvent* e) {
    dv::Form::resizeEvent(e);
    // Re-places the calendar on resize, so it stays under its field and inside the narrower
    // window.
    placeCalendar();
}

bool FrmPerdidasYGanancias::readyToPrint() {
    // The comparison year is optional and so not tested here; checkComparisonYear receives it
    // trimmed.
    if (TxtFechaIni->text().isEmpty() || TxtFechaFin->text().isEmpty() || TxtAnoActual->text().isEmpty()) {
        dv::msgBox(QStringLiteral("Faltan datos por introducir, por favor complete los datos necesarios."),
                   dv::MsgButtons::Ok, dv::MsgIcon::Exclamation, QStringLiteral("Faltan datos"));
        return false;
    }
    // A wrong comparison year is told before the print dialog, and the year
    // only ever names a journal table once it is known to be one.
    if (const auto year = checkComparisonYear(companyDb(), TxtAnoAnt->text().trimmed()); !year) {
        dv::msgBox(year.message(), dv::MsgButtons::Ok, dv::MsgIcon::Exclamation, QStringLiteral("Otro Año"));
        TxtAnoAnt->setFocus();
        return false;
    }
    const PrintDialog& dialog = printDialog();
    // The printer dialog comes last, after every field check has passed.
    return dialog ? dialog(this) : choosePrinter(this);
}

namespace {

StatementRequest requestFrom(const FrmPerdidasYGanancias& w) {
    // The request carries the current year and company from the program state, the trimmed
    // comparison year and the display-date text.
    return {state().AnoActual, w.TxtAnoAnt->text().trimmed(), state().Empresa, w.TxtFechaMostrar->text()};
}

void tellFailure(const dv::Outcome& o) {
    dv::msgBox(o.message(), dv::MsgButtons::Ok, dv::MsgIcon::Critical);
}

}  // namespace

void FrmPerdidasYGanancias::Command1_Click() {
    if (!readyToPrint()) return;
    // A failed print shows its outcome and skips the write of the result.
    const auto results = printProfitAndLoss(companyDb(), requestFrom(*this));
    if (!results) {
        tellFailure(results.outcome());
        return;
    }
    // The year's result goes on 129 until the year closing (the balance
    // sheet writes it afresh before it prints).
    if (const auto written = writeTemporaryResult(companyDb(), state().AnoActual, results->result().current);
        !written)
        tellFailure(written);
}

void FrmPerdidasYGanancias::Command2_Click() {
    if (!readyToPrint()) return;
    const auto totals = printBalanceSheet(companyDb(), requestFrom(*this));
    if (!totals) tellFailure(totals.outcome());
}

// Records which field the chosen date goes to before placeCalendar uses it to pick the field to
// sit under.
void FrmPerdidasYGanancias::dropCalendar(int target, const QDate& date) {
    calendarTarget_ = target;
    Calendario->drop(date, Calendario->pos());
    placeCalendar();
}

void FrmPerdidasYGanancias::CmdMostrarFecha1_Click() {
    // The start-date calendar opens on the first of January of today's year, not the fiscal year.
    dropCalendar(1, QDate(QDate::currentDate().year(), 1, 1));
}

void FrmPerdidasYGanancias::CmdMostrarFecha2_Click() {
    dropCalendar(2, QDate::currentDate());
}

void FrmPerdidasYGanancias::Calendario_Click(const QDate& date) {
    // With no target yet, when calendarTarget_ is still 0, a click only folds the calendar.
    if (calendarTarget_ == 1)
        TxtFechaIni->setText(dv::formatDate(date));
    else if (calendarTarget_ == 2)
        TxtFechaFin->setText(dv::formatDate(date));
    Calendario->fold();
}

void FrmPerdidasYGanancias::placeCalendar() {
    // Under the date field it fills, kept inside the window.
    QLineEdit* target = calendarTarget_ == 2 ? TxtFechaFin : TxtFechaIni;
    QPoint below = target->mapTo(this, QPoint(0, target->height() + 2));
    // Clamps the left edge between 0 and the window width minus the calendar width; in a 620-pixel
    // window a 233-pixel calendar under a field at x 500 moves to 387.
    below.setX(std::max(0, std::min(below.x(), width() - Calendario->width())));
    Calendario->move(below);
}

}  // namespace dunvar
