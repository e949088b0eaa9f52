/*
 * Lets the user type a free SQL statement and runs it against the open company's database. The
 * frame, heading and buttons come from the shared tool-window builder. The accept handler rejects
 * blank input, runs the statement, and reports either the error or the row count. The wording
 * depends on whether the statement returned rows or changed them.
 */
#include "shell/FrmConsultaSQL.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Dialogs.h"
#include "shell/Herramientas.h"
#include "shell/ProgramState.h"
#include "shell/ToolWindow.h"

namespace dunvar {

FrmConsultaSQL::FrmConsultaSQL() {
    setObjectName(QStringLiteral("FrmConsultaSQL"));
    setCaption(QStringLiteral("Consulta SQL"));
    const ToolWindowParts parts = buildToolWindow(this, QStringLiteral("CONSULTA SQL"));
    Frame1 = parts.frame;
    Label2 = parts.heading;
    CmdAceptar = parts.accept;
    CmdCerrar = parts.close;

    Label1 = new QLabel(QStringLiteral(" Escriba aqui la consula en SQL"), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    TxtConsulta = new QPlainTextEdit(Frame1);
    TxtConsulta->setObjectName(QStringLiteral("TxtConsulta"));
    TxtConsulta->setMinimumSize(480, 200);
    parts.body->addWidget(Label1);
    parts.body->addWidget(TxtConsulta);
    // The statement is typed first; the buttons come after it.
    QWidget::setTabOrder(TxtConsulta, parts.accept);
    QWidget::setTabOrder(parts.accept, parts.close);
    // The statement box gets the focus ahead of the buttons, so typing can start at once.
    TxtConsulta->setFocus();

    connect(CmdAceptar, &QPushButton::clicked, this, &FrmConsultaSQL::CmdAceptar_Click);
    connect(CmdCerrar, &QPushButton::clicked, this, [this] { unloadForm(); });
}

void FrmConsultaSQL::CmdAceptar_Click() {
    const QString title = QStringLiteral("Consulta SQL");
    const QString sql = TxtConsulta->toPlainText();
    // Text made only of blanks or line breaks counts as empty and is never sent to the database.
    if (sql.trimmed().isEmpty()) {
        dv::msgBox(QStringLiteral("Escriba la consulta SQL que desea realizar."), dv::MsgButtons::Ok,
                   dv::MsgIcon::Exclamation, title);
        return;
    }
    const StatementOutcome r = runFreeStatement(companyDb(), sql);
    if (!r.ok) {
        dv::msgBox(QStringLiteral("La consulta no se ha podido realizar.\n%1").arg(r.error), dv::MsgButtons::Ok,
                   dv::MsgIcon::Critical, title);
        return;
    }
    // returnsRows decides the wording: for a query, rows is the number of rows returned;
    // otherwise, it is the number of rows changed.
    const QString text = r.returnsRows
                             ? QStringLiteral("La consulta ha devuelto %1 filas.").arg(r.rows)
                             : QStringLiteral("Consulta realizada: %1 filas modificadas.").arg(r.rows);
    dv::msgBox(text, dv::MsgButtons::Ok, dv::MsgIcon::Information, title);
}

}  // namespace dunvar
