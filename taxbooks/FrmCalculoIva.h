#pragma once
// The VAT summary window ("Calculo de IVA"): a date range chosen with the
// period buttons, typed or picked in the calendar, and the sixteen amounts
// of the sales invoices, tickets and purchases dated in it.
#include <QDate>

#include "platform/Form.h"
#include "windowparts/DropCalendar.h"

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace dunvar {

class FrmCalculoIva : public dv::Form {
    Q_OBJECT
public:
    FrmCalculoIva();

    QLineEdit* TxtFechaIni;
    QLineEdit* TxtFechaFin;
    QLabel* LblVentas[4];
    QLabel* LblTickets[4];
    QLabel* LblCompras[4];
    QLabel* LblTotal[4];
    QLabel* LblTitulo[8];
    QPushButton* CmdFecha[7];
    QPushButton* CmdMES[12];
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* CmdAceptar;
    QPushButton* CmdCerrar;
    DropCalendar* Calendario;
    QTimer* Timer1;
    QGroupBox* FraMes;

    // Period buttons: 0 day, 1 to 4 the quarters, 5 the year, 6 the month panel.
    void CmdFecha_Click(int index);
    // Month buttons 0 (January) to 11 (December) of today's year.
    void CmdMES_Click(int index);
    void CmdAceptar_Click();
    void Command2_Click();
    void Command3_Click();
    void Calendario_Click(const QDate& date);

    // Today as the period buttons see it (tests move it).
    static QDate today();
    static void setTodayForTesting(const QDate& date);

protected:
    void Form_Load() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void Calcular_Relacion();
    void setRange(const QDate& from, const QDate& to);
    int fiscalYear() const;
    void placeOverlays();
    void dropCalendar(int target, const QDate& date);

    int calendarTarget_ = 0;
    QWidget* periodRow_ = nullptr;
    QFrame* results_ = nullptr;
    QWidget* dateFrame_ = nullptr;
};

}  // namespace dunvar
