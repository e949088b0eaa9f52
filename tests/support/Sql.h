#pragma once
// Statements a test runs on the open company (or on any database): set-up
// writes and the reads a check compares. A statement that fails fails the
// current test with the statement and the database's text, and gives an
// empty value, so that a broken set-up reads as a failed test with its cause
// instead of a crash or a quiet pass on an empty table. The bool and the
// value are returned for tests that stop at the first failure.
#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace dvtest {

// The open company's database.
QSqlDatabase db();

bool exec(QSqlDatabase d, const QString& sql, const QVariantList& params = {});
bool exec(const QString& sql, const QVariantList& params = {});
// The first column of the first row; an invalid value when there is no row.
QVariant scalar(QSqlDatabase d, const QString& sql, const QVariantList& params = {});
QVariant scalar(const QString& sql, const QVariantList& params = {});
int count(const QString& sql, const QVariantList& params = {});
// The rows of `table`, optionally only those matching `where`.
int rowCount(const QString& table, const QString& where = {}, const QVariantList& params = {});
// The stock of article `code` in the open company.
double stock(const QString& code);
QList<QSqlRecord> rows(QSqlDatabase d, const QString& sql, const QVariantList& params = {});
QList<QSqlRecord> rows(const QString& sql, const QVariantList& params = {});

}  // namespace dvtest
