#pragma once
// "Consulta SQL": runs a statement the user types on the open company.
#include "platform/Form.h"

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace dunvar {

class FrmConsultaSQL : public dv::Form {
    Q_OBJECT
public:
    FrmConsultaSQL();

    QFrame* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPlainTextEdit* TxtConsulta = nullptr;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdCerrar = nullptr;

private:
    void CmdAceptar_Click();
};

}  // namespace dunvar
