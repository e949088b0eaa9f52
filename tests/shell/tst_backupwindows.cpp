// The backup, restore, fiscal-year and helper-program commands reached from
// the selection window's buttons and the main window's menu.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "BackupTestHelpers.h"
#include "CompanyTestHelpers.h"
#include "platform/ExternalProgram.h"
#include "platform/Form.h"
#include "platform/TextFile.h"
#include "shell/BackupCommands.h"
#include "shell/Commands.h"
#include "shell/FrmAbrirEmpresa.h"
#include "shell/FrmBloqueoMensaje.h"
#include "shell/FrmPadre.h"
#include "shell/NetworkSettings.h"
#include "shell/ProgramState.h"
#include "shell/ShellRegistration.h"
#include "support/FileBytes.h"
#include "support/Fixtures.h"
#include "support/TestMain.h"
#include "support/TestServers.h"

using namespace dunvar;
using namespace companytest;
using namespace backuptest;
using dv::MsgResult;

namespace {

const QString kUser = QStringLiteral("empresa1");
const QString kPassword = QStringLiteral("clave-de-prueba");

// Each name is unregistered in cleanupTestCase after initTestCase registered the main-window and
// backup commands.
const QStringList kCommands{kCommandBackupUpload,
                            kCommandBackupDownload,
                            QStringLiteral("CambioEjercicio"),
                            QStringLiteral("HacerCopSeg"),
                            QStringLiteral("RestaurarCopSeg"),
                            QStringLiteral("BuscarActualizacion"),
                            QStringLiteral("howtoBrindolen")};

// Scripted boxes that also note, for every message, the please-wait window's
// title ("-" when it is not shown) and whether the selection window takes
// input.
class ObservingDialogs : public dv::ScriptedDialogs {
public:
    // One entry per box, as "wait title|enabled" or "-|disabled".
    QStringList seen;
    // The windows' state is recorded before delegating, so each entry shows them as they were
    // while the box was up.
    dv::MsgResult message(const QString& text, dv::MsgButtons buttons, dv::MsgIcon icon,
                          const QString& title) override {
        FrmBloqueoMensaje* wait = dv::formIfExists<FrmBloqueoMensaje>();
        FrmAbrirEmpresa* selection = dv::formIfExists<FrmAbrirEmpresa>();
        seen << QStringLiteral("%1|%2")
                    .arg(wait && wait->isVisible() ? wait->LblTitulo->text() : QStringLiteral("-"))
                    .arg(selection && selection->isEnabled() ? QStringLiteral("enabled")
                                                             : QStringLiteral("disabled"));
        return ScriptedDialogs::message(text, buttons, icon, title);
    }
};

}  // namespace

class TestBackupWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<dvtest::TempProgramFolder> folder_;
    // Not owned here: setDialogs took ownership. The pointer stops being valid once cleanup puts
    // previousBoxes_ back.
    ObservingDialogs* boxes_ = nullptr;
    // The dialogs that were in place before init; cleanup reinstalls them.
    std::unique_ptr<dv::Dialogs> previousBoxes_;
    std::unique_ptr<LauncherSpy> spy_;

    // Runs the Inicio command and returns the selection window if it was opened, or null
    // otherwise.
    FrmAbrirEmpresa* showSelection() {
        runCommand(QStringLiteral("Inicio"));
        return dv::formIfExists<FrmAbrirEmpresa>();
    }
    // Clicks Command1 and returns the main window if the click opened one; the menu tests then
    // expect company 1 in use.
    FrmPadre* openCompanyThroughWindow() {
        FrmAbrirEmpresa* w = showSelection();
        if (!w) return nullptr;
        dvtest::click(w, QStringLiteral("Command1"));
        return dv::formIfExists<FrmPadre>();
    }

private slots:
    void initTestCase() {
        registerMainWindowCommands();
        registerBackupCommands();
    }
    void cleanupTestCase() {
        for (const QString& name : kCommands) unregisterCommand(name);
    }

    void init() {
        folder_ = std::make_unique<dvtest::TempProgramFolder>();
        QVERIFY2(folder_->ok(), qPrintable(folder_->error()));
        auto boxes = std::make_unique<ObservingDialogs>();
        boxes_ = boxes.get();
        previousBoxes_ = dv::setDialogs(std::move(boxes));
        spy_ = std::make_unique<LauncherSpy>();
    }
    // Windows are unloaded main first, then the selection window, then the wait window.
    // flushDeletes runs pending deletions before the dialogs and folder go.
    void cleanup() {
        spy_.reset();
        if (auto* main = dv::formIfExists<FrmPadre>()) main->unloadForm();
        if (auto* w = dv::formIfExists<FrmAbrirEmpresa>()) w->unloadQuietly();
        if (auto* wait = dv::formIfExists<FrmBloqueoMensaje>()) wait->unloadForm();
        flushDeletes();
        dv::setDialogs(std::move(previousBoxes_));
        folder_.reset();
    }

    void backupAndRestoreFromTheSelectionWindow() {
        if (!dvtest::pyftpdlibAvailable()) QSKIP("pyftpdlib is not installed");
        QTemporaryDir root;
        dvtest::FtpTestServer server;
        QVERIFY2(server.start(root.path(), kUser, kPassword), qPrintable(server.error()));
        NetworkSettings s = networkSettings();
        s.ftpHost = QStringLiteral("127.0.0.1");
        s.ftpPort = server.port();
        s.ftpAllowPlain = true;  // the test server has no TLS
        QVERIFY(saveNetworkSettings(s));
        QVERIFY(setFtpAccount(QStringLiteral("1"), kUser, kPassword));

        FrmAbrirEmpresa* w = showSelection();
        QVERIFY(w);
        // Command6 starts the backup and Command7 the restore; both must be usable before any
        // company is opened.
        QVERIFY(w->Command6->isEnabled());
        QVERIFY(w->Command7->isEnabled());

        boxes_->answer(MsgResult::Ok, QStringLiteral("Va a empezar el proceso de copia de seguridad"));
        boxes_->answer(MsgResult::Yes, QStringLiteral("¿Desea enviar una copia de la empresa al servidor?"));
        boxes_->answer(MsgResult::Ok, QStringLiteral("Archivo/s subido/s correctamente"));
        dvtest::click(w, QStringLiteral("Command6"));
        DV_VERIFY_NO_UNEXPECTED(boxes_);
        // The success box appeared with the upload's wait window up and the selection window
        // disabled. Afterwards the wait window is gone and the selection window is enabled again.
        QCOMPARE(boxes_->seen.last(),
                 QStringLiteral("Espere mientras se suben los datos al servidor......|disabled"));
        QVERIFY(!dv::formIfExists<FrmBloqueoMensaje>());
        QVERIFY(w->isEnabled());
        QVERIFY(QFile::exists(QDir(root.path()).filePath(QStringLiteral("1.zip"))));
        QVERIFY(QFile::exists(QDir(root.path()).filePath(QStringLiteral("info_1.txt"))));
        QVERIFY(state().CFG_FILE.isEmpty());

        // The marker written after the backup must be gone once the restore brings the backed-up
        // file back.
        QVERIFY(putMarker(QStringLiteral("1.MDB"), QStringLiteral("despues de la copia")));
        boxes_->clear();
        boxes_->seen.clear();
        boxes_->answer(MsgResult::Yes, QStringLiteral("Desea restaurar la empresa"));
        boxes_->answer(MsgResult::Ok, QStringLiteral("Datos descargados correctamente"));
        dvtest::click(w, QStringLiteral("Command7"));
        DV_VERIFY_NO_UNEXPECTED(boxes_);
        QCOMPARE(boxes_->seen.last(),
                 QStringLiteral("Espere mientras se descarga la informacion del servidor......|disabled"));
        QVERIFY(!dv::formIfExists<FrmBloqueoMensaje>());
        QVERIFY(w->isEnabled());
        QVERIFY(!hasMarker(QStringLiteral("1.MDB"), QStringLiteral("despues de la copia")));
        QCOMPARE(estado(1), QStringLiteral("LIBRE"));
        QVERIFY(state().CFG_FILE.isEmpty());
    }

    void restoreOfACompanyInUseFromTheWindow() {
        // With company 1 in use, the restore button gives a single box and leaves 1.MDB's bytes as
        // they were.
        QVERIFY(exec(QStringLiteral("UPDATE T_Empresas SET ESTADO = 'EN USO' WHERE COD_EMP = 1")));
        FrmAbrirEmpresa* w = showSelection();
        QVERIFY(w);
        const QByteArray before = dvtest::fileBytes(dv::resolvePath(QStringLiteral("1.MDB")));
        boxes_->answer(MsgResult::Ok, QStringLiteral("La empresa se encuentra bloqueada o en Uso"));
        dvtest::click(w, QStringLiteral("Command7"));
        DV_VERIFY_NO_UNEXPECTED(boxes_);
        QCOMPARE(boxes_->shown().size(), 1);
        QVERIFY(w->isEnabled());
        // Guards against both reads being empty and so comparing equal.
        QVERIFY(!before.isEmpty());
        QCOMPARE(dvtest::fileBytes(dv::resolvePath(QStringLiteral("1.MDB"))), before);
    }

    void helperProgramsFromTheMenu_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("program");
        QTest::newRow("backup") << "HacerCopSeg"
                                << "Pelvorin.exe";
        QTest::newRow("restore") << "RestaurarCopSeg"
                                 << "Tuskadel.exe";
    }
    void helperProgramsFromTheMenu() {
        QFETCH(QString, item);
        QFETCH(QString, program);
        QVERIFY(putMarker(QStringLiteral("1.MDB"), QStringLiteral("antes")));
        FrmPadre* main = openCompanyThroughWindow();
        QVERIFY(main);
        QVERIFY(main->menuItem(item)->isEnabled());
        // The marker in ACCESO1.MDB must end up in 1.MDB once starting the program releases the
        // company.
        QVERIFY(putMarker(QStringLiteral("ACCESO1.MDB"), QStringLiteral("trabajo")));

        // Missing: the message, and the main window and the company stay.
        boxes_->answer(
            MsgResult::Ok,
            QStringLiteral("No se encuentra el modulo especificado, contacte con su administrador"));
        // Without the program file, the message appears, nothing is started and the company stays
        // in use.
        main->menuItem(item)->trigger();
        DV_VERIFY_NO_UNEXPECTED(boxes_);
        flushDeletes();
        QCOMPARE(dv::formIfExists<FrmPadre>(), main);
        QVERIFY(main->isVisible());
        QCOMPARE(estado(1), QStringLiteral("EN USO"));
        QCOMPARE(state().CFG_FILE, QStringLiteral("1.CFG"));
        QVERIFY(spy_->started.isEmpty());

        // Present: started, then the main window closes and the company is
        // released with its work carried back.
        touch(program);
        main->menuItem(item)->trigger();
        flushDeletes();
        DV_VERIFY_NO_UNEXPECTED(boxes_);
        QCOMPARE(spy_->started, QStringList{program});
        QVERIFY(!dv::formIfExists<FrmPadre>());
        QCOMPARE(estado(1), QStringLiteral("LIBRE"));
        QVERIFY(state().CFG_FILE.isEmpty());
        QVERIFY(hasMarker(QStringLiteral("1.MDB"), QStringLiteral("trabajo")));
    }

    void fiscalYearFromTheMenu() {
        FrmPadre* main = openCompanyThroughWindow();
        QVERIFY(main);
        boxes_->answerInput(QStringLiteral("2024"), QStringLiteral("Introduzca el año del ejercicio"));
        boxes_->answer(MsgResult::Ok, QStringLiteral("Se ha cambiado el ejercicio al año 2024"));
        main->menuItem(QStringLiteral("CambioEjercicio"))->trigger();
        DV_VERIFY_NO_UNEXPECTED(boxes_);
        // AnoActual names the year's table, T_ followed by the year, and that table must now exist
        // in the company database.
        QCOMPARE(state().AnoActual, QStringLiteral("T_2024"));
        QVERIFY(dv::tableExists(companyDb(), QStringLiteral("T_2024")));
    }

    void updaterStartedClosesTheMainWindow() {
        QTemporaryDir web;
        QVERIFY(QDir(web.path()).mkpath(QStringLiteral("web/descargas")));
        // A local HTTP server serves version.txt reporting VERSION=99.0, which leads to the
        // new-version question.
        QVERIFY(dv::writeTextLines(QDir(web.path()).filePath(QStringLiteral("web/descargas/version.txt")),
                                   {dv::quoted(QStringLiteral("VERSION=99.0"))}));
        dvtest::HttpTestServer http;
        QVERIFY2(http.start(web.path()), qPrintable(http.error()));
        NetworkSettings s = networkSettings();
        s.updateBase = http.baseUrl();
        QVERIFY(saveNetworkSettings(s));
        // The updater's file must exist for it to be started.
        touch(QStringLiteral("Vandrel.EXE"));
        FrmPadre* main = openCompanyThroughWindow();
        QVERIFY(main);
        // The menu item is switched off in the menu design; the command is
        // there all the same.
        QVERIFY(!main->menuItem(QStringLiteral("BuscarActualizacion"))->isEnabled());
        boxes_->answer(MsgResult::Yes, QStringLiteral("Hay una version nueva del programa"));
        QVERIFY(runCommand(QStringLiteral("BuscarActualizacion")));
        flushDeletes();
        DV_VERIFY_NO_UNEXPECTED(boxes_);
        QCOMPARE(spy_->started, QStringList{QStringLiteral("Vandrel.EXE")});
        QVERIFY(!dv::formIfExists<FrmPadre>());
        QCOMPARE(estado(1), QStringLiteral("LIBRE"));
    }
};

DV_TEST_CLASS(TestBackupWindows)
#include "tst_backupwindows.moc"
