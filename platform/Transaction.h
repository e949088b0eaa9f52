#pragma once
// One unit of work on a database connection that nests: the outermost unit is
// the real SQLite transaction, an inner unit is a savepoint inside it. So a
// rule that writes can run alone or as part of a larger unit (a sale: ticket,
// lines, stock, till, entry) without knowing which.
//
// An inner unit that ends without commit rolls back to its savepoint and marks
// the enclosing unit failed: its commit then rolls everything back and returns
// false, unless the caller dealt with the failure and said so with
// `acceptInnerFailure()`. An outer unit that ends without commit rolls back all.
#include <QSqlDatabase>
#include <QString>
#include <functional>

#include "platform/Outcome.h"

namespace dv {

enum class TransactionMode {
    Deferred,   // takes the write lock at the first write
    Immediate,  // takes the write lock at once: for claims read and written in one go
};

// The failure texts every rule shows, kept in one place.
QString noTransactionMessage();  // "No se pudo iniciar la transaccion"
QString noCommitMessage();       // "No se pudo confirmar la transaccion"

class Transaction {
public:
    explicit Transaction(QSqlDatabase db, TransactionMode mode = TransactionMode::Deferred);
    ~Transaction();
    bool active() const { return active_; }
    bool nested() const { return depth_ > 1; }
    // The database's text when the unit could not start or commit.
    QString error() const { return error_; }
    bool commit();
    void rollback();
    // The caller handled the failure of a unit run inside this one.
    void acceptInnerFailure();
    bool innerFailed() const;
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    void end(bool keep);
    QSqlDatabase db_;
    QString key_;
    int depth_ = 0;
    bool active_ = false;
    QString error_;
};

// Runs the body in one unit: what it writes is kept when it returns success
// and the unit commits; on any failure everything it wrote is rolled back and
// the failure comes back (the body's own, or the transaction's message).
Outcome inTransaction(QSqlDatabase db, const std::function<Outcome()>& body,
                      TransactionMode mode = TransactionMode::Deferred);

}  // namespace dv
