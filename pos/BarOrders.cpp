/*
 * Keeps the pending orders of bar tables in T_PREVENTAS, one row per article line, keyed by the
 * table number as text, and turns them into tickets. Articles are added a unit at a time by code,
 * typed lines must pass checkManualBarLine, and units, prices and lines are changed or removed by
 * article code or rowid. closeBarTable reads the order, reserves a ticket number, stores each line
 * as a ticket line and deletes the order, all in one immediate transaction. Failures come back
 * with a Spanish message and the database text as detail.
 */
#include "pos/BarOrders.h"

#include <QSqlRecord>
#include <cmath>
#include <limits>

#include "platform/Database.h"
#include "platform/Spanish.h"
#include "platform/Transaction.h"
#include "pos/TicketNumbering.h"
#include "pos/TicketStore.h"
#include "pos/TicketSums.h"

namespace dunvar {

namespace {

// The ticket line's description column holds 50 characters.
constexpr int kTicketDescriptionWidth = 50;

dv::Outcome written(const dv::SqlResult& r) {
    if (r.ok) return {};
    return dv::Outcome::failure(QStringLiteral("No se pudo guardar el pedido de la mesa"), r.error);
}

// The units of the table's first line of the article; nothing when the table
// has none. A failed read is a failure: taken for none, it would add a second
// line of the article.
dv::Result<std::optional<double>> firstUnits(QSqlDatabase db, int table, const QString& code) {
    // Ordered by rowid, so when the article has several lines the oldest one gives the units.
    const auto v = dv::sqlValue(
        db,
        QStringLiteral(
            "SELECT UNID_PREV FROM T_PREVENTAS WHERE MESA_PREV = ? AND COD_PREV = ? ORDER BY rowid "
            "LIMIT 1"),
        {barTableText(table), code});
    if (!v)
        return dv::Outcome::failure(QStringLiteral("No se pudo leer el pedido de la mesa"),
                                    v.outcome().detail());
    if (!v.value()) return std::optional<double>();
    return std::optional<double>(v.value()->toDouble());
}

}  // namespace

QString barTableText(int table) {
    return QString::number(table);
}

QString barTableCaption(int table) {
    // Table 0 is shown as "BARRA"; an empty keypad entry selects it.
    return table == 0 ? QStringLiteral("BARRA") : QString::number(table);
}

dv::Result<QList<BarLine>> barOrder(QSqlDatabase db, int table) {
    QList<BarLine> lines;
    const auto rows =
        dv::sqlRecords(db,
                       QStringLiteral("SELECT rowid, COD_PREV, DES_PREV, UNID_PREV, PVP_PREV, IVA_PREV "
                                      "FROM T_PREVENTAS WHERE MESA_PREV = ? ORDER BY rowid"),
                       {barTableText(table)});
    if (!rows)
        return dv::Result<QList<BarLine>>::failure(QStringLiteral("No se pudo leer el pedido de la mesa"),
                                                   rows.outcome().detail());
    for (const QSqlRecord& r : rows.value())
        lines << BarLine{r.value(0).toLongLong(), r.value(1).toString(), r.value(2).toString(),
                         r.value(3).toDouble(),   r.value(4).toDouble(), r.value(5).toDouble()};
    return lines;
}

BarTotals barTotals(const QList<BarLine>& lines) {
    // An empty order gives default totals without calling ticketAmounts.
    if (lines.isEmpty()) return {};
    QList<TicketLineValues> values;
    for (const BarLine& l : lines)
        values << TicketLineValues{l.units, dv::Money::fromDouble(l.price), 0, l.vat};
    const TicketAmounts sums = ticketAmounts(values);
    return {false, sums.total, sums.base, sums.vat};
}

dv::Result<bool> addBarArticle(QSqlDatabase db, int table, const QString& code, const QString& description,
                               double price, int vat) {
    // True only when a new line was inserted; false when an existing line got one more unit. The
    // read and the write share one transaction, so the count read is the count updated.
    bool added = false;
    const dv::Outcome o = dv::inTransaction(db, [&]() -> dv::Outcome {
        const auto units = firstUnits(db, table, code);
        if (!units) return units.outcome();
        // Example: two units on the table's first line make the update set 3 on the lines of that
        // code, and the result is false.
        if (units.value())
            return written(dv::sqlExec(
                db,
                QStringLiteral("UPDATE T_PREVENTAS SET UNID_PREV = ? WHERE MESA_PREV = ? AND COD_PREV = ?"),
                {*units.value() + 1, barTableText(table), code}));
        added = true;
        return written(dv::sqlExec(db,
                                   QStringLiteral("INSERT INTO T_PREVENTAS (MESA_PREV, COD_PREV, DES_PREV, "
                                                  "UNID_PREV, PVP_PREV, IVA_PREV) VALUES (?, ?, ?, 1, ?, ?)"),
                                   {barTableText(table), code, description, price, vat}));
    });
    if (!o) return o;
    return added;
}

dv::Outcome setBarUnits(QSqlDatabase db, int table, const QString& code, double units) {
    return written(dv::sqlExec(
        db, QStringLiteral("UPDATE T_PREVENTAS SET UNID_PREV = ? WHERE MESA_PREV = ? AND COD_PREV = ?"),
        {units, barTableText(table), code}));
}

dv::Outcome setBarPrice(QSqlDatabase db, int table, const QString& code, dv::Money price) {
    return written(dv::sqlExec(
        db, QStringLiteral("UPDATE T_PREVENTAS SET PVP_PREV = ? WHERE MESA_PREV = ? AND COD_PREV = ?"),
        {price.toVariant(), barTableText(table), code}));
}

dv::Result<bool> deleteBarUnit(QSqlDatabase db, int table, const BarLine& line) {
    // Above one unit only one is taken off and false comes back: 2,5 becomes 1,5. Otherwise the
    // lines of the code are deleted and true comes back.
    if (line.units > 1) {
        const dv::Outcome o = setBarUnits(db, table, line.code, line.units - 1);
        if (!o) return o;
        return false;
    }
    const dv::Outcome o = written(
        dv::sqlExec(db, QStringLiteral("DELETE FROM T_PREVENTAS WHERE MESA_PREV = ? AND COD_PREV = ?"),
                    {barTableText(table), line.code}));
    if (!o) return o;
    return true;
}

dv::Outcome deleteBarLine(QSqlDatabase db, qint64 rowId) {
    // Removes just the one line, unlike the code-based deletes above.
    return written(dv::sqlExec(db, QStringLiteral("DELETE FROM T_PREVENTAS WHERE rowid = ?"), {rowId}));
}

ManualProblem checkManualBarLine(const ManualBarLine& typed) {
    // Checks run in this order and the first problem wins. Emptiness is tested before trimming, so
    // a field of spaces passes Missing and fails at its own parse.
    if (typed.description.isEmpty()) return ManualProblem::NoConcept;
    if (typed.units.isEmpty() || typed.vat.isEmpty() || typed.price.isEmpty()) return ManualProblem::Missing;
    if (!dv::parseNumber(typed.units.trimmed())) return ManualProblem::Units;
    if (!dv::parseNumber(typed.vat.trimmed())) return ManualProblem::Vat;
    if (!dv::Money::parse(typed.price.trimmed())) return ManualProblem::Price;
    return ManualProblem::None;
}

QString manualProblemMessage(ManualProblem problem) {
    switch (problem) {
        case ManualProblem::NoConcept:
            return QStringLiteral("Ponga un concepto al articulo");
        case ManualProblem::Missing:
            return QStringLiteral("faltan datos por introducir");
        case ManualProblem::Units:
            return QStringLiteral("El campo Unid. no es correcto.");
        case ManualProblem::Vat:
            return QStringLiteral("El campo IVA no es correcto.");
        case ManualProblem::Price:
            return QStringLiteral("El campo Precio/Unid. no es correcto.");
        case ManualProblem::None:
            break;
    }
    return {};
}

dv::Outcome addManualBarLine(QSqlDatabase db, int table, const ManualBarLine& typed) {
    const ManualProblem problem = checkManualBarLine(typed);
    if (problem != ManualProblem::None) return dv::Outcome::failure(manualProblemMessage(problem));
    // The values re-parse texts that checkManualBarLine just proved parseable, so the dereferences
    // hold; reference and description are stored in capitals.
    return written(dv::sqlExec(
        db,
        QStringLiteral("INSERT INTO T_PREVENTAS (MESA_PREV, COD_PREV, DES_PREV, UNID_PREV, "
                       "PVP_PREV, IVA_PREV) VALUES (?, ?, ?, ?, ?, ?)"),
        {barTableText(table), typed.reference.toUpper(), typed.description.toUpper(),
         *dv::parseNumber(typed.units.trimmed()), dv::Money::parse(typed.price.trimmed())->toVariant(),
         *dv::parseNumber(typed.vat.trimmed())}));
}

dv::Result<QStringList> barFamilies(QSqlDatabase db) {
    const auto rows = dv::sqlRecords(db, QStringLiteral("SELECT NOM_FAM FROM T_Familias ORDER BY ID_FAM"));
    if (!rows)
        return dv::Outcome::failure(QStringLiteral("No se pudieron leer las familias de articulos"),
                                    rows.outcome().detail());
    QStringList names;
    for (const QSqlRecord& r : *rows) names << r.value(0).toString();
    return names;
}

dv::Result<QList<BarArticle>> barFamilyArticles(QSqlDatabase db, const QString& family) {
    // COALESCE lets the empty family name find articles whose family is NULL.
    const auto rows =
        dv::sqlRecords(db,
                       QStringLiteral("SELECT COD_ART, DES_ART, PVP1_ART, IVA_ART, IMG_ART FROM T_Almacen "
                                      "WHERE COALESCE(FAM_ART, '') = ? ORDER BY COD_ART"),
                       {family});
    if (!rows)
        return dv::Outcome::failure(
            QStringLiteral("No se pudieron leer los articulos de la familia %1").arg(family),
            rows.outcome().detail());
    QList<BarArticle> articles;
    for (const QSqlRecord& r : *rows)
        articles << BarArticle{r.value(0).toString(), r.value(1).toString(), r.value(2).toDouble(),
                               int(std::nearbyint(r.value(3).toDouble())), r.value(4).toString()};
    return articles;
}

std::optional<int> keypadTable(const QString& text) {
    if (text.isEmpty()) return 0;
    const auto value = dv::parseNumber(text);
    // Accepts 0 to 32767: "12,7" gives table 12, while "-1" or "40000" give nothing.
    if (!value || *value < 0 || *value >= double(std::numeric_limits<qint16>::max()) + 1) return std::nullopt;
    return int(*value);  // the fraction is dropped
}

std::optional<double> keypadNumber(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    return dv::parseNumber(text);
}

std::optional<dv::Money> keypadAmount(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    return dv::Money::parse(text);
}

dv::Result<ClosedBarTable> closeBarTable(QSqlDatabase db, int table, const QString& paymentMode,
                                         const QDateTime& now, bool stockControl) {
    ClosedBarTable closed;
    closed.when = now;
    // Immediate mode takes the write lock before the order is read, so no other writer changes it
    // between reading and deleting.
    const dv::Outcome o = dv::inTransaction(
        db,
        [&]() -> dv::Outcome {
            const auto order = barOrder(db, table);
            if (!order) return order.outcome();
            closed.lines = order.value();
            if (closed.lines.isEmpty())
                return dv::Outcome::failure(QStringLiteral("NO HAY NINGUN ARTICULO EN ESTA MESA"));
            const auto number = reserveTicketNumber(db, TicketNumberRule::Bar, now, paymentMode);
            if (!number) return number.outcome();
            closed.number = *number;
            for (const BarLine& l : closed.lines) {
                TicketLine line;
                line.ticket = closed.number;
                line.code = l.code;
                // Cut to fit the ticket line's description column.
                line.description = l.description.left(kTicketDescriptionWidth);
                line.units = l.units;
                // The price is rounded to two decimals through Money before storing.
                line.price = dv::Money::fromDouble(l.price).rounded(2);
                line.vat = l.vat;
                // The bar gives no minimum-stock warning: the waiter is not the buyer.
                const auto stored = storeTicketLine(db, line, stockControl);
                if (!stored) return stored.outcome();
            }
            // The order is deleted last, only after every ticket line was stored; any earlier
            // failure rolls back the whole body.
            const auto r = dv::sqlExec(db, QStringLiteral("DELETE FROM T_PREVENTAS WHERE MESA_PREV = ?"),
                                       {barTableText(table)});
            if (!r.ok)
                return dv::Outcome::failure(QStringLiteral("No se pudo borrar el pedido de la mesa"),
                                            r.error);
            return {};
        },
        dv::TransactionMode::Immediate);
    if (!o) {
        // This text must match the one the body returns for an empty table; it passes unchanged,
        // while every other failure is wrapped to say the order remains.
        if (o.message() == QLatin1String("NO HAY NINGUN ARTICULO EN ESTA MESA")) return o;
        return dv::Outcome::failure(QStringLiteral("No se pudo cerrar la mesa: ") + o.message() +
                                        QStringLiteral(". El pedido sigue en la mesa."),
                                    o.detail());
    }
    return closed;
}

}  // namespace dunvar
