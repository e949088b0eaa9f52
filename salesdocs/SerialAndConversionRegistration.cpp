/*
 * Registers the main window's commands by name. The serial-number register and the budget-cloning
 * window each open their form. Each of the three conversion commands calls openConversion with a
 * source header table and its lines table, a target header table and its lines table, and a window
 * title.
 */
#include "salesdocs/SerialAndConversionRegistration.h"

#include "platform/Form.h"
#include "salesdocs/FrmClonarPresupuesto.h"
#include "salesdocs/FrmConvertirDocumentos.h"
#include "salesdocs/FrmNSerie.h"
#include "shell/Commands.h"

namespace dunvar {

void registerSerialAndConversionCommands() {
    // Menu item and toolbar button 8.
    registerCommand(QStringLiteral("Mnu_NSerie"), [] { dv::form<FrmNSerie>()->openFromMenu(); });
    registerCommand(QStringLiteral("Mnu_Clonar_Presupuesto"),
                    [] { dv::form<FrmClonarPresupuesto>()->showAndActivate(); });
    // Each conversion lambda captures these six names by value ([=]), so they remain valid after
    // this function returns. Each document kind is passed as its header table followed by its
    // lines table.
    const QString budgets = QStringLiteral("T_PRESUPUESTOS");
    const QString budgetLines = QStringLiteral("T_ARTPRESUPUESTOS");
    const QString notes = QStringLiteral("T_ALBARANES");
    const QString noteLines = QStringLiteral("T_ARTALBARANES");
    const QString invoices = QStringLiteral("T_FACTVENTAS");
    const QString invoiceLines = QStringLiteral("T_ARTFACTVENT");
    registerCommand(QStringLiteral("ConvPresAlb"), [=] {
        openConversion(budgets, budgetLines, notes, noteLines,
                       QStringLiteral("Convertir Presupuestos en Albaran"));
    });
    registerCommand(QStringLiteral("ConvPresFact"), [=] {
        openConversion(budgets, budgetLines, invoices, invoiceLines,
                       QStringLiteral("Convertir Presupuestos en Factura"));
    });
    registerCommand(QStringLiteral("ConvAlbFact"), [=] {
        openConversion(notes, noteLines, invoices, invoiceLines,
                       QStringLiteral("Convertir Albaranes en Factura"));
    });
}

}  // namespace dunvar
