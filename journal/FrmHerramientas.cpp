/*
 * Builds the small maintenance window shared by two journal tools and runs whichever one the last
 * menu command chose. Each menu command rewrites the captions, shows or hides the starting-entry
 * box and stores the tool's key in Llamado. The start button, and Enter in the entry box, dispatch
 * on that key. Renumbering calls renumberEntries for the current year and reports how many entries
 * there are and how many lines changed. The search reads the typed number, calls
 * findUnbalancedEntry and, when an unbalanced entry turns up, opens the journal window on it. The
 * progress bar moves only between 0 and 100, with no steps in between.
 */
#include "journal/FrmHerramientas.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "journal/FrmLibroDiario.h"
#include "journal/JournalTools.h"
#include "platform/Dialogs.h"
#include "platform/Spanish.h"
#include "shell/ProgramState.h"

namespace dunvar {

FrmHerramientas::FrmHerramientas() {
    setObjectName(QStringLiteral("FrmHerramientas"));
    setCaption(QStringLiteral("Reorganizar Numeros de Asientos"));
    auto* outer = new QVBoxLayout(this);
    Frame1 = new QGroupBox(QStringLiteral("Reorganizacion de Numeros de Asientos"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    outer->addWidget(Frame1);
    auto* body = new QVBoxLayout(Frame1);

    LblTitulo = new QLabel(Frame1);
    LblTitulo->setObjectName(QStringLiteral("LblTitulo"));
    QFont f = LblTitulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    LblTitulo->setFont(f);
    body->addWidget(LblTitulo, 0, Qt::AlignHCenter);

    Label3 = new QLabel(
        QStringLiteral("Evite usar el equipo mientras se realiza el proceso, ademas se le recomienda "
                       "que antes realice una copia de seguridad."),
        Frame1);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setWordWrap(true);
    body->addWidget(Label3);

    auto* start = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("Empezar desde el asiento"), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    // The search starts from entry 1 unless the user types another number. The maximum length of 9
    // keeps the text within what toInt32 can accept.
    TxtDesdeAsiento = new QLineEdit(QStringLiteral("1"), Frame1);
    TxtDesdeAsiento->setObjectName(QStringLiteral("TxtDesdeAsiento"));
    TxtDesdeAsiento->setMaxLength(9);
    TxtDesdeAsiento->setMaximumWidth(100);
    Label1->setBuddy(TxtDesdeAsiento);
    start->addWidget(Label1);
    start->addWidget(TxtDesdeAsiento);
    start->addStretch(1);
    body->addLayout(start);
    // The box is hidden until AnalDescuadres_Click shows it. Renumbering never needs a starting
    // entry.
    Label1->hide();
    TxtDesdeAsiento->hide();

    auto* progress = new QHBoxLayout;
    BarraProgreso = new QProgressBar(Frame1);
    BarraProgreso->setObjectName(QStringLiteral("BarraProgreso"));
    // The label beside the bar carries the figure, so the bar's own text is turned off.
    BarraProgreso->setRange(0, 100);
    BarraProgreso->setValue(0);
    BarraProgreso->setTextVisible(false);
    Label2 = new QLabel(QStringLiteral("0%"), Frame1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setMinimumWidth(45);
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    progress->addWidget(BarraProgreso, 1);
    progress->addWidget(Label2);
    body->addLayout(progress);

    auto* buttons = new QHBoxLayout;
    CmdEmpezar =
        new QPushButton(style()->standardIcon(QStyle::SP_MediaPlay), QStringLiteral("Empezar"), Frame1);
    CmdEmpezar->setObjectName(QStringLiteral("CmdEmpezar"));
    CmdCerrar = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Cerrar"),
                                Frame1);
    CmdCerrar->setObjectName(QStringLiteral("CmdCerrar"));
    buttons->addStretch(1);
    buttons->addWidget(CmdEmpezar);
    buttons->addWidget(CmdCerrar);
    buttons->addStretch(1);
    body->addLayout(buttons);
    connect(CmdEmpezar, &QPushButton::clicked, this, [this] { CmdEmpezar_Click(); });
    connect(CmdCerrar, &QPushButton::clicked, this, [this] { unloadForm(); });
    // Enter in the box runs the same dispatch as the button. It only does something useful for the
    // search, because the box is hidden while renumbering is selected.
    connect(TxtDesdeAsiento, &QLineEdit::returnPressed, this, [this] { CmdEmpezar_Click(); });
    // Escape, through the cancel button, closes the window like Cerrar.
    setCancelButton(CmdCerrar);
    resize(470, 250);
}

void FrmHerramientas::ReorganizarAsientos_Click() {
    // The window is shown first, then retitled. The window object can be reused after the other
    // tool ran in it.
    showAndActivate();
    Llamado = QStringLiteral("ReAsientos");
    LblTitulo->setText(QStringLiteral("REORGANIZAR NUMEROS DE ASIENTOS"));
    // The window may still show the search: everything that belongs to it
    // goes, so the captions never name the other tool.
    setCaption(QStringLiteral("Reorganizar Numeros de Asientos"));
    Frame1->setTitle(QStringLiteral("Reorganizacion de Numeros de Asientos"));
    Label1->hide();
    TxtDesdeAsiento->hide();
    Label3->show();
    // Renumbering needs no input, so the focus goes straight to the start button.
    CmdEmpezar->setFocus(Qt::OtherFocusReason);
}

void FrmHerramientas::AnalDescuadres_Click() {
    showAndActivate();
    setCaption(QStringLiteral("Analisis de Descuadres"));
    Frame1->setTitle(QStringLiteral("Analisis de Descuadres"));
    Llamado = QStringLiteral("AnalDescuadres");
    LblTitulo->setText(QStringLiteral("ANALISIS DE DESCUADRES"));
    Label1->show();
    TxtDesdeAsiento->show();
    Label3->hide();
    // The starting number is selected whole, so typing replaces it instead of appending to the
    // last value.
    TxtDesdeAsiento->setFocus(Qt::OtherFocusReason);
    TxtDesdeAsiento->selectAll();
}

void FrmHerramientas::CmdEmpezar_Click() {
    // An empty Llamado, as in a window opened without either menu command, makes the button do
    // nothing.
    if (Llamado == QLatin1String("AnalDescuadres"))
        Analizar_Descuadres();
    else if (Llamado == QLatin1String("ReAsientos"))
        Reorganizar_Asientos();
}

void FrmHerramientas::setProgress(int percent) {
    BarraProgreso->setValue(percent);
    // The label gets the bare number followed by a space and a percent sign, such as "100 %".
    Label2->setText(QStringLiteral("%1 %").arg(percent));
}

void FrmHerramientas::Reorganizar_Asientos() {
    // Resets the bar left at 100 by an earlier run. On the error paths below it stays at 0.
    setProgress(0);
    const auto done = renumberEntries(companyDb(), state().AnoActual);
    if (!done.ok()) {
        dv::msgBox(done.message(), dv::MsgButtons::Ok, dv::MsgIcon::Exclamation,
                   QStringLiteral("Reorganizar Asientos"));
        return;
    }
    // No error, but nothing to number: a year without entries gets its own message instead of a
    // success report.
    if (done->entries == 0) {
        dv::msgBox(noRenumberingDataMessage(), dv::MsgButtons::Ok, dv::MsgIcon::Exclamation,
                   QStringLiteral("Reorganizar Asientos"));
        return;
    }
    // An open journal window would show, and save back, the old numbers.
    if (done->changedLines > 0) FrmLibroDiario::unloadIfOpen();
    setProgress(100);
    // Both %1 in the second text take the count. For example, 37 entries with 5 changed lines read
    // "37 asientos numerados del 1 al 37; 5 lineas con numero nuevo."
    const QString what =
        done->changedLines == 0
            ? QStringLiteral("Los %1 asientos ya estaban numerados por fecha: no ha cambiado nada.")
                  .arg(done->entries)
            : QStringLiteral("%1 asientos numerados del 1 al %1; %2 lineas con numero nuevo.")
                  .arg(done->entries)
                  .arg(done->changedLines);
    dv::msgBox(QStringLiteral("El proceso de reorganizacion de asientos finalizo con exito\n") + what,
               dv::MsgButtons::Ok, dv::MsgIcon::Information, QStringLiteral("Proceso Finalizado"));
}

void FrmHerramientas::Analizar_Descuadres() {
    // Leading and trailing spaces are dropped. Anything that is not a 32-bit integer, an empty box
    // included, is refused before the database is read.
    const auto from = dv::toInt32(TxtDesdeAsiento->text().trimmed());
    if (!from) {
        dv::msgBox(QStringLiteral("El asiento inicial debe ser un numero entero."), dv::MsgButtons::Ok,
                   dv::MsgIcon::Exclamation, QStringLiteral("Analisis de Descuadres"));
        TxtDesdeAsiento->setFocus(Qt::OtherFocusReason);
        return;
    }
    const auto search = findUnbalancedEntry(companyDb(), state().AnoActual, *from);
    if (!search.ok()) {
        dv::msgBox(search.message(), dv::MsgButtons::Ok, dv::MsgIcon::Exclamation,
                   QStringLiteral("Analisis de Descuadres"));
        return;
    }
    // No entry at or above the typed number: the search had nothing to look at, which is told
    // apart from finding everything balanced.
    if (!search->anyEntry) {
        dv::msgBox(QStringLiteral("No hay ningun asiento mayor o igual que el seleccionado"),
                   dv::MsgButtons::Ok, dv::MsgIcon::Exclamation,
                   QStringLiteral("No hay asientos que reorganizar"));
        return;
    }
    setProgress(0);
    if (!search->unbalanced) {
        setProgress(100);
        dv::msgBox(QStringLiteral("El proceso de analisis de descuadres ha finalizado con exito"),
                   dv::MsgButtons::Ok, dv::MsgIcon::Information, QStringLiteral("Proceso Finalizado"));
        return;
    }
    // Any open journal window is closed before the journal is shown and moved to the unbalanced
    // entry.
    FrmLibroDiario::unloadIfOpen();
    FrmLibroDiario* journal = dv::form<FrmLibroDiario>();
    journal->showAndActivate();
    // The message comes after the entry is on screen, so the user sees the entry while reading
    // that it is unbalanced.
    journal->showEntry(*search->unbalanced);
    dv::msgBox(QStringLiteral("Se ha encontrado que este asiento esta descuadrado. Ahora puede cuadrarlo"),
               dv::MsgButtons::Ok, dv::MsgIcon::Exclamation, QStringLiteral("Asiento Descuadrado"));
}

}  // namespace dunvar
