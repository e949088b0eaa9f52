/*
 * Checks the program folder a fresh dvtest::TempProgramFolder sets up, and what
 * dunvar::createProgramFolder and dunvar::openCompany do with it. The first test looks for the
 * expected files and checks the control database reached through Empresas.udl: five access rows
 * with DB_FILE 'NO_FILE' and one free company. It also compares the demo company's data with the
 * empty DUNVAR.MDB template and checks the 43-line configuration. Later tests run
 * createProgramFolder again over an existing folder, expecting it to keep data, to fail when the
 * access table cannot be read, and to fail on a path it cannot create. Tests that reuse the folder
 * call dv::closeAllDatabases first, so the code under test does not run against connections the
 * test still holds.
 */
#include <QTemporaryDir>
#include <QTest>

#include "platform/Database.h"
#include "platform/Files.h"
#include "platform/TextFile.h"
#include "shell/Companies.h"
#include "shell/ConfigFile.h"
#include "shell/ProgramFolder.h"
#include "shell/ProgramState.h"
#include "support/Fixtures.h"
#include "support/Sql.h"
#include "support/TestMain.h"

class TestProgramFolder : public QObject {
    Q_OBJECT
private slots:
    void newFolderHoldsAWorkingDemo() {
        dvtest::TempProgramFolder folder;
        QVERIFY2(folder.ok(), qPrintable(folder.error()));
        // The names are bare, not full paths, so these checks depend on relative names resolving
        // inside the folder the fixture set up.
        for (const char* f : {"Empresas.udl", "Empresas.mdb", "DUNVAR.MDB", "CONFIG.CFG", "version.txt",
                              "1.MDB", "1.CFG", "ACCESO1.UDL", "ACCESO5.UDL", "ACCESO5.MDB"})
            QVERIFY2(dv::fileExists(QString::fromLatin1(f)), f);
        // The lambda fetches the control database anew through its data link for each query,
        // instead of keeping one handle.
        auto control = [] { return dv::databaseForLink("Empresas.udl"); };
        QVERIFY(control().isOpen());
        // Exactly five T_Accesos rows must have DB_FILE equal to 'NO_FILE' in a new folder.
        QCOMPARE(
            dvtest::scalar(control(), "SELECT COUNT(*) FROM T_Accesos WHERE DB_FILE = 'NO_FILE'").toInt(), 5);
        const auto rows = dvtest::rows(control(), "SELECT * FROM T_Empresas");
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].value("COD_EMP").toInt(), 1);
        QCOMPARE(rows[0].value("ESTADO").toString(), QString("LIBRE"));
        // Each slot's data link names its own working copy.
        QCOMPARE(dv::dataLinkTarget("ACCESO3.UDL"), folder.file("ACCESO3.MDB"));
        // The demo company has data to show and the template none.
        for (const char* table : {"T_Clientes", "T_Almacen", "T_Familias"})
            QVERIFY2(dvtest::scalar(dv::database("1.MDB"), QString("SELECT COUNT(*) FROM %1").arg(table))
                             .toInt() >= 2,
                     table);
        // The template DUNVAR.MDB has the same T_Clientes table but no rows, while 1.MDB above
        // needs at least two rows in each of three tables.
        QCOMPARE(dvtest::scalar(dv::database("DUNVAR.MDB"), "SELECT COUNT(*) FROM T_Clientes").toInt(), 0);
        // The template configuration is a complete 43-line file that loads whole.
        auto lines = dv::readTextLines(folder.file("CONFIG.CFG"));
        QVERIFY(lines);
        QCOMPARE(lines->size(), 43);
        for (int i = 0; i < 43; ++i) QVERIFY(lines->at(i).startsWith('"' + dunvar::configKeys()[i]));
        dunvar::ProgramState s;
        // The demo company's own 1.CFG, not the template, is loaded here; loadConfig must return
        // 43 and fill fields such as Empresa and IVA_DEFAULT.
        QCOMPARE(dunvar::loadConfig(s, folder.file("1.CFG")), 43);
        QCOMPARE(s.Empresa, QString("COMERCIAL DEMO, S.L."));
        QCOMPARE(s.IVA_DEFAULT, 21);
    }

    void creatingAgainKeepsWhatIsThere() {
        dvtest::TempProgramFolder folder;
        // Emptying the demo customers first means that, if the second createProgramFolder replaced
        // 1.MDB with a fresh demo, the count below would no longer be zero.
        QVERIFY(dv::sqlExec(dv::database("1.MDB"), "DELETE FROM T_Clientes").ok);
        dv::closeAllDatabases();
        const dv::Outcome made = dunvar::createProgramFolder(folder.path(), true);
        QVERIFY2(made, qPrintable(made.message()));
        QCOMPARE(dvtest::scalar(dv::database("1.MDB"), "SELECT COUNT(*) FROM T_Clientes").toInt(), 0);
        QCOMPARE(
            dvtest::scalar(dv::databaseForLink("Empresas.udl"), "SELECT COUNT(*) FROM T_Empresas").toInt(),
            1);
    }

    void openingBringsAnOlderCompanyUpToDate() {
        dvtest::TempProgramFolder folder;
        // A company made before serial numbers and the article code index existed.
        QVERIFY(dv::sqlExec(dv::database("1.MDB"), "DROP TABLE T_NSerie").ok);
        QVERIFY(dv::sqlExec(dv::database("1.MDB"), "DROP INDEX IX_Almacen_COD_ART_NOCASE").ok);
        // The customer count is taken before opening, so the comparison after the upgrade shows
        // that no customer rows were lost.
        const int customers =
            dvtest::scalar(dv::database("1.MDB"), "SELECT COUNT(*) FROM T_Clientes").toInt();
        dv::closeAllDatabases();
        const auto r = dunvar::openCompany(dunvar::controlDatabase(), 1);
        QVERIFY2(r, qPrintable(r.message()));
        QVERIFY(dv::tableExists(dunvar::companyDb(), "T_NSerie"));
        QCOMPARE(dvtest::scalar(dunvar::companyDb(),
                                "SELECT COUNT(*) FROM sqlite_master WHERE name = 'IX_Almacen_COD_ART_NOCASE'")
                     .toInt(),
                 1);
        QCOMPARE(dvtest::scalar(dunvar::companyDb(), "SELECT COUNT(*) FROM T_Clientes").toInt(), customers);
        // closeCompany's outcome must count as copied back, so the upgraded working copy was
        // written back on close.
        QVERIFY(dunvar::copiedBack(dunvar::closeCompany(dunvar::controlDatabase())));
    }

    // Slots that cannot be read are reported, not taken for none: their
    // links and working copies would stay missing without a word.
    void unreadableSlotsAreReported() {
        dvtest::TempProgramFolder folder;
        // Renaming T_Accesos leaves Empresas.mdb openable but without its access table; the
        // failure message must mention "accesos" and carry a non-empty detail.
        QVERIFY(dv::sqlExec(dv::database("Empresas.mdb"), "ALTER TABLE T_Accesos RENAME TO T_Apartada").ok);
        dv::closeAllDatabases();
        const dv::Outcome made = dunvar::createProgramFolder(folder.path(), true);
        QVERIFY(!made);
        QVERIFY2(made.message().contains(QStringLiteral("accesos")), qPrintable(made.message()));
        QVERIFY(!made.detail().isEmpty());
    }

    void unwritableFolderIsReported() {
        // A directory under /proc cannot be created on Linux, so this call must fail with a
        // non-empty message.
        const dv::Outcome made = dunvar::createProgramFolder("/proc/no-such-place/Dunvar", true);
        QVERIFY(!made);
        QVERIFY(!made.message().isEmpty());
    }
};

DV_TEST_CLASS(TestProgramFolder)
#include "tst_programfolder.moc"
