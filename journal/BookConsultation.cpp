/*
 * Checks the typed limits of the journal and ledger consultations and turns them into bound
 * listing sources and SUM queries on the fiscal year's journal table. Each consultation's source
 * and totals functions use the same WHERE text and parameter order, so the totals describe exactly
 * the listed lines. The private sums helper formats only table names that isJournalTableName
 * accepts into the SQL.
 */
#include "journal/BookConsultation.h"

#include <QSqlRecord>

#include "platform/Database.h"
#include "platform/Spanish.h"
#include "shell/Configuracion.h"

namespace dunvar {

namespace {

std::optional<dv::Money> sumOf(const QVariant& v) {
    // A SUM over no rows comes back NULL. It stays empty rather than becoming 0, so a consultation
    // without lines shows no totals.
    if (v.isNull() || !v.isValid()) return std::nullopt;
    return dv::Money::fromDouble(v.toDouble());
}

std::optional<qint64> entryNumber(const QString& text) {
    bool ok = false;
    // The text is trimmed first, so " 12 " gives 12, while an empty box or "12a" fails.
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

QString periodWhere() {
    // The upper bound comes first here, so periodParams lists `to` before `from`; the two must
    // change together.
    return QStringLiteral(" AND Fecha <= ? AND Fecha >= ?");
}
QVariantList periodParams(const BookPeriod& p) {
    return {dv::isoDate(p.to), dv::isoDate(p.from)};
}

// The sums of the listed lines; a failure when they could not be read.
dv::Result<QSqlRecord> sums(QSqlDatabase db, const QString& table, const QString& where,
                            const QVariantList& params) {
    const QString message = QStringLiteral("No se han podido leer los totales de la consulta.");
    // A table name cannot be a bound parameter, so it is checked before it goes into the %1 of the
    // query text.
    if (!isJournalTableName(table)) return dv::Result<QSqlRecord>::failure(message);
    const auto rows = dv::sqlRecords(
        db, QStringLiteral("SELECT SUM(Debe), SUM(Haber) FROM %1%2").arg(table, where), params);
    // A SUM always gives one row: none is a read that failed.
    if (!rows || rows->isEmpty())
        return dv::Result<QSqlRecord>::failure(message, rows ? QString() : rows.outcome().detail());
    return rows->first();
}

}  // namespace

QString consultMissingMessage() {
    return QStringLiteral("Faltan datos por introducir");
}
QString consultErrorTitle() {
    return QStringLiteral("Error en consulta");
}

dv::Result<BookPeriod> bookPeriod(const QString& fechaIni, const QString& fechaFin) {
    const auto from = dv::parseDate(fechaIni);
    const auto to = dv::parseDate(fechaFin);
    // The start date is checked first, so when both boxes are wrong only the start date is named.
    // A start later than the end is accepted and simply matches no line.
    for (const auto& [date, text] : {std::pair{from, fechaIni}, std::pair{to, fechaFin}}) {
        if (!date)
            return dv::Result<BookPeriod>::failure(
                QStringLiteral("La fecha \"%1\" no es correcta (dd/mm/aaaa).").arg(text.trimmed()));
    }
    return BookPeriod{*from, *to};
}

dv::Result<EntryRange> entryRange(const QString& first, const QString& last) {
    const auto a = entryNumber(first);
    const auto b = entryNumber(last);
    // As with the dates, the first box is named when both are wrong.
    for (const auto& [number, text] : {std::pair{a, first}, std::pair{b, last}}) {
        if (!number)
            return dv::Result<EntryRange>::failure(
                QStringLiteral("El asiento \"%1\" no es un numero entero.").arg(text.trimmed()));
    }
    return EntryRange{*a, *b};
}

JournalListing::Source journalConsultSource(const QString& journalTable, const EntryRange& range,
                                            const BookPeriod& period) {
    JournalListing::Source s = listingPanelSource(journalTable);
    s.where = QStringLiteral(" WHERE Asiento >= ? AND Asiento <= ?") + periodWhere();
    // The parameters follow the placeholders: first, last, then to and from.
    s.params = QVariantList{range.first, range.last} + periodParams(period);
    return s;
}

dv::Result<ConsultTotals> journalConsultTotals(QSqlDatabase db, const QString& journalTable,
                                               const EntryRange& range, const BookPeriod& period) {
    ConsultTotals t;
    const auto r =
        sums(db, journalTable, QStringLiteral(" WHERE Asiento >= ? AND Asiento <= ?") + periodWhere(),
             QVariantList{range.first, range.last} + periodParams(period));
    if (!r) return r.outcome();
    // Both balances start at 0 rather than empty, so the side that does not take the difference
    // shows 0.
    t.saldoDeudor = dv::Money();
    t.saldoAcreedor = dv::Money();
    t.debe = sumOf(r->value(0));
    t.haber = sumOf(r->value(1));
    // Debit 150 and credit 100 give 50 in saldoDeudor and 0 in saldoAcreedor. With no lines both
    // sums are empty, the difference is 0 and both balances stay 0.
    const dv::Money saldo = t.debe.value_or(dv::Money()) - t.haber.value_or(dv::Money());
    if (saldo > dv::Money()) t.saldoDeudor = saldo;
    if (saldo < dv::Money()) t.saldoAcreedor = -saldo;
    return t;
}

JournalListing::Source ledgerSource(const QString& journalTable, const QString& account,
                                    const BookPeriod& period) {
    JournalListing::Source s = listingPanelSource(journalTable);
    s.where = QStringLiteral(" WHERE Cuenta = ?") + periodWhere();
    s.params = QVariantList{account} + periodParams(period);
    s.orderBy = QStringLiteral(" ORDER BY Asiento, Fecha");
    return s;
}

dv::Result<ConsultTotals> ledgerTotals(QSqlDatabase db, const QString& journalTable, const QString& account,
                                       const BookPeriod& period) {
    ConsultTotals t;
    const auto r = sums(db, journalTable, QStringLiteral(" WHERE Cuenta = ?") + periodWhere(),
                        QVariantList{account} + periodParams(period));
    if (!r) return r.outcome();
    t.debe = sumOf(r->value(0));
    t.haber = sumOf(r->value(1));
    // Without lines, both balances stay empty as well.
    if (!t.debe && !t.haber) return t;
    // Debit 100 and credit 40 give -60, stored as saldoDeudor -60; credit above debit stores a
    // positive saldoAcreedor.
    const dv::Money saldo = t.haber.value_or(dv::Money()) - t.debe.value_or(dv::Money());
    if (saldo < dv::Money()) t.saldoDeudor = saldo;
    if (saldo > dv::Money()) t.saldoAcreedor = saldo;
    return t;
}

JournalListing::Source emptySource(const QString& journalTable) {
    JournalListing::Source s = listingPanelSource(journalTable);
    // The condition is false for every row, so the listing matches nothing.
    s.where = QStringLiteral(" WHERE 0");
    return s;
}

}  // namespace dunvar
