/*
 * Carries one year's balances into entry 1 of the next year. openNextYear derives the target table
 * with nextJournalTable. Inside one immediate transaction it then reads the lines through
 * openingLines, creates the table when missing, uses openingEntryStored on the new table to find
 * an earlier opening and either removes it or refuses, shifts the new year's entries when entry 1
 * is still taken, and inserts the lines. The YearOpening it fills records each step, and
 * describeOpening turns that record into the user's message.
 */
#include "journal/YearOpening.h"

#include <QDate>
#include <QSqlRecord>

#include "journal/JournalEntries.h"
#include "journal/JournalTools.h"
#include "journal/YearTables.h"
#include "platform/Database.h"
#include "platform/Transaction.h"
#include "shell/Configuracion.h"

namespace dunvar {

namespace {

// The opening lines of the year after `year`, from the balances of its
// table; refused when a balance cannot be carried or they do not balance.
dv::Result<QList<GeneratedLine>> openingLines(QSqlDatabase db, const QString& journalTable, int year,
                                              dv::Money& total) {
    // The temporary entry -1 is left out; in SQLite, IS NOT also keeps rows whose Asiento is NULL,
    // which a plain <> would drop.
    const auto balances = accountBalances(db, journalTable, QStringLiteral("j.Asiento IS NOT -1"));
    if (!balances.ok()) return balances.outcome();
    const QDate date(year + 1, 1, 1);
    QList<GeneratedLine> lines;
    QStringList unfit;
    dv::Money debe, haber;
    for (const AccountBalance& b : balances.value()) {
        // Every unfit account is collected before refusing, so the message lists all of them at
        // once; an empty code is shown as "(sin cuenta)".
        if (!b.inChart || b.cuenta.size() != 9) {
            unfit << (b.cuenta.isEmpty() ? QStringLiteral("(sin cuenta)") : b.cuenta);
            continue;
        }
        // The sign picks the side: a balance of 150 becomes a debit of 150, and one of -80 becomes
        // a credit of 80 (haber grows by 80); a zero balance takes the credit branch.
        if (b.saldo > dv::Money()) {
            lines.append({1, date, b.cuenta, kOpeningDescription, b.saldo, {}});
            debe += b.saldo;
        } else {
            lines.append({1, date, b.cuenta, kOpeningDescription, {}, -b.saldo});
            haber -= b.saldo;
        }
    }
    if (!unfit.isEmpty())
        return dv::Outcome::failure(
            QStringLiteral(
                "Estas cuentas tienen saldo en el ejercicio %1 pero no estan en el plan contable o no "
                "tienen 9 digitos: %2. Corrijalas antes de la apertura; no se ha grabado nada.")
                .arg(year)
                .arg(unfit.join(QStringLiteral(", "))));
    // Example: debits summing 1000 against credits of 990 refuse the whole opening, since entry 1
    // would not balance.
    if (debe != haber)
        return dv::Outcome::failure(
            QStringLiteral(
                "El ejercicio %1 no cuadra: los saldos deudores suman %2 y los acreedores %3. Busque el "
                "asiento descuadrado (Analisis de Descuadres) antes de la apertura; no se ha grabado "
                "nada.")
                .arg(year)
                .arg(debe.toCurrency(), haber.toCurrency()));
    total = debe;
    return lines;
}

}  // namespace

// Example: "T_2023" gives "T_2024"; year 9999 gives an empty name, so a five-digit year is never
// proposed.
QString nextJournalTable(const QString& journalTable) {
    const auto year = journalYear(journalTable);
    if (!year || *year >= 9999) return {};
    return QStringLiteral("T_%1").arg(*year + 1);
}

// A missing table answers false rather than failing, and only lines of entry 1 that carry
// kOpeningDescription count, so an ordinary entry numbered 1 is not taken for an opening.
dv::Result<bool> openingEntryStored(QSqlDatabase db, const QString& journalTable) {
    if (!journalTableReady(db, journalTable)) return false;
    const auto found = dv::sqlValue(
        db,
        QStringLiteral("SELECT 1 FROM %1 WHERE Asiento = 1 AND Descripcion = ? LIMIT 1").arg(journalTable),
        {kOpeningDescription});
    if (!found) return journalNotRead(found.outcome().detail());
    return found.value().has_value();
}

dv::Result<YearOpening> openNextYear(QSqlDatabase db, const QString& journalTable, bool replaceExisting) {
    const auto year = journalYear(journalTable);
    const QString next = nextJournalTable(journalTable);
    // Refused before the transaction starts, so nothing is read or written for a bad name or a
    // missing table.
    if (!year || next.isEmpty() || !journalTableReady(db, journalTable))
        return dv::Result<YearOpening>::failure(noJournalTableMessage(journalTable));
    YearOpening opening;
    opening.table = next;
    opening.year = *year + 1;

    const dv::Outcome o = dv::inTransaction(
        db,
        [&]() -> dv::Outcome {
            // Read inside the unit: the balances carried are the ones written.
            const auto lines = openingLines(db, journalTable, *year, opening.total);
            if (!lines.ok()) return lines.outcome();
            // createdTable is set only when this run made the table, so the message reports a
            // creation only on that run.
            if (!dv::tableExists(db, next)) {
                if (!Crear_Tabla_Ejercicio(db, next))
                    return dv::Outcome::failure(
                        QStringLiteral("No se ha podido crear el libro diario del ejercicio %1.")
                            .arg(opening.year));
                opening.createdTable = true;
            }
            const auto existing = openingEntryStored(db, next);
            if (!existing) return existing.outcome();
            if (*existing) {
                if (!replaceExisting)
                    return dv::Outcome::failure(
                        QStringLiteral("El ejercicio %1 ya tiene asiento de apertura: no se ha grabado nada.")
                            .arg(opening.year));
                // Only the lines marked as opening go; any other lines numbered 1 stay and are
                // moved up below.
                const auto r = dv::sqlExec(
                    db, QStringLiteral("DELETE FROM %1 WHERE Asiento = 1 AND Descripcion = ?").arg(next),
                    {kOpeningDescription});
                if (!r.ok)
                    return dv::Outcome::failure(
                        QStringLiteral("No se ha podido quitar la apertura anterior."), r.error);
                opening.replaced = true;
            }
            // With no balances the unit still commits what was done so far: a table just created
            // stays, and a replaced opening stays removed, with lines left at 0.
            if (lines->isEmpty()) return {};
            // Entry 1 is the opening's: the year's own entries make room.
            const auto first =
                dv::sqlValue(db, QStringLiteral("SELECT 1 FROM %1 WHERE Asiento = 1 LIMIT 1").arg(next));
            if (!first) return journalNotRead(first.outcome().detail());
            if (first.value()) {
                // Counted before the shift, for the message; entries below 1, such as the
                // temporary -1, are neither counted nor moved. Example: entries 1, 2 and 5 count 3
                // and become 2, 3 and 6.
                const auto count = dv::sqlValue(
                    db,
                    QStringLiteral("SELECT COUNT(DISTINCT Asiento) FROM %1 WHERE Asiento >= 1").arg(next));
                if (!count) return journalNotRead(count.outcome().detail());
                const auto moved = dv::sqlExec(
                    db, QStringLiteral("UPDATE %1 SET Asiento = Asiento + 1 WHERE Asiento >= 1").arg(next));
                if (!moved.ok)
                    return dv::Outcome::failure(
                        QStringLiteral("No se han podido mover los asientos del ejercicio %1.")
                            .arg(opening.year),
                        moved.error);
                opening.movedEntries = count.value().value_or(0).toInt();
            }
            // A failed insert returns its outcome, so the unit is not committed and the shift and
            // any deletion are undone with it.
            if (auto w = insertGeneratedLines(db, next, *lines); !w.ok()) return w;
            opening.lines = int(lines->size());
            return {};
        },
        dv::TransactionMode::Immediate);
    if (!o.ok()) return o;
    return opening;
}

// fromYear is the year whose balances were read, and o.year is the one opened. With no lines, only
// the creation note (if any) and the nothing-to-carry sentence are returned; otherwise the summary
// is followed by the replacement and renumbering notes when they apply, then the reminder to
// change year.
QString describeOpening(const YearOpening& o, int fromYear) {
    QStringList text;
    if (o.createdTable) text << QStringLiteral("Se ha creado el libro diario del ejercicio %1.").arg(o.year);
    if (o.lines == 0) {
        text << QStringLiteral(
                    "El ejercicio %1 no tiene saldos que trasladar: no se ha grabado el asiento de "
                    "apertura.")
                    .arg(fromYear);
        return text.join(QLatin1Char('\n'));
    }
    text << QStringLiteral(
                "Apertura del ejercicio %1 realizada: asiento 1, a fecha 01/01/%1, con %2 cuentas y %3 "
                "al Debe y al Haber.")
                .arg(o.year)
                .arg(o.lines)
                .arg(o.total.toCurrency());
    if (o.replaced) text << QStringLiteral("Sustituye a la apertura anterior.");
    if (o.movedEntries > 0)
        text << QStringLiteral("Los %1 asientos que ya tenia el ejercicio %2 pasan a numerarse desde el 2.")
                    .arg(o.movedEntries)
                    .arg(o.year);
    text << QStringLiteral("Para trabajar en el nuevo ejercicio use Cambio de Ejercicio.");
    return text.join(QLatin1Char('\n'));
}

}  // namespace dunvar
