#include "purchases/WorkshopIntake.h"

#include "docprint/TicketFrame.h"
#include "platform/Database.h"
#include "platform/Transaction.h"

namespace dunvar {

const QStringList& workshopColumns() {
    static const QStringList c{"COD_ENT", "FECHA_ENT",  "NOMBRE_ENT", "TEL_ENT",   "TIPO_ENT", "MOD_ENT",
                               "NS_ENT",  "AVERIA_ENT", "OBSER_ENT",  "REPAR_ENT", "TOTAL_ENT"};
    return c;
}

const QList<int>& workshopFieldLengths() {
    static const QList<int> l{0, 10, 50, 10, 20, 10, 15, 100, 50, 100, 0};
    return l;
}

dv::Result<qint64> nextWorkshopNumber(QSqlDatabase db) {
    const auto v = dv::sqlValue(db, QStringLiteral("SELECT MAX(COD_ENT) FROM T_ENTRADATALLER"));
    if (!v)
        return dv::Result<qint64>::failure(QStringLiteral("No se ha podido leer la ultima entrada a taller."),
                                           v.outcome().detail());
    const QVariant last = v.value().value_or(QVariant());
    return last.isNull() ? qint64(1) : last.toLongLong() + 1;
}

dv::Outcome storeWorkshopRecord(QSqlDatabase db, const WorkshopBoxes& boxes, std::optional<qint64> original) {
    const QStringList& cols = workshopColumns();
    QStringList texts = boxes.texts;
    while (texts.size() < kWorkshopFieldCount) texts << QString();
    bool ok = false;
    const qint64 number = texts.at(0).trimmed().toLongLong(&ok);
    if (!ok || number <= 0)
        return dv::Outcome::failure(
            WorkshopRefusal::BadNumber,
            QStringLiteral("El numero de entrada \"%1\" no es valido.").arg(texts.at(0)));
    QVariant total;
    if (!texts.at(10).trimmed().isEmpty()) {
        const auto amount = dv::Money::parse(texts.at(10).trimmed());
        if (!amount)
            return dv::Outcome::failure(
                WorkshopRefusal::BadTotal,
                QStringLiteral("El total \"%1\" no es una cantidad.").arg(texts.at(10)));
        total = amount->rounded(2).toDouble();
    }
    return dv::inTransaction(
        db,
        [&]() -> dv::Outcome {
            if (!original || *original != number) {
                const auto taken = dv::sqlValue(
                    db, QStringLiteral("SELECT 1 FROM T_ENTRADATALLER WHERE COD_ENT = ?"), {number});
                if (!taken)
                    return dv::Outcome::failure(WorkshopRefusal::Database,
                                                QStringLiteral("No se ha podido grabar la entrada a taller."),
                                                taken.outcome().detail());
                if (taken.value())
                    return dv::Outcome::failure(
                        WorkshopRefusal::NumberTaken,
                        QStringLiteral("Ya existe una entrada a taller con el numero %1.").arg(number));
            }
            if (!original) {
                const auto r = dv::sqlExec(
                    db, QStringLiteral("INSERT INTO T_ENTRADATALLER (COD_ENT) VALUES (?)"), {number});
                if (!r.ok)
                    return dv::Outcome::failure(WorkshopRefusal::Database,
                                                QStringLiteral("No se ha podido grabar la entrada a taller."),
                                                r.error);
            } else if (*original != number) {
                const auto r = dv::sqlExec(
                    db, QStringLiteral("UPDATE T_ENTRADATALLER SET COD_ENT = ? WHERE COD_ENT = ?"),
                    {number, *original});
                if (!r.ok || r.rowsAffected != 1)
                    return dv::Outcome::failure(WorkshopRefusal::Database,
                                                QStringLiteral("No se ha podido grabar la entrada a taller."),
                                                r.error);
            }
            // An empty box leaves its column as it is.
            for (int i = 1; i < kWorkshopFieldCount; ++i) {
                QVariant value;
                if (i == 10) {
                    if (total.isNull()) continue;
                    value = total;
                } else {
                    if (texts.at(i).isEmpty()) continue;
                    value = texts.at(i);
                }
                // The column name comes from the fixed list above.
                const auto r = dv::sqlExec(
                    db, QStringLiteral("UPDATE T_ENTRADATALLER SET %1 = ? WHERE COD_ENT = ?").arg(cols.at(i)),
                    {value, number});
                if (!r.ok)
                    return dv::Outcome::failure(WorkshopRefusal::Database,
                                                QStringLiteral("No se ha podido grabar la entrada a taller."),
                                                r.error);
            }
            return dv::Outcome::success();
        },
        dv::TransactionMode::Immediate);
}

dv::Outcome deleteWorkshopRecord(QSqlDatabase db, qint64 number) {
    const auto r = dv::sqlExec(db, QStringLiteral("DELETE FROM T_ENTRADATALLER WHERE COD_ENT = ?"), {number});
    if (!r.ok)
        return dv::Outcome::failure(QStringLiteral("No se ha podido borrar la entrada a taller."), r.error);
    return dv::Outcome::success();
}

QList<QSqlRecord> workshopRows(QSqlDatabase db, QString* error) {
    const auto rows = dv::sqlRecords(db, QStringLiteral("SELECT * FROM T_ENTRADATALLER ORDER BY 1"));
    if (!rows && error) *error = dv::cause(rows.outcome());
    return rows.valueOr({});
}

void printWorkshopTicket(const std::optional<QSqlRecord>& row) {
    if (!chooseTicketPrinter(kTicketPrinterMissing)) return;
    if (!row) {
        reportPrintProblem(QStringLiteral("No hay articulos que imprimir"));
        return;
    }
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
    const dv::Money total = dv::Money::fromVariant(row->value(QStringLiteral("TOTAL_ENT")));
    t.left(kTicketTextX, 110, QStringLiteral("TOTAL ...... : ") + total.toCurrency(2));
    t.printer().printLine(QStringLiteral(" "));
    for (int i = 0; i < 10; ++i) t.printer().printLine();
    t.end();
}

}  // namespace dunvar
