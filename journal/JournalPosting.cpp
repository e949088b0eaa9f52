/*
 * Checks the rows of a posting sheet and writes them as one journal entry. Rows without a date are
 * skipped. Each dated row has its date, account length, description length and both amounts
 * checked, and the first bad row stops everything with a BadRow refusal. Sums are kept as exact
 * money, so an entry with no dated rows or one that does not balance is refused before the
 * database is touched. The entry number is read inside the same transaction function that inserts
 * the lines, so the number and the lines are handled as one unit.
 */
#include "journal/JournalPosting.h"

#include "journal/JournalEntries.h"
#include "platform/Database.h"
#include "platform/Money.h"
#include "platform/Spanish.h"
#include "shell/Configuracion.h"

namespace dunvar {

namespace {

// An amount box: empty is 0; otherwise a number as the user types it
// ("1.234,56", "12,5") or as a program writes it ("12.5").
std::optional<dv::Money> amountOf(const QString& text) {
    // Trimmed first, so a box holding only spaces counts as 0; any other text goes to the parse at
    // 2 decimals, and a text it cannot read gives no value.
    const QString t = text.trimmed();
    if (t.isEmpty()) return dv::Money();
    return dv::Money::parse(t, 2);
}

dv::Outcome badRow(int row, const QString& what) {
    // The message counts from 1 (index 0 reads "Linea 1"), while the detail keeps the zero-based
    // index as text for refusedRow to read back.
    return dv::Outcome::failure(PostingRefusal::BadRow, QStringLiteral("Linea %1: %2").arg(row + 1).arg(what),
                                QString::number(row));
}

}  // namespace

int refusedRow(const PostingResult& result) {
    return result.is(PostingRefusal::BadRow) ? result.outcome().detail().toInt() : -1;
}

PostingSums postingSums(const QList<PostingRow>& rows) {
    PostingSums sums;
    for (const PostingRow& row : rows) {
        // The same rule as postEntry uses for skipping rows, so these sums match what posting
        // would write.
        if (row.fecha.trimmed().isEmpty()) continue;
        // An unreadable amount adds nothing here; postEntry refuses the same row instead.
        sums.debe += amountOf(row.debe).value_or(dv::Money());
        sums.haber += amountOf(row.haber).value_or(dv::Money());
    }
    return sums;
}

dv::Result<int> nextEntryNumber(QSqlDatabase db, const QString& journalTable) {
    const auto highest = highestEntry(db, journalTable);
    if (!highest) return highest.outcome();
    // A failed read is passed on. Otherwise an empty table gives 0 + 1 = 1, and a highest entry of
    // 41 gives 42.
    return highest->value_or(0) + 1;
}

PostingResult postEntry(QSqlDatabase db, const QString& journalTable, const QList<PostingRow>& rows) {
    struct Line {
        QString fecha, cuenta, descripcion;
        dv::Money debe, haber;
    };
    QList<Line> lines;
    // Exact sums: the balance check never depends on binary fractions.
    dv::Money debe, haber;
    for (int i = 0; i < rows.size(); ++i) {
        const PostingRow& row = rows.at(i);
        // Skipped rows still advance i, so a refusal names the row's place on the sheet and not
        // its place among the dated rows.
        if (row.fecha.trimmed().isEmpty()) continue;
        const auto date = dv::parseDate(row.fecha.trimmed());
        if (!date) return badRow(i, QStringLiteral("la fecha no es correcta (dd/mm/aaaa)."));
        const QString account = row.cuenta.trimmed();
        // The account is trimmed before its length is checked; the description below is checked
        // and stored untrimmed.
        if (account.isEmpty() || account.size() > 9)
            return badRow(i, QStringLiteral("la cuenta debe tener entre 1 y 9 caracteres."));
        if (row.descripcion.size() > 50)
            return badRow(i, QStringLiteral("la descripcion no puede pasar de 50 caracteres."));
        const auto d = amountOf(row.debe);
        const auto h = amountOf(row.haber);
        if (!d || !h) return badRow(i, QStringLiteral("el Debe y el Haber deben ser importes."));
        // The date is stored as ISO text, whatever form the user typed.
        lines.append({dv::isoDate(*date), account, row.descripcion, *d, *h});
        debe += *d;
        haber += *h;
    }
    if (lines.isEmpty())
        return dv::Outcome::failure(PostingRefusal::NothingToPost,
                                    QStringLiteral("No hay ninguna linea con fecha que agregar."));
    // Exact comparison: a debit total of 100.00 against a credit total of 99.99 is refused, with
    // both totals shown at 2 decimals.
    if (debe != haber)
        return dv::Outcome::failure(
            PostingRefusal::Unbalanced,
            QStringLiteral("El asiento no cuadra: el Debe suma %1 y el Haber suma %2.")
                .arg(debe.toString(2), haber.toString(2)));
    const QString failed = QStringLiteral("No se han podido agregar los datos: ");
    // The table name is checked and its existence confirmed before it is put into the INSERT text.
    if (!isJournalTableName(journalTable) || !dv::tableExists(db, journalTable))
        return dv::Outcome::failure(failed + QStringLiteral("no existe el libro diario del ejercicio (") +
                                    journalTable + QLatin1Char(')'));
    // The entry number stays 0 until the transaction function fills it in.
    PostedEntry posted{0, int(lines.size()), debe, haber};
    const dv::Outcome done = dv::inTransaction(db, [&]() -> dv::Outcome {
        const auto entry = nextEntryNumber(db, journalTable);
        if (!entry) return entry.outcome();
        posted.entry = *entry;
        const QString insert = QStringLiteral(
                                   "INSERT INTO %1 (Asiento, Fecha, Cuenta, Descripcion, Debe, Haber) "
                                   "VALUES (?, ?, ?, ?, ?, ?)")
                                   .arg(journalTable);
        for (const Line& l : lines) {
            const auto r = dv::sqlExec(
                db, insert,
                {posted.entry, l.fecha, l.cuenta, l.descripcion, l.debe.toVariant(), l.haber.toVariant()});
            // The first insert that fails ends the transaction function with the database's error.
            if (!r.ok) return dv::Outcome::failure(r.error);
        }
        return {};
    });
    if (!done) {
        QString why = done.message();
        // Lowercases the first letter so the message reads on after "No se han podido agregar los
        // datos: "; an empty message is left as it is.
        if (!why.isEmpty()) why[0] = why[0].toLower();
        return dv::Outcome::failure(failed + why, done.detail());
    }
    return posted;
}

}  // namespace dunvar
