#pragma once
// What the shell's window tests share: a temporary program folder with the
// demo company open and scripted boxes, and reading and writing a file's
// bytes.
#include <QFile>
#include <memory>

#include "support/Fixtures.h"

namespace dvtest {

struct OpenCompanyFixture {
    std::unique_ptr<TempProgramFolder> folder;
    std::unique_ptr<ScriptedDialogsScope> dialogs;

    // False (with the reason) when the folder or the company failed.
    bool start(QString* error) {
        folder = std::make_unique<TempProgramFolder>();
        if (!folder->ok()) {
            *error = folder->error();
            return false;
        }
        if (!openCompanyQuick(1)) {
            *error = QStringLiteral("the demo company does not open");
            return false;
        }
        dialogs = std::make_unique<ScriptedDialogsScope>();
        return true;
    }
    void finish() {
        dialogs.reset();
        closeCompanyQuick();
        folder.reset();
    }
    dv::ScriptedDialogs& boxes() { return **dialogs; }
};

inline QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

}  // namespace dvtest
