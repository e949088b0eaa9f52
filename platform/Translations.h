#pragma once
// Qt's own texts (file dialog, text-box menu, standard buttons) in Spanish,
// whatever the machine's locale: every text the user sees is Spanish.
class QCoreApplication;

namespace dv {

// Sets the program's locale to Spanish (Spain) and installs Qt's Spanish
// translations from Qt's translation folder. Returns false when they are not
// installed (the program then runs with Qt's English texts).
bool installSpanishTranslations(QCoreApplication& app);

}  // namespace dv
