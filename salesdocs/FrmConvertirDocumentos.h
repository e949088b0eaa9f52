#pragma once
// Document conversion: the user lists budgets or delivery notes by number
// and merges them into one new delivery note or invoice, each source
// introduced by a separator line that names it. The menu item that opens the
// window sets its four tables first.
#include <QString>

#include "platform/Form.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace dunvar {

class FrmConvertirDocumentos : public dv::Form {
    Q_OBJECT
public:
    FrmConvertirDocumentos();

    // Public variables, set by the opening menu item in this order.
    QString T_Origen;
    QString T_OrigenArt;
    QString T_Destino;
    QString T_DestinoArt;

    QLineEdit* TxtCodigo;
    QListWidget* LstConv;
    QLabel* LblCodigo;
    QLabel* LblLista;
    QPushButton* CmdCliente[3];  // 0 close, 1 convert, 2 add
    QPushButton* Command1;       // remove the selected entry

    void CmdCliente_Click(int index);
    void Command1_Click();

    // The word sources are named by ("PRESUPUESTO", "ALBARAN").
    QString tipoDocumento() const { return Tipo_Documento; }

protected:
    void Form_Load() override;

private:
    void Preparar_Textos();
    void add();
    void convert();
    QString Tipo_Documento;
};

// The three conversion commands of the main window: the four tables and the
// caption, in this order, then the window shown in front.
void openConversion(const QString& origen, const QString& origenArt, const QString& destino,
                    const QString& destinoArt, const QString& caption);

}  // namespace dunvar
