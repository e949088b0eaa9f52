/*
 * Builds the shared test fixtures. A temporary program folder becomes the process-wide program
 * folder and resets the program state. A scope swaps in scripted dialogs and puts the previous
 * ones back. A company can be opened quickly through the ACCESO1.MDB working copy. Widget helpers
 * find controls by objectName and drive them with simulated input, and a fixed-size main window
 * holds an MDI area. The folder and dialog fixtures also arm failOnConnectionStillInUse, so a
 * query that outlives its connection fails the running test.
 */
#include "support/Fixtures.h"

#include <QAbstractButton>
#include <QRegularExpression>
#include <QTableView>

#include "platform/DataControl.h"
#include "platform/Database.h"
#include "platform/Files.h"
#include "platform/Form.h"
#include "shell/ConfigFile.h"
#include "shell/ProgramFolder.h"
#include "shell/ProgramState.h"

namespace dvtest {

void failOnConnectionStillInUse() {
    // A query or model that outlives its connection stops working without a
    // word; Qt's only sign of it is this warning.
    static const QRegularExpression stillInUse(
        QStringLiteral("removeDatabase: connection .* is still in use"));
    QTest::failOnWarning(stillInUse);
}

TempProgramFolder::TempProgramFolder(bool withDemo) {
    failOnConnectionStillInUse();
    // Connections from an earlier test or folder are closed before the new folder is made, so
    // nothing stays open on another folder's files.
    dv::closeAllDatabases();
    // When the temp dir could not be made, ok_ stays false and the program folder and state are
    // left as they were.
    if (!dir_.isValid()) {
        error_ = QStringLiteral("no temp dir");
        return;
    }
    const dv::Outcome made = dunvar::createProgramFolder(dir_.path(), withDemo);
    ok_ = made.ok();
    error_ = made.message();
    // Set even when creation failed, so later code looks in this folder rather than a previous
    // one; check ok() before relying on its contents.
    dv::setProgramFolder(dir_.path());
    // A fresh ProgramState drops what a previous test left, such as an open company's CFG_FILE;
    // only the folder path is filled in again.
    dunvar::state() = dunvar::ProgramState();
    dunvar::state().Ruta_Programa = dir_.path();
}

TempProgramFolder::~TempProgramFolder() {
    // Runs before the QTemporaryDir member is destroyed, since members go after the body, so
    // connections are closed before the folder is removed.
    dv::closeAllDatabases();
    dunvar::state() = dunvar::ProgramState();
}

QString TempProgramFolder::file(const QString& name) const {
    return dv::resolveIn(dir_.path(), name);
}

ScriptedDialogsScope::ScriptedDialogsScope() {
    failOnConnectionStillInUse();
    // The raw pointer is taken before ownership moves into setDialogs, so the scope can still hand
    // out dialogs it no longer owns.
    auto d = std::make_unique<dv::ScriptedDialogs>();
    d_ = d.get();
    previous_ = dv::setDialogs(std::move(d));
}

ScriptedDialogsScope::~ScriptedDialogsScope() {
    // Puts back what setDialogs returned when the scope began; nested scopes must end in reverse
    // order for each to restore the right one.
    dv::setDialogs(std::move(previous_));
}

bool openCompanyQuick(int code) {
    const QString db = dv::resolvePath(QString::number(code) + QStringLiteral(".MDB"));
    // The slot's working copy is closed before the company's database is copied over it.
    dv::closeDatabase(dv::resolvePath(QStringLiteral("ACCESO1.MDB")));
    if (!dv::safeCopyFile(db, dv::resolvePath(QStringLiteral("ACCESO1.MDB")))) return false;
    auto& s = dunvar::state();
    s.DB_FILE = QStringLiteral("ACCESO1.UDL");
    s.CFG_FILE = QString::number(code) + QStringLiteral(".CFG");
    dunvar::loadConfig(s, dv::resolvePath(s.CFG_FILE));
    // Fixed after loadConfig, whatever the configuration file says.
    s.Decimales = 2;
    return dunvar::companyDb().isOpen();
}

void closeCompanyQuick() {
    dv::closeDatabase(dv::resolvePath(QStringLiteral("ACCESO1.MDB")));
    dunvar::state().CFG_FILE.clear();
}

QString shownUnder(QTableView* grid, int row, const QString& caption) {
    auto* m = grid->model();
    // The first visible column with this caption wins, and a hidden column with the same caption
    // is passed over. A row out of range gives an invalid index, whose text is empty.
    for (int c = 0; c < m->columnCount(); ++c) {
        if (m->headerData(c, Qt::Horizontal).toString() == caption && !grid->isColumnHidden(c))
            return m->index(row, c).data().toString();
    }
    return QStringLiteral("<no column %1>").arg(caption);
}

QStringList firstColumn(dv::DataControl* control) {
    QStringList out;
    for (int r = 0; r < control->recordCount(); ++r) out << control->valueAt(r, 0).toString();
    return out;
}

void click(QWidget* root, const QString& name) {
    auto* b = find<QAbstractButton>(root, name);
    if (!b) {
        // qFail records the failure but does not leave the calling test function, which carries on
        // after this return.
        QTest::qFail(qPrintable(QStringLiteral("no button ") + name), __FILE__, __LINE__);
        return;
    }
    b->click();
}

void typeText(QWidget* w, const QString& text) {
    for (QChar c : text) {
        // For example, 'a' (97) goes through keyClick, while 'ñ' or a control character such as
        // '\n' is sent as Key_unknown carrying its text.
        if (c.unicode() < 128 && c.isPrint()) {
            QTest::keyClick(w, c.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::KeyAction::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

void typeInto(QWidget* root, const QString& name, const QString& text, bool clearFirst) {
    QWidget* w = find<QWidget>(root, name);
    if (!w) {
        QTest::qFail(qPrintable(QStringLiteral("no control ") + name), __FILE__, __LINE__);
        return;
    }
    w->setFocus();
    if (clearFirst) {
        // A QLineEdit selects its text directly and other widgets get Ctrl+A; Delete then removes
        // whatever is selected.
        if (auto* le = qobject_cast<QLineEdit*>(w))
            le->selectAll();
        else
            QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_Delete);
    }
    typeText(w, text);
}

void pressKey(QWidget* root, const QString& name, Qt::Key key) {
    QWidget* w = find<QWidget>(root, name);
    if (!w) {
        QTest::qFail(qPrintable(QStringLiteral("no control ") + name), __FILE__, __LINE__);
        return;
    }
    QTest::keyClick(w, key);
}

SmallScreenDesk::SmallScreenDesk() : main_(std::make_unique<QMainWindow>()) {
    // area_ is a child of main_, so it lives exactly as long as the window.
    area_ = new QMdiArea(main_.get());
    main_->setCentralWidget(area_);
    // 768 less the menu bar, the toolbar and the window's own title.
    main_->resize(1024, 640);
    main_->show();
    // False when the window did not become active within QTest's wait; tests can check shown()
    // before relying on focus.
    shown_ = QTest::qWaitForWindowActive(main_.get());
    dv::Form::setMdiArea(area_);
}

SmallScreenDesk::~SmallScreenDesk() {
    // Sub-windows are closed and their deferred deletions run while area_ still exists; main_ and
    // area_ go only after this body.
    area_->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Cleared only if no later desk has replaced the area.
    if (dv::Form::mdiArea() == area_) dv::Form::setMdiArea(nullptr);
}

}  // namespace dvtest
