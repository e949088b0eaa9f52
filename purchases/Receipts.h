#pragma once
// Rules of the receipts (T_RECIBOS), apart from any window: the register's
// description for the numbered-record rules, and the printed receipt, one A4
// sheet with the customer's copy above and the company's copy below.
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <optional>

#include "platform/Outcome.h"
#include "purchases/NumberedRecords.h"

namespace dunvar {

inline constexpr int kReceiptFieldCount = 6;
// The command that opens the listings' print-settings window for a receipt;
// on confirmation it hands the copies and the print call to the receipt list.
inline const QString kReceiptPrintSettings = QStringLiteral("FrmConfigImpresionListados:RECIBOS");

const NumberedTable& receiptTable();

dv::Result<qint64> nextReceiptNumber(QSqlDatabase db);
// The editor's six boxes, in column order; see storeNumberedRecord.
dv::Outcome storeReceipt(QSqlDatabase db, const QStringList& boxes, std::optional<qint64> original);

// How far the company's copy stands below the customer's, in millimetres.
inline constexpr double kSecondCopyOffset = 145;

// Prints the receipt on the current printer: both copies on one sheet, one
// job. Nothing for no row.
void printReceiptSheet(const QSqlRecord& row);

}  // namespace dunvar
