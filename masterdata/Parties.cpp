/*
 * Holds the database rules shared by the party windows. Three PartyTable constants describe the
 * customer, supplier and staff tables: their key column, their account base and the document
 * tables that name them. The functions run SQL against the database they are given, reading every
 * number through readNumber so that a failed read comes back as NotRead and never as zero. Storing
 * and deleting touch the chart table T_Cuentas and the party row inside one transaction. An
 * account base of 0, as for staff, switches off every chart write.
 */
#include "masterdata/Parties.h"

#include "platform/Database.h"
#include "platform/Transaction.h"

namespace dunvar {

const PartyTable& customerTable() {
    // Sales documents name their customer by code; tickets name none.
    static const PartyTable t{QStringLiteral("T_Clientes"),
                              QStringLiteral("COD_CLI"),
                              430000000,
                              QStringLiteral("cliente"),
                              {{QStringLiteral("T_FactVentas"), QStringLiteral("CLIENTE")},
                               {QStringLiteral("T_PRESUPUESTOS"), QStringLiteral("CLIENTE")},
                               {QStringLiteral("T_ALBARANES"), QStringLiteral("CLIENTE")}}};
    // The static local is built on the first call, and the returned reference stays valid for the
    // rest of the program.
    return t;
}

const PartyTable& supplierTable() {
    static const PartyTable t{QStringLiteral("T_Proveedores"),
                              QStringLiteral("COD_PRO"),
                              kSupplierAccountBase,
                              QStringLiteral("proveedor"),
                              {{QStringLiteral("T_FACTCOMPRAS"), QStringLiteral("PROVEEDOR")}}};
    return t;
}

const PartyTable& staffTable() {
    static const PartyTable t{
        QStringLiteral("T_PERSONAL"), QStringLiteral("COD_CLI"), 0, QStringLiteral("trabajador"), {}};
    return t;
}

QString partyAccount(qint64 base, int code) {
    // For example, base 430000000 and code 25 give "430000025".
    return QString::number(base + code);
}

QString supplierAccount(const QString& type, int code) {
    // Only the exact text "Acreedor" picks the creditor base. An empty or different type falls
    // back to 400000000.
    return partyAccount(type == QLatin1String("Acreedor") ? kCreditorAccountBase : kSupplierAccountBase,
                        code);
}

namespace {
// The document tables of this company that exist and have the column: a
// company made before a table was added simply has no such documents.
QList<QPair<QString, QString>> presentDocuments(QSqlDatabase db, const PartyTable& t) {
    QList<QPair<QString, QString>> present;
    for (const auto& d : t.documents) {
        // Skipping a missing table or column keeps the queries below from failing on older
        // companies, which would otherwise end in a NotRead failure.
        if (!dv::tableExists(db, d.first)) continue;
        if (!dv::knownName(d.second, dv::tableColumns(db, d.first))) continue;
        present << d;
    }
    return present;
}
QString quotedName(const QString& n) {
    return QLatin1Char('"') + n + QLatin1Char('"');
}
}  // namespace

namespace {
// A count or a highest value read from the party's tables; a read that fails
// is told as such, never taken for an empty table.
dv::Result<qint64> readNumber(QSqlDatabase db, const QString& sql, const QVariantList& params = {}) {
    const auto v = dv::sqlValue(db, sql, params);
    if (!v) return dv::Outcome::failure(PartyFailure::NotRead, v.message(), v.outcome().detail());
    // A successful read with no row, or with NULL as MAX gives on an empty table, counts as 0.
    return (v.value() && !v.value()->isNull()) ? v.value()->toLongLong() : qint64(0);
}
}  // namespace

dv::Result<int> nextPartyCode(QSqlDatabase db, const PartyTable& t) {
    auto highestIn = [&](const QString& table, const QString& column) {
        // The cast compares codes as integers even if they are stored as text, so of "9" and "10"
        // the highest is 10.
        return readNumber(db, QStringLiteral("SELECT MAX(CAST(%1 AS INTEGER)) FROM %2")
                                  .arg(quotedName(column), quotedName(table)));
    };
    auto highest = highestIn(t.table, t.keyColumn);
    if (!highest) return highest.outcome();
    qint64 top = *highest;
    // For example, if the table's highest code is 12 but a stored invoice still names 15, top
    // becomes 15 and the next code is 16.
    for (const auto& d : presentDocuments(db, t)) {
        const auto named = highestIn(d.first, d.second);
        if (!named) return named.outcome();
        top = qMax(top, *named);
    }
    // A top of 32767 leaves no code above it, so this fails. A top of 32766 still gives 32767.
    if (top >= kHighestPartyCode)
        return dv::Outcome::failure(
            PartyFailure::CodesUsedUp,
            QStringLiteral("No quedan códigos libres: el código más alto posible es %1.")
                .arg(kHighestPartyCode));
    // The floor of 0 makes an empty or all-negative set of codes start at 1.
    return int(qMax<qint64>(top, 0) + 1);
}

dv::Result<int> documentsNaming(QSqlDatabase db, const PartyTable& t, int code) {
    int n = 0;
    for (const auto& d : presentDocuments(db, t)) {
        const auto count = readNumber(db,
                                      QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                                          .arg(quotedName(d.first), quotedName(d.second)),
                                      {code});
        if (!count) return count.outcome();
        // Counts from all present document tables are added. For example, 2 invoices and 1 albarán
        // give 3.
        n += int(*count);
    }
    return n;
}

dv::Result<bool> partyCodeInUse(QSqlDatabase db, const PartyTable& t, int code,
                                std::optional<int> exceptCode) {
    // Keeping a record's own code while editing is never a clash, and the answer is given without
    // reading the table.
    if (exceptCode && *exceptCode == code) return false;
    const auto count = readNumber(db,
                                  QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                                      .arg(quotedName(t.table), quotedName(t.keyColumn)),
                                  {code});
    if (!count) return count.outcome();
    return *count > 0;
}

dv::Result<int> partyCount(QSqlDatabase db, const PartyTable& t) {
    const auto count = readNumber(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(quotedName(t.table)));
    if (!count) return count.outcome();
    return int(*count);
}

dv::Result<AccountStep> savePartyAccount(QSqlDatabase db, const QString& account, const QString& name) {
    // Refused is a successful result, not a failure, and nothing is written.
    if (account.isEmpty() || name.isEmpty()) return AccountStep::Refused;
    const auto r = dv::sqlExec(
        db,
        QStringLiteral("INSERT INTO T_Cuentas (COD_CUENTA, DESCRIPCION) VALUES (?, ?) "
                       "ON CONFLICT (COD_CUENTA) DO UPDATE SET DESCRIPCION = excluded.DESCRIPCION"),
        {account, name});
    if (!r.ok)
        return dv::Outcome::failure(PartyFailure::NotStored,
                                    QStringLiteral("No se han podido grabar los datos"), r.error);
    return AccountStep::Stored;
}

dv::Result<AccountStep> storeParty(QSqlDatabase db, const PartyTable& t, const QString& account,
                                   const QString& name, const std::function<bool()>& storeRow) {
    const QString failed = QStringLiteral("No se han podido grabar los datos");
    dv::Transaction tx(db);
    if (!tx.active()) return dv::Outcome::failure(PartyFailure::NotStored, failed, tx.error());
    // Tables without accounts skip the chart and count as Stored.
    const auto step = t.accountBase != 0 ? savePartyAccount(db, account, name)
                                         : dv::Result<AccountStep>(AccountStep::Stored);
    // A Refused step is a success and passes on, so the row is still stored and committed, and the
    // caller receives Refused. Only a failed chart write returns here, before storeRow runs.
    if (!step) return step;
    // storeRow runs inside the open transaction, so its write is committed together with the chart
    // row.
    if (!storeRow()) return dv::Outcome::failure(PartyFailure::RowNotStored, failed);
    if (!tx.commit()) return dv::Outcome::failure(PartyFailure::NotCommitted, failed, tx.error());
    return step;
}

dv::Outcome deleteParty(QSqlDatabase db, const PartyTable& t, int code, const QString& account) {
    const QString failed = QStringLiteral("No se ha podido borrar el %1.").arg(t.noun);
    return dv::inTransaction(db, [&]() -> dv::Outcome {
        // Staff, and a party whose account is empty, delete only the party row.
        if (t.accountBase != 0 && !account.isEmpty()) {
            const auto r =
                dv::sqlExec(db, QStringLiteral("DELETE FROM T_Cuentas WHERE COD_CUENTA = ?"), {account});
            if (!r.ok) return dv::Outcome::failure(PartyFailure::NotStored, failed, r.error);
        }
        const auto r = dv::sqlExec(
            db,
            QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(quotedName(t.table), quotedName(t.keyColumn)),
            {code});
        if (!r.ok) return dv::Outcome::failure(PartyFailure::NotStored, failed, r.error);
        // An empty Outcome is a success and lets inTransaction go on to commit.
        return {};
    });
}

}  // namespace dunvar
