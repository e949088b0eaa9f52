#include "shell/FtpTransfer.h"

#include <curl/curl.h>

#include <QCoreApplication>
#include <QFile>
#include <QUrl>
#include <mutex>

#include "platform/Files.h"

namespace dunvar {

namespace {

void initCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Lets the windows repaint while a transfer waits, as the user expects of a
// transfer that can take minutes.
int keepWindowsAlive(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
    return 0;
}

size_t readFromFile(char* buffer, size_t size, size_t count, void* file) {
    const qint64 n = static_cast<QFile*>(file)->read(buffer, qint64(size * count));
    return n < 0 ? CURL_READFUNC_ABORT : size_t(n);
}

// A short count makes libcurl stop the transfer with a write error.
size_t writeToFile(char* data, size_t size, size_t count, void* file) {
    return static_cast<dv::SafeFileWriter*>(file)->write(data, qint64(size * count)) ? size * count : 0;
}

// One easy handle with the options every transfer shares; the handle is
// cleaned up (and an FTP session logged out with QUIT) when it goes.
class Transfer {
public:
    explicit Transfer(const TransferOptions& options) : options_(options) {
        initCurl();
        curl_ = curl_easy_init();
        if (!curl_) return;
        errorBuffer_[0] = '\0';
        curl_easy_setopt(curl_, CURLOPT_ERRORBUFFER, errorBuffer_);
        curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT, 30L);
        // No limit on the whole transfer (a large company on a slow line
        // takes long), but a transfer that stalls is given up.
        curl_easy_setopt(curl_, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl_, CURLOPT_LOW_SPEED_TIME, 120L);
        curl_easy_setopt(curl_, CURLOPT_SERVER_RESPONSE_TIMEOUT, 60L);
        curl_easy_setopt(curl_, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl_, CURLOPT_XFERINFOFUNCTION, keepWindowsAlive);
        if (!options.caFile.isEmpty()) {
            caFile_ = QFile::encodeName(options.caFile);
            curl_easy_setopt(curl_, CURLOPT_CAINFO, caFile_.constData());
        }
    }
    ~Transfer() {
        if (list_) curl_slist_free_all(list_);
        if (curl_) curl_easy_cleanup(curl_);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    CURL* handle() const { return curl_; }

    void setFtp(const QString& host, const QString& user, const QString& password,
                const QString& remoteFile) {
        url_ = QByteArray("ftp://") + host.toUtf8() + '/' + QUrl::toPercentEncoding(remoteFile);
        curl_easy_setopt(curl_, CURLOPT_URL, url_.constData());
        curl_easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, "ftp");
        // The password travels in the login and also encrypts the archive:
        // TLS is required, so that a server (or someone in between) that
        // does not offer it gets no password. Plain FTP only where the
        // installation allowed it for a server that cannot do TLS.
        curl_easy_setopt(curl_, CURLOPT_USE_SSL,
                         long(options_.allowPlainFtp ? CURLUSESSL_TRY : CURLUSESSL_ALL));
        user_ = user.toUtf8();
        password_ = password.toUtf8();
        if (!user_.isEmpty()) {
            curl_easy_setopt(curl_, CURLOPT_USERNAME, user_.constData());
            curl_easy_setopt(curl_, CURLOPT_PASSWORD, password_.constData());
        }
    }

    void addPostCommand(const QByteArray& command) {
        commands_.append(command);
        list_ = curl_slist_append(list_, commands_.last().constData());
        curl_easy_setopt(curl_, CURLOPT_POSTQUOTE, list_);
    }

    bool perform() {
        if (!curl_) return fail(QStringLiteral("libcurl no disponible"));
        const CURLcode rc = curl_easy_perform(curl_);
        if (rc == CURLE_OK) return true;
        QString text = QString::fromUtf8(curl_easy_strerror(rc));
        if (errorBuffer_[0]) text += QStringLiteral(": ") + QString::fromUtf8(errorBuffer_);
        return fail(text);
    }

    bool fail(const QString& text) {
        outcome_ = dv::Outcome::failure(TransferRefusal::Transfer, text);
        return false;
    }
    bool failWriting(const QString& text) {
        outcome_ = dv::Outcome::failure(TransferRefusal::LocalFile, text);
        return false;
    }
    // Success until a step failed.
    const dv::Outcome& outcome() const { return outcome_; }
    dv::Outcome refuse(const QString& text) {
        fail(text);
        return outcome_;
    }

private:
    TransferOptions options_;
    dv::Outcome outcome_;
    CURL* curl_ = nullptr;
    char errorBuffer_[CURL_ERROR_SIZE];
    QByteArray url_, user_, password_, caFile_;
    QList<QByteArray> commands_;
    curl_slist* list_ = nullptr;
};

// Receives a transfer into a local file that is replaced only on success.
bool receiveInto(Transfer& t, const QString& localFile) {
    dv::SafeFileWriter out;
    if (!out.open(localFile)) return t.fail(out.error());
    curl_easy_setopt(t.handle(), CURLOPT_WRITEFUNCTION, writeToFile);
    curl_easy_setopt(t.handle(), CURLOPT_WRITEDATA, &out);
    if (!t.perform()) {
        // A full disk stops the transfer; say so rather than libcurl's words.
        if (!out.error().isEmpty()) t.failWriting(out.error());
        out.cancel();
        return false;
    }
    // When the server announced a size, all of it must have arrived.
    curl_off_t expected = -1;
    curl_easy_getinfo(t.handle(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
    if (expected >= 0 && expected != curl_off_t(out.written())) {
        out.cancel();
        return t.fail(QStringLiteral("El archivo no ha llegado entero"));
    }
    if (!out.commit()) return t.failWriting(out.error());
    return true;
}

bool plainName(const QString& name) {
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\r')) &&
           !name.contains(QLatin1Char('\n')) && name != QLatin1String(".") && name != QLatin1String("..");
}

}  // namespace

dv::Outcome UploadFile(const QString& host, const QString& user, const QString& password,
                       const QString& localFile, const QString& remoteFile, const TransferOptions& options) {
    Transfer t(options);
    if (!plainName(remoteFile)) return t.refuse(QStringLiteral("nombre de archivo remoto no válido"));
    QFile in(localFile);
    if (!in.open(QIODevice::ReadOnly)) return t.refuse(in.errorString());
    const QString partial = remoteFile + QStringLiteral(".part");
    t.setFtp(host, user, password, partial);
    curl_easy_setopt(t.handle(), CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(t.handle(), CURLOPT_READFUNCTION, readFromFile);
    curl_easy_setopt(t.handle(), CURLOPT_READDATA, &in);
    curl_easy_setopt(t.handle(), CURLOPT_INFILESIZE_LARGE, curl_off_t(in.size()));
    // Some servers refuse to rename over an existing file, so the old copy
    // goes first (a failure there is ignored: there may be none); the new
    // one is whole on the server by then.
    t.addPostCommand("*DELE " + remoteFile.toUtf8());
    t.addPostCommand("RNFR " + partial.toUtf8());
    t.addPostCommand("RNTO " + remoteFile.toUtf8());
    t.perform();
    return t.outcome();
}

dv::Outcome DownloadFile(const QString& host, const QString& user, const QString& password,
                         const QString& localFile, const QString& remoteFile,
                         const TransferOptions& options) {
    Transfer t(options);
    if (!plainName(remoteFile)) return t.refuse(QStringLiteral("nombre de archivo remoto no válido"));
    t.setFtp(host, user, password, remoteFile);
    receiveInto(t, localFile);
    return t.outcome();
}

dv::Outcome httpDownloadFile(const QString& url, const QString& localFile, const TransferOptions& options) {
    Transfer t(options);
    const QByteArray u = url.toUtf8();
    curl_easy_setopt(t.handle(), CURLOPT_URL, u.constData());
    curl_easy_setopt(t.handle(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(t.handle(), CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(t.handle(), CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(t.handle(), CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(t.handle(), CURLOPT_FAILONERROR, 1L);
    receiveInto(t, localFile);
    return t.outcome();
}

}  // namespace dunvar
