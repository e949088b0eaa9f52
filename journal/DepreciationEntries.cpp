/*
 * Posts the year's depreciation from the T_BINVERSION register into a fiscal year's journal table,
 * as one entry per expense account dated 31 December and described with kDepreciationDescription.
 * postDepreciation does everything in one transaction unit. First assetsToPost reads and checks
 * the register. Then depreciationEntries finds the entries already posted under that description
 * and date, which are either refused or deleted. Finally new entries are numbered above the
 * highest remaining one. The counts are gathered in a DepreciationPosting, which
 * describeDepreciation turns into the message for the user.
 */
#include "journal/DepreciationEntries.h"

#include <QDate>
#include <QMap>
#include <QSqlRecord>

#include "journal/JournalEntries.h"
#include "journal/JournalTools.h"
#include "platform/Database.h"
#include "platform/Spanish.h"
#include "platform/Transaction.h"

namespace dunvar {

namespace {

// One line of an entry: an asset's depreciation account and this year's amount.
struct AssetLine {
    QString amortAccount;
    dv::Money amount;
};

// Together with kDepreciationDescription, this ISO text of the year's 31 December is the key by
// which posted depreciation is found and deleted.
QString yearEnd(int year) {
    return dv::isoDate(QDate(year, 12, 31));
}

// Entries 3, 4 and 7 give "3, 4, 7".
QString entriesText(const QList<int>& entries) {
    QStringList numbers;
    for (int e : entries) numbers << QString::number(e);
    return numbers.join(QStringLiteral(", "));
}

// The assets to post, by expense account in account order; refused when an
// asset lacks what its lines need or an account is missing from the chart.
using AssetsByExpense = QMap<QString, QList<AssetLine>>;
// pastEnd is only incremented, once for each asset whose last calculated year lies beyond its end
// year; the caller owns and initialises it.
dv::Result<AssetsByExpense> assetsToPost(QSqlDatabase db, int& pastEnd) {
    const auto rowsRead =
        dv::sqlRecords(db,
                       QStringLiteral("SELECT C_Dot, C_Amort, N_Amort, V_Amort, F_Ult, F_Fin, ID FROM "
                                      "T_BINVERSION ORDER BY C_Dot, ID"),
                       {});
    if (!rowsRead)
        return dv::Outcome::failure(QStringLiteral("No se han podido leer los bienes de inversion."),
                                    dv::cause(rowsRead.outcome()));
    const QList<QSqlRecord>& rows = *rowsRead;
    AssetsByExpense byExpense;
    QStringList incomplete;
    for (const QSqlRecord& r : rows) {
        const QString name = r.value(2).toString().trimmed();
        // An asset without a name is named by its ID, so the message can still point at it.
        const QString label = name.isEmpty() ? QStringLiteral("bien %1").arg(r.value(6).toLongLong()) : name;
        const auto last = dv::parseDate(r.value(4).toString());
        const auto end = dv::parseDate(r.value(5).toString());
        if (!last || !end) {
            incomplete << label;
            continue;
        }
        // Assets past their end are counted and skipped before the account checks, so one with
        // missing accounts does not block the posting.
        if (last->year() > end->year()) {
            ++pastEnd;
            continue;
        }
        const QString expense = r.value(0).toString().trimmed();
        const QString amort = r.value(1).toString().trimmed();
        const dv::Money amount = dv::Money::fromVariant(r.value(3));
        // A null V_Amort counts as not calculated, while a stored 0 passes this check and is
        // skipped just below.
        if (expense.isEmpty() || amort.isEmpty() || r.value(3).isNull() || amount.isNegative()) {
            incomplete << label;
            continue;
        }
        // Nothing depreciated this year is nothing to post.
        if (amount.isZero()) continue;
        byExpense[expense].append({amort, amount});
    }
    // All incomplete assets are named in one message. This refusal comes before the chart check,
    // so nothing is posted while any asset lacks data.
    if (!incomplete.isEmpty())
        return dv::Outcome::failure(
            QStringLiteral(
                "Estos bienes de inversion no tienen calculada la amortizacion o les falta una cuenta: "
                "%1. Completelos antes de contabilizar; no se ha grabado nada.")
                .arg(incomplete.join(QStringLiteral(", "))));

    QStringList accounts;
    for (auto it = byExpense.cbegin(); it != byExpense.cend(); ++it) {
        accounts << it.key();
        for (const AssetLine& a : it.value()) accounts << a.amortAccount;
    }
    // Duplicates are dropped so that each missing account is named once.
    accounts.removeDuplicates();
    const auto missing = accountsMissingFromChart(db, accounts);
    // When the chart cannot be read, its own failure is passed on.
    if (!missing) return missing.outcome();
    if (!missing->isEmpty())
        return dv::Outcome::failure(
            QStringLiteral(
                "Estas cuentas de los bienes de inversion no estan en el plan contable: %1. Agreguelas "
                "antes de contabilizar; no se ha grabado nada.")
                .arg(missing->join(QStringLiteral(", "))));
    return byExpense;
}

}  // namespace

dv::Result<QList<int>> depreciationEntries(QSqlDatabase db, const QString& journalTable) {
    QList<int> out;
    const auto year = journalYear(journalTable);
    // Without a year in the table name, or without a ready table, the answer is an empty list
    // rather than a failure.
    if (!year || !journalTableReady(db, journalTable)) return out;
    const auto rows =
        dv::sqlRecords(db,
                       QStringLiteral("SELECT DISTINCT Asiento FROM %1 WHERE Descripcion = ? AND "
                                      "Fecha = ? ORDER BY Asiento")
                           .arg(journalTable),
                       {kDepreciationDescription, yearEnd(*year)});
    if (!rows)
        return dv::Outcome::failure(
            QStringLiteral("No se han podido leer las amortizaciones ya contabilizadas del ejercicio %1.")
                .arg(*year),
            rows.outcome().detail());
    // DISTINCT gives each entry once, although it has several lines.
    for (const QSqlRecord& r : *rows) out << r.value(0).toInt();
    return out;
}

dv::Result<DepreciationPosting> postDepreciation(QSqlDatabase db, const QString& journalTable,
                                                 bool replaceExisting) {
    const auto year = journalYear(journalTable);
    if (!year || !journalTableReady(db, journalTable))
        return dv::Result<DepreciationPosting>::failure(noJournalTableMessage(journalTable));

    DepreciationPosting posting;
    const QDate date(*year, 12, 31);
    // Every step returns its failure from the lambda, so the unit stops at the first one, before
    // any later step runs.
    const dv::Outcome o = dv::inTransaction(
        db,
        [&]() -> dv::Outcome {
            // Read inside the unit: the register's figures are the ones posted.
            const auto assets = assetsToPost(db, posting.pastEnd);
            if (!assets.ok()) return assets.outcome();
            const auto read = depreciationEntries(db, journalTable);
            if (!read) return read.outcome();
            const QList<int>& earlier = *read;
            // Earlier postings are refused unless replacement is asked for. With it, they are
            // deleted by the same description and date by which they were found.
            if (!earlier.isEmpty()) {
                if (!replaceExisting)
                    return dv::Outcome::failure(
                        QStringLiteral(
                            "Las amortizaciones del ejercicio %1 ya estan contabilizadas (asientos %2): no "
                            "se ha grabado nada.")
                            .arg(*year)
                            .arg(entriesText(earlier)));
                const auto r = dv::sqlExec(
                    db,
                    QStringLiteral("DELETE FROM %1 WHERE Descripcion = ? AND Fecha = ?").arg(journalTable),
                    {kDepreciationDescription, yearEnd(*year)});
                if (!r.ok)
                    return dv::Outcome::failure(
                        QStringLiteral("No se han podido quitar las amortizaciones anteriores."), r.error);
                posting.replacedEntries = earlier;
            }
            // Each expense account starts an entry of its own, whatever state
            // the year's last entry is in.
            const auto top = highestEntry(db, journalTable);
            if (!top.ok()) return top.outcome();
            // A table without entries starts numbering at 1.
            int entry = top->value_or(0);
            for (auto it = assets->cbegin(); it != assets->cend(); ++it) {
                ++entry;
                QList<GeneratedLine> lines;
                dv::Money sum;
                for (const AssetLine& a : it.value()) {
                    // Each asset line leaves the fifth field empty and holds its amount in the
                    // sixth. The closing expense-account line reverses this with their sum, so
                    // both fields add up to the same total within the entry.
                    lines.append({entry, date, a.amortAccount, kDepreciationDescription, {}, a.amount});
                    sum += a.amount;
                }
                lines.append({entry, date, it.key(), kDepreciationDescription, sum, {}});
                if (auto w = insertGeneratedLines(db, journalTable, lines); !w.ok()) return w;
                posting.entries << entry;
                posting.lines += int(lines.size());
                // posting.assets counts only assets with a non-zero amount; zero and past-end
                // assets never reach the map.
                posting.assets += int(it.value().size());
                posting.total += sum;
            }
            return {};
        },
        dv::TransactionMode::Immediate);
    if (!o.ok()) return o;
    return posting;
}

// Builds the message as lines in a fixed order: the replaced entries, then either the posting or
// the nothing-to-post sentence, then the count of past-end assets.
QString describeDepreciation(const DepreciationPosting& p, int year) {
    QStringList text;
    if (!p.replacedEntries.isEmpty())
        text << QStringLiteral("Se han quitado las amortizaciones anteriores (asientos %1).")
                    .arg(entriesText(p.replacedEntries));
    if (p.entries.isEmpty()) {
        text << QStringLiteral("No hay amortizaciones que contabilizar en el ejercicio %1.").arg(year);
    } else {
        text << QStringLiteral(
                    "Amortizaciones del ejercicio %1 contabilizadas a fecha 31/12/%1: %2 de %3 en %4.")
                    .arg(year)
                    .arg(p.total.toCurrency())
                    .arg(p.assets == 1 ? QStringLiteral("1 bien") : QStringLiteral("%1 bienes").arg(p.assets))
                    .arg(p.entries.size() == 1
                             ? QStringLiteral("el asiento %1").arg(p.entries.first())
                             : QStringLiteral("los asientos %1").arg(entriesText(p.entries)));
    }
    // Past-end assets are reported even when nothing was posted, so the user sees why the register
    // gave no entries.
    if (p.pastEnd > 0) text << QStringLiteral("Bienes ya amortizados, sin apunte: %1.").arg(p.pastEnd);
    return text.join(QLatin1Char('\n'));
}

}  // namespace dunvar
