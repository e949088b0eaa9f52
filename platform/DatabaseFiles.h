#pragma once
// A database file and the files SQLite keeps beside it while it writes (its
// rollback journal "-journal", or "-wal" and "-shm") are one thing: a journal
// left by a copy of the program that died inside a write transaction holds
// the pages that undo it, and SQLite plays it into whatever file then stands
// under the database's name. So they are copied, set aside and deleted
// together, and a database is opened for writing (which plays its journal
// back) before it is judged or copied.
#include <QString>
#include <QStringList>

#include "platform/Files.h"
#include "platform/Outcome.h"

namespace dv {

// The companion files of a database, whether they exist or not.
QStringList databaseCompanions(const QString& path);
// The companions that exist.
QStringList existingCompanions(const QString& path);
// Removes the companions that exist; a failure names the one left.
Outcome removeDatabaseCompanions(const QString& path);
// Removes the database and its companions.
Outcome removeDatabaseFile(const QString& path);

// Why a database could not be brought back to its last committed state.
enum class RecoveryRefusal {
    InUse = 1,  // another connection (another copy of the program) is writing it
    Damaged,    // not a database, or SQLite cannot read it
};
// Opens the database for writing, so that SQLite rolls back a transaction
// that was interrupted (from its journal) and folds a write-ahead log back
// into the file; afterwards the file alone holds every committed row and no
// companion is left. A database another connection is writing is refused
// (InUse) and left as it is.
Outcome recoverDatabaseFile(const QString& path);
// The same, only when something stands beside the file: a database that
// was closed properly is not touched.
Outcome recoverIfInterrupted(const QString& path);

// Copies a database over another the safe way (see safeCopyFile): a source
// with companions is recovered first, so that the copy holds its committed
// rows and no half transaction, and the target's companions are removed just
// before the new file takes its name, so that a journal of the file it
// replaces is never played into it.
Outcome copyDatabaseFile(const QString& src, const QString& dst, const FileCheck& check = {});

// Moves a database and its companions to a name of their own beside it
// (the name, ".", the tag and the date and time, with a number when that is
// taken): nothing set aside earlier is ever written over. Returns the new
// path of the database.
Result<QString> setDatabaseAside(const QString& path, const QString& tag);

}  // namespace dv
