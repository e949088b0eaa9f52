/*
 * Holds the purchase-invoice rules apart from any window. Rate lines in T_ARTFACTCOMP point to
 * their invoice number through COD_ART, and header rows in T_FACTCOMPRAS are keyed by COD_FACTC. A
 * list query joins both with the suppliers. Lines can be stored before their header exists:
 * storePurchaseHeader then inserts the header and moves its lines to the final number, and
 * dropUnsavedInvoiceLines removes lines whose header was never stored. Sums are always computed in
 * SQL from the lines and never kept in the header. The file also covers the yearly numbering and
 * the data written into the invoice editor.
 */
#include "purchases/PurchaseInvoices.h"

#include "masterdata/PartyHandOff.h"
#include "platform/Database.h"
#include "platform/Spanish.h"
#include "platform/Transaction.h"

namespace dunvar {

namespace {

// Invoice numbers are the fiscal year times this span plus a sequence, so a year Y gives Y×10000+1
// up to Y×10000+9999.
constexpr qint64 kSequenceSpan = 10000;  // four-digit sequence after the year

// The five sums over the lines of alias l, under the names given.
QString sumColumns(const QStringList& names) {
    // The total adds VAT and surcharge and subtracts the withholding on each line before summing.
    const QStringList exprs = {
        QStringLiteral("SUM(l.BASE)"),
        QStringLiteral("SUM(l.C_IVA)"),
        QStringLiteral("SUM(l.C_RET)"),
        QStringLiteral("SUM(l.C_REFC)"),
        QStringLiteral("SUM(l.BASE + l.C_IVA - l.C_RET + l.C_REFC)"),
    };
    QStringList cols;
    // names pairs with the five sums by position, so it must hold at least five entries.
    for (int i = 0; i < exprs.size(); ++i) cols << exprs.at(i) + QStringLiteral(" AS ") + names.at(i);
    return cols.join(QStringLiteral(", "));
}

std::optional<double> percentOf(const QString& text) {
    // An empty percent reads as 0 and an unreadable one as nothing, which callers report as a
    // refusal.
    if (text.trimmed().isEmpty()) return 0.0;
    return dv::parseNumber(text.trimmed());
}

std::optional<dv::Money> moneyOf(const QString& text) {
    // An empty amount reads as zero money, an unreadable one as nothing.
    if (text.trimmed().isEmpty()) return dv::Money();
    return dv::Money::parse(text.trimmed());
}

QString text(const QSqlRecord& row, const QString& column) {
    const QVariant v = row.value(column);
    // NULL shows as an empty text.
    return v.isNull() ? QString() : v.toString();
}

}  // namespace

const QStringList& expenseTypes() {
    // Built once on the first call and shared by every later one.
    static const QStringList types = {
        QStringLiteral("Personal"),      QStringLiteral("S. Social"),     QStringLiteral("Compras"),
        QStringLiteral("Servicios"),     QStringLiteral("Ener. Agua"),    QStringLiteral("Alquileres"),
        QStringLiteral("Seguros"),       QStringLiteral("Trb. No Esta."), QStringLiteral("Int. G/Finan."),
        QStringLiteral("Ret. Imputab."),
    };
    return types;
}

// ---- Rate lines ---------------------------------------------------------------

dv::Money rateAmount(dv::Money base, double percent) {
    // The amount is rounded to cents after the percent is taken, so each line holds whole cents
    // before any sum.
    return base.percent(percent).roundedToCents();
}

QString rateAmountText(dv::Money amount) {
    return amount.toCurrency(2);
}

// Nothing when either text cannot be read; an empty base counts as zero and an empty percent as 0.
std::optional<QString> computedAmountText(const QString& baseText, const QString& percentText) {
    const auto base = moneyOf(baseText);
    const auto percent = percentOf(percentText);
    if (!base || !percent) return std::nullopt;
    return rateAmountText(rateAmount(*base, *percent));
}

// Needs exactly seven texts, in this order: base, VAT percent, VAT amount, withholding percent,
// withholding amount, surcharge percent, surcharge amount.
dv::Result<RateLine> rateLineFromTexts(const QStringList& t) {
    if (t.size() != 7) return dv::Result<RateLine>::failure(QStringLiteral("Linea incompleta"));
    const QStringList names = {
        QStringLiteral("La base imponible"),        QStringLiteral("El porcentaje de I.V.A."),
        QStringLiteral("La cantidad de I.V.A."),    QStringLiteral("El porcentaje de retencion"),
        QStringLiteral("La cantidad de retencion"), QStringLiteral("El porcentaje de R.E."),
        QStringLiteral("La cantidad de R.E.")};
    auto refused = [&](int i) {
        return dv::Result<RateLine>::failure(
            QStringLiteral("%1 (\"%2\") no es un numero.").arg(names.at(i), t.at(i)));
    };
    RateLine line;
    // The two pointer tables are filled at opposite indexes. Even indexes are amounts and odd ones
    // percents, so exactly one pointer is set for each of the seven texts.
    dv::Money* amounts[] = {&line.base, nullptr, &line.cIva, nullptr, &line.cRet, nullptr, &line.cRefc};
    double* percents[] = {nullptr, &line.iva, nullptr, &line.ret, nullptr, &line.refc, nullptr};
    for (int i = 0; i < 7; ++i) {
        if (amounts[i]) {
            const auto m = moneyOf(t.at(i));
            // The first text that cannot be read stops the parse. The refusal names the field and
            // quotes the text, so a VAT percent of "x" is refused as that percent with "x".
            if (!m) return refused(i);
            *amounts[i] = *m;
        } else {
            const auto p = percentOf(t.at(i));
            if (!p) return refused(i);
            *percents[i] = *p;
        }
    }
    return line;
}

dv::Result<qint64> storeRateLine(QSqlDatabase db, qint64 invoice, const RateLine& line,
                                 std::optional<qint64> rowid) {
    // The values follow the column order that both statements below use.
    const QVariantList values = {line.base.toVariant(), line.iva,  line.cIva.toVariant(), line.ret,
                                 line.cRet.toVariant(), line.refc, line.cRefc.toVariant()};
    qint64 id = 0;
    const dv::Outcome o = dv::inTransaction(db, [&]() -> dv::Outcome {
        dv::SqlResult r;
        if (rowid) {
            r = dv::sqlExec(db,
                            QStringLiteral("UPDATE T_ARTFACTCOMP SET BASE = ?, IVA = ?, C_IVA = ?, RET = ?, "
                                           "C_RET = ?, REFC = ?, C_REFC = ? WHERE rowid = ?"),
                            values + QVariantList{*rowid});
            // An update that touches no row means the line is gone. A failed statement is reported
            // below instead, with its error.
            if (r.ok && r.rowsAffected == 0)
                return dv::Outcome::failure(QStringLiteral("La linea ya no existe."));
            id = *rowid;
        } else {
            r = dv::sqlExec(
                db,
                QStringLiteral("INSERT INTO T_ARTFACTCOMP (COD_ART, BASE, IVA, C_IVA, RET, C_RET, "
                               "REFC, C_REFC) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                QVariantList{invoice} + values);
            // A new line's id is the rowid the insert gave. rateLinesQuery returns it as ID_LINEA,
            // and later updates and deletes use it.
            id = r.lastInsertId.toLongLong();
        }
        if (!r.ok) return dv::Outcome::failure(QStringLiteral("No se ha podido guardar la linea."), r.error);
        return {};
    });
    // On failure the id is dropped and the caller gets only the outcome.
    if (!o) return o;
    return id;
}

dv::Outcome deleteRateLine(QSqlDatabase db, qint64 rowid) {
    return dv::inTransaction(db, [&]() -> dv::Outcome {
        const auto r = dv::sqlExec(db, QStringLiteral("DELETE FROM T_ARTFACTCOMP WHERE rowid = ?"), {rowid});
        if (!r.ok) return dv::Outcome::failure(QStringLiteral("No se ha podido borrar la linea."), r.error);
        return {};
    });
}

BoundQuery rateLinesQuery(qint64 invoice) {
    // Lines come back in rowid order, and the same rowid is exposed as ID_LINEA for storeRateLine
    // and deleteRateLine.
    return {QStringLiteral("SELECT rowid AS ID_LINEA, * FROM T_ARTFACTCOMP WHERE COD_ART = ? ORDER BY rowid"),
            {invoice}};
}

// ---- Sums -------------------------------------------------------------------

BoundQuery invoiceSumsQuery(qint64 invoice) {
    // One row of sums for one invoice. With no lines, each SQL SUM is NULL, which sumText shows as
    // empty.
    return {QStringLiteral("SELECT %1 FROM T_ARTFACTCOMP l WHERE l.COD_ART = ?")
                .arg(sumColumns({QStringLiteral("S_BASE"), QStringLiteral("S_IVA"), QStringLiteral("S_RET"),
                                 QStringLiteral("S_REFC"), QStringLiteral("TOTAL_ART")})),
            {invoice}};
}

QString sumText(const QVariant& sum) {
    // Both a value missing from the row and a NULL sum show as empty text.
    if (!sum.isValid() || sum.isNull()) return QString();
    return dv::Money::fromVariant(sum).toString(2);
}

// ---- The list -----------------------------------------------------------------

const QStringList& purchaseListColumns() {
    // Positions 4 to 8 are the five sums, in the order sumColumns produces them; purchaseListQuery
    // takes them with mid(4, 5).
    static const QStringList columns = {
        QStringLiteral("COD_FACTC"), QStringLiteral("FECHA"),  QStringLiteral("NOMBRE"),
        QStringLiteral("DNI"),       QStringLiteral("S_BASE"), QStringLiteral("S_IVA"),
        QStringLiteral("S_RET"),     QStringLiteral("S_REFC"), QStringLiteral("S_TOTAL"),
        QStringLiteral("GASTO"),     QStringLiteral("OBRA"),   QStringLiteral("NFACT"),
    };
    return columns;
}

BoundQuery purchaseListQuery(ListFilter filter, const QString& value) {
    const QStringList& c = purchaseListColumns();
    // The filter's condition works on the header's date and the supplier's name.
    const ListCondition cond =
        listCondition(filter, value, QStringLiteral("h.FECHA"), QStringLiteral("p.NOMBRE"));
    // As in the sales list: with a date range, "+h.COD_FACTC" leaves the
    // choice of index to the date.
    const QString group = cond.dateRange ? QStringLiteral("+h.COD_FACTC") : QStringLiteral("h.COD_FACTC");
    // Both joins are LEFT, so an invoice without a known supplier or without lines still shows,
    // once per header, with NULL sums when it has no lines.
    const QString sql = QStringLiteral(
                            "SELECT h.COD_FACTC, h.FECHA, p.NOMBRE, p.DNI, %1, h.GASTO, h.OBRA, h.NFACT "
                            "FROM T_FACTCOMPRAS h LEFT JOIN T_Proveedores p ON p.COD_PRO = h.PROVEEDOR "
                            "LEFT JOIN T_ARTFACTCOMP l ON l.COD_ART = h.COD_FACTC "
                            "WHERE %2 GROUP BY %3 ORDER BY %3")
                            .arg(sumColumns(c.mid(4, 5)), cond.where, group);
    return {sql, cond.params};
}

// ---- Numbers ------------------------------------------------------------------

dv::Result<bool> purchaseStored(QSqlDatabase db, qint64 number) {
    // Any row at all means the number is stored; the selected value itself is not used.
    const auto v =
        dv::sqlValue(db, QStringLiteral("SELECT 1 FROM T_FACTCOMPRAS WHERE COD_FACTC = ?"), {number});
    if (!v)
        return dv::Outcome::failure(QStringLiteral("No se ha podido leer la numeracion de facturas."),
                                    v.outcome().detail());
    return v.value().has_value();
}

dv::Result<qint64> nextPurchaseNumber(QSqlDatabase db, const QString& fiscalYear) {
    // The fiscal year is used here only as a test that it is a year before numbering.
    if (!fiscalYearRange(fiscalYear))
        return dv::Result<qint64>::failure(
            QStringLiteral("El ejercicio \"%1\" no es un año: no se puede numerar la factura.")
                .arg(fiscalYear));
    // first is the year's base, with sequence 0000, and last is the year's 9999th number.
    const qint64 first = fiscalYear.toLongLong() * kSequenceSpan;
    const qint64 last = first + kSequenceSpan - 1;
    // Stray lines count too, so that a new invoice never takes lines that
    // belong to no invoice of its own.
    const auto rowsRead = dv::sqlRecords(
        db,
        QStringLiteral("SELECT MAX(n) FROM (SELECT MAX(COD_FACTC) AS n FROM T_FACTCOMPRAS WHERE COD_FACTC "
                       "BETWEEN ? AND ? UNION ALL SELECT MAX(COD_ART) FROM T_ARTFACTCOMP WHERE COD_ART "
                       "BETWEEN ? AND ?)"),
        {first, last, first, last});
    if (!rowsRead)
        return dv::Result<qint64>::failure(QStringLiteral("No se ha podido leer la numeracion de facturas."),
                                           dv::cause(rowsRead.outcome()));
    const QList<QSqlRecord>& rows = *rowsRead;
    // An empty result and a NULL MAX, meaning nothing yet in the year, both give sequence 0001.
    const QVariant top = rows.isEmpty() ? QVariant() : rows.first().value(0);
    if (top.isNull()) return first + 1;
    // Once the top reaches the year's last number, numbering stops instead of running into the
    // next year's range.
    if (top.toLongLong() >= last)
        return dv::Result<qint64>::failure(
            QStringLiteral("Ya se han usado los 9999 numeros de factura de compras del año %1.")
                .arg(fiscalYear));
    return top.toLongLong() + 1;
}

// ---- Headers --------------------------------------------------------------------

dv::Outcome storePurchaseHeader(QSqlDatabase db, const PurchaseHeader& h, qint64 linesNumber, bool isNew) {
    // The number and date are checked before any transaction is opened.
    if (h.number <= 0) return dv::Outcome::failure(QStringLiteral("El numero de factura no es correcto."));
    if (!h.fecha.isValid())
        return dv::Outcome::failure(QStringLiteral("La fecha de la factura no es correcta."));
    // A stored invoice keeps its number, so its lines number must equal the header's number.
    if (!isNew && h.number != linesNumber)
        return dv::Outcome::failure(
            QStringLiteral("El numero de una factura ya guardada no se puede cambiar (es el %1).")
                .arg(linesNumber));
    // An empty NFACT or GASTO is stored as NULL, and the date in ISO form.
    const QVariantList values = {dv::isoDate(h.fecha), h.proveedor,
                                 h.nfact.isEmpty() ? QVariant() : QVariant(h.nfact),
                                 h.gasto.isEmpty() ? QVariant() : QVariant(h.gasto)};
    const QString failed = QStringLiteral("No se ha podido guardar la factura %1.").arg(h.number);
    return dv::inTransaction(db, [&]() -> dv::Outcome {
        if (!isNew) {
            const auto r = dv::sqlExec(
                db,
                QStringLiteral("UPDATE T_FACTCOMPRAS SET FECHA = ?, PROVEEDOR = ?, NFACT = ?, GASTO = ? "
                               "WHERE COD_FACTC = ?"),
                values + QVariantList{h.number});
            if (!r.ok) return dv::Outcome::failure(failed, r.error);
            // No updated row means the invoice was deleted after it was opened.
            if (r.rowsAffected == 0)
                return dv::Outcome::failure(QStringLiteral("La factura %1 ya no existe.").arg(h.number));
            return {};
        }
        // The taken check runs inside the same transaction as the insert that follows it.
        const auto taken = purchaseStored(db, h.number);
        if (!taken) return taken.outcome();
        if (*taken)
            return dv::Outcome::failure(
                QStringLiteral("Ya existe una factura de compras con el numero %1. Escriba otro numero.")
                    .arg(h.number));
        auto r = dv::sqlExec(
            db,
            QStringLiteral("INSERT INTO T_FACTCOMPRAS (COD_FACTC, FECHA, PROVEEDOR, NFACT, GASTO) "
                           "VALUES (?, ?, ?, ?, ?)"),
            QVariantList{h.number} + values);
        if (!r.ok) return dv::Outcome::failure(failed, r.error);
        // Lines written under a provisional number move to the final one: if the lines were stored
        // under N and the user typed M, every COD_ART of N becomes M.
        if (h.number != linesNumber) {
            r = dv::sqlExec(db, QStringLiteral("UPDATE T_ARTFACTCOMP SET COD_ART = ? WHERE COD_ART = ?"),
                            {h.number, linesNumber});
            if (!r.ok) return dv::Outcome::failure(failed, r.error);
        }
        return {};
    });
}

dv::Outcome dropUnsavedInvoiceLines(QSqlDatabase db, qint64 number) {
    return dv::inTransaction(db, [&]() -> dv::Outcome {
        // Lines are removed only when no header has that number, so dropping an unsaved invoice
        // cannot touch the lines of a stored one.
        const auto r =
            dv::sqlExec(db,
                        QStringLiteral("DELETE FROM T_ARTFACTCOMP WHERE COD_ART = ? AND NOT EXISTS "
                                       "(SELECT 1 FROM T_FACTCOMPRAS WHERE COD_FACTC = ?)"),
                        {number, number});
        if (!r.ok)
            return dv::Outcome::failure(
                QStringLiteral("No se han podido quitar las lineas de la factura %1.").arg(number), r.error);
        return {};
    });
}

dv::Outcome deletePurchaseInvoice(QSqlDatabase db, qint64 number) {
    return dv::inTransaction(db, [&]() -> dv::Outcome {
        const QString failed =
            QStringLiteral("No se ha podido borrar el registro numero %1: nada ha cambiado.").arg(number);
        // Lines go first and the header second, in one transaction; the failure message tells the
        // user that nothing changed.
        auto r = dv::sqlExec(db, QStringLiteral("DELETE FROM T_ARTFACTCOMP WHERE COD_ART = ?"), {number});
        if (!r.ok) return dv::Outcome::failure(failed, r.error);
        r = dv::sqlExec(db, QStringLiteral("DELETE FROM T_FACTCOMPRAS WHERE COD_FACTC = ?"), {number});
        if (!r.ok) return dv::Outcome::failure(failed, r.error);
        return {};
    });
}

// ---- Hand-offs ------------------------------------------------------------------

QList<HandOffWrite> supplierIntoPurchase(const QSqlRecord& row) {
    // Each write names the invoice editor window and one of its parts by name.
    const QString editor = QStringLiteral("FrmFactComp");
    QList<HandOffWrite> w;
    // Supplier columns 1 to 5 go to TxtCliente_1 to TxtCliente_5 in order.
    for (int i = 1; i <= 5; ++i)
        w << textWrite(editor, QStringLiteral("TxtCliente_%1").arg(i), fieldText(row, i));
    // The supplier table keeps its account at 9 and its expense account at 12.
    w << textWrite(editor, QStringLiteral("TxtCliente_6"), fieldText(row, 9))
      << HandOffWrite{editor, QStringLiteral("ADO_Facturas"), HandOffWrite::Kind::RowField, row.value(0), 2}
      << textWrite(editor, QStringLiteral("TxtCliente_8"), fieldText(row, 12));
    w << surchargeWrites(editor, row);
    w << HandOffWrite{editor, QStringLiteral("ValidoParaModificar"), HandOffWrite::Kind::Flag, true};
    return w;
}

BookEntryDraft purchaseBookEntry(const QSqlRecord& row) {
    BookEntryDraft d;
    // A row counts only when it has an invoice number. An empty row gives a draft with no
    // description and no expense.
    const bool hasRow = !row.isEmpty() && !row.value(QStringLiteral("COD_FACTC")).isNull();
    if (hasRow)
        d.description = QStringLiteral("FACTURA Nº ") + text(row, QStringLiteral("NFACT")) +
                        QStringLiteral(" - ") + text(row, QStringLiteral("NOMBRE"));
    // A purchase always books its income as the text 0.
    d.income = QStringLiteral("0");
    const QVariant total = hasRow ? row.value(QStringLiteral("S_TOTAL")) : QVariant();
    // The expense is the listed total as plain text with two decimals. A NULL total, as for an
    // invoice with no lines, leaves it unset.
    if (total.isValid() && !total.isNull()) d.expense = dv::Money::fromVariant(total).toPlainText(2);
    return d;
}

}  // namespace dunvar
