#include "shell/CompanyRegister.h"

#include <QFile>
#include <QFileInfo>

#include "platform/Database.h"
#include "platform/DatabaseFiles.h"
#include "platform/Files.h"
#include "shell/Companies.h"

namespace dunvar {

QString companyDatabaseFile(int code) {
    return QString::number(code) + QStringLiteral(".MDB");
}
QString companyConfigFile(int code) {
    return QString::number(code) + QStringLiteral(".CFG");
}

QStringList existingCompanyFiles(int code) {
    QStringList found;
    for (const QString& name : {companyDatabaseFile(code), companyConfigFile(code)}) {
        const QString path = dv::resolvePath(name);
        if (QFileInfo::exists(path)) found << QFileInfo(path).fileName();
    }
    return found;
}

dv::Result<int> nextCompanyCode(QSqlDatabase control) {
    // A failed read must not pass for an empty register: code 1 would be
    // offered again.
    const auto v =
        dv::sqlValue(control, QStringLiteral("SELECT MAX(CAST(COD_EMP AS INTEGER)) FROM T_Empresas"));
    if (!v) return v.outcome();
    int code = (*v && !(*v)->isNull()) ? qMax(0, (*v)->toInt()) + 1 : 1;
    while (code <= kHighestCompanyCode && !existingCompanyFiles(code).isEmpty()) ++code;
    if (code > kHighestCompanyCode)
        return dv::Outcome::failure(QStringLiteral("No quedan códigos libres para más empresas."));
    return code;
}

dv::Outcome createCompanyFiles(int code) {
    const QString db = dv::resolvePath(companyDatabaseFile(code));
    const QString cfg = dv::resolvePath(companyConfigFile(code));
    if (QFileInfo::exists(db) || QFileInfo::exists(cfg))
        return dv::Outcome::failure(QStringLiteral("los ficheros ya existen"));
    // The template is never opened by the program, but make sure no
    // connection holds it while it is copied.
    dv::closeDatabase(dv::resolvePath(QStringLiteral("DUNVAR.MDB")));
    // A template that is no company database would give a company that
    // every window fails on.
    if (const dv::Outcome sound = isCompanyDatabase(dv::resolvePath(QStringLiteral("DUNVAR.MDB"))); !sound)
        return dv::Outcome::failure(
            QStringLiteral("la plantilla DUNVAR.MDB no es una base de datos de empresa valida (") +
            sound.message() + QLatin1Char(')'));
    // A journal left under the new company's name by a deleted company of
    // the same code is cleared, never played into the new file.
    if (dv::Outcome copied =
            dv::copyDatabaseFile(dv::resolvePath(QStringLiteral("DUNVAR.MDB")), db, isCompanyDatabase);
        !copied)
        return copied;
    if (dv::Outcome copied = dv::safeCopyFile(dv::resolvePath(QStringLiteral("CONFIG.CFG")), cfg); !copied) {
        dv::removeDatabaseFile(db);
        return copied;
    }
    return {};
}

dv::Outcome deleteCompanyFiles(int code) {
    QStringList failed;
    for (const QString& name : {companyDatabaseFile(code), companyConfigFile(code)}) {
        const QString path = dv::resolvePath(name);
        dv::closeDatabase(path);
        if (QFileInfo::exists(path) && !QFile::remove(path)) failed << QFileInfo(path).fileName();
        if (name == companyDatabaseFile(code) && !dv::removeDatabaseCompanions(path))
            failed << QFileInfo(path).fileName() + QStringLiteral("-journal");
    }
    if (!failed.isEmpty()) return dv::Outcome::failure(failed.join(QStringLiteral(", ")));
    return {};
}

QString badCompanyCodeText() {
    return QStringLiteral("El código debe ser un número entero entre 1 y %1.").arg(kHighestCompanyCode);
}

dv::Outcome checkNewCompanyCode(QSqlDatabase control, int code) {
    if (code < 1 || code > kHighestCompanyCode) return dv::Outcome::failure(badCompanyCodeText());
    const auto taken =
        dv::sqlValue(control, QStringLiteral("SELECT COUNT(*) FROM T_Empresas WHERE COD_EMP = ?"), {code});
    if (!taken) return taken.outcome();
    if (*taken && (*taken)->toInt() > 0)
        return dv::Outcome::failure(QStringLiteral("Ya existe una empresa con el código %1.").arg(code));
    const QStringList files = existingCompanyFiles(code);
    if (!files.isEmpty())
        return dv::Outcome::failure(
            QStringLiteral("Ya hay ficheros de una empresa con el código %1 en la carpeta del programa (%2): "
                           "elija otro código.")
                .arg(code)
                .arg(files.join(QStringLiteral(", "))));
    return {};
}

namespace {
dv::Outcome inUseForDeletion() {
    return dv::Outcome::failure(
        CompanyDeletion::InUse,
        QStringLiteral("La empresa esta en uso: no se puede borrar mientras este abierta."));
}
}  // namespace

dv::Outcome mayDeleteCompany(QSqlDatabase control, int code) {
    const auto company = readCompany(control, code);
    if (!company) return company.outcome();
    if (company->estado == QLatin1String("EN USO")) return inUseForDeletion();
    return {};
}

dv::Outcome deleteCompany(QSqlDatabase control, int code) {
    // One statement tests the state and deletes, so that a copy of the
    // program opening the company meanwhile either wins or finds it gone.
    const dv::SqlResult r = dv::sqlExec(
        control, QStringLiteral("DELETE FROM T_Empresas WHERE COD_EMP = ? AND ESTADO IS NOT 'EN USO'"),
        {code});
    if (!r.ok) return dv::Outcome::failure(CompanyDeletion::NotDeleted, r.error);
    if (r.rowsAffected == 0) return inUseForDeletion();
    if (const dv::Outcome deleted = deleteCompanyFiles(code); !deleted)
        return dv::Outcome::failure(
            CompanyDeletion::FilesLeft,
            QStringLiteral("La empresa se ha borrado, pero no se han podido borrar sus ficheros: ") +
                deleted.message());
    return {};
}

}  // namespace dunvar
