/*
 * Starts local FTP and HTTP servers as Python child processes on a free port of 127.0.0.1. It
 * waits for the line each prints naming that port and kills the process on stop or destruction.
 * Availability checks let a test skip when Python, pyftpdlib or openssl is missing.
 * makeSelfSignedCertificate writes the key and certificate an FTPS server needs.
 */
#include "support/TestServers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace dvtest {

namespace {

// Takes root, user, password and certificate path as arguments. An empty certificate path gives
// plain FTP; any other path requires TLS on both control and data connections. Binding port 0 lets
// the system pick a free port, which is printed as "PORT n".
const char* const kFtpScript = R"PY(
import sys, logging
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.servers import FTPServer
root, user, password, cert = sys.argv[1:5]
auth = DummyAuthorizer()
auth.add_user(user, password, root, perm="elradfmwMT")
if cert:
    from pyftpdlib.handlers import TLS_FTPHandler as Handler, TLS_DTPHandler
    # Start the data connection's handshake as soon as the client connects,
    # as common FTPS servers do; pyftpdlib otherwise waits for the command
    # and resets a client (libcurl) that opens TLS first.
    class EagerTlsData(TLS_DTPHandler):
        def __init__(self, sock, cmd_channel):
            super().__init__(sock, cmd_channel)
            if getattr(self, "_ssl_accepting", False):
                self._do_ssl_handshake()
                self.modify_ioloop_events(self.ioloop.READ)
    Handler.dtp_handler = EagerTlsData
    Handler.certfile = cert
    Handler.tls_control_required = True
    Handler.tls_data_required = True
else:
    from pyftpdlib.handlers import FTPHandler as Handler
Handler.authorizer = auth
logging.basicConfig(level=logging.ERROR)
server = FTPServer(("127.0.0.1", 0), Handler)
print("PORT", server.socket.getsockname()[1], flush=True)
server.serve_forever()
)PY";

// Waits for the line that names the port the server listens on.
int waitForPort(QProcess& p, const QRegularExpression& re, QString* error) {
    QByteArray seen;
    // Up to 100 waits of 100 ms, about ten seconds. Output is accumulated because the port line
    // may arrive in pieces.
    for (int i = 0; i < 100; ++i) {
        if (p.waitForReadyRead(100)) seen += p.readAll();
        const auto m = re.match(QString::fromUtf8(seen));
        if (m.hasMatch()) return m.captured(1).toInt();
        // A server that has exited can no longer print its port, so waiting stops early.
        if (p.state() == QProcess::NotRunning) break;
    }
    // Standard error is added so the error text holds the Python traceback when the channels are
    // separate.
    seen += p.readAllStandardError();
    *error = QString::fromUtf8(seen);
    return 0;
}

void stopProcess(std::unique_ptr<QProcess>& p) {
    if (!p) return;
    if (p->state() != QProcess::NotRunning) {
        // Kills the process, then waits up to five seconds for it to end before the QProcess is
        // destroyed.
        p->kill();
        p->waitForFinished(5000);
    }
    p.reset();
}

}  // namespace

QString systemPython() {
    // /usr/bin/python3 is preferred over whichever python3 comes first on PATH.
    return QFileInfo::exists(QStringLiteral("/usr/bin/python3"))
               ? QStringLiteral("/usr/bin/python3")
               : QStandardPaths::findExecutable(QStringLiteral("python3"));
}

bool pyftpdlibAvailable(bool withTls) {
    QProcess p;
    // The TLS check also imports OpenSSL, which pyftpdlib's TLS handlers need.
    const QString code =
        withTls ? QStringLiteral("import pyftpdlib, OpenSSL") : QStringLiteral("import pyftpdlib");
    p.start(systemPython(), {QStringLiteral("-c"), code});
    return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

FtpTestServer::~FtpTestServer() {
    stop();
}

bool FtpTestServer::start(const QString& root, const QString& user, const QString& password,
                          const QString& certFile) {
    // A running server is stopped first, so start can be called again without leaking a process.
    stop();
    process_ = std::make_unique<QProcess>();
    process_->setProcessChannelMode(QProcess::SeparateChannels);
    // -u keeps Python's output unbuffered, so the port line arrives as soon as it is printed.
    process_->start(systemPython(), {QStringLiteral("-u"), QStringLiteral("-c"),
                                     QString::fromUtf8(kFtpScript), root, user, password, certFile});
    static const QRegularExpression re(QStringLiteral("PORT (\\d+)"));
    port_ = waitForPort(*process_, re, &error_);
    // On failure the process is dropped and error_ keeps what it printed.
    if (port_ == 0) stopProcess(process_);
    return port_ != 0;
}

void FtpTestServer::stop() {
    stopProcess(process_);
}

HttpTestServer::~HttpTestServer() {
    stop();
}

bool HttpTestServer::start(const QString& root) {
    stop();
    process_ = std::make_unique<QProcess>();
    // Merged channels let the port line be read whichever stream http.server writes it to.
    process_->setProcessChannelMode(QProcess::MergedChannels);
    process_->start(
        systemPython(),
        {QStringLiteral("-u"), QStringLiteral("-m"), QStringLiteral("http.server"), QStringLiteral("--bind"),
         QStringLiteral("127.0.0.1"), QStringLiteral("--directory"), root, QStringLiteral("0")});
    static const QRegularExpression re(QStringLiteral("port (\\d+)"));
    port_ = waitForPort(*process_, re, &error_);
    if (port_ == 0) stopProcess(process_);
    return port_ != 0;
}

void HttpTestServer::stop() {
    stopProcess(process_);
}

bool makeSelfSignedCertificate(const QString& folder, QString* serverPem, QString* certPem) {
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty()) return false;
    const QString key = QDir(folder).filePath(QStringLiteral("key.pem"));
    const QString cert = QDir(folder).filePath(QStringLiteral("cert.pem"));
    QProcess p;
    p.start(openssl, {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                      QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
                      QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                      QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
                      QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return false;
    QFile k(key), c(cert), both(QDir(folder).filePath(QStringLiteral("server.pem")));
    if (!k.open(QIODevice::ReadOnly) || !c.open(QIODevice::ReadOnly) || !both.open(QIODevice::WriteOnly))
        return false;
    // Writes the key first, then the certificate, into server.pem; certPem names the certificate
    // alone, for clients to trust.
    both.write(k.readAll());
    both.write(c.readAll());
    *serverPem = both.fileName();
    *certPem = cert;
    return true;
}

}  // namespace dvtest
