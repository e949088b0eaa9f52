/*
 * Builds one test's company in order: a temporary folder, then company 1 opened quickly, then
 * scripted dialogs; if a step fails, error_ is set and ok_ stays false. finish() collects
 * unanswered boxes before closing the company and folder.
 */
#include "support/CompanyScope.h"

namespace dvtest {

CompanyScope::CompanyScope() : folder_(std::make_unique<TempProgramFolder>()) {
    if (!folder_->ok()) {
        error_ = folder_->error();
        return;
    }
    if (!openCompanyQuick(1)) {
        error_ = QStringLiteral("company 1 did not open");
        return;
    }
    dialogs_ = std::make_unique<ScriptedDialogsScope>();
    ok_ = true;
}

CompanyScope::~CompanyScope() {
    finish();
}

QStringList CompanyScope::finish() {
    QStringList unexpected;
    if (dialogs_) unexpected = (*dialogs_)->unexpected();
    dialogs_.reset();
    if (folder_) {
        closeCompanyQuick();
        folder_.reset();
    }
    return unexpected;
}

}  // namespace dvtest
