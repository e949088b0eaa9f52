#include "shell/Companies.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlRecord>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/Database.h"
#include "platform/DatabaseFiles.h"
#include "platform/Files.h"
#include "platform/Spanish.h"
#include "platform/TextFile.h"
#include "shell/ConfigFile.h"
#include "shell/Configuracion.h"
#include "shell/ProgramFolder.h"
#include "shell/ProgramState.h"
#include "shell/SchemaUpgrades.h"

namespace dunvar {

namespace {

const QString kLibre = QStringLiteral("LIBRE");
const QString kEnUso = QStringLiteral("EN USO");
const QString kNoFile = QStringLiteral("NO_FILE");

// Every unit on the control database below is immediate: it takes the write
// lock at once, so that what is read inside it cannot change before it is
// written; a second copy of the program waits (the connection's busy timeout)
// and then sees the first one's outcome.

QString controlUnavailable() {
    return QStringLiteral("No se puede acceder a la base de datos de empresas (Empresas.udl).");
}

QString companyFileName(int code) {
    return QString::number(code) + QStringLiteral(".MDB");
}

// A slot's DB_FILE while the company's database is still being copied into
// its working copy: the slot is taken, but its working copy is not yet the
// company's, and must never be carried back.
QString copyingMark(const QString& fileName) {
    return QStringLiteral("COPIANDO ") + fileName;
}

// The data link's name without its four-character extension, plus ".mdb":
// the slot's working copy.
QString workingCopyOf(const QString& link) {
    return link.left(qMax(0, int(link.size()) - 4)) + QStringLiteral(".mdb");
}

struct Slot {
    QString access;
    QString dbFile;
    QString copy;
};

// The first slot that matches; none when no slot does, a failure when the
// slots could not be read.
dv::Result<std::optional<Slot>> firstSlot(QSqlDatabase control, const QString& where,
                                          const QVariantList& params) {
    const auto rows =
        dv::sqlRecords(control,
                       QStringLiteral("SELECT F_ACCESS, DB_FILE, F_COPIA FROM T_Accesos WHERE ") + where +
                           QStringLiteral(" ORDER BY 1"),
                       params);
    if (!rows) return dv::Outcome::failure(controlUnavailable(), rows.outcome().detail());
    if (rows->isEmpty()) return std::optional<Slot>();
    return std::optional<Slot>(Slot{rows->first().value(0).toString(), rows->first().value(1).toString(),
                                    rows->first().value(2).toString()});
}

// The slot's working copy, when the slot is named as the program names its
// slots ("ACCESOn.UDL" with the working copy "ACCESOn.MDB") and the file is
// no symbolic link. A name edited in the control database could otherwise
// send a copy outside the program folder or over another company's file.
dv::Result<QString> slotWorkingCopy(const Slot& slot) {
    static const QRegularExpression access(QStringLiteral("\\AACCESO\\d{1,4}\\.UDL\\z"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QString base = slot.access.left(qMax(0, int(slot.access.size()) - 4));
    if (!access.match(slot.access).hasMatch() || slot.copy.compare(base, Qt::CaseInsensitive) != 0)
        return dv::Result<QString>::failure(
            QStringLiteral("el acceso \"%1\" (copia \"%2\") no tiene un nombre valido")
                .arg(slot.access, slot.copy));
    const QString path = dv::resolvePath(base + QStringLiteral(".MDB"));
    if (dv::isSymLink(path))
        return dv::Result<QString>::failure(
            QStringLiteral("la copia de trabajo %1 es un enlace simbolico").arg(base));
    return path;
}

// The slot's working copy and the company's file, or why either is refused.
struct CopyEnds {
    QString workingCopy;
    QString company;
};
dv::Result<CopyEnds> copyEnds(const Slot& slot, int code) {
    const auto workingCopy = slotWorkingCopy(slot);
    if (!workingCopy) return workingCopy.outcome();
    const auto company = companyDatabasePath(code);
    if (!company) return company.outcome();
    return CopyEnds{*workingCopy, *company};
}

// Row counts of every table: what a compacted copy must still hold.
std::optional<QMap<QString, qint64>> tableCounts(QSqlDatabase db) {
    QMap<QString, qint64> counts;
    const auto tables = dv::sqlRecords(
        db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    if (!tables) return std::nullopt;
    for (const auto& t : *tables) {
        QString name = t.value(0).toString();
        const QString quotedName =
            QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
        const auto n = dv::sqlValue(db, QStringLiteral("SELECT COUNT(*) FROM ") + quotedName);
        if (!n || !*n) return std::nullopt;
        counts.insert(t.value(0).toString(), (*n)->toLongLong());
    }
    return counts;
}

bool syncFile(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// The company this copy of the program opened through the protocol, and its
// slot. CFG_FILE alone is not proof: the server backup and restore set it
// for a company that is not open here, and a close must never copy a working
// copy that is not ours over a company's file.
struct HeldCompany {
    QString cfgFile;
    QString slot;
};
std::optional<HeldCompany>& openedHere() {
    static std::optional<HeldCompany> opened;
    return opened;
}

std::function<void(CompanyStep)>& stepHook() {
    static std::function<void(CompanyStep)> hook;
    return hook;
}
void reachStep(CompanyStep step) {
    if (stepHook()) stepHook()(step);
}

// The tables every company database holds, whatever its age.
const QStringList kCompanyTables{QStringLiteral("T_Clientes"),   QStringLiteral("T_Proveedores"),
                                 QStringLiteral("T_Cuentas"),    QStringLiteral("T_Almacen"),
                                 QStringLiteral("T_Familias"),   QStringLiteral("T_FactVentas"),
                                 QStringLiteral("T_artfactVent")};

// A failure of the control database; its own text, when there is one, is the
// detail.
template <class Reason>
dv::Outcome controlFailure(Reason reason, const QString& databaseText = {}) {
    return dv::Outcome::failure(reason, controlUnavailable(), databaseText);
}

// A failure of a step, in its own words, as this protocol's reason.
template <class Reason>
dv::Outcome failedAs(Reason reason, const dv::Outcome& failure) {
    return dv::Outcome::failure(reason, failure.message(), failure.detail());
}

}  // namespace

void setCompanyStepHookForTesting(std::function<void(CompanyStep)> hook) {
    stepHook() = std::move(hook);
}

dv::Outcome isCompanyDatabase(const QString& path) {
    return dv::checkDatabaseFile(path, kCompanyTables);
}

dv::Result<QString> companyDatabasePath(int code) {
    if (code <= 0) return dv::Result<QString>::failure(QStringLiteral("codigo de empresa no valido"));
    const QString path = dv::resolvePath(companyFileName(code));
    if (dv::isSymLink(path))
        return dv::Result<QString>::failure(companyFileName(code) +
                                            QStringLiteral(" es un enlace simbolico"));
    return path;
}

QString programVersion() {
    return QStringLiteral(DUNVAR_VERSION);
}

dv::Result<QString> controlDatabasePath() {
    const dv::Result<QString> named = dv::dataLinkSource(QStringLiteral("Empresas.udl"));
    if (!named) return named.outcome();
    const QString& name = *named;
    auto refuse = [&](const QString& why) {
        return dv::Result<QString>::failure(
            QStringLiteral(
                "La base de datos de empresas tiene que ser un archivo de la carpeta del programa: "
                "Empresas.udl nombra \"%1\", que %2. No se ha abierto ni modificado nada.")
                .arg(name, why));
    };
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name == QLatin1String(".") || name == QLatin1String(".."))
        return refuse(QStringLiteral("esta fuera de ella"));
    const QString path = dv::resolvePath(name);
    if (dv::isSymLink(path)) return refuse(QStringLiteral("es un enlace simbolico"));
    if (QFileInfo::exists(path) && !QFileInfo(path).isFile())
        return refuse(QStringLiteral("no es un archivo normal"));
    return path;
}

QSqlDatabase controlDatabase() {
    const dv::Result<QString> path = controlDatabasePath();
    return path ? dv::database(*path) : QSqlDatabase();
}

QStringList removeAbandonedCopies(qint64 minimumAgeSeconds) {
    // The safe copies' temporary files of the databases, and the compaction's.
    static const QRegularExpression leftover(QStringLiteral("\\A(?:") +
                                                 dv::temporaryNamePattern(QStringLiteral("[^/]+\\.mdb")) +
                                                 QStringLiteral("|TEMPDB-[A-Za-z0-9]{6}\\.mdb)\\z"),
                                             QRegularExpression::CaseInsensitiveOption);
    QStringList removed;
    const QDir folder(dv::programFolder());
    for (const QString& name :
         folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (leftover.match(name).hasMatch() &&
            dv::removeAbandonedFile(folder.filePath(name), minimumAgeSeconds))
            removed << name;
    }
    return removed;
}

dv::Result<CompanyRow> readCompany(QSqlDatabase control, int code) {
    CompanyRow c;
    const auto rows = dv::sqlRecords(
        control,
        QStringLiteral("SELECT COD_EMP, NOMBRE_EMP, ESTADO, DECIMALES FROM T_Empresas WHERE COD_EMP = ?"),
        {code});
    if (!rows) return dv::Outcome::failure(controlUnavailable(), rows.outcome().detail());
    if (rows->isEmpty()) return c;
    const QSqlRecord& row = rows->first();
    c.found = true;
    c.code = row.value(0).toInt();
    c.name = row.value(1).toString();
    c.estado = row.value(2).toString();
    c.decimales = row.value(3);
    return c;
}

int decimalsFor(const QVariant& decimales) {
    if (decimales.isNull()) return 2;
    std::optional<int> n;
    const auto type = decimales.typeId();
    if (type == QMetaType::Double) {
        n = int(std::nearbyint(decimales.toDouble()));  // half goes to the even neighbour
    } else if (type == QMetaType::Int || type == QMetaType::LongLong) {
        n = int(decimales.toLongLong());
    } else {
        const QString text = decimales.toString().trimmed();
        if (text.isEmpty()) return 2;
        n = dv::toInt16(text);
    }
    // A count of decimals that cannot be shown falls back to the usual two.
    if (!n || *n < 0 || *n > 10) return 2;
    return *n;
}

OpenResult openCompany(QSqlDatabase control, int code) {
    if (!control.isValid() || !control.isOpen()) return controlFailure(OpenRefusal::ControlError);
    const QString fileName = companyFileName(code);
    const QString copying = copyingMark(fileName);
    const dv::Outcome inUse = dv::Outcome::failure(
        OpenRefusal::InUse,
        QStringLiteral("Esta empresa esta siendo usada por otro usuario, no puede ser abierta."));
    CompanyRow company;
    Slot slot;
    CopyEnds ends;
    {
        dv::Transaction t(control, dv::TransactionMode::Immediate);
        if (!t.active()) return controlFailure(OpenRefusal::ControlError, t.error());
        const auto read = readCompany(control, code);
        if (!read) return failedAs(OpenRefusal::ControlError, read.outcome());
        company = *read;
        if (!company.found)
            return dv::Outcome::failure(OpenRefusal::NoCompany,
                                        QStringLiteral("La empresa seleccionada ya no existe."));
        if (company.estado != kLibre) return inUse;
        // A slot still recorded for this company is taken first.
        auto found =
            firstSlot(control, QStringLiteral("DB_FILE = ? COLLATE NOCASE OR DB_FILE = ? COLLATE NOCASE"),
                      {fileName, copying});
        if (found && !*found)
            found = firstSlot(control, QStringLiteral("DB_FILE = ? COLLATE NOCASE"), {kNoFile});
        if (!found) return failedAs(OpenRefusal::ControlError, found.outcome());
        if (!*found)
            return dv::Outcome::failure(OpenRefusal::NoSlot, QStringLiteral("no hay accesos disponibles"));
        slot = **found;
        const auto named = copyEnds(slot, code);
        if (!named) return failedAs(OpenRefusal::BadName, named.outcome());
        ends = *named;
        const auto mark = dv::sqlExec(
            control, QStringLiteral("UPDATE T_Empresas SET ESTADO = ? WHERE COD_EMP = ? AND ESTADO = ?"),
            {kEnUso, code, kLibre});
        if (!mark.ok) return controlFailure(OpenRefusal::ControlError, mark.error);
        if (mark.rowsAffected != 1) return inUse;
        // Until the copy is whole the slot says so: a crash in between leaves
        // a slot that the unlock frees without carrying anything back.
        const auto take = dv::sqlExec(
            control, QStringLiteral("UPDATE T_Accesos SET DB_FILE = ? WHERE F_ACCESS = ? AND DB_FILE = ?"),
            {copying, slot.access, slot.dbFile});
        if (!take.ok) return controlFailure(OpenRefusal::ControlError, take.error);
        if (take.rowsAffected != 1)
            return dv::Outcome::failure(
                OpenRefusal::ControlError,
                QStringLiteral("El acceso ha cambiado mientras se abria la empresa."));
        if (!t.commit()) return controlFailure(OpenRefusal::ControlError, t.error());
    }
    reachStep(CompanyStep::OpenClaimed);

    // The slot is ours now; no other copy of the program writes its working copy.
    const QString& workingCopy = ends.workingCopy;
    const QString& source = ends.company;
    dv::closeDatabase(workingCopy);
    dv::closeDatabase(source);
    // Gives the claim back so that the company can be opened again.
    auto giveBack = [&] {
        dv::Transaction t(control, dv::TransactionMode::Immediate);
        dv::sqlExec(control,
                    QStringLiteral("UPDATE T_Accesos SET DB_FILE = ? WHERE F_ACCESS = ? AND DB_FILE = ?"),
                    {slot.dbFile, slot.access, copying});
        dv::sqlExec(control,
                    QStringLiteral("UPDATE T_Empresas SET ESTADO = ? WHERE COD_EMP = ? AND ESTADO = ?"),
                    {kLibre, code, kEnUso});
        t.commit();
    };
    dv::Outcome copied;
    if (!QFileInfo::exists(source)) {
        copied = dv::Outcome::failure(OpenRefusal::CopyFailed,
                                      QStringLiteral("no se encuentra el archivo ") + fileName);
    } else if (const dv::Outcome recovered = dv::recoverIfInterrupted(source); !recovered) {
        copied = dv::Outcome::failure(OpenRefusal::CopyFailed, recovered.message(), recovered.detail());
    } else if (const dv::Outcome sound = isCompanyDatabase(source); !sound) {
        copied =
            dv::Outcome::failure(OpenRefusal::NotACompany, fileName + QStringLiteral(": ") + sound.message());
    } else if (const dv::Outcome copy = dv::copyDatabaseFile(source, workingCopy, isCompanyDatabase); !copy) {
        // The copy clears a journal left beside the working copy by a session
        // that died in it, so that it is never played into this company.
        copied = dv::Outcome::failure(OpenRefusal::CopyFailed,
                                      slot.copy + QStringLiteral(".MDB: ") + copy.message());
    }
    if (!copied) {
        giveBack();
        return copied;
    }
    // A company made by an older version gets the columns, tables and indexes
    // added since, in the working copy only: the company's own file changes
    // when it is closed, so a refused company stays exactly as it was.
    const dv::Outcome upgraded = upgradeCompanySchema(dv::database(workingCopy));
    if (!upgraded) {
        dv::closeDatabase(workingCopy);
        giveBack();
        return failedAs(OpenRefusal::SchemaRefused, upgraded);
    }
    // Only now is the working copy this company's whole database: the slot
    // names the company, and a close or an unlock may carry it back.
    {
        dv::Transaction t(control, dv::TransactionMode::Immediate);
        const bool named =
            t.active() &&
            dv::sqlExec(control,
                        QStringLiteral("UPDATE T_Accesos SET DB_FILE = ? WHERE F_ACCESS = ? AND DB_FILE = ?"),
                        {fileName, slot.access, copying})
                    .rowsAffected == 1 &&
            t.commit();
        if (!named) {
            const dv::Outcome failure = controlFailure(OpenRefusal::ControlError, t.error());
            dv::closeDatabase(workingCopy);
            giveBack();
            return failure;
        }
    }

    ProgramState& s = state();
    s.DB_FILE = slot.access;
    s.CFG_FILE = QString::number(code) + QStringLiteral(".CFG");
    openedHere() = HeldCompany{s.CFG_FILE, slot.access};
    Cargar_Valores();
    s.Decimales = decimalsFor(company.decimales);
    // The fiscal year's journal table; whatever happens here, the company is open.
    makeYearTable(companyDb(), s.AnoActual);
    return OpenedCompany{slot.access, workingCopy, company.name};
}

bool copiedBack(const CloseResult& result) {
    return (result.ok() && *result == Closing::Closed) || result.is(CloseRefusal::NotFreed);
}

CloseResult closeCompany(QSqlDatabase control) {
    ProgramState& s = state();
    if (s.CFG_FILE.isEmpty()) return Closing::NothingOpen;
    const QString cfg = s.CFG_FILE;
    // Closed exactly once, whatever happens below: a copy back that failed is
    // the unlock's to finish.
    s.CFG_FILE.clear();
    const std::optional<HeldCompany> opened = openedHere();
    openedHere().reset();
    if (!opened || opened->cfgFile != cfg) return Closing::NothingOpen;  // named, but never opened here
    const QString codeText = cfg.left(cfg.size() - 4);
    const int code = codeText.toInt();
    const QString fileName = companyFileName(code);

    // No window may keep writing into the working copy from here on.
    dv::closeDatabase(dv::resolvePath(workingCopyOf(opened->slot)));

    if (!control.isValid() || !control.isOpen()) return controlFailure(CloseRefusal::ControlError);
    const auto slotRead = firstSlot(control, QStringLiteral("F_ACCESS = ? COLLATE NOCASE"), {opened->slot});
    if (!slotRead) return failedAs(CloseRefusal::ControlError, slotRead.outcome());
    const std::optional<Slot>& slot = *slotRead;
    if (!slot || slot->dbFile.compare(fileName, Qt::CaseInsensitive) != 0) {
        // The slot no longer names this company: its working copy may belong
        // to someone else now, so it is not copied over the company's file.
        return dv::Outcome::failure(CloseRefusal::NoSlot,
                                    QStringLiteral("ningun acceso corresponde a la empresa ") + codeText);
    }
    const auto ends = copyEnds(*slot, code);
    if (!ends) return failedAs(CloseRefusal::CopyBackFailed, ends.outcome());
    dv::closeDatabase(ends->workingCopy);
    dv::closeDatabase(ends->company);
    if (!QFileInfo::exists(ends->workingCopy))
        return dv::Outcome::failure(CloseRefusal::CopyBackFailed,
                                    QStringLiteral("no se encuentra la copia de trabajo ") + slot->copy);
    if (const dv::Outcome recovered = dv::recoverDatabaseFile(ends->workingCopy); !recovered)
        return failedAs(CloseRefusal::CopyBackFailed, recovered);
    if (const dv::Outcome copy = dv::copyDatabaseFile(ends->workingCopy, ends->company, isCompanyDatabase);
        !copy)
        return failedAs(CloseRefusal::CopyBackFailed, copy);
    dv::Transaction t(control, dv::TransactionMode::Immediate);
    const auto freeSlot =
        dv::sqlExec(control, QStringLiteral("UPDATE T_Accesos SET DB_FILE = ? WHERE F_ACCESS = ?"),
                    {kNoFile, slot->access});
    const auto freeCompany = dv::sqlExec(
        control, QStringLiteral("UPDATE T_Empresas SET ESTADO = ? WHERE COD_EMP = ?"), {kLibre, code});
    if (!t.active() || !freeSlot.ok || !freeCompany.ok || !t.commit())
        return controlFailure(CloseRefusal::NotFreed, !freeSlot.ok      ? freeSlot.error
                                                      : !freeCompany.ok ? freeCompany.error
                                                                        : t.error());
    return Closing::Closed;
}

UnlockResult unlockCompany(QSqlDatabase control, int code) {
    if (!control.isValid() || !control.isOpen()) return controlFailure(UnlockRefusal::ControlError);
    const auto read = readCompany(control, code);
    if (!read) return failedAs(UnlockRefusal::ControlError, read.outcome());
    const CompanyRow& company = *read;
    // A state that is neither free nor in use (empty, NULL, mistyped) would
    // otherwise keep the company shut for good.
    if (!company.found || company.estado == kLibre) return UnlockDone{};
    const QString fileName = companyFileName(code);
    auto slotRead = firstSlot(control, QStringLiteral("DB_FILE = ? COLLATE NOCASE"), {fileName});
    QString withoutCopy;  // why the working copy is not carried back
    if (slotRead && !*slotRead) {
        slotRead = firstSlot(control, QStringLiteral("DB_FILE = ? COLLATE NOCASE"), {copyingMark(fileName)});
        if (slotRead && *slotRead)
            withoutCopy = QStringLiteral(
                "la apertura de la empresa no llego a terminar y su copia de trabajo no es de fiar");
    }
    if (!slotRead) return failedAs(UnlockRefusal::ControlError, slotRead.outcome());
    const std::optional<Slot> slot = *slotRead;
    if (slot && withoutCopy.isEmpty()) {
        const auto ends = copyEnds(*slot, code);
        if (!ends) return failedAs(UnlockRefusal::BadName, ends.outcome());
        const QString& workingCopy = ends->workingCopy;
        dv::closeDatabase(workingCopy);
        dv::closeDatabase(ends->company);
        if (!QFileInfo::exists(workingCopy))
            return dv::Outcome::failure(UnlockRefusal::CopyFailed,
                                        QStringLiteral("no se encuentra la copia de trabajo ") + slot->copy);
        // A session that died inside a write left its journal: opened for
        // writing, the working copy drops the half transaction and keeps
        // every committed one. One that another copy of the program is still
        // writing is left alone.
        const dv::Outcome recovered = dv::recoverDatabaseFile(workingCopy);
        if (recovered.is(dv::RecoveryRefusal::InUse)) return failedAs(UnlockRefusal::CopyFailed, recovered);
        if (const dv::Outcome sound = recovered ? isCompanyDatabase(workingCopy) : recovered; !sound) {
            // Kept aside under a name of its own, with its journal, never
            // over an earlier one: the next opening of the slot would copy
            // over it.
            const auto aside = dv::setDatabaseAside(workingCopy, QStringLiteral("danada"));
            if (!aside) return failedAs(UnlockRefusal::CopyFailed, aside.outcome());
            withoutCopy = QStringLiteral("la copia de trabajo no es una base de datos de empresa valida (") +
                          sound.message() + QStringLiteral("); se ha guardado aparte como ") +
                          QFileInfo(*aside).fileName();
        }
        if (withoutCopy.isEmpty()) {
            if (const dv::Outcome copy = dv::copyDatabaseFile(workingCopy, ends->company, isCompanyDatabase);
                !copy)
                return failedAs(UnlockRefusal::CopyFailed, copy);
        }
    }
    dv::Transaction t(control, dv::TransactionMode::Immediate);
    bool ok = t.active();
    if (ok && slot)
        ok =
            dv::sqlExec(control,
                        QStringLiteral("UPDATE T_Accesos SET DB_FILE = ? WHERE F_ACCESS = ? AND DB_FILE = ?"),
                        {kNoFile, slot->access, slot->dbFile})
                .ok;
    if (ok)
        ok = dv::sqlExec(control,
                         QStringLiteral("UPDATE T_Empresas SET ESTADO = ? WHERE COD_EMP = ? AND "
                                        "(ESTADO IS NULL OR ESTADO <> ?)"),
                         {kLibre, code, kLibre})
                 .ok;
    if (!ok || !t.commit()) return controlFailure(UnlockRefusal::ControlError, t.error());
    const Unlocking how = !slot                    ? Unlocking::UnlockedNoSlot
                          : !withoutCopy.isEmpty() ? Unlocking::UnlockedWithoutCopy
                                                   : Unlocking::Unlocked;
    return UnlockDone{how, withoutCopy};
}

dv::Outcome Compactar_Base(const QString& source, const QString& target) {
    QCoreApplication::processEvents();
    const QString src = dv::resolvePath(source);
    if (!QFileInfo::exists(src))
        return dv::Outcome::failure(QStringLiteral("No se encuentra el archivo ") + source);
    if (dv::isSymLink(src)) return dv::Outcome::failure(source + QStringLiteral(" es un enlace simbolico"));
    // A temporary file of this compaction's own, beside the target's name:
    // a second compaction at the same moment gets another one.
    const QFileInfo targetInfo(dv::resolvePath(target));
    QByteArray pattern =
        QFile::encodeName(targetInfo.absolutePath() + QLatin1Char('/') + targetInfo.completeBaseName() +
                          QStringLiteral("-XXXXXX.") + targetInfo.suffix());
    const int fd = ::mkstemps(pattern.data(), int(targetInfo.suffix().size()) + 1);
    if (fd < 0) return dv::Outcome::failure(dv::fileErrorText(errno) + QStringLiteral(": ") + target);
    dv::markBeingWritten(fd);
    const QString dst = QFile::decodeName(pattern);
    struct stat written {};
    ::fstat(fd, &written);
    // The compacted file keeps the permissions of the one it replaces, so
    // that the other users of a shared folder can still open the company.
    struct stat original {};
    if (::stat(QFile::encodeName(src).constData(), &original) == 0) ::fchmod(fd, original.st_mode & 07777);
    auto fail = [&](const dv::Outcome& why) {
        dv::closeDatabase(dst);
        // Only our own file goes: the name may have been taken over.
        struct stat now {};
        if (::lstat(pattern.constData(), &now) == 0 && now.st_ino == written.st_ino &&
            now.st_dev == written.st_dev)
            dv::removeDatabaseFile(dst);
        ::close(fd);
        return why;
    };
    auto failWith = [&](const QString& why) { return fail(dv::Outcome::failure(why)); };
    dv::closeDatabase(src);
    // Each step keeps its connection in a scope of its own, so that closing
    // the file afterwards leaves no query of it behind.
    dv::Outcome failure;
    std::optional<QMap<QString, qint64>> before;
    {
        QSqlDatabase db = dv::database(src);
        if (!db.isOpen()) {
            failure = dv::Outcome::failure(QStringLiteral("No se puede abrir la base de datos ") + source);
        } else {
            const auto vacuum = dv::sqlExec(db, QStringLiteral("VACUUM INTO ?"), {dst});
            if (vacuum.ok) before = tableCounts(db);
            if (!vacuum.ok)
                failure = dv::Outcome::failure(
                    QStringLiteral("No se ha podido compactar la base de datos ") + source, vacuum.error);
            else if (!before)
                failure =
                    dv::Outcome::failure(QStringLiteral("No se pueden contar los registros de ") + source);
        }
    }
    dv::closeDatabase(src);
    if (!failure) return fail(failure);
    reachStep(CompanyStep::CompactionWritten);
    {
        QSqlDatabase db = dv::database(dst);
        if (!db.isOpen()) {
            failure = dv::Outcome::failure(QStringLiteral("No se puede abrir la base de datos compactada"));
        } else {
            const auto check = dv::sqlValue(db, QStringLiteral("PRAGMA integrity_check"));
            const auto after = tableCounts(db);
            if (!check || !*check || (*check)->toString() != QLatin1String("ok"))
                failure = dv::Outcome::failure(
                    QStringLiteral("La base de datos compactada no supera la comprobacion de integridad"));
            else if (!after || *after != *before)
                failure = dv::Outcome::failure(
                    QStringLiteral("La base de datos compactada no tiene los mismos registros"));
        }
    }
    dv::closeDatabase(dst);
    if (!failure) return fail(failure);
    // Only a checked copy, safely on disk, replaces the original, in one
    // rename, and only when the name still leads to the file written here.
    if (::fsync(fd) != 0) return failWith(dv::fileErrorText(errno));
    struct stat now {};
    if (::lstat(pattern.constData(), &now) != 0 || now.st_ino != written.st_ino ||
        now.st_dev != written.st_dev)
        return failWith(QStringLiteral("El archivo temporal de la compactacion ha sido sustituido"));
    if (std::rename(pattern.constData(), QFile::encodeName(src).constData()) != 0)
        return failWith(dv::fileErrorText(errno));
    ::close(fd);
    syncFile(QFileInfo(src).absolutePath());
    return {};
}

dv::Outcome compactCompany(QSqlDatabase control, int code) {
    if (!control.isValid() || !control.isOpen()) return controlFailure(CompactRefusal::Failed);
    if (const auto path = companyDatabasePath(code); !path)
        return failedAs(CompactRefusal::Failed, path.outcome());
    QVariant previous;
    {
        dv::Transaction t(control, dv::TransactionMode::Immediate);
        if (!t.active()) return controlFailure(CompactRefusal::Failed, t.error());
        // A register that cannot be read is no proof that the company is gone.
        const auto rows = dv::sqlRecords(
            control, QStringLiteral("SELECT ESTADO FROM T_Empresas WHERE COD_EMP = ?"), {code});
        if (!rows) return controlFailure(CompactRefusal::Failed, rows.outcome().detail());
        if (rows->isEmpty())
            return dv::Outcome::failure(CompactRefusal::NoCompany,
                                        QStringLiteral("La empresa seleccionada ya no existe."));
        previous = rows->first().value(0);
        if (previous.toString() == kEnUso)
            return dv::Outcome::failure(CompactRefusal::InUse, kCompanyInUseText);
        // Held "EN USO" while the file is rewritten, so that nobody opens it.
        const auto mark = dv::sqlExec(
            control, QStringLiteral("UPDATE T_Empresas SET ESTADO = ? WHERE COD_EMP = ?"), {kEnUso, code});
        if (!mark.ok || !t.commit())
            return controlFailure(CompactRefusal::Failed, mark.ok ? t.error() : mark.error);
    }
    const dv::Outcome compacted =
        Compactar_Base(QString::number(code) + QStringLiteral(".mdb"), QStringLiteral("TEMPDB.mdb"));
    {
        dv::Transaction t(control, dv::TransactionMode::Immediate);
        dv::sqlExec(control,
                    QStringLiteral("UPDATE T_Empresas SET ESTADO = ? WHERE COD_EMP = ? AND ESTADO = ?"),
                    {previous, code, kEnUso});
        t.commit();
    }
    return compacted ? compacted : failedAs(CompactRefusal::Failed, compacted);
}

dv::Result<VersionFile> keepVersionFile(const QString& folder, const QString& version) {
    const QString path = dv::resolveIn(folder, QStringLiteral("version.txt"));
    const QStringList line{dv::quoted(QStringLiteral("VERSION=") + version)};
    auto write = [&](VersionFile done) -> dv::Result<VersionFile> {
        if (const dv::Outcome written = dv::writeTextLines(path, line); !written) return written;
        return done;
    };
    if (!QFileInfo::exists(path)) return write(VersionFile::Created);
    // An unreadable or empty file is written anew.
    const auto lines = dv::readTextLines(path);
    if (lines && !lines->isEmpty()) {
        const auto value = Obtener_Valor(lines->first());
        if (value && *value == version) return VersionFile::Unchanged;
    }
    return write(VersionFile::Rewritten);
}

}  // namespace dunvar
