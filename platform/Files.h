#pragma once
// The program folder and file names. The program was designed for a
// case-blind file system: "1.MDB", "1.mdb" and "1.Mdb" are one file. Every
// relative name is resolved in the program folder and matched without regard
// to case, so that names written in either case by older code and rows still
// find the one file.
#include <QByteArray>
#include <QString>

namespace dv {

void setProgramFolder(const QString& folder);
QString programFolder();

// Absolute path of a name in the program folder (or an absolute name as is),
// matched case-blind against what exists; a name that matches nothing is
// returned in the given case, ready to be created.
QString resolvePath(const QString& name);
QString resolveIn(const QString& folder, const QString& name);
bool fileExists(const QString& name);

// Copies src over dst so that a crash leaves either the old or the new dst:
// the bytes go to a temporary file in dst's folder, are flushed to disk, and
// the temporary file is renamed over dst. The copy is checked by size.
bool safeCopyFile(const QString& src, const QString& dst, QString* error = nullptr);
// Writes bytes to a file the same safe way.
bool writeFileAtomic(const QString& path, const QByteArray& bytes, QString* error = nullptr);

}  // namespace dv
