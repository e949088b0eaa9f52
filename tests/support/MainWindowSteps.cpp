/*
 * Drives start-up the way a user does: it runs the Inicio command, picks the first company in the
 * selection window, clicks Command1 and returns the main window if one exists. MainWindowDesk owns
 * a program folder and scripted boxes for such a test.
 */
#include "support/MainWindowSteps.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>

#include "platform/Form.h"
#include "shell/Commands.h"
#include "shell/FrmAbrirEmpresa.h"
#include "shell/FrmPadre.h"
#include "support/Fixtures.h"

namespace dvtest {

dunvar::FrmPadre* openMainWindow() {
    dunvar::runCommand(QStringLiteral("Inicio"));
    auto* selection = dv::formIfExists<dunvar::FrmAbrirEmpresa>();
    if (!selection) return nullptr;
    // Row 0, column 1: the first listed company.
    selection->DTA_Empresas->setCurrentIndex(selection->DTA_Empresas->model()->index(0, 1));
    click(selection, QStringLiteral("Command1"));
    return dv::formIfExists<dunvar::FrmPadre>();
}

QStringList childNames(dunvar::FrmPadre* main) {
    QStringList names;
    for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
        if (sub->widget() && sub->isVisible()) names << sub->widget()->objectName();
    return names;
}

MainWindowDesk::MainWindowDesk()
    : folder_(std::make_unique<TempProgramFolder>()), boxes_(std::make_unique<ScriptedDialogsScope>()) {}

MainWindowDesk::~MainWindowDesk() {
    if (auto* main = dv::formIfExists<dunvar::FrmPadre>()) main->unloadForm();
    if (auto* s = dv::formIfExists<dunvar::FrmAbrirEmpresa>()) s->unloadQuietly();
    // Runs the pending deletions now; after this body the members go in reverse order, boxes_
    // before folder_.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace dvtest
