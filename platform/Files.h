#pragma once
// The program folder and file names. The program was designed for a
// case-blind file system: "1.MDB", "1.mdb" and "1.Mdb" are one file. Every
// relative name is resolved in the program folder and matched without regard
// to case, so that names written in either case by older code and rows still
// find the one file.
#include <QByteArray>
#include <QString>
#include <functional>

#include "platform/Outcome.h"

namespace dv {

void setProgramFolder(const QString& folder);
QString programFolder();

// Absolute path of a name in the program folder (or an absolute name as is),
// matched case-blind against what exists; a name that matches nothing is
// returned in the given case, ready to be created.
QString resolvePath(const QString& name);
QString resolveIn(const QString& folder, const QString& name);
bool fileExists(const QString& name);
// True when the path itself is a symbolic link (dangling ones included).
bool isSymLink(const QString& path);

// A last look at a finished temporary file before it replaces the target
// (for a database: that it opens and passes its checks); a failure says why.
using FileCheck = std::function<Outcome(const QString& tempPath)>;

// Writes a file so that a crash or a full disk leaves either the old or the
// new file, never part of each: the bytes go to a temporary file of its own
// in the target's folder, every write and the flush to disk are checked, the
// size is compared and the check (if any) run, and only then is it renamed
// over the target and the folder flushed. A target that is a symbolic link
// is refused, never written through. On failure the temporary file is removed
// and `error()` names the cause in Spanish.
class SafeFileWriter {
public:
    SafeFileWriter() = default;
    ~SafeFileWriter();
    bool open(const QString& target);
    bool write(const char* data, qint64 size);
    bool write(const QByteArray& bytes) { return write(bytes.constData(), bytes.size()); }
    bool commit(const FileCheck& check = {});
    void cancel();
    qint64 written() const { return written_; }
    QString error() const { return error_; }
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

private:
    bool fail(const QString& why);
    QString target_, temp_, error_;
    int fd_ = -1;
    qint64 written_ = 0;
};

// A file being written is marked by a lock on its first byte, held until it
// is renamed into place or removed. The lock belongs to the open file, not to
// the process, so that another copy of the program (on this machine, or on
// another one sharing the folder where the file system carries locks) and
// this same program both see it; SQLite never locks that byte.
void markBeingWritten(int fd);
// Removes a temporary file a writer left behind when it died (and the
// companions SQLite may have made beside it): only when no writer holds its
// mark and it was last written more than `minimumAgeSeconds` ago (a writer
// that has just created it and not yet marked it, or a folder whose file
// system keeps locks to one machine). True when it was removed.
bool removeAbandonedFile(const QString& path, qint64 minimumAgeSeconds);
// The name SafeFileWriter gives its temporary file for a target name:
// "." + the name + "." + six letters or digits.
QString temporaryNamePattern(const QString& targetPattern);

// Copies src over dst the safe way above; the copy must have the source's
// size and pass the check before it replaces dst. A failure names its cause
// in Spanish.
Outcome safeCopyFile(const QString& src, const QString& dst, const FileCheck& check = {});
// Writes bytes to a file the same safe way.
Outcome writeFileAtomic(const QString& path, const QByteArray& bytes);

// A Spanish description of a system error number, for the user's messages.
QString fileErrorText(int errorNumber);

// Test seam: every safe write behaves as on a disk that fills up after
// `bytes` bytes of the file (a negative value lifts the limit).
void setWriteLimitForTesting(qint64 bytes);
// Test seam: called when a safe write has written every byte and holds its
// temporary file, before the file is checked and renamed into place.
void setWrittenHookForTesting(std::function<void(const QString& tempPath)> hook);

}  // namespace dv
