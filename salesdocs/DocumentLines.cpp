#include "salesdocs/DocumentLines.h"

#include <QSqlRecord>

#include "platform/Database.h"
#include "platform/Spanish.h"
#include "masterdata/Stock.h"

namespace dunvar {

namespace {

QString quoted(const QString& table) {
    return QLatin1Char('"') + table + QLatin1Char('"');
}

bool renumber(QSqlDatabase db, const DocumentKind& kind, qint64 number, QString* error) {
    const QString table = quoted(kind.lineTable);
    const auto rows = dv::sqlRows(
        db, QStringLiteral("SELECT ID, NLINEA FROM %1 WHERE COD_ART = ? ORDER BY NLINEA, ID").arg(table),
        {number}, error);
    if (error && !error->isEmpty()) return false;
    for (int i = 0; i < rows.size(); ++i) {
        const QVariant n = rows.at(i).value(1);
        if (!n.isNull() && n.toLongLong() == i + 1) continue;
        const auto r = dv::sqlExec(db, QStringLiteral("UPDATE %1 SET NLINEA = ? WHERE ID = ?").arg(table),
                                   {i + 1, rows.at(i).value(0)});
        if (!r.ok) {
            if (error) *error = r.error;
            return false;
        }
    }
    return true;
}

const QString kNoTransaction = dv::noTransactionMessage();
const QString kNoCommit = dv::noCommitMessage();
const QString kLineGone = QStringLiteral("La linea ya no existe");

}  // namespace

double takenBy(const QSqlRecord& line, const DocumentKind& kind) {
    const QVariant taken = line.value(QStringLiteral("STOCK_TAKEN"));
    if (!taken.isNull()) return taken.toDouble();
    const QVariant units = line.value(QStringLiteral("UNID"));
    return kind.movesStock() && !units.isNull() ? units.toDouble() : 0.0;
}

std::optional<DocumentLine> checkLine(const LineBoxes& b, LineProblem* problem) {
    auto fail = [problem](int box, const QString& message, const QString& title, dv::MsgIcon icon) {
        if (problem) *problem = {box, message, title, icon};
        return std::nullopt;
    };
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
    double values[5] = {};
    for (int i = 0; i < numbers.size(); ++i) {
        const auto& [box, text, message] = numbers.at(i);
        const auto v = dv::parseNumber(*text);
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

// Moves the stock a line holds from what it took to what it takes now, and
// notes in the result whether the article reached its minimum.
std::optional<double> followStock(QSqlDatabase db, const QString& oldRef, double oldTaken, const QString& ref,
                                  double units, LineResult& result) {
    const auto moved = moveLineStock(db, oldRef, oldTaken, ref, units);
    if (!moved) {
        result.error = moved.outcome().detail().isEmpty() ? moved.message() : moved.outcome().detail();
        return std::nullopt;
    }
    result.warnMinimum = moved->atMinimum;
    return moved->taken;
}

// Runs the body in one transaction: all it stores, or nothing. The body
// returns false after writing its error into the result.
template <class Body>
LineResult inTransaction(QSqlDatabase db, Body body) {
    LineResult result;
    dv::Transaction t(db);
    if (!t.active()) {
        result.error = kNoTransaction;
        return result;
    }
    if (!body(result)) {
        result.warnMinimum = false;
        return result;
    }
    if (!t.commit()) {
        result.error = kNoCommit;
        result.warnMinimum = false;
        return result;
    }
    result.ok = true;
    return result;
}

// The stored line before it is changed or deleted: document number, code,
// units, line number.
std::optional<QSqlRecord> storedLine(QSqlDatabase db, const DocumentKind& kind, qint64 id,
                                     LineResult& result) {
    QString error;
    const auto rows = dv::sqlRows(
        db,
        QStringLiteral("SELECT COD_ART, REF, UNID, NLINEA, STOCK_TAKEN FROM %1 WHERE ID = ?").arg(quoted(kind.lineTable)),
        {id}, &error);
    if (rows.isEmpty()) {
        result.error = error.isEmpty() ? kLineGone : error;
        return std::nullopt;
    }
    return rows.first();
}

bool exec(QSqlDatabase db, const QString& sql, const QVariantList& params, LineResult& result) {
    const auto r = dv::sqlExec(db, sql, params);
    if (!r.ok) result.error = r.error;
    return r.ok;
}

}  // namespace

LineResult insertLine(QSqlDatabase db, const DocumentKind& kind, qint64 number, const DocumentLine& line,
                      bool stockControl) {
    return inTransaction(db, [&](LineResult& result) {
        const QString table = quoted(kind.lineTable);
        const auto count = dv::sqlScalar(
            db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE COD_ART = ?").arg(table), {number});
        if (!count) {
            result.error = QStringLiteral("No se pudieron contar las lineas");
            return false;
        }
        result.nlinea = count->toInt() + 1;
        double taken = 0;
        if (stockControl && kind.movesStock()) {
            const auto t = followStock(db, QString(), 0, line.ref, line.unid, result);
            if (!t) return false;
            taken = *t;
        }
        const auto r = dv::sqlExec(
            db,
            QStringLiteral("INSERT INTO %1 (COD_ART, REF, CONCEPTO, UNID, PREUNID, IVA, "
                           "RETENCION, REQ, GAR_ART, NLINEA, STOCK_TAKEN) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                .arg(table),
            {number, line.ref, line.concepto, line.unid, line.preunid, line.iva, line.retencion, line.req,
             line.garantia, result.nlinea, taken});
        if (!r.ok) {
            result.error = r.error;
            return false;
        }
        result.id = r.lastInsertId.toLongLong();
        return true;
    });
}

LineResult updateLine(QSqlDatabase db, const DocumentKind& kind, qint64 id, const DocumentLine& line,
                      bool stockControl) {
    return inTransaction(db, [&](LineResult& result) {
        result.id = id;
        const auto before = storedLine(db, kind, id, result);
        if (!before) return false;
        result.nlinea = before->value(3).toInt();
        // Without stock control nothing moves and the line keeps what it took.
        double taken = takenBy(*before, kind);
        if (stockControl) {
            const auto t = followStock(db, before->value(1).toString(), taken, line.ref,
                                       kind.movesStock() ? line.unid : 0, result);
            if (!t) return false;
            taken = *t;
        }
        return exec(db,
                    QStringLiteral("UPDATE %1 SET REF = ?, CONCEPTO = ?, UNID = ?, PREUNID = ?, IVA = ?, "
                                   "RETENCION = ?, REQ = ?, GAR_ART = ?, STOCK_TAKEN = ? WHERE ID = ?")
                        .arg(quoted(kind.lineTable)),
                    {line.ref, line.concepto, line.unid, line.preunid, line.iva, line.retencion, line.req,
                     line.garantia, taken, id},
                    result);
    });
}

LineResult deleteLine(QSqlDatabase db, const DocumentKind& kind, qint64 id, bool stockControl) {
    return inTransaction(db, [&](LineResult& result) {
        result.id = id;
        const auto before = storedLine(db, kind, id, result);
        if (!before) return false;
        if (stockControl &&
            !followStock(db, before->value(1).toString(), takenBy(*before, kind), QString(), 0, result))
            return false;
        result.warnMinimum = false;
        return exec(db, QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(quoted(kind.lineTable)), {id},
                    result) &&
               renumber(db, kind, before->value(0).toLongLong(), &result.error);
    });
}

dv::Outcome renumberLines(QSqlDatabase db, const DocumentKind& kind, qint64 number) {
    return dv::inTransaction(db, [&]() -> dv::Outcome {
        QString error;
        if (!renumber(db, kind, number, &error))
            return dv::Outcome::failure(QStringLiteral("No se pudieron numerar las lineas"), error);
        return {};
    });
}

MoveResult moveLine(QSqlDatabase db, const DocumentKind& kind, qint64 number, qint64 id, LineMove move) {
    MoveResult result;
    const QString table = quoted(kind.lineTable);
    dv::Transaction t(db);
    if (!t.active()) {
        result.error = kNoTransaction;
        return result;
    }
    const auto rows = dv::sqlRows(
        db, QStringLiteral("SELECT ID, NLINEA FROM %1 WHERE COD_ART = ? ORDER BY NLINEA, ID").arg(table),
        {number}, &result.error);
    if (!result.error.isEmpty()) return result;
    int at = -1;
    for (int i = 0; i < rows.size(); ++i) {
        if (rows.at(i).value(0).toLongLong() == id) at = i;
    }
    if (at < 0) {
        result.error = kLineGone;
        return result;
    }
    const int count = int(rows.size());
    const QVariant stored = rows.at(at).value(1);
    const bool up = move == LineMove::Up;
    if (stored.isNull() || stored.toLongLong() < 1) {
        // A line stored without a number: number them all in the present order.
        if (!renumber(db, kind, number, &result.error) || !t.commit()) return result;
        result.ok = result.changed = true;
        result.position = at;
        return result;
    }
    const qint64 n = stored.toLongLong();
    if ((up && (at == 0 || n == 1)) || (!up && (at == count - 1 || n == count))) {
        result.ok = true;  // the first line cannot go up, nor the last down
        return result;
    }
    // Numbers with gaps or repeats would make the exchange land elsewhere:
    // they are set to 1..N first, which keeps the present order.
    bool sound = true;
    for (int i = 0; i < count; ++i) sound = sound && rows.at(i).value(1).toLongLong() == i + 1;
    if (!sound && !renumber(db, kind, number, &result.error)) return result;
    const int other = up ? at - 1 : at + 1;
    const QString set = QStringLiteral("UPDATE %1 SET NLINEA = ? WHERE ID = ?").arg(table);
    auto r = dv::sqlExec(db, set, {at + 1, rows.at(other).value(0)});
    if (r.ok) r = dv::sqlExec(db, set, {other + 1, id});
    if (!r.ok) {
        result.error = r.error;
        return result;
    }
    if (!t.commit()) {
        result.error = kNoCommit;
        return result;
    }
    result.ok = result.changed = true;
    result.position = other;
    return result;
}

std::optional<double> netOfVat(double price, double vat) {
    const double divisor = 1 + vat / 100.0;
    if (divisor == 0) return std::nullopt;
    return price / divisor;
}

}  // namespace dunvar
