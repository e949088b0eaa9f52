#pragma once
// The editor of one receipt ("RECIBO"), laid out like the printed receipt and
// opened only by the list: a new receipt numbered after the highest with
// today's date, or the receipt chosen there. A refused save keeps the editor
// open with the reason.
#include "purchases/NumberedRecordWindows.h"

class QGroupBox;

namespace dunvar {

class FrmRecibos : public NumberedRecordEditor {
    Q_OBJECT
public:
    FrmRecibos();

    QLineEdit* TxtCampo[6];
    QLabel* Label1[8];
    QLabel* Label2;
    QLabel* LbLTitulo;
    QLabel* Image1;
    QGroupBox* Frame1;
    QPushButton* Command1;

protected:
    void Form_Load() override;
    NumberedRecordList* listWindow() const override;
};

}  // namespace dunvar
