// The company protocol without windows: opening through a slot, closing,
// unlocking, compaction, "version.txt", and two processes racing to open.
#include <sys/time.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <ctime>
#include <memory>

#include "CompanyTestHelpers.h"
#include "DiskFullVfs.h"
#include "platform/Database.h"
#include "platform/DatabaseFiles.h"
#include "platform/Files.h"
#include "platform/TextFile.h"
#include "shell/Companies.h"
#include "shell/ProgramFolder.h"
#include "shell/ProgramState.h"
#include "support/FailingReads.h"
#include "support/Fixtures.h"
#include "support/Sql.h"
#include "support/TestMain.h"

using namespace dunvar;
using namespace companytest;

// Sets a file's last write that many seconds back.
bool setAge(const QString& path, qint64 seconds) {
    // Subtracts the age from the current time, so an age of 7200 gives a time two hours back.
    const time_t then = ::time(nullptr) - time_t(seconds);
    // utimes takes the access time first and the modification time second. Both are set to the
    // same moment, with zero microseconds.
    const struct timeval times[2] = {{then, 0}, {then, 0}};
    // QFile::encodeName gives the path in the local file-name encoding. The result is true only
    // when utimes returns 0.
    return ::utimes(QFile::encodeName(path).constData(), times) == 0;
}

// QtTest case for the company protocol. Each test slot gets a fresh program folder from init() and
// drops it in cleanup(). The private helpers read company and control files through dv::database
// and close each connection again before returning.
class TestCompanies : public QObject {
    Q_OBJECT
    std::unique_ptr<dvtest::TempProgramFolder> folder_;

    // The name of the current year's journal table: "T_" followed by the year number from
    // QDate::currentDate().
    QString journalTable() const {
        return QStringLiteral("T_") + QString::number(QDate::currentDate().year());
    }
    // The demo company ships a journal of the current year: these cases start
    // from a company without one.
    bool dropJournalTable() const {
        // Drops the journal table straight from 1.MDB, not through an opened company. Only the ok
        // flag of sqlExec is kept.
        const bool ok = dv::sqlExec(dv::database(dv::resolvePath(QStringLiteral("1.MDB"))),
                                    QStringLiteral("DROP TABLE %1").arg(journalTable()))
                            .ok;
        // Closes the connection even when the DROP failed. The case then goes on with 1.MDB not
        // held open by this helper.
        dv::closeDatabase(dv::resolvePath(QStringLiteral("1.MDB")));
        return ok;
    }

    // Starts a second copy of the program that opens the company, commits
    // `committed` rows and dies inside the next write transaction; returns
    // the slot it held.
    QString killedWhileWriting(int code, int committed) {
        // The child runs with the folder, the company code, --die-writing and the number of rows
        // to commit first.
        QProcess child;
        child.start(QStringLiteral(DV_OPEN_COMPANY_EXE),
                    {folder_->path(), QString::number(code), QStringLiteral("--die-writing"),
                     QString::number(committed)});
        // Gives up after 60 seconds without a first line. The empty string it returns is what
        // callers check with QVERIFY(!slot.isEmpty()).
        if (!child.waitForStarted() || !child.waitForReadyRead(60000)) return {};
        // The expected reply is two words, "writing <slot>"; anything else fails the check below.
        const QList<QByteArray> said = child.readLine().trimmed().split(' ');
        // The child is killed right after it reports. Per the test's comment, it then dies inside
        // its write transaction. waitForFinished reaps it before the files are inspected.
        child.kill();
        child.waitForFinished(30000);
        // An unexpected reply is printed with qWarning so the failing case shows what the child
        // said, and the slot comes back empty.
        if (said.size() != 2 || said.at(0) != "writing") {
            qWarning("dv_open_company: %s", said.join(' ').constData());
            return {};
        }
        // For a reply "writing ACCESO2.UDL" this returns "ACCESO2.UDL".
        return QString::fromLatin1(said.at(1));
    }

    // The rows of the session table in a company file, "count text" per kind
    // of text; "-" when the table is not there.
    static QString sessionRows(const QString& file) {
        // resolvePath turns the bare file name into the path inside the program folder.
        const QString path = dv::resolvePath(file);
        QStringList kinds;
        {
            // The QSqlDatabase handle lives only in this inner block. No copy of it is still alive
            // when closeDatabase runs below.
            QSqlDatabase db = dv::database(path);
            // Without the T_Sesion table the result is the single kind "-", which
            // expectOwnRowsInSlot expects for a company that never had a session written into it.
            if (!dv::tableExists(db, QStringLiteral("T_Sesion")))
                kinds << QStringLiteral("-");
            else
                for (const auto& r : dvtest::rows(
                         db, QStringLiteral(
                                 "SELECT COUNT(*), TEXTO FROM T_Sesion GROUP BY TEXTO ORDER BY TEXTO")))
                    kinds << r.value(0).toString() + QLatin1Char(' ') + r.value(1).toString();
        }
        // Closed after the block so the next open of this file starts a new connection.
        dv::closeDatabase(path);
        return kinds.join(QStringLiteral(" / "));
    }

    static bool integrityOk(const QString& file) {
        // Opens the file by its resolved path, runs SQLite's integrity check and closes it again.
        const QString path = dv::resolvePath(file);
        bool ok = false;
        {
            // valueOr({}) yields an empty optional when the query fails. That case counts as not
            // sound, the same as any reply other than "ok".
            const auto v =
                dv::sqlValue(dv::database(path), QStringLiteral("PRAGMA integrity_check")).valueOr({});
            // SQLite answers exactly "ok" for a sound file; any list of problems makes the
            // comparison fail.
            ok = v && v->toString() == QLatin1String("ok");
        }
        dv::closeDatabase(path);
        return ok;
    }

    // Row counts of every table of a database file, as text.
    static QString tableCountsOf(const QString& file) {
        // Used to compare two files table by table without caring about their bytes.
        const QString path = dv::resolvePath(file);
        QString out;
        {
            QSqlDatabase db = dv::database(path);
            // Table names come in sqlite_master order by name, so two files with the same tables
            // give the same text.
            for (const auto& t : dvtest::rows(
                     db,
                     QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))) {
                const QString name = t.value(0).toString();
                // Each table adds "name=count ", for example "T_Clientes=12 T_Almacen=3 ", with a
                // trailing space after the last one.
                out +=
                    name + QLatin1Char('=') +
                    dvtest::scalar(db, QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(name)).toString() +
                    QLatin1Char(' ');
            }
        }
        // The connection is closed so later file checks, copies or renames see no open handle from
        // this helper.
        dv::closeDatabase(path);
        return out;
    }

    // The company opens in the slot with exactly the rows of its own file,
    // and closes again with them.
    void expectOwnRowsInSlot(int code, const QString& slot) {
        // The company's own counts are taken from its file before opening. They are the reference
        // for both the working copy and the file after closing.
        const QString file = QString::number(code) + QStringLiteral(".MDB");
        const QString own = tableCountsOf(file);
        // The open must land in the expected slot. The callers pass the slot a killed session
        // used, so this proves the slot is reused.
        const OpenResult r = openCompany(controlDatabase(), code);
        QVERIFY(succeeded(r));
        QCOMPARE(r->slot, slot);
        // The working copy's connection is closed first, so the checks below look at the file on
        // disk alone.
        dv::closeDatabase(r->workingCopy);
        // No companion file may be left beside the working copy, so no stale journal was kept next
        // to it.
        QVERIFY(dv::existingCompanions(r->workingCopy).isEmpty());
        QVERIFY(integrityOk(r->workingCopy));
        // Same counts as the company file: nothing from an earlier session in this slot was mixed
        // in.
        QCOMPARE(tableCountsOf(r->workingCopy), own);
        // "-" means no T_Sesion table at all. None of the killed session's rows for the other
        // company reached this one.
        QCOMPARE(sessionRows(r->workingCopy), QStringLiteral("-"));
        // After the close, the company's own file must still be sound and hold the same counts.
        QVERIFY(gave(closeCompany(controlDatabase()), Closing::Closed));
        QVERIFY(integrityOk(file));
        QCOMPARE(tableCountsOf(file), own);
    }

private slots:
    void init() {
        // A new temporary program folder for each case, so every case starts from the shipped demo
        // company and slots.
        folder_ = std::make_unique<dvtest::TempProgramFolder>();
        // QVERIFY2 shows why the folder could not be made if it fails.
        QVERIFY2(folder_->ok(), qPrintable(folder_->error()));
    }
    // Dropping the folder after each case removes its files before the next init().
    void cleanup() { folder_.reset(); }

    void openRefusesCompanyInUse() {
        // Marks company 1 as taken, as another copy of the program would have left it.
        QVERIFY(exec(QStringLiteral("UPDATE T_Empresas SET ESTADO = 'EN USO' WHERE COD_EMP = 1")));
        // Snapshot of the control database, compared afterwards to prove the refusal wrote nothing
        // there.
        const QString before = controlSnapshot();
        const OpenResult r = openCompany(controlDatabase(), 1);
        QVERIFY(r.is(OpenRefusal::InUse));
        QCOMPARE(controlSnapshot(), before);
        // No slot may name the company after a refused open.
        QCOMPARE(slotsNaming(QStringLiteral("1.MDB")), 0);
        QVERIFY(!state().companyOpen());
    }

    void openRefusesAnythingButLibre_data() {
        // Rows for ESTADO values that only look free: empty text, NULL and lower-case "libre". The
        // test expects each of them to be refused as InUse.
        QTest::addColumn<QVariant>("value");
        QTest::newRow("empty") << QVariant(QString());
        QTest::newRow("null") << QVariant();
        QTest::newRow("lower case") << QVariant(QStringLiteral("libre"));
    }
    void openRefusesAnythingButLibre() {
        QFETCH(QVariant, value);
        // The value is bound as a parameter so a null QVariant stores SQL NULL, not the text of an
        // empty string.
        QVERIFY(exec(QStringLiteral("UPDATE T_Empresas SET ESTADO = ? WHERE COD_EMP = 1"), {value}));
        QVERIFY(openCompany(controlDatabase(), 1).is(OpenRefusal::InUse));
        // A refused open leaves no slot naming the company.
        QCOMPARE(slotsNaming(QStringLiteral("1.MDB")), 0);
    }

    void openWithEverySlotTakenWritesNothing() {
        // Every slot's DB_FILE becomes '9' || F_ACCESS || '.MDB'. For example, ACCESO1.UDL gives
        // "9ACCESO1.UDL.MDB", so each slot names some other file.
        QVERIFY(exec(QStringLiteral("UPDATE T_Accesos SET DB_FILE = '9' || F_ACCESS || '.MDB'")));
        const QString before = controlSnapshot();
        // The working copy's bytes are kept to show nothing was copied into slot 1.
        const QByteArray workingBefore = bytesOf(QStringLiteral("ACCESO1.MDB"));
        const OpenResult r = openCompany(controlDatabase(), 1);
        QVERIFY(r.is(OpenRefusal::NoSlot));
        QCOMPARE(controlSnapshot(), before);
        // ESTADO is still "LIBRE": the claim on the company is not kept when no slot is found.
        QCOMPARE(estado(1), QStringLiteral("LIBRE"));
        QCOMPARE(bytesOf(QStringLiteral("ACCESO1.MDB")), workingBefore);
        QVERIFY(!state().companyOpen());
    }

    void openTakesTheSlotStillNamingTheCompany() {
        // Another slot is free and comes first, but slot 3 still names company 1.
        QVERIFY(
            exec(QStringLiteral("UPDATE T_Accesos SET DB_FILE = '1.mdb' WHERE F_ACCESS = 'ACCESO3.UDL'")));
        // The marker travels with the company's file. Finding it in ACCESO3.MDB proves the copy
        // went into slot 3's working copy.
        QVERIFY(putMarker(QStringLiteral("1.MDB"), QStringLiteral("antes de abrir")));
        const OpenResult r = openCompany(controlDatabase(), 1);
        QVERIFY(succeeded(r));
        QCOMPARE(r->slot, QStringLiteral("ACCESO3.UDL"));
        QCOMPARE(slotFile(QStringLiteral("ACCESO3.UDL")), QStringLiteral("1.MDB"));
        // Slot 1 comes first and is free, but it stays "NO_FILE" because it was not chosen.
        QCOMPARE(slotFile(QStringLiteral("ACCESO1.UDL")), QStringLiteral("NO_FILE"));
        // The program state records the slot file, not the company's own file name.
        QCOMPARE(state().DB_FILE, QStringLiteral("ACCESO3.UDL"));
        QVERIFY(hasMarker(QStringLiteral("ACCESO3.MDB"), QStringLiteral("antes de abrir")));
    }

    void openPointsTheStateAtTheWorkingCopy() {
        // A marker in the company's file, checked later through companyDb() as the T_TestMarca
        // table.
        QVERIFY(putMarker(QStringLiteral("1.MDB"), QStringLiteral("datos de la empresa")));
        const OpenResult r = openCompany(controlDatabase(), 1);
        QVERIFY(succeeded(r));
        // With all slots free, company 1 goes to the first slot, ACCESO1.UDL.
        QCOMPARE(r->slot, QStringLiteral("ACCESO1.UDL"));
        QCOMPARE(r->name, QStringLiteral("COMERCIAL DEMO, S.L."));
        QCOMPARE(estado(1), QStringLiteral("EN USO"));
        QCOMPARE(slotFile(QStringLiteral("ACCESO1.UDL")), QStringLiteral("1.MDB"));
        // Exactly one slot names 1.MDB, so opening did not claim a second slot.
        QCOMPARE(slotsNaming(QStringLiteral("1.MDB")), 1);
        QCOMPARE(state().DB_FILE, QStringLiteral("ACCESO1.UDL"));
        QCOMPARE(state().CFG_FILE, QStringLiteral("1.CFG"));
        // Empresa is only filled from the company's configuration, so this proves the
        // configuration was loaded.
        QCOMPARE(state().Empresa, QStringLiteral("COMERCIAL DEMO, S.L."));  // configuration loaded
        // AnoActual names the current year's journal table, the same one journalTable() builds.
        QCOMPARE(state().AnoActual, journalTable());
        // companyDb() reads the opened working copy. The demo company's clients and the marker
        // table must both be there.
        const auto clients =
            dv::sqlValue(companyDb(), QStringLiteral("SELECT COUNT(*) FROM T_Clientes")).valueOr({});
        QVERIFY(clients && clients->toInt() > 0);
        QVERIFY(dv::tableExists(companyDb(), QStringLiteral("T_TestMarca")));
    }

    void decimals_data() {
        // Each row pairs a stored DECIMALES value with the decimal places expected.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("decimales");
        // Null, empty text, non-numeric text and negative values all fall back to 2. Text "4" is
        // read as 4. 2.5 gives 2, so a half is rounded to the even neighbour.
        QTest::newRow("null") << QVariant() << 2;
        QTest::newRow("empty text") << QVariant(QString()) << 2;
        QTest::newRow("zero") << QVariant(0) << 0;
        QTest::newRow("three") << QVariant(3) << 3;
        QTest::newRow("text four") << QVariant(QStringLiteral("4")) << 4;
        QTest::newRow("half goes even") << QVariant(2.5) << 2;
        QTest::newRow("not a number") << QVariant(QStringLiteral("dos")) << 2;
        QTest::newRow("negative") << QVariant(-1) << 2;
    }
    void decimals() {
        QFETCH(QVariant, stored);
        QFETCH(int, decimales);
        // decimalsFor is checked on its own first, then the same value is stored in T_Empresas and
        // read back through an open.
        QCOMPARE(decimalsFor(stored), decimales);
        QVERIFY(exec(QStringLiteral("UPDATE T_Empresas SET DECIMALES = ? WHERE COD_EMP = 1"), {stored}));
        // Decimales is set to 7, a value no row expects, so the compare can only pass if opening
        // wrote the field.
        state().Decimales = 7;
        QVERIFY(succeeded(openCompany(controlDatabase(), 1)));
        QCOMPARE(state().Decimales, decimales);
    }

    void openCreatesTheMissingJournalTable() {
        // Starts from a company without this year's journal table and checks it is really gone.
        QVERIFY(dropJournalTable());
        QVERIFY(!hasTable(QStringLiteral("1.MDB"), journalTable()));
        QVERIFY(succeeded(openCompany(controlDatabase(), 1)));
        // The open added the table in the working copy.
        QVERIFY(dv::tableExists(companyDb(), journalTable()));
    }

    void openLeavesAnExistingJournalTableAlone() {
        QVERIFY(dropJournalTable());
        {
            // The table is made with its own shape and one row whose Marca is "asiento", so the
            // test can tell it was not recreated.
            QSqlDatabase db = dv::database(dv::resolvePath(QStringLiteral("1.MDB")));
            QVERIFY(
                dv::sqlExec(db, QStringLiteral(
                                    "CREATE TABLE %1 (ID INTEGER PRIMARY KEY, Asiento INTEGER, Marca TEXT)")
                                    .arg(journalTable()))
                    .ok);
            QVERIFY(
                dv::sqlExec(db, QStringLiteral("INSERT INTO %1 VALUES (1, 7, 'asiento')").arg(journalTable()))
                    .ok);
        }
        // The connection is closed before the open copies the file.
        dv::closeDatabase(dv::resolvePath(QStringLiteral("1.MDB")));
        QVERIFY(succeeded(openCompany(controlDatabase(), 1)));
        // The row is read back through the working copy; if the open had replaced the table, the
        // query would give no value.
        const auto marca =
            dv::sqlValue(companyDb(),
                         QStringLiteral("SELECT Marca FROM %1 WHERE Asiento = 7").arg(journalTable()))
                .valueOr({});
        QVERIFY(marca);
        QCOMPARE(marca->toString(), QStringLiteral("asiento"));
    }

    void openWithoutTheCompanyFileGivesTheClaimBack() {
        // Closed first, so the rename below moves a file no connection holds.
        dv::closeDatabase(dv::resolvePath(QStringLiteral("1.MDB")));
        // The company's file is moved away, so the copy into the slot has no source.
        QVERIFY(QFile::rename(dv::resolvePath(QStringLiteral("1.MDB")),
                              folder_->path() + QStringLiteral("/guardado.bin")));
        const QString before = controlSnapshot();
        const OpenResult r = openCompany(controlDatabase(), 1);
        // CopyFailed with a cause, and the control snapshot unchanged, means the claim made before
        // the copy was given back.
        QVERIFY(r.is(OpenRefusal::CopyFailed));
        QVERIFY(!dv::cause(r.outcome()).isEmpty());
        QCOMPARE(controlSnapshot(), before);
        QVERIFY(!state().companyOpen());
    }

    void closeCopiesBackFreesAndMarksLibreOnce() {
        QVERIFY(succeeded(openCompany(controlDatabase(), 1)));
        // The work done in the session is a T_TestMarca row in the working copy. hasMarker on
        // 1.MDB finds it only if the close copied the working copy back.
        QVERIFY(dv::sqlExec(companyDb(), QStringLiteral("CREATE TABLE T_TestMarca (TEXTO TEXT)")).ok);
        QVERIFY(dv::sqlExec(companyDb(), QStringLiteral("INSERT INTO T_TestMarca VALUES ('trabajo')")).ok);
        const CloseResult r = closeCompany(controlDatabase());
        QVERIFY(gave(r, Closing::Closed));
        // copiedBack(r) tells a close that copied the work back from one that only freed the
        // company.
        QVERIFY(copiedBack(r));
        QVERIFY(hasMarker(QStringLiteral("1.MDB"), QStringLiteral("trabajo")));
        QCOMPARE(estado(1), QStringLiteral("LIBRE"));
        // The slot is freed back to "NO_FILE" and the company marked "LIBRE".
        QCOMPARE(slotFile(QStringLiteral("ACCESO1.UDL")), QStringLiteral("NO_FILE"));
        QVERIFY(!state().companyOpen());
        // DB_FILE keeps naming the slot even though no company is open any more.
        QCOMPARE(state().DB_FILE, QStringLiteral("ACCESO1.UDL"));  // kept after the close

        // A second close finds nothing open and writes nothing.
        QVERIFY(putMarker(QStringLiteral("ACCESO1.MDB"), QStringLiteral("despues")));
        QVERIFY(gave(closeCompany(controlDatabase()), Closing::NothingOpen));
        QVERIFY(!hasMarker(QStringLiteral("1.MDB"), QStringLiteral("despues")));
    }

    void failedCopyBackKeepsTheCompanyInUseAndLosesNothing() {
        QVERIFY(succeeded(openCompany(controlDatabase(), 1)));
        // Work that must survive the failed copy back, checked later in the working copy and,
        // after the unlock, in 1.MDB.
        QVERIFY(dv::sqlExec(companyDb(), QStringLiteral("CREATE TABLE T_TestMarca (TEXTO TEXT)")).ok);
        QVERIFY(dv::sqlExec(companyDb(), QStringLiteral("INSERT INTO T_TestMarca VALUES ('sin perder')")).ok);
        // The company's file cannot be replaced: a folder stands in its place.
        const QString company = dv::resolvePath(QStringLiteral("1.MDB"));
        // The real file is kept aside as guardado.bin, and a folder named 1.MDB takes its place so
        // no file can be written there.
        QVERIFY(QFile::rename(company, folder_->path() + QStringLiteral("/guardado.bin")));
        QVERIFY(QDir(folder_->path()).mkdir(QStringLiteral("1.MDB")));

        const CloseResult r = closeCompany(controlDatabase());
        // CopyBackFailed: copiedBack is false, the company stays "EN USO" and slot 1 still names
        // it, so the working copy is kept for a later unlock.
        QVERIFY(r.is(CloseRefusal::CopyBackFailed));
        QVERIFY(!copiedBack(r));
        QCOMPARE(estado(1), QStringLiteral("EN USO"));
        QCOMPARE(slotFile(QStringLiteral("ACCESO1.UDL")), QStringLiteral("1.MDB"));
        QVERIFY(!state().companyOpen());  // closed once in this copy of the program
        // The session's work is still in ACCESO1.MDB.
        QVERIFY(hasMarker(QStringLiteral("ACCESO1.MDB"), QStringLiteral("sin perder")));
        // Another company opened meanwhile takes another slot: the kept
        // working copy is not handed on.
        QVERIFY(QFile::copy(folder_->path() + QStringLiteral("/guardado.bin"),
                            folder_->path() + QStringLiteral("/2.MDB")));
        QVERIFY(
            exec(QStringLiteral("INSERT INTO T_Empresas VALUES (2, 'OTRA', '', '', '', '', 'LIBRE', 2)")));
        const OpenResult other = openCompany(controlDatabase(), 2);
        QVERIFY(succeeded(other));
        // Slot 1 still names company 1, so company 2 goes to the next slot, ACCESO2.UDL.
        QCOMPARE(other->slot, QStringLiteral("ACCESO2.UDL"));
        QVERIFY(gave(closeCompany(controlDatabase()), Closing::Closed));
        // Company 2's open and close did not touch slot 1's working copy.
        QVERIFY(hasMarker(QStringLiteral("ACCESO1.MDB"), QStringLiteral("sin perder")));

        // Once the file is back, the unlock carries the work over.
        QVERIFY(QDir(folder_->path()).rmdir(QStringLiteral("1.MDB")));
        QVERIFY(QFile::rename(folder_->path() + QStringLiteral("/guardado.bin"), company));
        QVERIFY(!hasMarker(QStringLiteral("1.MDB"), QStringLiteral("sin perder")));
        // The unlock carries ACCESO1.MDB back into 1.MDB, marks the company "LIBRE" and frees slot
        // 1.
        const UnlockResult u = unlockCompany(controlDatabase(), 1);
        QVERIFY(gave(u, Unlocking::Unlocked));
        QVERIFY(hasMarker(QStringLiteral("1.MDB"), QStringLiteral("sin perder")));
        QCOMPARE(estado(1), QStringLiteral("LIBRE"));
        QCOMPARE(slotFile(QStringLiteral("ACCESO1.UDL")), QStringLiteral("NO_FILE"));
    }

    void closeOfACompanyNotOpenedHereTouchesNothing() {
        // Another copy of the program has company 1 open in slot 1...
        QVERIFY(exec(QStringLiteral("UPDATE T_Empresas SET ESTADO = 'EN USO' WHERE COD_EMP = 1")));
        QVERIFY(
            exec(QStringLiteral("UPDATE T_Accesos SET DB_FILE = '1.MDB' WHERE F_ACCESS = 'ACCESO1.UDL'")));
        QVERIFY(putMarker(QStringLiteral("ACCESO1.MDB"), QStringLiteral("del otro")));
        // ...while this one only names it for a while, as the server backup does.
        state().DB_FILE = QStringLiteral("ACCESO1.UDL");
        state().CFG_FILE = QStringLiteral("1.CFG");
        const QString before = controlSnapshot();
        const QByteArray companyBefore = bytesOf(QStringLiteral("1.MDB"));
        // The close sees nothing opened by this copy. It writes nothing to the control database
        // and does not copy ACCESO1.MDB over 1.MDB.
        QVERIFY(gave(closeCompany(controlDatabase()), Closing::NothingOpen));
        QVERIFY(!state().companyOpen());
        QCOMPARE(controlSnapshot(), before);
        QCOMPARE(bytesOf(QStringLiteral("1.MDB")), companyBefore);
    }

    void closeWhenTheSlotNoLongerNamesTheCompany() {
        QVERIFY(succeeded(openCompany(controlDatabase(), 1)));
        QVERIFY(dv::sqlExec(companyDb(), QStringLiteral("CREATE TABLE T_TestMarca (TEXTO TEXT)")).ok);
        // After the open, slot 1 is pointed at another company's file, so the close can no longer
        // find its slot.
        QVERIFY(
            exec(QStringLiteral("UPDATE T_Accesos SET DB_FILE = '5.MDB' WHERE F_ACCESS = 'ACCESO1.UDL'")));
        const QByteArray companyBefore = bytesOf(QStringLiteral("1.MDB"));
        // NoSlot: the company's file is not replaced and the register stays "EN USO". This copy of
        // the program still counts as closed.
        QVERIFY(closeCompany(controlDatabase()).is(CloseRefusal::NoSlot));
        QCOMPARE(bytesOf(QStringLiteral("1.MDB")), companyBefore);
        QCOMPARE(estado(1), QStringLiteral("EN USO"));
        QVERIFY(!state().companyOpen());
    }

    void unlockOfAFreeCompanyDoesNothing() {
        // Slot 2 names company 1 and holds an old marker, but the register says "LIBRE".
        QVERIFY(
            exec(QStringLiteral("UPDATE T_Accesos SET DB_FILE = '1.MDB' WHERE F_ACCESS = 'ACCESO2.UDL'")));
        QVERIFY(putMarker(QStringLiteral("ACCESO2.MDB"), QStringLiteral("viejo")));
        const QString before = controlSnapshot();
        const QByteArray companyBefore = bytesOf(QStringLiteral("1.MDB"));
        // NotLocked: the unlock reads the register first and, for a free company, neither frees
        // the slot nor copies anything.
        QVERIFY(gave(unlockCompany(controlDatabase(), 1), Unlocking::NotLocked));
        QCOMPARE(controlSnapshot(), before);
        QCOMPARE(bytesOf(QStringLiteral("1.MDB")), companyBefore);
    }

    void unlockOfAStaleCompanyCarriesItsWorkBack() {
        QVERIFY(succeeded(openCompany(controlDatabase(), 1)));
        QVERIFY(dv::sqlExec(companyDb(), QStringLiteral("CREATE TABLE T_TestMarca (TEXTO TEXT)")).ok);
        QVERIFY(dv::sqlExec(companyDb(), QStringLiteral("INSERT INTO T_TestMarca VALUES ('antes del corte')"))
                    .ok);
        // The program ends abnormally: nothing is closed.
        dv::closeAllDatabases();
        state().CFG_FILE.clear();
        QCOMPARE(estado(1), QStringLiteral("EN USO"));

        // Unlocked: the working copy's work reaches 1.MDB, the company is "LIBRE", no slot names
        // it, and it opens again.
        QVERIFY(gave(unlockCompany(controlDatabase(), 1), Unlocking::Unlocked));
        QVERIFY(hasMarker(QStringLiteral("1.MDB"), QStringLiteral("antes del corte")));
        QCOMPARE(estado(1), QStringLiteral("LIBRE"));
        QCOMPARE(slotsNaming(QStringLiteral("1.MDB")), 0);
        QVERIFY(succeeded(openCompany(controlDatabase(), 1)));
    }

    // A register or slot table that cannot be read is a failure of the
    // control database, never a company that is gone, a slot that is
    // missing or a company that is not locked: nothing changes, and the
    // work in the slot is carried back once the tables read again.
    void unreadableControlTablesChangeNothing_data() {
        // Each row names the operation under test and the control table whose reads fail.
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("table");
        // Open and unlock are tried with each of the two tables unreadable, and close only with
        // T_Accesos: five rows in all.
        for (const char* table : {"T_Empresas", "T_Accesos"}) {
            QTest::addRow("open, %s", table) << QStringLiteral("open") << QString::fromLatin1(table);
            QTest::addRow("unlock, %s", table) << QStringLiteral("unlock") << QString::fromLatin1(table);
        }
        QTest::addRow("close, T_Accesos") << QStringLiteral("close") << QStringLiteral("T_Accesos");
    }
    void unreadableControlTablesChangeNothing() {
        QFETCH(QString, step);
        QFETCH(QString, table);
        // For unlock and close, the company is first opened and given work in its working copy so
        // there is something to lose.
        if (step != QLatin1String("open")) {
            QVERIFY(succeeded(openCompany(controlDatabase(), 1)));
            QVERIFY(dv::sqlExec(companyDb(), QStringLiteral("CREATE TABLE T_TestMarca (TEXTO TEXT)")).ok);
            QVERIFY(
                dv::sqlExec(companyDb(), QStringLiteral("INSERT INTO T_TestMarca VALUES ('sin perder')")).ok);
            // For unlock, the copy of the program then ends abnormally as in
            // unlockOfAStaleCompanyCarriesItsWorkBack.
            if (step == QLatin1String("unlock")) {
                dv::closeAllDatabases();
                state().CFG_FILE.clear();
            }
        }
        // Taken before reads start failing, so the comparison after the block covers everything
        // the operation could write.
        const QString before = controlSnapshot();
        const QByteArray companyBefore = bytesOf(QStringLiteral("1.MDB"));
        {
            // While this object lives, reads of the named table fail. Leaving the block ends that.
            dvtest::FailingReads failing(controlDatabase(), table);
            QVERIFY(failing.ok());
            // Picks the operation by the row's step and keeps only its generic outcome.
            const dv::Outcome r = step == QLatin1String("open") ? openCompany(controlDatabase(), 1).outcome()
                                  : step == QLatin1String("unlock")
                                      ? unlockCompany(controlDatabase(), 1).outcome()
                                      : closeCompany(controlDatabase()).outcome();
            // Each operation must report a control-database error, not InUse, NoSlot, NotLocked or
            // a missing company. fullText(r) is printed when it does not.
            QVERIFY2(step == QLatin1String("open")     ? r.is(OpenRefusal::ControlError)
                     : step == QLatin1String("unlock") ? r.is(UnlockRefusal::ControlError)
                                                       : r.is(CloseRefusal::ControlError),
                     qPrintable(dv::fullText(r)));
            // The message shown to the user is fixed Spanish text, and the technical detail must
            // not be empty.
            QCOMPARE(r.message(),
                     QStringLiteral("No se puede acceder a la base de datos de empresas (Empresas.udl)."));
            QVERIFY(!r.detail().isEmpty());
        }
        // Once reads work again, neither the control database nor the company's file has changed.
        QCOMPARE(controlSnapshot(), before);
        QCOMPARE(bytesOf(QStringLiteral("1.MDB")), companyBefore);
        // The open case has no work to recover. For unlock and close, the work left in the slot
        // must still be carried back.
        if (step == QLatin1String("open")) return;
        QVERIFY(gave(unlockCompany(controlDatabase(), 1), Unlocking::Unlocked));
        QVERIFY(hasMarker(QStringLiteral("1.MDB"), QStringLiteral("sin perder")));
        QCOMPARE(estado(1), QStringLiteral("LIBRE"));
    }

    void unlockWithoutASlotOnlyFreesTheCompany() {
        // "EN USO" in the register, but no slot names the company.
        QVERIFY(exec(QStringLiteral("UPDATE T_Empresas SET ESTADO = 'EN USO' WHERE COD_EMP = 1")));
        const QByteArray companyBefore = bytesOf(QStringLiteral("1.MDB"));
        // UnlockedNoSlot: only the register is changed back to "LIBRE"; the company's file keeps
        // its bytes.
        QVERIFY(gave(unlockCompany(controlDatabase(), 1), Unlocking::UnlockedNoSlot));
        QCOMPARE(estado(1), QStringLiteral("LIBRE"));
        QCOMPARE(bytesOf(QStringLiteral("1.MDB")), companyBefore);
    }

    void unlockWithoutItsWorkingCopyChangesNothing() {
        QVERIFY(exec(QStringLiteral("UPDATE T_Empresas SET ESTADO = 'EN USO' WHERE COD_EMP = 1")));
        // Slot 4 names the company, but its working copy is deleted, so there is nothing to carry
        // back.
        QVERIFY(
            exec(QStringLiteral("UPDATE T_Accesos SET DB_FILE = '1.MDB' WHERE F_ACCESS = 'ACCESO4.UDL'")));
        QVERIFY(QFile::remove(dv::resolvePath(QStringLiteral("ACCESO4.MDB"))));
        const QString before = controlSnapshot();
        const QByteArray companyBefore = bytesOf(QStringLiteral("1.MDB"));
        // CopyFailed: the company stays locked and its file unchanged rather than being freed
        // without its work.
        QVERIFY(unlockCompany(controlDatabase(), 1).is(UnlockRefusal::CopyFailed));
        QCOMPARE(controlSnapshot(), before);
        QCOMPARE(bytesOf(QStringLiteral("1.MDB")), companyBefore);
    }

    void compactionKeepsTheDataAndLeavesNoTemporaryFile() {
        const QString company = dv::resolvePath(QStringLiteral("1.MDB"));
        QMap<QString, QVariant> countsBefore;
        {
            QSqlDatabase db = dv::database(company);
            // Free pages to reclaim: a table filled and emptied again.
            QVERIFY(dv::sqlExec(db, QStringLiteral("CREATE TABLE T_Relleno (X TEXT)")).ok);
            for (int i = 0; i < 200; ++i)
                QVERIFY(dv::sqlExec(db, QStringLiteral("INSERT INTO T_Relleno VALUES (?)"),
                                    {QString(2000, QLatin1Char('x'))})
                            .ok);
            QVERIFY(dv::sqlExec(db, QStringLiteral("DELETE FROM T_Relleno")).ok);
            // Row counts of three tables, compared after compaction.
            for (const char* t : {"T_Clientes", "T_Almacen", "T_Proveedores"})
                countsBefore.insert(
                    QString::fromLatin1(t),
                    dvtest::scalar(db, QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(t)));
        }
        // Closed before taking the size and permissions, so compaction works on a file no
        // connection holds.
        dv::closeDatabase(company);
        const qint64 sizeBefore = QFileInfo(company).size();
        // Owner read and write, group read and write, others read. The compacted file must come
        // out with the same permissions.
        QVERIFY(QFile::setPermissions(company, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                   QFile::WriteGroup | QFile::ReadOther));
        const QFileDevice::Permissions permissionsBefore = QFileInfo(company).permissions();

        const dv::Outcome r = compactCompany(controlDatabase(), 1);
        QVERIFY(succeeded(r));
        // Neither the plain TEMPDB.mdb nor any TEMPDB-prefixed file may be left.
        QVERIFY(!QFileInfo::exists(folder_->file(QStringLiteral("TEMPDB.mdb"))));
        QVERIFY(QDir(folder_->path()).entryList({QStringLiteral("TEMPDB*")}, QDir::Files).isEmpty());
        // Smaller than before: the freed pages were reclaimed.
        QVERIFY(QFileInfo(company).size() < sizeBefore);
        QCOMPARE(QFileInfo(company).permissions(), permissionsBefore);  // other users still open it
        QCOMPARE(estado(1), QStringLiteral("LIBRE"));
        // Only two files start with "1.", so no journal or other companion was left beside the
        // company.
        QCOMPARE(QDir(folder_->path()).entryList({QStringLiteral("1.*")}, QDir::Files).size(),
                 2);  // 1.MDB and 1.CFG
        {
            // Each of the three tables has the same number of rows as before.
            QSqlDatabase db = dv::database(company);
            for (auto it = countsBefore.cbegin(); it != countsBefore.cend(); ++it)
                QCOMPARE(dvtest::scalar(db, QStringLiteral("SELECT COUNT(*) FROM ") + it.key()).toInt(),
                         it.value().toInt());
        }
        dv::closeDatabase(company);
    }

    void compactionOfACompanyInUseIsRefused() {
        // A company in use must not be compacted; its bytes and state stay as they were.
        QVERIFY(exec(QStringLiteral("UPDATE T_Empresas SET ESTADO = 'EN USO' WHERE COD_EMP = 1")));
        const QByteArray before = bytesOf(QStringLiteral("1.MDB"));
        QVERIFY(compactCompany(controlDatabase(), 1).is(CompactRefusal::InUse));
        QCOMPARE(bytesOf(QStringLiteral("1.MDB")), before);
        QCOMPARE(estado(1), QStringLiteral("EN USO"));
    }

    void failedCompactionLeavesTheSourceAsItWas() {
        const QByteArray before = bytesOf(QStringLiteral("1.MDB"));
        // The target lies in a folder that does not exist, so writing it fails. The outcome
        // carries a cause and the source is unchanged.
        const dv::Outcome failed =
            Compactar_Base(QStringLiteral("1.mdb"), QStringLiteral("no-existe/TEMPDB.mdb"));
        QVERIFY(!failed);
        QVERIFY(!dv::cause(failed).isEmpty());
        QCOMPARE(bytesOf(QStringLiteral("1.MDB")), before);
        // A source file that does not exist also fails, and no TEMPDB.mdb is created.
        QVERIFY(!Compactar_Base(QStringLiteral("77.mdb"), QStringLiteral("TEMPDB.mdb")));
        QVERIFY(!QFileInfo::exists(folder_->file(QStringLiteral("TEMPDB.mdb"))));
    }

    // "TEMPDB.mdb" may be another compaction's file at work: it is left alone.
    void compactionLeavesAnotherTemporaryFileAlone() {
        // A TEMPDB.mdb with known bytes, standing for another compaction's file.
        QFile other(folder_->path() + QStringLiteral("/TEMPDB.mdb"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("el archivo de otra compactacion");
        other.close();
        // Compaction still succeeds, so it does not use that fixed name for its own file.
        QVERIFY(succeeded(compactCompany(controlDatabase(), 1)));
        // The other file keeps its exact bytes.
        QCOMPARE(bytesOf(QStringLiteral("TEMPDB.mdb")), QByteArray("el archivo de otra compactacion"));
        // No TEMPDB- file of this compaction is left, and the company still opens afterwards.
        QVERIFY(QDir(folder_->path()).entryList({QStringLiteral("TEMPDB-*")}, QDir::Files).isEmpty());
        QVERIFY(succeeded(openCompany(controlDatabase(), 1)));
    }

    // A copy of the program dies after claiming the company and its slot but
    // before copying the company's file: the slot's working copy still holds
    // an earlier session's file (another company's, or nothing whole). The
    // unlock must not carry it back.
    void killedBetweenClaimAndCopyThenUnlockKeepsTheCompanyFile_data() {
        // What the slot's working copy holds when the child dies: company 2's file, an empty file,
        // or an older copy of company 1.
        QTest::addColumn<QString>("workingCopy");
        QTest::newRow("another company's data") << QStringLiteral("other");
        QTest::newRow("empty file") << QStringLiteral("empty");
        QTest::newRow("this company, older") << QStringLiteral("older");
    }
    void killedBetweenClaimAndCopyThenUnlockKeepsTheCompanyFile() {
        QFETCH(QString, workingCopy);
        // Company 2, with its own marker, supplies the "other" working copy.
        QVERIFY(addCompany(2, QStringLiteral("OTRA EMPRESA")));
        QVERIFY(putMarker(QStringLiteral("2.MDB"), QStringLiteral("de la empresa 2")));
        const QString slotCopy = dv::resolvePath(QStringLiteral("ACCESO1.MDB"));
        // All connections are closed before the slot's file is removed and replaced.
        dv::closeAllDatabases();
        // The old working copy is removed before one of the three contents is put in its place.
        // For "empty", opening WriteOnly creates a zero-length file.
        QFile::remove(slotCopy);
        if (workingCopy == QLatin1String("other"))
            QVERIFY(QFile::copy(dv::resolvePath(QStringLiteral("2.MDB")), slotCopy));
        else if (workingCopy == QLatin1String("older"))
            QVERIFY(QFile::copy(dv::resolvePath(QStringLiteral("1.MDB")), slotCopy));
        else
            QVERIFY(QFile(slotCopy).open(QIODevice::WriteOnly));
        // Marker written after the slot was prepared, so only 1.MDB has it. The older copy in the
        // slot lacks it.
        QVERIFY(putMarker(QStringLiteral("1.MDB"), QStringLiteral("trabajo guardado")));
        const QByteArray companyBefore = bytesOf(QStringLiteral("1.MDB"));

        QProcess child;
        // The child stops after claiming the company and slot, says "claimed" and is killed before
        // it can copy.
        child.start(QStringLiteral(DV_OPEN_COMPANY_EXE),
                    {folder_->path(), QStringLiteral("1"), QStringLiteral("--stop-after-claim")});
        QVERIFY(child.waitForStarted());
        QVERIFY(child.waitForReadyRead(30000));
        QCOMPARE(child.readLine().trimmed(), QByteArray("claimed"));
        child.kill();
        QVERIFY(child.waitForFinished(30000));
        // The claim survives the killed child.
        QCOMPARE(estado(1), QStringLiteral("EN USO"));

        // UnlockedWithoutCopy, with a non-empty withoutCopy text: the company is freed but the
        // slot's file is not carried back.
        const UnlockResult u = unlockCompany(controlDatabase(), 1);
        QVERIFY(gave(u, Unlocking::UnlockedWithoutCopy));
        QVERIFY(!u->withoutCopy.isEmpty());
        // 1.MDB keeps its bytes in every row, including "older", where the working copy really is
        // this company's.
        QCOMPARE(bytesOf(QStringLiteral("1.MDB")), companyBefore);
        QCOMPARE(estado(1), QStringLiteral("LIBRE"));
        QCOMPARE(slotFile(QStringLiteral("ACCESO1.UDL")), QStringLiteral("NO_FILE"));
        // The company opens again with its own data.
        QVERIFY(succeeded(openCompany(controlDatabase(), 1)));
        QVERIFY(gave(closeCompany(controlDatabase()), Closing::Closed));
        QVERIFY(hasMarker(QStringLiteral("1.MDB"), QStringLiteral("trabajo guardado")));
        QVERIFY(!hasMarker(QStringLiteral("1.MDB"), QStringLiteral("de la empresa 2")));
    }

    // A working copy that is not a sound company database is not carried
    // back over the company's file; it is kept aside and the company freed.
    // Each copy set aside keeps a name of its own: a second damaged working
    // copy never deletes the first.
    void unlockNeverCarriesBackADamagedWorkingCopy() {
        // Two rounds, each leaving a damaged working copy in slot 4.
        const QByteArray companyBefore = bytesOf(QStringLiteral("1.MDB"));
        QList<QByteArray> damaged;
        for (int round = 0; round < 2; ++round) {
            QVERIFY(exec(QStringLiteral("UPDATE T_Empresas SET ESTADO = 'EN USO' WHERE COD_EMP = 1")));
            QVERIFY(exec(
                QStringLiteral("UPDATE T_Accesos SET DB_FILE = '1.MDB' WHERE F_ACCESS = 'ACCESO4.UDL'")));
            // The damaged copies are the first 3000 and 3001 bytes of the company's file. They
            // differ, so each can be found among the files set aside.
            damaged << companyBefore.left(3000 + round);
            QVERIFY(dv::writeFileAtomic(dv::resolvePath(QStringLiteral("ACCESO4.MDB")), damaged.last()));
            const UnlockResult u = unlockCompany(controlDatabase(), 1);
            // UnlockedWithoutCopy: 1.MDB keeps its bytes, the company is "LIBRE" and slot 4 is
            // freed.
            QVERIFY(gave(u, Unlocking::UnlockedWithoutCopy));
            QCOMPARE(bytesOf(QStringLiteral("1.MDB")), companyBefore);
            QCOMPARE(estado(1), QStringLiteral("LIBRE"));
            QCOMPARE(slotFile(QStringLiteral("ACCESO4.UDL")), QStringLiteral("NO_FILE"));
        }
        // Copies set aside are named after the working copy, with "danada" in the name.
        const QStringList aside =
            QDir(folder_->path()).entryList({QStringLiteral("ACCESO4.MDB.danada*")}, QDir::Files, QDir::Name);
        // Two files: the second round did not overwrite the first.
        QCOMPARE(aside.size(), 2);
        QList<QByteArray> kept;
        for (const QString& name : aside) kept << bytesOf(name);
        // Each kept file holds one of the two damaged contents.
        QVERIFY(kept.contains(damaged.at(0)) && kept.contains(damaged.at(1)));
    }

    // A copy of the program dies inside a write transaction on its working
    // copy, through a real slot: the working copy keeps its journal. The
    // unlock plays it back, carries every committed row to the company's
    // file and none of the half transaction; the next company opened in that
    // slot holds exactly its own rows.
    void killedInsideAWriteThenUnlockKeepsEveryCommittedRow() {
        // Company 2 is added so it can later be opened in the same slot.
        QVERIFY(addCompany(2, QStringLiteral("OTRA EMPRESA")));
        // The child commits 50 rows and dies inside the next write.
        const QString slot = killedWhileWriting(1, 50);
        QVERIFY(!slot.isEmpty());
        // Drops the last four characters of the slot name and adds ".MDB", so "ACCESO2.UDL" names
        // "ACCESO2.MDB".
        const QString slotCopy = dv::resolvePath(slot.left(slot.size() - 4) + QStringLiteral(".MDB"));
        // Without a journal beside the working copy, the child did not die inside a write, and the
        // case would prove nothing.
        QVERIFY2(QFileInfo::exists(slotCopy + QStringLiteral("-journal")),
                 "no se ha cortado dentro de una escritura");

        const UnlockResult u = unlockCompany(controlDatabase(), 1);
        QVERIFY(gave(u, Unlocking::Unlocked));
        // Exactly 50 rows, all of one text: every committed row arrived, and none of the
        // unfinished transaction.
        QCOMPARE(sessionRows(QStringLiteral("1.MDB")), QStringLiteral("50 guardada"));
        QVERIFY(integrityOk(QStringLiteral("1.MDB")));
        // No companion is left beside the working copy or the company file after the unlock.
        QVERIFY(dv::existingCompanions(slotCopy).isEmpty());
        QVERIFY(dv::existingCompanions(dv::resolvePath(QStringLiteral("1.MDB"))).isEmpty());
        // The working copy was sound once its journal was played back, so nothing was set aside as
        // damaged.
        QVERIFY(QDir(folder_->path()).entryList({QStringLiteral("*danada*")}, QDir::Files).isEmpty());

        // Company 2 in the same slot gets only its own rows.
        expectOwnRowsInSlot(2, slot);
    }

    // A journal found beside a slot's working copy (left there by a session
    // that died, whatever happened since) is never played into the next
    // company copied into the slot.
    void aStaleJournalBesideTheSlotNeverReachesTheNextCompany() {
        QVERIFY(addCompany(2, QStringLiteral("OTRA EMPRESA")));
        // A shorter session of 20 rows leaves its journal beside the slot's working copy.
        const QString slot = killedWhileWriting(1, 20);
        QVERIFY(!slot.isEmpty());
        const QString slotCopy = dv::resolvePath(slot.left(slot.size() - 4) + QStringLiteral(".MDB"));
        const QString journal = slotCopy + QStringLiteral("-journal");
        // The journal's bytes are kept before the unlock deals with it.
        const QByteArray journalBytes = bytesOf(journal);
        QVERIFY(!journalBytes.isEmpty());
        QVERIFY(gave(unlockCompany(controlDatabase(), 1), Unlocking::Unlocked));
        // The old journal is written back beside the slot after the unlock. The next open into
        // that slot must not play it.
        QVERIFY(dv::writeFileAtomic(journal, journalBytes));

        expectOwnRowsInSlot(2, slot);
    }

    // A state that is neither "LIBRE" nor "EN USO" cannot be opened; the
    // unlock frees it.
    void unlockFreesACompanyWithoutAValidState_data() {
        QTest::addColumn<QVariant>("value");
        // ESTADO values that are neither "LIBRE" nor "EN USO": NULL, empty text and other text.
        QTest::newRow("null") << QVariant();
        QTest::newRow("empty") << QVariant(QString());
        QTest::newRow("other text") << QVariant(QStringLiteral("BLOQUEADA"));
    }
    void unlockFreesACompanyWithoutAValidState() {
        QFETCH(QVariant, value);
        QVERIFY(exec(QStringLiteral("UPDATE T_Empresas SET ESTADO = ? WHERE COD_EMP = 1"), {value}));
        const QByteArray companyBefore = bytesOf(QStringLiteral("1.MDB"));
        // UnlockedNoSlot frees such a company without touching its file, and it then opens.
        QVERIFY(gave(unlockCompany(controlDatabase(), 1), Unlocking::UnlockedNoSlot));
        QCOMPARE(estado(1), QStringLiteral("LIBRE"));
        QCOMPARE(bytesOf(QStringLiteral("1.MDB")), companyBefore);
        QVERIFY(succeeded(openCompany(controlDatabase(), 1)));
    }

    // A company file that is no company database is refused at opening,
    // and nothing changes.
    void openRefusesAFileThatIsNoCompanyDatabase_data() {
        QTest::addColumn<QByteArray>("content");
        // Rows "truncated" and "other" are placeholders that the test replaces with real bytes
        // below. Empty and repeated garbage text are written as they are.
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("garbage") << QByteArray("esto no es una base de datos").repeated(200);
        QTest::newRow("truncated") << QByteArray("truncated");
        QTest::newRow("other database") << QByteArray("other");
    }
    void openRefusesAFileThatIsNoCompanyDatabase() {
        QFETCH(QByteArray, content);
        const QString company = dv::resolvePath(QStringLiteral("1.MDB"));
        // No connection may hold the company's file while it is overwritten.
        dv::closeAllDatabases();
        if (content == "truncated") {
            content = bytesOf(QStringLiteral("1.MDB"));
            // The real file cut to half its size.
            content.truncate(content.size() / 2);
        } else if (content == "other") {
            // The control database: sound, but holds no company.
            content = bytesOf(dv::dataLinkTarget(QStringLiteral("Empresas.udl")));
            QVERIFY(!content.isEmpty());
        }
        QVERIFY(dv::writeFileAtomic(company, content));
        const QString before = controlSnapshot();
        const QByteArray workingBefore = bytesOf(QStringLiteral("ACCESO1.MDB"));
        const OpenResult r = openCompany(controlDatabase(), 1);
        // NotACompany, with a cause. The control snapshot, the file and slot 1's working copy all
        // stay as they were.
        QVERIFY(r.is(OpenRefusal::NotACompany));
        QVERIFY(!dv::cause(r.outcome()).isEmpty());
        QCOMPARE(controlSnapshot(), before);
        QCOMPARE(bytesOf(QStringLiteral("1.MDB")), content);
        QCOMPARE(bytesOf(QStringLiteral("ACCESO1.MDB")), workingBefore);
        QVERIFY(!state().companyOpen());
    }

    // Names in the control database are not trusted: a slot whose names are
    // not the program's own is refused, and nothing is written anywhere.
    void openRefusesSlotNamesOutsideTheProgramFolder_data() {
        // Each row gives slot 1 a new access name and working-copy name.
        QTest::addColumn<QString>("access");
        QTest::addColumn<QString>("copy");
        // A relative climb out of the folder, an absolute path, the name of another company's
        // file, a slot named like a company, and a slot in the parent folder.
        QTest::newRow("relative way out") << QStringLiteral("ACCESO1.UDL") << QStringLiteral("../../fuera/x");
        QTest::newRow("absolute path") << QStringLiteral("ACCESO1.UDL") << QStringLiteral("ABSOLUTE");
        QTest::newRow("another company's file") << QStringLiteral("ACCESO1.UDL") << QStringLiteral("2");
        QTest::newRow("slot named as a company") << QStringLiteral("2.UDL") << QStringLiteral("2");
        QTest::newRow("slot outside") << QStringLiteral("../ACCESO1.UDL") << QStringLiteral("../ACCESO1");
    }
    void openRefusesSlotNamesOutsideTheProgramFolder() {
        QFETCH(QString, access);
        QFETCH(QString, copy);
        QTemporaryDir outside;
        // "ABSOLUTE" becomes a path inside a temporary folder outside the program folder.
        if (copy == QLatin1String("ABSOLUTE")) copy = outside.path() + QStringLiteral("/x");
        QVERIFY(addCompany(2, QStringLiteral("OTRA EMPRESA")));
        // Rewrites slot 1's F_ACCESS and F_COPIA in one statement.
        QVERIFY(exec(
            QStringLiteral("UPDATE T_Accesos SET F_ACCESS = ?, F_COPIA = ? WHERE F_ACCESS = 'ACCESO1.UDL'"),
            {access, copy}));
        const QString before = controlSnapshot();
        const QByteArray otherBefore = bytesOf(QStringLiteral("2.MDB"));
        // The parent folder's entries are listed first to detect anything created there.
        const QStringList parentBefore = QDir(folder_->path() + QStringLiteral("/..")).entryList();
        const OpenResult r = openCompany(controlDatabase(), 1);
        // BadName with a cause. Company 2's file, the outside folder and the control database stay
        // unchanged.
        QVERIFY(r.is(OpenRefusal::BadName));
        QVERIFY(!dv::cause(r.outcome()).isEmpty());
        QCOMPARE(controlSnapshot(), before);
        QCOMPARE(bytesOf(QStringLiteral("2.MDB")), otherBefore);
        QVERIFY(QDir(outside.path()).isEmpty());
        // Other test programs running beside this one make their own folders
        // there; nothing else may appear.
        for (const QString& name : QDir(folder_->path() + QStringLiteral("/..")).entryList()) {
            if (!parentBefore.contains(name))
                QVERIFY2(name.startsWith(QLatin1String("tst_")), qPrintable(name));
        }
        QVERIFY(!state().companyOpen());
    }

    // No copy writes through a symbolic link: not at opening (the working
    // copy), not at closing (the company's file).
    void copiesNeverWriteThroughASymlink() {
        QTemporaryDir outside;
        // A file outside the program folder whose bytes must never change.
        const QString victim = outside.path() + QStringLiteral("/ajeno.db");
        QVERIFY(dv::writeFileAtomic(victim, "un archivo de fuera"));
        const QString slotCopy = dv::resolvePath(QStringLiteral("ACCESO1.MDB"));
        dv::closeAllDatabases();
        // Slot 1's working copy becomes a symbolic link to that file.
        QVERIFY(QFile::remove(slotCopy));
        QVERIFY(QFile::link(victim, slotCopy));
        // The open is refused as BadName and the company stays "LIBRE". The link still shows the
        // outside file's bytes.
        QVERIFY(openCompany(controlDatabase(), 1).is(OpenRefusal::BadName));
        QCOMPARE(estado(1), QStringLiteral("LIBRE"));
        QCOMPARE(bytesOf(QStringLiteral("ACCESO1.MDB")), QByteArray("un archivo de fuera"));
        // The link is removed so the next open can make a normal working copy.
        QVERIFY(QFile::remove(slotCopy));

        QVERIFY(succeeded(openCompany(controlDatabase(), 1)));
        const QString company = dv::resolvePath(QStringLiteral("1.MDB"));
        // After a normal open, the company's own file is moved aside and replaced by a link to the
        // outside file.
        QVERIFY(QFile::rename(company, outside.path() + QStringLiteral("/guardado.bin")));
        QVERIFY(QFile::link(victim, company));
        // The close refuses to copy back through the link: the link stays, the outside bytes are
        // unchanged, and the company stays "EN USO".
        QVERIFY(closeCompany(controlDatabase()).is(CloseRefusal::CopyBackFailed));
        QVERIFY(QFileInfo(company).isSymLink());
        QCOMPARE(bytesOf(QStringLiteral("1.MDB")), QByteArray("un archivo de fuera"));
        QCOMPARE(estado(1), QStringLiteral("EN USO"));
    }

    // Two compactions at once: while company 2's compaction is between its
    // copy and its rename, company 3's runs whole. Each keeps its own data.
    void twoCompactionsAtOnceKeepEachCompanyItsOwn() {
        // Two companies with markers of their own, to show no data crosses between them.
        QVERIFY(addCompany(2, QStringLiteral("DOS")));
        QVERIFY(addCompany(3, QStringLiteral("TRES")));
        QVERIFY(putMarker(QStringLiteral("2.MDB"), QStringLiteral("dos")));
        QVERIFY(putMarker(QStringLiteral("3.MDB"), QStringLiteral("tres")));
        bool inner = false;
        // Starts as a failure so a hook that never ran cannot look like success.
        dv::Outcome innerOutcome = dv::Outcome::failure(QStringLiteral("no ha corrido"));
        // The hook is called at named steps of company operations. At the first CompactionWritten
        // it runs a whole compaction of company 3 inside company 2's.
        setCompanyStepHookForTesting([&](CompanyStep step) {
            // Setting inner before the nested call stops company 3's own CompactionWritten step
            // from starting a third compaction.
            if (step != CompanyStep::CompactionWritten || inner) return;
            inner = true;
            innerOutcome = compactCompany(controlDatabase(), 3);
        });
        const dv::Outcome outer = compactCompany(controlDatabase(), 2);
        // The hook is removed so no later call in the process runs it.
        setCompanyStepHookForTesting({});
        QVERIFY(inner);
        QVERIFY(succeeded(innerOutcome));
        // The outer compaction succeeded too, and each file holds only its own marker.
        QVERIFY2(outer, qPrintable(dv::cause(outer)));
        QVERIFY(hasMarker(QStringLiteral("2.MDB"), QStringLiteral("dos")));
        QVERIFY(!hasMarker(QStringLiteral("2.MDB"), QStringLiteral("tres")));
        QVERIFY(hasMarker(QStringLiteral("3.MDB"), QStringLiteral("tres")));
        QVERIFY(!hasMarker(QStringLiteral("3.MDB"), QStringLiteral("dos")));
    }

    // A file put in place of the compaction's own temporary file, even one
    // with the same tables and rows, is never renamed over the company.
    void compactionRenamesOnlyTheFileItWrote() {
        QVERIFY(addCompany(2, QStringLiteral("DOS")));
        QVERIFY(addCompany(3, QStringLiteral("TRES")));
        QVERIFY(putMarker(QStringLiteral("2.MDB"), QStringLiteral("dos")));
        QVERIFY(putMarker(QStringLiteral("3.MDB"), QStringLiteral("tres")));
        const QByteArray before = bytesOf(QStringLiteral("2.MDB"));
        // At the write step, the compaction's temporary file is swapped for a copy of company 3's
        // file: the same tables, different data.
        setCompanyStepHookForTesting([&](CompanyStep step) {
            if (step != CompanyStep::CompactionWritten) return;
            const QStringList temps =
                QDir(folder_->path()).entryList({QStringLiteral("TEMPDB-*.mdb")}, QDir::Files);
            // The temporary name carries a suffix after "TEMPDB-", and exactly one such file
            // exists at that point.
            QCOMPARE(temps.size(), 1);
            const QString temp = folder_->path() + QLatin1Char('/') + temps.first();
            QVERIFY(QFile::remove(temp));
            QVERIFY(QFile::copy(dv::resolvePath(QStringLiteral("3.MDB")), temp));
        });
        const dv::Outcome r = compactCompany(controlDatabase(), 2);
        setCompanyStepHookForTesting({});
        // Failed: the swapped file is not renamed over 2.MDB, whose bytes stay the same, and the
        // company stays "LIBRE".
        QVERIFY(r.is(CompactRefusal::Failed));
        QCOMPARE(bytesOf(QStringLiteral("2.MDB")), before);
        QCOMPARE(estado(2), QStringLiteral("LIBRE"));
    }

    // A register that cannot be read is a failed compaction, not a company
    // that is gone, and the company's file stays as it was.
    void compactionOnAnUnreadableRegisterFails() {
        const QByteArray before = bytesOf(QStringLiteral("1.MDB"));
        {
            // Reads of T_Empresas fail while this object lives.
            dvtest::FailingReads failing(controlDatabase(), QStringLiteral("T_Empresas"));
            QVERIFY(failing.ok());
            const dv::Outcome r = compactCompany(controlDatabase(), 1);
            // Reported as Failed, not as a missing company. fullText is shown otherwise.
            QVERIFY2(r.is(CompactRefusal::Failed), qPrintable(dv::fullText(r)));
        }
        QCOMPARE(bytesOf(QStringLiteral("1.MDB")), before);
        QCOMPARE(estado(1), QStringLiteral("LIBRE"));
    }

    // The control database is the program folder's own file: a data link
    // naming one elsewhere, or a link leading out, is refused, and nothing
    // is written there.
    void controlDatabaseOutsideTheFolderIsRefused_data() {
        // Ways the data link can lead away from the folder's own Empresas.mdb: the parent folder,
        // an absolute path, a subfolder, or a symbolic link.
        QTest::addColumn<QString>("how");
        QTest::newRow("parent folder") << QStringLiteral("../");
        QTest::newRow("absolute path") << QStringLiteral("absolute");
        QTest::newRow("subfolder") << QStringLiteral("sub/");
        QTest::newRow("symbolic link") << QStringLiteral("link");
    }
    void controlDatabaseOutsideTheFolderIsRefused() {
        QFETCH(QString, how);
        QTemporaryDir outside;
        // Company 1 is locked in slot 1, so an unlock would have work to do if it reached the
        // foreign database.
        QVERIFY(exec(QStringLiteral("UPDATE T_Empresas SET ESTADO = 'EN USO' WHERE COD_EMP = 1")));
        QVERIFY(
            exec(QStringLiteral("UPDATE T_Accesos SET DB_FILE = '1.MDB' WHERE F_ACCESS = 'ACCESO1.UDL'")));
        // The folder's own control database, copied to make the foreign one.
        const QString own = dv::resolvePath(QStringLiteral("Empresas.mdb"));
        dv::closeAllDatabases();
        // Someone else's database, the same tables in it.
        const QString parent = QFileInfo(folder_->path()).absolutePath();
        // The sibling in the parent folder is named "tst_ajena-" plus the program folder's name.
        // The other cases use "sub/x.mdb" or x.mdb in the temporary folder.
        const QString target = how == QLatin1String("../") ? parent + QStringLiteral("/tst_ajena-") +
                                                                 QFileInfo(folder_->path()).fileName()
                               : how == QLatin1String("sub/") ? folder_->path() + QStringLiteral("/sub/x.mdb")
                                                              : outside.filePath(QStringLiteral("x.mdb"));
        // Makes the subfolder for the "sub/" case; the other parents already exist.
        QDir().mkpath(QFileInfo(target).absolutePath());
        // The foreign file has the same tables and rows, so only its location can cause the
        // refusal.
        QVERIFY(QFile::copy(own, target));
        const QByteArray targetBefore = bytesOf(target);
        QString named;
        // For "link", the own file is replaced by a link to the foreign copy, and the data link
        // keeps naming "Empresas.mdb".
        if (how == QLatin1String("link")) {
            QVERIFY(QFile::remove(own));
            QVERIFY(QFile::link(target, own));
            named = QStringLiteral("Empresas.mdb");
        } else {
            // Otherwise, the data link names the absolute target, or the relative prefix plus the
            // file name, such as "sub/x.mdb".
            named = how == QLatin1String("absolute") ? target : how + QFileInfo(target).fileName();
        }
        QVERIFY(dv::writeDataLink(folder_->file(QStringLiteral("Empresas.udl")), named));

        // controlDatabasePath fails with a message naming what the data link says, and
        // controlDatabase() is invalid.
        const dv::Result<QString> path = controlDatabasePath();
        QVERIFY(!path);
        QVERIFY2(path.message().contains(named), qPrintable(path.message()));
        QVERIFY(!controlDatabase().isValid());
        // Unlock and open report a control error and compaction fails, with none of them opening
        // the foreign file for writing.
        QVERIFY(unlockCompany(controlDatabase(), 1).is(UnlockRefusal::ControlError));
        QVERIFY(openCompany(controlDatabase(), 1).is(OpenRefusal::ControlError));
        QVERIFY(compactCompany(controlDatabase(), 1).is(CompactRefusal::Failed));
        dv::closeAllDatabases();
        // The foreign copy's bytes are unchanged. The one in the parent folder is removed by hand
        // because no temporary folder owns it.
        QCOMPARE(bytesOf(target), targetBefore);
        if (how == QLatin1String("../")) QFile::remove(target);
    }

    // What a copy of the program that died during a company copy left is
    // removed, but never a copy another running copy is still writing.
    void abandonedCopiesGoButNotOneBeingWritten() {
        // All connections are closed before a child process starts copying.
        dv::closeAllDatabases();
        QProcess child;
        // The child stops in the middle of copying the company and reports the path it is writing.
        child.start(QStringLiteral(DV_OPEN_COMPANY_EXE),
                    {folder_->path(), QStringLiteral("1"), QStringLiteral("--stop-in-copy")});
        QVERIFY(child.waitForStarted());
        QVERIFY(child.waitForReadyRead(60000));
        const QList<QByteArray> said = child.readLine().trimmed().split(' ');
        QCOMPARE(said.value(0), QByteArray("copying"));
        const QString writing = QFile::decodeName(said.value(1));
        // The copy being written is a hidden file whose name starts with ".ACCESO".
        QVERIFY(QFileInfo(writing).fileName().startsWith(QLatin1String(".ACCESO")));
        // Others that died long ago, one that has only just been made, and
        // files that are none of these.
        auto put = [&](const QString& name, qint64 ageSeconds) {
            const QString path = folder_->path() + QLatin1Char('/') + name;
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly) || f.write("SQLite format 3") < 0) return false;
            f.close();
            return ageSeconds == 0 || setAge(path, ageSeconds);
        };
        // Two hours old: a copy, its journal and a numbered temporary compaction file. Also kept
        // as controls: a fresh copy, an old file of another kind, and a plain TEMPDB.mdb.
        QVERIFY(put(QStringLiteral(".1.MDB.a1B2c3"), 7200));
        QVERIFY(put(QStringLiteral(".1.MDB.a1B2c3-journal"), 7200));
        QVERIFY(put(QStringLiteral("TEMPDB-Zz9Yy8.mdb"), 7200));
        QVERIFY(put(QStringLiteral(".2.MDB.q1w2e3"), 0));
        QVERIFY(put(QStringLiteral(".notas.txt.abcdef"), 7200));
        QVERIFY(put(QStringLiteral("TEMPDB.mdb"), 7200));
        // The running child's copy is aged too, so age alone cannot spare it.
        QVERIFY(setAge(writing, 7200));

        // Sorted so the comparison does not depend on directory order.
        QStringList removed = removeAbandonedCopies();
        removed.sort();
        // Only the old copy and the old TEMPDB- file are reported. The copy's journal goes with it
        // without being listed.
        QCOMPARE(removed,
                 (QStringList{QStringLiteral(".1.MDB.a1B2c3"), QStringLiteral("TEMPDB-Zz9Yy8.mdb")}));
        QVERIFY(!QFileInfo::exists(folder_->path() + QStringLiteral("/.1.MDB.a1B2c3-journal")));
        // The copy still being written survives despite its age, and the fresh, unrelated,
        // fixed-name and company files remain.
        QVERIFY(QFileInfo::exists(writing));
        for (const char* kept : {".2.MDB.q1w2e3", ".notas.txt.abcdef", "TEMPDB.mdb", "1.MDB"})
            QVERIFY2(QFileInfo::exists(folder_->path() + QLatin1Char('/') + QLatin1String(kept)), kept);

        // Once its writer is gone, its copy is a leftover like the others.
        child.kill();
        // After the child has ended, the same file is reported and removed on the next pass.
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(removeAbandonedCopies(), QStringList{QFileInfo(writing).fileName()});
        QVERIFY(!QFileInfo::exists(writing));
    }

    // A full disk while a company is compacted or created says so in Spanish.
    void fullDiskDuringCompactionOrCreation() {
        const QByteArray before = bytesOf(QStringLiteral("1.MDB"));
        dv::Outcome compacted;
        dv::Outcome created;
        {
            // Writes fail as if the disk were full once about a third of the company file's size
            // has been written. This lasts until the block ends.
            const DiskFullAfter full(before.size() / 3);
            compacted = compactCompany(controlDatabase(), 1);
            created = createCompanyDatabase(folder_->path() + QStringLiteral("/9.MDB"));
        }
        // Compaction fails with the Spanish full-disk cause, and the company's file and state are
        // untouched.
        QVERIFY(compacted.is(CompactRefusal::Failed));
        QCOMPARE(dv::cause(compacted), QStringLiteral("No queda espacio en el disco"));
        QCOMPARE(bytesOf(QStringLiteral("1.MDB")), before);
        QCOMPARE(estado(1), QStringLiteral("LIBRE"));
        // Creating a company fails with the same cause and leaves neither 9.MDB nor any TEMPDB
        // file behind.
        QVERIFY(!created);
        QCOMPARE(dv::cause(created), QStringLiteral("No queda espacio en el disco"));
        QVERIFY(!QFileInfo::exists(folder_->path() + QStringLiteral("/9.MDB")));
        QVERIFY(QDir(folder_->path()).entryList({QStringLiteral("TEMPDB*")}, QDir::Files).isEmpty());
    }

    void versionFile_data() {
        // An empty value means no file is written before the call.
        QTest::addColumn<QByteArray>("existing");  // empty: no file
        QTest::addColumn<int>("outcome");
        // A missing file is Created. Another version or an empty line is Rewritten, and the same
        // quoted version line with CRLF is Unchanged.
        QTest::newRow("missing") << QByteArray() << int(VersionFile::Created);
        QTest::newRow("other version") << QByteArray("\"VERSION=0.9\"\r\n") << int(VersionFile::Rewritten);
        QTest::newRow("same version") << QByteArray("\"VERSION=2.1.0\"\r\n") << int(VersionFile::Unchanged);
        QTest::newRow("empty file") << QByteArray("\r\n") << int(VersionFile::Rewritten);
    }
    void versionFile() {
        QFETCH(QByteArray, existing);
        QFETCH(int, outcome);
        const QString path = folder_->path() + QStringLiteral("/version.txt");
        // Removes any version.txt the folder already has, so each row starts from its own content.
        QFile::remove(folder_->file(QStringLiteral("version.txt")));
        if (!existing.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(existing);
        }
        // The modification time before the call; for the "missing" row there is no file yet.
        const QDateTime before = QFileInfo(path).lastModified();
        // keepVersionFile is called with version "2.1.0".
        const auto kept = keepVersionFile(folder_->path(), QStringLiteral("2.1.0"));
        QVERIFY(succeeded(kept));
        QCOMPARE(int(*kept), outcome);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Whatever was there, the file ends up holding the version line with CRLF.
        QCOMPARE(f.readAll(), QByteArray("\"VERSION=2.1.0\"\r\n"));
        // When nothing changed, the file was not written again, so its modification time is the
        // same.
        if (outcome == int(VersionFile::Unchanged)) QCOMPARE(QFileInfo(path).lastModified(), before);
    }

    // Two copies of the program on one folder open the same company at the
    // same moment: exactly one wins, and exactly one slot names the company.
    void twoProcessesOpeningTheSameCompany() {
        // Four rounds, each with its own go file, so a file from an earlier round cannot release
        // the children early.
        for (int round = 0; round < 4; ++round) {
            const QString go = folder_->path() + QStringLiteral("/go%1").arg(round);
            QProcess a, b;
            for (QProcess* p : {&a, &b}) {
                // Both children get the folder, company 1 and the go file's path.
                p->start(QStringLiteral(DV_OPEN_COMPANY_EXE), {folder_->path(), QStringLiteral("1"), go});
                QVERIFY(p->waitForStarted());
            }
            // Each child reports "ready" before the go file is made, so both are waiting when it
            // appears.
            for (QProcess* p : {&a, &b}) {
                QVERIFY(p->waitForReadyRead(30000));
                QCOMPARE(p->readLine().trimmed(), QByteArray("ready"));
            }
            // Creating the go file is the signal for both children to open at once.
            QFile(go).open(QIODevice::WriteOnly);
            for (QProcess* p : {&a, &b}) QVERIFY(p->waitForFinished(60000));
            const QByteArray outA = a.readAllStandardOutput().trimmed();
            const QByteArray outB = b.readAllStandardOutput().trimmed();
            // One child must print "Opened …" and the other "InUse". Both outputs are shown if
            // not.
            const int opened = int(outA.startsWith("Opened ")) + int(outB.startsWith("Opened "));
            const int refused = int(outA == "InUse") + int(outB == "InUse");
            QVERIFY2(opened == 1 && refused == 1, (outA + " / " + outB).constData());
            // The company is "EN USO" and exactly one slot names it.
            QCOMPARE(estado(1), QStringLiteral("EN USO"));
            QCOMPARE(slotsNaming(QStringLiteral("1.MDB")), 1);
            // The winner ended without closing: free the company for the next round.
            QVERIFY(gave(unlockCompany(controlDatabase(), 1), Unlocking::Unlocked));
        }
    }
};

DV_TEST_CLASS(TestCompanies)
#include "tst_companies.moc"
