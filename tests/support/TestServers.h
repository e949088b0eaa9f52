#pragma once
// Real servers for the transfer tests, on 127.0.0.1 and a port the system
// picks: an FTP server (pyftpdlib) and an HTTP server (python3 -m
// http.server). Each is started and stopped by the test that needs it.
#include <QProcess>
#include <QString>
#include <memory>

namespace dvtest {

// Debian's interpreter, which has Debian's python modules.
QString systemPython();
// Whether pyftpdlib (and, for TLS, pyOpenSSL) can be imported.
bool pyftpdlibAvailable(bool withTls = false);

class FtpTestServer {
public:
    ~FtpTestServer();
    // Serves `root` to one user. With a certificate (PEM holding key and
    // certificate) the server requires TLS on control and data connections.
    bool start(const QString& root, const QString& user, const QString& password,
               const QString& certFile = {});
    void stop();
    int port() const { return port_; }
    QString hostPort() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }
    QString error() const { return error_; }

private:
    std::unique_ptr<QProcess> process_;
    int port_ = 0;
    QString error_;
};

class HttpTestServer {
public:
    ~HttpTestServer();
    bool start(const QString& root);
    void stop();
    int port() const { return port_; }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }
    QString error() const { return error_; }

private:
    std::unique_ptr<QProcess> process_;
    int port_ = 0;
    QString error_;
};

// A self-signed certificate for 127.0.0.1 made with the openssl tool:
// *serverPem holds key and certificate (for the server), *certPem the
// certificate alone (for the client to trust). False when it cannot be made.
bool makeSelfSignedCertificate(const QString& folder, QString* serverPem, QString* certPem);

}  // namespace dvtest
