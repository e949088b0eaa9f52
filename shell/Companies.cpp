#include "shell/Companies.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlRecord>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/Database.h"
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

// A write transaction that takes the control database's write lock at once,
// so that what is read inside it cannot change before it is written; a second
// copy of the program waits (the connection's busy timeout) and then sees the
// first one's outcome.
class WriteTransaction : public dv::Transaction {
public:
    explicit WriteTransaction(QSqlDatabase db) : dv::Transaction(db, dv::TransactionMode::Immediate) {}
};

QString controlUnavailable() {
    return QStringLiteral("No se puede acceder a la base de datos de empresas (Empresas.udl).");
}

QString companyFileName(int code) {
    return QString::number(code) + QStringLiteral(".MDB");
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

std::optional<Slot> firstSlot(QSqlDatabase control, const QString& where, const QVariantList& params) {
    const auto rows = dv::sqlRows(control,
                                  QStringLiteral("SELECT F_ACCESS, DB_FILE, F_COPIA FROM T_Accesos WHERE ") +
                                      where + QStringLiteral(" ORDER BY 1"),
                                  params);
    if (rows.isEmpty()) return std::nullopt;
    return Slot{rows.first().value(0).toString(), rows.first().value(1).toString(),
                rows.first().value(2).toString()};
}

// Row counts of every table: what a compacted copy must still hold.
std::optional<QMap<QString, qint64>> tableCounts(QSqlDatabase db) {
    QMap<QString, qint64> counts;
    QString error;
    const auto tables = dv::sqlRows(
        db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"), {}, &error);
    if (!error.isEmpty()) return std::nullopt;
    for (const auto& t : tables) {
        QString name = t.value(0).toString();
        const QString quotedName =
            QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
        auto n = dv::sqlScalar(db, QStringLiteral("SELECT COUNT(*) FROM ") + quotedName);
        if (!n) return std::nullopt;
        counts.insert(t.value(0).toString(), n->toLongLong());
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
struct OpenedCompany {
    QString cfgFile;
    QString slot;
};
std::optional<OpenedCompany>& openedHere() {
    static std::optional<OpenedCompany> opened;
    return opened;
}

}  // namespace

QString programVersion() {
    return QStringLiteral(DUNVAR_VERSION);
}

QSqlDatabase controlDatabase() {
    return dv::databaseForLink(QStringLiteral("Empresas.udl"));
}

CompanyRow readCompany(QSqlDatabase control, int code) {
    CompanyRow c;
    const auto rows = dv::sqlRows(
        control,
        QStringLiteral("SELECT COD_EMP, NOMBRE_EMP, ESTADO, DECIMALES FROM T_Empresas WHERE COD_EMP = ?"),
        {code});
    if (rows.isEmpty()) return c;
    c.found = true;
    c.code = rows.first().value(0).toInt();
    c.name = rows.first().value(1).toString();
    c.estado = rows.first().value(2).toString();
    c.decimales = rows.first().value(3);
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
    OpenResult r;
    if (!control.isValid() || !control.isOpen()) {
        r.error = controlUnavailable();
        return r;
    }
    const QString fileName = companyFileName(code);
    CompanyRow company;
    Slot slot;
    {
        WriteTransaction t(control);
        if (!t.active()) {
            r.error = t.error();
            return r;
        }
        company = readCompany(control, code);
        if (!company.found) {
            r.outcome = OpenOutcome::NoCompany;
            return r;
        }
        r.name = company.name;
        if (company.estado != kLibre) {
            r.outcome = OpenOutcome::InUse;
            return r;
        }
        // A slot still recorded for this company is taken first.
        auto found = firstSlot(control, QStringLiteral("DB_FILE = ? COLLATE NOCASE"), {fileName});
        if (!found) found = firstSlot(control, QStringLiteral("DB_FILE = ? COLLATE NOCASE"), {kNoFile});
        if (!found) {
            r.outcome = OpenOutcome::NoSlot;
            return r;
        }
        slot = *found;
        const auto mark = dv::sqlExec(
            control, QStringLiteral("UPDATE T_Empresas SET ESTADO = ? WHERE COD_EMP = ? AND ESTADO = ?"),
            {kEnUso, code, kLibre});
        if (!mark.ok) {
            r.error = mark.error;
            return r;
        }
        if (mark.rowsAffected != 1) {
            r.outcome = OpenOutcome::InUse;
            return r;
        }
        const auto take = dv::sqlExec(
            control, QStringLiteral("UPDATE T_Accesos SET DB_FILE = ? WHERE F_ACCESS = ? AND DB_FILE = ?"),
            {fileName, slot.access, slot.dbFile});
        if (!take.ok || take.rowsAffected != 1) {
            r.error =
                take.ok ? QStringLiteral("El acceso ha cambiado mientras se abria la empresa.") : take.error;
            return r;
        }
        if (!t.commit()) {
            r.error = t.error();
            return r;
        }
    }
    r.slot = slot.access;

    // The slot is ours now; no other copy of the program writes its working copy.
    const QString source = dv::resolvePath(fileName);
    r.workingCopy = dv::resolvePath(slot.copy + QStringLiteral(".MDB"));
    dv::closeDatabase(r.workingCopy);
    dv::closeDatabase(source);
    QString copyError;
    if (!QFileInfo::exists(source)) copyError = QStringLiteral("no se encuentra el archivo ") + fileName;
    // Gives the claim back so that the company can be opened again.
    auto giveBack = [&] {
        WriteTransaction t(control);
        dv::sqlExec(control,
                    QStringLiteral("UPDATE T_Accesos SET DB_FILE = ? WHERE F_ACCESS = ? AND DB_FILE = ?"),
                    {slot.dbFile, slot.access, fileName});
        dv::sqlExec(control,
                    QStringLiteral("UPDATE T_Empresas SET ESTADO = ? WHERE COD_EMP = ? AND ESTADO = ?"),
                    {kLibre, code, kEnUso});
        t.commit();
    };
    if (!copyError.isEmpty() || !dv::safeCopyFile(source, r.workingCopy, &copyError)) {
        giveBack();
        r.outcome = OpenOutcome::CopyFailed;
        r.error = copyError;
        return r;
    }
    // A company made by an older version gets the columns, tables and indexes
    // added since, in the working copy only: the company's own file changes
    // when it is closed, so a refused company stays exactly as it was.
    const dv::Outcome upgraded = upgradeCompanySchema(dv::database(r.workingCopy));
    if (!upgraded) {
        dv::closeDatabase(r.workingCopy);
        giveBack();
        r.outcome = OpenOutcome::SchemaRefused;
        r.error = upgraded.message();
        return r;
    }

    ProgramState& s = state();
    s.DB_FILE = slot.access;
    s.CFG_FILE = QString::number(code) + QStringLiteral(".CFG");
    openedHere() = OpenedCompany{s.CFG_FILE, slot.access};
    Cargar_Valores();
    s.Decimales = decimalsFor(company.decimales);
    // The fiscal year's journal table; whatever happens here, the company is open.
    Crear_Tabla_Ejercicio(s.AnoActual);
    r.outcome = OpenOutcome::Opened;
    return r;
}

CloseResult closeCompany(QSqlDatabase control) {
    CloseResult r;
    ProgramState& s = state();
    if (s.CFG_FILE.isEmpty()) return r;
    const QString cfg = s.CFG_FILE;
    // Closed exactly once, whatever happens below: a copy back that failed is
    // the unlock's to finish.
    s.CFG_FILE.clear();
    const std::optional<OpenedCompany> opened = openedHere();
    openedHere().reset();
    if (!opened || opened->cfgFile != cfg) return r;  // named, but never opened here
    const QString codeText = cfg.left(cfg.size() - 4);
    const int code = codeText.toInt();
    const QString fileName = codeText + QStringLiteral(".MDB");

    // No window may keep writing into the working copy from here on.
    dv::closeDatabase(dv::resolvePath(workingCopyOf(opened->slot)));

    if (!control.isValid() || !control.isOpen()) {
        r.outcome = CloseOutcome::ControlError;
        r.error = controlUnavailable();
        return r;
    }
    const auto slot = firstSlot(control, QStringLiteral("F_ACCESS = ? COLLATE NOCASE"), {opened->slot});
    if (!slot || slot->dbFile.compare(fileName, Qt::CaseInsensitive) != 0) {
        // The slot no longer names this company: its working copy may belong
        // to someone else now, so it is not copied over the company's file.
        r.outcome = CloseOutcome::NoSlot;
        r.error = QStringLiteral("ningun acceso corresponde a la empresa ") + codeText;
        return r;
    }
    const QString workingCopy = dv::resolvePath(slot->copy + QStringLiteral(".MDB"));
    const QString target = dv::resolvePath(slot->dbFile);
    dv::closeDatabase(workingCopy);
    dv::closeDatabase(target);
    QString error;
    if (!QFileInfo::exists(workingCopy))
        error = QStringLiteral("no se encuentra la copia de trabajo ") + slot->copy;
    if (!error.isEmpty() || !dv::safeCopyFile(workingCopy, target, &error)) {
        r.outcome = CloseOutcome::CopyBackFailed;
        r.error = error;
        return r;
    }
    r.copiedBack = true;
    WriteTransaction t(control);
    const auto freeSlot =
        dv::sqlExec(control, QStringLiteral("UPDATE T_Accesos SET DB_FILE = ? WHERE F_ACCESS = ?"),
                    {kNoFile, slot->access});
    const auto freeCompany = dv::sqlExec(
        control, QStringLiteral("UPDATE T_Empresas SET ESTADO = ? WHERE COD_EMP = ?"), {kLibre, code});
    if (!t.active() || !freeSlot.ok || !freeCompany.ok || !t.commit()) {
        r.outcome = CloseOutcome::ControlError;
        r.error = !freeSlot.ok ? freeSlot.error : !freeCompany.ok ? freeCompany.error : t.error();
        return r;
    }
    r.outcome = CloseOutcome::Closed;
    return r;
}

UnlockResult unlockCompany(QSqlDatabase control, int code) {
    UnlockResult r;
    if (!control.isValid() || !control.isOpen()) {
        r.outcome = UnlockOutcome::ControlError;
        r.error = controlUnavailable();
        return r;
    }
    const CompanyRow company = readCompany(control, code);
    if (!company.found || company.estado != kEnUso) return r;
    const QString fileName = QString::number(code) + QStringLiteral(".mdb");
    const auto slot = firstSlot(control, QStringLiteral("DB_FILE = ? COLLATE NOCASE"), {fileName});
    if (slot) {
        const QString workingCopy = dv::resolvePath(workingCopyOf(slot->access));
        const QString target = dv::resolvePath(slot->dbFile);
        dv::closeDatabase(workingCopy);
        dv::closeDatabase(target);
        QString error;
        if (!QFileInfo::exists(workingCopy))
            error = QStringLiteral("no se encuentra la copia de trabajo ") + workingCopyOf(slot->access);
        if (!error.isEmpty() || !dv::safeCopyFile(workingCopy, target, &error)) {
            r.outcome = UnlockOutcome::CopyFailed;
            r.error = error;
            return r;
        }
    }
    WriteTransaction t(control);
    bool ok = t.active();
    if (ok && slot)
        ok = dv::sqlExec(
                 control,
                 QStringLiteral(
                     "UPDATE T_Accesos SET DB_FILE = ? WHERE F_ACCESS = ? AND DB_FILE = ? COLLATE NOCASE"),
                 {kNoFile, slot->access, fileName})
                 .ok;
    if (ok)
        ok = dv::sqlExec(control,
                         QStringLiteral("UPDATE T_Empresas SET ESTADO = ? WHERE COD_EMP = ? AND ESTADO = ?"),
                         {kLibre, code, kEnUso})
                 .ok;
    if (!ok || !t.commit()) {
        r.outcome = UnlockOutcome::ControlError;
        r.error = t.error().isEmpty() ? controlUnavailable() : t.error();
        return r;
    }
    r.outcome = slot ? UnlockOutcome::Unlocked : UnlockOutcome::UnlockedNoSlot;
    return r;
}

bool Compactar_Base(const QString& source, const QString& target, QString* error) {
    QCoreApplication::processEvents();
    const QString src = dv::resolvePath(source);
    const QString dst = dv::resolvePath(target);
    auto fail = [&](const QString& why) {
        dv::closeDatabase(dst);
        QFile::remove(dst);
        if (error) *error = why;
        return false;
    };
    if (!QFileInfo::exists(src)) {
        if (error) *error = QStringLiteral("No se encuentra el archivo ") + source;
        return false;
    }
    dv::closeDatabase(src);
    dv::closeDatabase(dst);
    // A compaction that died earlier may have left its temporary file.
    if (QFileInfo::exists(dst) && !QFile::remove(dst)) {
        if (error) *error = QStringLiteral("No se puede borrar el archivo temporal ") + target;
        return false;
    }
    // Each step keeps its connection in a scope of its own, so that closing
    // the file afterwards leaves no query of it behind.
    QString failure;
    std::optional<QMap<QString, qint64>> before;
    {
        QSqlDatabase db = dv::database(src);
        if (!db.isOpen()) {
            failure = QStringLiteral("No se puede abrir la base de datos ") + source;
        } else {
            const auto vacuum = dv::sqlExec(db, QStringLiteral("VACUUM INTO ?"), {dst});
            if (vacuum.ok) before = tableCounts(db);
            failure = !vacuum.ok ? vacuum.error
                      : !before  ? QStringLiteral("No se pueden contar los registros de ") + source
                                 : QString();
        }
    }
    dv::closeDatabase(src);
    if (!failure.isEmpty()) return fail(failure);
    {
        QSqlDatabase db = dv::database(dst);
        if (!db.isOpen()) {
            failure = QStringLiteral("No se puede abrir la base de datos compactada");
        } else {
            const auto check = dv::sqlScalar(db, QStringLiteral("PRAGMA integrity_check"));
            const auto after = tableCounts(db);
            if (!check || check->toString() != QLatin1String("ok"))
                failure =
                    QStringLiteral("La base de datos compactada no supera la comprobacion de integridad");
            else if (!after || *after != *before)
                failure = QStringLiteral("La base de datos compactada no tiene los mismos registros");
        }
    }
    dv::closeDatabase(dst);
    if (!failure.isEmpty()) return fail(failure);
    // Only a checked copy, safely on disk, replaces the original, in one rename.
    if (!syncFile(dst)) return fail(QStringLiteral("No se puede escribir en disco ") + target);
    if (std::rename(QFile::encodeName(dst).constData(), QFile::encodeName(src).constData()) != 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    syncFile(QFileInfo(src).absolutePath());
    return true;
}

CompactResult compactCompany(QSqlDatabase control, int code) {
    CompactResult r;
    if (!control.isValid() || !control.isOpen()) {
        r.error = controlUnavailable();
        return r;
    }
    QVariant previous;
    {
        WriteTransaction t(control);
        if (!t.active()) {
            r.error = t.error();
            return r;
        }
        const auto rows =
            dv::sqlRows(control, QStringLiteral("SELECT ESTADO FROM T_Empresas WHERE COD_EMP = ?"), {code});
        if (rows.isEmpty()) {
            r.outcome = CompactOutcome::NoCompany;
            return r;
        }
        previous = rows.first().value(0);
        if (previous.toString() == kEnUso) {
            r.outcome = CompactOutcome::InUse;
            return r;
        }
        // Held "EN USO" while the file is rewritten, so that nobody opens it.
        const auto mark = dv::sqlExec(
            control, QStringLiteral("UPDATE T_Empresas SET ESTADO = ? WHERE COD_EMP = ?"), {kEnUso, code});
        if (!mark.ok || !t.commit()) {
            r.error = mark.ok ? t.error() : mark.error;
            return r;
        }
    }
    QString error;
    const bool ok =
        Compactar_Base(QString::number(code) + QStringLiteral(".mdb"), QStringLiteral("TEMPDB.mdb"), &error);
    {
        WriteTransaction t(control);
        dv::sqlExec(control,
                    QStringLiteral("UPDATE T_Empresas SET ESTADO = ? WHERE COD_EMP = ? AND ESTADO = ?"),
                    {previous, code, kEnUso});
        t.commit();
    }
    r.outcome = ok ? CompactOutcome::Compacted : CompactOutcome::Failed;
    r.error = error;
    return r;
}

VersionFileOutcome keepVersionFile(const QString& folder, const QString& version) {
    const QString path = dv::resolveIn(folder, QStringLiteral("version.txt"));
    const QStringList line{dv::quoted(QStringLiteral("VERSION=") + version)};
    if (!QFileInfo::exists(path))
        return dv::writeTextLines(path, line) ? VersionFileOutcome::Created : VersionFileOutcome::Failed;
    // An unreadable or empty file is written anew.
    const auto lines = dv::readTextLines(path);
    if (lines && !lines->isEmpty()) {
        const auto value = Obtener_Valor(lines->first());
        if (value && *value == version) return VersionFileOutcome::Unchanged;
    }
    return dv::writeTextLines(path, line) ? VersionFileOutcome::Rewritten : VersionFileOutcome::Failed;
}

}  // namespace dunvar
