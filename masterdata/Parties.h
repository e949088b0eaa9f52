#pragma once
// Rules of the party tables (customers, suppliers and creditors, staff):
// codes, their accounts in the chart, and the documents that name a party.
// The windows read their boxes, call these and show the outcome.
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

#include "platform/Outcome.h"

namespace dunvar {

struct PartyTable {
    QString table;           // "T_Clientes"
    QString keyColumn;       // "COD_CLI"
    qint64 accountBase = 0;  // 430000000; 0 when the party has no account
    QString noun;            // "cliente", for messages
    // Document tables and the column in which they name the party's code.
    QList<QPair<QString, QString>> documents;
};

const PartyTable& customerTable();
const PartyTable& supplierTable();
const PartyTable& staffTable();

// The highest code a key column can hold (16-bit).
inline constexpr int kHighestPartyCode = 32767;
inline constexpr qint64 kSupplierAccountBase = 400000000;
inline constexpr qint64 kCreditorAccountBase = 410000000;

// The account of a party: the base plus the code, as plain digits.
QString partyAccount(qint64 base, int code);
// A supplier's account follows its type: a creditor ("Acreedor") has
// 410000000 plus the code, any other supplier 400000000 plus the code.
QString supplierAccount(const QString& type, int code);

// Why a party rule did not give its answer.
// RowNotStored: the caller's own store of the party row failed (it has told
// the user); NotCommitted: everything was written but could not be kept.
enum class PartyFailure { CodesUsedUp = 1, NotRead, NotStored, RowNotStored, NotCommitted };

// The next code: one above the highest code of the table and of every code
// stored documents name, so that a new party never inherits the documents of
// a former one. Fails (CodesUsedUp) when the codes are used up, and when the
// codes cannot be read.
dv::Result<int> nextPartyCode(QSqlDatabase db, const PartyTable& t);
// How many stored documents name the code.
dv::Result<int> documentsNaming(QSqlDatabase db, const PartyTable& t, int code);
// Whether a row of the table other than the one with `exceptCode` has `code`.
dv::Result<bool> partyCodeInUse(QSqlDatabase db, const PartyTable& t, int code,
                                std::optional<int> exceptCode);
dv::Result<int> partyCount(QSqlDatabase db, const PartyTable& t);

// Creates the chart row of an account with the party's name, or gives an
// existing row that name. Refuses (Refused, nothing written) an empty account
// or name, as the chart itself refuses them.
enum class AccountStep { Stored, Refused };
dv::Result<AccountStep> savePartyAccount(QSqlDatabase db, const QString& account, const QString& name);

// Stores a party: the chart row of its account (for a table with accounts,
// as savePartyAccount) and the party row, which `storeRow` writes (the
// window's own record), both or neither. Gives the account's step.
dv::Result<AccountStep> storeParty(QSqlDatabase db, const PartyTable& t, const QString& account,
                                   const QString& name, const std::function<bool()>& storeRow);

// Deletes the party row and the chart row of exactly its account, both or
// neither. An empty account deletes no chart row.
dv::Outcome deleteParty(QSqlDatabase db, const PartyTable& t, int code, const QString& account);

}  // namespace dunvar
