/*
 * Closes a fiscal year. It first checks the journal table and that the result and
 * retained-earnings accounts are in the chart. Then, inside one immediate transaction, it deletes
 * the temporary rows and writes entries dated 31 December, numbered after the table's highest
 * entry. One entry zeroes the group 6 balances against the result account, one zeroes group 7, and
 * one moves the result account's balance to the retained account. The returned YearClosing records
 * which entries were written and their line counts, and describeClosing turns it into the message
 * shown to the user.
 */
#include "journal/YearClosing.h"

#include <QDate>
#include <QSqlRecord>

#include "journal/JournalEntries.h"
#include "journal/JournalTools.h"
#include "platform/Database.h"
#include "platform/MoneySql.h"
#include "platform/Transaction.h"

namespace dunvar {

namespace {

// Credit minus debit of the result account over the whole table, summed exactly; no value gives a
// default Money.
dv::Result<dv::Money> resultBalance(QSqlDatabase db, const QString& journalTable) {
    const auto v = dv::sqlValue(
        db,
        QStringLiteral("SELECT %2 - %3 FROM %1 WHERE Cuenta = ?")
            .arg(journalTable, dv::exactSum(QStringLiteral("Haber")), dv::exactSum(QStringLiteral("Debe"))),
        {kResultAccount});
    if (!v.ok()) return journalNotRead(v.outcome().detail());
    return v.value() ? dv::moneyFromExactSum(*v.value()) : dv::Money();
}

GeneratedLine closingLine(int entry, const QDate& date, const QString& account, dv::Money debe,
                          dv::Money haber) {
    return {entry, date, account, kClosingDescription, debe, haber};
}

// Singular for one line, plural otherwise.
QString linesText(int n) {
    return n == 1 ? QStringLiteral("1 linea") : QStringLiteral("%1 lineas").arg(n);
}

}  // namespace

QString closingCheckMessage() {
    return QStringLiteral("No se ha realizado el cierre correctamente, revise las cuentas 129000000");
}

dv::Result<YearClosing> closeYear(QSqlDatabase db, const QString& journalTable) {
    const auto year = journalYear(journalTable);
    if (!year || !journalTableReady(db, journalTable))
        return dv::Result<YearClosing>::failure(noJournalTableMessage(journalTable));
    // Both chart accounts are checked before anything is written; a missing result account gets
    // its own refusal code.
    const auto missing = accountsMissingFromChart(db, {kResultAccount, kRetainedAccount});
    if (!missing) return missing.outcome();
    if (missing->contains(kResultAccount))
        return dv::Outcome::failure(ClosingRefusal::NoResultAccount, closingCheckMessage());
    if (missing->contains(kRetainedAccount))
        return dv::Result<YearClosing>::failure(
            QStringLiteral("Falta en el plan contable la cuenta %1, que recibe el resultado del ejercicio. "
                           "No se ha realizado el cierre.")
                .arg(kRetainedAccount));

    YearClosing closing;
    closing.year = *year;
    const QDate date(*year, 12, 31);
    const dv::Outcome o = dv::inTransaction(
        db,
        [&]() -> dv::Outcome {
            // The temporary rows of the profit and loss print are no entry.
            const auto cleared =
                dv::sqlExec(db, QStringLiteral("DELETE FROM %1 WHERE Asiento = -1").arg(journalTable));
            if (!cleared.ok)
                return dv::Outcome::failure(
                    QStringLiteral("No se han podido borrar los asientos temporales."), cleared.error);
            const auto top =
                dv::sqlValue(db, QStringLiteral("SELECT MAX(Asiento) FROM %1").arg(journalTable));
            if (!top.ok()) return journalNotRead(top.outcome().detail());
            // MAX is null when the table has no entries. The year then counts as empty, and
            // nothing but the temporary rows deleted above is changed.
            if (!top.value() || top.value()->isNull()) {
                closing.kind = YearClosing::Kind::EmptyYear;
                return {};
            }
            // New entries continue from the highest number: with 120 entries, the closing entries
            // are 121, 122 and 123.
            int entry = top.value()->toInt();

            const auto six = accountBalances(db, journalTable, QStringLiteral("substr(j.Cuenta, 1, 1) = ?"),
                                             {QStringLiteral("6")});
            if (!six.ok()) return six.outcome();
            const auto seven = accountBalances(db, journalTable, QStringLiteral("substr(j.Cuenta, 1, 1) = ?"),
                                               {QStringLiteral("7")});
            if (!seven.ok()) return seven.outcome();
            // Any group 6 or 7 account with a balance but no chart row stops the closing, and
            // every such account is listed.
            QStringList missing;
            for (const auto* group : {&six.value(), &seven.value()})
                for (const AccountBalance& b : *group)
                    if (!b.inChart) missing << b.cuenta;
            if (!missing.isEmpty())
                return dv::Outcome::failure(
                    QStringLiteral("Estas cuentas tienen saldo en el libro diario pero no estan en el plan "
                                   "contable: %1. Agreguelas al plan contable antes del cierre; no se ha "
                                   "grabado nada.")
                        .arg(missing.join(QStringLiteral(", "))));

            // Expenses: each balance to the other side, the sum to the result.
            if (!six.value().isEmpty()) {
                ++entry;
                QList<GeneratedLine> lines;
                dv::Money total;
                for (const AccountBalance& b : six.value()) {
                    // A group 6 balance is written on the opposite side: an expense with saldo 500
                    // gets a haber line of 500, and the total of 500 goes to the result account's
                    // debe.
                    lines << (b.saldo > dv::Money() ? closingLine(entry, date, b.cuenta, {}, b.saldo)
                                                    : closingLine(entry, date, b.cuenta, -b.saldo, {}));
                    total += b.saldo;
                }
                lines << (total > dv::Money() ? closingLine(entry, date, kResultAccount, total, {})
                                              : closingLine(entry, date, kResultAccount, {}, -total));
                if (auto w = insertGeneratedLines(db, journalTable, lines); !w.ok()) return w;
                closing.groupSixEntry = entry;
                closing.groupSixLines = int(lines.size());
            }
            // Income: the balances here are credit minus debit.
            if (!seven.value().isEmpty()) {
                ++entry;
                QList<GeneratedLine> lines;
                dv::Money total;
                for (const AccountBalance& b : seven.value()) {
                    // An income account credited with 800 has b.saldo -800, so saldo is 800 and
                    // the line debits 800; the total of 800 is credited to the result account.
                    const dv::Money saldo = -b.saldo;
                    lines << (saldo > dv::Money() ? closingLine(entry, date, b.cuenta, saldo, {})
                                                  : closingLine(entry, date, b.cuenta, {}, -saldo));
                    total += saldo;
                }
                lines << (total > dv::Money() ? closingLine(entry, date, kResultAccount, {}, total)
                                              : closingLine(entry, date, kResultAccount, -total, {}));
                if (auto w = insertGeneratedLines(db, journalTable, lines); !w.ok()) return w;
                closing.groupSevenEntry = entry;
                closing.groupSevenLines = int(lines.size());
            }

            // This is read after both entries are inserted, so it includes them and any earlier
            // lines on the result account. With 800 credited and 500 debited it is 300, so the
            // result account is debited 300 and the retained account credited 300.
            const auto result = resultBalance(db, journalTable);
            if (!result.ok()) return result.outcome();
            closing.result = *result;
            if (!closing.result.isZero()) {
                ++entry;
                const dv::Money s = closing.result;
                const QList<GeneratedLine> lines =
                    s < dv::Money() ? QList<GeneratedLine>{closingLine(entry, date, kResultAccount, {}, -s),
                                                           closingLine(entry, date, kRetainedAccount, -s, {})}
                                    : QList<GeneratedLine>{closingLine(entry, date, kResultAccount, s, {}),
                                                           closingLine(entry, date, kRetainedAccount, {}, s)};
                if (auto w = insertGeneratedLines(db, journalTable, lines); !w.ok()) return w;
                closing.transferEntry = entry;
            }
            // Closed when lines() counts anything written; otherwise nothing needed closing.
            closing.kind =
                closing.lines() > 0 ? YearClosing::Kind::Closed : YearClosing::Kind::NothingToClose;
            return {};
        },
        dv::TransactionMode::Immediate);
    if (!o.ok()) return o;
    return closing;
}

QString describeClosing(const YearClosing& c) {
    switch (c.kind) {
        case YearClosing::Kind::EmptyYear:
            return QStringLiteral("El ejercicio %1 no tiene asientos que cerrar.").arg(c.year);
        case YearClosing::Kind::NothingToClose:
            return QStringLiteral(
                       "El ejercicio %1 ya esta cerrado: los grupos 6 y 7 y la cuenta %2 no tienen "
                       "saldo. No se ha grabado nada.")
                .arg(c.year)
                .arg(kResultAccount);
        case YearClosing::Kind::Closed:
            break;
    }
    // For a closed year, one line per entry written is joined with line breaks.
    QStringList text{QStringLiteral("Cierre del ejercicio %1 realizado, a fecha 31/12/%1:").arg(c.year)};
    if (c.groupSixEntry)
        text << QStringLiteral("Asiento %1: regularizacion de los gastos (grupo 6), %2.")
                    .arg(*c.groupSixEntry)
                    .arg(linesText(c.groupSixLines));
    if (c.groupSevenEntry)
        text << QStringLiteral("Asiento %1: regularizacion de los ingresos (grupo 7), %2.")
                    .arg(*c.groupSevenEntry)
                    .arg(linesText(c.groupSevenLines));
    // A positive result reads as a profit and anything else as a loss; abs() keeps the sign out of
    // the amount.
    if (c.transferEntry)
        text << (c.result > dv::Money()
                     ? QStringLiteral("Asiento %1: beneficio de %2 traspasado a la cuenta %3.")
                     : QStringLiteral("Asiento %1: perdida de %2 traspasada a la cuenta %3."))
                    .arg(*c.transferEntry)
                    .arg(c.result.abs().toCurrency())
                    .arg(kRetainedAccount);
    else
        text << QStringLiteral(
                    "El resultado del ejercicio es cero: no hay nada que traspasar a la cuenta %1.")
                    .arg(kRetainedAccount);
    return text.join(QLatin1Char('\n'));
}

}  // namespace dunvar
