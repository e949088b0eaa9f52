#pragma once
// The statements window: prints the profit and loss account or the balance
// sheet of the current fiscal year, with an optional comparison year. It is
// opened from "Cuentas Anuales" in one of its two modes and shows only the
// print button of that mode; every opening starts from a fresh window.
#include <QDate>
#include <functional>

#include "platform/Form.h"
#include "windowparts/DropCalendar.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace dunvar {

class FrmPerdidasYGanancias : public dv::Form {
    Q_OBJECT
public:
    enum class Mode { ProfitAndLoss, BalanceSheet };

    FrmPerdidasYGanancias();

    // The two menu openers: unload an open window and show a fresh one in
    // the mode, with the dates and the year of the fiscal year.
    static FrmPerdidasYGanancias* openAs(Mode mode);

    QLabel* LblTitulo;
    QLineEdit* TxtFechaIni;
    QLineEdit* TxtFechaFin;
    QLineEdit* TxtAnoActual;
    QLineEdit* TxtAnoAnt;
    QLineEdit* TxtFechaMostrar;
    QPushButton* CmdMostrarFecha1;
    QPushButton* CmdMostrarFecha2;
    QPushButton* Command1;
    QPushButton* Command2;
    DropCalendar* Calendario;
    QTimer* Timer1;

    void Command1_Click();
    void Command2_Click();
    void CmdMostrarFecha1_Click();
    void CmdMostrarFecha2_Click();
    void Calendario_Click(const QDate& date);

    // The print dialog: chooses the printer and returns false when the user
    // cancelled. Tests put their own in its place.
    using PrintDialog = std::function<bool(QWidget* parent)>;
    static void setPrintDialog(PrintDialog dialog);

protected:
    void Form_Load() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // The field check and the print dialog both statements start with; true
    // when the print may go on.
    bool readyToPrint();
    void dropCalendar(int target, const QDate& date);
    void placeCalendar();

    int calendarTarget_ = 0;
};

}  // namespace dunvar
