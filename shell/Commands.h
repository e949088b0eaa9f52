#pragma once
// The main window's menu items and toolbar buttons run commands registered
// here by the subsystems, keyed by the menu item's name. An item whose command
// is not registered stays disabled, so the menu only offers what the program
// can do.
#include <QString>
#include <functional>

namespace dunvar {

// An empty command removes the name again (tests that register their own).
void registerCommand(const QString& menuName, std::function<void()> command);
bool hasCommand(const QString& menuName);
// Removes a command (tests that register commands put the registry back).
void unregisterCommand(const QString& menuName);
// Runs the command; false when none is registered under that name.
bool runCommand(const QString& menuName);

}  // namespace dunvar
