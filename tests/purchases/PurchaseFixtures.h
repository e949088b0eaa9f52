#pragma once
// Small helpers of the purchase tests: invoices and rate lines written
// straight into the company's tables.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include "support/Sql.h"

namespace purchasetest {

using dvtest::count;
using dvtest::db;
using dvtest::scalar;

// The fiscal year the tests work in (the state's AnoActual is set to it).
int fiscalYear();
qint64 num(int sequence, int year = fiscalYear());
QString dateIn(int month, int day, int year = fiscalYear());
void insertInvoice(qint64 number, const QString& isoDate, QVariant proveedor = 1,
                   const QString& nfact = QStringLiteral("F-1"),
                   const QString& gasto = QStringLiteral("Compras"));
void insertLine(qint64 number, double base, double iva, double cIva, double ret = 0, double cRet = 0,
                double refc = 0, double cRefc = 0);

}  // namespace purchasetest
