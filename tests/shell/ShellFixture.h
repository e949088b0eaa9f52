#pragma once
// What the shell's window tests share: a temporary program folder with the
// demo company open and scripted boxes, and reading and writing a file's
// bytes.
#include <QFile>
#include <memory>

#include "platform/Outcome.h"
#include "support/CompanyScope.h"

namespace dvtest {

// The shared company scope under the start/finish names these tests use.
struct OpenCompanyFixture {
    std::unique_ptr<CompanyScope> scope;

    // A failure (with the reason) when the folder or the company failed.
    dv::Outcome start() {
        scope = std::make_unique<CompanyScope>();
        return scope->ok() ? dv::Outcome::success() : dv::Outcome::failure(scope->error());
    }
    void finish() { scope.reset(); }
    dv::ScriptedDialogs& boxes() { return scope->boxes(); }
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
