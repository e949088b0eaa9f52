#pragma once
// The lookup window that several subsystems open to choose a row: a list of
// one table on the open company, narrowed as the user types, from which the
// chosen row is handed to the window that opened it (by a double click, the
// accept button or Enter where the window says), after which it closes. A
// window says what it lists and how it hands a row over.
#include <QString>

#include "platform/Form.h"

class QPushButton;
class QTableView;

namespace dv {
class DataControl;
}

namespace dunvar {

class LookupWindow : public dv::Form {
    Q_OBJECT
protected:
    // With the data control `dataName` on the open company.
    LookupWindow(const QString& formName, const QString& caption, const QString& dataName);

    dv::DataControl* lookupData() const { return data_; }
    // The grid `name` (titled `title`), made where the window's tab order
    // wants it; a double click on it hands the row over.
    QTableView* createGrid(const QString& name, const QString& title);
    // The accept button `name` with its hint; the close button "CmdCerrar",
    // which Esc presses too.
    QPushButton* acceptButton(const QString& name, const QString& tip);
    QPushButton* closeButton();

    // Hands the current row over and closes (the double click and accept).
    virtual void handOverCurrent() = 0;
    // Lists the rows again as the window's search boxes say.
    virtual void relist() = 0;
    // Opens on the program folder with the list as the boxes say.
    void Form_Load() override;

private:
    dv::DataControl* data_;
};

}  // namespace dunvar
