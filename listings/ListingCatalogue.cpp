/*
 * Defines the column catalogue of each listing family and the table that maps listing keys to
 * kinds and families. A catalogue holds fields, each with a caption, an SQL expression, a result
 * column, a width, an alignment and a format, plus amounts whose aggregate SQL comes from the
 * MoneySql helpers. listingCatalogue builds all eight catalogues on its first call and returns
 * references into that static array. The three lookups scan kKinds linearly.
 */
#include "listings/ListingCatalogue.h"

#include <array>

#include "platform/MoneySql.h"

namespace dunvar {

namespace {

// kTotalFormat is used only by the Total amounts of sales documents and tickets.
const QString kAmountFormat = QStringLiteral("###,###,##0.00");
const QString kTotalFormat = QStringLiteral("###,##0.00");

// The expression doubles as the result column name; left-aligned fields have no format.
CatalogueField left(const char* caption, const char* expression, int width) {
    const QString e = QString::fromUtf8(expression);
    return {QString::fromUtf8(caption), e, e, width, false, {}};
}

CatalogueField right(const char* caption, const char* expression, int width, const QString& format = {}) {
    const QString e = QString::fromUtf8(expression);
    return {QString::fromUtf8(caption), e, e, width, true, format};
}

// Amounts are always right-aligned and take kAmountFormat unless another format is given.
CatalogueAmount amount(const char* caption, const QString& aggregate, const char* alias, int width,
                       const QString& format = kAmountFormat) {
    return {QString::fromUtf8(caption), aggregate, QString::fromUtf8(alias), width, true, format};
}

// A line's value is rounded to cents before it is summed (see
// platform/MoneySql.h); a line without a surcharge or withholding percentage
// counts as 0.
ListingCatalogue salesDocuments() {
    // Invoices, budgets and delivery notes all use this catalogue through the Sales family. The
    // total folds VAT, surcharge and withholding into one percentage; e.g. PREUNID 10, UNID 3, IVA
    // 21, REQ null and RETENCION 15 give 30*(1+(21+0-15)/100.0) = 31.80.
    return {{left("Codigo", "COD_FACTV", 8), left("Fecha", "FECHA", 9), left("C.Cliente", "COD_CLI", 6),
             left("Cliente", "NOMBRE", 40), left("NIF/CIF", "DNI", 9), left("Tipo", "TIPO", 9)},
            {amount("Base Imp", dv::centsSumAsAmount(QStringLiteral("PREUNID*UNID")), "S_BASE", 9),
             amount("IVA", dv::centsSumAsAmount(QStringLiteral("PREUNID*UNID*(IVA/100.0)")), "S_IVA", 8),
             amount("Retencion",
                    dv::centsSumAsAmount(QStringLiteral("PREUNID*UNID*(IFNULL(RETENCION, 0)/100.0)")),
                    "S_RET", 8),
             amount("Total",
                    dv::centsSumAsAmount(
                        QStringLiteral("PREUNID*UNID*(1+(IVA+IFNULL(REQ, 0)-IFNULL(RETENCION, 0))/100.0)")),
                    "S_TOTAL", 9, kTotalFormat)}};
}

// Each case builds a fresh catalogue; a value matched by no case gets an empty one.
ListingCatalogue build(ListingFamily family) {
    switch (family) {
        // No amounts, so the selection window hides every amount box for articles.
        case ListingFamily::Articles:
            return {{left("Codigo", "COD_ART", 12), left("Articulo", "DES_ART", 40),
                     left("Familia", "FAM_ART", 15), left("Proveedor", "PRO_ART", 15),
                     right("P.Compra", "PVD_ART", 9, kAmountFormat),
                     right("Margen %", "MAR1_ART", 8, kAmountFormat),
                     right("I.V.A. %", "IVA_ART", 8, kAmountFormat),
                     right("P.Venta", "PVP1_ART", 9, kAmountFormat), right("Stock", "STK_ART", 7),
                     left("Stock Min.", "STKM_ART", 7)},
                    {}};
        case ListingFamily::Customers:
            return {{left("Codigo", "COD_CLI", 6), left("Apellidos y Nombre", "NOMBRE", 40),
                     left("DNI/CIF", "DNI", 9), left("Domicilio", "DOMICILIO", 45), left("C.P.", "CP", 5),
                     left("Poblacion y Provincia", "POBLACION", 40), left("Telefono", "TELE1", 10),
                     left("Nº Cuenta", "CUENTA", 9)},
                    {}};
        // The Tipo field's expression is qualified with its table, but its result column is plain
        // TYPE, so fields[8] (the ninth field, Tipo) has its column overwritten after
        // construction.
        case ListingFamily::Suppliers: {
            ListingCatalogue c{
                {left("Codigo", "COD_PRO", 6), left("Razon Social", "NOMBRE", 40), left("DNI/CIF", "DNI", 9),
                 left("Domicilio", "DOMICILIO", 45), left("C.P.", "CP", 5),
                 left("Poblacion y Provincia", "POBLACION", 40), left("Telefono", "TELE1", 10),
                 left("Nº Cuenta", "CUENTA", 9), left("Tipo", "T_PROVEEDORES.TYPE", 9)},
                {}};
            c.fields[8].column = QStringLiteral("TYPE");
            return c;
        }
        // Purchase amounts are plain sums of stored columns, unlike sales, whose lines are rounded
        // to cents first.
        case ListingFamily::Purchases:
            return {
                {left("Codigo", "COD_FACTC", 8), left("Fecha", "FECHA", 9), right("N.Factura", "NFACT", 9),
                 left("Cod. Prov.", "COD_PRO", 6), left("Razon Social", "NOMBRE", 40),
                 left("NIF/CIF", "DNI", 9), left("Gasto", "GASTO", 9)},
                {amount("Base Imp", dv::unroundedSum(QStringLiteral("BASE")), "S_BASE", 8),
                 amount("IVA", dv::unroundedSum(QStringLiteral("C_IVA")), "S_IVA", 7),
                 amount("Retencion", dv::unroundedSum(QStringLiteral("C_RET")), "S_RET", 7),
                 amount("Total", dv::unroundedSum(QStringLiteral("BASE+ C_IVA - C_RET")), "S_TOTAL", 8)}};
        case ListingFamily::Sales:
            return salesDocuments();
        // Ticket prices include VAT, so the base divides it out; e.g. PRE_ART 12.10, UNI_ART 1 and
        // IVA_ART 21 give a base of 10.00 and an IVA of 10.00*0.21 = 2.10.
        case ListingFamily::Tickets:
            return {
                {left("Codigo", "COD_FAC", 7), left("Fecha", "FEC_FAC", 9)},
                {amount("Base Imp", dv::unroundedSum(QStringLiteral("(PRE_ART*UNI_ART)/(1+(IVA_ART/100.0))")),
                        "S_BASE", 9),
                 amount("IVA",
                        dv::unroundedSum(
                            QStringLiteral("((PRE_ART*UNI_ART)/(1+(IVA_ART/100.0)))*(IVA_ART/100.0)")),
                        "S_IVA", 8),
                 amount("Descuento", dv::unroundedSum(QStringLiteral("(PRE_ART*UNI_ART)*(DESC_ART/100.0)")),
                        "S_DESC", 8),
                 amount("Total", dv::unroundedSum(QStringLiteral("(PRE_ART*UNI_ART)*(1-(DESC_ART/100.0))")),
                        "S_TOTAL", 9, kTotalFormat)}};
        // Only customer name and NIF fields; the total has no surcharge or withholding term.
        case ListingFamily::IncomeRange:
            return {
                {left("Cliente", "NOMBRE", 45), left("NIF/CIF", "DNI", 10)},
                {amount("Base Imp", dv::centsSumAsAmount(QStringLiteral("PREUNID*UNID")), "S_BASE", 10),
                 amount("IVA", dv::centsSumAsAmount(QStringLiteral("PREUNID*UNID*(IVA/100.0)")), "S_IVA", 10),
                 amount("Total", dv::centsSumAsAmount(QStringLiteral("PREUNID*UNID*(1+(IVA)/100.0)")),
                        "S_TOTAL", 10)}};
        case ListingFamily::IncomeBook:
            return {{left("Fecha", "FECHA_ES", 10), left("Descripcion", "DESC_ES", 61),
                     right("Ingresos", "INGRESO_ES", 9, kAmountFormat),
                     right("Gastos", "GASTO_ES", 9, kAmountFormat)},
                    {amount("Ingresos", dv::roundedSum(QStringLiteral("INGRESO_ES")), "S_ING", 0),
                     amount("Gastos", dv::roundedSum(QStringLiteral("GASTO_ES")), "S_GAS", 0),
                     amount("Diferencia",
                            QStringLiteral("ROUND(%1-%2, 2)")
                                .arg(dv::unroundedSum(QStringLiteral("INGRESO_ES")),
                                     dv::unroundedSum(QStringLiteral("GASTO_ES"))),
                            "DIF", 0)}};
    }
    return {};
}

// One row per listing kind: its key text and the family whose catalogue it uses.
struct KindEntry {
    ListingKind kind;
    const char* key;
    ListingFamily family;
};

// Several kinds share a family: six use Sales and two use Purchases. Keys must be unique, since
// listingKind returns the first match.
constexpr std::array<KindEntry, 14> kKinds{{
    {ListingKind::Customers, "CLIENTES", ListingFamily::Customers},
    {ListingKind::Suppliers, "PROVEEDORES", ListingFamily::Suppliers},
    {ListingKind::Articles, "ARTICULOS", ListingFamily::Articles},
    {ListingKind::PurchasesByNumber, "FCCOMP", ListingFamily::Purchases},
    {ListingKind::PurchasesOfSupplier, "FCPROVEEDOR", ListingFamily::Purchases},
    {ListingKind::Invoices, "FICOMP", ListingFamily::Sales},
    {ListingKind::InvoicesBetweenTotals, "FICANTIDAD", ListingFamily::IncomeRange},
    {ListingKind::InvoicesOfCustomer, "FICLIENTE", ListingFamily::Sales},
    {ListingKind::Budgets, "PRESCOMP", ListingFamily::Sales},
    {ListingKind::BudgetsOfCustomer, "PRESCLIENTE", ListingFamily::Sales},
    {ListingKind::DeliveryNotes, "ALBCOMP", ListingFamily::Sales},
    {ListingKind::DeliveryNotesOfCustomer, "ALBCLIENTE", ListingFamily::Sales},
    {ListingKind::Tickets, "TICKETS", ListingFamily::Tickets},
    {ListingKind::IncomeBook, "LIBROGI", ListingFamily::IncomeBook},
}};

}  // namespace

// A function-local static, so it is built once on first use. The array is indexed by the family's
// enum value, so its order must match the enum's, and family must be one of the eight.
const ListingCatalogue& listingCatalogue(ListingFamily family) {
    static const std::array<ListingCatalogue, 8> all{
        build(ListingFamily::Articles),    build(ListingFamily::Customers), build(ListingFamily::Suppliers),
        build(ListingFamily::Purchases),   build(ListingFamily::Sales),     build(ListingFamily::Tickets),
        build(ListingFamily::IncomeRange), build(ListingFamily::IncomeBook)};
    return all[static_cast<size_t>(family)];
}

// The key must match exactly, case included; an unknown key gives nullopt.
std::optional<ListingKind> listingKind(const QString& key) {
    for (const KindEntry& e : kKinds)
        if (key == QLatin1String(e.key)) return e.kind;
    return std::nullopt;
}

// A kind missing from kKinds gives an empty key.
QString listingKey(ListingKind kind) {
    for (const KindEntry& e : kKinds)
        if (e.kind == kind) return QString::fromLatin1(e.key);
    return {};
}

// A kind missing from kKinds falls back to the Customers family.
ListingFamily listingFamily(ListingKind kind) {
    for (const KindEntry& e : kKinds)
        if (e.kind == kind) return e.family;
    return ListingFamily::Customers;
}

}  // namespace dunvar
