#pragma once
// The editor of one workshop intake record ("ENTRADAS A TALLER"), opened
// only by the list: a new record numbered after the highest, or the record
// chosen there. A refused save keeps the editor open with the reason.
#include <optional>

#include "platform/Form.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dunvar {

class FrmEntradasTaller : public dv::Form {
    Q_OBJECT
public:
    FrmEntradasTaller();

    QLineEdit* TxtCampo[11];
    QLabel* LbLTitulo;
    QGroupBox* Frame1;
    QPushButton* CmdAceptar;
    QPushButton* CmdCancelar;

    // Fills the boxes: a new record (number and today's date) or the stored one.
    bool startNew();
    bool startModify(qint64 number);
    void CmdAceptar_Click();

protected:
    void Form_Unload() override;

private:
    std::optional<qint64> original_;
};

}  // namespace dunvar
