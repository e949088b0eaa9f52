#include "shell/BackupCommands.h"

#include <QPointer>

#include "platform/Form.h"
#include "shell/Backup.h"
#include "shell/Commands.h"
#include "shell/FrmAbrirEmpresa.h"
#include "shell/FrmBloqueoMensaje.h"
#include "shell/FrmPadre.h"
#include "shell/ProgramTools.h"

namespace dunvar {

namespace {

// The please-wait window while the files travel.
BackupHooks pleaseWait() {
    BackupHooks h;
    h.beginWait = [](const QString& title) {
        FrmBloqueoMensaje* w = dv::form<FrmBloqueoMensaje>();
        w->LblTitulo->setText(title);
        w->showAndActivate();
    };
    h.endWait = [] {
        if (FrmBloqueoMensaje* w = dv::formIfExists<FrmBloqueoMensaje>()) w->unloadForm();
    };
    return h;
}

// Runs a backup command on the selection window's company. The window stays
// disabled for the whole command, archiving included, since the waits keep
// the windows painting and a second click must not start another one.
template <class Run>
void onSelectedCompany(Run run) {
    FrmAbrirEmpresa* w = dv::formIfExists<FrmAbrirEmpresa>();
    if (!w) return;
    const CompanyRow company = w->selectedCompany();
    if (!company.found) return;
    QPointer<FrmAbrirEmpresa> window(w);
    w->setEnabled(false);
    run(company);
    if (window) {
        window->setEnabled(true);
        window->Listar();
    }
}

}  // namespace

void backupSelectedCompany() {
    onSelectedCompany(
        [](const CompanyRow& c) { backupToServer(QString::number(c.code), c.name, pleaseWait()); });
}

void restoreSelectedCompany() {
    onSelectedCompany([](const CompanyRow& c) { restoreFromServer(QString::number(c.code), pleaseWait()); });
}

void runAndCloseMainWindow(bool (*start)()) {
    if (!start()) return;
    if (FrmPadre* main = dv::formIfExists<FrmPadre>()) main->unloadForm();
}

void registerBackupCommands() {
    registerCommand(kCommandBackupUpload, backupSelectedCompany);
    registerCommand(kCommandBackupDownload, restoreSelectedCompany);
    registerCommand(QStringLiteral("CambioEjercicio"), Cambio_Ejercicio);
    registerCommand(QStringLiteral("HacerCopSeg"), [] { runAndCloseMainWindow(startLocalBackupProgram); });
    registerCommand(QStringLiteral("RestaurarCopSeg"),
                    [] { runAndCloseMainWindow(startLocalRestoreProgram); });
    registerCommand(QStringLiteral("BuscarActualizacion"),
                    [] { runAndCloseMainWindow(Buscar_Actualizacion); });
    registerCommand(QStringLiteral("howtoBrindolen"), openHelpDocument);
}

}  // namespace dunvar
