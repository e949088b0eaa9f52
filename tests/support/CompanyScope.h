#pragma once
// One test's company: a temporary program folder with the demo company 1
// opened the short way, and scripted message boxes, for the test's lifetime.
// finish() closes it all and returns the boxes nobody answered, for the test
// to fail on.
#include <QObject>
#include <QStringList>
#include <memory>

#include "support/Fixtures.h"

namespace dvtest {

class CompanyScope {
public:
    CompanyScope();
    ~CompanyScope();
    bool ok() const { return ok_; }
    QString error() const { return error_; }
    dv::ScriptedDialogs& boxes() { return **dialogs_; }
    // The temporary program folder the company lives in.
    QString folderPath() const { return folder_ ? folder_->path() : QString(); }
    QStringList finish();

private:
    std::unique_ptr<TempProgramFolder> folder_;
    std::unique_ptr<ScriptedDialogsScope> dialogs_;
    bool ok_ = false;
    QString error_;
};

// A test class with one company per test function: its init() opens
// company_ with DV_OPEN_COMPANY and its cleanup() closes it.
class CompanyTest : public QObject {
protected:
    std::unique_ptr<CompanyScope> company_;
    dv::ScriptedDialogs& boxes() { return company_->boxes(); }
};

}  // namespace dvtest

// The body of a test's init() and cleanup() around a CompanyScope member.
#define DV_OPEN_COMPANY(scope)                                 \
    do {                                                       \
        (scope) = std::make_unique<dvtest::CompanyScope>();    \
        QVERIFY2((scope)->ok(), qPrintable((scope)->error())); \
    } while (0)
#define DV_CLOSE_COMPANY(scope)                                                               \
    do {                                                                                      \
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);                  \
        const QStringList unexpected_ = (scope)->finish();                                    \
        (scope).reset();                                                                      \
        QVERIFY2(unexpected_.isEmpty(), qPrintable(unexpected_.join(QStringLiteral(" | ")))); \
    } while (0)
