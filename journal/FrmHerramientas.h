#pragma once
// The small window of the journal's two maintenance tools: the entries of
// the fiscal year numbered again in date order ("ReAsientos"), and the
// search for the first unbalanced entry from a number the user types
// ("AnalDescuadres"), which opens that entry in the journal window.
#include "platform/Form.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace dunvar {

class FrmHerramientas : public dv::Form {
    Q_OBJECT
public:
    FrmHerramientas();

    // The tool the start button runs: "ReAsientos" or "AnalDescuadres".
    QString Llamado;

    QGroupBox* Frame1;
    QLabel* LblTitulo;
    QLabel* Label3;
    QLabel* Label1;
    QLineEdit* TxtDesdeAsiento;
    QProgressBar* BarraProgreso;
    QLabel* Label2;
    QPushButton* CmdEmpezar;
    QPushButton* CmdCerrar;

    // The two menu commands: show the window set up for their tool.
    void ReorganizarAsientos_Click();
    void AnalDescuadres_Click();

    void CmdEmpezar_Click();

private:
    void Reorganizar_Asientos();
    void Analizar_Descuadres();
    void setProgress(int percent);
};

}  // namespace dunvar
