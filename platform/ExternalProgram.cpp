/*
 * Starts a file from the program folder without waiting for it. The name is resolved case-blind,
 * and a missing file fails. An installed launcher receives the path and arguments instead of
 * anything being started. Otherwise PDFs open in the desktop viewer, .bat and .sh files run
 * through /bin/sh, and anything else starts directly, both in the program folder.
 */
#include "platform/ExternalProgram.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include "platform/Files.h"

namespace dv {

namespace {
// The function-local static is built on first use; while it stays empty, startProgram starts real
// programs.
ProgramLauncher& launcher() {
    static ProgramLauncher l;
    return l;
}
}  // namespace

void setProgramLauncher(ProgramLauncher l) { launcher() = std::move(l); }

bool startProgram(const QString& name, const QStringList& args, WindowStyle) {
    const QString path = resolvePath(name);
    if (!QFileInfo::exists(path)) return false;
    if (launcher()) return launcher()(path, args);
    const QString lower = path.toLower();
    if (lower.endsWith(QLatin1String(".pdf")))
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    if (lower.endsWith(QLatin1String(".bat")) || lower.endsWith(QLatin1String(".sh")))
        return QProcess::startDetached(QStringLiteral("/bin/sh"), QStringList{path} + args, programFolder());
    return QProcess::startDetached(path, args, programFolder());
}

}  // namespace dv
