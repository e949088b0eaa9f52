/*
 * Collects a date range and hands it to the FrmConsultaIrpf window. Form_Load presets the first
 * and last day of the fiscal year. Each date box has a calendar button that calls dropCalendar
 * with 1 or 2. That number stays in Destino_Calendario until Calendario_Click writes the picked
 * date into the matching box. CmdListar_Click parses both boxes, opens the summary loaded with the
 * range, then closes this window.
 */
#include "taxbooks/FrmPrepararIRPF.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/Dialogs.h"
#include "platform/Spanish.h"
#include "shell/ProgramState.h"
#include "taxbooks/FrmConsultaIrpf.h"

namespace dunvar {

FrmPrepararIRPF::FrmPrepararIRPF() {
    setObjectName(QStringLiteral("FrmPrepararIRPF"));
    setCaption(QStringLiteral("Consulta de IRPF"));

    auto* title = new QLabel(QStringLiteral("CONSULTA DEL IRPF"), this);
    title->setObjectName(QStringLiteral("Label3"));
    title->setAlignment(Qt::AlignCenter);
    title->setAutoFillBackground(true);
    QFont tf = title->font();
    tf.setBold(true);
    tf.setPointSize(tf.pointSize() + 3);
    title->setFont(tf);
    QPalette tp = title->palette();
    tp.setColor(QPalette::Window, QColor(0, 0, 128));
    tp.setColor(QPalette::WindowText, Qt::white);
    title->setPalette(tp);
    title->setMinimumHeight(30);

    auto* grid = new QGridLayout;
    TxtFechaIni = new QLineEdit(this);
    TxtFechaIni->setObjectName(QStringLiteral("TxtFechaIni"));
    TxtFechaFin = new QLineEdit(this);
    TxtFechaFin->setObjectName(QStringLiteral("TxtFechaFin"));
    Command1 = new QPushButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(this);
    Command2->setObjectName(QStringLiteral("Command2"));
    QLineEdit* boxes[2] = {TxtFechaIni, TxtFechaFin};
    QPushButton* calendars[2] = {Command1, Command2};
    const char* captions[2] = {"Fecha de Inicio", "Fecha Final"};
    // Rows 0 and 1 of the grid hold the start and end date: caption, a ten-character box (room for
    // 31/12/2024), then the calendar button. Column 3 takes the spare width.
    for (int i = 0; i < 2; ++i) {
        boxes[i]->setMaxLength(10);
        boxes[i]->setFixedWidth(100);
        calendars[i]->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
        calendars[i]->setToolTip(QStringLiteral("Calendario"));
        calendars[i]->setFixedWidth(30);
        grid->addWidget(new QLabel(QString::fromUtf8(captions[i]), this), i, 0);
        grid->addWidget(boxes[i], i, 1);
        grid->addWidget(calendars[i], i, 2);
    }
    grid->setColumnStretch(3, 1);
    // The number given here is the target Calendario_Click reads: 1 fills the start box and 2 the
    // end box.
    connect(Command1, &QPushButton::clicked, this, [this] { dropCalendar(1); });
    connect(Command2, &QPushButton::clicked, this, [this] { dropCalendar(2); });

    CmdListar =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), QStringLiteral("Aceptar"), this);
    CmdListar->setObjectName(QStringLiteral("CmdListar"));
    CmdListar->setToolTip(QStringLiteral("Grabar datos, cuando estamos introduciendo un cliente"));
    CmdCerrar =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Cerrar"), this);
    CmdCerrar->setObjectName(QStringLiteral("CmdCerrar"));
    CmdCerrar->setToolTip(QStringLiteral("Cerrar esta ventana"));
    setCancelButton(CmdCerrar);
    connect(CmdListar, &QPushButton::clicked, this, &FrmPrepararIRPF::CmdListar_Click);
    connect(CmdCerrar, &QPushButton::clicked, this, [this] { unloadForm(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CmdListar);
    buttons->addWidget(CmdCerrar);

    LblAyuda =
        new QLabel(QStringLiteral("Poner Fecha de Inicio y Fecha Final a consultar y pulsar Aceptar"), this);
    LblAyuda->setObjectName(QStringLiteral("LblAyuda"));
    LblAyuda->setWordWrap(true);
    LblAyuda->setAutoFillBackground(true);
    QPalette hp = LblAyuda->palette();
    hp.setColor(QPalette::Window, QColor(255, 255, 200));
    LblAyuda->setPalette(hp);

    auto* main = new QVBoxLayout(this);
    main->addWidget(title);
    main->addLayout(grid);
    main->addStretch(1);
    main->addLayout(buttons);
    main->addWidget(LblAyuda);

    // Kept out of the layouts: dropCalendar places it by position next to the button that opened
    // it.
    Calendario = new DropCalendar(this, {.grid = true});
    connect(Calendario, &QCalendarWidget::clicked, this, &FrmPrepararIRPF::Calendario_Click);

    resize(380, 260);
}

void FrmPrepararIRPF::Form_Load() {
    // Both boxes are built from the fiscal year text, so 2024 gives 01/01/2024 and 31/12/2024.
    const QString year = state().fiscalYear();
    TxtFechaIni->setText(QStringLiteral("01/01/") + year);
    TxtFechaFin->setText(QStringLiteral("31/12/") + year);
}

void FrmPrepararIRPF::dropCalendar(int target) {
    // Kept until the next drop, so any click in the calendar goes to this box.
    Destino_Calendario = target;
    // Today's day and month in the fiscal year; 29/02 falls back to the 28th
    // in a year that has no such day.
    const QDate today = QDate::currentDate();
    bool ok = false;
    // A fiscal year text that does not read as a number shows today itself. The first of the month
    // is built only to supply daysInMonth for the clamp on the next line.
    const int year = state().fiscalYear().toInt(&ok);
    QDate shown = ok ? QDate(year, today.month(), 1) : today;
    if (ok) shown = QDate(year, today.month(), std::min(today.day(), shown.daysInMonth()));
    QPushButton* beside = target == 1 ? Command1 : Command2;
    // Opened 4 pixels right of the button's right edge, level with its top, in this window's
    // coordinates.
    Calendario->open(shown, beside->mapTo(this, QPoint(beside->width() + 4, 0)));
}

void FrmPrepararIRPF::Calendario_Click(const QDate& date) {
    // With target 0, before any drop, a click writes nothing but still folds the calendar.
    if (Destino_Calendario == 1)
        TxtFechaIni->setText(dv::formatDate(date));
    else if (Destino_Calendario == 2)
        TxtFechaFin->setText(dv::formatDate(date));
    Calendario->fold();
}

void FrmPrepararIRPF::CmdListar_Click() {
    // Both boxes are trimmed before parsing. When both fail, the message and the focus go to the
    // start box.
    const auto from = dv::parseDate(TxtFechaIni->text().trimmed());
    const auto to = dv::parseDate(TxtFechaFin->text().trimmed());
    if (!from || !to) {
        QLineEdit* bad = !from ? TxtFechaIni : TxtFechaFin;
        dv::msgBox(QStringLiteral("La fecha \"%1\" no es una fecha válida. Escríbala como día/mes/año (por "
                                  "ejemplo 31/12/2024).")
                       .arg(bad->text()),
                   dv::MsgButtons::Ok, dv::MsgIcon::Exclamation, QStringLiteral("Consulta de IRPF"));
        bad->setFocus();
        return;
    }
    // The summary is shown, then loaded with the parsed range. This window unloads only after that
    // hand-off.
    FrmConsultaIrpf* summary = dv::form<FrmConsultaIrpf>();
    summary->showAndActivate();
    summary->Cargar_Valores(*from, *to);
    unloadForm();
}

}  // namespace dunvar
