/*
 * Describes the receipt register to the shared numbered-record rules and prints a receipt.
 * receiptTable() is the one description that numbering and storing both pass on, so they agree on
 * table, columns and messages. Printing draws one copy per call of printReceiptCopy at a vertical
 * offset in millimetres. printReceiptSheet sets the sheet upright, draws the customer's copy at 0
 * and the company's at kSecondCopyOffset, then ends the document.
 */
#include "purchases/Receipts.h"

#include <QVariant>

#include "platform/Files.h"
#include "platform/PrinterCatalog.h"
#include "platform/TextPlacement.h"
#include "shell/ProgramState.h"

namespace dunvar {

// Built on the first call and shared by every later caller. Its column list fixes the positions
// used everywhere else: 0 is COD_REC and 5 is CANTNUM_REC.
const NumberedTable& receiptTable() {
    static const NumberedTable t{
        QStringLiteral("T_RECIBOS"),
        {QStringLiteral("COD_REC"), QStringLiteral("FECHA_REC"), QStringLiteral("CLIENTE_REC"),
         QStringLiteral("CANTTXT_REC"), QStringLiteral("CONCEP_REC"), QStringLiteral("CANTNUM_REC")},
        5,
        1,
        QStringLiteral("el recibo"),
        QStringLiteral("los recibos"),
        QStringLiteral("El número de recibo \"%1\" no es válido. Escriba un número entero mayor que cero."),
        QStringLiteral("La cantidad \"%1\" no es un importe. Escriba las cifras, por ejemplo 1250,50."),
        QStringLiteral(
            "La fecha \"%1\" no es una fecha válida. Escríbala como día/mes/año, por ejemplo 14/12/2026."),
        QStringLiteral("Ya existe un recibo con el número %1."),
    };
    return t;
}

dv::Result<qint64> nextReceiptNumber(QSqlDatabase db) {
    return nextRecordNumber(db, receiptTable());
}

dv::Outcome storeReceipt(QSqlDatabase db, const QStringList& boxes, std::optional<qint64> original) {
    return storeNumberedRecord(db, receiptTable(), boxes, original);
}

namespace {

void printReceiptCopy(const QSqlRecord& row, double top, bool companyCopy) {
    dv::Printer& p = dv::currentPrinter();
    const NumberedTable& t = receiptTable();
    // field() reads the record by position through the same description, so the row's columns must
    // follow receiptTable()'s order.
    auto field = [&](int column) { return numberedFieldText(t, column, row.value(column)); };
    // Every y passed to left() and right() is measured from the copy's top, so one layout serves
    // both copies. The boxes and lines below add top themselves.
    auto left = [&](double x, double y, const QString& text) {
        dv::Imprimir_Texto(x, top + y, text, dv::AlignStartsAtX, dv::AlignTopAtY);
    };
    auto right = [&](double x, double y, const QString& text) {
        dv::Imprimir_Texto(x, top + y, text, dv::AlignEndsAtX, dv::AlignTopAtY);
    };
    const QColor grey(192, 192, 192);

    // The font is reset at the start of each copy because the previous copy ends at size 7.
    p.setScaleMode(dv::Printer::ScaleMode::Millimeters);
    p.setFontName(QStringLiteral("Tahoma"));
    p.setFontSize(12);
    p.setFontBold(false);
    const QString logo = state().Logo;
    // The logo is drawn only when a path is set. For the company's copy (top 145) it starts at y
    // 157.
    if (!logo.isEmpty()) p.paintPicture(dv::resolvePath(logo), 12, top + 12, 80, 40);
    p.setFontBold(true);
    left(120, 20, QStringLiteral(" R E C I B O      Nº"));
    p.setFontBold(false);
    p.box(10, top + 10, 200, top + 120, Qt::black);
    p.line(110, top + 40, 193, top + 40, Qt::black);
    p.box(150, top + 15, 193, top + 25, Qt::black);
    p.line(50, top + 60, 193, top + 60, Qt::black);
    // The number and date are right-aligned at x 185. The number sits inside the box from 150 to
    // 193 drawn above, and the date sits on the rule at y 40.
    right(185, 20, field(0));
    right(185, 35, field(1));
    left(17, 55, QStringLiteral("Recibí de D."));
    left(60, 55, field(2));
    left(17, 65, QStringLiteral("La cantidad de "));
    // Each grey band is painted before the text that lies on it, so the text is drawn over the
    // band.
    p.filledBox(50, top + 65, 193, top + 70, grey);
    // The words are printed as the user typed them, on one line.
    left(60, 65, field(3) + QStringLiteral(" EUROS"));
    p.filledBox(17, top + 75, 193, top + 80, grey);
    p.line(50, top + 90, 193, top + 90, Qt::black);
    left(17, 85, QStringLiteral("en concepto de "));
    left(60, 85, field(4));
    p.filledBox(35, top + 100, 65, top + 105, grey);
    p.setFontBold(true);
    left(17, 100, QStringLiteral("SON"));
    left(67, 100, QStringLiteral("€UROS"));
    // The figure ends at x 62, inside the grey band from 35 to 65, just before "€UROS" at 67.
    right(62, 100, field(5));
    p.setFontBold(false);
    p.line(120, top + 115, 193, top + 115, Qt::black);
    left(120, 110, QStringLiteral("Fdo.:"));
    p.setFontSize(7);
    // The size-7 footer is the only difference between the two copies.
    left(17, 117,
         companyCopy ? QStringLiteral("Ejemplar para la Empresa")
                     : QStringLiteral("Ejemplar para el Cliente"));
}

}  // namespace

void printReceiptSheet(const QSqlRecord& row) {
    // An empty record, meaning the list has no row, starts no print job.
    if (row.isEmpty()) return;
    // Two copies one above the other only fit on an upright sheet.
    dv::currentPrinter().setOrientation(dv::Printer::Orientation::Portrait);
    // The first frame ends at y 120, so the second copy, offset by 145, draws its frame from 155
    // to 265.
    printReceiptCopy(row, 0, false);
    printReceiptCopy(row, kSecondCopyOffset, true);
    // endDoc runs once, after both copies, so they go out together.
    dv::currentPrinter().endDoc();
}

}  // namespace dunvar
