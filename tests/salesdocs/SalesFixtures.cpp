#include "SalesFixtures.h"

#include <QTest>

#include "platform/Database.h"
#include "shell/ProgramState.h"

namespace salestest {

QSqlDatabase db() {
    return dunvar::companyDb();
}

void insertHeader(const dunvar::DocumentKind& kind, qint64 number, const QString& isoDate, QVariant cliente,
                  const QString& tipo) {
    const auto r = dv::sqlExec(
        db(),
        QStringLiteral(
            "INSERT INTO %1 (COD_FACTV, FECHA, CLIENTE, TIPO, FORMA_PAGO) VALUES (?, ?, ?, ?, 'Contado')")
            .arg(kind.headerTable),
        {number, isoDate, cliente, tipo});
    QVERIFY2(r.ok, qPrintable(r.error));
}

void insertLine(const dunvar::DocumentKind& kind, qint64 number, const QString& ref, double unid,
                double preunid, double iva, double retencion, double req, int nlinea) {
    const auto r =
        dv::sqlExec(db(),
                    QStringLiteral("INSERT INTO %1 (COD_ART, REF, CONCEPTO, UNID, PREUNID, IVA, RETENCION, "
                                   "REQ, GAR_ART, NLINEA) VALUES (?, ?, 'LINEA', ?, ?, ?, ?, ?, '', ?)")
                        .arg(kind.lineTable),
                    {number, ref, unid, preunid, iva, retencion, req, nlinea});
    QVERIFY2(r.ok, qPrintable(r.error));
}

QVariant scalar(const QString& sql, const QVariantList& params) {
    auto v = dv::sqlScalar(db(), sql, params);
    return v ? *v : QVariant();
}

int count(const QString& sql, const QVariantList& params) {
    return scalar(sql, params).toInt();
}

}  // namespace salestest
