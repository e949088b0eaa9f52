#pragma once
// The main window as a user reaches it: the company-selection window, the
// first company opened, and the child windows on the desk.
#include <QStringList>
#include <memory>

#include "support/Fixtures.h"

namespace dunvar {
class FrmPadre;
}

namespace dvtest {

// Runs start-up and opens the first listed company; the main window, or
// nullptr when none opened.
dunvar::FrmPadre* openMainWindow();
// The objectNames of the visible child windows of the main window.
QStringList childNames(dunvar::FrmPadre* main);

// What a test of the main window stands on: a program folder of its own and
// scripted boxes. On leaving, the main window and the company selection are
// closed (and deleted) before the boxes and the folder go.
class MainWindowDesk {
public:
    MainWindowDesk();
    ~MainWindowDesk();
    bool ok() const { return folder_->ok(); }
    dv::ScriptedDialogs& boxes() { return **boxes_; }
    MainWindowDesk(const MainWindowDesk&) = delete;
    MainWindowDesk& operator=(const MainWindowDesk&) = delete;

private:
    std::unique_ptr<TempProgramFolder> folder_;
    std::unique_ptr<ScriptedDialogsScope> boxes_;
};

}  // namespace dvtest
