/*
 * Reads and writes the shop's ticket tables: T_TICKETS headers, T_ARTTICK lines (whose COD_ART
 * holds the ticket number and STOCK_TAKEN the stock the line took), and T_NSerie serial numbers,
 * which are tied to a ticket and line through CPER_NS and IDPER_NS. Reads turn a failed query into
 * a failure instead of an empty result. Every write runs inside dv::inTransaction, and stock moves
 * through moveLineStock with what a line took before and what it takes now, so stock, lines and
 * serials change together or not at all.
 */
#include "pos/TicketStore.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "masterdata/Stock.h"
#include "platform/Database.h"
#include "platform/Spanish.h"
#include "platform/Transaction.h"

namespace dunvar {

namespace {

// The trailing space lets a WHERE clause be appended; headers reads these columns by index in this
// order.
const QString kHeaderColumns = QStringLiteral("SELECT COD_FAC, FEC_FAC, HOR_FAC, FPAGO_FAC FROM T_TICKETS ");

dv::Result<QList<TicketHeader>> headers(QSqlDatabase db, const QString& where, const QVariantList& params) {
    QList<TicketHeader> list;
    // An empty where lists every header. The time keeps its first five characters, so "14:05:33"
    // becomes "14:05".
    const dv::Outcome read = dv::sqlEachRow(db, kHeaderColumns + where + QStringLiteral(" ORDER BY COD_FAC"),
                                            params, [&](const QSqlQuery& q) {
                                                TicketHeader h;
                                                h.number = q.value(0).toLongLong();
                                                h.date = dv::dateFromStored(q.value(1).toString());
                                                h.time = q.value(2).toString().left(5);
                                                h.paymentMode = q.value(3).toString();
                                                list << std::move(h);
                                            });
    // A read that fails partway discards the rows already collected.
    if (!read)
        return dv::Outcome::failure(QStringLiteral("No se pudo leer la lista de tickets"), read.detail());
    return list;
}

dv::Outcome failed(const QString& message, const dv::SqlResult& r) {
    return dv::Outcome::failure(message, r.error);
}

// What a stored line holds taken from stock: lines stored before the column
// existed, and the bar's, took their units.
struct LineTaken {
    // Stays false when no row has the id, which callers tell apart from a failed read.
    bool found = false;
    QString code;
    // Uses STOCK_TAKEN when it is set, otherwise the line's units, otherwise 0.
    double taken = 0;
};
// A line that cannot be read is a failure, never a line that is gone.
dv::Result<LineTaken> lineTaken(QSqlDatabase db, qint64 lineId) {
    const auto rows = dv::sqlRecords(
        db,
        QStringLiteral("SELECT REF_ART, COALESCE(STOCK_TAKEN, UNI_ART, 0) FROM T_ARTTICK WHERE ID_ART = ?"),
        {lineId});
    if (!rows)
        return dv::Outcome::failure(QStringLiteral("No se pudo leer la linea"), rows.outcome().detail());
    // A missing row gives found false with an empty code and 0 taken.
    if (rows->isEmpty()) return LineTaken{};
    return LineTaken{true, rows->first().value(0).toString(), rows->first().value(1).toDouble()};
}

}  // namespace

namespace {

// The typed text as a LIKE pattern that matches it literally: a "%" or "_"
// the user types is looked for, not taken as a wildcard.
QString literalLike(const QString& text) {
    // The backslash is escaped as well, to match the ESCAPE '\' of the queries. For example,
    // "10%_" becomes "10\%\_".
    QString out;
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

}  // namespace

dv::Result<QList<TicketHeader>> listTickets(QSqlDatabase db, TicketSearch search, const QString& text) {
    // Either an All search or an empty text skips the filter.
    if (search == TicketSearch::All || text.isEmpty()) return headers(db, {}, {});
    // Rebuilds the stored yyyy-MM-dd date as dd/MM/yyyy before matching, so typing "03/2025" finds
    // every ticket of March 2025.
    if (search == TicketSearch::Date)
        return headers(db,
                       QStringLiteral("WHERE substr(FEC_FAC, 9, 2) || '/' || substr(FEC_FAC, 6, 2) || '/' || "
                                      "substr(FEC_FAC, 1, 4) LIKE '%' || ? || '%' ESCAPE '\\'"),
                       {literalLike(text)});
    // The number is matched as text anywhere in its digits, so "12" finds 26000120.
    return headers(db, QStringLiteral("WHERE CAST(COD_FAC AS TEXT) LIKE '%' || ? || '%' ESCAPE '\\'"),
                   {literalLike(text)});
}

dv::Result<QList<TicketHeader>> ticketsOfYear(QSqlDatabase db, const QString& year) {
    // The year is compared with the first four characters of the stored date.
    return headers(db, QStringLiteral("WHERE substr(FEC_FAC, 1, 4) = ?"), {year});
}

// Lines come back in ID_ART order, which is the order of insertion.
dv::Result<QList<TicketLine>> ticketLines(QSqlDatabase db, qint64 ticket) {
    const auto rows =
        dv::sqlRecords(db,
                       QStringLiteral("SELECT ID_ART, COD_ART, REF_ART, CON_ART, UNI_ART, PRE_ART, "
                                      "DESC_ART, IVA_ART FROM T_ARTTICK WHERE COD_ART = ? ORDER BY ID_ART"),
                       {ticket});
    if (!rows)
        return dv::Outcome::failure(
            QStringLiteral("No se pudieron leer las lineas del ticket %1").arg(ticket),
            rows.outcome().detail());
    QList<TicketLine> lines;
    for (const QSqlRecord& r : *rows) {
        TicketLine l;
        l.id = r.value(0).toLongLong();
        l.ticket = r.value(1).toLongLong();
        l.code = r.value(2).toString();
        l.description = r.value(3).toString();
        l.units = r.value(4).toDouble();
        // The price goes through Money's variant conversion, so the amount stays exact.
        l.price = dv::Money::fromVariant(r.value(5));
        l.discount = r.value(6).toDouble();
        l.vat = r.value(7).toDouble();
        lines << l;
    }
    return lines;
}

TicketLineValues lineValues(const TicketLine& line) {
    return {line.units, line.price, line.discount, line.vat};
}

dv::Result<TicketLine> readTypedLine(const TypedLine& typed) {
    // All five boxes must hold something other than spaces; the article code may stay empty.
    for (const QString* box : {&typed.description, &typed.units, &typed.price, &typed.discount, &typed.vat})
        if (box->trimmed().isEmpty())
            return dv::Result<TicketLine>::failure(QStringLiteral("Faltan campos por completar"));
    TicketLine line;
    line.code = typed.code.trimmed();
    // The description is put in capitals but is not trimmed.
    line.description = typed.description.toUpper();
    const auto notANumber = [](const char* name) {
        return dv::Result<TicketLine>::failure(
            QStringLiteral("El valor de %1 no es un numero valido").arg(QString::fromLatin1(name)));
    };
    // The boxes in the order the user reads them; the price is an amount, the
    // rest units and percentages.
    const auto units = dv::parseNumber(typed.units.trimmed());
    if (!units) return notANumber("las unidades");
    const auto price = dv::Money::parse(typed.price.trimmed());
    if (!price) return notANumber("el precio");
    const auto discount = dv::parseNumber(typed.discount.trimmed());
    if (!discount) return notANumber("el descuento");
    const auto vat = dv::parseNumber(typed.vat.trimmed());
    if (!vat) return notANumber("el IVA");
    line.units = *units;
    line.price = *price;
    line.discount = *discount;
    line.vat = *vat;
    return line;
}

dv::Result<StoredLine> storeTicketLine(QSqlDatabase db, const TicketLine& line, bool stockControl) {
    StoredLine stored;
    const dv::Outcome o = dv::inTransaction(db, [&]() -> dv::Outcome {
        // A new line (id 0) keeps an empty "before", so there is no article to give stock back to.
        LineTaken before;
        if (line.id != 0) {
            const auto read = lineTaken(db, line.id);
            if (!read) return read.outcome();
            before = *read;
            // A changed line whose row has gone fails before any stock or row is touched.
            if (!before.found) return dv::Outcome::failure(QStringLiteral("La linea ya no existe"));
        }
        QVariant taken;  // unchanged when the stock is not controlled
        if (stockControl) {
            // Gives back before.taken of before.code and takes line.units of line.code; the
            // returned taken is what gets stored.
            const auto moved = moveLineStock(db, before.code, before.taken, line.code, line.units);
            if (!moved)
                return dv::Outcome::failure(QStringLiteral("No se pudo mover el stock"), moved.message());
            taken = moved->taken;
            stored.atMinimum = moved->atMinimum;
        } else if (line.id == 0) {
            taken = 0.0;
        }
        const QVariantList values{
            line.ticket,   line.code, line.description, line.units, line.price.toVariant(),
            line.discount, line.vat};
        // The column order here must match values, with taken appended as the eighth value.
        if (line.id == 0) {
            const auto r = dv::sqlExec(
                db,
                QStringLiteral("INSERT INTO T_ARTTICK (COD_ART, REF_ART, CON_ART, UNI_ART, "
                               "PRE_ART, DESC_ART, IVA_ART, STOCK_TAKEN) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                values + QVariantList{taken});
            if (!r.ok) return failed(QStringLiteral("No se pudo guardar la linea"), r);
            // The new line's id comes from the insert.
            stored.id = r.lastInsertId.toLongLong();
        } else {
            const auto r = dv::sqlExec(
                db,
                QStringLiteral(
                    "UPDATE T_ARTTICK SET COD_ART = ?, REF_ART = ?, CON_ART = ?, UNI_ART = ?, PRE_ART = ?, "
                    "DESC_ART = ?, IVA_ART = ?, STOCK_TAKEN = CASE WHEN ? THEN ? ELSE STOCK_TAKEN END "
                    "WHERE ID_ART = ?"),
                values + QVariantList{stockControl ? 1 : 0, taken, line.id});
            if (!r.ok) return failed(QStringLiteral("No se pudo guardar la linea"), r);
            stored.id = line.id;
        }
        return {};
    });
    if (!o) return o;
    return stored;
}

dv::Outcome deleteTicketLine(QSqlDatabase db, qint64 lineId, bool stockControl) {
    return dv::inTransaction(db, [&]() -> dv::Outcome {
        const auto read = lineTaken(db, lineId);
        if (!read) return read.outcome();
        const LineTaken& before = *read;
        // A line that is already gone counts as success, with nothing done.
        if (!before.found) return {};
        if (stockControl) {
            // Gives back what the line took, with an empty target article and 0 units, before the
            // row goes.
            const auto back = moveLineStock(db, before.code, before.taken, QString(), 0);
            if (!back)
                return dv::Outcome::failure(QStringLiteral("No se pudo devolver el stock"), back.message());
        }
        const auto r = dv::sqlExec(db, QStringLiteral("DELETE FROM T_ARTTICK WHERE ID_ART = ?"), {lineId});
        if (!r.ok) return failed(QStringLiteral("No se pudo borrar la linea"), r);
        return {};
    });
}

dv::Outcome setTicketPayment(QSqlDatabase db, qint64 ticket, const QString& paymentMode) {
    return dv::inTransaction(db, [&]() -> dv::Outcome {
        const auto r = dv::sqlExec(db, QStringLiteral("UPDATE T_TICKETS SET FPAGO_FAC = ? WHERE COD_FAC = ?"),
                                   {paymentMode, ticket});
        if (!r.ok) return failed(QStringLiteral("No se pudo guardar la forma de pago"), r);
        return {};
    });
}

dv::Outcome changeTicketNumber(QSqlDatabase db, qint64 ticket, qint64 newNumber, const QDate& newDate) {
    // Checked before any transaction opens.
    if (newNumber <= 0 || !newDate.isValid())
        return dv::Outcome::failure(QStringLiteral("El numero o la fecha del ticket no son validos"));
    return dv::inTransaction(
        db,
        [&]() -> dv::Outcome {
            // An unchanged number skips the check in use, so only the date moves.
            if (newNumber != ticket) {
                const auto used = dv::sqlValue(
                    db, QStringLiteral("SELECT 1 FROM T_TICKETS WHERE COD_FAC = ?"), {newNumber});
                if (!used.ok()) return used.outcome();
                if (used.value())
                    return dv::Outcome::failure(QStringLiteral("Ese numero de ticket ya existe"));
            }
            const QVariantList move{newNumber, ticket};
            // The serial numbers move first, because their subquery finds lines by the old
            // COD_ART; once the lines carry the new number it would find none.
            for (const QString& sql :
                 {QStringLiteral("UPDATE T_NSerie SET CPER_NS = ? WHERE CPER_NS = ? AND IDPER_NS IN "
                                 "(SELECT ID_ART FROM T_ARTTICK WHERE COD_ART = ?)"),
                  QStringLiteral("UPDATE T_ARTTICK SET COD_ART = ? WHERE COD_ART = ?")}) {
                const auto r = dv::sqlExec(
                    db, sql, sql.contains(QLatin1String("T_NSerie")) ? move + QVariantList{ticket} : move);
                if (!r.ok) return failed(QStringLiteral("No se pudo cambiar el numero del ticket"), r);
            }
            // The header moves last, together with its new date.
            const auto r = dv::sqlExec(
                db, QStringLiteral("UPDATE T_TICKETS SET COD_FAC = ?, FEC_FAC = ? WHERE COD_FAC = ?"),
                {newNumber, dv::isoDate(newDate), ticket});
            if (!r.ok) return failed(QStringLiteral("No se pudo cambiar el numero del ticket"), r);
            return {};
        },
        dv::TransactionMode::Immediate);
}

dv::Outcome deleteTicket(QSqlDatabase db, qint64 ticket, bool stockControl) {
    return dv::inTransaction(db, [&]() -> dv::Outcome {
        if (stockControl) {
            // Lines that cannot be read give nothing back: the ticket stays.
            const auto rows = dv::sqlRecords(
                db,
                QStringLiteral(
                    "SELECT REF_ART, COALESCE(STOCK_TAKEN, UNI_ART, 0) FROM T_ARTTICK WHERE COD_ART = ?"),
                {ticket});
            if (!rows)
                return dv::Outcome::failure(
                    QStringLiteral("No se pudieron leer las lineas del ticket %1").arg(ticket),
                    rows.outcome().detail());
            for (const QSqlRecord& r : *rows) {
                const auto back =
                    moveLineStock(db, r.value(0).toString(), r.value(1).toDouble(), QString(), 0);
                if (!back)
                    return dv::Outcome::failure(QStringLiteral("No se pudo devolver el stock"),
                                                back.message());
            }
        }
        // Serial numbers are freed while the lines still exist, because the subquery needs them to
        // find the ticket's line ids.
        const auto serials = dv::sqlExec(
            db,
            QStringLiteral(
                "UPDATE T_NSerie SET FBAJA_NS = NULL, CPER_NS = NULL, IDPER_NS = NULL WHERE CPER_NS = ? "
                "AND IDPER_NS IN (SELECT ID_ART FROM T_ARTTICK WHERE COD_ART = ?)"),
            {ticket, ticket});
        if (!serials.ok)
            return failed(QStringLiteral("No se pudieron liberar los numeros de serie"), serials);
        // Lines are deleted before the header.
        for (const QString& sql : {QStringLiteral("DELETE FROM T_ARTTICK WHERE COD_ART = ?"),
                                   QStringLiteral("DELETE FROM T_TICKETS WHERE COD_FAC = ?")}) {
            const auto r = dv::sqlExec(db, sql, {ticket});
            if (!r.ok) return failed(QStringLiteral("No se pudo borrar el ticket"), r);
        }
        return {};
    });
}

dv::Result<int> purgeEmptyTickets(QSqlDatabase db, const QString& year) {
    int count = 0;
    const dv::Outcome o = dv::inTransaction(db, [&]() -> dv::Outcome {
        // Only headers of that year with no row in T_ARTTICK are removed; no line is touched.
        const auto r = dv::sqlExec(
            db,
            QStringLiteral("DELETE FROM T_TICKETS WHERE substr(FEC_FAC, 1, 4) = ? AND NOT EXISTS "
                           "(SELECT 1 FROM T_ARTTICK WHERE T_ARTTICK.COD_ART = T_TICKETS.COD_FAC)"),
            {year});
        if (!r.ok) return failed(QStringLiteral("No se pudieron eliminar los tickets vacios"), r);
        // The count reports how many headers were deleted, 0 when none were empty.
        count = r.rowsAffected;
        return {};
    });
    if (!o) return o;
    return count;
}

dv::Result<bool> ticketLinesStored(QSqlDatabase db, qint64 ticket) {
    const auto v =
        dv::sqlValue(db, QStringLiteral("SELECT 1 FROM T_ARTTICK WHERE COD_ART = ? LIMIT 1"), {ticket});
    if (!v) return v.outcome();
    // A row means at least one line exists; no row gives false.
    return v.value().has_value();
}

}  // namespace dunvar
