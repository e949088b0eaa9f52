/*
 * Packs one file into an encrypted archive, or pulls one named entry out of an archive, by running
 * the external archiver as a child process. Every call goes through runArchiver, which starts the
 * archiver, writes the password and a newline to its standard input, and waits while the event
 * loop keeps running. createArchive and extractEntry then judge the exit code and the merged
 * output. Extraction first lists the archive to find the entry's stored spelling, then extracts
 * only that entry. Each failure becomes an Outcome tagged with an ArchiveRefusal.
 */
#include "shell/BackupArchive.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace dunvar {

namespace {

// started stays false when the archiver was not found or did not launch; exitCode stays -1 then,
// and also after a crash.
struct RunResult {
    bool started = false;
    int exitCode = -1;
    QString output;
};

// Runs the archiver with the password on its standard input and waits for
// it, keeping the windows painted meanwhile.
RunResult runArchiver(const QString& archiver, const QStringList& args, const QString& password,
                      const QString& workingFolder) {
    RunResult r;
    const QString program =
        QFileInfo(archiver).isAbsolute() ? archiver : QStandardPaths::findExecutable(archiver);
    // findExecutable gives an empty string for a name not on the search path; callers report the
    // unstarted result as ArchiverMissing.
    if (program.isEmpty()) return r;
    QProcess p;
    p.setProgram(program);
    p.setArguments(args);
    p.setWorkingDirectory(workingFolder);
    // Errors and listings arrive in one stream, so lastLines and listEntries see everything the
    // archiver printed.
    p.setProcessChannelMode(QProcess::MergedChannels);
    // The password bytes are UTF-8 whatever the user's locale.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    p.setProcessEnvironment(env);
    // Without a controlling terminal the archiver cannot turn to one for the
    // password (and hang there when the program was started from a shell):
    // it reads the pipe.
    p.setChildProcessModifier([] { ::setsid(); });
    p.start();
    if (!p.waitForStarted(30000)) return r;
    r.started = true;
    QByteArray secret = password.toUtf8();
    secret.append('\n');
    p.write(secret);
    secret.fill('\0');
    // Closing the channel ends the archiver's input after the single password line.
    p.closeWriteChannel();
    // Each 100 ms wait that times out lets events run; the state check ends the loop when the
    // process stopped without a normal finish.
    while (!p.waitForFinished(100)) {
        if (p.state() == QProcess::NotRunning) break;
        if (QCoreApplication::instance()) QCoreApplication::processEvents();
    }
    r.output = QString::fromLocal8Bit(p.readAll());
    // A crashed archiver counts as -1, whatever exitCode reports.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}

// True only when every character lies in 0x20..0x7e; an empty password also gives true. "clave1"
// gives zip, while "contraseña" (ñ is 0xf1) gives 7z.
bool zipTakes(const QString& password) {
    for (QChar c : password)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e) return false;
    return true;
}

// The archiver's own words are English and carry no secret; a line or two
// helps whoever reads the message.
QString lastLines(const QString& output) {
    QStringList lines;
    // Only lines starting with ERROR or containing "Wrong password" are kept, so the result is
    // empty when the archiver printed neither.
    for (const QString& l : output.split(QLatin1Char('\n')))
        if (l.trimmed().startsWith(QLatin1String("ERROR")) || l.contains(QLatin1String("Wrong password")))
            lines << l.trimmed();
    return lines.join(QLatin1Char(' '));
}

// The archive's entries at its top level, as the archiver lists them.
std::optional<QStringList> listEntries(const QString& archiver, const QString& archivePath,
                                       const QString& password, int* exitCode) {
    // -slt prints one "Path = " line per entry and -ba drops the headers, so only entry lines
    // carry that prefix.
    const RunResult r = runArchiver(archiver,
                                    {QStringLiteral("l"), QStringLiteral("-slt"), QStringLiteral("-ba"),
                                     QStringLiteral("--"), archivePath},
                                    password, QFileInfo(archivePath).absolutePath());
    *exitCode = r.exitCode;
    if (!r.started) return std::nullopt;
    QStringList names;
    for (const QString& line : r.output.split(QLatin1Char('\n'))) {
        // mid(7) skips the seven characters of "Path = ".
        if (line.startsWith(QLatin1String("Path = "))) names << line.mid(7).trimmed();
    }
    return names;
}

dv::Outcome archiverMissing(const QString& archiver) {
    return dv::Outcome::failure(ArchiveRefusal::ArchiverMissing,
                                QStringLiteral("no se ha podido iniciar el compresor ") + archiver);
}

}  // namespace

dv::Outcome createArchive(const QString& archiver, const QString& sourceFile, const QString& archivePath,
                          const QString& password) {
    auto failed = [](const QString& why) { return dv::Outcome::failure(ArchiveRefusal::Failed, why); };
    const QFileInfo source(sourceFile);
    if (!source.isFile()) return failed(QStringLiteral("no existe ") + source.fileName());
    const QFileInfo target(archivePath);
    // The work folder sits beside the target, so the final rename stays on one filesystem; it is
    // deleted with its contents when it goes out of scope.
    QTemporaryDir work(target.absolutePath() + QStringLiteral("/.copia-XXXXXX"));
    if (!work.isValid()) return failed(work.errorString());
    const QString built = work.filePath(QStringLiteral("copia.zip"));
    QStringList args{QStringLiteral("a"), QStringLiteral("-p")};
    if (zipTakes(password))
        args << QStringLiteral("-tzip") << QStringLiteral("-mem=AES256");
    else
        args << QStringLiteral("-t7z") << QStringLiteral("-mhe=on");
    // "--" ends the switches, so a name beginning with "-" is read as a file. The source is named
    // without a folder because the working folder is its own.
    args << QStringLiteral("-y") << QStringLiteral("--") << built << source.fileName();
    const RunResult r = runArchiver(archiver, args, password, source.absolutePath());
    if (!r.started) return archiverMissing(archiver);
    if (r.exitCode != 0 || !QFileInfo(built).isFile())
        return failed(QStringLiteral("código %1 %2").arg(r.exitCode).arg(lastLines(r.output)));
    // QFile::rename does not overwrite an existing file, so the old archive is removed first.
    QFile::remove(archivePath);
    if (!QFile::rename(built, archivePath))
        return failed(QStringLiteral("no se puede escribir ") + target.fileName());
    return {};
}

dv::Result<QString> extractEntry(const QString& archiver, const QString& archivePath,
                                 const QString& entryName, const QString& password,
                                 const QString& targetFolder) {
    auto refused = [](const QString& why) {
        return dv::Outcome::failure(ArchiveRefusal::WrongPasswordOrDamaged, why);
    };
    int code = 0;
    const auto names = listEntries(archiver, archivePath, password, &code);
    if (!names) return archiverMissing(archiver);
    if (code != 0) return refused(QStringLiteral("código %1 al listar").arg(code));
    QString entry;
    for (const QString& n : *names)
        if (n.compare(entryName, Qt::CaseInsensitive) == 0) entry = n;
    if (entry.isEmpty())
        return dv::Outcome::failure(ArchiveRefusal::EntryMissing, QStringLiteral("no contiene ") + entryName);
    // "e" drops folders; -spd takes the name literally, not as a wildcard.
    const RunResult r = runArchiver(archiver,
                                    {QStringLiteral("e"), QStringLiteral("-spd"), QStringLiteral("-y"),
                                     QStringLiteral("-o") + targetFolder, QStringLiteral("-r-"),
                                     QStringLiteral("--"), archivePath, entry},
                                    password, targetFolder);
    if (!r.started) return archiverMissing(archiver);
    // "e" writes the entry straight into targetFolder, so its path is the folder plus the entry's
    // name.
    const QString out = QDir(targetFolder).filePath(entry);
    if (r.exitCode != 0 || !QFileInfo(out).isFile())
        return refused(QStringLiteral("código %1 %2").arg(r.exitCode).arg(lastLines(r.output)));
    return out;
}

}  // namespace dunvar
