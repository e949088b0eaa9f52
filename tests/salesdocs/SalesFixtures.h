#pragma once
// Small helpers of the sales-document tests: a company opened the short way
// and documents written straight into its tables.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

#include "salesdocs/DocumentKinds.h"
#include "support/CompanyScope.h"
#include "support/Fixtures.h"
#include "support/Sql.h"

namespace salestest {

using dvtest::count;
using dvtest::db;
using dvtest::scalar;

void insertHeader(const dunvar::DocumentKind& kind, qint64 number, const QString& isoDate,
                  QVariant cliente = 1, const QString& tipo = QStringLiteral("Venta"));
void insertLine(const dunvar::DocumentKind& kind, qint64 number, const QString& ref, double unid,
                double preunid, double iva = 21, double retencion = 0, double req = 0, int nlinea = 1);

// The lines of a document as "CONCEPTO:NLINEA", in their order.
QStringList lineOrder(const dunvar::DocumentKind& kind, qint64 number);

// A window test's company: a temporary program folder with the demo company
// open, the sales commands registered and scripted boxes. finish() closes the
// sales windows and the company and returns the boxes nobody answered.
class WindowSession {
public:
    void start();
    QStringList finish();
    dv::ScriptedDialogs& dialogs() { return company_->boxes(); }

private:
    std::unique_ptr<dvtest::CompanyScope> company_;
};

}  // namespace salestest
