#pragma once
// The editor of one workshop intake record ("ENTRADAS A TALLER"), opened
// only by the list: a new record numbered after the highest, or the record
// chosen there. A refused save keeps the editor open with the reason.
#include "purchases/NumberedRecordWindows.h"

class QGroupBox;

namespace dunvar {

class FrmEntradasTaller : public NumberedRecordEditor {
    Q_OBJECT
public:
    FrmEntradasTaller();

    QLineEdit* TxtCampo[11];
    QLabel* LbLTitulo;
    QGroupBox* Frame1;

protected:
    NumberedRecordList* listWindow() const override;
};

}  // namespace dunvar
