#pragma once
// The backup archive: the company database packed by the 7-Zip command-line
// archiver, encrypted with AES-256 under the company's FTP password.
//
// The password never stands on the archiver's command line, where every
// local user could read it (ps, /proc): the archiver is started without a
// value for its password and reads it from its standard input, which is a
// pipe of this program. It is never logged nor shown.
#include <QString>

#include "platform/Outcome.h"

namespace dunvar {

// Why an archive was not made or read; the message carries what the archiver
// said, never the password.
enum class ArchiveRefusal {
    ArchiverMissing = 1,     // the archiver could not be started
    Failed,                  // the archiver reported an error (exit status not 0)
    WrongPasswordOrDamaged,  // extraction refused: wrong password or damaged archive
    EntryMissing,            // the archive does not hold the file asked for
};

// Packs `sourceFile` (a file of the program folder; it is stored without a
// folder) into `archivePath`. The archive is built as a new file and moved
// over `archivePath` only when the archiver finished with success, so a
// failure leaves no half archive and never mixes with an older one.
// Passwords the zip format cannot take (characters outside printable ASCII)
// give a 7z-format archive under the same name, which the extraction reads
// alike.
dv::Outcome createArchive(const QString& archiver, const QString& sourceFile, const QString& archivePath,
                          const QString& password);

// Extracts the one entry named `entryName` (compared without regard to case,
// at the archive's top level) into `targetFolder`, which should be a private
// temporary folder: a failed extraction can leave an empty file behind.
// Gives the path of the extracted file.
dv::Result<QString> extractEntry(const QString& archiver, const QString& archivePath,
                                 const QString& entryName, const QString& password,
                                 const QString& targetFolder);

}  // namespace dunvar
