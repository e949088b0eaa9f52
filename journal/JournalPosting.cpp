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
    const QString t = text.trimmed();
    if (t.isEmpty()) return dv::Money();
    const auto n = dv::parseNumber(t);
    if (!n) return std::nullopt;
    return dv::Money::fromDoubleRounded(*n);
}

PostingResult badRow(int row, const QString& what) {
    PostingResult r;
    r.outcome = PostingResult::Outcome::BadRow;
    r.row = row;
    r.message = QStringLiteral("Linea %1: %2").arg(row + 1).arg(what);
    return r;
}

}  // namespace

int nextEntryNumber(QSqlDatabase db, const QString& journalTable) {
    return highestEntry(db, journalTable).value_or(0) + 1;
}

PostingResult postEntry(QSqlDatabase db, const QString& journalTable, const QList<PostingRow>& rows) {
    PostingResult result;
    struct Line {
        QString fecha, cuenta, descripcion;
        dv::Money debe, haber;
    };
    QList<Line> lines;
    // Exact sums: the balance check never depends on binary fractions.
    dv::Money debe, haber;
    for (int i = 0; i < rows.size(); ++i) {
        const PostingRow& row = rows.at(i);
        if (row.fecha.trimmed().isEmpty()) continue;
        const auto date = dv::parseDate(row.fecha.trimmed());
        if (!date) return badRow(i, QStringLiteral("la fecha no es correcta (dd/mm/aaaa)."));
        const QString account = row.cuenta.trimmed();
        if (account.isEmpty() || account.size() > 9)
            return badRow(i, QStringLiteral("la cuenta debe tener entre 1 y 9 caracteres."));
        if (row.descripcion.size() > 50)
            return badRow(i, QStringLiteral("la descripcion no puede pasar de 50 caracteres."));
        const auto d = amountOf(row.debe);
        const auto h = amountOf(row.haber);
        if (!d || !h) return badRow(i, QStringLiteral("el Debe y el Haber deben ser importes."));
        lines.append({dv::isoDate(*date), account, row.descripcion, *d, *h});
        debe += *d;
        haber += *h;
    }
    result.debe = debe.toDouble();
    result.haber = haber.toDouble();
    if (lines.isEmpty()) {
        result.outcome = PostingResult::Outcome::NothingToPost;
        result.message = QStringLiteral("No hay ninguna linea con fecha que agregar.");
        return result;
    }
    if (debe != haber) {
        result.outcome = PostingResult::Outcome::Unbalanced;
        result.message = QStringLiteral("El asiento no cuadra: el Debe suma %1 y el Haber suma %2.")
                             .arg(dv::formatAmount(result.debe), dv::formatAmount(result.haber));
        return result;
    }
    auto fail = [&](const QString& error) {
        result.outcome = PostingResult::Outcome::Failed;
        result.message = QStringLiteral("No se han podido agregar los datos: ") + error;
        return result;
    };
    if (!isJournalTableName(journalTable) || !dv::tableExists(db, journalTable))
        return fail(QStringLiteral("no existe el libro diario del ejercicio (") + journalTable +
                    QLatin1Char(')'));
    dv::Transaction t(db);
    if (!t.active()) return fail(dv::noTransactionMessage().toLower());
    const int entry = nextEntryNumber(db, journalTable);
    const QString insert = QStringLiteral(
                               "INSERT INTO %1 (Asiento, Fecha, Cuenta, Descripcion, Debe, Haber) "
                               "VALUES (?, ?, ?, ?, ?, ?)")
                               .arg(journalTable);
    for (const Line& l : lines) {
        const auto r = dv::sqlExec(db, insert, {entry, l.fecha, l.cuenta, l.descripcion, l.debe.toVariant(), l.haber.toVariant()});
        if (!r.ok) return fail(r.error);
    }
    if (!t.commit()) return fail(dv::noCommitMessage().toLower());
    result.outcome = PostingResult::Outcome::Posted;
    result.entry = entry;
    result.lines = int(lines.size());
    return result;
}

}  // namespace dunvar
