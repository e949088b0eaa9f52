#pragma once
// The small text files of the program (company configuration, version file,
// backup information file) are single-byte Windows-1252 text with CR LF line
// ends, one quoted value per line, as the platform's quoting line writer made
// them.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/Outcome.h"

namespace dv {

QByteArray toCp1252(const QString& text);  // characters outside the code page become "?"
QString fromCp1252(const QByteArray& bytes);

// The largest text file the program reads: far above any real one, so that
// a file that is something else (a link to a device, a log grown without
// end) is refused rather than read until memory runs out.
inline constexpr qint64 kLargestTextFile = 16 * 1024 * 1024;
// The bytes of a small file of the program folder (or of the program's own
// resources, ":/..."). Only a regular file up to kLargestTextFile is read; a
// device, a pipe, a folder or a larger file is refused with a message that
// names it, without waiting on it.
Result<QByteArray> readSmallFile(const QString& path);
// The lines of the text without their line ends (CR LF or LF).
QStringList textLines(const QByteArray& bytes);
// Reads every line of a file (read as readSmallFile reads it). Nothing when
// the file cannot be read or is refused.
std::optional<QStringList> readTextLines(const QString& path);
// A value as the quoting line writer puts it: "text".
QString quoted(const QString& value);
QString quotedDate(const QDate& date);  // #yyyy-mm-dd#
// Writes the lines (already quoted as they must stand), each ending in CR LF,
// safely: a failure leaves the previous file whole.
Outcome writeTextLines(const QString& path, const QStringList& lines);

}  // namespace dv
