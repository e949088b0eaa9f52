#include "shell/Commands.h"

#include <QHash>

namespace dunvar {

namespace {
QHash<QString, std::function<void()>>& table() {
    static QHash<QString, std::function<void()>> t;
    return t;
}
}  // namespace

void registerCommand(const QString& menuName, std::function<void()> command) {
    // An empty command would leave an enabled item that does nothing.
    if (!command) return unregisterCommand(menuName);
    table().insert(menuName, std::move(command));
}

bool hasCommand(const QString& menuName) {
    return table().contains(menuName);
}

void unregisterCommand(const QString& menuName) { table().remove(menuName); }

bool runCommand(const QString& menuName) {
    auto it = table().constFind(menuName);
    if (it == table().constEnd()) return false;
    auto f = *it;  // the command may register others
    f();
    return true;
}

}  // namespace dunvar
