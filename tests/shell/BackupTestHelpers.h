#pragma once
// What the backup, update and helper-program tests share: the company's FTP
// account, empty stand-ins for the helper programs, and a launcher that
// records what would be started.
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "platform/ExternalProgram.h"
#include "platform/Files.h"
#include "platform/TextFile.h"

namespace backuptest {

// Sets the FTP account of a company's configuration (lines 25 and 26).
inline bool setFtpAccount(const QString& code, const QString& user, const QString& password) {
    const QString path = dv::resolvePath(code + QStringLiteral(".CFG"));
    auto lines = dv::readTextLines(path);
    if (!lines || lines->size() < 26) return false;
    (*lines)[24] = dv::quoted(QStringLiteral("FTP_USER=") + user);
    (*lines)[25] = dv::quoted(QStringLiteral("FTP_PASSWORD=") + password);
    return dv::writeTextLines(path, *lines).ok();
}

// A file of the program folder with something in it.
inline void touch(const QString& name) {
    QFile f(dv::resolvePath(name));
    if (f.open(QIODevice::WriteOnly)) f.write("x");
}

// Records the programs that would be started instead of starting them.
class LauncherSpy {
public:
    LauncherSpy() {
        dv::setProgramLauncher([this](const QString& path, const QStringList&) {
            started << QFileInfo(path).fileName();
            return true;
        });
    }
    ~LauncherSpy() { dv::setProgramLauncher({}); }
    LauncherSpy(const LauncherSpy&) = delete;
    LauncherSpy& operator=(const LauncherSpy&) = delete;
    QStringList started;
};

}  // namespace backuptest
