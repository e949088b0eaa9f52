/*
 * Holds the fixed list of the three sales document kinds, built once on first use and returned by
 * reference, and answers questions about it. The accessors by position rely on the list's order:
 * invoice at 0, budget at 1, delivery note at 2. Lookups by table name ignore case and return
 * pointers into the static list, so those pointers stay valid for the life of the program. The
 * invoice, stock and editor-title tests compare names exactly.
 */
#include "salesdocs/DocumentKinds.h"

namespace dunvar {

namespace {
const QString kInvoiceHeader = QStringLiteral("T_FactVentas");
const QString kBudgetHeader = QStringLiteral("T_PRESUPUESTOS");
}  // namespace

bool DocumentKind::isInvoice() const {
    return headerTable == kInvoiceHeader;
}

// Every kind except the budget counts as moving stock, so any header name other than the budget's
// makes this true.
bool DocumentKind::movesStock() const {
    return headerTable != kBudgetHeader;
}

const QList<DocumentKind>& documentKinds() {
    // This is a function-local static, built on the first call; every reference and pointer handed
    // out points into it.
    static const QList<DocumentKind> kinds = {
        {QStringLiteral("FacturasVentas"), kInvoiceHeader, QStringLiteral("T_artfactVent"),
         QStringLiteral("Detallado de Factura Numero "), QStringLiteral("Listado de Facturas de Ingresos"),
         QStringLiteral("FACTURAS DE INGRESOS"), QStringLiteral("Facturas"),
         QStringLiteral("FACTURA Nr....")},
        {QStringLiteral("Presupuestos"), kBudgetHeader, QStringLiteral("T_ARTPRESUPUESTOS"),
         QStringLiteral("Detallado de Presupuesto Numero "), QStringLiteral("Listado de Presupuestos"),
         QStringLiteral("PRESUPUESTOS"), QStringLiteral("Presupuestos"), QStringLiteral("PRESUPUESTO Nr.")},
        {QStringLiteral("Albaranes"), QStringLiteral("T_ALBARANES"), QStringLiteral("T_ARTALBARANES"),
         QStringLiteral("Detallado de Albaran Numero "), QStringLiteral("Listado de Albaranes"),
         QStringLiteral("ALBARANES"), QStringLiteral("Albaranes"), QStringLiteral("ALBARAN Nr....")},
    };
    return kinds;
}

const DocumentKind& invoiceKind() {
    // Index 0 must stay the invoice entry; reordering the list changes what each of these three
    // returns.
    return documentKinds().at(0);
}
const DocumentKind& budgetKind() {
    return documentKinds().at(1);
}
const DocumentKind& deliveryNoteKind() {
    return documentKinds().at(2);
}

const DocumentKind* kindForHeaderTable(const QString& headerTable) {
    for (const DocumentKind& k : documentKinds()) {
        if (k.headerTable.compare(headerTable, Qt::CaseInsensitive) == 0) return &k;
    }
    return nullptr;
}

const DocumentKind* kindForTables(const QString& headerTable, const QString& lineTable) {
    const DocumentKind* k = kindForHeaderTable(headerTable);
    // Both names must belong to one entry: ("T_ALBARANES", "T_ARTPRESUPUESTOS") finds delivery
    // notes by the header, fails on the line table, and gives nullptr.
    if (!k || k->lineTable.compare(lineTable, Qt::CaseInsensitive) != 0) return nullptr;
    return k;
}

QString editorTitleFor(const QString& headerTable) {
    if (headerTable == kInvoiceHeader) return invoiceKind().editorTitle;
    if (headerTable == kBudgetHeader) return budgetKind().editorTitle;
    // Any other name falls through to here, including "t_factventas" in another case.
    return deliveryNoteKind().editorTitle;
}

}  // namespace dunvar
