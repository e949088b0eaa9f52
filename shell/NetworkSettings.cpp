#include "shell/NetworkSettings.h"

#include <QSettings>

#include "platform/Files.h"

namespace dunvar {

namespace {
// Placeholders under a reserved example domain: an installation that has not
// named its servers fails its transfers with a clear message instead of
// talking to somebody else's machine.
const char* const kDefaultFtpHost = "ftp.example.com";
const int kDefaultFtpPort = 21;
const char* const kDefaultUpdateBase = "http://www.example.com";
const char* const kDefaultArchiver = "7za";

const QString kFtpHostKey = QStringLiteral("CopiasSeguridad/ServidorFTP");
const QString kFtpPortKey = QStringLiteral("CopiasSeguridad/PuertoFTP");
const QString kFtpCaKey = QStringLiteral("CopiasSeguridad/CertificadosCA");
const QString kFtpPlainKey = QStringLiteral("CopiasSeguridad/PermitirFTPSinCifrar");
const QString kArchiverKey = QStringLiteral("CopiasSeguridad/Archivador");
const QString kUpdateKey = QStringLiteral("Actualizaciones/ServidorWeb");

QString settingsPath() {
    return dv::resolvePath(kSettingsFile);
}
}  // namespace

QString NetworkSettings::ftpServer() const {
    return ftpHost + QLatin1Char(':') + QString::number(ftpPort);
}

QString NetworkSettings::versionUrl() const {
    QString base = updateBase.trimmed();
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    return base + QStringLiteral("/web/descargas/version.txt");
}

NetworkSettings networkSettings() {
    QSettings ini(settingsPath(), QSettings::IniFormat);
    bool wrote = false;
    // Stores the default for a key absent from the file and notes that the file must be synced; a
    // key already present, even an empty one, is kept as written.
    auto value = [&](const QString& key, const QVariant& def) {
        if (!ini.contains(key)) {
            ini.setValue(key, def);
            wrote = true;
        }
        return ini.value(key, def);
    };
    NetworkSettings s;
    s.ftpHost = value(kFtpHostKey, QString::fromLatin1(kDefaultFtpHost)).toString().trimmed();
    // A host written as an address ("ftp://copias.example.com/") still
    // names the host.
    if (s.ftpHost.startsWith(QLatin1String("ftp://"), Qt::CaseInsensitive)) s.ftpHost.remove(0, 6);
    while (s.ftpHost.endsWith(QLatin1Char('/'))) s.ftpHost.chop(1);
    bool ok = false;
    s.ftpPort = value(kFtpPortKey, kDefaultFtpPort).toInt(&ok);
    // A port that is not a number or lies outside 1..65535 falls back to 21 in memory only; the
    // file keeps what the user wrote.
    if (!ok || s.ftpPort <= 0 || s.ftpPort > 65535) s.ftpPort = kDefaultFtpPort;
    s.ftpCaFile = value(kFtpCaKey, QString()).toString().trimmed();
    s.ftpAllowPlain = value(kFtpPlainKey, false).toBool();
    s.archiver = value(kArchiverKey, QString::fromLatin1(kDefaultArchiver)).toString().trimmed();
    // An archiver key left empty still gets 7za, unlike the update base, which may stay empty.
    if (s.archiver.isEmpty()) s.archiver = QString::fromLatin1(kDefaultArchiver);
    s.updateBase = value(kUpdateKey, QString::fromLatin1(kDefaultUpdateBase)).toString().trimmed();
    if (wrote) ini.sync();
    return s;
}

bool saveNetworkSettings(const NetworkSettings& s) {
    QSettings ini(settingsPath(), QSettings::IniFormat);
    ini.setValue(kFtpHostKey, s.ftpHost);
    ini.setValue(kFtpPortKey, s.ftpPort);
    ini.setValue(kFtpCaKey, s.ftpCaFile);
    ini.setValue(kFtpPlainKey, s.ftpAllowPlain);
    ini.setValue(kArchiverKey, s.archiver);
    ini.setValue(kUpdateKey, s.updateBase);
    ini.sync();
    return ini.status() == QSettings::NoError;
}

}  // namespace dunvar
