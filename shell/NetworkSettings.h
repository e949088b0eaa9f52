#pragma once
// Where the program reaches its servers: the backup FTP server and the update
// web server. They are settings of the installation, kept in "Dunvar.ini" in
// the program folder, so that an installation points at its own servers
// without a new build. A missing file or key is written with its default on
// first use, so the user finds every key ready to edit.
#include <QString>

namespace dunvar {

struct NetworkSettings {
    QString ftpHost;    // backup FTP server host name or address
    int ftpPort = 21;   // its control port
    QString ftpCaFile;  // optional CA certificates (PEM) to trust for its TLS; empty = the system's
    // Plain FTP for a backup server that cannot do TLS. Off by default: the
    // FTP password, which also encrypts the archive, would cross the network
    // readable by anyone on the way.
    bool ftpAllowPlain = false;
    QString updateBase;  // base address of the update web server, e.g. "http://www.example.com"
    QString archiver;    // the 7-Zip command-line archiver (name on PATH or a path)

    // "host:port" as the transfers take it.
    QString ftpServer() const;
    // The update server's version file.
    QString versionUrl() const;
};

// The file name of the settings in the program folder.
inline const QString kSettingsFile = QStringLiteral("Dunvar.ini");

// Reads the settings, writing any missing key with its default first.
NetworkSettings networkSettings();
// Writes the settings (used by the installation's administrator and the tests).
bool saveNetworkSettings(const NetworkSettings& s);

}  // namespace dunvar
