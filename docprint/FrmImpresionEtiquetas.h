#pragma once
// The price-label window ("Impresion de Etiquetas"): articles are taken from
// the article lookup into the entry line, given a free text and a number of
// labels, and queued; the queue prints on sheets of labels from a chosen
// position of the first sheet. The sheet's layout is read from "CFGPOS.CFG"
// when the window loads.
#include <QList>

#include "docprint/LabelSheet.h"
#include "platform/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace dv {
class DataControl;
}

namespace dunvar {

// The main window's menu item that opens this window.
inline const QString kPriceLabelsCommand = QStringLiteral("MnuImpEtiquetas");
// The article lookup's caller word for this window.
inline const QString kPriceLabelsCaller = QStringLiteral("ImpresionEtiquetas");

class FrmImpresionEtiquetas : public dv::Form {
    Q_OBJECT
public:
    FrmImpresionEtiquetas();

    QLabel* LblTitulo;
    // 0 code, 1 description, 2 price (the three filled by the lookup), 3 free
    // text, 4 number of labels, 5 first position on the first sheet.
    QLineEdit* TxtProducto[6];
    QLabel* LblProducto[6];
    // 0 search, 1 queue, 2 delete, 3 empty the queue, 4 print, 5 close.
    QPushButton* CmdBoton[6];
    QTableView* DTA_Impresion;
    dv::DataControl* ADO_Impresion;

    void CmdBoton_Click(int index);
    // The sheet layout read when the window loaded, or why it could not be.
    const dv::Result<LabelSheetLayout>& layout() const { return layout_; }

protected:
    void Form_Load() override;

private:
    void Insertar_Etiqueta();
    void deleteCurrent();
    void clearQueue();
    void printQueue();
    void Imprimir_Etiquetas(const QList<PriceLabel>& queue, int start);
    void refreshQueue();
    void showFailure(const dv::Outcome& failure);

    dv::Result<LabelSheetLayout> layout_;
};

}  // namespace dunvar
