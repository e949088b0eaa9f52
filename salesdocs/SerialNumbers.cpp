/*
 * Builds the statements over T_NSerie, each returned as a BoundQuery of SQL text and bound values:
 * the unsold units, one search chosen by SerialSearch, and the serials sold on one document line.
 * Every statement orders by ID_NS.
 */
#include "salesdocs/SerialNumbers.h"

#include "platform/Database.h"

namespace dunvar {

namespace {
const QString kSelect = QStringLiteral("SELECT * FROM T_NSerie");
const QString kOrder = QStringLiteral(" ORDER BY ID_NS");
// The stored ISO date as the day/month/year text the user reads and types.
QString shownDate(const QString& column) {
    // Rearranges the ISO text by substrings, so 2024-03-07 becomes 07/03/2024 and a date typed as
    // the user sees it can match.
    return QStringLiteral("(substr(%1,9,2)||'/'||substr(%1,6,2)||'/'||substr(%1,1,4))").arg(column);
}
}  // namespace

BoundQuery unsoldSerialsQuery() {
    return {kSelect + QStringLiteral(" WHERE FBAJA_NS IS NULL") + kOrder, {}};
}

BoundQuery serialSearchQuery(SerialSearch search, const QString& text) {
    QString condition;
    QVariantList params{text};
    switch (search) {
        case SerialSearch::Code:
            condition = QStringLiteral("COD_NS LIKE ?");
            break;
        case SerialSearch::PurchaseInvoice:
            condition = QStringLiteral("NFACT_COMP LIKE ?");
            break;
        case SerialSearch::SalesDocument:
            // The number's plain digits, as the user reads them.
            condition = QStringLiteral("CAST(CPER_NS AS TEXT) LIKE ?");
            break;
        case SerialSearch::EntryDate:
            condition = shownDate(QStringLiteral("FALTA_NS")) + QStringLiteral(" LIKE '%' || ? || '%'");
            break;
        case SerialSearch::Description:
            condition = QStringLiteral("DESC_NS LIKE '%' || ? || '%'");
            break;
    }
    return {kSelect + QStringLiteral(" WHERE ") + condition + kOrder, params};
}

BoundQuery lineSerialsQuery(qint64 documentNumber, qint64 lineId) {
    // Parameters follow placeholder order, not argument order: the line id for IDPER_NS comes
    // first, then the document number for CPER_NS.
    return {QStringLiteral("SELECT COD_NS FROM T_NSerie WHERE IDPER_NS = ? AND CPER_NS = ? ORDER BY ID_NS"),
            {lineId, documentNumber}};
}

}  // namespace dunvar
