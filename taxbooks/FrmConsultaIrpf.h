#pragma once
// The expense-category summary ("IRPF"): the purchase invoices of a date
// range fifteen to a page, each amount under its expense category and in the
// total column, the category totals, and the landscape print of the list.
#include <QDate>
#include <functional>

#include "platform/Form.h"
#include "taxbooks/ExpenseSummary.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dunvar {

class FrmConsultaIrpf : public dv::Form {
    Q_OBJECT
public:
    static constexpr int kRows = 15;

    FrmConsultaIrpf();

    QLabel* Label1[kRows];
    QLabel* Label2[kRows];
    QLabel* Label3[kRows];
    QLabel* Label4[kRows];
    QLabel* Label5[kRows];
    QLabel* Label16[kRows];
    QLineEdit* Total[12];  // 1 to 11 used
    QGroupBox* Frame1;
    QPushButton* CmdAnterior;
    QPushButton* CmdSiguiente;
    QPushButton* CmdImprimir;
    QLabel* LblAyuda;

    // Loads the invoices and totals of the range and shows the first page.
    void Cargar_Valores(const QDate& from, const QDate& to);
    void CmdAnterior_Click();
    void CmdSiguiente_Click();
    void CmdImprimir_Click();

    // The print dialog: chooses the printer; false when the user cancels.
    // Tests put their own answer in its place.
    using PrintDialog = std::function<bool(QWidget* parent)>;
    static void setPrintDialogForTesting(PrintDialog dialog);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPage(int page);
    ExpenseSummary summary_;
    int page_ = 0;
};

}  // namespace dunvar
