#pragma once
// The cash register ("Total Ventas"): the till is opened with the change put
// in the drawer (typed on the keypad), consulted, and closed, which opens the
// next period at once; and the figures of any range of tickets can be looked
// at and printed. The shop and the bar point of sale both open it. The rules
// live in Till and TillReport; this window only wires its controls to them.
#include <QString>

#include "platform/Form.h"
#include "pos/Till.h"
#include "pos/TillReport.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace dunvar {

class FrmTPVTotal : public dv::Form {
    Q_OBJECT
public:
    FrmTPVTotal();

    QLineEdit *TxtTicketIni = nullptr, *TxtTicketFin = nullptr;
    QLineEdit *TxtTotal = nullptr, *TxtTotalTarjeta = nullptr, *TxtTotalVentas = nullptr;
    QLineEdit *TxtCantidadCambio = nullptr, *TxtTotalCajon = nullptr;
    QLabel* Label1[5] = {};
    QLabel *Label5 = nullptr, *Label6 = nullptr;
    QTableWidget* DataGrid1 = nullptr;
    QGroupBox* FraMesa = nullptr;
    QLineEdit* TxtMesa = nullptr;
    QPushButton* CmdTecladoMesa[12] = {};
    QPushButton *CmdAbrirCaja = nullptr, *CmdConsultarCaja = nullptr, *CmdCerrarCaja = nullptr;
    QPushButton *CmdAceptar = nullptr, *CmdImprimir = nullptr, *CmdCerrar = nullptr;

    void CmdAbrirCaja_Click();
    void CmdConsultarCaja_Click();
    void CmdCerrarCaja_Click();
    void CmdAceptar_Click();
    void CmdImprimir_Click();
    void CmdTecladoMesa_Click(int index);

protected:
    void Form_Load() override;

private:
    void Cargar_Caja();
    bool Calcular_Totales();
    // The range boxes checked; on a bad one its message, and false.
    bool checkRange(qint64* first, qint64* last);
    // The keypad's change; "0,00" when nothing was typed. On a text that is
    // not an amount its message, and nothing.
    std::optional<dv::Money> keypadChange();
    void showFigures(const TillFigures& f);
    void updateDrawerTotal();
    // The report of the range and amounts the window shows, with the
    // figures they came from.
    TillReport currentReport(const TillFigures& f) const;
    void showFailure(const dv::Outcome& o);

    // The last computation as it was shown: what the print button prints,
    // so that a report never joins one period's figures to another's range.
    TillReport lastReport_;
};

}  // namespace dunvar
