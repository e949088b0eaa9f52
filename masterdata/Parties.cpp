#include "masterdata/Parties.h"

#include <QSqlError>

#include "platform/Database.h"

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
    return QString::number(base + code);
}

QString supplierAccount(const QString& type, int code) {
    return partyAccount(type == QLatin1String("Acreedor") ? kCreditorAccountBase : kSupplierAccountBase,
                        code);
}

namespace {
// The document tables of this company that exist and have the column: a
// company made before a table was added simply has no such documents.
QList<QPair<QString, QString>> presentDocuments(QSqlDatabase db, const PartyTable& t) {
    QList<QPair<QString, QString>> present;
    for (const auto& d : t.documents) {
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

std::optional<int> nextPartyCode(QSqlDatabase db, const PartyTable& t) {
    qint64 highest = 0;
    auto take = [&](const QString& table, const QString& column) {
        const auto v = dv::sqlScalar(db, QStringLiteral("SELECT MAX(CAST(%1 AS INTEGER)) FROM %2")
                                             .arg(quotedName(column), quotedName(table)));
        if (v && !v->isNull()) highest = qMax(highest, v->toLongLong());
    };
    take(t.table, t.keyColumn);
    for (const auto& d : presentDocuments(db, t)) take(d.first, d.second);
    if (highest >= kHighestPartyCode) return std::nullopt;
    return int(qMax<qint64>(highest, 0) + 1);
}

int documentsNaming(QSqlDatabase db, const PartyTable& t, int code) {
    int n = 0;
    for (const auto& d : presentDocuments(db, t)) {
        const auto v = dv::sqlScalar(db,
                                     QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                                         .arg(quotedName(d.first), quotedName(d.second)),
                                     {code});
        if (v) n += v->toInt();
    }
    return n;
}

bool codeTaken(QSqlDatabase db, const PartyTable& t, int code, std::optional<int> exceptCode) {
    if (exceptCode && *exceptCode == code) return false;
    const auto v = dv::sqlScalar(db,
                                 QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                                     .arg(quotedName(t.table), quotedName(t.keyColumn)),
                                 {code});
    return v && v->toInt() > 0;
}

int partyCount(QSqlDatabase db, const PartyTable& t) {
    const auto v = dv::sqlScalar(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(quotedName(t.table)));
    return v ? v->toInt() : 0;
}

AccountStep savePartyAccount(QSqlDatabase db, const QString& account, const QString& name, QString* error) {
    if (account.isEmpty() || name.isEmpty()) return AccountStep::Refused;
    const auto r = dv::sqlExec(
        db,
        QStringLiteral("INSERT INTO T_Cuentas (COD_CUENTA, DESCRIPCION) VALUES (?, ?) "
                       "ON CONFLICT (COD_CUENTA) DO UPDATE SET DESCRIPCION = excluded.DESCRIPCION"),
        {account, name});
    if (!r.ok) {
        if (error) *error = r.error;
        return AccountStep::Failed;
    }
    return AccountStep::Stored;
}

bool deleteParty(QSqlDatabase db, const PartyTable& t, int code, const QString& account, QString* error) {
    dv::Transaction tx(db);
    if (!tx.active()) {
        if (error) *error = db.lastError().text();
        return false;
    }
    if (t.accountBase != 0 && !account.isEmpty()) {
        const auto r =
            dv::sqlExec(db, QStringLiteral("DELETE FROM T_Cuentas WHERE COD_CUENTA = ?"), {account});
        if (!r.ok) {
            if (error) *error = r.error;
            return false;
        }
    }
    const auto r = dv::sqlExec(
        db, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(quotedName(t.table), quotedName(t.keyColumn)),
        {code});
    if (!r.ok) {
        if (error) *error = r.error;
        return false;
    }
    if (!tx.commit()) {
        if (error) *error = db.lastError().text();
        return false;
    }
    return true;
}

}  // namespace dunvar
