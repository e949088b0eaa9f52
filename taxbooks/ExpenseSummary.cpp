/*
 * Reads the purchase invoices of a date range into an ExpenseSummary and prints them as a
 * landscape list. loadExpenseSummary makes two passes: one row per invoice with its supplier and
 * summed line bases, then every line again for the category and grand totals. A row's category is
 * its index in expenseCategories, found by matching the invoice's expense text. That same list
 * supplies the printed headings and their right edges in millimetres, which printExpenseSummary
 * draws through the current printer, repeating the header on each page.
 */
#include "taxbooks/ExpenseSummary.h"

#include <QSqlRecord>

#include "platform/Database.h"
#include "platform/PrinterCatalog.h"
#include "platform/Spanish.h"
#include "platform/TextPlacement.h"

namespace dunvar {

// Ten categories in column order, each holding the stored expense text, its labels and its right
// edge; the edges step 18 mm apart, from 106 to 268.
const std::array<ExpenseCategory, kExpenseCategoryCount>& expenseCategories() {
    static const std::array<ExpenseCategory, kExpenseCategoryCount> list{{
        {"Personal", "Personal", "PERSONAL", 106},
        {"S. Social", "S.Social", "S.SOCIAL", 124},
        {"Compras", "Compras", "COMPRAS", 142},
        {"Servicios", "Servicios", "SERVICIOS", 160},
        {"Ener. Agua", "En. y Agua", "ENE.AGUA", 178},
        {"Alquileres", "Alquileres", "ALQUILER.", 196},
        {"Seguros", "Seguros", "SEGUROS", 214},
        {"Trb. No Esta.", "Trb.No Est.", "TRB.NO.EST.", 232},
        {"Int. G/Finan.", "Int. G/Finan", "INT.G/F.", 250},
        {"Ret. Imputab.", "Ret.Imput.", "RET.IMP.", 268},
    }};
    return list;
}

// An exact, case-sensitive match; an empty or unknown text gives -1.
int expenseCategoryOf(const QString& gasto) {
    const auto& list = expenseCategories();
    for (int k = 0; k < kExpenseCategoryCount; ++k)
        if (gasto == QString::fromUtf8(list[k].gasto)) return k;
    return -1;
}

QString expenseAmountText(const dv::Money& amount) {
    return amount.toString(2);
}

dv::Result<ExpenseSummary> loadExpenseSummary(QSqlDatabase db, const QDate& from, const QDate& to) {
    const QVariantList range{dv::isoDate(from), dv::isoDate(to)};
    ExpenseSummary s;
    // With inner joins, an invoice with no lines or an unknown supplier gives no row here, yet its
    // lines still count in the totals.
    const auto invoicesRead = dv::sqlRecords(
        db,
        QStringLiteral("SELECT h.COD_FACTC, h.FECHA, p.NOMBRE, p.DNI, h.GASTO, SUM(l.BASE) AS TOTAL "
                       "FROM T_FACTCOMPRAS h JOIN T_ARTFACTCOMP l ON l.COD_ART = h.COD_FACTC "
                       "JOIN T_Proveedores p ON p.COD_PRO = h.PROVEEDOR "
                       "WHERE h.FECHA >= ? AND h.FECHA <= ? GROUP BY h.COD_FACTC ORDER BY h.COD_FACTC"),
        range);
    if (!invoicesRead)
        return dv::Result<ExpenseSummary>::failure(
            QStringLiteral("No se han podido leer las facturas de compras."),
            dv::cause(invoicesRead.outcome()));
    const QList<QSqlRecord>& invoices = *invoicesRead;
    for (const QSqlRecord& r : invoices) {
        ExpenseRow row;
        row.number = r.value(0).toLongLong();
        row.date = QDate::fromString(r.value(1).toString(), Qt::ISODate);
        row.supplier = r.value(2).toString();
        row.nif = r.value(3).toString();
        row.gasto = r.value(4).toString();
        row.category = expenseCategoryOf(row.gasto);
        // The row total is the raw sum, while the totals below add bases first taken to cents:
        // 0.333 and 0.333 give 0.666 here but 0.33 + 0.33 = 0.66 there.
        row.total = dv::Money::fromVariant(r.value(5));
        // Only an empty text sets the flag; a text that matches no category leaves category at -1
        // without it.
        if (row.gasto.isEmpty()) s.anyWithoutCategory = true;
        s.rows << row;
    }
    // Every line of the range counts, whether its invoice has a supplier or
    // not; each base is taken to the cent first, as the books show it.
    const auto linesRead = dv::sqlRecords(
        db,
        QStringLiteral(
            "SELECT h.GASTO, l.BASE FROM T_FACTCOMPRAS h JOIN T_ARTFACTCOMP l ON l.COD_ART = h.COD_FACTC "
            "WHERE h.FECHA >= ? AND h.FECHA <= ?"),
        range);
    if (!linesRead)
        return dv::Result<ExpenseSummary>::failure(
            QStringLiteral("No se han podido sumar los gastos de las facturas de compras."),
            dv::cause(linesRead.outcome()));
    const QList<QSqlRecord>& lines = *linesRead;
    for (const QSqlRecord& r : lines) {
        const dv::Money base = dv::Money::fromVariant(r.value(1)).rounded(2);
        const int k = expenseCategoryOf(r.value(0).toString());
        // Lines with no matching category still go into grand, so grand can exceed the ten columns
        // added together.
        if (k >= 0) s.totals.category[k] += base;
        s.totals.grand += base;
    }
    return s;
}

namespace {

// Ends on Arial at size 8, the rows' font, so it can be called before any row on any page.
void printPageHeader(dv::Printer& p, const ExpensePrintHeader& header) {
    p.setFontName(QStringLiteral("Times New Roman"));
    p.setFontSize(16);
    dv::Imprimir_Texto(150, 8, QStringLiteral("LISTADO DE FACTURAS RECIBIDAS"), dv::AlignCentredOnX,
                       dv::AlignTopAtY);
    p.setFontSize(12);
    dv::Imprimir_Texto(150, 15,
                       header.company + QStringLiteral("\tFECHA: ") + dv::formatDate(header.today) +
                           QStringLiteral("\tPAGINA: ") + QString::number(p.page()),
                       dv::AlignCentredOnX, dv::AlignTopAtY);
    const QString rule(132, QLatin1Char('_'));
    dv::Imprimir_Texto(147, 19, rule, dv::AlignCentredOnX, dv::AlignTopAtY);
    dv::Imprimir_Texto(147, 28, rule, dv::AlignCentredOnX, dv::AlignTopAtY);
    p.setFontSize(8);
    dv::Imprimir_Texto(7, 26, QStringLiteral("NUM."), dv::AlignStartsAtX, dv::AlignTopAtY);
    dv::Imprimir_Texto(18, 26, QStringLiteral("FECHA"), dv::AlignStartsAtX, dv::AlignTopAtY);
    dv::Imprimir_Texto(34, 26, QStringLiteral("NOMBRE CUENTA"), dv::AlignStartsAtX, dv::AlignTopAtY);
    dv::Imprimir_Texto(70, 26, QStringLiteral("NIF"), dv::AlignStartsAtX, dv::AlignTopAtY);
    // Each heading ends at the same x as its column's amounts, so labels and figures line up on
    // the right.
    for (const ExpenseCategory& c : expenseCategories())
        dv::Imprimir_Texto(c.printRight, 26, QString::fromUtf8(c.printHeader), dv::AlignEndsAtX,
                           dv::AlignTopAtY);
    dv::Imprimir_Texto(kExpenseTotalRight, 26, QStringLiteral("TOT. GASTOS"), dv::AlignEndsAtX,
                       dv::AlignTopAtY);
    p.setFontName(QStringLiteral("Arial"));
}

}  // namespace

void printExpenseSummary(const ExpenseSummary& summary, const ExpensePrintHeader& header) {
    dv::Printer& p = dv::currentPrinter();
    p.setOrientation(dv::Printer::Orientation::Landscape);
    p.setScaleMode(dv::Printer::ScaleMode::Millimeters);
    p.setFontName(QStringLiteral("Arial"));
    p.setFontSize(8);
    // A row stands on the sheet only when its text ends above the paper's
    // bottom; the rows that do not fit go to the next page.
    const double lineHeight = p.textHeight(QStringLiteral("0"));
    const double bottom = p.pageHeight();
    auto fits = [&](double y) { return y + lineHeight <= bottom; };

    printPageHeader(p, header);
    int onPage = 0;
    for (const ExpenseRow& row : summary.rows) {
        // Tests where the next row would sit: with onPage at 3 it checks 32 + 4 steps, and if that
        // crosses the bottom the row opens a new page.
        if (!fits(32 + kExpenseRowStep * (onPage + 1))) {
            p.newPage();
            printPageHeader(p, header);
            onPage = 0;
        }
        ++onPage;
        const double y = 32 + kExpenseRowStep * onPage;
        const QString amount = expenseAmountText(row.total);
        dv::Imprimir_Texto(16, y, QString::number(row.number), dv::AlignEndsAtX, dv::AlignTopAtY);
        dv::Imprimir_Texto(18, y, row.date.isValid() ? dv::formatDate(row.date) : QString(),
                           dv::AlignStartsAtX, dv::AlignTopAtY);
        dv::Imprimir_Texto(34, y, row.supplier, dv::AlignStartsAtX, dv::AlignTopAtY);
        dv::Imprimir_Texto(70, y, row.nif, dv::AlignStartsAtX, dv::AlignTopAtY);
        // Each amount prints in its category's column when it has one, and always in the total
        // column.
        if (row.category >= 0)
            dv::Imprimir_Texto(expenseCategories()[row.category].printRight, y, amount, dv::AlignEndsAtX,
                               dv::AlignTopAtY);
        dv::Imprimir_Texto(kExpenseTotalRight, y, amount, dv::AlignEndsAtX, dv::AlignTopAtY);
    }
    // The totals block goes whole onto a page.
    if (!fits(32 + kExpenseRowStep * onPage + 12)) {
        p.newPage();
        printPageHeader(p, header);
        onPage = 0;
    }
    const double y0 = 32 + kExpenseRowStep * onPage;
    dv::Imprimir_Texto(91, y0 + 8, QString(125, QLatin1Char('_')), dv::AlignStartsAtX, dv::AlignTopAtY);
    dv::Imprimir_Texto(80, y0 + 12, QStringLiteral("SUMA TOTAL"), dv::AlignEndsAtX, dv::AlignTopAtY);
    for (int k = 0; k < kExpenseCategoryCount; ++k)
        dv::Imprimir_Texto(expenseCategories()[k].printRight, y0 + 12,
                           expenseAmountText(summary.totals.category[k]), dv::AlignEndsAtX, dv::AlignTopAtY);
    dv::Imprimir_Texto(kExpenseTotalRight, y0 + 12, expenseAmountText(summary.totals.grand), dv::AlignEndsAtX,
                       dv::AlignTopAtY);
    p.endDoc();
}

}  // namespace dunvar
