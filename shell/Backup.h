#pragma once
// Backups of a company to the backup FTP server and their restore, as the
// company-selection window offers them: the company's database packed into an
// encrypted archive with a small information file beside it.
#include <QString>
#include <functional>

#include "platform/Outcome.h"

namespace dunvar {

// What the window does around a transfer: show the please-wait window with a
// title and disable itself, then the reverse. Either may be empty.
struct BackupHooks {
    std::function<void(const QString& title)> beginWait;
    std::function<void()> endWait;
};

// File names of a company's backup in the program folder and on the server.
QString backupArchiveName(const QString& code);  // "1.zip"
QString backupInfoName(const QString& code);     // "info_1.txt"

// Escribir_Info_Copia: the information file of the company, two quoted lines
// (its name and today's date as #yyyy-mm-dd#).
dv::Outcome Escribir_Info_Copia(const QString& code, const QString& name);
// Leer_Info_Copia: the first two lines of the company's information file as
// they stand (quotes and number signs included). A line that cannot be read
// leaves its argument as it was.
void Leer_Info_Copia(const QString& code, QString& line1, QString& line2);

// Backup of the company (Command6 of the selection window): packs its
// database, asks whether to send it and sends the information file and the
// archive. `CFG_FILE` names the company only while this runs.
void backupToServer(const QString& code, const QString& name, const BackupHooks& hooks = {});

// Restore of the company (Command7): fetches its information file, asks, then
// fetches the archive and replaces the company's database with the one it
// holds. Refused for a company in use. The company's file is touched only
// when everything before succeeded.
void restoreFromServer(const QString& code, const BackupHooks& hooks = {});

}  // namespace dunvar
