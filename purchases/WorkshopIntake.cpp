/*
 * Describes the workshop intake table to the shared numbered-record rules and prints one record on
 * the ticket roll. The numbering, storing, deleting and listing functions all pass the same
 * workshopTable(), so they share one column order taken from workshopColumns().
 * printWorkshopTicket needs a ticket printer chosen first. It then places each labelled field at a
 * fixed height through TicketFrame and closes the ticket with end().
 */
#include "purchases/WorkshopIntake.h"

#include "docprint/TicketFrame.h"

namespace dunvar {

// Box i of WorkshopBoxes is stored in column i, so this order must match the editor's boxes.
const QStringList& workshopColumns() {
    static const QStringList c{"COD_ENT", "FECHA_ENT",  "NOMBRE_ENT", "TEL_ENT",   "TIPO_ENT", "MOD_ENT",
                               "NS_ENT",  "AVERIA_ENT", "OBSER_ENT",  "REPAR_ENT", "TOTAL_ENT"};
    return c;
}

// Holds one entry per column, in the same order as workshopColumns().
const QList<int>& workshopFieldLengths() {
    static const QList<int> l{0, 10, 50, 10, 20, 10, 15, 100, 50, 100, 0};
    return l;
}

const NumberedTable& workshopTable() {
    // Built once on first call. The table name and columns come from the constants above, so this
    // description cannot drift from them.
    static const NumberedTable t{
        kWorkshopTable,
        workshopColumns(),
        10,
        1,
        QStringLiteral("la entrada a taller"),
        QStringLiteral("las entradas a taller"),
        QStringLiteral("El numero de entrada \"%1\" no es valido."),
        QStringLiteral("El total \"%1\" no es una cantidad."),
        QStringLiteral(
            "La fecha \"%1\" no es una fecha válida. Escríbala como día/mes/año, por ejemplo 14/12/2026."),
        QStringLiteral("Ya existe una entrada a taller con el numero %1."),
        true,  // the date is kept as typed, as earlier records hold it
    };
    return t;
}

dv::Result<qint64> nextWorkshopNumber(QSqlDatabase db) {
    return nextRecordNumber(db, workshopTable());
}

dv::Outcome storeWorkshopRecord(QSqlDatabase db, const WorkshopBoxes& boxes, std::optional<qint64> original) {
    return storeNumberedRecord(db, workshopTable(), boxes.texts, original);
}

dv::Outcome deleteWorkshopRecord(QSqlDatabase db, qint64 number) {
    return deleteNumberedRecord(db, workshopTable(), number);
}

dv::Result<QList<QSqlRecord>> workshopRows(QSqlDatabase db) {
    return numberedRows(db, workshopTable());
}

void printWorkshopTicket(const std::optional<QSqlRecord>& row) {
    // The printer check comes first. If no ticket printer can be chosen, the function returns
    // before a missing row is reported.
    if (!chooseTicketPrinter(kTicketPrinterMissing)) return;
    if (!row) {
        reportPrintProblem(QStringLiteral("No hay articulos que imprimir"));
        return;
    }
    // Fields are read by name, so only the names matter, not the record's column order. An absent
    // column prints as empty text.
    auto text = [&](const char* column) { return row->value(QString::fromLatin1(column)).toString(); };
    TicketFrame t;
    // The body is one size larger than the ticket font.
    t.setSize(1);
    t.left(kTicketTextX, 39, QStringLiteral("Repacion Num. : ") + text("COD_ENT"));
    t.left(kTicketTextX, 43, QStringLiteral("Fecha........ : ") + text("FECHA_ENT"));
    t.rule(48);
    t.left(kTicketTextX, 54, QStringLiteral("Nombre....... : ") + text("NOMBRE_ENT"));
    t.left(kTicketTextX, 58, QStringLiteral("Telefono..... : ") + text("TEL_ENT"));
    t.rule(65);
    t.left(kTicketTextX, 70, QStringLiteral("Tipo......... : ") + text("TIPO_ENT"));
    t.left(kTicketTextX, 74, QStringLiteral("Modelo....... : ") + text("MOD_ENT"));
    t.left(kTicketTextX, 78, QStringLiteral("Num/Serie.... : ") + text("NS_ENT"));
    t.rule(85);
    t.left(kTicketTextX, 90, QStringLiteral("Averias...... : ") + text("AVERIA_ENT"));
    t.left(kTicketTextX, 100, QStringLiteral("Observaciones: ") + text("OBSER_ENT"));
    t.left(kTicketTextX, 105, QStringLiteral("Rep.Efect... : ") + text("REPAR_ENT"));
    t.printer().printLine(QStringLiteral(" "));
    // The total goes through Money so it prints as currency with two decimals.
    const dv::Money total = dv::Money::fromVariant(row->value(QStringLiteral("TOTAL_ENT")));
    t.left(kTicketTextX, 110, QStringLiteral("TOTAL ...... : ") + total.toCurrency(2));
    t.printer().printLine(QStringLiteral(" "));
    // Ten blank lines follow the total before end() closes the ticket.
    for (int i = 0; i < 10; ++i) t.printer().printLine();
    t.end();
}

}  // namespace dunvar
