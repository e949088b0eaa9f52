#pragma once
// The shipping-label window ("Impresion Etiquetas Envios"): sender,
// recipient, packages, carrier, weight, date and reference, printed at the
// places the layout file gives, optionally over the blank label form. The
// values come back the next time (the sender is typed once); the recipient
// can come from the customers through the lookup.
#include <QImage>

#include "platform/Form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dunvar {

// The main window's menu item "Imprimir Etiquetas Envios".
inline const QString kShippingLabelCommand = QStringLiteral("ImpEtiquetasEnvios");

class FrmEtiquetas : public dv::Form {
    Q_OBJECT
public:
    FrmEtiquetas();

    QLabel* LblTitulo;
    QLineEdit* TxtDatos[15];
    QCheckBox* Check1;
    // The blank label form: kept as the picture printed and shown scaled.
    QImage Picture1;
    QLabel* PictureBox;
    QPushButton* CmdBuscarCliente;
    QPushButton* CmdPrincipal;
    QPushButton* CmdCancelar;

    void CmdBuscarCliente_Click();
    void CmdPrincipal_Click();
    // Keeps the values for the next time and closes the window; a value file
    // that cannot be written is reported and the window stays open.
    void CmdCancelar_Click();

    QStringList values() const;

protected:
    void Form_Load() override;
};

}  // namespace dunvar
