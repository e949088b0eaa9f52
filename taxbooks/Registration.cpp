#include "taxbooks/Registration.h"

#include "masterdata/BookEntryHandOff.h"
#include "shell/Commands.h"
#include "taxbooks/AssetRegistration.h"
#include "taxbooks/FrmCalculoIva.h"
#include "taxbooks/FrmLibroGI.h"
#include "taxbooks/FrmPerdidasYGanancias.h"
#include "taxbooks/FrmPrepararIRPF.h"
#include "taxbooks/FrmPrepararLibroGI.h"

namespace dunvar {

void registerTaxbooksCommands() {
    // "Libro Gastos e Ingresos" and toolbar button 16.
    registerCommand(QStringLiteral("MnuLibroGI"), [] { dv::form<FrmLibroGI>()->openFromMenu(); });
    registerCommand(QStringLiteral("CalculoIVA"), [] { dv::form<FrmCalculoIva>()->showAndActivate(); });
    registerCommand(kBookEntrySheet, [] { dv::form<FrmPrepararLibroGI>()->showAndActivate(); });
    registerCommand(kIncomeBook, [] { dv::form<FrmLibroGI>()->showAndActivate(); });
    // "Consulta IRPF" of the listings menu.
    registerCommand(QStringLiteral("Mnu_IRPF"), [] { dv::form<FrmPrepararIRPF>()->showAndActivate(); });
    registerAssetCommands();
    // "Cuentas Anuales": the two statements share one window.
    registerCommand(QStringLiteral("Mnu_PerdyGanan"),
                    [] { FrmPerdidasYGanancias::openAs(FrmPerdidasYGanancias::Mode::ProfitAndLoss); });
    registerCommand(QStringLiteral("BalanceSituacion"),
                    [] { FrmPerdidasYGanancias::openAs(FrmPerdidasYGanancias::Mode::BalanceSheet); });
}

}  // namespace dunvar
