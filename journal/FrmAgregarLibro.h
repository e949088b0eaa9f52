#pragma once
// The posting sheet: eight rows of date, account, description, debit and
// credit that become one new entry of the fiscal year's journal when the
// user accepts them. Callers (the sales and purchase editors) show the sheet
// first and then fill its rows; F2 in an account box picks the account from
// the chart, F1 in a date box puts today's date.
#include <QList>

#include "journal/JournalPosting.h"
#include "platform/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace dunvar {

class FrmAgregarLibro : public dv::Form {
    Q_OBJECT
public:
    static constexpr int kRows = 8;
    FrmAgregarLibro();

    QLineEdit* TxtFecha[kRows];
    QLineEdit* TxtCuenta[kRows];
    QLineEdit* TxtDescripcion[kRows];
    QLineEdit* TxtDebe[kRows];
    QLineEdit* TxtHaber[kRows];
    QLabel* LblTotalDebe;
    QLabel* LblTotalHaber;
    QLabel* LblDescuadre;
    QPushButton* CmdAceptar;
    QPushButton* CmdCerrar;

    // Stores the rows that have a date as one entry; closes the sheet and
    // confirms, or says what is wrong and keeps the sheet as it is.
    void CmdAceptar_Click();

    // Writes one row (the hand-offs of the editors).
    void setRow(int row, const PostingRow& values);
    PostingRow row(int row) const;

    // F2 in account box `row`: the chart of accounts as picker for that row,
    // listing the accounts that begin with what the box holds.
    void pickAccount(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showTotals();
};

}  // namespace dunvar
