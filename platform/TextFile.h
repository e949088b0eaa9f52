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

// Reads every line of a file without its line end (CR LF or LF). Nothing when
// the file cannot be read.
std::optional<QStringList> readTextLines(const QString& path);
// A value as the quoting line writer puts it: "text".
QString quoted(const QString& value);
QString quotedDate(const QDate& date);  // #yyyy-mm-dd#
// Writes the lines (already quoted as they must stand), each ending in CR LF,
// safely: a failure leaves the previous file whole.
Outcome writeTextLines(const QString& path, const QStringList& lines);

}  // namespace dv
