/*
 * Builds the VAT change window and runs the change. Its frame, heading and buttons come from
 * buildToolWindow, and installCommaForDot is set on each of its two rate boxes. Accept parses both
 * rates, passes them to changeArticleVat on the company database, and reports either the number of
 * articles changed or the error. The window stays open after a run; only the close button unloads
 * it.
 */
#include "masterdata/FrmCambioMasivoIVA.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "masterdata/ArticleVat.h"
#include "platform/DataEntry.h"
#include "platform/Dialogs.h"
#include "shell/ProgramState.h"
#include "shell/ToolWindow.h"

namespace dunvar {

FrmCambioMasivoIVA::FrmCambioMasivoIVA() {
    setObjectName(QStringLiteral("FrmCambioMasivoIVA"));
    setCaption(QStringLiteral("Consulta SQL"));
    const ToolWindowParts parts = buildToolWindow(this, QStringLiteral("CAMBIO DE IVA"));
    Frame1 = parts.frame;
    Label2 = parts.heading;
    CmdAceptar = parts.accept;
    CmdCerrar = parts.close;

    Label4 = new QLabel(
        QStringLiteral("Este proceso cambiará el IVA de los artículos que tengamos en nuestro almacén "
                       "de artículos."),
        Frame1);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setWordWrap(true);
    TxtIVAActual = new QLineEdit(Frame1);
    TxtIVAActual->setObjectName(QStringLiteral("TxtIVAActual"));
    TxtIVANuevo = new QLineEdit(Frame1);
    TxtIVANuevo->setObjectName(QStringLiteral("TxtIVANuevo"));
    for (QLineEdit* b : {TxtIVAActual, TxtIVANuevo}) dv::installCommaForDot(b);

    parts.body->addWidget(Label4);
    auto* boxes = new QGridLayout;
    boxes->addWidget(new QLabel(QStringLiteral("IVA Actual"), Frame1), 0, 0);
    boxes->addWidget(new QLabel(QStringLiteral("IVA Nuevo"), Frame1), 0, 1);
    boxes->addWidget(TxtIVAActual, 1, 0);
    boxes->addWidget(TxtIVANuevo, 1, 1);
    parts.body->addLayout(boxes);

    // The user types the rates first; the buttons come after them.
    QWidget::setTabOrder(TxtIVAActual, TxtIVANuevo);
    QWidget::setTabOrder(TxtIVANuevo, CmdAceptar);
    QWidget::setTabOrder(CmdAceptar, CmdCerrar);
    TxtIVAActual->setFocus();

    connect(CmdAceptar, &QPushButton::clicked, this, &FrmCambioMasivoIVA::CmdAceptar_Click);
    connect(CmdCerrar, &QPushButton::clicked, this, [this] { unloadForm(); });
}

void FrmCambioMasivoIVA::CmdAceptar_Click() {
    // Both rates must parse before anything is written: one bad box stops the whole change with a
    // single message.
    const auto current = parseVatRate(TxtIVAActual->text());
    const auto next = parseVatRate(TxtIVANuevo->text());
    if (!current || !next) {
        dv::msgBox(
            QStringLiteral(
                "Los datos introducidos son incorrectos, vuelva a introducir los datos correctamente."),
            dv::MsgButtons::Ok, dv::MsgIcon::Exclamation, QStringLiteral("Error en datos"));
        return;
    }
    // changeArticleVat does the update. When r.ok is false, r.error carries the text that is shown
    // after the fixed message.
    const VatChange r = changeArticleVat(companyDb(), *current, *next);
    if (!r.ok) {
        dv::msgBox(QStringLiteral("No se ha podido cambiar el IVA de los artículos.\n%1").arg(r.error),
                   dv::MsgButtons::Ok, dv::MsgIcon::Critical, QStringLiteral("Error"));
        return;
    }
    dv::msgBox(
        r.changed == 1
            ? QStringLiteral("Proceso concluido: se ha cambiado el IVA de 1 artículo.")
            : QStringLiteral("Proceso concluido: se ha cambiado el IVA de %1 artículos.").arg(r.changed),
        dv::MsgButtons::Ok, dv::MsgIcon::Information);
}

}  // namespace dunvar
