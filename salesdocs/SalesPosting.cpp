#include "salesdocs/SalesPosting.h"

#include "platform/Money.h"
#include "platform/Spanish.h"

namespace dunvar {

namespace {
// A document's unrounded sum to the cent, as the entry carries it.
dv::Money cents(const QVariant& sum) {
    return (sum.isValid() && !sum.isNull()) ? dv::Money::fromDoubleRounded(sum.toDouble()) : dv::Money();
}
QString amountText(dv::Money value) {
    return dv::toSpanishText(value.toDouble(), 2);
}
}  // namespace

QList<PostingRow> salesPostingRows(const QString& number, const QString& date, const QString& customerAccount,
                                   const DocumentTotals& totals) {
    const dv::Money base = cents(totals.base);
    const dv::Money iva = cents(totals.iva);
    const dv::Money retencion = cents(totals.retencion);
    const dv::Money recargo = cents(totals.recargo);
    // The customer owes the sum of the rounded parts, so the entry balances
    // to the cent whatever the rounding of the document's total.
    const dv::Money total = base + iva - retencion + recargo;
    const QString description = QStringLiteral("Factura Ingr. Nº ") + number;
    const QString zero = QStringLiteral("0");
    QList<PostingRow> rows(5);
    rows[0] = {date, customerAccount, description, amountText(total), zero};
    rows[1] = {date, kSalesAccount, description, zero, amountText(base)};
    if (!iva.isZero()) rows[2] = {date, kOutputVatAccount, description, zero, amountText(iva)};
    if (!retencion.isZero())
        rows[3] = {date, kWithholdingAccount, description, amountText(retencion), zero};
    if (!recargo.isZero())
        rows[4] = {date, kOutputVatAccount, description, zero, amountText(recargo)};
    return rows;
}

}  // namespace dunvar
