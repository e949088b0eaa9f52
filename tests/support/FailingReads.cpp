#include "support/FailingReads.h"

#include <QTest>

#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "support/Fixtures.h"

namespace dvtest {

// A temporary view of the same name shadows the table for every unqualified
// statement; reading it overflows an integer, which SQLite reports as an error
// when the statement runs, and a view takes no writes.
FailingReads::FailingReads(QSqlDatabase db, const QString& table) : db_(db), table_(table) {
    if (!dv::tableExists(db, table)) return;
    ok_ = dv::sqlExec(db, QStringLiteral("CREATE TEMP VIEW \"%1\" AS SELECT * FROM main.\"%1\" "
                                         "WHERE abs(-9223372036854775808)")
                              .arg(table))
              .ok;
}

FailingReads::~FailingReads() {
    if (ok_) dv::sqlExec(db_, QStringLiteral("DROP VIEW IF EXISTS temp.\"%1\"").arg(table_));
}

void checkFailedReadIsSaid(dv::ScriptedDialogs& boxes, QSqlDatabase db, const QString& table,
                           const QString& message, const std::function<void()>& act) {
    FailingReads failing(db, table);
    QVERIFY(failing.ok());
    boxes.answer(dv::MsgResult::Ok, message);
    act();
    QCOMPARE(boxes.pending(), 0);
    QCOMPARE(boxes.shown().last().icon, dv::MsgIcon::Critical);
    DV_VERIFY_NO_UNEXPECTED(&boxes);
}

}  // namespace dvtest
