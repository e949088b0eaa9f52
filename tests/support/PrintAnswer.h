#pragma once
// Answers the print dialog for one test's lifetime: every time the dialog
// would be shown it gives the same choice (nothing: the user cancelled) and
// counts the asking.
#include <optional>

#include "platform/PrintDialog.h"

namespace dvtest {

class PrintAnswer {
public:
    explicit PrintAnswer(std::optional<dv::PrintChoice> choice)
        : previous_(dv::setPrintChooser([this, choice](const QString&) {
              ++asked;
              return choice;
          })) {}
    ~PrintAnswer() { dv::setPrintChooser(previous_); }
    PrintAnswer(const PrintAnswer&) = delete;
    PrintAnswer& operator=(const PrintAnswer&) = delete;
    int asked = 0;

private:
    dv::PrintChooser previous_;
};

}  // namespace dvtest
