#pragma once
// The date range of the expense-category summary ("Consulta de IRPF"): the
// fiscal year by default, typed or picked in the calendar; its list command
// opens the summary on that range and closes this window.
#include "platform/Form.h"
#include "windowparts/DropCalendar.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace dunvar {

class FrmPrepararIRPF : public dv::Form {
    Q_OBJECT
public:
    FrmPrepararIRPF();

    QLineEdit* TxtFechaIni;
    QLineEdit* TxtFechaFin;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* CmdListar;
    QPushButton* CmdCerrar;
    DropCalendar* Calendario;
    QLabel* LblAyuda;

    void CmdListar_Click();
    void Calendario_Click(const QDate& date);

protected:
    void Form_Load() override;

private:
    void dropCalendar(int target);
    int Destino_Calendario = 0;
};

}  // namespace dunvar
