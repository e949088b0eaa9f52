/*
 * Keeps each SQLite database file together with the files SQLite writes beside it ("-journal",
 * "-wal", "-shm"). Removal takes the companions before the database. Recovery opens the file for
 * writing under an exclusive lock and deletes the companions while it holds that lock. Copying
 * recovers the source first. Before the copy takes its name, the check judges the temporary file
 * and the target's companions are removed. Setting aside renames the database, then its
 * companions, to a fresh timestamped name.
 */
#include "platform/DatabaseFiles.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>

namespace dv {

namespace {

QByteArray encoded(const QString& path) {
    return QFile::encodeName(path);
}

// lstat does not follow links, so a dangling symbolic link still counts as a name that is taken.
bool exists(const QString& path) {
    struct stat st;
    return ::lstat(encoded(path).constData(), &st) == 0;
}

// Renames without ever replacing an existing file. Where the file system
// cannot say so in one step, the name is looked at first.
bool renameNoReplace(const QString& from, const QString& to) {
    if (::renameat2(AT_FDCWD, encoded(from).constData(), AT_FDCWD, encoded(to).constData(),
                    RENAME_NOREPLACE) == 0)
        return true;
    // These errors mean the kernel or file system lacks the no-replace rename. Any other error is
    // a real failure and is passed on in errno.
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return false;
    if (exists(to)) {
        // Sets the same errno the one-step rename gives, so callers such as setDatabaseAside treat
        // both paths alike.
        errno = EEXIST;
        return false;
    }
    return std::rename(encoded(from).constData(), encoded(to).constData()) == 0;
}

// setDatabaseAside pairs old and new companion names by index. Both lists are built from this one
// array, so index i always names the same kind of file.
const char* const kCompanionSuffixes[] = {"-journal", "-wal", "-shm"};

}  // namespace

QStringList databaseCompanions(const QString& path) {
    QStringList names;
    for (const char* suffix : kCompanionSuffixes) names << path + QLatin1String(suffix);
    return names;
}

QStringList existingCompanions(const QString& path) {
    QStringList names;
    for (const QString& name : databaseCompanions(path))
        if (exists(name)) names << name;
    return names;
}

Outcome removeDatabaseCompanions(const QString& path) {
    for (const QString& name : existingCompanions(path)) {
        // A companion that vanished after it was listed counts as removed.
        if (::unlink(encoded(name).constData()) != 0 && errno != ENOENT)
            return Outcome::failure(fileErrorText(errno) + QStringLiteral(": ") + QFileInfo(name).fileName());
    }
    return {};
}

Outcome removeDatabaseFile(const QString& path) {
    // The journal goes first: a journal without its database is harmless, a
    // database without its hot journal may hold half a transaction.
    if (Outcome companions = removeDatabaseCompanions(path); !companions) return companions;
    if (::unlink(encoded(path).constData()) != 0 && errno != ENOENT)
        return Outcome::failure(fileErrorText(errno) + QStringLiteral(": ") + QFileInfo(path).fileName());
    return {};
}

Outcome recoverDatabaseFile(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    struct stat st;
    if (::stat(encoded(path).constData(), &st) != 0)
        return Outcome::failure(RecoveryRefusal::Damaged, fileErrorText(errno) + QStringLiteral(": ") + name);
    // A directory or device under the database name is refused before SQLite is asked to open it.
    if (!S_ISREG(st.st_mode))
        return Outcome::failure(RecoveryRefusal::Damaged, name + QStringLiteral(" no es un archivo normal"));
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(encoded(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // Chains the steps. Once one fails, the rest are skipped and rc keeps the code of the first
    // failure.
    auto run = [&](const char* sql) {
        if (rc == SQLITE_OK) rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    };
    // Waits up to 5000 ms for another connection's lock before giving up with SQLITE_BUSY, which
    // is reported as InUse.
    if (rc == SQLITE_OK) sqlite3_busy_timeout(db, 5000);
    // A write-ahead log is folded back into the file; then the exclusive
    // lock plays back a hot journal and keeps every other connection out
    // while what is left beside the file is removed.
    run("PRAGMA journal_mode=DELETE");
    run("BEGIN EXCLUSIVE");
    // Makes SQLite read the file itself, so a file that is not a database fails here and is
    // reported as Damaged.
    run("SELECT count(*) FROM sqlite_master");
    Outcome outcome;
    if (rc == SQLITE_OK) {
        outcome = removeDatabaseCompanions(path);
        // Ends the empty transaction, which releases the exclusive lock.
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    } else {
        // The low byte is SQLite's primary result code, so extended busy or locked codes also
        // count as InUse.
        const int primary = rc & 0xff;
        // db stays null only when SQLite could not allocate a handle, and then there is no message
        // to add.
        const QString detail = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
        outcome =
            primary == SQLITE_BUSY || primary == SQLITE_LOCKED
                ? Outcome::failure(
                      RecoveryRefusal::InUse,
                      QStringLiteral("La base de datos %1 esta siendo usada por otro programa").arg(name),
                      detail)
                : Outcome::failure(RecoveryRefusal::Damaged,
                                   QStringLiteral("La base de datos %1 no se puede leer").arg(name), detail);
    }
    // Needed even after a failed open to free the handle. sqlite3_close on null does nothing.
    sqlite3_close(db);
    return outcome;
}

Outcome recoverIfInterrupted(const QString& path) {
    return existingCompanions(path).isEmpty() ? Outcome() : recoverDatabaseFile(path);
}

Outcome copyDatabaseFile(const QString& src, const QString& dst, const FileCheck& check) {
    if (Outcome recovered = recoverIfInterrupted(src); !recovered) return recovered;
    return safeCopyFile(src, dst, [&](const QString& temp) -> Outcome {
        if (check) {
            // The temporary copy is judged before anything of the target is touched. A refused
            // copy leaves the target and its journal as they were.
            if (Outcome checked = check(temp); !checked) return checked;
        }
        return removeDatabaseCompanions(dst);
    });
}

Result<QString> setDatabaseAside(const QString& path, const QString& tag) {
    // Names look like "1.MDB.TAG-yyyyMMdd-HHmmss", then the same with "-2", "-3" and so on up to
    // "-999". That is at most 999 tries.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString base = path + QLatin1Char('.') + tag + QLatin1Char('-') + stamp;
    for (int n = 1; n < 1000; ++n) {
        const QString aside = n == 1 ? base : base + QLatin1Char('-') + QString::number(n);
        bool companionsFree = true;
        // A name with a stray companion is skipped, so the renamed database never picks up a
        // journal that is not its own.
        for (const QString& c : databaseCompanions(aside)) companionsFree = companionsFree && !exists(c);
        if (!companionsFree) continue;
        if (!renameNoReplace(path, aside)) {
            // EEXIST, or ENOTEMPTY for a non-empty directory, means the name is taken, so the next
            // number is tried.
            if (errno == EEXIST || errno == ENOTEMPTY) continue;
            return Result<QString>::failure(fileErrorText(errno) + QStringLiteral(": ") +
                                            QFileInfo(path).fileName());
        }
        // The journal follows its database under the new name, where SQLite
        // still finds it when the copy is opened.
        const QStringList from = databaseCompanions(path);
        const QStringList to = databaseCompanions(aside);
        for (int i = 0; i < from.size(); ++i) {
            // Only companions that exist are moved. On a failure the database itself has already
            // been renamed.
            if (exists(from.at(i)) && !renameNoReplace(from.at(i), to.at(i)))
                return Result<QString>::failure(fileErrorText(errno) + QStringLiteral(": ") +
                                                QFileInfo(from.at(i)).fileName());
        }
        return aside;
    }
    return Result<QString>::failure(QStringLiteral("No queda ningun nombre libre para apartar ") +
                                    QFileInfo(path).fileName());
}

}  // namespace dv
