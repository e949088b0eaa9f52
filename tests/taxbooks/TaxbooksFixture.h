/*
 * Inline helpers used by the tax-book test slots. startCompany runs first: it opens the company
 * through a CompanyScope, clears the tables and registers the commands. The document helpers then
 * insert a header row and its line rows, linked by the same number. A test opens a window only
 * after that, reaches its boxes with box, and ends with closeWindow. Every insert goes through
 * dvtest::exec with positional placeholders, so the values bind in the order of each statement's
 * column list.
 */
#pragma once
// Shared set-up of the tax-book tests: the demo company open with empty
// books and documents, the tax-book commands registered, and rows written
// straight into the tables.
#include <QCoreApplication>
#include <QDate>
#include <QLineEdit>
#include <QSqlRecord>
#include <QTest>
#include <memory>

#include "platform/Database.h"
#include "platform/Form.h"
#include "shell/Commands.h"
#include "shell/ProgramState.h"
#include "support/CompanyScope.h"
#include "support/Sql.h"
#include "taxbooks/Registration.h"

namespace taxtest {

using dvtest::db;
using dvtest::exec;
using dvtest::scalar;

// The rows are ordered by ID_ES, so a test can compare book entries by their index in the list.
inline QList<QSqlRecord> bookRows() {
    return dvtest::rows(QStringLiteral("SELECT * FROM T_LIBROGI ORDER BY ID_ES"));
}

// Empties every table the tax books read or write, and registers their
// commands (the main window's and the window names the lower lists use).
inline void startCompany(std::unique_ptr<dvtest::CompanyScope>& scope) {
    // The scope is assigned through the caller's reference so the company stays open after this
    // returns. If the QVERIFY2 fails it returns only from this function, leaving the tables
    // uncleared and the commands unregistered, so the caller must stop on a failed test itself.
    scope = std::make_unique<dvtest::CompanyScope>();
    QVERIFY2(scope->ok(), qPrintable(scope->error()));
    // Header and line tables are both cleared, so no line is left pointing at a header number that
    // a later insert reuses.
    for (const char* t :
         {"T_LIBROGI", "T_FactVentas", "T_artfactVent", "T_PRESUPUESTOS", "T_ARTPRESUPUESTOS", "T_ALBARANES",
          "T_ARTALBARANES", "T_TICKETS", "T_ARTTICK", "T_FACTCOMPRAS", "T_ARTFACTCOMP"})
        exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
    dunvar::registerTaxbooksCommands();
}

inline void closeWindow(dv::Form* w) {
    if (w) w->unloadForm();
    // unloadForm may only schedule the deletion. Delivering the pending DeferredDelete events
    // destroys the form now, so the next test cannot find the old window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Returns null for a null widget or when no QLineEdit child has that object name; findChild
// searches the whole tree.
inline QLineEdit* box(QWidget* w, const QString& name) {
    return w ? w->findChild<QLineEdit*>(name) : nullptr;
}

// ---- documents -------------------------------------------------------------

inline void salesInvoice(qint64 number, const QString& iso, QVariant customer = 1) {
    // The customer is a QVariant, so a test can pass a null one; TIPO is always 'Venta'.
    exec(QStringLiteral(
             "INSERT INTO T_FactVentas (COD_FACTV, FECHA, CLIENTE, TIPO) VALUES (?, ?, ?, 'Venta')"),
         {number, iso, customer});
}
// The table name is pasted into the SQL text because a placeholder cannot name a table. The number
// goes into COD_ART, which ties the line to its header. The bound list puts ret before req to
// match the RETENCION, REQ column order, not the parameter order.
inline void salesLine(const QString& table, qint64 number, double unid, double preunid, double iva,
                      double req = 0, double ret = 0) {
    exec(QStringLiteral("INSERT INTO %1 (COD_ART, REF, CONCEPTO, UNID, PREUNID, IVA, RETENCION, REQ, NLINEA) "
                        "VALUES (?, '', 'LINEA', ?, ?, ?, ?, ?, 1)")
             .arg(table),
         {number, unid, preunid, iva, ret, req});
}
// The time and the payment method are fixed, so tickets differ only by number and date.
inline void ticket(qint64 number, const QString& iso) {
    exec(QStringLiteral("INSERT INTO T_TICKETS (COD_FAC, FEC_FAC, HOR_FAC, FPAGO_FAC) VALUES (?, ?, '10:00', "
                        "'Contado')"),
         {number, iso});
}
// discount is bound before vat because DESC_ART comes before IVA_ART in the column list.
inline void ticketLine(qint64 number, double units, double priceWithVat, double vat, double discount) {
    exec(QStringLiteral(
             "INSERT INTO T_ARTTICK (COD_ART, REF_ART, CON_ART, UNI_ART, PRE_ART, DESC_ART, IVA_ART) "
             "VALUES (?, '1', 'CAFE', ?, ?, ?, ?)"),
         {number, units, priceWithVat, discount, vat});
}
// Every purchase has supplier 1, supplier invoice 'A-1' and expense 'Compras'.
inline void purchase(qint64 number, const QString& iso) {
    exec(QStringLiteral(
             "INSERT INTO T_FACTCOMPRAS (COD_FACTC, FECHA, PROVEEDOR, NFACT, GASTO) VALUES (?, ?, 1, "
             "'A-1', 'Compras')"),
         {number, iso});
}
// RET, REFC and C_REFC are always 0; only the withheld amount C_RET carries retAmount.
inline void purchaseLine(qint64 number, double base, double vat, double vatAmount, double retAmount) {
    exec(QStringLiteral("INSERT INTO T_ARTFACTCOMP (COD_ART, BASE, IVA, C_IVA, RET, C_RET, REFC, C_REFC) "
                        "VALUES (?, ?, ?, ?, 0, ?, 0, 0)"),
         {number, base, vat, vatAmount, retAmount});
}

}  // namespace taxtest
