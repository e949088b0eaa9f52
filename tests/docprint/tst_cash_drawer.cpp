/*
 * Tests opening the cash drawer. drawerPulse maps the model name to its bytes, drawerDevicePath
 * maps the port name to a device path, and Abrir_Cajon writes those bytes to the port. The port is
 * a plain file or a FIFO inside a temporary program folder. Before calling Abrir_Cajon, each test
 * sets state().APERTURA_CAJON to the port and SECUENCIA_APERTURA_CAJON to the model.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "docprint/Impresiones.h"
#include "platform/Files.h"
#include "shell/ProgramState.h"
#include "support/FileBytes.h"
#include "support/Fixtures.h"
#include "support/TestMain.h"

using namespace dunvar;

namespace {

// The length is given as 5 because the third byte is zero and would otherwise end the literal.
const QByteArray kPulse("\x1b\x70\x00\x0d\x0a", 5);

// Reads what is waiting in a FIFO opened without blocking.
QByteArray drain(int fd) {
    // Stops when read returns 0 or -1; on a non-blocking FIFO with nothing waiting, read fails
    // instead of blocking, so drain always returns.
    QByteArray out;
    char buf[64];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0) out.append(buf, n);
    return out;
}

}  // namespace

class TestCashDrawer : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // A fresh folder per test keeps port files and FIFOs from carrying over between tests.
        folder_ = std::make_unique<dvtest::TempProgramFolder>();
        QVERIFY2(folder_->ok(), qPrintable(folder_->error()));
        dialogs_ = std::make_unique<dvtest::ScriptedDialogsScope>();
        port_ = folder_->path() + QStringLiteral("/cajon.dev");
    }
    void cleanup() {
        // The drawer never shows a box, whatever happens.
        QVERIFY((*dialogs_)->shown().isEmpty());
        // The dialogs scope is released before the folder, the reverse of their creation in init.
        dialogs_.reset();
        folder_.reset();
    }

    void models_data() {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("pulse");
        QTest::newRow("EPSON") << "EPSON" << true;
        QTest::newRow("BIXOLON SRP350") << "BIXOLON SRP350" << true;
        QTest::newRow("BIXOLON SRP275") << "BIXOLON SRP275" << true;
        QTest::newRow("EPSON TM-T70") << "EPSON TM-T70" << true;
        QTest::newRow("EPSON GENERICO") << "EPSON GENERICO" << true;
        // Model names match exactly: a different case or a trailing blank gives no pulse.
        QTest::newRow("other case") << "Epson" << false;
        QTest::newRow("trailing blank") << "EPSON " << false;
        QTest::newRow("unknown") << "OTRA" << false;
        QTest::newRow("empty") << "" << false;
    }
    // Each known model sends exactly its bytes to the port, appended to what
    // the stand-in file held; other names send nothing.
    void models() {
        QFETCH(QString, model);
        QFETCH(bool, pulse);
        QCOMPARE(drawerPulse(model), pulse ? kPulse : QByteArray());
        // The "previo" content written first shows that the bytes are appended, not written over.
        QVERIFY(dvtest::writeFile(port_, "previo"));
        state().APERTURA_CAJON = port_;
        state().SECUENCIA_APERTURA_CAJON = model;
        Abrir_Cajon(true);
        QCOMPARE(dvtest::fileBytes(port_), QByteArray("previo") + (pulse ? kPulse : QByteArray()));
        Abrir_Cajon(false);  // the argument changes nothing, and the port was released
        QCOMPARE(dvtest::fileBytes(port_), QByteArray("previo") + (pulse ? kPulse + kPulse : QByteArray()));
    }

    void emptyPortOpensNothing() {
        state().APERTURA_CAJON.clear();
        state().SECUENCIA_APERTURA_CAJON = QStringLiteral("EPSON");
        // Listing the folder's files before and after shows that an empty port creates nothing.
        const QStringList before = QDir(folder_->path()).entryList(QDir::Files);
        Abrir_Cajon();
        QCOMPARE(QDir(folder_->path()).entryList(QDir::Files), before);
    }

    // A FIFO stands in for the device: the reader gets the five bytes.
    void bytesReachADevice() {
        const QByteArray fifo = QFile::encodeName(port_);
        QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
        // The reader is opened non-blocking, which succeeds on a FIFO with no writer; it must
        // exist before Abrir_Cajon writes.
        const int reader = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(reader >= 0);
        state().APERTURA_CAJON = port_;
        state().SECUENCIA_APERTURA_CAJON = QStringLiteral("EPSON TM-T70");
        Abrir_Cajon();
        QCOMPARE(drain(reader), kPulse);
        ::close(reader);
    }

    // A port that cannot be opened is left alone silently, never created,
    // and tried again on the next call.
    void unopenablePortIsTriedAgain() {
        state().APERTURA_CAJON = port_;
        state().SECUENCIA_APERTURA_CAJON = QStringLiteral("EPSON");
        Abrir_Cajon();
        // The failed first call must not create the port; once the file exists, the second call
        // writes the pulse.
        QVERIFY(!QFile::exists(port_));
        QVERIFY(dvtest::writeFile(port_, QByteArray()));
        Abrir_Cajon();
        QCOMPARE(dvtest::fileBytes(port_), kPulse);
    }

    // A device nobody listens on (a FIFO without reader) does not hang the
    // till; once a reader is there the next call gets through.
    void deviceWithoutListenerDoesNotBlock() {
        const QByteArray fifo = QFile::encodeName(port_);
        QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
        state().APERTURA_CAJON = port_;
        state().SECUENCIA_APERTURA_CAJON = QStringLiteral("BIXOLON SRP350");
        // No reader is open on the FIFO yet, so this call must return without hanging and leave
        // nothing queued.
        Abrir_Cajon();
        const int reader = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(reader >= 0);
        QCOMPARE(drain(reader), QByteArray());
        Abrir_Cajon();
        QCOMPARE(drain(reader), kPulse);
        ::close(reader);
    }

    void devicePaths_data() {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("device");
        // COMn maps to ttyS(n-1) and LPTn to lp(n-1), whatever the case, a trailing colon or
        // surrounding blanks; COM10 gives ttyS9.
        QTest::newRow("COM1") << "COM1"
                              << "/dev/ttyS0";
        QTest::newRow("com2:") << "com2:"
                               << "/dev/ttyS1";
        QTest::newRow("LPT1") << "LPT1"
                              << "/dev/lp0";
        QTest::newRow("LPT2: with blanks") << " LPT2: "
                                           << "/dev/lp1";
        QTest::newRow("COM10") << "COM10"
                               << "/dev/ttyS9";
        // A path is used as it stands; an empty or blank port gives an empty path.
        QTest::newRow("path") << "/dev/usb/lp0"
                              << "/dev/usb/lp0";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("blank") << "  "
                               << "";
    }
    void devicePaths() {
        QFETCH(QString, port);
        QFETCH(QString, device);
        QCOMPARE(drawerDevicePath(port), device);
    }

    void bareNameResolvesInProgramFolder() {
        QVERIFY(dvtest::writeFile(port_, QByteArray()));
        // A bare name resolves to the existing file in the program folder even with a different
        // case: "CAJON.DEV" finds cajon.dev.
        QCOMPARE(drawerDevicePath(QStringLiteral("CAJON.DEV")), port_);
        state().APERTURA_CAJON = QStringLiteral("cajon.dev");
        state().SECUENCIA_APERTURA_CAJON = QStringLiteral("EPSON GENERICO");
        Abrir_Cajon();
        QCOMPARE(dvtest::fileBytes(port_), kPulse);
    }

private:
    // Created in init and released in cleanup for each test.
    std::unique_ptr<dvtest::TempProgramFolder> folder_;
    std::unique_ptr<dvtest::ScriptedDialogsScope> dialogs_;
    // The port file's full path inside the folder; the tests create it as a file or a FIFO only
    // when they need one.
    QString port_;
};

DV_TEST_CLASS(TestCashDrawer)
#include "tst_cash_drawer.moc"
