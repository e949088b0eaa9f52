/*
 * Duplicates a single budget. The user types its number and confirms with the Duplicar button or
 * with Enter in the box. The constructor builds the panel and connects both of those to
 * CmdCliente_Click. CmdCliente_Click parses the number and passes it to duplicateDocument for the
 * budget kind, with the current fiscal year and today's date. It then reports one of three endings
 * in a message box: the number does not exist, the copy failed with its cause, or the copy
 * succeeded. The window keeps no state between clicks.
 */
#include "salesdocs/FrmClonarPresupuesto.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/Dialogs.h"
#include "salesdocs/DocumentCopies.h"
#include "salesdocs/SalesDocuments.h"
#include "shell/ProgramState.h"
#include "windowparts/ControlFactories.h"

namespace dunvar {

namespace {
const QString kTitle = QStringLiteral("Duplicacion de Presupuestos");
}

FrmClonarPresupuesto::FrmClonarPresupuesto() {
    setObjectName(QStringLiteral("FrmClonarPresupuesto"));
    setCaption(QStringLiteral("Clonar Presupuesto"));
    auto* panel = centredPanel(this, QStringLiteral("DUPLICAR PRESUPUESTO"));
    auto* grid = static_cast<QGridLayout*>(panel->layout());
    auto* label = new QLabel(QStringLiteral(" Cod. del Presupuesto"), panel);
    TxtCodigo = new QLineEdit(panel);
    TxtCodigo->setObjectName(QStringLiteral("TxtCodigo"));
    label->setBuddy(TxtCodigo);
    CmdCliente = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton),
                                 QStringLiteral("Duplicar"), panel);
    CmdCliente->setObjectName(QStringLiteral("CmdCliente"));
    CmdCerrar =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Cerrar"), panel);
    CmdCerrar->setObjectName(QStringLiteral("CmdCerrar"));
    grid->addWidget(label, 1, 0);
    grid->addWidget(TxtCodigo, 1, 1);
    grid->addWidget(CmdCliente, 2, 0);
    grid->addWidget(CmdCerrar, 2, 1);
    connect(CmdCliente, &QPushButton::clicked, this, [this] { CmdCliente_Click(); });
    connect(CmdCerrar, &QPushButton::clicked, this, [this] { unloadForm(); });
    setCancelButton(CmdCerrar);
    // Enter in the code box runs the same path as the button, so a typed number can be duplicated
    // straight from the keyboard.
    connect(TxtCodigo, &QLineEdit::returnPressed, this, [this] { CmdCliente_Click(); });
}

void FrmClonarPresupuesto::CmdCliente_Click() {
    ensureLoaded();
    // Only one budget, named by its exact number: a pattern never merges
    // several budgets into one copy.
    const auto number = parseDocumentNumber(TxtCodigo->text());
    // When the text does not parse, no database call is made. A SourceMissing failure is built in
    // its place, so an unreadable number and an unknown one reach the same message.
    const CopyResult r = number ? duplicateDocument(companyDb(), budgetKind(), *number, state().fiscalYear(),
                                                    QDate::currentDate())
                                : CopyResult(dv::Outcome::failure(CopyRefusal::SourceMissing, QString()));
    // This test comes before the general failure test because a missing source is also a failure.
    // Swapping the two tests would report an unknown number as a database error.
    if (!number || r.is(CopyRefusal::SourceMissing)) {
        dv::msgBox(QStringLiteral("El numero de presupuesto no existe"), dv::MsgButtons::Ok,
                   dv::MsgIcon::Information, kTitle);
        return;
    }
    // Any other failure shows the text from dv::cause after the fixed sentence.
    if (!r) {
        dv::msgBox(QStringLiteral("No se ha podido duplicar el presupuesto: ") + dv::cause(r.outcome()),
                   dv::MsgButtons::Ok, dv::MsgIcon::Critical, kTitle);
        return;
    }
    dv::msgBox(QStringLiteral("Proceso Concluido Correctamente"), dv::MsgButtons::Ok,
               dv::MsgIcon::Information, QStringLiteral("Duplicacion Correcta"));
}

}  // namespace dunvar
