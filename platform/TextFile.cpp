/*
 * Converts text between Qt strings and single-byte Windows-1252 and reads and writes the program's
 * small line files with it. readSmallFile opens a path without blocking, accepts only a regular
 * file within kLargestTextFile and reads it into a growing buffer; textLines splits those bytes on
 * LF, drops a CR before it and decodes each line through fromCp1252, and readTextLines chains the
 * two. Writing runs the other way: each line is encoded with toCp1252, ended with CR LF and handed
 * whole to writeFileAtomic.
 */
#include "platform/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "platform/Files.h"

namespace dv {

namespace {
// Windows-1252 differs from Latin-1 only in 0x80-0x9F.
constexpr char16_t kHigh[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
}  // namespace

QByteArray toCp1252(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // Code points below 0x80 and from 0xA0 to 0xFF are the same byte in the code page, so they
        // are copied: "é" (U+00E9) becomes byte 0xE9.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(static_cast<char>(u));
            continue;
        }
        int found = -1;
        // Linear search of the 32 table entries; the U+FFFD test keeps the replacement character
        // from matching the unassigned slots, so it is written as "?".
        for (int i = 0; i < 32; ++i) {
            if (kHigh[i] == u && u != 0xFFFD) found = i;
        }
        // A found entry at index i is written as byte 0x80 + i.
        out.append(found >= 0 ? static_cast<char>(0x80 + found) : '?');
    }
    return out;
}

QString fromCp1252(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        // Only 0x80-0x9F go through the table; every other byte becomes the code point of the same
        // value.
        if (b >= 0x80 && b < 0xA0)
            out.append(QChar(kHigh[b - 0x80]));
        else
            out.append(QChar(b));
    }
    return out;
}

Result<QByteArray> readSmallFile(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    const QString tooLarge =
        QStringLiteral("El archivo %1 es demasiado grande para ser un archivo del programa y no se lee")
            .arg(name);
    // Resource paths are not on disk, so they are read through QFile, with no type or size check.
    if (path.startsWith(QLatin1String(":/"))) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return Result<QByteArray>::failure(fileErrorText(ENOENT) + QStringLiteral(": ") + name);
        return f.readAll();
    }
    // Not blocking: opening a pipe for reading would wait for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Result<QByteArray>::failure(fileErrorText(errno) + QStringLiteral(": ") + name);
    struct stat st {};
    // Holds the one message of a refusal; the file is read only while it stays empty.
    QString refusal;
    if (::fstat(fd, &st) != 0)
        refusal = fileErrorText(errno) + QStringLiteral(": ") + name;
    else if (!S_ISREG(st.st_mode))
        refusal = QStringLiteral(
                      "El archivo %1 no es un archivo normal (es un dispositivo, una tuberia o "
                      "una carpeta) y no se lee")
                      .arg(name);
    else if (st.st_size > kLargestTextFile)
        refusal = tooLarge;
    QByteArray bytes;
    if (refusal.isEmpty()) {
        // The size may change while it is read: never more than the limit.
        bytes.resize(qsizetype(st.st_size) + 1);
        qsizetype got = 0;
        for (;;) {
            if (got == bytes.size()) {
                // The buffer doubles but stops at the limit plus one; filling that extra byte
                // proves the file is larger than kLargestTextFile and it is refused.
                if (bytes.size() > kLargestTextFile) {
                    refusal = tooLarge;
                    break;
                }
                bytes.resize(qMin<qsizetype>(bytes.size() * 2, kLargestTextFile + 1));
            }
            const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
            // A read interrupted by a signal is simply retried.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                refusal = fileErrorText(errno) + QStringLiteral(": ") + name;
                break;
            }
            if (n == 0) break;
            got += n;
        }
        bytes.truncate(got);
    }
    ::close(fd);
    if (!refusal.isEmpty()) return Result<QByteArray>::failure(refusal);
    return bytes;
}

// An empty input gives no lines, and a final LF adds no empty line: "a\r\nb\n" gives "a" and "b",
// while "a\n\nb" gives "a", "" and "b". A CR not directly before an LF stays in the line.
QStringList textLines(const QByteArray& all) {
    QStringList lines;
    qsizetype start = 0;
    while (start < all.size()) {
        qsizetype nl = all.indexOf('\n', start);
        qsizetype end = nl < 0 ? all.size() : nl;
        qsizetype stop = end;
        if (stop > start && all.at(stop - 1) == '\r') --stop;
        lines.append(fromCp1252(all.mid(start, stop - start)));
        if (nl < 0) break;
        start = nl + 1;
    }
    return lines;
}

std::optional<QStringList> readTextLines(const QString& path) {
    const Result<QByteArray> bytes = readSmallFile(path);
    // The refusal message is dropped here; the caller only learns that the file gave no lines.
    if (!bytes) return std::nullopt;
    return textLines(*bytes);
}

QString quoted(const QString& value) {
    return QLatin1Char('"') + value + QLatin1Char('"');
}

QString quotedDate(const QDate& date) {
    return QLatin1Char('#') + date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('#');
}

// Every line, the last too, ends in CR LF; an empty list writes an empty file.
Outcome writeTextLines(const QString& path, const QStringList& lines) {
    QByteArray bytes;
    for (const QString& l : lines) {
        bytes += toCp1252(l);
        bytes += "\r\n";
    }
    return writeFileAtomic(path, bytes);
}

}  // namespace dv
