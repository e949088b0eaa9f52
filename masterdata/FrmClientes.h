#pragma once
// Customers ("Area de Clientes"): each with its account 430000000 + code.
#include "masterdata/PartyWindow.h"

namespace dunvar {

class FrmClientes : public PartyWindow {
    Q_OBJECT
public:
    FrmClientes();
};

}  // namespace dunvar
