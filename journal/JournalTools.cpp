/*
 * Works on a year's journal table through SQL: per-account balances, checks of accounts against
 * the chart, the writing of generated lines, renumbering of entries and the search for the first
 * unbalanced entry. Each function checks the table name, or calls journalTableReady, before
 * putting the name into the SQL text. Database errors become Outcome failures with a Spanish
 * message and the database's words as detail. Amount sums go through dv::exactSum and
 * dv::moneyFromExactSum rather than adding the amounts as they are read. Renumbering runs in its
 * own transaction, while insertGeneratedLines leaves transactions to its caller.
 */
#include "journal/JournalTools.h"

#include <QSqlRecord>

#include "journal/JournalEntries.h"
#include "platform/Database.h"
#include "platform/MoneySql.h"
#include "platform/Spanish.h"
#include "platform/Transaction.h"
#include "shell/Configuracion.h"

namespace dunvar {

std::optional<int> journalYear(const QString& journalTable) {
    if (!isJournalTableName(journalTable)) return std::nullopt;
    // Takes the last four characters as the year, e.g. "T_2031" gives 2031; this holds only
    // because the name passed the check above.
    return journalTable.right(4).toInt();
}

QString noJournalTableMessage(const QString& journalTable) {
    // mid(2) drops the leading "T_", so "T_2031" shows as "2031".
    return QStringLiteral("No existe el libro diario del ejercicio %1.").arg(journalTable.mid(2));
}

dv::Result<QList<AccountBalance>> accountBalances(QSqlDatabase db, const QString& journalTable,
                                                  const QString& lineFilter, const QVariantList& params) {
    if (!isJournalTableName(journalTable))
        return dv::Result<QList<AccountBalance>>::failure(noJournalTableMessage(journalTable));
    const auto rowsRead =
        dv::sqlRecords(db,
                       QStringLiteral("SELECT j.Cuenta, %2 - %3, EXISTS (SELECT 1 FROM T_Cuentas c WHERE "
                                      "c.COD_CUENTA = j.Cuenta) FROM %1 j WHERE %4 GROUP BY j.Cuenta "
                                      "ORDER BY j.Cuenta")
                           .arg(journalTable, dv::exactSum(QStringLiteral("j.Debe")),
                                dv::exactSum(QStringLiteral("j.Haber")), lineFilter),
                       params);
    if (!rowsRead) return journalNotRead(dv::cause(rowsRead.outcome()));
    const QList<QSqlRecord>& rows = *rowsRead;
    QList<AccountBalance> out;
    for (const QSqlRecord& r : rows) {
        const dv::Money saldo = dv::moneyFromExactSum(r.value(1));
        // Accounts whose lines cancel out are left out, e.g. a debit of 500 against a credit of
        // 500.
        if (saldo.isZero()) continue;
        out.append({r.value(0).toString(), saldo, r.value(2).toInt() != 0});
    }
    return out;
}

dv::Outcome journalNotRead(const QString& detail) {
    return dv::Outcome::failure(QStringLiteral("No se ha podido leer el libro diario."), detail);
}

dv::Result<QStringList> accountsMissingFromChart(QSqlDatabase db, const QStringList& accounts) {
    QStringList missing;
    for (const QString& a : accounts) {
        // One query per account; a query that returns no row means the account is missing. An
        // account given twice is checked, and listed, twice.
        const auto found =
            dv::sqlValue(db, QStringLiteral("SELECT 1 FROM T_Cuentas WHERE COD_CUENTA = ?"), {a});
        if (!found)
            return dv::Outcome::failure(QStringLiteral("No se ha podido leer el plan contable."),
                                        found.outcome().detail());
        if (!found.value()) missing << a;
    }
    return missing;
}

dv::Outcome insertGeneratedLines(QSqlDatabase db, const QString& journalTable,
                                 const QList<GeneratedLine>& lines) {
    if (!isJournalTableName(journalTable)) return dv::Outcome::failure(noJournalTableMessage(journalTable));
    const QString insert = QStringLiteral(
                               "INSERT INTO %1 (Asiento, Fecha, Cuenta, Descripcion, Debe, Haber) "
                               "VALUES (?, ?, ?, ?, ?, ?)")
                               .arg(journalTable);
    for (const GeneratedLine& l : lines) {
        // Lines are written as given, with no balance check and no entry numbering; the date goes
        // in as ISO text.
        const auto r = dv::sqlExec(db, insert,
                                   {l.asiento, dv::isoDate(l.fecha), l.cuenta, l.descripcion,
                                    l.debe.toVariant(), l.haber.toVariant()});
        if (!r.ok)
            return dv::Outcome::failure(
                QStringLiteral("No se ha podido grabar una linea en el libro diario."), r.error);
    }
    return {};
}

QString noRenumberingDataMessage() {
    return QStringLiteral("No hay datos que reorganizar.");
}

dv::Result<Renumbering> renumberEntries(QSqlDatabase db, const QString& journalTable) {
    if (!journalTableReady(db, journalTable))
        return dv::Result<Renumbering>::failure(noJournalTableMessage(journalTable));
    Renumbering done;
    // Lines with no number and the temporary row -1 are kept out of both the count and the update.
    const QString entries = QStringLiteral("Asiento IS NOT NULL AND Asiento <> -1");
    const dv::Outcome o = dv::inTransaction(
        db,
        [&]() -> dv::Outcome {
            const auto count = dv::sqlValue(
                db,
                QStringLiteral("SELECT COUNT(DISTINCT Asiento) FROM %1 WHERE %2").arg(journalTable, entries));
            if (!count.ok()) return journalNotRead(count.outcome().detail());
            // A missing count is taken as 0, and a year with no numbered entry succeeds with both
            // counts at 0.
            done.entries = count.value() ? count.value()->toInt() : 0;
            if (done.entries == 0) return {};
            // One statement: the new numbers are worked out from the old ones
            // before any line changes, so entries never run into each other.
            const auto r = dv::sqlExec(
                db,
                QStringLiteral("UPDATE %1 SET Asiento = m.Nuevo FROM (SELECT Asiento AS Viejo, "
                               "ROW_NUMBER() OVER (ORDER BY MIN(Fecha), Asiento) AS Nuevo FROM %1 WHERE %2 "
                               "GROUP BY Asiento) AS m WHERE %1.Asiento = m.Viejo AND m.Viejo <> m.Nuevo")
                    .arg(journalTable, entries));
            if (!r.ok)
                return dv::Outcome::failure(QStringLiteral("No se han podido renumerar los asientos."),
                                            r.error);
            // Only lines whose number actually changed are updated, so entries already in place
            // add nothing to changedLines.
            done.changedLines = r.rowsAffected;
            return {};
        },
        dv::TransactionMode::Immediate);
    if (!o.ok()) return o;
    return done;
}

dv::Result<UnbalancedSearch> findUnbalancedEntry(QSqlDatabase db, const QString& journalTable,
                                                 int fromEntry) {
    if (!journalTableReady(db, journalTable))
        return dv::Result<UnbalancedSearch>::failure(noJournalTableMessage(journalTable));
    UnbalancedSearch s;
    // The existence check comes first, so "no entry from here on" stays distinct from "every entry
    // balances".
    const auto any = dv::sqlValue(
        db, QStringLiteral("SELECT 1 FROM %1 WHERE Asiento >= ? LIMIT 1").arg(journalTable), {fromEntry});
    if (!any.ok()) return journalNotRead(any.outcome().detail());
    s.anyEntry = any.value().has_value();
    if (!s.anyEntry) return s;
    // Lines are grouped by entry and compared by exact sums, lowest number first; from 10, if
    // entry 10 balances and entry 11 is off by 0.01, the result is 11.
    const auto first = dv::sqlValue(
        db,
        QStringLiteral("SELECT Asiento FROM %1 WHERE Asiento >= ? GROUP BY Asiento "
                       "HAVING %2 <> %3 ORDER BY Asiento LIMIT 1")
            .arg(journalTable, dv::exactSum(QStringLiteral("Debe")), dv::exactSum(QStringLiteral("Haber"))),
        {fromEntry});
    if (!first.ok()) return journalNotRead(first.outcome().detail());
    // With no row, unbalanced stays empty: every entry from fromEntry on balances.
    if (first.value()) s.unbalanced = first.value()->toInt();
    return s;
}

}  // namespace dunvar
