#pragma once
// The printed ledger: the accounts with lines in a period (all of them, or
// those matching a typed pattern), each account's movements with the running
// balance, and the block each account prints. The running balance is credit
// minus debit, from zero at the period's first day.
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "journal/BookConsultation.h"
#include "journal/JournalPrint.h"

namespace dunvar {

struct LedgerAccount {
    QString code;
    QString description;  // empty when the chart lacks the account
};
// The accounts with a line in the period, by code; with a pattern ("430%",
// or a whole code) only those it matches.
dv::Result<QList<LedgerAccount>> ledgerAccounts(QSqlDatabase db, const QString& journalTable,
                                                const BookPeriod& period,
                                                const std::optional<QString>& pattern = std::nullopt);

struct LedgerMovement {
    qint64 asiento = 0;
    QString fecha;  // dd/mm/yyyy
    QString descripcion;
    dv::Money debe;
    dv::Money haber;
    dv::Money saldo;  // running balance after this line
};
struct LedgerBlock {
    std::vector<LedgerMovement> movements;  // by date, then as entered
    dv::Money debe;
    dv::Money haber;
    dv::Money saldo;
};
// Hands the account's movements in the period to onMovement one by one, the
// running balance carried on; nothing is kept.
using LedgerMovementSink = std::function<void(const LedgerMovement&)>;
dv::Outcome readLedgerMovements(QSqlDatabase db, const QString& journalTable, const QString& account,
                                const BookPeriod& period, const LedgerMovementSink& onMovement);
// The same movements kept, with the account's sums.
dv::Result<LedgerBlock> ledgerBlock(QSqlDatabase db, const QString& journalTable, const QString& account,
                                    const BookPeriod& period);

// The question of the printed ledger, the refusal of an empty account list,
// and the question's title.
QString ledgerQuestion();
QString ledgerQuestionTitle();
QString ledgerNothingMessage();

// One ledger on the current printer as one job, the header on page 1 and a
// block per account; movementsOf reads an account's movements into the
// block as it prints. Stops at the first failure, which comes back (the job
// is then left to the caller).
dv::Outcome printLedger(const BookHeader& header, const QList<LedgerAccount>& accounts,
                        const std::function<dv::Outcome(const QString& account,
                                                        const LedgerMovementSink& onMovement)>& movementsOf);

}  // namespace dunvar
