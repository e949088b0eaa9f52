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

namespace dunvar {

// What the compaction and the restore say when the company is open somewhere.
inline const QString kCompanyInUseText =
    QStringLiteral("La empresa se encuentra bloqueada o en Uso. Librere primero la empresa.");
inline const QString kCompanyInUseTitle = QStringLiteral("Empresa en Uso o bloqueada");

// The program's version string, kept in "version.txt".
QString programVersion();

// The control database of the program folder ("Empresas.udl").
QSqlDatabase controlDatabase();

// One company row of T_Empresas.
struct CompanyRow {
    bool found = false;
    int code = 0;
    QString name;
    QString estado;
    QVariant decimales;
};
CompanyRow readCompany(QSqlDatabase control, int code);

// Decimals of prices for a company: 2 when DECIMALES is empty, missing or not
// a number; a fraction is rounded as the platform rounds to a whole number.
int decimalsFor(const QVariant& decimales);

enum class OpenOutcome {
    Opened,
    NoCompany,     // the row is gone
    InUse,         // ESTADO is not "LIBRE" (or another copy won the race)
    NoSlot,        // every access slot is taken
    CopyFailed,    // the company file could not be copied to the working copy
    SchemaRefused, // made by a newer program, or its upgrade failed: not opened, unchanged (message in error)
    ControlError,  // the control database could not be read or written
};

struct OpenResult {
    OpenOutcome outcome = OpenOutcome::ControlError;
    QString slot;         // F_ACCESS of the slot taken
    QString workingCopy;  // absolute path of the slot's working copy
    QString name;         // NOMBRE_EMP
    QString error;        // what failed, for the message
};

// Opens company `code`: claims it and a slot (the slot that still names it
// first, else the first free one, in F_ACCESS order) in one transaction,
// copies the company database over the slot's working copy, then points the
// program-wide state at it (DB_FILE, CFG_FILE), loads its configuration, sets
// Decimales and creates the fiscal year's journal table when it is missing.
// When the copy fails the claim is given back and nothing stays changed.
OpenResult openCompany(QSqlDatabase control, int code);

enum class CloseOutcome {
    NothingOpen,
    Closed,
    CopyBackFailed,  // the company stays "EN USO" with its slot; nothing lost
    NoSlot,          // no slot row matches DB_FILE; the company stays "EN USO"
    ControlError,    // copied back, but the control rows could not be freed
};
struct CloseResult {
    CloseOutcome outcome = CloseOutcome::NothingOpen;
    bool copiedBack = false;  // the company's file holds the working copy's data
    QString error;
};

// Closes the open company (CFG_FILE): the working copy is closed and copied
// back over the company database, then the slot is freed and the company
// marked "LIBRE" in one transaction. CFG_FILE is cleared in every case, so
// that a company is closed exactly once; when the copy back failed the
// company stays "EN USO" and its working copy waits for the unlock. Only a
// company that openCompany opened in this process is copied back: CFG_FILE
// set for another reason (the server backup sets it for a while) is just
// cleared.
CloseResult closeCompany(QSqlDatabase control);

enum class UnlockOutcome {
    NotLocked,       // ESTADO is not "EN USO": nothing to do
    Unlocked,        // working copy carried back, slot freed, company free
    UnlockedNoSlot,  // no slot named it: marked free, its file kept as it is
    CopyFailed,      // nothing changed
    ControlError,
};
struct UnlockResult {
    UnlockOutcome outcome = UnlockOutcome::NotLocked;
    QString error;
};

// Frees a company left "EN USO" by a copy of the program that ended without
// closing it: the slot's working copy is carried back over the company's file
// first, and only after a good copy are the slot and the company freed.
UnlockResult unlockCompany(QSqlDatabase control, int code);

enum class CompactOutcome { Compacted, InUse, NoCompany, Failed };
struct CompactResult {
    CompactOutcome outcome = CompactOutcome::Failed;
    QString error;
};

// Compactar_Base: compacts `source` into `target` (a temporary file in the
// program folder), checks the copy (integrity and the row count of every
// table), and only then renames it over the source. The source is never
// deleted before; on any failure it stays as it was and the target is removed.
bool Compactar_Base(const QString& source, const QString& target, QString* error = nullptr);

// Compacts a free company's database through "TEMPDB.mdb". The company is
// marked "EN USO" while it runs, so that no copy of the program opens it
// half-way; a company in use is refused.
CompactResult compactCompany(QSqlDatabase control, int code);

enum class VersionFileOutcome { Created, Rewritten, Unchanged, Failed };
// Keeps "version.txt" of the folder holding "VERSION=" + version; a file with
// the same version is left untouched.
VersionFileOutcome keepVersionFile(const QString& folder, const QString& version);

}  // namespace dunvar
