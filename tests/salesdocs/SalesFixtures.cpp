/*
 * Writes sales documents straight into the header and line tables named by a DocumentKind, reads a
 * document's lines back in order, and opens and closes the company used by window tests. Each
 * insert fails the running QTest on an SQL error through QVERIFY2, which returns only from the
 * helper itself. WindowSession::start must run before dialogs(), which dereferences the company
 * scope, and finish() unloads the lookup, editor and list windows and flushes their deferred
 * deletes before the company is closed.
 */
#include "SalesFixtures.h"

#include <QTest>

#include "masterdata/FrmBuscarArticulo.h"
#include "masterdata/FrmBuscarCliente.h"
#include "platform/Database.h"
#include "salesdocs/FrmAgregar.h"
#include "salesdocs/FrmPrincipal.h"
#include "salesdocs/Registration.h"
#include "shell/ProgramState.h"
#include "support/Sql.h"

namespace salestest {

// FORMA_PAGO is always 'Contado', and cliente is a QVariant, so a null or a code with no customer
// row can be stored.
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

// COD_ART carries the document number, which is how lines are tied to their header; CONCEPTO is
// always 'LINEA' and GAR_ART is empty.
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

QStringList lineOrder(const dunvar::DocumentKind& kind, qint64 number) {
    QStringList out;
    // ID breaks ties between lines with the same NLINEA, so equal numbers keep a stable order.
    for (const auto& r :
         dvtest::rows(db(),
                      QStringLiteral("SELECT CONCEPTO, NLINEA FROM %1 WHERE COD_ART = ? ORDER BY NLINEA, ID")
                          .arg(kind.lineTable),
                      {number}))
        out << r.value(0).toString() + QLatin1Char(':') + r.value(1).toString();
    return out;
}

void WindowSession::start() {
    dunvar::registerDocumentListCommands();
    company_ = std::make_unique<dvtest::CompanyScope>();
    QVERIFY2(company_->ok(), qPrintable(company_->error()));
    dunvar::state().AnoActual = QStringLiteral("T_%1").arg(QDate::currentDate().year());
    dunvar::state().CONTROL_STOCK = QStringLiteral("0");
}

QStringList WindowSession::finish() {
    if (auto* f = dv::formIfExists<dunvar::FrmBuscarArticulo>()) f->unloadForm();
    if (auto* f = dv::formIfExists<dunvar::FrmBuscarCliente>()) f->unloadForm();
    if (auto* f = dv::formIfExists<dunvar::FrmAgregar>()) {
        f->ValidoParaModificar = false;  // nothing left open is stored
        f->unloadForm();
    }
    if (auto* f = dv::formIfExists<dunvar::FrmPrincipal>()) f->unloadForm();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // company_ is null when start() was never reached, and then an empty list is returned.
    const QStringList unexpected = company_ ? company_->finish() : QStringList();
    company_.reset();
    return unexpected;
}

}  // namespace salestest
