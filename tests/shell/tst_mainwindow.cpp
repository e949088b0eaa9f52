// The company-selection window and the main window driven as a user would:
// opening, "Salir", the close box, "Cambiar de Empresa", unlock, compaction,
// the menus and the toolbar.
#include <QtTest/qtestspontaneevent.h>

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <memory>

#include "CompanyTestHelpers.h"
#include "platform/Form.h"
#include "platform/TextFile.h"
#include "shell/Commands.h"
#include "shell/FrmAbrirEmpresa.h"
#include "shell/FrmBloqueoMensaje.h"
#include "shell/FrmPadre.h"
#include "shell/ProgramState.h"
#include "shell/ShellRegistration.h"
#include "support/Fixtures.h"
#include "support/TestMain.h"

using namespace dunvar;
using namespace companytest;

namespace {

// What the recording commands saw, in order: "name|T_Principal|T_Articulos".
QStringList& commandLog() {
    static QStringList log;
    return log;
}

// Registers a command under the given name that logs the name together with the table names in the
// program state at the moment it runs. The lambda captures name by value, so it outlives the
// caller's string.
void registerRecorder(const QString& name) {
    registerCommand(name, [name] {
        commandLog() << name + QLatin1Char('|') + state().T_Principal + QLatin1Char('|') +
                            state().T_Articulos;
    });
}

// A child window of the main window, which may refuse to close.
class ChildWindow : public dv::Form {
public:
    // A test form that counts every close query in closings and vetoes the close while refuse is
    // set. Both are static so a test can set them before the form exists; init and cleanup reset
    // them.
    ChildWindow() { setObjectName(QStringLiteral("FrmPrueba")); }
    static bool refuse;
    static int closings;

protected:
    bool Form_QueryUnload() override {
        ++closings;
        return !refuse;
    }
};
bool ChildWindow::refuse = false;
int ChildWindow::closings = 0;

// Expected title of the main window once the demo company, COMERCIAL DEMO, S.L., is open.
const QString kCaption = QStringLiteral("Dunvar - Facturacion y TPV por Tesmaro >> COMERCIAL DEMO, S.L. <<");

}  // namespace

class TestShellWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<dvtest::TempProgramFolder> folder_;
    std::unique_ptr<dvtest::ScriptedDialogsScope> dialogs_;

    // Runs the "Inicio" command and returns the selection window it shows, or null if none was
    // created.
    FrmAbrirEmpresa* showSelection() {
        runCommand(QStringLiteral("Inicio"));
        return dv::formIfExists<FrmAbrirEmpresa>();
    }

    // Finds the row whose column 0 holds the company code and makes column 1 of that row current.
    // If no row matches, the test fails.
    void selectCompany(FrmAbrirEmpresa* w, int code) {
        for (int row = 0; row < w->ADO_Empresas->recordCount(); ++row) {
            if (w->ADO_Empresas->valueAt(row, 0).toInt() == code) {
                w->DTA_Empresas->setCurrentIndex(w->DTA_Empresas->model()->index(row, 1));
                return;
            }
        }
        QFAIL("company not listed");
    }

    // Opens company 1 through the selection window; returns the main window.
    FrmPadre* openThroughWindow(int code = 1) {
        // Returns null when the selection window is missing or when the opening fails. Tests that
        // expect a refused opening rely on this null.
        FrmAbrirEmpresa* w = showSelection();
        if (!w) return nullptr;
        selectCompany(w, code);
        dvtest::click(w, QStringLiteral("Command1"));
        return dv::formIfExists<FrmPadre>();
    }

    // Rewrites the line at index 28 of the company's 1.CFG to the quoted TPVTACTIL_INICIO=1 and
    // first requires the file to have at least 43 lines. With this setting, the main window's load
    // handler runs the TPV_BAR command, which the company-change test counts.
    void setTouchPosAtStart() {
        const QString cfg = dv::resolvePath(QStringLiteral("1.CFG"));
        auto lines = dv::readTextLines(cfg);
        QVERIFY(lines && lines->size() >= 43);
        (*lines)[28] = dv::quoted(QStringLiteral("TPVTACTIL_INICIO=1"));
        QVERIFY(dv::writeTextLines(cfg, *lines));
    }

private slots:
    void initTestCase() {
        // Only the commands registered here, plus the main window's own, are known to the tests.
        // Menu items whose command is missing, such as CambioEjercicio, stay disabled.
        registerMainWindowCommands();
        for (const char* name :
             {"Clientes", "Proveedores", "Articulos", "MnuEntradasTaller", "Mnu_NSerie", "FacturasCompras",
              "Mnu_TPV", "TPV_BAR", "FacturasVentas", "Presupuestos", "Albaranes", "MnuLibroGI",
              "ConfigurarImpresiones", "Mnu_Ticket_Vacio", "LstCliComp", "BienesInversion", "LibroDiario"})
            registerRecorder(QString::fromLatin1(name));
    }

    void init() {
        // Each test gets a fresh program folder and fresh scripted dialogs, so state written to
        // disk or queued answers never carry over between tests.
        folder_ = std::make_unique<dvtest::TempProgramFolder>();
        QVERIFY2(folder_->ok(), qPrintable(folder_->error()));
        dialogs_ = std::make_unique<dvtest::ScriptedDialogsScope>();
        commandLog().clear();
        ChildWindow::refuse = false;
        ChildWindow::closings = 0;
    }

    // refuse is cleared first so that the child window can close. The child, main and selection
    // windows are then unloaded in that order. flushDeletes runs the deferred deletions, and so
    // the windows' end handlers, while the program folder still exists.
    void cleanup() {
        ChildWindow::refuse = false;
        if (auto* child = dv::formIfExists<ChildWindow>()) child->unloadForm();
        if (auto* main = dv::formIfExists<FrmPadre>()) main->unloadForm();
        if (auto* w = dv::formIfExists<FrmAbrirEmpresa>()) w->unloadQuietly();
        flushDeletes();
        dialogs_.reset();
        folder_.reset();
    }

    void startShowsTheSelectionWindowAndKeepsTheVersionFile() {
        // Removes version.txt first, so the comparison below proves that showing the window writes
        // it again.
        QFile::remove(folder_->file(QStringLiteral("version.txt")));
        FrmAbrirEmpresa* w = showSelection();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->VersionPrograma, programVersion());
        QCOMPARE(w->caption(), QStringLiteral("Seleccion de Empresa"));
        QCOMPARE(dv::readTextLines(folder_->file(QStringLiteral("version.txt")))->value(0),
                 dv::quoted(QStringLiteral("VERSION=") + programVersion()));
        QCOMPARE(w->ADO_Empresas->recordCount(), 1);
        QStringList titles;
        for (int c = 0; c < 7; ++c)
            titles << w->DTA_Empresas->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titles, (QStringList{"Codigo", "Denominacion", "NIF/CIF", "Direccion", "C.P.", "Poblacion",
                                      "Estado"}));
        // Seven columns have visible headers; column 7 is kept but hidden.
        QVERIFY(w->DTA_Empresas->isColumnHidden(7));
        QCOMPARE(dvtest::find<QPushButton>(w, QStringLiteral("Command1"))->toolTip(),
                 QStringLiteral("Abrimos la empresa seleccionada"));
        // The register and the server backups belong to windows not registered here.
        QVERIFY(!w->Command3->isEnabled());
        QVERIFY(!w->Command6->isEnabled());
        QVERIFY(!w->Command7->isEnabled());
        DV_VERIFY_NO_UNEXPECTED(*dialogs_);
    }

    void openingShowsTheMainWindowNamedForTheCompany() {
        // A marker written into 1.MDB before opening must be found in the open company database.
        // This shows that the company is opened from that file's content.
        QVERIFY(putMarker(QStringLiteral("1.MDB"), QStringLiteral("empresa")));
        FrmPadre* main = openThroughWindow();
        QVERIFY(main);
        QVERIFY(main->isVisible());
        QVERIFY(main->isEnabled());
        QCOMPARE(main->windowTitle(), kCaption);
        QVERIFY(!dv::formIfExists<FrmAbrirEmpresa>());
        QCOMPARE(state().CFG_FILE, QStringLiteral("1.CFG"));
        QCOMPARE(state().DB_FILE, QStringLiteral("ACCESO1.UDL"));
        QCOMPARE(state().Ruta_Programa, dv::programFolder());
        QCOMPARE(state().Decimales, 2);
        QCOMPARE(estado(1), QStringLiteral("EN USO"));
        QVERIFY(dv::tableExists(companyDb(), QStringLiteral("T_TestMarca")));
        // Opening also creates a table named T_ followed by the current year.
        QVERIFY(dv::tableExists(companyDb(),
                                QStringLiteral("T_") + QString::number(QDate::currentDate().year())));
        // The main window's MDI area becomes the shared area that child forms open into.
        QCOMPARE(dv::Form::mdiArea(), main->mdiArea());
        DV_VERIFY_NO_UNEXPECTED(*dialogs_);
    }

    void doubleClickOpensToo() {
        FrmAbrirEmpresa* w = showSelection();
        QVERIFY(w);
        const QModelIndex cell = w->DTA_Empresas->model()->index(0, 1);
        const QPoint at = w->DTA_Empresas->visualRect(cell).center();
        // The single click selects the cell first, and the double click on the same point then
        // opens it.
        QTest::mouseClick(w->DTA_Empresas->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(w->DTA_Empresas->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(dv::formIfExists<FrmPadre>());
        QCOMPARE(estado(1), QStringLiteral("EN USO"));
    }

    // Under a window manager the list holds the focus: Enter opens the
    // selected company as a double click does.
    void enterOnTheListOpensToo_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }
    void enterOnTheListOpensToo() {
        QFETCH(int, key);
        FrmAbrirEmpresa* w = showSelection();
        QVERIFY(w);
        selectCompany(w, 1);
        w->DTA_Empresas->setFocus();
        // The key goes straight to the list, which holds the focus as it would under a window
        // manager.
        QTest::keyClick(w->DTA_Empresas, Qt::Key(key));
        QVERIFY(dv::formIfExists<FrmPadre>());
        QCOMPARE(estado(1), QStringLiteral("EN USO"));
    }

    void openingACompanyInUseShowsItsMessage() {
        // The company is marked in use before opening, so the window must refuse with a critical
        // "Empresa Abierta" box. slotsNaming at 0 shows that no access slot took 1.MDB, and the
        // selection window stays open.
        QVERIFY(exec(QStringLiteral("UPDATE T_Empresas SET ESTADO = 'EN USO' WHERE COD_EMP = 1")));
        (*dialogs_)->answer(
            dv::MsgResult::Ok,
            QStringLiteral("Esta empresa esta siendo usada por otro usuario, no puede ser abierta."));
        QVERIFY(!openThroughWindow());
        const auto shown = (*dialogs_)->shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().icon, dv::MsgIcon::Critical);
        QCOMPARE(shown.first().title, QStringLiteral("Empresa Abierta"));
        QCOMPARE(slotsNaming(QStringLiteral("1.MDB")), 0);
        QVERIFY(dv::formIfExists<FrmAbrirEmpresa>());
        DV_VERIFY_NO_UNEXPECTED(*dialogs_);
    }

    void openingWithEverySlotTakenSaysSo() {
        // Every T_Accesos row is pointed at 8.MDB, so no slot is free. The box has no icon and the
        // program's title, and the control data must stay byte for byte as before.
        QVERIFY(exec(QStringLiteral("UPDATE T_Accesos SET DB_FILE = '8.MDB'")));
        const QString before = controlSnapshot();
        (*dialogs_)->answer(dv::MsgResult::Ok, QStringLiteral("no hay accesos disponibles"));
        QVERIFY(!openThroughWindow());
        QCOMPARE((*dialogs_)->shown().first().icon, dv::MsgIcon::None);
        QCOMPARE((*dialogs_)->shown().first().title, dv::programTitle());
        QCOMPARE(controlSnapshot(), before);
        DV_VERIFY_NO_UNEXPECTED(*dialogs_);
    }

    void salirAnsweredYesClosesTheCompanyOnce() {
        FrmPadre* main = openThroughWindow();
        QVERIFY(main);
        // The marker is written into the open working copy. Finding it in 1.MDB after Salir shows
        // that the copy was written back.
        QVERIFY(dv::sqlExec(companyDb(), QStringLiteral("CREATE TABLE T_TestMarca (TEXTO TEXT)")).ok);
        QVERIFY(dv::sqlExec(companyDb(), QStringLiteral("INSERT INTO T_TestMarca VALUES ('guardado')")).ok);
        (*dialogs_)->answer(dv::MsgResult::Yes, QStringLiteral("¿Realmente desea salir?"));
        main->menuItem(QStringLiteral("Salir"))->trigger();
        QCOMPARE((*dialogs_)->shown().first().title, QStringLiteral("Salir"));
        QVERIFY(!dv::formIfExists<FrmPadre>());
        QVERIFY(hasMarker(QStringLiteral("1.MDB"), QStringLiteral("guardado")));
        QCOMPARE(estado(1), QStringLiteral("LIBRE"));
        // The slot is released by setting its DB_FILE back to NO_FILE.
        QCOMPARE(slotFile(QStringLiteral("ACCESO1.UDL")), QStringLiteral("NO_FILE"));
        QVERIFY(!state().companyOpen());
        // The window's end closes the company again: it finds none and copies nothing.
        QVERIFY(putMarker(QStringLiteral("ACCESO1.MDB"), QStringLiteral("tarde")));
        flushDeletes();
        QVERIFY(!hasMarker(QStringLiteral("1.MDB"), QStringLiteral("tarde")));
        DV_VERIFY_NO_UNEXPECTED(*dialogs_);
    }

    void salirAnsweredNoChangesNothing() {
        FrmPadre* main = openThroughWindow();
        QVERIFY(main);
        const QString before = controlSnapshot();
        (*dialogs_)->answer(dv::MsgResult::No, QStringLiteral("¿Realmente desea salir?"));
        // Toolbar button 18 asks the same exit question as the Salir menu. Answering No must keep
        // the window, the company and the control data unchanged.
        main->Toolbar1_ButtonClick(18);
        QCOMPARE(dv::formIfExists<FrmPadre>(), main);
        QVERIFY(main->isVisible());
        QVERIFY(state().companyOpen());
        QCOMPARE(controlSnapshot(), before);
        DV_VERIFY_NO_UNEXPECTED(*dialogs_);
    }

    void closeBoxClosesWithoutAsking() {
        FrmPadre* main = openThroughWindow();
        QVERIFY(main);
        // A close request from outside the menus frees the company without any box.
        QVERIFY(main->close());
        QVERIFY(!dv::formIfExists<FrmPadre>());
        QCOMPARE(estado(1), QStringLiteral("LIBRE"));
        QCOMPARE(slotFile(QStringLiteral("ACCESO1.UDL")), QStringLiteral("NO_FILE"));
        QVERIFY((*dialogs_)->shown().isEmpty());
    }

    void closingFirstClosesTheChildWindows() {
        FrmPadre* main = openThroughWindow();
        QVERIFY(main);
        dv::form<ChildWindow>()->showForm();
        QCOMPARE(main->mdiArea()->subWindowList().size(), 1);
        QVERIFY(main->close());
        // Closing the main window queries its open child exactly once before it frees the company.
        QCOMPARE(ChildWindow::closings, 1);
        QVERIFY(!dv::formIfExists<ChildWindow>());
        QCOMPARE(estado(1), QStringLiteral("LIBRE"));
    }

    void aChildThatRefusesToCloseKeepsTheCompanyOpen() {
        FrmPadre* main = openThroughWindow();
        QVERIFY(main);
        dv::form<ChildWindow>()->showForm();
        ChildWindow::refuse = true;
        // A child that vetoes its close makes the main window's close fail and leaves the company
        // open.
        QVERIFY(!main->close());
        QVERIFY(dv::formIfExists<FrmPadre>());
        QVERIFY(state().companyOpen());
        // Changing company is blocked by the same veto: the main window stays enabled, the company
        // stays EN USO and no selection window appears.
        main->menuItem(QStringLiteral("ConfigurarEmpresa"))->trigger();
        QVERIFY(main->isEnabled());
        QVERIFY(state().companyOpen());
        QCOMPARE(estado(1), QStringLiteral("EN USO"));
        QVERIFY(!dv::formIfExists<FrmAbrirEmpresa>());
    }

    void failedCopyBackIsToldAndKeepsTheCompanyInUse() {
        FrmPadre* main = openThroughWindow();
        QVERIFY(main);
        QVERIFY(dv::sqlExec(companyDb(), QStringLiteral("CREATE TABLE T_TestMarca (TEXTO TEXT)")).ok);
        QVERIFY(dv::sqlExec(companyDb(), QStringLiteral("INSERT INTO T_TestMarca VALUES ('a salvo')")).ok);
        const QString company = dv::resolvePath(QStringLiteral("1.MDB"));
        // 1.MDB is moved away and a directory takes its name, so copying the working copy back
        // cannot succeed.
        QVERIFY(QFile::rename(company, folder_->path() + QStringLiteral("/guardado.bin")));
        QVERIFY(QDir(folder_->path()).mkdir(QStringLiteral("1.MDB")));
        (*dialogs_)->answer(dv::MsgResult::Ok, QStringLiteral("desbloqueo"));
        QVERIFY(main->close());
        QCOMPARE((*dialogs_)->shown().size(), 1);
        QCOMPARE((*dialogs_)->shown().first().icon, dv::MsgIcon::Critical);
        // After the failed copy, one critical box is shown and the company stays in use. Its slot
        // still names 1.MDB and the working copy keeps its data.
        QCOMPARE(estado(1), QStringLiteral("EN USO"));
        QCOMPARE(slotFile(QStringLiteral("ACCESO1.UDL")), QStringLiteral("1.MDB"));
        QVERIFY(hasMarker(QStringLiteral("ACCESO1.MDB"), QStringLiteral("a salvo")));
        DV_VERIFY_NO_UNEXPECTED(*dialogs_);
    }

    void changingCompanyAndReopeningKeepsTheLoadHandlerToOneRun() {
        setTouchPosAtStart();
        QVERIFY(addCompany(2, QStringLiteral("SEGUNDA EMPRESA")));
        FrmPadre* main = openThroughWindow();
        QVERIFY(main);
        // With the touch setting from setTouchPosAtStart, the load handler logs TPV_BAR once on
        // the first opening.
        QCOMPARE(commandLog().filter(QStringLiteral("TPV_BAR|")).size(), 1);  // the load handler ran once
        dv::form<ChildWindow>()->showForm();

        // Changing company closes the child windows and frees company 1. It keeps the main window
        // visible but disabled and shows the selection window, which now lists both companies.
        main->menuItem(QStringLiteral("ConfigurarEmpresa"))->trigger();
        QVERIFY(!dv::formIfExists<ChildWindow>());
        QVERIFY(!main->isEnabled());
        QVERIFY(main->isVisible());
        QVERIFY(!state().companyOpen());
        QCOMPARE(estado(1), QStringLiteral("LIBRE"));
        QCOMPARE(slotFile(QStringLiteral("ACCESO1.UDL")), QStringLiteral("NO_FILE"));
        FrmAbrirEmpresa* w = dv::formIfExists<FrmAbrirEmpresa>();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->ADO_Empresas->recordCount(), 2);

        selectCompany(w, 2);
        dvtest::click(w, QStringLiteral("Command1"));
        // Opening company 2 reuses the same main window, enables it again and retitles it. Its
        // configuration switches to 2.CFG.
        QCOMPARE(dv::formIfExists<FrmPadre>(), main);
        QVERIFY(main->isEnabled());
        QCOMPARE(main->windowTitle(),
                 QStringLiteral("Dunvar - Facturacion y TPV por Tesmaro >> SEGUNDA EMPRESA <<"));
        QCOMPARE(state().CFG_FILE, QStringLiteral("2.CFG"));
        QCOMPARE(estado(2), QStringLiteral("EN USO"));
        // The count of 1 shows that the load handler did not run again for the second company.
        QCOMPARE(commandLog().filter(QStringLiteral("TPV_BAR|")).size(), 1);  // not again
        // Menus switched off in the design stay off through the window's
        // disabling and enabling, and while windows open.
        dv::form<ChildWindow>()->showForm();
        // These items are disabled in the menu design, and they stay off after the main window is
        // disabled and enabled again and a child window has been shown.
        for (const char* off : {"Contabilidad", "C_Anuales", "LibroDiario"})
            QVERIFY2(!main->menuItem(QLatin1String(off))->isEnabled(), off);
        QVERIFY(main->menuItem(QStringLiteral("Ventas"))->isEnabled());
        DV_VERIFY_NO_UNEXPECTED(*dialogs_);
    }

    void closingTheSelectionWindowEndsTheProgram_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("close button") << false;
        QTest::newRow("close box") << true;
    }
    void closingTheSelectionWindowEndsTheProgram() {
        QFETCH(bool, closeBox);
        FrmPadre* main = openThroughWindow();
        QVERIFY(main);
        // After a change of company, the selection window is the only way forward, and closing it
        // by either route must end the program.
        main->menuItem(QStringLiteral("ConfigurarEmpresa"))->trigger();
        FrmAbrirEmpresa* w = dv::formIfExists<FrmAbrirEmpresa>();
        QVERIFY(w);
        QCOMPARE(estado(1), QStringLiteral("LIBRE"));
        // Anything written to the working copy now must not reach the company.
        QVERIFY(putMarker(QStringLiteral("ACCESO1.MDB"), QStringLiteral("ya cerrada")));
        if (closeBox)
            w->close();
        else
            dvtest::click(w, QStringLiteral("Command4"));
        QVERIFY(!dv::formIfExists<FrmAbrirEmpresa>());
        QVERIFY(!dv::formIfExists<FrmPadre>());
        // flushDeletes runs the deferred deletions, and with them the windows' end handlers,
        // before the checks.
        flushDeletes();
        QCOMPARE(estado(1), QStringLiteral("LIBRE"));
        QVERIFY(!hasMarker(QStringLiteral("1.MDB"), QStringLiteral("ya cerrada")));
        DV_VERIFY_NO_UNEXPECTED(*dialogs_);
    }

    void unlockOfAFreeCompanyDoesNothingEvenAfterYes() {
        FrmAbrirEmpresa* w = showSelection();
        QVERIFY(w);
        // Unlocking a company that is already free changes neither the control data nor the bytes
        // of 1.MDB, even after Yes.
        const QString before = controlSnapshot();
        const QByteArray companyBefore = bytesOf(QStringLiteral("1.MDB"));
        (*dialogs_)->answer(dv::MsgResult::Yes, QStringLiteral("¿Desea Liberar Esta Empresa?"));
        dvtest::click(w, QStringLiteral("Command2"));
        QCOMPARE((*dialogs_)->shown().first().title, QStringLiteral("Liberacion de Empresa"));
        QCOMPARE(controlSnapshot(), before);
        QCOMPARE(bytesOf(QStringLiteral("1.MDB")), companyBefore);
        DV_VERIFY_NO_UNEXPECTED(*dialogs_);
    }

    void unlockOfAStaleCompany_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void unlockOfAStaleCompany() {
        QFETCH(bool, yes);
        // Opens company 1 directly, writes a marker and drops every connection. Clearing CFG_FILE
        // then leaves the company EN USO with no live session in this program.
        QVERIFY(succeeded(openCompany(controlDatabase(), 1)));
        QVERIFY(dv::sqlExec(companyDb(), QStringLiteral("CREATE TABLE T_TestMarca (TEXTO TEXT)")).ok);
        QVERIFY(
            dv::sqlExec(companyDb(), QStringLiteral("INSERT INTO T_TestMarca VALUES ('sesion perdida')")).ok);
        dv::closeAllDatabases();
        state().CFG_FILE.clear();  // that copy of the program died

        FrmAbrirEmpresa* w = showSelection();
        QVERIFY(w);
        QCOMPARE(w->selectedCompany().estado, QStringLiteral("EN USO"));
        (*dialogs_)->answer(yes ? dv::MsgResult::Yes : dv::MsgResult::No);
        dvtest::click(w, QStringLiteral("Command2"));
        // Yes copies the working copy back, so 1.MDB gets the marker, and frees the company. No
        // leaves both untouched.
        QCOMPARE(hasMarker(QStringLiteral("1.MDB"), QStringLiteral("sesion perdida")), yes);
        QCOMPARE(estado(1), yes ? QStringLiteral("LIBRE") : QStringLiteral("EN USO"));
        // The grid's selected record is re-read after the unlock, so it shows the stored state.
        QCOMPARE(w->selectedCompany().estado, estado(1));  // the grid shows the new state
        DV_VERIFY_NO_UNEXPECTED(*dialogs_);
    }

    // Companies the old unlock could not free or freed wrongly: a state that
    // is neither free nor in use, and an opening that died before its copy.
    void unlockFromTheWindowWithoutATrustedCopy_data() {
        QTest::addColumn<QVariant>("estadoInicial");
        QTest::addColumn<QString>("slot");  // DB_FILE of slot 1
        QTest::addColumn<QString>("message");
        // A null ESTADO with a free slot gives one box (the question), with no further message.
        QTest::newRow("no state") << QVariant() << "NO_FILE" << QString();
        // A slot whose DB_FILE still reads COPIANDO 1.MDB gives a second box saying that the
        // company was freed without copying.
        QTest::newRow("opening cut short") << QVariant(QStringLiteral("EN USO")) << "COPIANDO 1.MDB"
                                           << "La empresa se ha liberado sin copiar su copia de trabajo";
    }
    void unlockFromTheWindowWithoutATrustedCopy() {
        QFETCH(QVariant, estadoInicial);
        QFETCH(QString, slot);
        QFETCH(QString, message);
        QVERIFY(exec(QStringLiteral("UPDATE T_Empresas SET ESTADO = ? WHERE COD_EMP = 1"), {estadoInicial}));
        QVERIFY(
            exec(QStringLiteral("UPDATE T_Accesos SET DB_FILE = ? WHERE F_ACCESS = 'ACCESO1.UDL'"), {slot}));
        // The marker in the working copy must not reach 1.MDB in either row. Both end LIBRE with
        // the slot at NO_FILE and 1.MDB unchanged.
        QVERIFY(putMarker(QStringLiteral("ACCESO1.MDB"), QStringLiteral("de otra sesion")));
        const QByteArray companyBefore = bytesOf(QStringLiteral("1.MDB"));
        FrmAbrirEmpresa* w = showSelection();
        QVERIFY(w);
        (*dialogs_)->answer(dv::MsgResult::Yes, QStringLiteral("¿Desea Liberar Esta Empresa?"));
        if (!message.isEmpty()) (*dialogs_)->answer(dv::MsgResult::Ok, message);
        dvtest::click(w, QStringLiteral("Command2"));
        QCOMPARE((*dialogs_)->shown().size(), message.isEmpty() ? 1 : 2);
        QCOMPARE(estado(1), QStringLiteral("LIBRE"));
        QCOMPARE(slotFile(QStringLiteral("ACCESO1.UDL")), QStringLiteral("NO_FILE"));
        QCOMPARE(bytesOf(QStringLiteral("1.MDB")), companyBefore);
        QCOMPARE(w->selectedCompany().estado, QStringLiteral("LIBRE"));
        DV_VERIFY_NO_UNEXPECTED(*dialogs_);
    }

    void compactionFromTheWindow_data() {
        QTest::addColumn<QString>("estadoInicial");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        // A free company is compacted and a success box is shown.
        QTest::newRow("free") << "LIBRE"
                              << "La base de datos ha sido compactada correctamente."
                              << "Compactar Empresa";
        // A company in use is refused with its own title, and no compaction happens.
        QTest::newRow("in use") << "EN USO"
                                << "La empresa se encuentra bloqueada o en Uso. Librere primero la empresa."
                                << "Empresa en Uso o bloqueada";
    }
    void compactionFromTheWindow() {
        QFETCH(QString, estadoInicial);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QVERIFY(exec(QStringLiteral("UPDATE T_Empresas SET ESTADO = ? WHERE COD_EMP = 1"), {estadoInicial}));
        FrmAbrirEmpresa* w = showSelection();
        QVERIFY(w);
        (*dialogs_)->answer(dv::MsgResult::Ok, message);
        dvtest::click(w, QStringLiteral("Command5"));
        QCOMPARE((*dialogs_)->shown().size(), 1);
        QCOMPARE((*dialogs_)->shown().first().title, title);
        QCOMPARE(estado(1), estadoInicial);
        // Neither case leaves the temporary database TEMPDB.mdb in the program folder.
        QVERIFY(!QFileInfo::exists(folder_->file(QStringLiteral("TEMPDB.mdb"))));
        DV_VERIFY_NO_UNEXPECTED(*dialogs_);
    }

    void commandButtonsFollowTheRegistry() {
        FrmAbrirEmpresa* w = showSelection();
        QVERIFY(w);
        QVERIFY(!w->Command3->isEnabled());
        int registerShown = 0;
        // The lambda captures the local counter by reference.
        registerCommand(kCommandCompanyRegister, [&registerShown] { ++registerShown; });
        // The button's state is fixed when the window is built, so the window is unloaded and
        // shown again after registering the register command.
        w->unloadQuietly();
        w = showSelection();
        QVERIFY(w->Command3->isEnabled());
        dvtest::click(w, QStringLiteral("Command3"));
        QCOMPARE(registerShown, 1);
        // Running the register command closes the selection window.
        QVERIFY(!dv::formIfExists<FrmAbrirEmpresa>());  // the register takes its place
    }

    void menuItemsCarryTheirControlNames() {
        FrmPadre* main = openThroughWindow();
        QVERIFY(main);
        const QStringList names = main->menuItemNames();
        for (const char* name : {"Archivo",
                                 "ConfigurarEmpresa",
                                 "ConfigurarImpresiones",
                                 "CambioEjercicio",
                                 "C",
                                 "Salir",
                                 "Almacen",
                                 "Familias",
                                 "Articulos",
                                 "BienesInversion",
                                 "separador1",
                                 "Mnu_NSerie",
                                 "separador2",
                                 "Personal",
                                 "Compras",
                                 "Proveedores",
                                 "CD_6",
                                 "FacturasCompras",
                                 "PedidosProveedor",
                                 "Ventas",
                                 "Clientes",
                                 "CD34_1",
                                 "MnuEntradasTaller",
                                 "TPV_BAR",
                                 "Mnu_TPV",
                                 "FacturasVentas",
                                 "Presupuestos",
                                 "Albaranes",
                                 "lineasep",
                                 "Mnu_Clonar_Presupuesto",
                                 "ConvPresAlb",
                                 "ConvPresFact",
                                 "ConvAlbFact",
                                 "Cuentas2",
                                 "MnuRecibos",
                                 "MnuLibroGI",
                                 "CalculoIVA",
                                 "Contabilidad",
                                 "Cuentas",
                                 "LibroDiario",
                                 "LibroMayor",
                                 "BalanceS",
                                 "Auxiliar",
                                 "C_Anuales",
                                 "Mnu_PerdyGanan",
                                 "BalanceSituacion",
                                 "Insertar_BInversion",
                                 "CerrarLibro",
                                 "AbrirLibro",
                                 "Listados",
                                 "Listado_Clientes",
                                 "LstCliComp",
                                 "Listado_Proveedores",
                                 "LstProComp",
                                 "Lst_Art",
                                 "Lst_Art_Comp",
                                 "Listado_FactComp",
                                 "LstFCComp",
                                 "LstFcCant",
                                 "LstFcProv",
                                 "Listado_FactVentas",
                                 "LstFICompleto",
                                 "LstFICantidades",
                                 "LstFICliente",
                                 "LstPresupuestos",
                                 "LstPresCompleto",
                                 "LstPresCliente",
                                 "LstAlbaranes",
                                 "LstAlbCompleto",
                                 "LstAlbCliente",
                                 "Listado_Inmuebles",
                                 "LstInmCompleto",
                                 "ListadoTicketsDetallado",
                                 "Mnu_Lis_LibroGI",
                                 "Mnu_List_LibroGIComp",
                                 "Mnu_IRPF",
                                 "Herramientas",
                                 "MnuConsultaSQL",
                                 "MenuCambiarIVA",
                                 "ReorganizarAsientos",
                                 "AnalDescuadres",
                                 "Mnu_Ticket_Vacio",
                                 "ImportarArticulos",
                                 "ExportarArticulos",
                                 "MnuImpEtiquetas",
                                 "ImpEtiquetasEnvios",
                                 "Cop_Seg",
                                 "HacerCopSeg",
                                 "RestaurarCopSeg",
                                 "Ayuda",
                                 "BuscarActualizacion",
                                 "howtonocionesbasicas",
                                 "howtoBrindolen",
                                 "howtoclientes",
                                 "howtoarticulos",
                                 "howtofacturas",
                                 "howtofacturascompras",
                                 "howtotpv",
                                 "howtotpvtactil",
                                 "howtolistados"}) {
            QAction* a = main->findChild<QAction*>(QString::fromLatin1(name));
            QVERIFY2(a, name);
            QVERIFY2(names.contains(QString::fromLatin1(name)), name);
        }
        // The 100 names listed make up the whole of menuItemNames.
        QCOMPARE(names.size(), 100);
        QCOMPARE(main->menuItem(QStringLiteral("MenuCambiarIVA"))->text(), QStringLiteral("Cambio de IVA "));
        QVERIFY(main->menuItem(QStringLiteral("lineasep"))->isSeparator());
        QVERIFY(main->menuItem(QStringLiteral("C_Anuales"))->menu());
        // No menu or toolbar action carries a keyboard shortcut.
        for (QAction* a : main->findChildren<QAction*>()) QVERIFY(a->shortcut().isEmpty());
    }

    void menuItemsAreEnabledByTheirCommands_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("enabled");
        // ConfigurarEmpresa is enabled through the main window's own command, while Clientes is
        // enabled by a recorder registered in initTestCase.
        QTest::newRow("own command") << "ConfigurarEmpresa" << true;
        QTest::newRow("registered") << "Clientes" << true;
        QTest::newRow("not registered") << "CambioEjercicio" << false;
        QTest::newRow("not registered listing") << "LstProComp" << false;
        // Some items stay off even with a registered command, because the menu design switches
        // them off.
        QTest::newRow("off though registered") << "BienesInversion" << false;
        QTest::newRow("off menu, registered") << "LibroDiario" << false;
        QTest::newRow("off menu") << "Contabilidad" << false;
        QTest::newRow("off help") << "howtotpv" << false;
        QTest::newRow("off, no command") << "PedidosProveedor" << false;
        // A submenu such as Listados is enabled on its own, without a command.
        QTest::newRow("menu") << "Listados" << true;
    }
    void menuItemsAreEnabledByTheirCommands() {
        QFETCH(QString, name);
        QFETCH(bool, enabled);
        FrmPadre* main = openThroughWindow();
        QVERIFY(main);
        QCOMPARE(main->menuItem(name)->isEnabled(), enabled);
        if (!enabled) {
            // Even run directly, an item switched off or without a command does nothing.
            main->menuCommand(name);
            QVERIFY(commandLog().isEmpty());
            QVERIFY(main->isEnabled());
        }
        DV_VERIFY_NO_UNEXPECTED(*dialogs_);
    }

    void documentListsSetTheirTablesFirst_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("seen");
        // Button 13 must log the same tables as the FacturasVentas menu item.
        QTest::newRow("invoices") << "FacturasVentas" << 13 << "FacturasVentas|T_FactVentas|T_artfactVent";
        QTest::newRow("budgets") << "Presupuestos" << 14 << "Presupuestos|T_PRESUPUESTOS|T_ARTPRESUPUESTOS";
        QTest::newRow("delivery notes") << "Albaranes" << 15 << "Albaranes|T_ALBARANES|T_ARTALBARANES";
    }
    void documentListsSetTheirTablesFirst() {
        QFETCH(QString, name);
        QFETCH(int, button);
        QFETCH(QString, seen);
        FrmPadre* main = openThroughWindow();
        QVERIFY(main);
        // The menu item logs once with its tables. The tables are then cleared, so the button's
        // identical entry proves that the button sets them itself.
        main->menuItem(name)->trigger();
        state().T_Principal.clear();
        state().T_Articulos.clear();
        dvtest::click(main, QStringLiteral("Toolbar1_%1").arg(button));
        QCOMPARE(commandLog(), (QStringList{seen, seen}));
    }

    void toolbarButtons_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("command");  // empty: a separator or no button
        // The rows cover buttons 1 to 12, 16 and 17 plus the out-of-range 0 and 19. Buttons 13 to
        // 15 and 18 are exercised by documentListsSetTheirTablesFirst and
        // salirAnsweredNoChangesNothing.
        QTest::newRow("1") << 1 << "ConfigurarImpresiones";
        QTest::newRow("2 separator") << 2 << "";
        QTest::newRow("3") << 3 << "Clientes";
        QTest::newRow("4") << 4 << "Proveedores";
        QTest::newRow("5 separator") << 5 << "";
        QTest::newRow("6") << 6 << "Articulos";
        QTest::newRow("7") << 7 << "MnuEntradasTaller";
        QTest::newRow("8") << 8 << "Mnu_NSerie";
        QTest::newRow("9 separator") << 9 << "";
        QTest::newRow("10") << 10 << "FacturasCompras";
        QTest::newRow("11") << 11 << "Mnu_TPV";
        QTest::newRow("12") << 12 << "TPV_BAR";
        QTest::newRow("16") << 16 << "MnuLibroGI";
        QTest::newRow("17 separator") << 17 << "";
        QTest::newRow("0") << 0 << "";
        QTest::newRow("19") << 19 << "";
    }
    void toolbarButtons() {
        QFETCH(int, button);
        QFETCH(QString, command);
        FrmPadre* main = openThroughWindow();
        QVERIFY(main);
        // The toolbar holds 18 actions, named Toolbar1_1 to Toolbar1_18; numbers outside that
        // range have no action.
        QCOMPARE(main->Toolbar1->actions().size(), 18);
        QAction* a = main->findChild<QAction*>(QStringLiteral("Toolbar1_%1").arg(button));
        QCOMPARE(a != nullptr, button >= 1 && button <= 18);
        if (a) {
            QCOMPARE(a->isSeparator(), command.isEmpty());
            // Both the action and Toolbar1_ButtonClick are used, so a command button logs exactly
            // two entries, while a separator or an out-of-range number logs none.
            a->trigger();
        }
        main->Toolbar1_ButtonClick(button);
        if (command.isEmpty()) {
            QVERIFY(commandLog().isEmpty());
        } else {
            QCOMPARE(commandLog().size(), 2);
            QVERIFY(commandLog().first().startsWith(command + QLatin1Char('|')));
            QVERIFY(!a->icon().isNull());
        }
        DV_VERIFY_NO_UNEXPECTED(*dialogs_);
    }

    void toolbarCaptionsAndTips() {
        FrmPadre* main = openThroughWindow();
        QVERIFY(main);
        auto* button = dvtest::find<QToolButton>(main, QStringLiteral("Toolbar1_16"));
        QVERIFY(button);
        // The tool button shows the short caption, and its action's tooltip gives the full name.
        QCOMPARE(button->text(), QStringLiteral("Gastos/Ingres."));
        QCOMPARE(button->defaultAction()->toolTip(), QStringLiteral("Libro Gastos/Ingresos"));
        QCOMPARE(main->findChild<QAction*>(QStringLiteral("Toolbar1_7"))->toolTip(),
                 QStringLiteral("Entradas a Taller"));
        QCOMPARE(main->findChild<QAction*>(QStringLiteral("Toolbar1_13"))->text(),
                 QStringLiteral("Fact.Ventas"));
    }

    void emptySimplifiedInvoicesAskFirst_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void emptySimplifiedInvoicesAskFirst() {
        QFETCH(bool, yes);
        FrmPadre* main = openThroughWindow();
        QVERIFY(main);
        (*dialogs_)->answer(yes ? dv::MsgResult::Yes : dv::MsgResult::No,
                            QStringLiteral("¿Desea continuar?"));
        // Before running, the empty-ticket item asks a question titled with the program's name.
        // Its command runs only after Yes.
        main->menuItem(QStringLiteral("Mnu_Ticket_Vacio"))->trigger();
        QCOMPARE((*dialogs_)->shown().first().title, dv::programTitle());
        QCOMPARE(commandLog().size(), yes ? 1 : 0);
        DV_VERIFY_NO_UNEXPECTED(*dialogs_);
    }

    void pleaseWaitWindowStaysUntilItsCallerUnloadsIt() {
        FrmBloqueoMensaje* w = dv::form<FrmBloqueoMensaje>();
        w->LblTitulo->setText(QStringLiteral("Espere mientras se suben los datos al servidor......"));
        w->showForm();
        QVERIFY(w->isVisible());
        QVERIFY(w->isWindow());
        QCOMPARE(w->Label1->text(),
                 QStringLiteral("Esta ventana se cerrará automáticamente cuando acabe el proceso."));
        // The close box: a close request that comes from the platform.
        QCloseEvent byUser;
        // Marks the close event as spontaneous, as one from the platform's close box would be. The
        // cast reaches QObject's public event() because QWidget's override is protected.
        QSpontaneKeyEvent::setSpontaneous(&byUser);
        static_cast<QObject*>(w)->event(&byUser);  // delivered as the platform does, spontaneous
        // The close box is refused and the window stays. Only the caller's unloadForm removes it.
        QVERIFY(!byUser.isAccepted());
        QVERIFY(w->isVisible());
        QVERIFY(dv::formIfExists<FrmBloqueoMensaje>());
        QVERIFY(w->unloadForm());
        QVERIFY(!dv::formIfExists<FrmBloqueoMensaje>());
    }
};

DV_TEST_CLASS(TestShellWindows)
#include "tst_mainwindow.moc"
