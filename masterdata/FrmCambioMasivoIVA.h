#pragma once
// "Cambio de IVA": replaces one VAT percentage by another on every article.
#include "platform/Form.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dunvar {

class FrmCambioMasivoIVA : public dv::Form {
    Q_OBJECT
public:
    FrmCambioMasivoIVA();

    QFrame* Frame1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* TxtIVAActual = nullptr;
    QLineEdit* TxtIVANuevo = nullptr;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdCerrar = nullptr;

private:
    void CmdAceptar_Click();
};

}  // namespace dunvar
