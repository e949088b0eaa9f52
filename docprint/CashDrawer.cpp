// The cash-drawer half of the Impresiones module.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cerrno>

#include "docprint/Impresiones.h"
#include "platform/Files.h"
#include "shell/ProgramState.h"

namespace dunvar {

QByteArray drawerPulse(const QString& model) {
    // Every model the configuration offers takes the same ESC/POS drawer
    // kick: ESC "p" on pin 0, with CR and LF read as the on and off times.
    static const QStringList models = {QStringLiteral("EPSON"), QStringLiteral("BIXOLON SRP350"),
                                       QStringLiteral("BIXOLON SRP275"), QStringLiteral("EPSON TM-T70"),
                                       QStringLiteral("EPSON GENERICO")};
    if (!models.contains(model)) return {};
    return QByteArray("\x1b\x70\x00\x0d\x0a", 5);
}

QString drawerDevicePath(const QString& port) {
    QString p = port.trimmed();
    if (p.endsWith(QLatin1Char(':'))) p.chop(1);
    if (p.isEmpty()) return {};
    static const QRegularExpression dosPort(QStringLiteral("\\A(COM|LPT)([1-9][0-9]?)\\z"),
                                            QRegularExpression::CaseInsensitiveOption);
    const auto m = dosPort.match(p);
    if (m.hasMatch()) {
        const int n = m.captured(2).toInt() - 1;
        return (m.captured(1).toUpper() == QLatin1String("COM") ? QStringLiteral("/dev/ttyS%1")
                                                                : QStringLiteral("/dev/lp%1"))
            .arg(n);
    }
    if (QDir::isAbsolutePath(p)) return p;
    return dv::resolvePath(p);
}

bool writeToDevice(const QString& path, const QByteArray& bytes) {
    if (path.isEmpty()) return false;
    // Never create or truncate: the name is a device. Non-blocking, so that
    // a serial line without carrier or a FIFO without reader cannot hang the
    // till; appending leaves a stand-in file's earlier bytes in place.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_APPEND | O_CLOEXEC);
    if (fd < 0) return false;
    qsizetype done = 0;
    bool ok = true;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // A busy device gets a second to take the bytes.
            pollfd pfd{fd, POLLOUT, 0};
            if (::poll(&pfd, 1, 1000) > 0) continue;
        }
        ok = false;
        break;
    }
    ::close(fd);
    return ok;
}

void Abrir_Cajon(bool /*unused*/) {
    const ProgramState& s = state();
    if (s.APERTURA_CAJON.isEmpty()) return;
    const QByteArray pulse = drawerPulse(s.SECUENCIA_APERTURA_CAJON);
    if (pulse.isEmpty()) return;  // a model without a known pulse: nothing to send
    writeToDevice(drawerDevicePath(s.APERTURA_CAJON), pulse);
}

}  // namespace dunvar
