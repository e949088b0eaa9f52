#pragma once
// Opening, closing, unlocking and compacting companies against the control
// database (T_Empresas and the access slots T_Accesos behind "Empresas.udl").
// The windows call these and only show what comes back, so that the protocol
// can be exercised without any window, and by two processes at once.
//
// Several copies of the program may share one program folder. They agree only
// through the control database, so every test-and-mark here is one
// conditional UPDATE inside one write transaction: two copies opening the same
// company at the same moment cannot both win.
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "platform/Outcome.h"

namespace dunvar {

// What the compaction and the restore say when the company is open somewhere.
inline const QString kCompanyInUseText =
    QStringLiteral("La empresa se encuentra bloqueada o en Uso. Librere primero la empresa.");
inline const QString kCompanyInUseTitle = QStringLiteral("Empresa en Uso o bloqueada");

// The program's version string, kept in "version.txt".
QString programVersion();

// The control database of the program folder ("Empresas.udl"): an invalid
// connection when it cannot be reached or is refused.
QSqlDatabase controlDatabase();
// The file "Empresas.udl" names, when it is the program folder's own file:
// a bare name in the folder, no symbolic link, nothing but a regular file.
// Anything else is refused with the reason, and never opened or written.
dv::Result<QString> controlDatabasePath();

// Removes the temporary copies that copies of the program left in the
// program folder when they died during a company copy or a compaction
// (".1.MDB.XXXXXX", "TEMPDB-XXXXXX.mdb"): only those no running copy is still
// writing and none written in the last `minimumAgeSeconds`. Returns the names
// removed.
inline constexpr qint64 kAbandonedCopyAge = 3600;
QStringList removeAbandonedCopies(qint64 minimumAgeSeconds = kAbandonedCopyAge);

// One company row of T_Empresas.
struct CompanyRow {
    bool found = false;
    int code = 0;
    QString name;
    QString estado;
    QVariant decimales;
};
// The row (not found when there is none); a failure when it could not be read.
dv::Result<CompanyRow> readCompany(QSqlDatabase control, int code);

// Decimals of prices for a company: 2 when DECIMALES is empty, missing or not
// a number; a fraction is rounded as the platform rounds to a whole number.
int decimalsFor(const QVariant& decimales);

// Success when the file is a sound SQLite database that holds the company
// tables; otherwise the failure says what is wrong with it.
dv::Outcome isCompanyDatabase(const QString& path);

// The company's database file in the program folder ("N.MDB"), or the reason
// it is refused: a symbolic link, or a code that is no company code.
dv::Result<QString> companyDatabasePath(int code);

// An opened company: the slot taken (F_ACCESS), the absolute path of the
// slot's working copy and the company's name (NOMBRE_EMP).
struct OpenedCompany {
    QString slot;
    QString workingCopy;
    QString name;
};
// Why a company was not opened. The message says what failed, in words the
// window puts in its own sentence (NoCompany, InUse and NoSlot give the whole
// sentence); a database's own text is the detail.
enum class OpenRefusal {
    NoCompany = 1,  // the row is gone
    InUse,          // ESTADO is not "LIBRE" (or another copy won the race)
    NoSlot,         // every access slot is taken
    CopyFailed,     // the company file could not be copied to the working copy
    NotACompany,    // the company file is no sound company database
    BadName,        // the slot or the company file is not named as the program names them
    SchemaRefused,  // made by a newer program, or its upgrade failed: not opened, unchanged
    ControlError,   // the control database could not be read or written
};
using OpenResult = dv::Result<OpenedCompany>;

// Opens company `code`: claims it and a slot (the slot that still names it
// first, else the first free one, in F_ACCESS order) in one transaction,
// with the slot marked as being copied; copies the company database over the
// slot's working copy (checked as a company database before it replaces
// anything), names the company in the slot only then, and points the
// program-wide state at it (DB_FILE, CFG_FILE), loads its configuration, sets
// Decimales and creates the fiscal year's journal table when it is missing.
// When the copy fails the claim is given back and nothing stays changed.
OpenResult openCompany(QSqlDatabase control, int code);

enum class Closing { NothingOpen, Closed };
// Why a close did not free the company.
enum class CloseRefusal {
    CopyBackFailed = 1,  // the company stays "EN USO" with its slot; nothing lost
    NoSlot,              // no slot row matches DB_FILE; the company stays "EN USO"
    ControlError,        // the control database could not be reached; nothing copied back
    NotFreed,            // copied back, but the control rows could not be freed
};
using CloseResult = dv::Result<Closing>;
// True when the company's file holds the working copy's data.
bool copiedBack(const CloseResult& result);

// Closes the open company (CFG_FILE): the working copy is closed and copied
// back over the company database, then the slot is freed and the company
// marked "LIBRE" in one transaction. CFG_FILE is cleared in every case, so
// that a company is closed exactly once; when the copy back failed the
// company stays "EN USO" and its working copy waits for the unlock. Only a
// company that openCompany opened in this process is copied back: CFG_FILE
// set for another reason (the server backup sets it for a while) is just
// cleared.
CloseResult closeCompany(QSqlDatabase control);

enum class Unlocking {
    NotLocked,            // ESTADO is "LIBRE": nothing to do
    Unlocked,             // working copy carried back, slot freed, company free
    UnlockedNoSlot,       // no slot named it: marked free, its file kept as it is
    UnlockedWithoutCopy,  // the working copy could not be trusted: slot and company
                          // freed, the company's file kept as it is
};
struct UnlockDone {
    Unlocking how = Unlocking::NotLocked;
    QString withoutCopy;  // why the working copy was not carried back
};
// Why nothing changed.
enum class UnlockRefusal {
    CopyFailed = 1,
    BadName,  // the slot is not named as the program names them
    ControlError,
};
using UnlockResult = dv::Result<UnlockDone>;

// Frees a company left "EN USO" (or with no valid state) by a copy of the
// program that ended without closing it: the slot's working copy is carried
// back over the company's file first, and only after a good copy are the
// slot and the company freed. A working copy that cannot be this company's
// whole database (its opening never finished, or it is damaged) is never
// carried back: the slot is freed without copying and the company's own file
// stays its last good state.
UnlockResult unlockCompany(QSqlDatabase control, int code);

enum class CompactRefusal { InUse = 1, NoCompany, Failed };

// Compactar_Base: compacts `source` into a temporary file of its own named
// after `target` ("TEMPDB.mdb" gives "TEMPDB-XXXXXX.mdb" in the same folder,
// so that compactions running at once never share one), checks the copy
// (integrity and the row count of every table) and that the file about to be
// renamed is still the one this compaction wrote, and only then renames it
// over the source. On any failure the source stays as it was and the
// temporary file is removed.
dv::Outcome Compactar_Base(const QString& source, const QString& target);

// Compacts a free company's database through a "TEMPDB" file. The company is
// marked "EN USO" while it runs, so that no copy of the program opens it
// half-way; a company in use is refused.
dv::Outcome compactCompany(QSqlDatabase control, int code);

// Test seam: called between the steps of the protocols, where a crash or a
// second copy of the program can come in.
enum class CompanyStep { OpenClaimed, CompactionWritten };
void setCompanyStepHookForTesting(std::function<void(CompanyStep)> hook);

enum class VersionFile { Created, Rewritten, Unchanged };
// Keeps "version.txt" of the folder holding "VERSION=" + version; a file with
// the same version is left untouched.
dv::Result<VersionFile> keepVersionFile(const QString& folder, const QString& version);

}  // namespace dunvar
