/*
 * Reads at most kVendorButtons staff names, ordered by COD_CLI, and returns them in that order or
 * a failure carrying the database's detail.
 */
#include "pos/Vendors.h"

#include <QSqlRecord>

#include "platform/Database.h"

namespace dunvar {

dv::Result<QStringList> vendorNames(QSqlDatabase db) {
    const auto rows = dv::sqlRecords(
        db, QStringLiteral("SELECT NOMBRE FROM T_PERSONAL ORDER BY COD_CLI LIMIT ?"), {kVendorButtons});
    // Only a failed read is a failure; a table with fewer rows gives a shorter list.
    if (!rows)
        return dv::Outcome::failure(QStringLiteral("No se pudieron leer los nombres de los vendedores"),
                                    rows.outcome().detail());
    QStringList names;
    for (const QSqlRecord& r : *rows) names << r.value(0).toString();
    return names;
}

}  // namespace dunvar
