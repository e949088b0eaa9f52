#include "taxbooks/VatSummary.h"

#include <QSqlRecord>

#include "platform/Database.h"
#include "platform/MoneySql.h"
#include "platform/Spanish.h"

namespace dunvar {

namespace {

enum class Scale { Cents, Units };

// One kind's statement: the count of its documents in the range, then the
// four sums over its lines. Each level reads the one below as a subquery
// that SQLite does not fold into it ("LIMIT -1" with an aggregate above), so
// that every amount is worked out once per line, not once per mention.
QString kindStatement(const QString& countSql, const QString& linesSql, const QStringList& amounts,
                      Scale scale) {
    QStringList lineAmounts, units, sums;
    for (int i = 0; i < amounts.size(); ++i) {
        lineAmounts << QStringLiteral("(%1) AS s%2").arg(amounts.at(i)).arg(i);
        units << QStringLiteral("%1 AS u%2").arg(dv::unitsSql(QStringLiteral("s%1").arg(i))).arg(i);
        const QString u = QStringLiteral("u%1").arg(i);
        // Sales and tickets add what each line shows, in cents; purchases add
        // their stored amounts exactly.
        sums << (scale == Scale::Cents ? QStringLiteral("SUM(%1)").arg(dv::centsOfUnitsSql(u)) : dv::unitsSum(u));
    }
    return QStringLiteral("SELECT (%1), %2 FROM (SELECT %3 FROM (SELECT %4 FROM (%5) LIMIT -1) LIMIT -1)")
        .arg(countSql, sums.join(QStringLiteral(", ")), units.join(QStringLiteral(", ")),
             lineAmounts.join(QStringLiteral(", ")), linesSql);
}

// A percentage or an amount left empty counts as 0, so that one empty column
// never drops the whole line from a sum.
const QString kSalesLines = QStringLiteral(
    "SELECT l.PREUNID * l.UNID AS p, IFNULL(l.IVA, 0) AS iva, IFNULL(l.REQ, 0) AS req, "
    "IFNULL(l.RETENCION, 0) AS ret "
    "FROM T_FactVentas h JOIN T_artfactVent l ON l.COD_ART = h.COD_FACTV "
    "WHERE h.FECHA >= ? AND h.FECHA <= ?");
const QString kTicketLines = QStringLiteral(
    "SELECT l.PRE_ART * l.UNI_ART AS p, IFNULL(l.IVA_ART, 0) AS iva, IFNULL(l.DESC_ART, 0) AS dto "
    "FROM T_TICKETS h JOIN T_ARTTICK l ON l.COD_ART = h.COD_FAC "
    "WHERE h.FEC_FAC >= ? AND h.FEC_FAC <= ?");
const QString kPurchaseLines = QStringLiteral(
    "SELECT IFNULL(l.BASE, 0) AS base, IFNULL(l.C_IVA, 0) AS iva, IFNULL(l.C_RET, 0) AS ret "
    "FROM T_ARTFACTCOMP l JOIN T_FACTCOMPRAS h ON l.COD_ART = h.COD_FACTC "
    "WHERE h.FECHA >= ? AND h.FECHA <= ?");

// Cells come back in cents (sales, tickets) or ten-thousandths (purchases).

VatCells readCells(const QSqlRecord& r, Scale scale) {
    VatCells cells;
    for (int c = 0; c < 4; ++c) {
        const QVariant v = r.value(c + 1);
        if (v.isNull()) continue;
        const qint64 n = v.toLongLong();
        cells[c] = scale == Scale::Cents ? dv::Money::fromCents(n) : dv::Money::fromUnits(n).roundedToCents();
    }
    return cells;
}

}  // namespace

QList<BoundQuery> vatSummaryStatements(const QDate& from, const QDate& to) {
    const QString a = dv::isoDate(from);
    const QString b = dv::isoDate(to);
    const QVariantList range{a, b, a, b};
    const QString sales = kindStatement(
        QStringLiteral("SELECT COUNT(*) FROM T_FactVentas WHERE FECHA >= ? AND FECHA <= ?"), kSalesLines,
        {QStringLiteral("p"), QStringLiteral("p * (iva / 100.0)"), QStringLiteral("p * (ret / 100.0)"),
         QStringLiteral("p * (1 + (iva + req - ret) / 100.0)")},
        Scale::Cents);
    // The ticket price includes VAT and the customer pays it less the line
    // discount: base and VAT are backed out of what was charged, as the till
    // and the printed ticket do, so that no VAT is declared on money never
    // received. The discount column still shows the discount.
    const QString charged = QStringLiteral("(p * (1 - dto / 100.0))");
    const QString ticketBase = QStringLiteral("(%1 / (1 + iva / 100.0))").arg(charged);
    const QString tickets = kindStatement(
        QStringLiteral("SELECT COUNT(*) FROM T_TICKETS WHERE FEC_FAC >= ? AND FEC_FAC <= ?"), kTicketLines,
        {ticketBase, ticketBase + QStringLiteral(" * (iva / 100.0)"), QStringLiteral("p * (dto / 100.0)"),
         charged},
        Scale::Cents);
    const QString purchases = kindStatement(
        QStringLiteral("SELECT COUNT(*) FROM T_FACTCOMPRAS WHERE FECHA >= ? AND FECHA <= ?"), kPurchaseLines,
        {QStringLiteral("base"), QStringLiteral("iva"), QStringLiteral("ret"),
         QStringLiteral("base + iva - ret")},
        Scale::Units);
    return {{sales, range}, {tickets, range}, {purchases, range}};
}

dv::Result<VatSummary> computeVatSummary(QSqlDatabase db, const QDate& from, const QDate& to) {
    const QList<BoundQuery> statements = vatSummaryStatements(from, to);
    VatCells* rows[3];
    VatSummary s;
    rows[0] = &s.sales;
    rows[1] = &s.tickets;
    rows[2] = &s.purchases;
    for (int k = 0; k < 3; ++k) {
        const auto read = dv::sqlRecords(db, statements.at(k).sql, statements.at(k).params);
        const QList<QSqlRecord> r = read.valueOr({});
        if (r.isEmpty())
            return dv::Result<VatSummary>::failure(
                QStringLiteral("No se ha podido calcular la relación de gastos e ingresos."),
                read ? QString() : dv::cause(read.outcome()));
        // A kind without a document in the period shows nothing in its row.
        if (r.first().value(0).toLongLong() > 0)
            *rows[k] = readCells(r.first(), k == 2 ? Scale::Units : Scale::Cents);
    }
    for (int c = 0; c < 4; ++c) {
        auto shown = [c](const VatCells& row) { return row[c].value_or(dv::Money()); };
        s.total[c] = shown(s.sales) + shown(s.tickets) - shown(s.purchases);
    }
    return s;
}

QString vatCellText(const std::optional<dv::Money>& cell) {
    return cell ? cell->toString(2) : QStringLiteral("0.00");
}

Period yearPeriod(int year) {
    return {QDate(year, 1, 1), QDate(year, 12, 31)};
}

Period quarterPeriod(int year, int quarter) {
    const int first = 3 * (quarter - 1) + 1;
    return {QDate(year, first, 1), QDate(year, first + 2, 1).addMonths(1).addDays(-1)};
}

Period monthPeriod(int year, int month) {
    const QDate first(year, month, 1);
    return {first, QDate(year, month, first.daysInMonth())};
}

}  // namespace dunvar
