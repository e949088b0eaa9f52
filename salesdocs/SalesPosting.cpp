#include "salesdocs/SalesPosting.h"

#include "platform/Spanish.h"

namespace dunvar {

namespace {
double cents(const QVariant& sum) {
    return (sum.isValid() && !sum.isNull()) ? dv::roundTo(sum.toDouble(), 2) : 0.0;
}
QString amountText(double value) {
    return dv::toSpanishText(value, 2);
}
}  // namespace

QList<PostingRow> salesPostingRows(const QString& number, const QString& date, const QString& customerAccount,
                                   const DocumentTotals& totals) {
    const double base = cents(totals.base);
    const double iva = cents(totals.iva);
    const double retencion = cents(totals.retencion);
    const double recargo = cents(totals.recargo);
    // The customer owes the sum of the rounded parts, so the entry balances
    // to the cent whatever the rounding of the document's total.
    const double total = dv::roundTo(base + iva - retencion + recargo, 2);
    const QString description = QStringLiteral("Factura Ingr. Nº ") + number;
    const QString zero = QStringLiteral("0");
    QList<PostingRow> rows(5);
    rows[0] = {date, customerAccount, description, amountText(total), zero};
    rows[1] = {date, kSalesAccount, description, zero, amountText(base)};
    if (!dv::sameAmount(iva, 0)) rows[2] = {date, kOutputVatAccount, description, zero, amountText(iva)};
    if (!dv::sameAmount(retencion, 0))
        rows[3] = {date, kWithholdingAccount, description, amountText(retencion), zero};
    if (!dv::sameAmount(recargo, 0))
        rows[4] = {date, kOutputVatAccount, description, zero, amountText(recargo)};
    return rows;
}

}  // namespace dunvar
