#pragma once
// The main window as a user reaches it: the company-selection window, the
// first company opened, and the child windows on the desk.
#include <QStringList>

namespace dunvar {
class FrmPadre;
}

namespace dvtest {

// Runs start-up and opens the first listed company; the main window, or
// nullptr when none opened.
dunvar::FrmPadre* openMainWindow();
// The objectNames of the visible child windows of the main window.
QStringList childNames(dunvar::FrmPadre* main);

}  // namespace dvtest
