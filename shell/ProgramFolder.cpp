#include "shell/ProgramFolder.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <functional>

#include "platform/Database.h"
#include "platform/Files.h"
#include "platform/TextFile.h"
#include "shell/ConfigFile.h"
#include "shell/Configuracion.h"
#include "shell/SchemaUpgrades.h"

namespace dunvar {

QString defaultProgramFolder() {
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir(base).filePath(QStringLiteral("Dunvar"));
}

bool isProgramFolder(const QString& folder) {
    return QFileInfo::exists(dv::resolveIn(folder, QStringLiteral("Empresas.udl")));
}

QByteArray shippedBytes(const QString& name) {
    QFile f(QStringLiteral(":/data/") + name);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

QString shippedText(const QString& name) { return QString::fromUtf8(shippedBytes(name)); }

QString companySchemaSql() {
    QDir dir(QStringLiteral(":/data/company"));
    QString all;
    const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString& f : files) all += shippedText(QStringLiteral("company/") + f) + QLatin1Char('\n');
    return all;
}

namespace {
// Runs the scripts on a new database file and then `more` (data that is not
// plain SQL text); any failure removes the file again.
bool runScriptOnNewFile(const QString& path, const QStringList& scripts, QString* error,
                        const std::function<bool(QSqlDatabase, QString*)>& more = {}) {
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) {
            if (error) *error = f.errorString();
            return false;
        }
    }
    bool ok = false;
    {
        QSqlDatabase db = dv::database(path);
        ok = db.isOpen();
        for (const QString& s : scripts) {
            if (!ok) break;
            auto r = dv::sqlScript(db, s);
            if (!r.ok) {
                if (error) *error = r.error;
                ok = false;
            }
        }
        if (ok && more) ok = more(db, error);
    }
    dv::closeDatabase(path);
    if (!ok) QFile::remove(path);
    return ok;
}

// The demo's journal goes into the table of the year the demo is made in.
bool addDemoJournal(QSqlDatabase db, QString* error) {
    const QString year = QString::number(QDate::currentDate().year());
    if (!Crear_Tabla_Ejercicio(db, QStringLiteral("T_") + year)) {
        if (error) *error = QStringLiteral("No se puede crear el libro diario del ejercicio ") + year;
        return false;
    }
    QString script = shippedText(QStringLiteral("demo_journal.sql"));
    script.replace(QStringLiteral("@YEAR@"), year);
    const auto r = dv::sqlScript(db, script);
    if (!r.ok && error) *error = r.error;
    return r.ok;
}

}  // namespace

bool createCompanyDatabase(const QString& path, QString* error) {
    // A new company starts from the shipped chart of accounts.
    return runScriptOnNewFile(
        path, {companySchemaSql(), companySchemaVersionSql(), shippedText(QStringLiteral("chart.sql"))}, error);
}

bool writeCompanyConfig(const QString& path, const QString& name, QString* error) {
    auto lines = dv::readTextLines(QStringLiteral(":/data/CONFIG.CFG"));
    if (!lines || lines->size() < 43) {
        if (error) *error = QStringLiteral("Plantilla CONFIG.CFG dañada");
        return false;
    }
    (*lines)[13] = dv::quoted(configKeys()[13] + name);
    return dv::writeTextLines(path, *lines, error);
}

bool createProgramFolder(const QString& folder, bool withDemo, QString* error) {
    QDir dir(folder);
    if (!dir.mkpath(QStringLiteral("."))) {
        if (error) *error = QStringLiteral("No se puede crear la carpeta ") + folder;
        return false;
    }
    auto in = [&](const QString& n) { return dir.filePath(n); };
    auto put = [&](const QString& name, const QByteArray& bytes) {
        if (QFileInfo::exists(dv::resolveIn(folder, name))) return true;
        return dv::writeFileAtomic(in(name), bytes, error);
    };
    if (!put(QStringLiteral("CONFIG.CFG"), shippedBytes(QStringLiteral("CONFIG.CFG")))) return false;
    if (!put(QStringLiteral("version.txt"), shippedBytes(QStringLiteral("version.txt")))) return false;
    // A sheet of twelve price labels, three across and four down, in landscape.
    if (!put(QStringLiteral("CFGPOS.CFG"), shippedBytes(QStringLiteral("CFGPOS.CFG")))) return false;
    // The shipping label's layout, which the user may move about by hand.
    if (!put(QStringLiteral("Posiciones.txt"), shippedBytes(QStringLiteral("Posiciones.txt")))) return false;

    if (!QFileInfo::exists(dv::resolveIn(folder, QStringLiteral("DUNVAR.MDB"))) && !createCompanyDatabase(in(QStringLiteral("DUNVAR.MDB")), error)) return false;

    const QString control = dv::resolveIn(folder, QStringLiteral("Empresas.mdb"));
    const bool newControl = !QFileInfo::exists(control);
    if (newControl && !runScriptOnNewFile(in(QStringLiteral("Empresas.mdb")), {shippedText(QStringLiteral("control.sql"))}, error))
        return false;
    if (!QFileInfo::exists(dv::resolveIn(folder, QStringLiteral("Empresas.udl"))) &&
        !dv::writeDataLink(in(QStringLiteral("Empresas.udl")), QStringLiteral("Empresas.mdb"))) {
        if (error) *error = QStringLiteral("No se puede escribir Empresas.udl");
        return false;
    }
    // Each slot: its data link naming its working copy, and the working copy.
    // Taken anew for each statement so that no handle outlives the close below.
    auto cdb = [&] { return dv::database(dv::resolveIn(folder, QStringLiteral("Empresas.mdb"))); };
    const auto slotRows = dv::sqlRows(cdb(), QStringLiteral("SELECT F_ACCESS, F_COPIA FROM T_Accesos ORDER BY 1"));
    for (const auto& s : slotRows) {
        const QString link = s.value(0).toString();
        const QString copy = s.value(1).toString() + QStringLiteral(".MDB");
        if (!QFileInfo::exists(dv::resolveIn(folder, link)) && !dv::writeDataLink(in(link), copy)) return false;
        if (!QFileInfo::exists(dv::resolveIn(folder, copy)) &&
            !dv::safeCopyFile(dv::resolveIn(folder, QStringLiteral("DUNVAR.MDB")), in(copy), error))
            return false;
    }
    if (withDemo && newControl) {
        const QString demo = in(QStringLiteral("1.MDB"));
        if (!QFileInfo::exists(dv::resolveIn(folder, QStringLiteral("1.MDB")))) {
            // The demo's own accounts come first: the chart only adds those it lacks.
            if (!runScriptOnNewFile(demo,
                                    {companySchemaSql(), companySchemaVersionSql(),
                                     shippedText(QStringLiteral("demo.sql")), shippedText(QStringLiteral("chart.sql"))},
                                    error, addDemoJournal))
                return false;
        }
        const QString name = QStringLiteral("COMERCIAL DEMO, S.L.");
        if (!QFileInfo::exists(dv::resolveIn(folder, QStringLiteral("1.CFG"))) &&
            !writeCompanyConfig(in(QStringLiteral("1.CFG")), name, error))
            return false;
        auto r = dv::sqlExec(cdb(), QStringLiteral("INSERT OR IGNORE INTO T_Empresas VALUES (1, ?, 'B12345674', "
                                                  "'Calle Mayor, 1', '28001', 'MADRID (MADRID)', 'LIBRE', 2)"),
                             {name});
        if (!r.ok) {
            if (error) *error = r.error;
            return false;
        }
    }
    dv::closeDatabase(dv::resolveIn(folder, QStringLiteral("Empresas.mdb")));
    return true;
}

}  // namespace dunvar
