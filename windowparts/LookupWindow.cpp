/*
 * Supplies the parts a lookup window builds itself from: the data control on the open company, and
 * a grid and an accept button that both call handOverCurrent. It also makes a close button that
 * unloads the form and serves as the cancel button. On load, relist fills the list.
 */
#include "windowparts/LookupWindow.h"

#include <QDir>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

#include "platform/DataControl.h"
#include "platform/Files.h"
#include "windowparts/ControlFactories.h"

namespace dunvar {

LookupWindow::LookupWindow(const QString& formName, const QString& caption, const QString& dataName) {
    setObjectName(formName);
    setCaption(caption);
    data_ = companyDataControl(this, dataName);
}

QTableView* LookupWindow::createGrid(const QString& name, const QString& title) {
    auto* grid = new QTableView(this);
    grid->setObjectName(name);
    grid->setWindowTitle(title);
    connect(grid, &QTableView::doubleClicked, this, [this] { handOverCurrent(); });
    return grid;
}

QPushButton* LookupWindow::acceptButton(const QString& name, const QString& tip) {
    QPushButton* b = pictureButton(this, name, QStyle::SP_DialogOkButton, tip);
    connect(b, &QPushButton::clicked, this, [this] { handOverCurrent(); });
    return b;
}

QPushButton* LookupWindow::closeButton() {
    QPushButton* b = pictureButton(this, QStringLiteral("CmdCerrar"), QStyle::SP_DialogCloseButton,
                                   QStringLiteral("Cerrar esta ventana"));
    connect(b, &QPushButton::clicked, this, [this] { unloadForm(); });
    setCancelButton(b);
    return b;
}

void LookupWindow::Form_Load() {
    // The current folder changes before relist runs, so anything relist opens by a relative path
    // is looked up under the program folder.
    QDir::setCurrent(dv::programFolder());
    relist();
}

}  // namespace dunvar
