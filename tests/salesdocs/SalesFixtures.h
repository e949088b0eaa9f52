#pragma once
// Small helpers of the sales-document tests: a company opened the short way
// and documents written straight into its tables.
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include "salesdocs/DocumentKinds.h"

namespace salestest {

QSqlDatabase db();
void insertHeader(const dunvar::DocumentKind& kind, qint64 number, const QString& isoDate,
                  QVariant cliente = 1, const QString& tipo = QStringLiteral("Venta"));
void insertLine(const dunvar::DocumentKind& kind, qint64 number, const QString& ref, double unid,
                double preunid, double iva = 21, double retencion = 0, double req = 0, int nlinea = 1);
int count(const QString& sql, const QVariantList& params = {});
QVariant scalar(const QString& sql, const QVariantList& params = {});

}  // namespace salestest
