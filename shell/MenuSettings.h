#pragma once
// The menu items switched off in the menu design (the accounting menu, the
// fixed assets, the article export and import, ...) stay off unless the
// installation turns them on with one line of "Dunvar.ini":
//
//   [Menus]
//   ActivarMenusApagados=true
//
// The key is written as false, with a Spanish comment that says what it does,
// the first time the program reads it.
#include <QString>

namespace dunvar {

inline const QString kSwitchedOffMenusKey = QStringLiteral("Menus/ActivarMenusApagados");

// True when the installation switched the designed-off menu items on.
bool switchedOffMenusOn();

}  // namespace dunvar
