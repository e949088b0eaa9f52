#pragma once
// Reading many rows at once straight from the SQLite engine behind a
// connection, without a QVariant per value: for the books and listings that
// read a whole year's lines. Every value is bound, as everywhere.
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <functional>

#include "platform/Outcome.h"

namespace dv {

// The current row of a read; valid only inside the call that receives it.
class RowView {
public:
    explicit RowView(void* statement) : st_(statement) {}
    bool isNull(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;
    QString text(int column) const;

private:
    void* st_;
};

// Runs the statement and hands each row to onRow, in order. A statement the
// engine refuses (or a connection that is not SQLite) is a failure carrying
// the engine's words as detail.
Outcome eachRow(QSqlDatabase db, const QString& sql, const QVariantList& params,
                const std::function<void(const RowView&)>& onRow);

}  // namespace dv
