/*
 * Binds the taxbooks windows to the shell's named commands. It also registers the two receivers
 * through which the document lists open the entry sheet and the book.
 */
#include "taxbooks/Registration.h"

#include <QLineEdit>

#include "masterdata/BookEntryHandOff.h"
#include "platform/Spanish.h"
#include "shell/Commands.h"
#include "taxbooks/AssetRegistration.h"
#include "taxbooks/FrmCalculoIva.h"
#include "taxbooks/FrmLibroGI.h"
#include "taxbooks/FrmPerdidasYGanancias.h"
#include "taxbooks/FrmPrepararIRPF.h"
#include "taxbooks/FrmPrepararLibroGI.h"

namespace dunvar {

void registerBookEntryReceivers() {
    // The entry sheet: the date of the hand-off, then the draft's boxes.
    registerBookEntrySheet([](const QDate& day, const BookEntryDraft& draft) {
        auto* sheet = dv::form<FrmPrepararLibroGI>();
        sheet->showAndActivate();
        sheet->TxtCliente[0]->setText(dv::formatDate(day));
        // Box 0 always takes the hand-off date. Boxes 1 to 3 take the draft's description, income
        // and expense, and a part without a value keeps what the box already showed.
        const std::optional<QString>* boxes[3] = {&draft.description, &draft.income, &draft.expense};
        for (int i = 0; i < 3; ++i)
            if (*boxes[i]) sheet->TxtCliente[i + 1]->setText(**boxes[i]);
    });
    // Shows the book and runs its search for the document's text and total.
    registerBookEntries([](const QString& text, dv::Money total) {
        auto* book = dv::form<FrmLibroGI>();
        book->showAndActivate();
        book->Busqueda_en_facturas(text, total);
    });
}

void registerTaxbooksCommands() {
    // "Libro Gastos e Ingresos" and toolbar button 16.
    registerCommand(QStringLiteral("MnuLibroGI"), [] { dv::form<FrmLibroGI>()->openFromMenu(); });
    registerCommand(QStringLiteral("CalculoIVA"), [] { dv::form<FrmCalculoIva>()->showAndActivate(); });
    registerBookEntryReceivers();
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
