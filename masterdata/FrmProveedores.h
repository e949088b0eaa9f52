#pragma once
// Suppliers and creditors ("Area de Proveedores"). The account, expense
// account and type are kept out of sight: a supplier's account follows the
// code it is saved with (400000000 + code, 410000000 + code for a creditor).
#include "masterdata/PartyWindow.h"

class QComboBox;

namespace dunvar {

class FrmProveedores : public PartyWindow {
    Q_OBJECT
public:
    FrmProveedores();
    QComboBox* typeSelector() const { return type_; }

protected:
    void fillNew(int code) override;
    void beforeStore(int code) override;

private:
    QComboBox* type_ = nullptr;
};

}  // namespace dunvar
