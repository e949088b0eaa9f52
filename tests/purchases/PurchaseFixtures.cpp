/*
 * Writes purchase invoice headers and rate lines straight into T_FACTCOMPRAS and T_ARTFACTCOMP
 * through the test connection, bypassing the purchase code under test. It also builds invoice
 * numbers and ISO dates within the fixed fiscal year.
 */
#include "PurchaseFixtures.h"

#include <QTest>

#include "platform/Database.h"
#include "platform/Spanish.h"
#include "shell/ProgramState.h"

namespace purchasetest {

int fiscalYear() {
    return 2024;
}

// A number is the year times 10000 plus the sequence, so num(3, 2024) is 20240003. A sequence
// above 9999 lands in the next year's range.
qint64 num(int sequence, int year) {
    return qint64(year) * 10000 + sequence;
}

QString dateIn(int month, int day, int year) {
    return dv::isoDate(QDate(year, month, day));
}

void insertInvoice(qint64 number, const QString& isoDate, QVariant proveedor, const QString& nfact,
                   const QString& gasto) {
    const auto r = dv::sqlExec(
        db(),
        QStringLiteral(
            "INSERT INTO T_FACTCOMPRAS (COD_FACTC, FECHA, PROVEEDOR, NFACT, GASTO) VALUES (?,?,?,?,?)"),
        {number, isoDate, proveedor, nfact, gasto});
    // A failed insert is reported as a test failure, with the SQL error as its message.
    QVERIFY2(r.ok, qPrintable(r.error));
}

// COD_ART is the invoice number the line belongs to. No header has to exist, and the tests rely on
// this for stray lines.
void insertLine(qint64 number, double base, double iva, double cIva, double ret, double cRet, double refc,
                double cRefc) {
    const auto r =
        dv::sqlExec(db(),
                    QStringLiteral("INSERT INTO T_ARTFACTCOMP (COD_ART, BASE, IVA, C_IVA, RET, C_RET, "
                                   "REFC, C_REFC) VALUES (?,?,?,?,?,?,?,?)"),
                    {number, base, iva, cIva, ret, cRet, refc, cRefc});
    QVERIFY2(r.ok, qPrintable(r.error));
}

}  // namespace purchasetest
