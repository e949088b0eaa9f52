/*
 * Runs the backup-to-server and restore-from-server paths end to end against a local FTP test
 * server started with pyftpdlib, using a fresh temporary program folder for each test. Before
 * every test, init builds a new program folder, server root, scratch folder and server, points the
 * network settings at that server and stores company 1's FTP account. Each test queues the boxes
 * it expects, with their answers, before calling backupToServer or restoreFromServer, and
 * afterwards checks that no other box appeared. The wait hooks write into members that init
 * resets. The archiver runs through a shell spy that logs its arguments before calling the real
 * 7za.
 */
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "BackupTestHelpers.h"
#include "platform/Database.h"
#include "platform/Files.h"
#include "platform/TextFile.h"
#include "shell/Backup.h"
#include "shell/BackupArchive.h"
#include "shell/FtpTransfer.h"
#include "shell/NetworkSettings.h"
#include "shell/ProgramState.h"
#include "support/Fixtures.h"
#include "support/TestMain.h"
#include "support/TestServers.h"

using namespace dunvar;
using backuptest::setFtpAccount;
using dv::MsgIcon;
using dv::MsgResult;

namespace {

// The same name starts the test server and is stored as the company's FTP account, so logins
// succeed unless a test changes one side.
const QString kUser = QStringLiteral("empresa1");
const QString kPassword = QStringLiteral("Clave 1\"x");  // a blank and a quote, which a shell would mangle

// SHA-256 of the whole file, read into memory at once. A missing or unreadable file gives an empty
// array, so two such files compare equal.
QByteArray fileHash(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The control database, reached through the data link Empresas.udl; the tests read and update its
// T_Empresas table, which holds each company's name and ESTADO.
QSqlDatabase controlDb() {
    return dv::databaseForLink(QStringLiteral("Empresas.udl"));
}

// Both fallbacks end in an empty QVariant, so a failed query or a missing row gives an empty
// string instead of failing here.
QString companyName() {
    return dv::sqlValue(controlDb(), QStringLiteral("SELECT NOMBRE_EMP FROM T_Empresas WHERE COD_EMP = 1"))
        .valueOr({})
        .value_or(QVariant())
        .toString();
}

// On error the fallback gives -1, which no real count can equal. The database is closed before
// returning, so no connection to the file outlives the call.
int customerCount(const QString& dbFile) {
    const int n = dv::sqlValue(dv::database(dbFile), QStringLiteral("SELECT COUNT(*) FROM T_Clientes"))
                      .valueOr({})
                      .value_or(QVariant(-1))
                      .toInt();
    dv::closeDatabase(dbFile);
    return n;
}

}  // namespace

class TestBackup : public QObject {
    Q_OBJECT

    std::unique_ptr<dvtest::TempProgramFolder> folder_;
    // The folder the FTP server serves. Uploads are checked, and files for a restore are planted,
    // directly on disk through onServer.
    std::unique_ptr<QTemporaryDir> serverRoot_;
    // Holds the archiver spy and its argument log, certificates, and local files for direct
    // transfers.
    std::unique_ptr<QTemporaryDir> scratch_;
    std::unique_ptr<dvtest::FtpTestServer> server_;
    // Filled by the hooks: one title for each beginWait and one count for each endWait. Together
    // they show whether a wait window was opened and closed exactly once.
    QStringList waitTitles_;
    int waitEnds_ = 0;

    // The lambdas capture this, so they are valid only while the test object lives; backupToServer
    // and restoreFromServer call them around their transfers.
    BackupHooks hooks() {
        BackupHooks h;
        h.beginWait = [this](const QString& t) { waitTitles_ << t; };
        h.endWait = [this] { ++waitEnds_; };
        return h;
    }
    // The path a file of this name has on the server side.
    QString onServer(const QString& name) const { return QDir(serverRoot_->path()).filePath(name); }
    // Company 1's database file: the file a restore replaces and that the tests hash to prove it
    // unchanged.
    QString companyFile() const { return dv::resolvePath(QStringLiteral("1.MDB")); }

    // Points the settings at the test server; the archiver goes through a spy
    // that records its command line before running the real one.
    void useServer(const QString& hostPort, const QString& caFile = {}) {
        NetworkSettings s = networkSettings();
        const int colon = hostPort.lastIndexOf(QLatin1Char(':'));
        s.ftpHost = hostPort.left(colon);
        s.ftpPort = hostPort.mid(colon + 1).toInt();
        s.ftpCaFile = caFile;
        s.ftpAllowPlain = caFile.isEmpty();  // the test server speaks TLS only when given a certificate
        s.archiver = spyArchiver();
        // A failed QVERIFY here returns only from this helper. The failure is still recorded, but
        // the calling test carries on.
        QVERIFY(saveNetworkSettings(s));
    }
    // Each archiver call appends to this log, so it gathers the arguments of every backup made
    // during a test.
    QString spyLog() const { return QDir(scratch_->path()).filePath(QStringLiteral("argv.log")); }
    // The script is written only when it does not yet exist in this scratch folder, so it is
    // created once per test.
    QString spyArchiver() const {
        const QString path = QDir(scratch_->path()).filePath(QStringLiteral("7za-spy"));
        if (!QFile::exists(path)) {
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            // printf '%s\n' "$@" writes each argument on its own line. exec then hands the same
            // arguments to the real 7za found on PATH, so the archive is made as usual.
            f.write("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + spyLog().toUtf8() + "'\nexec 7za \"$@\"\n");
            f.close();
            // Owner execute permission lets the settings' archiver run the script directly.
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        return path;
    }

    // A backup answered Yes, whose last box must say `last`.
    void sendBackupExpecting(dvtest::ScriptedDialogsScope& dlg, const QString& last) {
        // The boxes must come in this order: the start notice, the send question, then the result.
        // The texts given are parts of the full messages.
        dlg->answer(MsgResult::Ok, QStringLiteral("Va a empezar"));
        dlg->answer(MsgResult::Yes, QStringLiteral("¿Desea enviar"));
        dlg->answer(MsgResult::Ok, last);
        backupToServer(QStringLiteral("1"), companyName(), hooks());
        DV_VERIFY_NO_UNEXPECTED(dlg);
        // pending() of 0 means every queued answer was used up, so each expected box really
        // appeared.
        QCOMPARE(dlg->pending(), 0);
    }

    // A backup made the real way and left on the server.
    // A restore leaves neither the encrypted archive nor its information
    // file in the program folder.
    bool noDownloadLeft() const {
        // Looks in the program folder itself, where a backup leaves its archive and information
        // file. Any name left behind is printed with qWarning before returning false, so the
        // failing QVERIFY shows which one.
        for (const char* name : {"1.zip", "info_1.txt"}) {
            if (QFileInfo::exists(folder_->path() + QLatin1Char('/') + QLatin1String(name))) {
                qWarning("%s se ha quedado en la carpeta del programa", name);
                return false;
            }
        }
        return true;
    }

    // After checking the archive reached the server, clear() empties both the script and what
    // shown() had recorded. The caller's next step therefore starts with an empty record.
    void backupOnce(dvtest::ScriptedDialogsScope& dlg) {
        sendBackupExpecting(dlg, QStringLiteral("Archivo/s subido/s correctamente"));
        QVERIFY(QFile::exists(onServer(QStringLiteral("1.zip"))));
        dlg->clear();
    }

private slots:
    void initTestCase() {
        // Every test needs the FTP server, so the whole class is skipped without pyftpdlib.
        if (!dvtest::pyftpdlibAvailable()) QSKIP("pyftpdlib is not installed");
    }

    void init() {
        folder_ = std::make_unique<dvtest::TempProgramFolder>();
        QVERIFY2(folder_->ok(), qPrintable(folder_->error()));
        serverRoot_ = std::make_unique<QTemporaryDir>();
        scratch_ = std::make_unique<QTemporaryDir>();
        server_ = std::make_unique<dvtest::FtpTestServer>();
        // The server gets the same user and password that init stores as the account, so the
        // backup's login matches.
        QVERIFY2(server_->start(serverRoot_->path(), kUser, kPassword), qPrintable(server_->error()));
        // Must follow the creation of scratch_, because useServer writes the archiver spy there.
        useServer(server_->hostPort());
        QVERIFY(setFtpAccount(QStringLiteral("1"), kUser, kPassword));
        // The test object lives across tests, so the hook records are reset here.
        waitTitles_.clear();
        waitEnds_ = 0;
    }

    void cleanup() {
        // The server is stopped before the folder is dropped. serverRoot_ and scratch_ stay until
        // the next init replaces them.
        server_.reset();
        folder_.reset();
    }

    // Deleting the settings file makes networkSettings write a new one with defaults: port 21,
    // archiver 7za, and both the FTP and web server keys. A host saved as an ftp URL with a
    // trailing slash then reads back through ftpServer() as bare host:port.
    void settingsWrittenWithDefaultsOnFirstUse() {
        QFile::remove(dv::resolvePath(kSettingsFile));
        const NetworkSettings s = networkSettings();
        QVERIFY(QFile::exists(dv::resolvePath(kSettingsFile)));
        QCOMPARE(s.ftpPort, 21);
        QVERIFY(!s.ftpHost.isEmpty());
        QCOMPARE(s.archiver, QStringLiteral("7za"));
        QVERIFY(s.versionUrl().endsWith(QStringLiteral("/web/descargas/version.txt")));
        const QString text = dv::readTextLines(dv::resolvePath(kSettingsFile))->join(QLatin1Char('\n'));
        QVERIFY(text.contains(QStringLiteral("ServidorFTP=")));
        QVERIFY(text.contains(QStringLiteral("ServidorWeb=")));

        NetworkSettings written = s;
        written.ftpHost = QStringLiteral("ftp://copias.example.com/");
        written.ftpPort = 2121;
        QVERIFY(saveNetworkSettings(written));
        QCOMPARE(networkSettings().ftpServer(), QStringLiteral("copias.example.com:2121"));
    }

    // Checks the whole upload: the information file, the archive on the server matching the local
    // one, a single wait window, AES-256 encryption, and the password absent from the archiver's
    // arguments and every box. A second backup must then replace the first.
    void backupYesSendsInfoAndEncryptedArchive() {
        dvtest::ScriptedDialogsScope dlg;
        const QString name = companyName();
        backupOnce(dlg);
        // The information file: the name in quotes and today's date.
        const auto info = dv::readTextLines(onServer(QStringLiteral("info_1.txt")));
        QVERIFY(info);
        // The name is in double quotes and the date is in ISO form between hashes, #YYYY-MM-DD#.
        // This is the same form the restore question shows.
        QCOMPARE(info->value(0), QLatin1Char('"') + name + QLatin1Char('"'));
        QCOMPARE(info->value(1),
                 QLatin1Char('#') + QDate::currentDate().toString(Qt::ISODate) + QLatin1Char('#'));
        QVERIFY(!QFile::exists(onServer(QStringLiteral("1.zip.part"))));
        // The local archive stays; the one on the server is the same.
        QCOMPARE(fileHash(onServer(QStringLiteral("1.zip"))),
                 fileHash(dv::resolvePath(QStringLiteral("1.zip"))));
        QCOMPARE(waitTitles_,
                 QStringList{QStringLiteral("Espere mientras se suben los datos al servidor......")});
        QCOMPARE(waitEnds_, 1);
        // CFG_FILE holds a company's file while it is open and is empty otherwise, so the backup
        // must leave no company open.
        QVERIFY(state().CFG_FILE.isEmpty());

        // AES-256, and the password never on the archiver's command line.
        QProcess list;
        // "7za l -slt" prints one field per line, naming the method (AES-256) and marking
        // encrypted entries with "Encrypted = +".
        list.start(QStringLiteral("7za"),
                   {QStringLiteral("l"), QStringLiteral("-slt"), onServer(QStringLiteral("1.zip"))});
        QVERIFY(list.waitForFinished(30000));
        const QString listing = QString::fromUtf8(list.readAll());
        QVERIFY2(listing.contains(QStringLiteral("AES-256")), qPrintable(listing));
        QVERIFY(listing.contains(QStringLiteral("Encrypted = +")));
        QFile log(spyLog());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString argv = QString::fromUtf8(log.readAll());
        QVERIFY(argv.contains(QStringLiteral("-mem=AES256")));
        QVERIFY(!argv.contains(kPassword));
        // kPassword starts with "Clave" and holds a blank and a quote. Also searching for that
        // prefix catches the password split at the blank or re-quoted on the command line.
        QVERIFY(!argv.contains(QStringLiteral("Clave")));
        const auto shown = dlg->messageTexts();
        // Every box shown during the backup is checked, not only the last one.
        for (const QString& t : shown) QVERIFY(!t.contains(QStringLiteral("Clave")));

        // A later backup replaces the one on the server.
        const QByteArray first = fileHash(onServer(QStringLiteral("1.zip")));
        backupOnce(dlg);
        QVERIFY(fileHash(onServer(QStringLiteral("1.zip"))) != first);
        QCOMPARE(fileHash(onServer(QStringLiteral("1.zip"))),
                 fileHash(dv::resolvePath(QStringLiteral("1.zip"))));
    }

    // Answering No gives exactly two boxes, leaves the server root empty and opens no wait window.
    // The local 1.zip still exists, because the archive is made before the question is asked.
    void backupNoSendsNothing() {
        dvtest::ScriptedDialogsScope dlg;
        dlg->answer(MsgResult::Ok, QStringLiteral("Va a empezar"));
        dlg->answer(MsgResult::No, QStringLiteral("¿Desea enviar"));
        backupToServer(QStringLiteral("1"), companyName(), hooks());
        DV_VERIFY_NO_UNEXPECTED(dlg);
        QCOMPARE(dlg->shown().size(), 2);
        QVERIFY(QDir(serverRoot_->path()).isEmpty());
        QVERIFY(QFile::exists(dv::resolvePath(QStringLiteral("1.zip"))));
        QVERIFY(waitTitles_.isEmpty());
        QVERIFY(state().CFG_FILE.isEmpty());
    }

    // A failed upload is reported and nothing after it is sent: the archive
    // goes up first, so the server never holds an information file that
    // describes an archive it does not have.
    void backupUploadFailures_data() {
        QTest::addColumn<QString>("inTheWay");  // a folder where the server would put this file
        QTest::addColumn<bool>("serverDown");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("archiveSent");
        QTest::newRow("information refused")
            << "info_1.txt" << false << "No se ha podido subir el archivo de informacion" << true;
        QTest::newRow("archive refused")
            << "1.zip" << false << "No se ha podido subir el archivo de la base de datos" << false;
        QTest::newRow("server unreachable")
            << "" << true << "No se ha podido subir el archivo de la base de datos" << false;
    }
    void backupUploadFailures() {
        QFETCH(QString, inTheWay);
        QFETCH(bool, serverDown);
        QFETCH(QString, message);
        QFETCH(bool, archiveSent);
        // A directory with the file's name makes the server refuse that upload. If info_1.txt is
        // blocked, the archive still lands; if 1.zip is blocked, nothing is sent.
        if (!inTheWay.isEmpty()) QVERIFY(QDir(serverRoot_->path()).mkdir(inTheWay));
        // With the server stopped, the configured address reaches nothing, so the first upload,
        // the archive's, fails.
        if (serverDown) server_->stop();
        dvtest::ScriptedDialogsScope dlg;
        sendBackupExpecting(dlg, message);
        // Three boxes: the start notice, the send question and the critical failure, with no
        // success box after it.
        QCOMPARE(dlg->shown().size(), 3);  // no success after a failure
        QCOMPARE(dlg->shown().at(2).icon, MsgIcon::Critical);
        QCOMPARE(dlg->shown().at(2).text, message);
        QCOMPARE(QFileInfo(onServer(QStringLiteral("1.zip"))).isFile(), archiveSent);
        QVERIFY(!QFileInfo(onServer(QStringLiteral("info_1.txt"))).isFile());
        // The wait window is closed on the failure path too.
        QCOMPARE(waitEnds_, 1);
        QVERIFY(state().CFG_FILE.isEmpty());
    }

    // The password travels in the login and encrypts the archive: without
    // TLS nothing is sent unless "Dunvar.ini" allows plain FTP.
    void plainFtpOnlyWhenAllowed() {
        NetworkSettings s = networkSettings();
        // init allowed plain FTP because this server has no certificate. Turning that off must
        // make the backup fail at its first upload and leave the server empty.
        s.ftpAllowPlain = false;
        QVERIFY(saveNetworkSettings(s));
        QVERIFY(!networkSettings().ftpAllowPlain);
        dvtest::ScriptedDialogsScope dlg;
        sendBackupExpecting(dlg, QStringLiteral("No se ha podido subir el archivo de la base de datos"));
        QVERIFY(QDir(serverRoot_->path()).isEmpty());

        const QString local = QDir(scratch_->path()).filePath(QStringLiteral("datos.txt"));
        QVERIFY(dv::writeTextLines(local, {dv::quoted(QStringLiteral("hola"))}));
        // Default TransferOptions do not allow plain FTP, so a direct UploadFile is refused with a
        // message. Setting allowPlainFtp lets the same call through.
        TransferOptions options;
        const dv::Outcome refused =
            UploadFile(server_->hostPort(), kUser, kPassword, local, QStringLiteral("datos.txt"), options);
        QVERIFY(!refused);
        QVERIFY(!refused.message().isEmpty());
        QVERIFY(!QFile::exists(onServer(QStringLiteral("datos.txt"))));
        options.allowPlainFtp = true;
        const dv::Outcome sent =
            UploadFile(server_->hostPort(), kUser, kPassword, local, QStringLiteral("datos.txt"), options);
        QVERIFY2(sent, qPrintable(sent.message()));
        QVERIFY(QFile::exists(onServer(QStringLiteral("datos.txt"))));
    }

    void backupWithoutPasswordRefused() {
        // With an empty stored password, the one box about the FTP password is the only one. No
        // local 1.zip is made, so the check comes before any archiving.
        QVERIFY(setFtpAccount(QStringLiteral("1"), kUser, QString()));
        dvtest::ScriptedDialogsScope dlg;
        dlg->answer(MsgResult::Ok, QStringLiteral("contraseña FTP"));
        backupToServer(QStringLiteral("1"), companyName(), hooks());
        DV_VERIFY_NO_UNEXPECTED(dlg);
        QVERIFY(!QFile::exists(dv::resolvePath(QStringLiteral("1.zip"))));
        QVERIFY(QDir(serverRoot_->path()).isEmpty());
        QVERIFY(state().CFG_FILE.isEmpty());
    }

    void failedArchiverSendsNothing() {
        // The company's database is missing: the archiver fails and nothing
        // is asked or sent.
        QVERIFY(QFile::rename(companyFile(), companyFile() + QStringLiteral(".aparte")));
        dvtest::ScriptedDialogsScope dlg;
        dlg->answer(MsgResult::Ok, QStringLiteral("Va a empezar"));
        // No send question is scripted: after the failed archive, only the error box may appear.
        dlg->answer(MsgResult::Ok, QStringLiteral("No se ha podido crear el archivo de la copia"));
        backupToServer(QStringLiteral("1"), companyName(), hooks());
        DV_VERIFY_NO_UNEXPECTED(dlg);
        QVERIFY(QDir(serverRoot_->path()).isEmpty());
    }

    void restoreReplacesCompanyDatabase() {
        dvtest::ScriptedDialogsScope dlg;
        backupOnce(dlg);
        // The row added after the backup must be gone once the restore finishes, bringing the
        // count back to its backup-time value.
        const int before = customerCount(companyFile());
        QVERIFY(
            dv::sqlExec(dv::database(companyFile()),
                        QStringLiteral(
                            "INSERT INTO T_Clientes (COD_CLI, NOMBRE) VALUES (9999, 'DESPUES DE LA COPIA')"))
                .ok);
        dv::closeDatabase(companyFile());
        QCOMPARE(customerCount(companyFile()), before + 1);
        // Removing the local copies left by the backup forces the restore to download both files
        // from the server.
        QFile::remove(dv::resolvePath(QStringLiteral("info_1.txt")));
        QFile::remove(dv::resolvePath(QStringLiteral("1.zip")));

        // The question must quote the company's name and show the backup's date as stored in
        // info_1.txt.
        const QString question = QStringLiteral("Desea restaurar la empresa \"") + companyName() +
                                 QStringLiteral("\". La fecha de la copia es de #") +
                                 QDate::currentDate().toString(Qt::ISODate) + QLatin1Char('#');
        dlg->answer(MsgResult::Yes, question);
        dlg->answer(MsgResult::Ok, QStringLiteral("Datos descargados correctamente"));
        restoreFromServer(QStringLiteral("1"), hooks());
        DV_VERIFY_NO_UNEXPECTED(dlg);
        // backupOnce emptied shown(), so index 0 is the restore's first box.
        QCOMPARE(dlg->shown().at(0).text, question);
        QCOMPARE(customerCount(companyFile()), before);
        // Uses last() because the backup's own wait title is also in waitTitles_.
        QCOMPARE(waitTitles_.last(),
                 QStringLiteral("Espere mientras se descarga la informacion del servidor......"));
        QVERIFY(state().CFG_FILE.isEmpty());
        // Only the company file reached the program folder, and the download
        // is gone.
        const QStringList left =
            QDir(folder_->path()).entryList({QStringLiteral(".restaurar*")}, QDir::Dirs | QDir::Hidden);
        QVERIFY(left.isEmpty());
        QVERIFY(noDownloadLeft());
    }

    void restoreAnsweredNoChangesNothing() {
        dvtest::ScriptedDialogsScope dlg;
        backupOnce(dlg);
        QVERIFY(dv::sqlExec(dv::database(companyFile()),
                            QStringLiteral("INSERT INTO T_Clientes (COD_CLI, NOMBRE) VALUES (9999, 'X')"))
                    .ok);
        dv::closeDatabase(companyFile());
        // The row added after the backup must survive: answering No leaves the file's bytes as
        // they were.
        const QByteArray hash = fileHash(companyFile());
        dlg->answer(MsgResult::No, QStringLiteral("Desea restaurar la empresa"));
        restoreFromServer(QStringLiteral("1"), hooks());
        DV_VERIFY_NO_UNEXPECTED(dlg);
        QCOMPARE(fileHash(companyFile()), hash);
        // Only the backup opened a wait window; the refused restore opened none.
        QVERIFY(waitTitles_.size() == 1);  // only the backup's
        // The backup left 1.zip and info_1.txt in the program folder, so this passing shows the
        // restore removes both even when answered No.
        QVERIFY(noDownloadLeft());
    }

    void restoreFailures_data() {
        QTest::addColumn<QString>("onServer");  // what the server holds
        QTest::addColumn<bool>("asks");
        QTest::addColumn<QString>("message");
        // Only this row asks nothing, because the question needs the date read from the
        // information file.
        QTest::newRow("no information file")
            << "nothing" << false << "No se ha podido descargar el archivo de informacion";
        // "info" gets an information file but no archive: restoreFailures packs an archive only
        // for the four rows after it.
        QTest::newRow("no archive") << "info" << true
                                    << "No se ha podido descargar el archivo de la base de datos";
        QTest::newRow("wrong password") << "otherpassword" << true << "la contraseña no es correcta";
        QTest::newRow("damaged archive") << "damaged" << true << "el archivo está dañado";
        QTest::newRow("not a company database")
            << "notcompany" << true << "no contiene una base de datos de empresa";
        QTest::newRow("archive without the company")
            << "othercompany" << true << "no contiene una base de datos de empresa";
    }
    void restoreFailures() {
        QFETCH(QString, onServer);
        QFETCH(bool, asks);
        QFETCH(QString, message);
        // The fetched QString named onServer hides the member function, so the member is reached
        // through this->.
        const QString archive = this->onServer(QStringLiteral("1.zip"));
        // A fixed date in the information file lets the question be matched exactly.
        if (onServer != QLatin1String("nothing"))
            QVERIFY(dv::writeTextLines(this->onServer(QStringLiteral("info_1.txt")),
                                       {dv::quoted(companyName()), dv::quotedDate(QDate(2013, 5, 27))}));
        QTemporaryDir work;
        // createArchive packs the file with the given password. In the otherpassword row, the
        // account's password then cannot open the archive.
        auto pack = [&](const QString& file, const QString& password) {
            QVERIFY(createArchive(QStringLiteral("7za"), file, archive, password));
        };
        if (onServer == QLatin1String("otherpassword")) pack(companyFile(), QStringLiteral("otra clave"));
        if (onServer == QLatin1String("damaged")) {
            pack(companyFile(), kPassword);
            QFile f(archive);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // Overwrites 64 bytes halfway through, leaving the start and end of the archive as
            // they were.
            f.seek(f.size() / 2);
            f.write(QByteArray(64, 'X'));
        }
        if (onServer == QLatin1String("notcompany")) {
            const QString fake = QDir(work.path()).filePath(QStringLiteral("1.mdb"));
            // A file of the company's name that is no database at all.
            QFile f(fake);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("esto no es una base de datos\r\n");
            f.close();
            pack(fake, kPassword);
        }
        if (onServer == QLatin1String("othercompany")) {
            // A real company database under another company's file name; restoring company 1 must
            // not take it.
            const QString other = QDir(work.path()).filePath(QStringLiteral("2.MDB"));
            QVERIFY(QFile::copy(companyFile(), other));
            pack(other, kPassword);
        }
        // Taken before the restore; every failing row must leave these bytes unchanged.
        const QByteArray hash = fileHash(companyFile());
        dvtest::ScriptedDialogsScope dlg;
        if (asks) dlg->answer(MsgResult::Yes, QStringLiteral("La fecha de la copia es de #2013-05-27#"));
        dlg->answer(MsgResult::Ok, message);
        restoreFromServer(QStringLiteral("1"), hooks());
        DV_VERIFY_NO_UNEXPECTED(dlg);
        QCOMPARE(dlg->pending(), 0);
        QCOMPARE(dlg->shown().last().icon, MsgIcon::Critical);
        QCOMPARE(fileHash(companyFile()), hash);
        // Without an information file, the restore stops before opening its wait window. The other
        // rows open and close it once.
        QCOMPARE(waitEnds_, asks ? 1 : 0);
        QVERIFY(state().CFG_FILE.isEmpty());
        QVERIFY(noDownloadLeft());
    }

    // A disk that fills up during the restore: the step that met it says so
    // and the company's database stays as it was, byte for byte.
    void restoreOnAFullDisk_data() {
        QTest::addColumn<bool>("atTheEnd");  // the disk fills in the last kilobytes of the database
        QTest::addColumn<QString>("message");
        QTest::newRow("information file") << false
                                          << "No se ha podido descargar el archivo de informacion (No queda "
                                             "espacio en el disco)";
        QTest::newRow("company database") << true
                                          << "No se ha podido reemplazar la base de datos de la empresa (No "
                                             "queda espacio en el disco). La empresa no se ha modificado.";
    }
    void restoreOnAFullDisk() {
        QFETCH(bool, atTheEnd);
        QFETCH(QString, message);
        dvtest::ScriptedDialogsScope dlg;
        backupOnce(dlg);
        const QByteArray hash = fileHash(companyFile());
        // The question is reached only when the information file downloaded, which happens only in
        // the atTheEnd row.
        if (atTheEnd) dlg->answer(MsgResult::Yes, QStringLiteral("Desea restaurar la empresa"));
        dlg->answer(MsgResult::Ok, message);
        // A limit of 0 fails the first write, the information file download. size - 2048 lets all
        // but the last 2 KB of the database be written: a 100000-byte file gets 97952. The -1
        // after the call lifts the limit again.
        dv::setWriteLimitForTesting(atTheEnd ? QFileInfo(companyFile()).size() - 2048 : 0);
        restoreFromServer(QStringLiteral("1"), hooks());
        dv::setWriteLimitForTesting(-1);
        DV_VERIFY_NO_UNEXPECTED(dlg);
        QCOMPARE(dlg->pending(), 0);
        QCOMPARE(dlg->shown().last().text, message);
        QCOMPARE(fileHash(companyFile()), hash);
    }

    void restoreTakesOnlyTheCompanyDatabase() {
        // An archive that also holds other files, one of them named like a
        // file of the program folder: only the company's database comes out.
        QTemporaryDir work;
        const QString db = QDir(work.path()).filePath(QStringLiteral("1.MDB"));
        QVERIFY(QFile::copy(companyFile(), db));
        QVERIFY(dv::sqlExec(dv::database(db),
                            QStringLiteral("INSERT INTO T_Clientes (COD_CLI, NOMBRE) VALUES (4242, 'COPIA')"))
                    .ok);
        dv::closeDatabase(db);
        for (const QString& extra : {QStringLiteral("CONFIG.CFG"), QStringLiteral("otro.txt")}) {
            QFile f(QDir(work.path()).filePath(extra));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("intruso");
        }
        QProcess zip;
        // The working directory makes the archive's entries bare names with no folder part, like
        // those in a real backup.
        zip.setWorkingDirectory(work.path());
        // 7za is called directly so the archive can hold three named files. The zip type, AES-256
        // and the account's password make it one the restore can open.
        zip.start(QStringLiteral("7za"),
                  {QStringLiteral("a"), QStringLiteral("-tzip"), QStringLiteral("-mem=AES256"),
                   QStringLiteral("-p") + kPassword, onServer(QStringLiteral("1.zip")),
                   QStringLiteral("CONFIG.CFG"), QStringLiteral("1.MDB"), QStringLiteral("otro.txt")});
        QVERIFY(zip.waitForFinished(30000));
        QCOMPARE(zip.exitCode(), 0);
        QVERIFY(dv::writeTextLines(onServer(QStringLiteral("info_1.txt")),
                                   {dv::quoted(companyName()), dv::quotedDate(QDate(2013, 5, 27))}));
        // The program folder's CONFIG.CFG is hashed to show that the archive's file of the same
        // name does not overwrite it.
        const QByteArray config = fileHash(dv::resolvePath(QStringLiteral("CONFIG.CFG")));
        dvtest::ScriptedDialogsScope dlg;
        dlg->answer(MsgResult::Yes, QStringLiteral("#2013-05-27#"));
        dlg->answer(MsgResult::Ok, QStringLiteral("Datos descargados correctamente"));
        restoreFromServer(QStringLiteral("1"), hooks());
        DV_VERIFY_NO_UNEXPECTED(dlg);
        // Row 4242 exists only in the archived copy, so finding it proves the database came from
        // this archive.
        QCOMPARE(dv::sqlValue(dv::database(companyFile()),
                              QStringLiteral("SELECT NOMBRE FROM T_Clientes WHERE COD_CLI = 4242"))
                     .valueOr({})
                     .value_or(QVariant())
                     .toString(),
                 QStringLiteral("COPIA"));
        dv::closeDatabase(companyFile());
        QCOMPARE(fileHash(dv::resolvePath(QStringLiteral("CONFIG.CFG"))), config);
        QVERIFY(!QFile::exists(dv::resolvePath(QStringLiteral("otro.txt"))));
    }

    void missingArchiverSaysSo() {
        NetworkSettings s = networkSettings();
        // A path that does not exist makes the backup stop after the start notice, with no send
        // question.
        s.archiver = QStringLiteral("/no/existe/7za");
        QVERIFY(saveNetworkSettings(s));
        dvtest::ScriptedDialogsScope dlg;
        dlg->answer(MsgResult::Ok, QStringLiteral("Va a empezar"));
        dlg->answer(MsgResult::Ok, QStringLiteral("No se encuentra el compresor 7za"));
        backupToServer(QStringLiteral("1"), companyName(), hooks());
        DV_VERIFY_NO_UNEXPECTED(dlg);
        QVERIFY(QDir(serverRoot_->path()).isEmpty());
    }

    void restoreOfCompanyInUseRefused() {
        dvtest::ScriptedDialogsScope dlg;
        backupOnce(dlg);
        // ESTADO 'EN USO' marks company 1 in use; the restore must refuse before asking anything
        // or downloading.
        QVERIFY(dv::sqlExec(controlDb(),
                            QStringLiteral("UPDATE T_Empresas SET ESTADO = 'EN USO' WHERE COD_EMP = 1"))
                    .ok);
        QVERIFY(dv::sqlExec(dv::database(companyFile()),
                            QStringLiteral("INSERT INTO T_Clientes (COD_CLI, NOMBRE) VALUES (9999, 'X')"))
                    .ok);
        dv::closeDatabase(companyFile());
        const QByteArray hash = fileHash(companyFile());
        // Removed locally, so its absence afterwards shows nothing was downloaded.
        QFile::remove(dv::resolvePath(QStringLiteral("info_1.txt")));
        dlg->answer(MsgResult::Ok, QStringLiteral("La empresa se encuentra bloqueada o en Uso"));
        restoreFromServer(QStringLiteral("1"), hooks());
        DV_VERIFY_NO_UNEXPECTED(dlg);
        QCOMPARE(dlg->shown().size(), 1);
        QCOMPARE(dlg->shown().at(0).title, QStringLiteral("Empresa en Uso o bloqueada"));
        QCOMPARE(fileHash(companyFile()), hash);
        QVERIFY(!QFile::exists(dv::resolvePath(QStringLiteral("info_1.txt"))));
    }

    // Another copy of the program holds the control database's write lock:
    // the restore cannot hold the company row, says why, and leaves the
    // company's file as it was.
    void restoreWhileControlDatabaseLockedRefused() {
        dvtest::ScriptedDialogsScope dlg;
        backupOnce(dlg);
        const QByteArray hash = fileHash(companyFile());
        const QString other = QStringLiteral("otra copia del programa");
        {
            // A second SQLite connection, under its own name, to the control database's file.
            // BEGIN IMMEDIATE takes the write lock, and it is held until ROLLBACK.
            QSqlDatabase holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), other);
            holder.setDatabaseName(dv::dataLinkTarget(QStringLiteral("Empresas.udl")));
            QVERIFY(holder.open());
            QSqlQuery hold(holder);
            QVERIFY(hold.exec(QStringLiteral("BEGIN IMMEDIATE")));
            // No waiting for the other copy in a test.
            QVERIFY(dv::sqlExec(controlDb(), QStringLiteral("PRAGMA busy_timeout = 0")).ok);
            dlg->answer(MsgResult::Yes, QStringLiteral("Desea restaurar la empresa"));
            dlg->answer(MsgResult::Ok,
                        QStringLiteral("No se ha podido reemplazar la base de datos de la empresa "
                                       "(no se ha podido bloquear la base de datos de empresas). "
                                       "La empresa no se ha modificado."));
            restoreFromServer(QStringLiteral("1"), hooks());
            // Puts a 5 s busy timeout back on the test's own connection before the lock is
            // released.
            QVERIFY(dv::sqlExec(controlDb(), QStringLiteral("PRAGMA busy_timeout = 5000")).ok);
            QVERIFY(hold.exec(QStringLiteral("ROLLBACK")));
            holder.close();
        }
        // The inner block has already destroyed hold and holder; Qt warns if a connection is
        // removed while objects still use it.
        QSqlDatabase::removeDatabase(other);
        DV_VERIFY_NO_UNEXPECTED(dlg);
        QCOMPARE(dlg->pending(), 0);
        QCOMPARE(dlg->shown().last().icon, MsgIcon::Critical);
        QCOMPARE(fileHash(companyFile()), hash);
    }

    void roundTripWithPasswordOutsideAscii() {
        // The zip format cannot take such a password; the archive is then
        // made in the 7z format under the same name and restores alike.
        const QString password = QStringLiteral("contraseña");
        // The server's password is fixed when it starts, so the server is restarted and the stored
        // account is changed to match.
        server_->stop();
        QVERIFY2(server_->start(serverRoot_->path(), kUser, password), qPrintable(server_->error()));
        useServer(server_->hostPort());
        QVERIFY(setFtpAccount(QStringLiteral("1"), kUser, password));
        dvtest::ScriptedDialogsScope dlg;
        backupOnce(dlg);
        // Emptying T_Clientes makes any count above zero proof that the restore brought the rows
        // back.
        QVERIFY(dv::sqlExec(dv::database(companyFile()), QStringLiteral("DELETE FROM T_Clientes")).ok);
        dv::closeDatabase(companyFile());
        dlg->answer(MsgResult::Yes, QStringLiteral("Desea restaurar"));
        dlg->answer(MsgResult::Ok, QStringLiteral("Datos descargados correctamente"));
        restoreFromServer(QStringLiteral("1"), hooks());
        DV_VERIFY_NO_UNEXPECTED(dlg);
        QVERIFY(customerCount(companyFile()) > 0);
    }

    void transferUsesTlsWhenOffered() {
        if (!dvtest::pyftpdlibAvailable(true)) QSKIP("pyftpdlib without TLS support");
        QString serverPem, certPem;
        if (!dvtest::makeSelfSignedCertificate(scratch_->path(), &serverPem, &certPem))
            QSKIP("openssl cannot make a certificate");
        // This server refuses any command before TLS: a transfer that works
        // went encrypted.
        server_->stop();
        QVERIFY2(server_->start(serverRoot_->path(), kUser, kPassword, serverPem),
                 qPrintable(server_->error()));
        const QString local = QDir(scratch_->path()).filePath(QStringLiteral("datos.txt"));
        QVERIFY(dv::writeTextLines(local, {dv::quoted(QStringLiteral("hola"))}));
        // Naming the self-signed certificate as the CA makes the client trust this server.
        TransferOptions trusted;
        trusted.caFile = certPem;
        const dv::Outcome sent =
            UploadFile(server_->hostPort(), kUser, kPassword, local, QStringLiteral("datos.txt"), trusted);
        QVERIFY2(sent, qPrintable(sent.message()));
        QCOMPARE(fileHash(onServer(QStringLiteral("datos.txt"))), fileHash(local));
        const QString back = QDir(scratch_->path()).filePath(QStringLiteral("vuelta.txt"));
        QVERIFY(
            DownloadFile(server_->hostPort(), kUser, kPassword, back, QStringLiteral("datos.txt"), trusted));
        QCOMPARE(fileHash(back), fileHash(local));
        // A certificate nobody vouches for is not accepted.
        TransferOptions untrusted;
        const dv::Outcome refused =
            UploadFile(server_->hostPort(), kUser, kPassword, local, QStringLiteral("otro.txt"), untrusted);
        QVERIFY(!refused);
        QVERIFY(!refused.message().isEmpty());
        // The error text must not include the password.
        QVERIFY(!refused.message().contains(kPassword));
        QVERIFY(!QFile::exists(onServer(QStringLiteral("otro.txt"))));
    }

    void failedDownloadKeepsLocalFile() {
        // The server root is empty, so downloading info_1.txt fails, and the existing local file
        // of that name must keep its bytes.
        const QString local = dv::resolvePath(QStringLiteral("info_1.txt"));
        QVERIFY(dv::writeTextLines(local, {dv::quoted(QStringLiteral("ANTERIOR"))}));
        const QByteArray hash = fileHash(local);
        TransferOptions plain;
        plain.allowPlainFtp = true;
        QVERIFY(
            !DownloadFile(server_->hostPort(), kUser, kPassword, local, QStringLiteral("info_1.txt"), plain));
        QCOMPARE(fileHash(local), hash);
        // A wrong password must make the download fail too.
        QVERIFY(!DownloadFile(server_->hostPort(), kUser, QStringLiteral("mala"), local, QStringLiteral("x"),
                              plain));
    }
};

DV_TEST_CLASS(TestBackup)
#include "tst_backup.moc"
