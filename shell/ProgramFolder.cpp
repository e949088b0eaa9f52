/*
 * Builds the per-user program folder from data compiled into the program's resources: templates,
 * the company template database, the control database with its access slots and, when asked, a
 * demo company. New databases are made by running shipped SQL scripts on an empty file, which is
 * deleted again if any step fails. createProgramFolder only adds what is missing, so it can run
 * again on a partly built folder, and it stops at the first step that fails and returns that
 * outcome.
 */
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
    // When the platform gives no data location, a folder under the home folder is used instead.
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir(base).filePath(QStringLiteral("Dunvar"));
}

bool isProgramFolder(const QString& folder) {
    return QFileInfo::exists(dv::resolveIn(folder, QStringLiteral("Empresas.udl")));
}

// Reads a file from the resource tree under :/data; a missing one gives an empty array, not an
// error.
QByteArray shippedBytes(const QString& name) {
    QFile f(QStringLiteral(":/data/") + name);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

QString shippedText(const QString& name) {
    return QString::fromUtf8(shippedBytes(name));
}

QString companySchemaSql() {
    QDir dir(QStringLiteral(":/data/company"));
    QString all;
    // Company scripts are joined in file-name order, so a script's name sets when its tables are
    // made.
    const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString& f : files) all += shippedText(QStringLiteral("company/") + f) + QLatin1Char('\n');
    return all;
}

namespace {
// Runs the scripts on a new database file and then `more` (data that is not
// plain SQL text); any failure removes the file again.
dv::Outcome runScriptOnNewFile(const QString& path, const QStringList& scripts,
                               const std::function<dv::Outcome(QSqlDatabase)>& more = {}) {
    {
        // An empty file is created first, and the QFile is closed at the end of the block before
        // the database opens the path.
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) return dv::Outcome::failure(f.errorString());
    }
    // The outcome starts as failure and turns to success only once the database opened; each
    // script then runs only while every script before it succeeded.
    dv::Outcome done = dv::Outcome::failure(QStringLiteral("No se puede abrir la base de datos ") +
                                            QFileInfo(path).fileName());
    {
        QSqlDatabase db = dv::database(path);
        if (db.isOpen()) done = dv::Outcome::success();
        for (const QString& s : scripts) {
            if (!done) break;
            const auto r = dv::sqlScript(db, s);
            if (!r.ok) done = dv::Outcome::failure(r.error);
        }
        if (done && more) done = more(db);
    }
    // The connection is closed before any failed file is removed.
    dv::closeDatabase(path);
    if (!done) QFile::remove(path);
    return done;
}

// The demo's journal goes into the table of the year the demo is made in.
dv::Outcome addDemoJournal(QSqlDatabase db) {
    const QString year = QString::number(QDate::currentDate().year());
    // The table is named T_ followed by the current year, and every @YEAR@ in the journal script
    // becomes that same year.
    if (!makeYearTable(db, QStringLiteral("T_") + year))
        return dv::Outcome::failure(QStringLiteral("No se puede crear el libro diario del ejercicio ") +
                                    year);
    QString script = shippedText(QStringLiteral("demo_journal.sql"));
    script.replace(QStringLiteral("@YEAR@"), year);
    const auto r = dv::sqlScript(db, script);
    return r.ok ? dv::Outcome::success() : dv::Outcome::failure(r.error);
}

}  // namespace

dv::Outcome createCompanyDatabase(const QString& path) {
    // A new company starts from the shipped chart of accounts.
    return runScriptOnNewFile(
        path, {companySchemaSql(), companySchemaVersionSql(), shippedText(QStringLiteral("chart.sql"))});
}

dv::Outcome writeCompanyConfig(const QString& path, const QString& name) {
    auto lines = dv::readTextLines(QStringLiteral(":/data/CONFIG.CFG"));
    // The template must have at least 43 lines; the fourteenth is replaced by the fourteenth
    // config key with the company name, quoted.
    if (!lines || lines->size() < 43)
        return dv::Outcome::failure(QStringLiteral("Plantilla CONFIG.CFG dañada"));
    (*lines)[13] = dv::quoted(configKeys()[13] + name);
    return dv::writeTextLines(path, *lines);
}

dv::Outcome createProgramFolder(const QString& folder, bool withDemo) {
    QDir dir(folder);
    if (!dir.mkpath(QStringLiteral(".")))
        return dv::Outcome::failure(QStringLiteral("No se puede crear la carpeta ") + folder);
    auto in = [&](const QString& n) { return dir.filePath(n); };
    auto put = [&](const QString& name, const QByteArray& bytes) {
        // A file already present, looked up through resolveIn, is left as it is, so the user's
        // edits survive a rerun.
        if (QFileInfo::exists(dv::resolveIn(folder, name))) return dv::Outcome::success();
        return dv::writeFileAtomic(in(name), bytes);
    };
    if (dv::Outcome o = put(QStringLiteral("CONFIG.CFG"), shippedBytes(QStringLiteral("CONFIG.CFG"))); !o)
        return o;
    if (dv::Outcome o = put(QStringLiteral("version.txt"), shippedBytes(QStringLiteral("version.txt"))); !o)
        return o;
    // A sheet of twelve price labels, three across and four down, in landscape.
    if (dv::Outcome o = put(QStringLiteral("CFGPOS.CFG"), shippedBytes(QStringLiteral("CFGPOS.CFG"))); !o)
        return o;
    // The shipping label's layout, which the user may move about by hand.
    if (dv::Outcome o = put(QStringLiteral("Posiciones.txt"), shippedBytes(QStringLiteral("Posiciones.txt")));
        !o)
        return o;

    // DUNVAR.MDB is made before the slots are handled, because each missing working copy is copied
    // from it.
    if (!QFileInfo::exists(dv::resolveIn(folder, QStringLiteral("DUNVAR.MDB")))) {
        if (dv::Outcome o = createCompanyDatabase(in(QStringLiteral("DUNVAR.MDB"))); !o) return o;
    }

    const QString control = dv::resolveIn(folder, QStringLiteral("Empresas.mdb"));
    // A symbolic link in place of the control database is refused rather than followed.
    if (dv::isSymLink(control))
        return dv::Outcome::failure(QStringLiteral(
            "Empresas.mdb es un enlace simbolico: la base de datos de empresas tiene que ser un "
            "archivo de la carpeta del programa"));
    // Whether the control database is new here decides below whether the demo company is added, so
    // a rerun on an existing folder never adds it.
    const bool newControl = !QFileInfo::exists(control);
    if (newControl) {
        if (dv::Outcome o = runScriptOnNewFile(in(QStringLiteral("Empresas.mdb")),
                                               {shippedText(QStringLiteral("control.sql"))});
            !o)
            return o;
    }
    if (!QFileInfo::exists(dv::resolveIn(folder, QStringLiteral("Empresas.udl"))) &&
        !dv::writeDataLink(in(QStringLiteral("Empresas.udl")), QStringLiteral("Empresas.mdb")))
        return dv::Outcome::failure(QStringLiteral("No se puede escribir Empresas.udl"));
    // Each slot: its data link naming its working copy, and the working copy.
    // Taken anew for each statement so that no handle outlives the close below.
    auto cdb = [&] { return dv::database(dv::resolveIn(folder, QStringLiteral("Empresas.mdb"))); };
    // Each access slot row names its data link file and the base name of its working copy; missing
    // links are written and missing copies are copied from DUNVAR.MDB.
    const auto slotRows =
        dv::sqlRecords(cdb(), QStringLiteral("SELECT F_ACCESS, F_COPIA FROM T_Accesos ORDER BY 1"));
    if (!slotRows)
        return dv::Outcome::failure(
            QStringLiteral("No se pueden leer los accesos de la base de datos de empresas"),
            slotRows.outcome().detail());
    for (const auto& s : *slotRows) {
        const QString link = s.value(0).toString();
        const QString copy = s.value(1).toString() + QStringLiteral(".MDB");
        if (!QFileInfo::exists(dv::resolveIn(folder, link))) {
            if (dv::Outcome o = dv::writeDataLink(in(link), copy); !o) return o;
        }
        if (!QFileInfo::exists(dv::resolveIn(folder, copy))) {
            if (dv::Outcome o =
                    dv::safeCopyFile(dv::resolveIn(folder, QStringLiteral("DUNVAR.MDB")), in(copy));
                !o)
                return o;
        }
    }
    if (withDemo && newControl) {
        const QString demo = in(QStringLiteral("1.MDB"));
        if (!QFileInfo::exists(dv::resolveIn(folder, QStringLiteral("1.MDB")))) {
            // The demo's own accounts come first: the chart only adds those it lacks.
            if (dv::Outcome o = runScriptOnNewFile(
                    demo,
                    {companySchemaSql(), companySchemaVersionSql(), shippedText(QStringLiteral("demo.sql")),
                     shippedText(QStringLiteral("chart.sql"))},
                    addDemoJournal);
                !o)
                return o;
        }
        const QString name = QStringLiteral("COMERCIAL DEMO, S.L.");
        if (!QFileInfo::exists(dv::resolveIn(folder, QStringLiteral("1.CFG")))) {
            if (dv::Outcome o = writeCompanyConfig(in(QStringLiteral("1.CFG")), name); !o) return o;
        }
        // INSERT OR IGNORE keeps an existing company 1 row as it is.
        auto r = dv::sqlExec(cdb(),
                             QStringLiteral("INSERT OR IGNORE INTO T_Empresas VALUES (1, ?, 'B12345674', "
                                            "'Calle Mayor, 1', '28001', 'MADRID (MADRID)', 'LIBRE', 2)"),
                             {name});
        if (!r.ok) return dv::Outcome::failure(r.error);
    }
    // Closes the control database connection that the cdb calls opened, leaving no handle on the
    // file.
    dv::closeDatabase(dv::resolveIn(folder, QStringLiteral("Empresas.mdb")));
    return {};
}

}  // namespace dunvar
