/*
 * Builds and runs the SQL behind each document kind: the list with five sums per document, one
 * document's totals, the next free number, storing a header and deleting a document. Every
 * statement names the kind's header and line tables, quoted; lines belong to a header through
 * COD_ART equal to its COD_FACTV. Numbers follow year × 10000 + sequence, and dates are stored as
 * ISO text, which date ranges and dateAsShown both rely on. Storing and deleting run their steps
 * inside one dv::inTransaction call, and a failing step returns at once, skipping the rest.
 */
#include "salesdocs/SalesDocuments.h"

#include <QRegularExpression>
#include <QSqlRecord>

#include "masterdata/Stock.h"
#include "platform/Database.h"
#include "platform/Money.h"
#include "platform/MoneySql.h"
#include "platform/Spanish.h"
#include "salesdocs/DocumentLines.h"

namespace dunvar {

namespace {

// The five sums over the lines of alias l, in their fixed order. Nothing is
// rounded here (sum, then round): the windows round when they show them.
QString sumColumns(const QString& l, const QStringList& names) {
    // Each line's amount is PREUNID*UNID: 3 units at 2.50 give 7.50; with IVA 21, REQ 5.2 and
    // RETENCION 15 the total expression adds (21+5.2-15)/100 = 11.2%, so 7.50 × 1.112 = 8.34.
    const QString amount = QStringLiteral("%1.PREUNID*%1.UNID").arg(l);
    const QStringList exprs = {
        dv::unroundedSum(amount),
        dv::unroundedSum(QStringLiteral("%1*(%2.IVA/100.0)").arg(amount, l)),
        dv::unroundedSum(QStringLiteral("%1*(%2.RETENCION/100.0)").arg(amount, l)),
        dv::unroundedSum(QStringLiteral("%1*(%2.REQ/100.0)").arg(amount, l)),
        dv::unroundedSum(QStringLiteral("%1*(1+(%2.IVA+%2.REQ-%2.RETENCION)/100.0)").arg(amount, l)),
    };
    QStringList cols;
    // names is paired with the expressions by position (base, VAT, withholding, surcharge, total),
    // so it needs at least five entries; callers pass listColumns().mid(5), which is S_BASE to
    // S_TOTAL.
    for (int i = 0; i < exprs.size(); ++i)
        cols << exprs.at(i) + QStringLiteral(" AS \"") + names.at(i) + QLatin1Char('"');
    return cols.join(QStringLiteral(", "));
}

QString quoted(const QString& table) {
    return QLatin1Char('"') + table + QLatin1Char('"');
}

}  // namespace

// ---- Totals ---------------------------------------------------------------

BoundQuery totalsQuery(const DocumentKind& kind, qint64 number) {
    // An aggregate with no GROUP BY over the lines whose COD_ART is the document number; the
    // columns carry the list's five sum names.
    return {QStringLiteral("SELECT %1 FROM %2 l WHERE l.COD_ART = ?")
                .arg(sumColumns(QStringLiteral("l"), listColumns().mid(5)), quoted(kind.lineTable)),
            {number}};
}

dv::Result<DocumentTotals> documentTotals(QSqlDatabase db, const DocumentKind& kind, qint64 number) {
    const BoundQuery q = totalsQuery(kind, number);
    const auto rows = dv::sqlRecords(db, q.sql, q.params);
    // The sums always give one row: none is a read that failed.
    if (!rows || rows->isEmpty())
        return dv::Outcome::failure(
            QStringLiteral("No se han podido leer los totales del documento %1.").arg(number),
            rows ? QString() : rows.outcome().detail());
    const QSqlRecord& r = rows->first();
    // The values are handed over unrounded, in the order base, VAT, withholding, surcharge, total.
    return DocumentTotals{r.value(0), r.value(1), r.value(2), r.value(3), r.value(4)};
}

// ---- The list -------------------------------------------------------------

QStringList listColumns() {
    // The order is relied on: the first five are selected directly from header and customer, and
    // everything from index 5 on is a sum, which listQuery and totalsQuery both take with mid(5).
    return {QStringLiteral("COD_FACTV"), QStringLiteral("FECHA"), QStringLiteral("NOMBRE"),
            QStringLiteral("DNI"),       QStringLiteral("TIPO"),  QStringLiteral("S_BASE"),
            QStringLiteral("S_IVA"),     QStringLiteral("S_RET"), QStringLiteral("S_REQ"),
            QStringLiteral("S_TOTAL")};
}

// Only exactly four digits pass, and "0000" is refused by the check below; "2024" gives the
// half-open range 2024-01-01 up to but not including 2025-01-01, which compares correctly with ISO
// date text.
std::optional<std::pair<QString, QString>> fiscalYearRange(const QString& year) {
    static const QRegularExpression digits(QStringLiteral("^\\d{4}$"));
    if (!digits.match(year).hasMatch()) return std::nullopt;
    const int y = year.toInt();
    if (y < 1) return std::nullopt;
    return std::make_pair(dv::isoDate(QDate(y, 1, 1)), dv::isoDate(QDate(y + 1, 1, 1)));
}

QString dateAsShown(const QString& column) {
    // Rebuilds the dd/mm/yyyy text from stored ISO text by position: "2024-03-07" becomes
    // "07/03/2024".
    return QStringLiteral("(substr(%1,9,2)||'/'||substr(%1,6,2)||'/'||substr(%1,1,4))").arg(column);
}

// A date search for a whole day, month or year is a range of dates, so that
// the date index serves it; it finds exactly what matching the shown text
// would find. Any other text is matched inside the shown date.
std::optional<std::pair<QString, QString>> dateSearchRange(const QString& text) {
    static const QRegularExpression day(QStringLiteral("^(\\d{2})/(\\d{2})/(\\d{4})$"));
    static const QRegularExpression month(QStringLiteral("^(\\d{2})/(\\d{4})$"));
    static const QRegularExpression year(QStringLiteral("^\\d{4}$"));
    // "07/03/2024" gives 2024-03-07 to 2024-03-08; an impossible day such as "31/02/2024" gives
    // nothing and falls back to the substring match, which finds no date.
    if (auto m = day.match(text); m.hasMatch()) {
        const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
        if (!d.isValid()) return std::nullopt;
        return std::make_pair(dv::isoDate(d), dv::isoDate(d.addDays(1)));
    }
    // "03/2024" gives 2024-03-01 to 2024-04-01; "13/2024" is not a valid month and gives nothing.
    if (auto m = month.match(text); m.hasMatch()) {
        const QDate d(m.captured(2).toInt(), m.captured(1).toInt(), 1);
        if (!d.isValid()) return std::nullopt;
        return std::make_pair(dv::isoDate(d), dv::isoDate(d.addMonths(1)));
    }
    if (year.match(text).hasMatch()) return fiscalYearRange(text);
    // Text with single-digit parts, such as "7/3/2024", matches no pattern and is searched inside
    // the shown date.
    return std::nullopt;
}

ListCondition listCondition(ListFilter filter, const QString& value, const QString& dateColumn,
                            const QString& nameColumn) {
    // A cancelled input box gives a null text; it searches as an empty one.
    const QString text = value.isNull() ? QStringLiteral("") : value;
    ListCondition c;
    const QString range = QStringLiteral("%1 >= ? AND %1 < ?").arg(dateColumn);
    switch (filter) {
        case ListFilter::FiscalYear:
            // The fiscal year is read from value itself; a null value fails the four-digit check
            // and lists nothing.
            if (auto r = fiscalYearRange(value)) {
                c.where = range;
                c.params << r->first << r->second;
                // dateRange tells listQuery which grouping to use, so the date index can drive the
                // read.
                c.dateRange = true;
            } else {
                c.where = QStringLiteral("0");  // not a year: no document is of it
            }
            break;
        case ListFilter::Date:
            if (auto r = dateSearchRange(text)) {
                c.where = range;
                c.params << r->first << r->second;
                c.dateRange = true;
            } else {
                c.where = dateAsShown(dateColumn) + QStringLiteral(" LIKE '%' || ? || '%'");
                c.params << text;
            }
            break;
        case ListFilter::Customer:
            // User text goes in as a bound parameter, but % and _ typed in it still act as LIKE
            // wildcards. A header with no matching customer has a NULL name, which LIKE never
            // matches, so such headers drop out of even an empty customer search.
            c.where = nameColumn + QStringLiteral(" LIKE '%' || ? || '%'");
            c.params << text;
            break;
    }
    return c;
}

BoundQuery listQuery(const DocumentKind& kind, ListFilter filter, const QString& value) {
    const QStringList c = listColumns();
    const ListCondition cond =
        listCondition(filter, value, QStringLiteral("h.FECHA"), QStringLiteral("c.NOMBRE"));
    // With a date range the date index picks the year's headers; a plain
    // "GROUP BY h.COD_FACTV" would make SQLite walk every header in number
    // order to save the sort, so the range filters group by "+h.COD_FACTV",
    // which leaves the choice to the date index (a ten-year company's list
    // of one year then reads a tenth of the headers).
    const QString group = cond.dateRange ? QStringLiteral("+h.COD_FACTV") : QStringLiteral("h.COD_FACTV");
    // Both joins are LEFT: a document with no lines or no customer row is still listed. The
    // non-aggregate columns come from each group's single header, and ORDER BY uses the same
    // expression as GROUP BY, so the list always comes out by number.
    const QString sql =
        QStringLiteral(
            "SELECT h.%1, h.%2, c.%3, c.%4, h.%5, "
            "%6 FROM %7 h LEFT JOIN T_Clientes c ON c.COD_CLI = h.CLIENTE "
            "LEFT JOIN %8 l ON l.COD_ART = h.COD_FACTV WHERE %9 GROUP BY %10 ORDER BY %10")
            .arg(c.at(0), c.at(1), c.at(2), c.at(3), c.at(4), sumColumns(QStringLiteral("l"), c.mid(5)),
                 quoted(kind.headerTable), quoted(kind.lineTable), cond.where, group);
    return {sql, cond.params};
}

QString listAmountText(const QVariant& sum) {
    // An invalid or null sum shows as an empty cell rather than zero; any other sum is rounded
    // only here, after summing.
    if (!sum.isValid() || sum.isNull()) return QString();
    return dv::Money::fromDoubleRounded(sum.toDouble()).toString();
}

// ---- Numbers --------------------------------------------------------------

namespace {
// Keeps the database's detail under one fixed message for every numbering read.
dv::Outcome numbersNotRead(const dv::Outcome& read) {
    return dv::Outcome::failure(QStringLiteral("No se ha podido leer la numeracion de los documentos."),
                                read.detail());
}
}  // namespace

dv::Result<bool> documentStored(QSqlDatabase db, const DocumentKind& kind, qint64 number) {
    const auto v = dv::sqlValue(
        db, QStringLiteral("SELECT 1 FROM %1 WHERE COD_FACTV = ?").arg(quoted(kind.headerTable)), {number});
    if (!v) return numbersNotRead(v.outcome());
    // The lookup's optional is set when any header row has that number.
    return v.value().has_value();
}

dv::Result<qint64> nextDocumentNumber(QSqlDatabase db, const DocumentKind& kind, const QString& fiscalYear,
                                      const QDate& today) {
    const QString header = quoted(kind.headerTable);
    // With no documents in the fiscal year, or a fiscal year that is not four digits, numbering
    // starts at today's year: on 2024-05-10 the candidate is 20240001, whatever fiscal year is
    // open.
    qint64 candidate = qint64(today.year()) * 10000 + 1;
    if (auto range = fiscalYearRange(fiscalYear)) {
        const auto top = dv::sqlValue(
            db, QStringLiteral("SELECT MAX(COD_FACTV) FROM %1 WHERE FECHA >= ? AND FECHA < ?").arg(header),
            {range->first, range->second});
        if (!top) return numbersNotRead(top.outcome());
        // MAX over no rows is NULL, which keeps the starting candidate; a year whose highest is
        // 20240037 gives 20240038.
        if (top.value() && !top.value()->isNull()) candidate = top.value()->toLongLong() + 1;
    }
    // The rule above can name a number another year already holds (working
    // on last year, or a year whose sequence ran into the next): continue
    // that year's sequence instead. Each round moves strictly upwards.
    for (;;) {
        const auto taken = documentStored(db, kind, candidate);
        if (!taken) return taken.outcome();
        if (!*taken) return candidate;
        // first is the start of the candidate's own year block: 20240038 gives 20240000, so the
        // block's highest is searched between 20240000 and 20249999.
        const qint64 first = (candidate / 10000) * 10000;
        const auto top = dv::sqlValue(
            db,
            QStringLiteral("SELECT MAX(COD_FACTV) FROM %1 WHERE COD_FACTV >= ? AND COD_FACTV <= ?")
                .arg(header),
            {first, first + 9999});
        if (!top) return numbersNotRead(top.outcome());
        const qint64 highest =
            (top.value() && !top.value()->isNull()) ? top.value()->toLongLong() : candidate;
        // A taken candidate means the block's highest is at least the candidate; qMax also covers
        // a NULL read, so each round rises by at least one. Example: block highest 20240050 gives
        // 20240051, checked again.
        candidate = qMax(candidate, highest) + 1;
    }
}

// ---- Storing a header -------------------------------------------------------

dv::Outcome storeDocumentHeader(QSqlDatabase db, const DocumentKind& kind, const DocumentHeader& h,
                                qint64 linesNumber, bool isNew) {
    return dv::inTransaction(db, [&]() -> dv::Outcome {
        const QString header = quoted(kind.headerTable);
        // renumbered means the header's number differs from the number its lines still carry,
        // which is also the stored header's number when modifying.
        const bool renumbered = h.number != linesNumber;
        // An existing document that keeps its number skips the check, since it would find itself.
        const auto taken =
            (isNew || renumbered) ? documentStored(db, kind, h.number) : dv::Result<bool>(false);
        if (!taken) return taken.outcome();
        if (*taken) {
            return dv::Outcome::failure(
                StoreRefusal::NumberInUse,
                QStringLiteral("Ya existe un documento con el numero %1. Escriba otro numero.")
                    .arg(h.number));
        }
        dv::SqlResult r;
        if (isNew) {
            r = dv::sqlExec(
                db,
                QStringLiteral("INSERT INTO %1 (COD_FACTV, FECHA, CLIENTE, TIPO, FORMA_PAGO, OBSER) "
                               "VALUES (?, ?, ?, ?, ?, ?)")
                    .arg(header),
                {h.number, h.fecha, h.cliente, h.tipo, h.formaPago, h.obser});
        } else {
            r = dv::sqlExec(db,
                            QStringLiteral("UPDATE %1 SET COD_FACTV = ?, FECHA = ?, CLIENTE = ?, TIPO = ?, "
                                           "FORMA_PAGO = ?, OBSER = ? WHERE COD_FACTV = ?")
                                .arg(header),
                            {h.number, h.fecha, h.cliente, h.tipo, h.formaPago, h.obser, linesNumber});
            // The update finds the header by its old number; zero rows means it was deleted
            // meanwhile, and that is reported as a failure.
            if (r.ok && r.rowsAffected == 0) {
                r.ok = false;
                r.error = QStringLiteral("El documento ya no existe");
            }
        }
        if (r.ok && renumbered) {
            // This must run before the lines are renumbered: its subquery finds the document's
            // lines by their old COD_ART. Only units whose CPER_NS is the old number and whose
            // IDPER_NS is one of these lines move.
            if (kind.isInvoice()) {
                // Units sold on these lines point at the invoice by its number.
                r = dv::sqlExec(
                    db,
                    QStringLiteral("UPDATE T_NSerie SET CPER_NS = ? WHERE CPER_NS = ? AND IDPER_NS IN "
                                   "(SELECT ID FROM %1 WHERE COD_ART = ?)")
                        .arg(quoted(kind.lineTable)),
                    {h.number, linesNumber, linesNumber});
            }
            // The lines then take the new number, keeping them attached to the renumbered header.
            if (r.ok) {
                r = dv::sqlExec(
                    db,
                    QStringLiteral("UPDATE %1 SET COD_ART = ? WHERE COD_ART = ?").arg(quoted(kind.lineTable)),
                    {h.number, linesNumber});
            }
        }
        if (!r.ok)
            return dv::Outcome::failure(
                QStringLiteral("No se ha podido guardar el documento %1.").arg(h.number), r.error);
        return {};
    });
}

// ---- Deleting ---------------------------------------------------------------

dv::Outcome deleteDocument(QSqlDatabase db, const DocumentKind& kind, qint64 number, bool giveStockBack) {
    return dv::inTransaction(db, [&]() -> dv::Outcome {
        // The stock is given back before the lines are deleted, because the lines are what tell
        // how much each one took.
        if (giveStockBack) {
            const auto linesRead =
                dv::sqlRecords(db,
                               QStringLiteral("SELECT REF, UNID, STOCK_TAKEN FROM %1 WHERE COD_ART = ?")
                                   .arg(quoted(kind.lineTable)),
                               {number});
            if (!linesRead) return dv::Outcome::failure(dv::cause(linesRead.outcome()));
            const QList<QSqlRecord>& lines = *linesRead;
            for (const QSqlRecord& line : lines) {
                // The same movement as deleting the line in the editor: exactly
                // what the line took goes back.
                const auto back =
                    moveLineStock(db, line.value(0).toString(), takenBy(line, kind), QString(), 0);
                if (!back) return dv::Outcome::failure(dv::cause(back.outcome()));
            }
        }
        // Lines go before the header; a number with no stored document deletes nothing and still
        // succeeds, since no row count is checked.
        auto r = dv::sqlExec(
            db, QStringLiteral("DELETE FROM %1 WHERE COD_ART = ?").arg(quoted(kind.lineTable)), {number});
        if (!r.ok) return dv::Outcome::failure(r.error);
        r = dv::sqlExec(
            db, QStringLiteral("DELETE FROM %1 WHERE COD_FACTV = ?").arg(quoted(kind.headerTable)), {number});
        if (!r.ok) return dv::Outcome::failure(r.error);
        return {};
    });
}

// ---- Formats ----------------------------------------------------------------

QString priceFormat(int decimales) {
    // Pattern by decimal count: 0 and 1 both give whole numbers, 3 and 4 their own places, and any
    // other count, including 2, negatives or more than 4, gives two decimals.
    switch (decimales) {
        case 0:
        case 1:  // whole numbers, as with none
            return QStringLiteral("###,##0");
        case 3:
            return QStringLiteral("###,##0.000");
        case 4:
            return QStringLiteral("###,##0.0000");
        default:
            return QStringLiteral("###,##0.00");
    }
}

}  // namespace dunvar
