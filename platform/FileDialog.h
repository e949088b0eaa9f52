#pragma once
// The file-open dialog. Code asks for a file through openFileName(); the
// program shows the desktop's dialog and the tests answer through
// setOpenFileChooser(), so that no test ever meets a real dialog.
#include <QString>
#include <functional>

class QWidget;

namespace dv {

// Title, starting folder, filter (empty: every file) -> the chosen file's
// absolute path, or an empty text when the user cancelled.
using OpenFileChooser =
    std::function<QString(const QString& title, const QString& folder, const QString& filter)>;

QString openFileName(QWidget* parent, const QString& title = {}, const QString& folder = {},
                     const QString& filter = {});

// Replaces the dialog (an empty chooser brings the desktop's back); returns
// the previous chooser.
OpenFileChooser setOpenFileChooser(OpenFileChooser chooser);

}  // namespace dv
