#pragma once
// Makes every statement on one table fail on a connection, while the table
// still exists for the checks that look for it: the way to see that a rule
// tells a failed read apart from one that found nothing.
#include <QSqlDatabase>
#include <QString>
#include <functional>

namespace dv {
class ScriptedDialogs;
}

namespace dvtest {

class FailingReads {
public:
    FailingReads(QSqlDatabase db, const QString& table);
    ~FailingReads();
    bool ok() const { return ok_; }
    FailingReads(const FailingReads&) = delete;
    FailingReads& operator=(const FailingReads&) = delete;

private:
    QSqlDatabase db_;
    QString table_;
    bool ok_ = false;
};

// Runs `act` while the reads of `table` fail and checks that the user is told
// in one critical box whose text holds `message`, and in no other box.
void checkFailedReadIsSaid(dv::ScriptedDialogs& boxes, QSqlDatabase db, const QString& table,
                           const QString& message, const std::function<void()>& act);

}  // namespace dvtest
