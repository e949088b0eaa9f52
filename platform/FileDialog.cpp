/*
 * openFileName asks the chooser installed through setOpenFileChooser, or Qt's dialog when none is
 * set, and makes a non-empty answer absolute; a cancel stays empty.
 */
#include "platform/FileDialog.h"

#include <QFileDialog>
#include <QFileInfo>

namespace dv {

namespace {
OpenFileChooser& chooser() {
    static OpenFileChooser c;
    return c;
}
}  // namespace

QString openFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filter) {
    const QString chosen = chooser() ? chooser()(title, folder, filter)
                                     : QFileDialog::getOpenFileName(parent, title, folder, filter);
    return chosen.isEmpty() ? QString() : QFileInfo(chosen).absoluteFilePath();
}

OpenFileChooser setOpenFileChooser(OpenFileChooser c) {
    // The swap installs the new chooser and hands the old one back through the parameter, so a
    // test can restore it.
    std::swap(chooser(), c);
    return c;
}

}  // namespace dv
