#include "shell/ProgramState.h"

#include "platform/Database.h"
#include "platform/Files.h"
#include "platform/Spanish.h"

namespace dunvar {

ProgramState& state() {
    static ProgramState s;
    return s;
}

bool ProgramState::stockControlOn() const {
    auto v = dv::toInt16(CONTROL_STOCK);
    return v && *v == 1;
}

QString ProgramState::fiscalYear() const {
    return AnoActual.right(4);
}

QString ProgramState::workingCopyPath() const {
    if (DB_FILE.size() < 4) return QString();
    return dv::resolvePath(DB_FILE.left(DB_FILE.size() - 4) + QStringLiteral(".mdb"));
}

QSqlDatabase companyDb() {
    // Finding the working copy asks the disk (the name may differ in case);
    // the answer holds while the connection it gave stays open, that is
    // until the company is closed, so it is looked up once per opening.
    struct Found {
        QString folder;
        QString dbFile;
        QString connection;
    };
    thread_local Found found;
    const ProgramState& s = state();
    if (!found.connection.isEmpty() && found.dbFile == s.DB_FILE && found.folder == dv::programFolder()) {
        QSqlDatabase db = QSqlDatabase::database(found.connection, false);
        if (db.isOpen()) return db;
    }
    found = {};
    const QString path = s.workingCopyPath();
    if (path.isEmpty()) return QSqlDatabase();
    QSqlDatabase db = dv::database(path);
    if (db.isOpen()) found = {dv::programFolder(), s.DB_FILE, db.connectionName()};
    return db;
}

}  // namespace dunvar
