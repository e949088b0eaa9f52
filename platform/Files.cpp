#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace dv {

namespace {
QString& folderRef() {
    static QString folder = QDir::currentPath();
    return folder;
}
}  // namespace

void setProgramFolder(const QString& folder) {
    folderRef() = QDir(folder).absolutePath();
    QDir::setCurrent(folderRef());
}

QString programFolder() { return folderRef(); }

QString resolveIn(const QString& folder, const QString& name) {
    if (name.isEmpty()) return QString();
    QFileInfo fi(name);
    const QString full = fi.isAbsolute() ? name : QDir(folder).filePath(name);
    if (QFileInfo::exists(full)) return QDir::cleanPath(full);
    const QFileInfo target(full);
    QDir dir = target.absoluteDir();
    if (dir.exists()) {
        const QString wanted = target.fileName();
        const QStringList entries = dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
        for (const QString& e : entries) {
            if (e.compare(wanted, Qt::CaseInsensitive) == 0) return dir.filePath(e);
        }
    }
    return QDir::cleanPath(full);
}

QString resolvePath(const QString& name) { return resolveIn(programFolder(), name); }

bool fileExists(const QString& name) { return !name.isEmpty() && QFileInfo::exists(resolvePath(name)); }

bool writeFileAtomic(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error) *error = f.errorString();
        return false;
    }
    if (f.write(bytes) != bytes.size()) {
        if (error) *error = f.errorString();
        f.cancelWriting();
        return false;
    }
    // QSaveFile flushes and fsyncs before the rename.
    if (!f.commit()) {
        if (error) *error = f.errorString();
        return false;
    }
    return true;
}

bool safeCopyFile(const QString& src, const QString& dst, QString* error) {
    QFile in(src);
    if (!in.open(QIODevice::ReadOnly)) {
        if (error) *error = in.errorString();
        return false;
    }
    QSaveFile out(dst);
    if (!out.open(QIODevice::WriteOnly)) {
        if (error) *error = out.errorString();
        return false;
    }
    qint64 copied = 0;
    QByteArray buf;
    while (!in.atEnd()) {
        buf = in.read(1 << 20);
        if (buf.isEmpty() && in.error() != QFileDevice::NoError) break;
        if (out.write(buf) != buf.size()) {
            if (error) *error = out.errorString();
            out.cancelWriting();
            return false;
        }
        copied += buf.size();
    }
    if (in.error() != QFileDevice::NoError || copied != in.size()) {
        if (error) *error = in.errorString();
        out.cancelWriting();
        return false;
    }
    if (!out.commit()) {
        if (error) *error = out.errorString();
        return false;
    }
    if (QFileInfo(dst).size() != copied) {
        if (error) *error = QStringLiteral("la copia no tiene el tamaño del original");
        return false;
    }
    return true;
}

}  // namespace dv
