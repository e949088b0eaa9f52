/*
 * Applies the line rules declared in its header to the company database. Each change runs inside
 * one transaction, so a line, its stock movement and any renumbering are stored together or not at
 * all. insertLine, updateLine and deleteLine all go through inLineUnit, which fills a
 * StoredDocumentLine and returns it only when the transaction succeeds. Stock changes go through
 * followStock, which hands the old and new article and amounts to moveLineStock and records what
 * the line holds afterwards in STOCK_TAKEN. renumber and moveLine read the lines ordered by line
 * number and then key, so lines with equal numbers keep a stable order.
 */
#include "salesdocs/DocumentLines.h"

#include <QSqlRecord>

#include "masterdata/Stock.h"
#include "platform/Database.h"
#include "platform/Spanish.h"

namespace dunvar {

namespace {

// The table name is wrapped in double quotes, SQL's delimited-identifier form, before it is placed
// in the statement text; values are always bound separately.
QString quoted(const QString& table) {
    return QLatin1Char('"') + table + QLatin1Char('"');
}

// Sets the document's line numbers to 1..N in their present order; a
// failure carries `failure` as its message.
dv::Outcome renumber(QSqlDatabase db, const DocumentKind& kind, qint64 number, const QString& failure) {
    // This does not open a transaction of its own, so it joins whichever one the caller is
    // running.
    const QString table = quoted(kind.lineTable);
    const auto rowsRead = dv::sqlRecords(
        db, QStringLiteral("SELECT ID, NLINEA FROM %1 WHERE COD_ART = ? ORDER BY NLINEA, ID").arg(table),
        {number});
    // A failed read is reported under the caller's message, keeping the database cause as detail.
    if (!rowsRead) return dv::Outcome::failure(failure, dv::cause(rowsRead.outcome()));
    const QList<QSqlRecord>& rows = *rowsRead;
    for (int i = 0; i < rows.size(); ++i) {
        const QVariant n = rows.at(i).value(1);
        // Only rows whose number differs from their position are written. For numbers 1, 3, 3, the
        // first row is left alone, the second becomes 2, and the third already equals 3. A null
        // number is always written.
        if (!n.isNull() && n.toLongLong() == i + 1) continue;
        const auto r = dv::sqlExec(db, QStringLiteral("UPDATE %1 SET NLINEA = ? WHERE ID = ?").arg(table),
                                   {i + 1, rows.at(i).value(0)});
        if (!r.ok) return dv::Outcome::failure(failure, r.error);
    }
    return {};
}

const QString kLineGone = QStringLiteral("La linea ya no existe");

}  // namespace

double takenBy(const QSqlRecord& line, const DocumentKind& kind) {
    // A stored STOCK_TAKEN is used as it is, even when it is 0. Only a null value falls back to
    // the units.
    const QVariant taken = line.value(QStringLiteral("STOCK_TAKEN"));
    if (!taken.isNull()) return taken.toDouble();
    const QVariant units = line.value(QStringLiteral("UNID"));
    // For a delivery-note line with a null STOCK_TAKEN and UNID 5 this gives 5. A budget line in
    // the same state gives 0.
    return kind.movesStock() && !units.isNull() ? units.toDouble() : 0.0;
}

std::optional<DocumentLine> checkLine(const LineBoxes& b, LineProblem* problem) {
    // The problem is recorded only when a pointer was given. The empty optional lets each check
    // return the call directly.
    auto fail = [problem](int box, const QString& message, const QString& title, dv::MsgIcon icon) {
        if (problem) *problem = {box, message, title, icon};
        return std::nullopt;
    };
    // Box 3 (units) is not listed, so an empty units box is judged only by the number checks
    // below.
    const QList<std::pair<int, const QString*>> required = {
        {2, &b.concepto}, {4, &b.preunid}, {5, &b.retencion}, {6, &b.iva}, {7, &b.req}};
    for (const auto& [box, text] : required) {
        if (text->isEmpty())
            return fail(box, QStringLiteral("Faltan campos por completar"), QStringLiteral("Faltan campos"),
                        dv::MsgIcon::Exclamation);
    }
    const QList<std::tuple<int, const QString*, QString>> numbers = {
        {3, &b.unid, QStringLiteral("El campo Unid. no es correcto.")},
        {4, &b.preunid, QStringLiteral("El campo Precio/Unid. no es correcto.")},
        {5, &b.retencion, QStringLiteral("El campo RETENCION no es correcto.")},
        {6, &b.iva, QStringLiteral("El campo IVA no es correcto.")},
        {7, &b.req, QStringLiteral("El campo R.E. no es correcto.")}};
    // values is filled by position in `numbers`, so the assignments below depend on that order: 0
    // units, 1 price, 2 withholding, 3 VAT, 4 surcharge.
    double values[5] = {};
    for (int i = 0; i < numbers.size(); ++i) {
        const auto& [box, text, message] = numbers.at(i);
        const auto v = dv::parseNumber(*text);
        // A number failure carries the program's title and an information icon, unlike the
        // exclamation used for empty boxes.
        if (!v) return fail(box, message, dv::programTitle(), dv::MsgIcon::Information);
        values[i] = *v;
    }
    DocumentLine line;
    line.ref = b.ref.toUpper();
    line.concepto = b.concepto.toUpper();
    line.unid = values[0];
    line.preunid = values[1];
    line.retencion = values[2];
    line.iva = values[3];
    line.req = values[4];
    line.garantia = b.garantia.toUpper();
    return line;
}

namespace {

const QString kNotStored = QStringLiteral("No se ha podido guardar la linea.");
const QString kNotDeleted = QStringLiteral("No se ha podido borrar la linea.");
const QString kNotMoved = QStringLiteral("No se ha podido mover la linea.");

// Moves the stock a line holds from what it took to what it takes now, and
// notes whether the article reached its minimum.
dv::Result<double> followStock(QSqlDatabase db, const QString& oldRef, double oldTaken, const QString& ref,
                               double units, StoredDocumentLine& line) {
    // The amount returned is what moveLineStock reports as taken, not the units passed in. That
    // amount becomes the line's STOCK_TAKEN.
    const auto moved = moveLineStock(db, oldRef, oldTaken, ref, units);
    if (!moved) return moved.outcome();
    // This is written into the caller's line straight away; inLineUnit drops it if the transaction
    // later fails.
    line.warnMinimum = moved->atMinimum;
    return moved->taken;
}

// Runs the body in one unit: all it stores, or nothing (and then no warning).
template <class Body>
LineResult inLineUnit(QSqlDatabase db, Body body) {
    StoredDocumentLine line;
    // The body fills `line` through the reference. A failure from the body or the commit returns
    // only the failure.
    const dv::Outcome done = dv::inTransaction(db, [&]() -> dv::Outcome { return body(line); });
    if (!done) return done;
    return line;
}

// The stored line before it is changed or deleted: document number, code,
// units, line number.
dv::Result<QSqlRecord> storedLine(QSqlDatabase db, const DocumentKind& kind, qint64 id) {
    // Callers read the row by position: 0 document number, 1 article code, 2 units, 3 line number.
    // takenBy reads STOCK_TAKEN and UNID by name.
    const auto rowsRead =
        dv::sqlRecords(db,
                       QStringLiteral("SELECT COD_ART, REF, UNID, NLINEA, STOCK_TAKEN FROM %1 WHERE ID = ?")
                           .arg(quoted(kind.lineTable)),
                       {id});
    if (!rowsRead) return dv::Outcome::failure(kLineGone, dv::cause(rowsRead.outcome()));
    const QList<QSqlRecord>& rows = *rowsRead;
    // An id that matches no row is reported with the same message as a failed read.
    if (rows.isEmpty()) return dv::Outcome::failure(kLineGone);
    return rows.first();
}

dv::Outcome exec(QSqlDatabase db, const QString& sql, const QVariantList& params, const QString& failed) {
    const auto r = dv::sqlExec(db, sql, params);
    return r.ok ? dv::Outcome() : dv::Outcome::failure(failed, r.error);
}

}  // namespace

LineResult insertLine(QSqlDatabase db, const DocumentKind& kind, qint64 number, const DocumentLine& line,
                      bool stockControl) {
    return inLineUnit(db, [&](StoredDocumentLine& stored) -> dv::Outcome {
        const QString table = quoted(kind.lineTable);
        // The count is read inside the same transaction as the insert. The new line is numbered
        // count plus one, so with lines numbered 1, 2 and 5 it gets 4.
        const auto count = dv::sqlValue(
            db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE COD_ART = ?").arg(table), {number});
        // A read that succeeds but yields no value is also refused.
        if (!count || !count->has_value())
            return dv::Outcome::failure(QStringLiteral("No se pudieron contar las lineas"),
                                        count.outcome().detail());
        stored.nlinea = (*count)->toInt() + 1;
        double taken = 0;
        // Without stock control, or for a budget, the line is stored with STOCK_TAKEN 0. The empty
        // old article and 0 amount mean nothing is given back first.
        if (stockControl && kind.movesStock()) {
            const auto t = followStock(db, QString(), 0, line.ref, line.unid, stored);
            if (!t) return t.outcome();
            taken = *t;
        }
        const auto r = dv::sqlExec(
            db,
            QStringLiteral(
                "INSERT INTO %1 (COD_ART, REF, CONCEPTO, UNID, PREUNID, IVA, "
                "RETENCION, REQ, GAR_ART, NLINEA, STOCK_TAKEN) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                .arg(table),
            {number, line.ref, line.concepto, line.unid, line.preunid, line.iva, line.retencion, line.req,
             line.garantia, stored.nlinea, taken});
        if (!r.ok) return dv::Outcome::failure(kNotStored, r.error);
        // The key of the inserted row becomes the result's id.
        stored.id = r.lastInsertId.toLongLong();
        return {};
    });
}

LineResult updateLine(QSqlDatabase db, const DocumentKind& kind, qint64 id, const DocumentLine& line,
                      bool stockControl) {
    return inLineUnit(db, [&](StoredDocumentLine& stored) -> dv::Outcome {
        stored.id = id;
        const auto before = storedLine(db, kind, id);
        if (!before) return before.outcome();
        stored.nlinea = before->value(3).toInt();
        // Without stock control nothing moves and the line keeps what it took.
        double taken = takenBy(*before, kind);
        if (stockControl) {
            const auto t = followStock(db, before->value(1).toString(), taken, line.ref,
                                       kind.movesStock() ? line.unid : 0, stored);
            if (!t) return t.outcome();
            taken = *t;
        }
        return exec(db,
                    QStringLiteral("UPDATE %1 SET REF = ?, CONCEPTO = ?, UNID = ?, PREUNID = ?, IVA = ?, "
                                   "RETENCION = ?, REQ = ?, GAR_ART = ?, STOCK_TAKEN = ? WHERE ID = ?")
                        .arg(quoted(kind.lineTable)),
                    {line.ref, line.concepto, line.unid, line.preunid, line.iva, line.retencion, line.req,
                     line.garantia, taken, id},
                    kNotStored);
    });
}

LineResult deleteLine(QSqlDatabase db, const DocumentKind& kind, qint64 id, bool stockControl) {
    return inLineUnit(db, [&](StoredDocumentLine& stored) -> dv::Outcome {
        stored.id = id;
        const auto before = storedLine(db, kind, id);
        if (!before) return before.outcome();
        if (stockControl) {
            const auto back =
                followStock(db, before->value(1).toString(), takenBy(*before, kind), QString(), 0, stored);
            if (!back) return back.outcome();
        }
        // A deletion reports no minimum warning, whatever the give-back noted.
        stored.warnMinimum = false;
        const dv::Outcome deleted = exec(
            db, QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(quoted(kind.lineTable)), {id}, kNotDeleted);
        if (!deleted) return deleted;
        // The document number comes from the row read before the delete, because the row no longer
        // exists at this point.
        return renumber(db, kind, before->value(0).toLongLong(), kNotDeleted);
    });
}

dv::Outcome renumberLines(QSqlDatabase db, const DocumentKind& kind, qint64 number) {
    return dv::inTransaction(db, [&]() -> dv::Outcome {
        // Wraps renumber in its own transaction; code already inside a unit calls renumber
        // directly.
        return renumber(db, kind, number, QStringLiteral("No se pudieron numerar las lineas"));
    });
}

MoveResult moveLine(QSqlDatabase db, const DocumentKind& kind, qint64 number, qint64 id, LineMove move) {
    // Stays {false, -1} when nothing is stored, as when the first line is asked to go up.
    MovedLine moved;
    const dv::Outcome done = dv::inTransaction(db, [&]() -> dv::Outcome {
        const QString table = quoted(kind.lineTable);
        const auto rowsRead = dv::sqlRecords(
            db, QStringLiteral("SELECT ID, NLINEA FROM %1 WHERE COD_ART = ? ORDER BY NLINEA, ID").arg(table),
            {number});
        if (!rowsRead) return dv::Outcome::failure(kNotMoved, dv::cause(rowsRead.outcome()));
        const QList<QSqlRecord>& rows = *rowsRead;
        int at = -1;
        for (int i = 0; i < rows.size(); ++i) {
            if (rows.at(i).value(0).toLongLong() == id) at = i;
        }
        // An id that is not among this document's lines, including a line of another document, is
        // refused here.
        if (at < 0) return dv::Outcome::failure(kLineGone);
        const int count = int(rows.size());
        const QVariant current = rows.at(at).value(1);
        const bool up = move == LineMove::Up;
        if (current.isNull() || current.toLongLong() < 1) {
            // A line stored without a number: number them all in the present order.
            if (dv::Outcome o = renumber(db, kind, number, kNotMoved); !o) return o;
            // Renumbering keeps the present order, so the line is reported at the row it already
            // had.
            moved = {true, at};
            return {};
        }
        const qint64 n = current.toLongLong();
        // Both the row and the stored number are tested. With numbers 1, 1, 2, the line at row 1
        // holds number 1 and is left where it is when asked to go up.
        if ((up && (at == 0 || n == 1)) || (!up && (at == count - 1 || n == count)))
            return {};  // the first line cannot go up, nor the last down
        // Numbers with gaps or repeats would make the exchange land elsewhere:
        // they are set to 1..N first, which keeps the present order.
        bool sound = true;
        // The numbers are sound only when row i holds i + 1. After a renumber each row keeps its
        // position, so at + 1 and other + 1 are the numbers the two rows then hold.
        for (int i = 0; i < count; ++i) sound = sound && rows.at(i).value(1).toLongLong() == i + 1;
        if (!sound) {
            if (dv::Outcome o = renumber(db, kind, number, kNotMoved); !o) return o;
        }
        const int other = up ? at - 1 : at + 1;
        const QString set = QStringLiteral("UPDATE %1 SET NLINEA = ? WHERE ID = ?").arg(table);
        // The exchange writes the neighbour's row number onto the moving line and the moving
        // line's onto the neighbour. For row 2 (number 3) going up, row 1 gets 3 and the moving
        // line gets 2. The second update runs only if the first succeeded, and a failure rolls
        // back both.
        auto r = dv::sqlExec(db, set, {at + 1, rows.at(other).value(0)});
        if (r.ok) r = dv::sqlExec(db, set, {other + 1, id});
        if (!r.ok) return dv::Outcome::failure(kNotMoved, r.error);
        moved = {true, other};
        return {};
    });
    if (!done) return done;
    return moved;
}

std::optional<double> netOfVat(double price, double vat) {
    // Only a VAT of exactly -100 makes the divisor 0. A price of 121 with VAT 21 gives 121 / 1.21,
    // which is 100 up to floating-point rounding.
    const double divisor = 1 + vat / 100.0;
    if (divisor == 0) return std::nullopt;
    return price / divisor;
}

}  // namespace dunvar
