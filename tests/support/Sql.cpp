/*
 * Wraps dv::sqlExec, sqlValue and sqlRecords, by default on dunvar::companyDb(). Each failure goes
 * to failWith, which records it with qFail and lets the caller carry on with the empty value.
 */
#include "support/Sql.h"

#include <QTest>

#include "platform/Database.h"
#include "shell/ProgramState.h"

namespace dvtest {

namespace {

void failWith(const QString& sql, const QString& cause) {
    const QString text = QStringLiteral("Statement failed: ") + sql + QStringLiteral(" — ") + cause;
    // qFail does not return from the test function, so a caller that must stop has to check the
    // result.
    QTest::qFail(qPrintable(text), __FILE__, __LINE__);
}

}  // namespace

QSqlDatabase db() {
    return dunvar::companyDb();
}

bool exec(QSqlDatabase d, const QString& sql, const QVariantList& params) {
    const dv::SqlResult r = dv::sqlExec(d, sql, params);
    if (!r.ok) failWith(sql, r.error);
    return r.ok;
}

bool exec(const QString& sql, const QVariantList& params) {
    return exec(db(), sql, params);
}

QVariant scalar(QSqlDatabase d, const QString& sql, const QVariantList& params) {
    const auto r = dv::sqlValue(d, sql, params);
    if (!r) {
        failWith(sql, dv::cause(r.outcome()));
        return {};
    }
    // A read that succeeds but finds no row yields an empty optional, which becomes an invalid
    // QVariant here.
    return r->value_or(QVariant());
}

QVariant scalar(const QString& sql, const QVariantList& params) {
    return scalar(db(), sql, params);
}

int count(const QString& sql, const QVariantList& params) {
    // An invalid value, from a missing row or a failed read, becomes 0.
    return scalar(sql, params).toInt();
}

int rowCount(const QString& table, const QString& where, const QVariantList& params) {
    // table and where are spliced into the statement text and only params are bound. For example,
    // rowCount("T_Almacen", "COD_ART = ?", {code}) runs SELECT COUNT(*) FROM T_Almacen WHERE
    // COD_ART = ? with code bound.
    return count(QStringLiteral("SELECT COUNT(*) FROM ") + table +
                     (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
                 params);
}

double stock(const QString& code) {
    return scalar(QStringLiteral("SELECT STK_ART FROM T_Almacen WHERE COD_ART = ?"), {code}).toDouble();
}

QList<QSqlRecord> rows(QSqlDatabase d, const QString& sql, const QVariantList& params) {
    const auto r = dv::sqlRecords(d, sql, params);
    if (!r) {
        failWith(sql, dv::cause(r.outcome()));
        return {};
    }
    return *r;
}

QList<QSqlRecord> rows(const QString& sql, const QVariantList& params) {
    return rows(db(), sql, params);
}

}  // namespace dvtest
