/*
 * Tests three groups of program tools, each class building its fixtures in init() and dropping
 * them in cleanup(). TestFiscalYear opens company 1 through a CompanyScope and drives
 * Cambio_Ejercicio with scripted input: a four-digit year switches state().AnoActual to a T_<year>
 * table, creating it if absent and keeping an existing one's rows, while bad, cancelled or empty
 * input leaves the year unchanged. TestExternalPrograms uses a LauncherSpy to see which file the
 * backup, restore and help launchers start, first with the file missing and then present.
 * TestUpdateCheck serves a version.txt from a local HTTP server, points the network settings at it
 * and checks how Buscar_Actualizacion treats differences from the installed version.txt. Each test
 * scripts its boxes with ScriptedDialogsScope and fails through DV_VERIFY_NO_UNEXPECTED on any box
 * nothing answered.
 */
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "BackupTestHelpers.h"
#include "platform/Database.h"
#include "platform/ExternalProgram.h"
#include "platform/Files.h"
#include "platform/TextFile.h"
#include "shell/ConfigFile.h"
#include "shell/NetworkSettings.h"
#include "shell/ProgramState.h"
#include "shell/ProgramTools.h"
#include "support/CompanyScope.h"
#include "support/FileBytes.h"
#include "support/Fixtures.h"
#include "support/Sql.h"
#include "support/TestMain.h"
#include "support/TestServers.h"

using namespace dunvar;
using dv::MsgIcon;
using dv::MsgResult;
using namespace backuptest;

class TestFiscalYear : public QObject {
    Q_OBJECT
    std::unique_ptr<dvtest::CompanyScope> company_;

private slots:
    // Each test gets a new temporary folder with company 1 open, so a year chosen in one test does
    // not carry into the next.
    void init() { DV_OPEN_COMPANY(company_); }
    // Resetting calls CompanyScope::finish through the destructor, which discards its list of
    // unanswered boxes; the tests check those themselves with DV_VERIFY_NO_UNEXPECTED.
    void cleanup() { company_.reset(); }

    void validYearChangesAndCreatesJournal() {
        // Dropping T_2024 first makes the test show that Cambio_Ejercicio creates the journal
        // table rather than finding it.
        QVERIFY(dv::sqlExec(companyDb(), QStringLiteral("DROP TABLE IF EXISTS T_2024")).ok);
        QVERIFY(!dv::tableExists(companyDb(), QStringLiteral("T_2024")));
        dvtest::ScriptedDialogsScope dlg;
        dlg->answerInput(QStringLiteral("2024"),
                         QStringLiteral("Introduzca el año del ejercicio que quiere abrir"));
        dlg->answer(MsgResult::Ok, QStringLiteral("Se ha cambiado el ejercicio al año 2024"));
        Cambio_Ejercicio();
        DV_VERIFY_NO_UNEXPECTED(dlg);
        // Entry 0 is the input prompt and entry 1 the confirmation box, in the order they were
        // shown.
        QCOMPARE(dlg->shown().at(0).title, QStringLiteral("Cambio de Ejercicio"));
        QCOMPARE(dlg->shown().at(1).text, QStringLiteral("Se ha cambiado el ejercicio al año 2024"));
        QCOMPARE(dlg->shown().at(1).title, QStringLiteral("CAMBIO DE EJERCICIO VALIDO"));
        QCOMPARE(dlg->shown().at(1).icon, MsgIcon::Information);
        // AnoActual holds the table name "T_2024", while fiscalYear() gives only the digits
        // "2024".
        QCOMPARE(state().AnoActual, QStringLiteral("T_2024"));
        QCOMPARE(state().fiscalYear(), QStringLiteral("2024"));
        QVERIFY(dv::tableExists(companyDb(), QStringLiteral("T_2024")));
        // Reloading this company's configuration keeps the chosen year.
        Cargar_Valores();
        QCOMPARE(state().AnoActual, QStringLiteral("T_2024"));
    }

    void existingJournalKept() {
        // A T_2019 that already holds one row with Asiento 7 shows the year change reuses the
        // table; recreating it would lose that row.
        QVERIFY(dv::sqlExec(companyDb(),
                            QStringLiteral("CREATE TABLE T_2019 (ID INTEGER PRIMARY KEY, Asiento INTEGER)"))
                    .ok);
        QVERIFY(dv::sqlExec(companyDb(), QStringLiteral("INSERT INTO T_2019 (Asiento) VALUES (7)")).ok);
        dvtest::ScriptedDialogsScope dlg;
        dlg->answerInput(QStringLiteral("2019"));
        dlg->answer(MsgResult::Ok, QStringLiteral("2019"));
        Cambio_Ejercicio();
        DV_VERIFY_NO_UNEXPECTED(dlg);
        QCOMPARE(dvtest::scalar(companyDb(), QStringLiteral("SELECT Asiento FROM T_2019")).toInt(), 7);
        QCOMPARE(state().AnoActual, QStringLiteral("T_2019"));
    }

    // None of these inputs is exactly four digits: letters, two or five digits, a valid year
    // followed by another statement, and digits mixed with a letter.
    void badYearRefused_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("letters") << "abc";
        QTest::newRow("two digits") << "24";
        QTest::newRow("five digits") << "20245";
        QTest::newRow("sql") << "2024; DROP TABLE T_Clientes";
        QTest::newRow("digits and letters") << "20a4";
    }
    void badYearRefused() {
        QFETCH(QString, typed);
        const QString before = state().AnoActual;
        dvtest::ScriptedDialogsScope dlg;
        dlg->answerInput(typed);
        dlg->answer(MsgResult::Ok, QStringLiteral("cuatro cifras"));
        Cambio_Ejercicio();
        DV_VERIFY_NO_UNEXPECTED(dlg);
        // Only the input prompt and one exclamation warning may appear.
        QCOMPARE(dlg->shown().size(), 2);
        QCOMPARE(dlg->shown().at(1).icon, MsgIcon::Exclamation);
        QCOMPARE(state().AnoActual, before);
        // yearChosenFor stays empty, so a refused year is not recorded for the company.
        QVERIFY(state().yearChosenFor.isEmpty());
        // T_Clientes still exists, so the text after the year in the "sql" row was never run as a
        // statement.
        QVERIFY(dv::tableExists(companyDb(), QStringLiteral("T_Clientes")));
    }

    void cancelOrEmptyChangesNothing_data() {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("cancel") << true;
        QTest::newRow("empty") << false;
    }
    // Cancelling and an empty answer are handled the same way: only the input box appears, with no
    // warning, and the year is unchanged.
    void cancelOrEmptyChangesNothing() {
        QFETCH(bool, cancel);
        const QString before = state().AnoActual;
        dvtest::ScriptedDialogsScope dlg;
        if (cancel)
            dlg->cancelInput();
        else
            dlg->answerInput(QString());
        Cambio_Ejercicio();
        DV_VERIFY_NO_UNEXPECTED(dlg);
        QCOMPARE(dlg->shown().size(), 1);
        QCOMPARE(state().AnoActual, before);
    }
};

class TestExternalPrograms : public QObject {
    Q_OBJECT
    std::unique_ptr<dvtest::TempProgramFolder> folder_;
    // The spy records the files the launchers would start, so nothing is actually run; started
    // stays empty when no launch happens.
    std::unique_ptr<LauncherSpy> spy_;

private slots:
    void init() {
        // A fresh folder per data row means the file touched in one row is missing again for the
        // next row's first phase.
        folder_ = std::make_unique<dvtest::TempProgramFolder>();
        QVERIFY2(folder_->ok(), qPrintable(folder_->error()));
        spy_ = std::make_unique<LauncherSpy>();
    }
    void cleanup() {
        spy_.reset();
        folder_.reset();
    }

    void programs_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("which");  // 0 backup, 1 restore, 2 help
        QTest::newRow("backup") << "Pelvorin.exe" << 0;
        QTest::newRow("restore") << "Tuskadel.exe" << 1;
        QTest::newRow("help") << "Brindolen.pdf" << 2;
    }
    void programs() {
        QFETCH(QString, file);
        QFETCH(int, which);
        // openHelpDocument returns nothing, so the lambda gives false for it; this is why the
        // second phase expects run() to equal which != 2.
        auto run = [which] {
            if (which == 0) return startLocalBackupProgram();
            if (which == 1) return startLocalRestoreProgram();
            openHelpDocument();
            return false;
        };
        {
            // First phase, before the file exists: each launcher must show a critical "Error" box
            // and start nothing.
            dvtest::ScriptedDialogsScope dlg;
            dlg->answer(
                MsgResult::Ok,
                QStringLiteral("No se encuentra el modulo especificado, contacte con su administrador"));
            QVERIFY(!run());
            DV_VERIFY_NO_UNEXPECTED(dlg);
            QCOMPARE(dlg->shown().at(0).title, QStringLiteral("Error"));
            QCOMPARE(dlg->shown().at(0).icon, MsgIcon::Critical);
            QVERIFY(spy_->started.isEmpty());
        }
        touch(file);
        dvtest::ScriptedDialogsScope dlg;
        // With the file present, backup and restore return true and help still false; no box
        // appears and the spy saw exactly that file started.
        QCOMPARE(run(), which != 2);
        DV_VERIFY_NO_UNEXPECTED(dlg);
        QCOMPARE(dlg->shown().size(), 0);
        QCOMPARE(spy_->started, QStringList{file});
    }
};

class TestUpdateCheck : public QObject {
    Q_OBJECT
    std::unique_ptr<dvtest::TempProgramFolder> folder_;
    std::unique_ptr<QTemporaryDir> web_;
    std::unique_ptr<dvtest::HttpTestServer> server_;
    std::unique_ptr<LauncherSpy> spy_;

    // Writes web/descargas/version.txt under the served directory as one quoted line; for example,
    // serve("1.1.0") writes VERSION=1.1.0 wrapped by dv::quoted.
    void serve(const QString& version) {
        QVERIFY(QDir(web_->path()).mkpath(QStringLiteral("web/descargas")));
        QVERIFY(dv::writeTextLines(QDir(web_->path()).filePath(QStringLiteral("web/descargas/version.txt")),
                                   {dv::quoted(QStringLiteral("VERSION=") + version)}));
    }
    // Writes the installed version in the same quoted form to the program folder's version.txt.
    void installed(const QString& version) {
        QVERIFY(dv::writeTextLines(dv::resolvePath(QStringLiteral("version.txt")),
                                   {dv::quoted(QStringLiteral("VERSION=") + version)}));
    }
    // Saves updateBase in the network settings, so update checks go to the test server; init
    // passes the base URL with a trailing '/'.
    void pointAt(const QString& base) {
        NetworkSettings s = networkSettings();
        s.updateBase = base;
        QVERIFY(saveNetworkSettings(s));
    }

private slots:
    void initTestCase() {
        // The HTTP test server relies on a system python3, so the whole class is skipped without
        // one.
        if (dvtest::systemPython().isEmpty()) QSKIP("python3 is not installed");
    }
    void init() {
        folder_ = std::make_unique<dvtest::TempProgramFolder>();
        QVERIFY2(folder_->ok(), qPrintable(folder_->error()));
        web_ = std::make_unique<QTemporaryDir>();
        server_ = std::make_unique<dvtest::HttpTestServer>();
        // The server serves web_'s directory; if it cannot start, the test fails with the server's
        // error.
        QVERIFY2(server_->start(web_->path()), qPrintable(server_->error()));
        pointAt(server_->baseUrl() + QLatin1Char('/'));
        spy_ = std::make_unique<LauncherSpy>();
    }
    void cleanup() {
        spy_.reset();
        server_.reset();
        folder_.reset();
    }

    // A newer, an older and a case-only difference all lead to the download offer, so any textual
    // difference counts, even one only in letter case.
    void differentVersionOffered_data() {
        QTest::addColumn<QString>("mine");
        QTest::addColumn<QString>("server");
        QTest::newRow("newer on server") << "1.0.0"
                                         << "1.1.0";
        QTest::newRow("older on server") << "2.0"
                                         << "1.9";
        QTest::newRow("only letter case") << "1.0b"
                                          << "1.0B";
    }
    void differentVersionOffered() {
        QFETCH(QString, mine);
        QFETCH(QString, server);
        installed(mine);
        serve(server);
        touch(QStringLiteral("Vandrel.EXE"));
        dvtest::ScriptedDialogsScope dlg;
        dlg->answer(MsgResult::No,
                    QStringLiteral("Hay una version nueva del programa, ¿quieres descargarla?"));
        // Answering No returns false and starts nothing, yet versiondown.txt already holds the
        // server's line, so that file is fetched before the question is asked.
        QVERIFY(!Buscar_Actualizacion());
        DV_VERIFY_NO_UNEXPECTED(dlg);
        QCOMPARE(dlg->shown().at(0).title, QStringLiteral("Comprobar Actualizaciones"));
        QCOMPARE(dlg->shown().at(0).icon, MsgIcon::None);
        QVERIFY(spy_->started.isEmpty());
        const auto down = dv::readTextLines(dv::resolvePath(QStringLiteral("versiondown.txt")));
        QVERIFY(down);
        QCOMPARE(down->value(0), dv::quoted(QStringLiteral("VERSION=") + server));

        // The same scope goes on: answered Yes, the second check starts Vandrel.EXE and returns
        // true.
        dlg->answer(MsgResult::Yes, QStringLiteral("Hay una version nueva"));
        QVERIFY(Buscar_Actualizacion());
        DV_VERIFY_NO_UNEXPECTED(dlg);
        QCOMPARE(spy_->started, QStringList{QStringLiteral("Vandrel.EXE")});
    }

    void sameVersion() {
        installed(QStringLiteral("1.0.0"));
        serve(QStringLiteral("1.0.0"));
        dvtest::ScriptedDialogsScope dlg;
        dlg->answer(MsgResult::Ok, QStringLiteral("Tienes la ultima version del programa."));
        QVERIFY(!Buscar_Actualizacion());
        DV_VERIFY_NO_UNEXPECTED(dlg);
        QCOMPARE(dlg->shown().at(0).icon, MsgIcon::Information);
        QCOMPARE(dlg->shown().at(0).title, QStringLiteral("Comprobar Actualizaciones"));
    }

    void downloadFailures_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("server unreachable") << "down";
        QTest::newRow("no version file") << "missing";
        QTest::newRow("empty version file") << "empty";
    }
    void downloadFailures() {
        QFETCH(QString, how);
        installed(QStringLiteral("1.0.0"));
        // Stopping the server after init pointed the settings at it leaves an address that no
        // longer answers.
        if (how == QLatin1String("down")) server_->stop();
        if (how == QLatin1String("empty")) {
            QVERIFY(QDir(web_->path()).mkpath(QStringLiteral("web/descargas")));
            // f is opened write-only and closed by its destructor at the end of the block, leaving
            // a zero-byte version.txt.
            QFile f(QDir(web_->path()).filePath(QStringLiteral("web/descargas/version.txt")));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        touch(QStringLiteral("Vandrel.EXE"));
        dvtest::ScriptedDialogsScope dlg;
        dlg->answer(MsgResult::Ok, QStringLiteral("Error al descargar"));
        // All three failures show just "Error al descargar" with no icon, return false and start
        // nothing, even though Vandrel.EXE exists.
        QVERIFY(!Buscar_Actualizacion());
        DV_VERIFY_NO_UNEXPECTED(dlg);
        QCOMPARE(dlg->shown().size(), 1);
        QCOMPARE(dlg->shown().at(0).text, QStringLiteral("Error al descargar"));
        QCOMPARE(dlg->shown().at(0).icon, MsgIcon::None);
        QVERIFY(spy_->started.isEmpty());
    }

    // Vandrel.EXE is not touched here, so after Yes a second box reports the missing module and
    // the check returns false.
    void missingUpdaterReported() {
        installed(QStringLiteral("1.0.0"));
        serve(QStringLiteral("1.2.0"));
        dvtest::ScriptedDialogsScope dlg;
        dlg->answer(MsgResult::Yes, QStringLiteral("Hay una version nueva"));
        dlg->answer(MsgResult::Ok, QStringLiteral("No se encuentra el modulo especificado"));
        QVERIFY(!Buscar_Actualizacion());
        DV_VERIFY_NO_UNEXPECTED(dlg);
    }
};

DV_TEST_CLASS(TestFiscalYear)
DV_TEST_CLASS(TestExternalPrograms)
DV_TEST_CLASS(TestUpdateCheck)
#include "tst_programtools.moc"
