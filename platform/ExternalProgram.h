#pragma once
// Starting the helper programs that sit in the program folder (the archiver,
// the updater, the local backup and restore programs, the port batch file).
// They are started detached and never waited for.
#include <QString>
#include <QStringList>
#include <functional>

namespace dv {

enum class WindowStyle { Hidden, NormalFocus, MaximizedFocus };

// Starts a program of the program folder by its design name (matched
// case-blind; a ".bat" runs through sh, a ".pdf" opens with the desktop's
// viewer). Returns false when the file is missing or cannot be started.
bool startProgram(const QString& name, const QStringList& args = {}, WindowStyle style = WindowStyle::NormalFocus);

// Tests replace the launcher to see what would be started.
using ProgramLauncher = std::function<bool(const QString& path, const QStringList& args)>;
void setProgramLauncher(ProgramLauncher launcher);

}  // namespace dv
