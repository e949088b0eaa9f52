#pragma once
// Fixtures shared by the tests: a temporary program folder made the way the
// program makes a user's, scripted message boxes, and a company opened the
// short way (the working copy and the state, without the windows).
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <memory>

#include "platform/Dialogs.h"

class QTableView;
namespace dv {
class DataControl;
}

namespace dvtest {

// Makes the running test function fail when a database connection is removed
// while a query or model still uses it. The fixtures below call it.
void failOnConnectionStillInUse();

class TempProgramFolder {
public:
    // Creates the folder with control database, template, slots and, when
    // withDemo, the demo company 1; makes it the program folder.
    explicit TempProgramFolder(bool withDemo = true);
    ~TempProgramFolder();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const;
    bool ok() const { return ok_; }
    QString error() const { return error_; }

private:
    QTemporaryDir dir_;
    bool ok_ = false;
    QString error_;
};

// Installs scripted message and input boxes for its lifetime.
class ScriptedDialogsScope {
public:
    ScriptedDialogsScope();
    ~ScriptedDialogsScope();
    dv::ScriptedDialogs& operator*() { return *d_; }
    dv::ScriptedDialogs* operator->() { return d_; }

private:
    dv::ScriptedDialogs* d_;
    std::unique_ptr<dv::Dialogs> previous_;
};

// A print that writes a PDF file says which file: the answer to that box,
// which must name the file.
inline void answerPdfSaved(dv::ScriptedDialogs& boxes, const QString& file = {}) {
    boxes.answer(dv::MsgResult::Ok,
                 file.isEmpty() ? QStringLiteral("archivo PDF") : QFileInfo(file).fileName());
}

// Opens company `code` of the current program folder through slot 1 without
// any window: copies its database over the slot's working copy, points the
// state at it and loads its configuration. For tests of windows that only
// need an open company.
bool openCompanyQuick(int code = 1);
void closeCompanyQuick();

// Controls by objectName.
template <class T = QWidget>
T* find(QWidget* root, const QString& name) {
    if (!root) return nullptr;
    if (root->objectName() == name) return qobject_cast<T*>(root);
    return root->findChild<T*>(name);
}
void click(QWidget* root, const QString& name);
// Types text as a user would (focus, select all, keys; non-ASCII characters
// go through sendKeyEvent).
void typeInto(QWidget* root, const QString& name, const QString& text, bool clearFirst = true);
void typeText(QWidget* w, const QString& text);
void pressKey(QWidget* root, const QString& name, Qt::Key key);
// The text a grid shows in `row` under its visible column captioned
// `caption` ("<no column ...>" when it shows none).
QString shownUnder(QTableView* grid, int row, const QString& caption);
// The first column of each of a data control's rows, as text.
QStringList firstColumn(dv::DataControl* control);

// A main window whose work area is that of a 1024 x 768 screen, holding the
// child windows for its lifetime (they close with it).
class SmallScreenDesk {
public:
    SmallScreenDesk();
    ~SmallScreenDesk();
    QMdiArea* area() const { return area_; }
    bool shown() const { return shown_; }

private:
    std::unique_ptr<QMainWindow> main_;
    QMdiArea* area_ = nullptr;
    bool shown_ = false;
};

}  // namespace dvtest

// Fails the current test when a box was shown that the test did not answer.
#define DV_VERIFY_NO_UNEXPECTED(scope) \
    QVERIFY2((scope)->unexpected().isEmpty(), qPrintable((scope)->unexpected().join(QStringLiteral(" | "))))
