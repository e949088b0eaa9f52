/*
 * Checks, stores and deletes single journal lines in a fiscal year's table and reads the sums the
 * journal window shows beside them. Every function first checks the table name with
 * isJournalTableName, because that name is pasted into the SQL text, while typed values and
 * numbers are bound as parameters. Amounts read back pass through centsOf, so sums compare at cent
 * precision. Writes run inside dv::inTransaction; reads that only feed on-screen hints return
 * empty instead of a failure.
 */
#include "journal/JournalEntries.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

#include "platform/Database.h"
#include "platform/Spanish.h"
#include "platform/Transaction.h"
#include "shell/Configuracion.h"

namespace dunvar {

namespace {

// A NULL result, as SUM gives over no rows, is no amount at all; any other value becomes Money
// rounded to cents before it is compared.
std::optional<dv::Money> centsOf(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return std::nullopt;
    return dv::Money::fromDouble(v.toDouble()).roundedToCents();
}

QString noTableMessage(const QString& table) {
    // mid(2) drops the "T_" prefix so the message names the year.
    return QStringLiteral("No existe el libro diario del ejercicio %1.").arg(table.mid(2));
}

// An amount box: empty is 0; otherwise a Spanish amount ("1.234,56",
// "1.234,56 €", "12,5") or a number a program wrote ("12.5").
std::optional<dv::Money> typedAmount(const QString& text) {
    const QString t = text.trimmed();
    // A box holding only spaces counts as empty, so as 0, not as an error.
    if (t.isEmpty()) return dv::Money();
    return dv::Money::parse(t);
}

}  // namespace

bool journalTableReady(QSqlDatabase db, const QString& journalTable) {
    return isJournalTableName(journalTable) && dv::tableExists(db, journalTable);
}

dv::Result<std::optional<int>> highestEntry(QSqlDatabase db, const QString& journalTable) {
    if (!isJournalTableName(journalTable)) return dv::Outcome::failure(noTableMessage(journalTable));
    // Temporary rows (numbered -1) are no entry a user's line may join.
    const auto top =
        dv::sqlValue(db, QStringLiteral("SELECT MAX(Asiento) FROM %1 WHERE Asiento >= 1").arg(journalTable));
    if (!top) return dv::Outcome::failure(noTableMessage(journalTable), top.outcome().detail());
    // MAX over no rows still returns one row holding NULL: that is a year without entries, a
    // success carrying no number.
    if (!top->has_value() || (*top)->isNull()) return std::optional<int>();
    return std::optional<int>((*top)->toInt());
}

dv::Result<EntrySums> entrySums(QSqlDatabase db, const QString& journalTable, int entry) {
    EntrySums s;
    // A name that is no journal table gives empty sums as a success, without a query.
    if (!isJournalTableName(journalTable)) return s;
    const auto rows = dv::sqlRecords(
        db, QStringLiteral("SELECT SUM(Debe), SUM(Haber) FROM %1 WHERE Asiento = ?").arg(journalTable),
        {entry});
    if (!rows)
        return dv::Outcome::failure(QStringLiteral("No se pudo leer el asiento %1").arg(entry),
                                    rows.outcome().detail());
    if (rows->isEmpty()) return s;
    s.debe = centsOf(rows->first().value(0));
    s.haber = centsOf(rows->first().value(1));
    // A line holding only one side still makes the entry one with lines.
    if (s.debe || s.haber) {
        // So hasLines, which tests only debe, is true and balanced compares two values; e.g.
        // SUM(Debe) NULL with SUM(Haber) 50 becomes debit 0, credit 50.
        if (!s.debe) s.debe = dv::Money();
        if (!s.haber) s.haber = dv::Money();
    }
    return s;
}

NewLineEntry newLineEntry(QSqlDatabase db, const QString& journalTable) {
    NewLineEntry n;
    if (!isJournalTableName(journalTable)) return n;
    // One statement: the last entry and its sums (asked on every new line).
    if (!db.isValid() || !db.isOpen()) return n;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // When the year has no entry numbered 1 or more, the subquery is NULL and the aggregate still
    // returns one row with a NULL Asiento, which keeps the default entry 1; a failed query does
    // the same.
    if (!q.exec(QStringLiteral("SELECT Asiento, SUM(Debe), SUM(Haber) FROM %1 WHERE Asiento = "
                               "(SELECT MAX(Asiento) FROM %1 WHERE Asiento >= 1)")
                    .arg(journalTable)) ||
        !q.next() || q.value(0).isNull())
        return n;
    const int last = q.value(0).toInt();
    const dv::Money debe = centsOf(q.value(1)).value_or(dv::Money());
    const dv::Money haber = centsOf(q.value(2)).value_or(dv::Money());
    // E.g. last entry 7 with debit 100 and credit 100 balances, so the new line starts entry 8.
    if (debe == haber) {
        n.asiento = last + 1;
        return n;
    }
    n.asiento = last;
    n.joinsUnbalanced = true;
    // E.g. entry 7 with debit 150 and credit 100: the line joins 7 with faltaHaber 50 and
    // faltaDebe 0.
    if (debe > haber)
        n.faltaHaber = debe - haber;
    else
        n.faltaDebe = haber - debe;
    return n;
}

QString missingDataMessage() {
    return QStringLiteral("No estan introducidos todos los datos");
}
QString missingDataTitle() {
    return QStringLiteral("Error en entrada de datos");
}

dv::Result<qint64> saveJournalLine(QSqlDatabase db, const QString& journalTable, const JournalLineText& line,
                                   std::optional<qint64> id) {
    // All four boxes must hold more than spaces; the amounts may be empty.
    if (line.asiento.trimmed().isEmpty() || line.fecha.trimmed().isEmpty() ||
        line.cuenta.trimmed().isEmpty() || line.descripcion.trimmed().isEmpty())
        return dv::Result<qint64>::failure(missingDataMessage());
    const auto asiento = dv::toInt32(line.asiento.trimmed());
    // The round trip rejects any other spelling of the number, e.g. "007" would print back as "7",
    // so it fails.
    if (!asiento || QString::number(*asiento) != line.asiento.trimmed())
        return dv::Result<qint64>::failure(QStringLiteral("El asiento debe ser un numero entero."));
    const auto fecha = dv::parseDate(line.fecha.trimmed());
    if (!fecha) return dv::Result<qint64>::failure(QStringLiteral("La fecha no es correcta (dd/mm/aaaa)."));
    const QString cuenta = line.cuenta.trimmed();
    // The account is checked and stored trimmed; the description is measured and stored as typed.
    if (cuenta.size() > 9)
        return dv::Result<qint64>::failure(QStringLiteral("La cuenta no puede pasar de 9 caracteres."));
    if (line.descripcion.size() > 50)
        return dv::Result<qint64>::failure(QStringLiteral("La descripcion no puede pasar de 50 caracteres."));
    const auto debe = typedAmount(line.debe);
    const auto haber = typedAmount(line.haber);
    if (!debe || !haber)
        return dv::Result<qint64>::failure(QStringLiteral("El Debe y el Haber deben ser importes."));
    // The table is looked up only once every value is valid, so input errors are reported without
    // touching the database.
    if (!journalTableReady(db, journalTable))
        return dv::Result<qint64>::failure(noTableMessage(journalTable));

    // The date goes in as ISO text; amounts as the Money's variant form.
    const QVariantList values = {*asiento,         dv::isoDate(*fecha), cuenta,
                                 line.descripcion, debe->toVariant(),   haber->toVariant()};
    qint64 stored = 0;
    const dv::Outcome o = dv::inTransaction(db, [&]() -> dv::Outcome {
        dv::SqlResult r;
        if (id) {
            QVariantList params = values;
            params << *id;
            r = dv::sqlExec(
                db,
                QStringLiteral("UPDATE %1 SET Asiento = ?, Fecha = ?, Cuenta = ?, Descripcion = ?, "
                               "Debe = ?, Haber = ? WHERE ID = ?")
                    .arg(journalTable),
                params);
            // An UPDATE that matches no row means the line's ID is gone, reported as a failure
            // instead of a silent success.
            if (r.ok && r.rowsAffected == 0)
                return dv::Outcome::failure(QStringLiteral("La linea ya no existe en el libro diario."));
            stored = *id;
        } else {
            r = dv::sqlExec(
                db,
                QStringLiteral("INSERT INTO %1 (Asiento, Fecha, Cuenta, Descripcion, Debe, Haber) "
                               "VALUES (?, ?, ?, ?, ?, ?)")
                    .arg(journalTable),
                values);
            // The new ID comes from the driver's last insert id; stored is returned only when the
            // transaction succeeds.
            if (r.ok) stored = r.lastInsertId.toLongLong();
        }
        if (!r.ok) return dv::Outcome::failure(QStringLiteral("No se ha podido grabar la linea."), r.error);
        return {};
    });
    if (!o.ok()) return o;
    return stored;
}

dv::Outcome deleteJournalLine(QSqlDatabase db, const QString& journalTable, qint64 id) {
    if (!isJournalTableName(journalTable)) return dv::Outcome::failure(noTableMessage(journalTable));
    return dv::inTransaction(db, [&]() -> dv::Outcome {
        // Deleting an ID that no longer exists matches no row and still succeeds.
        const auto r = dv::sqlExec(db, QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(journalTable), {id});
        if (!r.ok) return dv::Outcome::failure(QStringLiteral("No se ha podido borrar la linea."), r.error);
        return {};
    });
}

dv::Result<int> deleteJournalEntry(QSqlDatabase db, const QString& journalTable, int entry) {
    if (!isJournalTableName(journalTable)) return dv::Result<int>::failure(noTableMessage(journalTable));
    int deleted = 0;
    const dv::Outcome o = dv::inTransaction(db, [&]() -> dv::Outcome {
        const auto r =
            dv::sqlExec(db, QStringLiteral("DELETE FROM %1 WHERE Asiento = ?").arg(journalTable), {entry});
        if (!r.ok) return dv::Outcome::failure(QStringLiteral("No se ha podido borrar el asiento."), r.error);
        // 0 when the entry had no line, still a success.
        deleted = r.rowsAffected;
        return {};
    });
    if (!o.ok()) return o;
    return deleted;
}

std::optional<dv::Money> accountBalance(QSqlDatabase db, const QString& journalTable,
                                        const QString& account) {
    if (!isJournalTableName(journalTable)) return std::nullopt;
    // Shown beside the line only: a failed read shows no balance.
    const auto v = dv::sqlValue(
        db, QStringLiteral("SELECT SUM(Debe - Haber) FROM %1 WHERE Cuenta = ?").arg(journalTable), {account});
    // A failed read or no row gives nothing; SUM over an account without lines is NULL, which
    // centsOf also turns into nothing.
    if (!v || !v.value()) return std::nullopt;
    return centsOf(*v.value());
}

std::optional<QString> entryFirstValue(QSqlDatabase db, const QString& journalTable, int entry,
                                       EntryField field) {
    if (!isJournalTableName(journalTable)) return std::nullopt;
    // Only these two fixed names ever reach the SQL text.
    const QString column =
        field == EntryField::Fecha ? QStringLiteral("Fecha") : QStringLiteral("Descripcion");
    // The first line saved, as the table keeps them.
    // Only offered for copying into a box: a failed read offers nothing.
    const auto found = dv::sqlValue(
        db,
        QStringLiteral("SELECT %2 FROM %1 WHERE Asiento = ? ORDER BY ID LIMIT 1").arg(journalTable, column),
        {entry});
    if (!found || !found.value()) return std::nullopt;
    const QString text = found.value()->toString();
    if (field == EntryField::Fecha) {
        const auto d = dv::parseDate(text);
        // A stored date that parses is shown as dd/mm/yyyy; other text comes back unchanged.
        return d ? dv::formatDate(*d) : text;
    }
    return text;
}

dv::Result<JournalTotals> journalTotals(QSqlDatabase db, const QString& journalTable) {
    JournalTotals t;
    if (!isJournalTableName(journalTable)) return t;
    const auto rows =
        dv::sqlRecords(db, QStringLiteral("SELECT SUM(Debe), SUM(Haber) FROM %1").arg(journalTable));
    // A read that succeeds but returns no row is a failure too, with no detail.
    if (!rows || rows->isEmpty())
        return dv::Outcome::failure(QStringLiteral("No se han podido leer los totales del libro diario."),
                                    rows ? QString() : rows.outcome().detail());
    t.debe = centsOf(rows->first().value(0)).value_or(dv::Money());
    t.haber = centsOf(rows->first().value(1)).value_or(dv::Money());
    // E.g. debit 500, credit 320 gives saldoDeudor 180; 300 against 320 gives saldoAcreedor 20;
    // equal totals leave both 0.
    const dv::Money saldo = t.debe - t.haber;
    if (saldo > dv::Money())
        t.saldoDeudor = saldo;
    else
        t.saldoAcreedor = -saldo;
    return t;
}

QDate proposedLineDate(const QDate& today, int fiscalYear) {
    // The first of the month serves only to learn that month's length in the fiscal year, e.g. day
    // 31 of a month that year gives 30 days becomes day 30.
    const QDate first(fiscalYear, today.month(), 1);
    return QDate(fiscalYear, today.month(), std::min(today.day(), first.daysInMonth()));
}

}  // namespace dunvar
