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
    QList<LedgerMovement> movements;  // by date, then as entered
    dv::Money debe;
    dv::Money haber;
    dv::Money saldo;
};
dv::Result<LedgerBlock> ledgerBlock(QSqlDatabase db, const QString& journalTable, const QString& account,
                                    const BookPeriod& period);

// The question of the printed ledger, the refusal of an empty account list,
// and the question's title.
QString ledgerQuestion();
QString ledgerQuestionTitle();
QString ledgerNothingMessage();

// One ledger on the current printer as one job, the header on page 1 and a
// block per account; blockOf reads an account's movements. Stops at the
// first failure, which comes back (the job is then left to the caller).
dv::Outcome printLedger(const BookHeader& header, const QList<LedgerAccount>& accounts,
                        const std::function<dv::Result<LedgerBlock>(const QString& account)>& blockOf);

}  // namespace dunvar
