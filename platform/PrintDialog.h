#pragma once
// The print dialog: which printer, how many copies, and whether to print to a
// file. Code asks through choosePrint(); the program shows its own dialog over
// the printer catalogue and the tests answer through setPrintChooser(), so
// that no test ever meets a real dialog.
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace dv {

struct PrintChoice {
    QString printer;      // a device name of printerNames()
    int copies = 1;       // 1 or more
    bool toFile = false;  // the dialog's "print to file" box was ticked
};

// The printer offered first; nothing when the user cancelled.
using PrintChooser = std::function<std::optional<PrintChoice>(const QString& proposedPrinter)>;

std::optional<PrintChoice> choosePrint(QWidget* parent);

// The print dialog for a layout that must reach paper: a choice to print into
// a file is refused with printToFileMessage() (critical, "ERROR EN
// IMPRESION"), and the chosen printer becomes the current one (one that has
// gone away is refused with its own message). Nothing when the user cancelled
// or was refused; the copies are the caller's to use.
std::optional<PrintChoice> choosePrinterForPaper(QWidget* parent);
QString printToFileMessage();

// Replaces the dialog (an empty chooser brings the program's back); returns
// the previous chooser.
PrintChooser setPrintChooser(PrintChooser chooser);

}  // namespace dv
