/*
 * Nests units of work on a database connection, tracking their depth in a table keyed by
 * connection name. The constructor opens a BEGIN at depth 1 or a numbered SAVEPOINT deeper and
 * pushes a depth; commit and end pop it, and end also marks the enclosing depth failed, so that
 * unit's commit rolls back unless acceptInnerFailure clears the mark. Units must close innermost
 * first: commit refuses when the stack's depth is not its own. inTransaction wraps a body in one
 * unit.
 */
#include "platform/Transaction.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <optional>

#include "platform/Database.h"

namespace dv {

namespace {

// Per connection: how deep the units stand and whether an inner unit failed
// at each depth. The program runs its database work on one thread.
struct Stack {
    int depth = 0;
    // An inner unit that ends without commit sets the entry of the depth below it.
    QList<bool> innerFailed;  // index = depth - 1
};

QHash<QString, Stack>& stacks() {
    // A function-local static with no lock: it relies on database work staying on one thread.
    static QHash<QString, Stack> s;
    return s;
}

// The database's text when the statement failed; nothing when it ran.
std::optional<QString> run(QSqlDatabase db, const QString& sql) {
    QSqlQuery q(db);
    if (q.exec(sql)) return std::nullopt;
    return databaseErrorText(q.lastError());
}

// Named by depth, so the unit at depth 2 is always "dv_unit_2"; a later unit at the same depth
// reuses the name after the earlier one was released.
QString savepoint(int depth) { return QStringLiteral("dv_unit_%1").arg(depth); }

}  // namespace

QString noTransactionMessage() { return QStringLiteral("No se pudo iniciar la transaccion"); }
QString noCommitMessage() { return QStringLiteral("No se pudo confirmar la transaccion"); }

Transaction::Transaction(QSqlDatabase db, TransactionMode mode) : db_(db) {
    // With active_ left false and depth_ at 0, commit returns false and the destructor does
    // nothing.
    if (!db_.isValid() || !db_.isOpen()) {
        error_ = QStringLiteral("La base de datos no esta abierta");
        return;
    }
    key_ = db_.connectionName();
    Stack& s = stacks()[key_];
    const int depth = s.depth + 1;
    const auto failed = depth == 1
                            ? run(db_, mode == TransactionMode::Immediate ? QStringLiteral("BEGIN IMMEDIATE")
                                                                          : QStringLiteral("BEGIN"))
                            : run(db_, QStringLiteral("SAVEPOINT ") + savepoint(depth));
    if (failed) {
        error_ = *failed;
        return;
    }
    // The stack changes only after the statement ran, so a unit that failed to start leaves the
    // depth as it was.
    s.depth = depth;
    s.innerFailed.resize(depth);
    s.innerFailed[depth - 1] = false;
    depth_ = depth;
    active_ = true;
}

Transaction::~Transaction() {
    if (active_) end(false);
}

bool Transaction::innerFailed() const {
    if (!active_) return false;
    const Stack& s = stacks()[key_];
    return s.innerFailed.value(depth_ - 1, false);
}

void Transaction::acceptInnerFailure() {
    if (!active_) return;
    stacks()[key_].innerFailed[depth_ - 1] = false;
}

bool Transaction::commit() {
    if (!active_) return false;
    // The rollback leaves error_ empty, so inTransaction reports the commit message with no
    // database detail.
    if (innerFailed()) {
        end(false);
        return false;
    }
    Stack& s = stacks()[key_];
    // A unit can only end at the top of its connection's stack: an inner unit
    // still open here is a programming slip, and committing would keep its
    // half-done work.
    if (s.depth != depth_) {
        end(false);
        return false;
    }
    // RELEASE folds the savepoint into the enclosing unit; its writes last only once the outermost
    // COMMIT succeeds.
    const auto failed = depth_ == 1 ? run(db_, QStringLiteral("COMMIT"))
                                    : run(db_, QStringLiteral("RELEASE ") + savepoint(depth_));
    if (failed) {
        error_ = *failed;
        end(false);
        return false;
    }
    active_ = false;
    s.depth = depth_ - 1;
    s.innerFailed.resize(s.depth);
    if (s.depth == 0) stacks().remove(key_);
    return true;
}

void Transaction::rollback() {
    if (active_) end(false);
}

void Transaction::end(bool) {
    Stack& s = stacks()[key_];
    // Errors from these statements are ignored; the unit ends either way.
    if (depth_ == 1) {
        run(db_, QStringLiteral("ROLLBACK"));
    } else {
        run(db_, QStringLiteral("ROLLBACK TO ") + savepoint(depth_));
        // ROLLBACK TO leaves the savepoint open, so RELEASE is needed to remove it.
        run(db_, QStringLiteral("RELEASE ") + savepoint(depth_));
    }
    active_ = false;
    s.depth = depth_ - 1;
    s.innerFailed.resize(s.depth);
    if (s.depth > 0) {
        // Example: an inner unit at depth 2 rolls back and sets innerFailed[0], so the outer
        // unit's commit then rolls everything back.
        s.innerFailed[s.depth - 1] = true;
    } else {
        stacks().remove(key_);
    }
}

Outcome inTransaction(QSqlDatabase db, const std::function<Outcome()>& body, TransactionMode mode) {
    Transaction t(db, mode);
    if (!t.active()) return Outcome::failure(noTransactionMessage(), t.error());
    // Inside another unit this is a savepoint, and the rollback of a failing body marks the
    // enclosing unit failed.
    Outcome result = body();
    if (!result.ok()) {
        t.rollback();
        return result;
    }
    if (!t.commit()) return Outcome::failure(noCommitMessage(), t.error());
    return result;
}

}  // namespace dv
