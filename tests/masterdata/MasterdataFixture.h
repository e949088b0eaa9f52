#pragma once
// Shared set-up of the master-data window tests: a temporary program folder
// with the demo company open, and windows opened and closed as the menu does.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>

#include "platform/DataControl.h"
#include "platform/Database.h"
#include "platform/Form.h"
#include "shell/ProgramState.h"
#include "support/CompanyScope.h"
#include "support/Fixtures.h"
#include "support/Sql.h"

namespace mdtest {

using dvtest::db;
using dvtest::exec;
using dvtest::scalar;
// The rows of a table, optionally only those matching `where`.
inline int count(const QString& table, const QString& where = {}, const QVariantList& params = {}) {
    return dvtest::rowCount(table, where, params);
}

// Shows the window and makes it the active one, so that focus and keys
// behave as for a user.
inline bool show(dv::Form* w) {
    w->showForm();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

inline void unload(dv::Form* w) {
    if (w) w->unloadForm();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline QLineEdit* box(QWidget* w, int i) {
    return dvtest::find<QLineEdit>(w, QStringLiteral("TxtCliente_%1").arg(i));
}
inline QAbstractButton* button(QWidget* w, int i) {
    return dvtest::find<QAbstractButton>(w, QStringLiteral("CmdCliente_%1").arg(i));
}
inline void clickCommand(QWidget* w, int i) {
    dvtest::click(w, QStringLiteral("CmdCliente_%1").arg(i));
}
inline void typeBox(QWidget* w, int i, const QString& text) {
    dvtest::typeInto(w, QStringLiteral("TxtCliente_%1").arg(i), text);
}
inline QTableView* grid(QWidget* w, const QString& name) {
    return dvtest::find<QTableView>(w, name);
}

// Texts of the enabled buttons among 0..n-1.
inline QList<int> enabledCommands(QWidget* w, const QList<int>& indexes) {
    QList<int> on;
    for (int i : indexes) {
        if (auto* b = button(w, i); b && b->isEnabled()) on << i;
    }
    return on;
}

}  // namespace mdtest
