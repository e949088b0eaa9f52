#pragma once
// The print settings of the listings and the receipts ("Configurar Impresion
// Listados"): the printer, by its name, and the number of copies. On
// confirmation the chosen printer becomes the current one and the caller's
// print runs; the window then closes.
#include "platform/Form.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace dunvar {

class FrmConfigImpresionListados : public dv::Form {
    Q_OBJECT
public:
    FrmConfigImpresionListados();

    // "LISTADOS" (the listing window) or "RECIBOS" (the receipts list).
    static inline QString Llamado;

    QGroupBox* Frame1;
    QLabel* Label2;
    QLabel* Label1[2];
    QComboBox* CmbImpresora;
    QLineEdit* TxtCopias;
    QToolButton* CmdImprimir;
    QToolButton* CmdCerrar;

    void CmdImprimir_Click();

protected:
    void Form_Load() override;
    void resizeEvent(QResizeEvent* e) override;
};

}  // namespace dunvar
