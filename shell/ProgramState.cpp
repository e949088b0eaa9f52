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

QString ProgramState::fiscalYear() const { return AnoActual.right(4); }

QString ProgramState::workingCopyPath() const {
    if (DB_FILE.size() < 4) return QString();
    return dv::resolvePath(DB_FILE.left(DB_FILE.size() - 4) + QStringLiteral(".mdb"));
}

QSqlDatabase companyDb() {
    const QString path = state().workingCopyPath();
    if (path.isEmpty()) return QSqlDatabase();
    return dv::database(path);
}

}  // namespace dunvar
