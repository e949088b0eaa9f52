/*
 * Works out a ticket's amounts from its lines and reads those lines from the database. lineAmounts
 * derives every amount of one line from its price, units, discount and VAT rate. ticketAmounts
 * adds those line results together, and amountsByVatRate does the same but keeps one sum per rate.
 * vatSummaryRows reshapes the per-rate sums into summary rows. The ticketLineValues overloads and
 * barOrderLineValues turn database rows into the line values the sums start from.
 */
#include "pos/TicketSums.h"

#include <QVariant>
#include <algorithm>

#include "platform/Database.h"

namespace dunvar {

TicketAmounts& TicketAmounts::operator+=(const TicketAmounts& o) {
    gross += o.gross;
    discount += o.discount;
    total += o.total;
    base += o.base;
    vat += o.vat;
    return *this;
}

// Example: 121 at 21 % is divided by 1.21 and gives 100.
dv::Money netOfVat(dv::Money amount, double vatPercent) {
    const double divisor = 1.0 + vatPercent / 100.0;
    // A rate of -100 % is no rate at all; leave the amount as it is rather
    // than divide by zero.
    if (divisor <= 0) return amount;
    return dv::Money::fromDouble(amount.toDouble() / divisor);
}

// Example: price 10, 2 units, 10 % discount, 21 % VAT gives gross 20, discount 2, total 18, base
// 18 / 1.21 = 14.8760 and VAT 3.1240. VAT is taken as the difference rather than as a product, so
// base plus VAT is exactly the total.
TicketAmounts lineAmounts(const TicketLineValues& line) {
    TicketAmounts a;
    a.gross = line.price.times(line.units);
    a.discount = a.gross.percent(line.discountPercent);
    a.total = a.gross - a.discount;
    a.base = netOfVat(a.total, line.vatPercent);
    a.vat = a.total - a.base;
    return a;
}

TicketAmounts ticketAmounts(const QList<TicketLineValues>& lines) {
    TicketAmounts sum;
    for (const TicketLineValues& line : lines) sum += lineAmounts(line);
    return sum;
}

QList<VatRateAmounts> amountsByVatRate(const QList<TicketLineValues>& lines) {
    QList<VatRateAmounts> rates;
    for (const TicketLineValues& line : lines) {
        // Rates are grouped by their value to the ten-thousandth, never by
        // comparing doubles.
        const dv::Money key = dv::Money::fromDouble(line.vatPercent);
        // A rate of 21.00001 rounds to the same key as 21 and joins its entry; the entry keeps the
        // rounded rate, so sorting and later lookups see the same value.
        auto it = std::find_if(rates.begin(), rates.end(),
                               [&](const VatRateAmounts& r) { return dv::Money::fromDouble(r.rate) == key; });
        if (it == rates.end()) {
            rates.append(VatRateAmounts{key.toDouble(), 0, {}});
            // Points the iterator at the entry just appended, since the earlier iterator was end()
            // and may not survive the append.
            it = rates.end() - 1;
        }
        it->units += line.units;
        it->amounts += lineAmounts(line);
    }
    std::sort(rates.begin(), rates.end(), [](const VatRateAmounts& a, const VatRateAmounts& b) {
        return dv::Money::fromDouble(a.rate) < dv::Money::fromDouble(b.rate);
    });
    return rates;
}

QList<VatSummaryRow> vatSummaryRows(const QList<VatRateAmounts>& rates) {
    QList<VatSummaryRow> rows;
    rows.reserve(rates.size());
    for (const VatRateAmounts& r : rates) rows.append({r.rate, r.amounts.base, r.amounts.vat});
    return rows;
}

namespace {

// A column the row does not have reads as 0, as does a NULL value.
double number(const QSqlRecord& row, const char* column) {
    const int i = row.indexOf(QLatin1String(column));
    return i < 0 ? 0.0 : row.value(i).toDouble();
}

dv::Money amount(const QSqlRecord& row, const char* column) {
    return dv::Money::fromDouble(number(row, column));
}

}  // namespace

QList<TicketLineValues> ticketLineValues(const QList<QSqlRecord>& rows) {
    QList<TicketLineValues> lines;
    lines.reserve(rows.size());
    for (const QSqlRecord& row : rows)
        lines.append({number(row, "UNI_ART"), amount(row, "PRE_ART"), number(row, "DESC_ART"),
                      number(row, "IVA_ART")});
    return lines;
}

dv::Result<QList<TicketLineValues>> ticketLineValues(QSqlDatabase db, qint64 ticketNumber) {
    const auto rows = dv::sqlRecords(
        db,
        QStringLiteral(
            "SELECT UNI_ART, PRE_ART, DESC_ART, IVA_ART FROM T_ARTTICK WHERE COD_ART = ? ORDER BY ID_ART"),
        {ticketNumber});
    if (!rows)
        return dv::Outcome::failure(
            QStringLiteral("No se han podido leer las lineas del ticket %1.").arg(ticketNumber),
            rows.outcome().detail());
    return ticketLineValues(*rows);
}

dv::Result<QList<TicketLineValues>> barOrderLineValues(QSqlDatabase db, const QString& table) {
    QList<TicketLineValues> lines;
    const auto rows = dv::sqlRecords(
        db, QStringLiteral("SELECT UNID_PREV, PVP_PREV, IVA_PREV FROM T_PREVENTAS WHERE MESA_PREV = ?"),
        {table});
    if (!rows)
        return dv::Outcome::failure(
            QStringLiteral("No se han podido leer las consumiciones de la mesa %1.").arg(table),
            rows.outcome().detail());
    for (const QSqlRecord& row : *rows)
        lines.append({number(row, "UNID_PREV"), amount(row, "PVP_PREV"), 0.0, number(row, "IVA_PREV")});
    return lines;
}

}  // namespace dunvar
