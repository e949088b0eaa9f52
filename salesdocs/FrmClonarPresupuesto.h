#pragma once
// Budget duplication ("Clonar Presupuesto"): the user types a budget's
// number and gets a new budget under the next number, dated today, with the
// source's header fields and lines.
#include "platform/Form.h"

class QLineEdit;
class QPushButton;

namespace dunvar {

class FrmClonarPresupuesto : public dv::Form {
    Q_OBJECT
public:
    FrmClonarPresupuesto();

    QLineEdit* TxtCodigo;
    QPushButton* CmdCliente;  // duplicate
    QPushButton* CmdCerrar;

    void CmdCliente_Click();
};

}  // namespace dunvar
