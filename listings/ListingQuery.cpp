/*
 * Turns the user's listing choice into SQL statements with parameters, and formats values for the
 * grid and for print. buildListing checks the key, the ticked indexes against the family catalogue
 * and the typed criteria. It builds column, aggregate and ORDER BY text only from catalogue
 * entries. It returns up to three statements (rows, totals and VAT breakdown), and every typed
 * value goes into them as a bound parameter. listingPrintedWidth and orientationHint give the
 * width figure that printing also checks, and listingCellText renders one cell.
 */
#include "listings/ListingQuery.h"

#include <QDate>
#include <cmath>

#include "platform/Money.h"
#include "platform/MoneySql.h"
#include "platform/Spanish.h"

namespace dunvar {

namespace {

// %1 gets "inicial" or "final" and %2 the text as typed.
const QString kBadDate = QStringLiteral(
    "La fecha %1 \"%2\" no es una fecha válida. Escríbala como día/mes/año (por ejemplo 31/03/2024).");

// With fields A and B and one amount "X AS SX", fields is "A , B" and amounts is " , X AS SX", so
// amounts can follow fields directly; amountsAlone is "X AS SX", for statements that select only
// sums.
struct Parts {
    QString fields;        // ticked fields' expressions joined by " , "
    QString amounts;       // ", " before each ticked aggregate
    QString amountsAlone;  // the ticked aggregates joined by " , "
    QString order;         // " ORDER BY " + sort + direction
};

// The text is trimmed before parsing, but the message quotes it untrimmed. The result is the ISO
// form bound against the date columns.
dv::Result<QString> isoDate(const QString& typed, const QString& which) {
    const auto d = dv::parseDate(typed.trimmed());
    if (!d) return dv::Result<QString>::failure(kBadDate.arg(which, typed));
    return dv::isoDate(*d);
}

dv::Result<double> number(const QString& typed, const QString& message) {
    const auto v = dv::parseNumber(typed.trimmed());
    // Infinities and NaN are refused along with unparsable text, so every bound number is finite.
    if (!v || !std::isfinite(*v)) return dv::Result<double>::failure(message.arg(typed));
    return *v;
}

// The header, line and join of a sales-document kind.
struct SalesTables {
    QString header;
    QString lines;
};

// Any kind other than budgets and delivery notes gets the invoice tables; here that means the
// three invoice kinds.
SalesTables salesTables(ListingKind kind) {
    switch (kind) {
        case ListingKind::Budgets:
        case ListingKind::BudgetsOfCustomer:
            return {QStringLiteral("T_PRESUPUESTOS"), QStringLiteral("T_ARTPRESUPUESTOS")};
        case ListingKind::DeliveryNotes:
        case ListingKind::DeliveryNotesOfCustomer:
            return {QStringLiteral("T_ALBARANES"), QStringLiteral("T_ARTALBARANES")};
        default:
            return {QStringLiteral("T_FACTVENTAS"), QStringLiteral("T_ARTFACTVENT")};
    }
}

// Documents with their customer, and their lines when they have some.
QString salesFrom(const SalesTables& t) {
    // The two ? are the start and end dates in that order, so every parameter list built on this
    // text begins with them.
    return QStringLiteral(
               " FROM %1 LEFT JOIN T_CLIENTES ON %1.CLIENTE = T_CLIENTES.COD_CLI"
               " LEFT JOIN %2 ON %2.COD_ART = %1.COD_FACTV WHERE %1.FECHA >= ? AND %1.FECHA <= ?")
        .arg(t.header, t.lines);
}

QString title(ListingKind kind) {
    switch (kind) {
        case ListingKind::Customers:
            return QStringLiteral("LISTADO DE CLIENTES");
        case ListingKind::Suppliers:
            return QStringLiteral("LISTADO DE PROVEEDORES");
        case ListingKind::Articles:
            return QStringLiteral("LISTADO DE ARTICULOS");
        case ListingKind::PurchasesByNumber:
        case ListingKind::PurchasesOfSupplier:
            return QStringLiteral("LISTADO DE FACTURAS DE COMPRAS");
        case ListingKind::Invoices:
        case ListingKind::InvoicesBetweenTotals:
        case ListingKind::InvoicesOfCustomer:
            return QStringLiteral("LISTADO DE FACTURAS DE INGRESOS");
        case ListingKind::Budgets:
        case ListingKind::BudgetsOfCustomer:
            return QStringLiteral("LISTADO DE PRESUPUESTOS");
        case ListingKind::DeliveryNotes:
        case ListingKind::DeliveryNotesOfCustomer:
            return QStringLiteral("LISTADO DE ALBARANES");
        case ListingKind::Tickets:
            return QStringLiteral("LISTADO DE FACTURAS SIMPLIFICADAS");
        case ListingKind::IncomeBook:
            return QStringLiteral("LISTADO DEL LIBRO DE GASTOS E INGRESOS");
    }
    // Reached only for a value outside the enumerators.
    return {};
}

bool isMasterData(ListingKind k) {
    return k == ListingKind::Customers || k == ListingKind::Suppliers || k == ListingKind::Articles;
}

bool ofCustomer(ListingKind k) {
    return k == ListingKind::InvoicesOfCustomer || k == ListingKind::BudgetsOfCustomer ||
           k == ListingKind::DeliveryNotesOfCustomer;
}

QString masterTable(ListingKind k) {
    if (k == ListingKind::Customers) return QStringLiteral("T_Clientes");
    if (k == ListingKind::Suppliers) return QStringLiteral("T_Proveedores");
    // Every kind but customers and suppliers reads T_ALMACEN. It is called only for master-data
    // kinds, which leaves articles.
    return QStringLiteral("T_ALMACEN");
}

}  // namespace

dv::Result<ListingStatements> buildListing(const ListingChoice& choice) {
    using R = dv::Result<ListingStatements>;
    const auto kind = listingKind(choice.key);
    if (!kind) return R::failure(QStringLiteral("Elija primero un listado en el menú Listados."));
    const ListingCatalogue& cat = listingCatalogue(listingFamily(*kind));
    const bool betweenTotals = *kind == ListingKind::InvoicesBetweenTotals;

    // The ticked boxes, read against the catalogue: an index it does not
    // offer names nothing.
    QList<int> fields, amounts;
    // The indexes follow catalogue order, not tick order, and an index ticked twice counts once.
    // For the between-totals kind every field and amount is taken whatever is ticked.
    for (int i = 0; i < cat.fields.size(); ++i)
        if (betweenTotals || choice.fields.contains(i)) fields << i;
    for (int j = 0; j < cat.amounts.size(); ++j)
        if (betweenTotals || choice.amounts.contains(j)) amounts << j;
    if (fields.isEmpty())
        return R::failure(QStringLiteral("Marque al menos un campo de los que desea listar."));
    // Master-data listings may have fields alone, since they select no sums.
    if (!isMasterData(*kind) && amounts.isEmpty())
        return R::failure(QStringLiteral("Marque al menos uno de los campos de cantidades de este listado."));
    // This keeps the sort expression among the selected expressions, and among the grouped ones in
    // grouped statements. The between-totals kind sorts by its first column instead.
    if (!betweenTotals && !fields.contains(choice.sortField))
        return R::failure(QStringLiteral(
            "El campo por el que desea ordenar el listado no está marcado. Márquelo o elija otro orden."));

    Parts p;
    QStringList f, a;
    for (int i : fields) f << cat.fields[i].expression;
    for (int j : amounts) a << cat.amounts[j].selectItem();
    p.fields = f.join(QStringLiteral(" , "));
    for (const QString& s : a) p.amounts += QStringLiteral(" , ") + s;
    p.amountsAlone = a.join(QStringLiteral(" , "));
    if (!betweenTotals)
        p.order = QStringLiteral(" ORDER BY ") + cat.fields[choice.sortField].expression +
                  (choice.descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));

    ListingStatements out;
    out.kind = *kind;
    out.title = title(*kind);
    for (int i : fields) {
        const CatalogueField& c = cat.fields[i];
        // Catalogue widths are in hundreds of twips, so 15 becomes 1500 twips.
        out.columns << ListingColumn{c.caption, c.column, c.width * 100, c.right, c.format};
    }
    for (int j : amounts) {
        const CatalogueAmount& c = cat.amounts[j];
        const ListingColumn col{c.caption, c.alias, c.width * 100, c.right, c.format};
        // The book's rows carry no sums: its amounts show in the totals only.
        if (*kind != ListingKind::IncomeBook) out.columns << col;
        // Every ticked amount gets a totals box, including the income book's, whose row statement
        // selects no sums.
        out.totalBoxes << col;
    }

    if (isMasterData(*kind)) {
        out.condition = QStringLiteral("Completo");
        // Master data returns before the dates are parsed, with no parameters and no totals or VAT
        // statement.
        out.rows.sql = QStringLiteral("SELECT DISTINCT ") + p.fields + QStringLiteral(" FROM ") +
                       masterTable(*kind) + p.order;
        return out;
    }

    const ListingCriteria& c = choice.criteria;
    const auto from = isoDate(c.dateFrom, QStringLiteral("inicial"));
    if (!from) return R(from.outcome());
    const auto to = isoDate(c.dateTo, QStringLiteral("final"));
    if (!to) return R(to.outcome());
    // The condition line quotes the dates as typed, not in their ISO form.
    const QString since = QStringLiteral(" Desde ") + c.dateFrom + QStringLiteral(" a ") + c.dateTo;
    const QVariantList dates{from.value(), to.value()};

    switch (*kind) {
        case ListingKind::PurchasesByNumber:
        case ListingKind::PurchasesOfSupplier: {
            // Rows read headers with their supplier and their lines. Totals and VAT read only
            // lines joined to their header, so a purchase without lines adds to neither.
            const QString joined = QStringLiteral(
                " FROM T_FACTCOMPRAS LEFT JOIN T_PROVEEDORES ON T_FACTCOMPRAS.PROVEEDOR = "
                "T_PROVEEDORES.COD_PRO"
                " LEFT JOIN T_ARTFACTCOMP ON T_ARTFACTCOMP.COD_ART = T_FACTCOMPRAS.COD_FACTC");
            const QString lines = QStringLiteral(
                " FROM T_ARTFACTCOMP JOIN T_FACTCOMPRAS ON T_ARTFACTCOMP.COD_ART = T_FACTCOMPRAS.COD_FACTC");
            QString where = QStringLiteral(" WHERE T_FACTCOMPRAS.FECHA >= ? AND T_FACTCOMPRAS.FECHA <= ?");
            // Rows and VAT bind the same list. Totals bind a copy whose code bounds are truncated.
            QVariantList params = dates, totalParams = dates;
            if (*kind == ListingKind::PurchasesByNumber) {
                const auto first =
                    number(c.codeFrom, QStringLiteral("El código inicial \"%1\" no es un número."));
                if (!first) return R(first.outcome());
                const auto last = number(c.codeTo, QStringLiteral("El código final \"%1\" no es un número."));
                if (!last) return R(last.outcome());
                where += QStringLiteral(" AND T_FACTCOMPRAS.COD_FACTC >= ? AND T_FACTCOMPRAS.COD_FACTC <= ?");
                params << first.value() << last.value();
                // Code bounds typed as 3.7 and 9.2 bind as 3.7 and 9.2 for the rows and as 3 and 9
                // for the totals.
                totalParams << std::trunc(first.value()) << std::trunc(last.value());
                out.condition = QStringLiteral("Completo") + since;
            } else {
                where += QStringLiteral(" AND T_FACTCOMPRAS.PROVEEDOR LIKE ?");
                params << c.supplier;
                totalParams << c.supplier;
                out.condition = QStringLiteral("Del Proveedor: ") + c.supplier + since;
            }
            // GROUP BY on the ticked fields makes each amount a sum for each distinct combination
            // of them.
            out.rows = {QStringLiteral("SELECT DISTINCT ") + p.fields + p.amounts + joined + where +
                            QStringLiteral(" GROUP BY ") + p.fields + p.order,
                        params};
            out.totals = {QStringLiteral("SELECT ") + p.amountsAlone + lines + where, totalParams};
            // One row per line rate, in rate order, with the base, the VAT and their sum.
            out.vat = {
                QStringLiteral("SELECT T_ARTFACTCOMP.IVA AS IVA, SUM(BASE) AS S_BASE, SUM(C_IVA) AS S_IVA, "
                               "SUM(BASE+C_IVA) AS S_TOTAL") +
                    lines + where + QStringLiteral(" GROUP BY T_ARTFACTCOMP.IVA ORDER BY T_ARTFACTCOMP.IVA"),
                params};
            return out;
        }
        case ListingKind::InvoicesBetweenTotals: {
            const auto low =
                number(c.amountFrom, QStringLiteral("La cantidad inicial \"%1\" no es un importe válido."));
            if (!low) return R(low.outcome());
            const auto high =
                number(c.amountTo, QStringLiteral("La cantidad final \"%1\" no es un importe válido."));
            if (!high) return R(high.outcome());
            // The sums and the bounds meet at the cent, so a total equal to a
            // bound is kept whatever binary tail the sum has.
            const QString perCustomer = QStringLiteral("SELECT NOMBRE, DNI") + p.amounts +
                                        salesFrom(salesTables(*kind)) +
                                        QStringLiteral(" GROUP BY NOMBRE, DNI");
            const QString kept = QStringLiteral("(") + perCustomer +
                                 QStringLiteral(") WHERE ROUND(S_TOTAL, 2) >= ? AND ROUND(S_TOTAL, 2) <= ?");
            // The parameters follow the text: the two dates inside the inner select, then the
            // bounds. A typed 99.999 binds as 100.00, and a customer total summed to
            // 100.0000000001 rounds to 100.00 and is kept.
            const QVariantList params{from.value(), to.value(),
                                      dv::Money::fromDouble(low.value()).rounded(2).toDouble(),
                                      dv::Money::fromDouble(high.value()).rounded(2).toDouble()};
            out.rows = {QStringLiteral("SELECT DISTINCT NOMBRE, DNI, S_BASE, S_IVA, S_TOTAL FROM ") + kept +
                            QStringLiteral(" ORDER BY 1"),
                        params};
            // The totals sum the same kept customers, so they match the listed rows. This kind
            // builds no VAT statement.
            out.totals = {
                QStringLiteral("SELECT SUM(S_BASE) AS S_BASE, SUM(S_IVA) AS S_IVA, SUM(S_TOTAL) AS S_TOTAL "
                               "FROM ") +
                    kept,
                params};
            out.condition = QStringLiteral("Con Totales entre ") + c.amountFrom + QStringLiteral(" € y ") +
                            c.amountTo + QStringLiteral(" €") + since;
            return out;
        }
        case ListingKind::Tickets: {
            const QString where = QStringLiteral(" WHERE FEC_FAC >= ? AND FEC_FAC <= ?");
            const QString joined =
                QStringLiteral(
                    " FROM T_TICKETS LEFT JOIN T_ARTTICK ON T_ARTTICK.COD_ART = T_TICKETS.COD_FAC") +
                where;
            // Ticket prices include VAT. A line is price times units less its discount, so 10 × 3
            // at 10% gives 27. Its base is that amount over one plus the rate, about 22.31 at 21%,
            // and the VAT is the rest, about 4.69. The divisions by 100.0 keep integer columns
            // from truncating.
            const QString line = QStringLiteral("((PRE_ART*UNI_ART)*(1-(DESC_ART/100.0)))");
            out.condition = QStringLiteral("Completo") + since;
            out.rows = {QStringLiteral("SELECT ") + p.fields + p.amounts + joined +
                            QStringLiteral(" GROUP BY ") + p.fields + p.order,
                        dates};
            out.totals = {QStringLiteral("SELECT ") + p.amountsAlone + joined, dates};
            const QString base = line + QStringLiteral("/(1+IVA_ART/100.0)");
            // The VAT statement reads lines joined to their ticket, so a ticket without lines adds
            // nothing, and it groups by the line rate.
            out.vat = {QStringLiteral("SELECT IVA_ART AS IVA, ") + dv::centsSumAsAmount(base) +
                           QStringLiteral(" AS S_BASE, ") +
                           dv::centsSumAsAmount(line + QStringLiteral(" - ") + base) +
                           QStringLiteral(" AS S_IVA, ") + dv::unroundedSum(line) +
                           QStringLiteral(" AS S_TOTAL FROM T_ARTTICK JOIN T_TICKETS ON T_ARTTICK.COD_ART = "
                                          "T_TICKETS.COD_FAC") +
                           where + QStringLiteral(" GROUP BY IVA_ART ORDER BY IVA_ART"),
                       dates};
            return out;
        }
        case ListingKind::IncomeBook: {
            const QString where =
                QStringLiteral(" FROM T_LIBROGI WHERE FECHA_ES >= ? AND FECHA_ES <= ? AND DESC_ES LIKE ?");
            // The text of the customer box is searched for anywhere in DESC_ES, between %
            // wildcards.
            const QVariantList params{from.value(), to.value(),
                                      QStringLiteral("%") + c.customer + QStringLiteral("%")};
            out.condition = QStringLiteral("Completo") + since;
            // The rows select the fields only, with no GROUP BY; the amounts go to the totals
            // statement alone. This kind builds no VAT statement.
            out.rows = {QStringLiteral("SELECT DISTINCT ") + p.fields + where + p.order, params};
            out.totals = {QStringLiteral("SELECT ") + p.amountsAlone + where, params};
            return out;
        }
        default:
            break;
    }

    // Invoices, budgets and delivery notes, all or of one customer.
    const SalesTables t = salesTables(*kind);
    QString where = salesFrom(t);
    QVariantList params = dates;
    // The customer text is a LIKE pattern used as typed, bound after the two dates.
    if (ofCustomer(*kind)) {
        where += QStringLiteral(" AND T_CLIENTES.COD_CLI LIKE ?");
        params << c.customer;
        out.condition = QStringLiteral("Del Cliente: ") + c.customer + since;
    } else {
        out.condition = QStringLiteral("Completo") + since;
    }
    out.rows = {QStringLiteral("SELECT ") + p.fields + p.amounts + where + QStringLiteral(" GROUP BY ") +
                    p.fields + p.order,
                params};
    out.totals = {QStringLiteral("SELECT ") + p.amountsAlone + where, params};
    // Only lines carry a rate: a document without lines adds nothing here.
    const QString rate = t.lines + QStringLiteral(".IVA");
    // For 2 units at 50 and a 21% rate, a line adds a base of 100, VAT of 21 and a total of 121.
    // The customer clause comes before GROUP BY, so the same params (the dates, then the customer)
    // fit this statement.
    out.vat = {
        QStringLiteral("SELECT %1 AS IVA, ").arg(rate) +
            dv::centsSumAsAmount(QStringLiteral("PREUNID*UNID")) + QStringLiteral(" AS S_BASE, ") +
            dv::centsSumAsAmount(QStringLiteral("PREUNID*UNID*(%1/100.0)").arg(rate)) +
            QStringLiteral(" AS S_IVA, ") +
            dv::centsSumAsAmount(QStringLiteral("PREUNID*UNID*(1+(%1)/100.0)").arg(rate)) +
            QStringLiteral(" AS S_TOTAL FROM %2 JOIN %1 ON %2.COD_ART = %1.COD_FACTV LEFT JOIN T_CLIENTES ON "
                           "%1.CLIENTE = T_CLIENTES.COD_CLI WHERE %1.FECHA >= ? AND %1.FECHA <= ?")
                .arg(t.header, t.lines) +
            (ofCustomer(*kind) ? QStringLiteral(" AND T_CLIENTES.COD_CLI LIKE ?") : QString()) +
            QStringLiteral(" GROUP BY %1.IVA ORDER BY %1.IVA").arg(t.lines),
        params};
    return out;
}

// Starts at 20 and adds each column's twips over 50, plus 2, rounding to a whole number after each
// column in the default mode, which sends halves to even. Widths of 1525 and 1000 give 52.5,
// rounded to 52, and then 74.
int listingPrintedWidth(const QList<int>& widthsTwips) {
    double w = 20;
    for (int twips : widthsTwips) w = std::nearbyint(twips / 50.0 + 2 + w);
    return int(w);
}

QString orientationHint(int printedWidth) {
    // printListing uses the same two limits for refusal and orientation, so the hint matches what
    // printing does.
    if (printedWidth < kPortraitLimit) return QStringLiteral("Impresion en Vertical");
    if (printedWidth < kLandscapeLimit) return QStringLiteral("Impresion en Horizontal");
    return QStringLiteral("Fuera del area de impresion");
}

QString listingCellText(const QVariant& value, const QString& format) {
    // Invalid and null values give empty text, which the printed row skips.
    if (!value.isValid() || value.isNull()) return {};
    const auto type = value.typeId();
    const bool numeric = type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong ||
                         type == QMetaType::Float;
    if (!format.isEmpty()) {
        bool ok = numeric;
        const double d = numeric ? value.toDouble() : value.toString().toDouble(&ok);
        if (ok) return dv::formatNumber(d, format);
    }
    // Unformatted floating values go through toSpanishText; integers and other types show their
    // plain text.
    if (type == QMetaType::Double || type == QMetaType::Float) return dv::toSpanishText(value.toDouble());
    const QString text = value.toString();
    // Only ten-character text with dashes in the fifth and eighth places is tried as an ISO date.
    // Text of that shape that is not a valid date shows as it is.
    if (text.size() == 10 && text.at(4) == QLatin1Char('-') && text.at(7) == QLatin1Char('-')) {
        const QDate d = QDate::fromString(text, Qt::ISODate);
        if (d.isValid()) return dv::formatDate(d);
    }
    return text;
}

}  // namespace dunvar
