/*
 * Resolves names case-blind in the program folder and writes files so that a target is replaced
 * whole or not at all. SafeFileWriter is used as open, then write calls, then commit. Open creates
 * a hidden sibling temporary and locks its first byte. Commit flushes it, compares its size, runs
 * the check, renames it over the target and flushes the folder. Cancel, or the destructor, removes
 * an unfinished temporary. removeAbandonedFile clears temporaries whose writer died, using the
 * same lock. The folder, test write limit and written hook are function-local statics.
 */
#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace dv {

namespace {
QString& folderRef() {
    // Until setProgramFolder is called, the folder is whatever was current at first use.
    static QString folder = QDir::currentPath();
    return folder;
}

std::atomic<qint64>& writeLimit() {
    // A negative value means no limit; every SafeFileWriter::write reads it.
    static std::atomic<qint64> limit{-1};
    return limit;
}

std::function<void(const QString&)>& writtenHook() {
    static std::function<void(const QString&)> hook;
    return hook;
}

// Writers and the remover both take a write lock on byte 0 only, so each excludes the other. Being
// open-file-description locks, they conflict even inside one process.
struct flock firstByte(short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 1;
    return lock;
}

QByteArray encoded(const QString& path) {
    return QFile::encodeName(path);
}

// Flushes a folder's entries (a rename in it) to disk.
bool syncFolder(const QString& folder) {
    // O_DIRECTORY makes the open fail for anything but a folder; fsync on that descriptor flushes
    // its entries.
    const int fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}
}  // namespace

void setProgramFolder(const QString& folder) {
    // The absolute path is also made current, so relative names given straight to Qt or the system
    // land in the same folder.
    folderRef() = QDir(folder).absolutePath();
    QDir::setCurrent(folderRef());
}

QString programFolder() {
    return folderRef();
}

QString resolveIn(const QString& folder, const QString& name) {
    // An empty name yields an empty path, never the folder itself.
    if (name.isEmpty()) return QString();
    QFileInfo fi(name);
    const QString full = fi.isAbsolute() ? name : QDir(folder).filePath(name);
    // An exact match wins.
    if (QFileInfo::exists(full)) return QDir::cleanPath(full);
    const QFileInfo target(full);
    // Only the last part is matched case-blind; the folders above it must exist as spelled. For
    // example, "data/1.mdb" finds "data/1.MDB", but "DATA/1.mdb" finds nothing when the folder is
    // "data". Among names differing only in case, the first in listing order wins.
    QDir dir = target.absoluteDir();
    if (dir.exists()) {
        const QString wanted = target.fileName();
        const QStringList entries =
            dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        for (const QString& e : entries) {
            if (e.compare(wanted, Qt::CaseInsensitive) == 0) return dir.filePath(e);
        }
    }
    // No match: the cleaned path in the caller's case, ready to be created.
    return QDir::cleanPath(full);
}

QString resolvePath(const QString& name) {
    return resolveIn(programFolder(), name);
}

bool fileExists(const QString& name) {
    return !name.isEmpty() && QFileInfo::exists(resolvePath(name));
}

bool isSymLink(const QString& path) {
    struct stat st;
    // lstat does not follow the link, so a dangling link still counts.
    return ::lstat(encoded(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

QString fileErrorText(int errorNumber) {
    switch (errorNumber) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return QStringLiteral("No queda espacio en el disco");
        case EACCES:
        case EPERM:
            return QStringLiteral("No hay permiso para escribir en la carpeta o el archivo");
        case EROFS:
            return QStringLiteral("El disco es de solo lectura");
        case ENOENT:
            return QStringLiteral("No se encuentra el archivo o la carpeta");
        case EISDIR:
            return QStringLiteral("En su lugar hay una carpeta");
        case EIO:
            return QStringLiteral("Error de lectura o escritura en el disco");
        case EMFILE:
        case ENFILE:
            return QStringLiteral("Hay demasiados archivos abiertos");
        default:
            // Any other number falls back to the system's own text in the local encoding.
            return QString::fromLocal8Bit(std::strerror(errorNumber));
    }
}

void setWriteLimitForTesting(qint64 bytes) {
    writeLimit() = bytes;
}

void setWrittenHookForTesting(std::function<void(const QString&)> hook) {
    writtenHook() = std::move(hook);
}

void markBeingWritten(int fd) {
    // Where the file system has no locks the age rule of the removal still
    // protects the file.
    struct flock lock = firstByte(F_WRLCK);
    ::fcntl(fd, F_OFD_SETLK, &lock);
}

QString temporaryNamePattern(const QString& targetPattern) {
    // The result is a regular expression, and targetPattern goes in as is, so it must already be
    // escaped. "1\\.mdb" matches ".1.mdb.a1B2c3", the shape that mkstemp's six X's become in open.
    return QStringLiteral("\\.") + targetPattern + QStringLiteral("\\.[A-Za-z0-9]{6}");
}

bool removeAbandonedFile(const QString& path, qint64 minimumAgeSeconds) {
    const QByteArray name = encoded(path);
    // O_NOFOLLOW refuses a symbolic link, and O_NONBLOCK keeps a FIFO from blocking the open.
    const int fd = ::open(name.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    bool removed = false;
    struct stat opened {};
    struct stat now {};
    // Removal needs every test to pass: a regular file, a lock no writer holds, a last write older
    // than the limit, and a name that still points to the opened file's device and inode, so a
    // file swapped in after the open is spared.
    struct flock lock = firstByte(F_WRLCK);
    // Holding the writer's mark ourselves while removing keeps a writer that
    // comes back to it (it never does: its names are its own) from racing us.
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::fcntl(fd, F_OFD_SETLK, &lock) == 0 &&
        ::time(nullptr) - opened.st_mtime > minimumAgeSeconds && ::lstat(name.constData(), &now) == 0 &&
        now.st_ino == opened.st_ino && now.st_dev == opened.st_dev) {
        // SQLite's companion files go before the file itself.
        for (const char* suffix : {"-journal", "-wal", "-shm"}) ::unlink((name + suffix).constData());
        removed = ::unlink(name.constData()) == 0;
    }
    ::close(fd);
    // Closing releases the lock that was taken.
    return removed;
}

SafeFileWriter::~SafeFileWriter() {
    // An uncommitted temporary is removed when the writer goes away.
    cancel();
}

bool SafeFileWriter::fail(const QString& why) {
    // The reason is stored first; cancel leaves error_ alone.
    error_ = why;
    cancel();
    return false;
}

// Calling cancel again, or after a commit, does nothing, because temp_ is empty and fd_ is -1.
void SafeFileWriter::cancel() {
    // The name goes while the file is still marked as being written.
    if (!temp_.isEmpty()) ::unlink(encoded(temp_).constData());
    temp_.clear();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool SafeFileWriter::open(const QString& target) {
    // A second open drops whatever the first one left.
    cancel();
    error_.clear();
    written_ = 0;
    // A relative target is made absolute against the current folder.
    target_ = QFileInfo(target).absoluteFilePath();
    struct stat st;
    mode_t mode = 0;
    if (::lstat(encoded(target_).constData(), &st) == 0) {
        if (S_ISLNK(st.st_mode))
            return fail(QStringLiteral("%1 es un enlace simbolico y no se escribe a traves de el")
                            .arg(QFileInfo(target_).fileName()));
        if (S_ISDIR(st.st_mode)) return fail(fileErrorText(EISDIR));
        // An existing target's permission bits, including the special ones, carry over to the new
        // file.
        mode = st.st_mode & 07777;
    } else {
        // The umask can only be read by setting it, so it is restored at once. With a mask of 022
        // the mode is 0644; mkstemp itself creates files as 0600.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    const QFileInfo fi(target_);
    // The temporary sits in the target's folder, so the rename stays within one file system.
    QByteArray pattern =
        encoded(fi.absolutePath() + QStringLiteral("/.") + fi.fileName() + QStringLiteral(".XXXXXX"));
    fd_ = ::mkstemp(pattern.data());
    if (fd_ < 0) return fail(fileErrorText(errno));
    // The lock is taken right after creation; the short gap before it is covered by the removal's
    // age rule.
    markBeingWritten(fd_);
    temp_ = QFile::decodeName(pattern);
    ::fchmod(fd_, mode);
    return true;
}

bool SafeFileWriter::write(const char* data, qint64 size) {
    if (fd_ < 0) return false;
    const qint64 limit = writeLimit();
    qint64 allowed = size;
    // Under a test limit, only what fits is written. With a limit of 100, 80 bytes written and a
    // size of 50, only 20 bytes go out; written_ becomes 100 and the call fails as a full disk
    // would.
    if (limit >= 0) allowed = qBound<qint64>(0, limit - written_, size);
    qint64 done = 0;
    while (done < allowed) {
        const ssize_t n = ::write(fd_, data + done, size_t(allowed - done));
        if (n < 0) {
            // An interrupted write is retried.
            if (errno == EINTR) continue;
            return fail(fileErrorText(errno));
        }
        // A write that makes no progress counts as a full disk, which keeps the loop from
        // spinning.
        if (n == 0) return fail(fileErrorText(ENOSPC));
        done += n;
    }
    written_ += done;
    if (done < size) return fail(fileErrorText(ENOSPC));
    return true;
}

bool SafeFileWriter::commit(const FileCheck& check) {
    if (fd_ < 0) return false;
    if (::fsync(fd_) != 0) return fail(fileErrorText(errno));
    struct stat st;
    if (::fstat(fd_, &st) != 0) return fail(fileErrorText(errno));
    // A size other than the bytes counted means the disk kept less than was written.
    if (st.st_size != written_) return fail(QStringLiteral("El archivo escrito no tiene el tamaño esperado"));
    if (writtenHook()) writtenHook()(temp_);
    // The file stays open, and so marked as being written, until it has its
    // final name: a removal of abandoned copies never takes it meanwhile.
    if (check) {
        // The check reads the temporary while it is still locked.
        const Outcome checked = check(temp_);
        if (!checked)
            return fail(checked.message().isEmpty()
                            ? QStringLiteral("El archivo escrito no supera la comprobacion")
                            : checked.message());
    }
    // The target may have become a link since the open; a rename would
    // replace the link, but what the user meant is unclear: refuse.
    if (isSymLink(target_))
        return fail(QStringLiteral("%1 es un enlace simbolico y no se escribe a traves de el")
                        .arg(QFileInfo(target_).fileName()));
    // rename swaps the target in one step; if it fails, fail() removes the temporary.
    if (std::rename(encoded(temp_).constData(), encoded(target_).constData()) != 0)
        return fail(fileErrorText(errno));
    // temp_ is cleared first, so a later cancel can never unlink the name that is now the target.
    temp_.clear();
    // Every byte reached the disk with the fsync above; the close only
    // gives up the mark.
    ::close(fd_);
    fd_ = -1;
    // The new file is in place either way; the folder flush makes the rename
    // itself survive a power cut.
    syncFolder(QFileInfo(target_).absolutePath());
    // A failed folder flush does not fail the commit.
    return true;
}

Outcome writeFileAtomic(const QString& path, const QByteArray& bytes) {
    SafeFileWriter out;
    // A failure stops the chain, and the error is read before out's destructor removes the
    // temporary.
    if (out.open(path) && out.write(bytes) && out.commit()) return {};
    return Outcome::failure(out.error());
}

Outcome safeCopyFile(const QString& src, const QString& dst, const FileCheck& check) {
    auto failed = [](const QString& why) { return Outcome::failure(why); };
    // Only a regular file is copied: a pipe would keep the copy waiting, a
    // device would never end.
    struct stat st;
    // A stat failure falls through to the open below, which reports it.
    if (::stat(encoded(src).constData(), &st) == 0 && !S_ISREG(st.st_mode))
        return failed(QFileInfo(src).fileName() + QStringLiteral(" no es un archivo normal"));
    QFile in(src);
    // Every open failure is reported as "not found".
    if (!in.open(QIODevice::ReadOnly))
        return failed(fileErrorText(ENOENT) + QStringLiteral(": ") + QFileInfo(src).fileName());
    // The size is taken once, so a source that grows or shrinks during the copy fails the
    // comparison below.
    const qint64 size = in.size();
    SafeFileWriter out;
    if (!out.open(dst)) return failed(out.error());
    QByteArray buf;
    while (!in.atEnd()) {
        // The copy reads 1 MiB chunks, and an empty read ends the loop.
        buf = in.read(1 << 20);
        if (buf.isEmpty()) break;
        if (!out.write(buf)) return failed(out.error());
    }
    if (in.error() != QFileDevice::NoError || out.written() != size) {
        out.cancel();
        return failed(QStringLiteral("No se ha podido leer entero el archivo ") + QFileInfo(src).fileName());
    }
    // commit runs the caller's check before the rename.
    if (!out.commit(check)) return failed(out.error());
    return {};
}

}  // namespace dv
