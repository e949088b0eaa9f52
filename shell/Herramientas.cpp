#include "shell/Herramientas.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <cmath>

#include "platform/Database.h"
#include "platform/Spanish.h"

namespace dunvar {

std::optional<double> parseVatRate(const QString& text) {
    auto v = dv::parseNumber(text);
    if (!v || *v < 0 || *v > 100) return std::nullopt;
    return dv::roundTo(*v, 2);
}

namespace {
// Whole rates are bound as integers, the way the column stores them.
QVariant rateValue(double rate) {
    if (rate == std::floor(rate)) return QVariant(qlonglong(rate));
    return QVariant(rate);
}
}  // namespace

VatChange changeArticleVat(QSqlDatabase db, double current, double next) {
    VatChange out;
    const auto r = dv::sqlExec(db, QStringLiteral("UPDATE T_ALMACEN SET IVA_ART = ? WHERE IVA_ART = ?"),
                               {rateValue(next), rateValue(current)});
    out.ok = r.ok;
    out.error = r.error;
    out.changed = r.ok ? r.rowsAffected : 0;
    return out;
}

StatementOutcome runFreeStatement(QSqlDatabase db, const QString& sql) {
    StatementOutcome out;
    if (!db.isValid() || !db.isOpen()) {
        out.error = QStringLiteral("No hay ninguna empresa abierta");
        return out;
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(sql)) {
        out.error = q.lastError().text();
        return out;
    }
    out.ok = true;
    out.returnsRows = q.isSelect();
    if (out.returnsRows) {
        while (q.next()) ++out.rows;
        if (q.lastError().isValid()) {
            out.ok = false;
            out.error = q.lastError().text();
        }
    } else {
        out.rows = q.numRowsAffected();
    }
    return out;
}

}  // namespace dunvar
