/*
 * Builds the staff window, a PartyWindow over the T_PERSONAL table configured by staffSetup. Box 9
 * and the check box are hidden. Starting a new record is refused once the table already holds
 * kMaxStaff rows or cannot be counted.
 */
#include "masterdata/FrmPersonal.h"

#include <QCheckBox>
#include <QLineEdit>

#include "platform/Dialogs.h"

namespace dunvar {

namespace {
PartyWindow::Setup staffSetup() {
    PartyWindow::Setup s;
    s.formName = QStringLiteral("FrmPersonal");
    s.caption = QStringLiteral("Area de Personal");
    s.title = QStringLiteral("PERSONAL");
    s.gridCaption = QStringLiteral("Listado de Trabajadores");
    s.panelCaption = QStringLiteral("Datos del Trabajador");
    s.searchTitle = QStringLiteral("Busqueda de Clientes");
    s.usePersonBoxes();
    return s;
}
}  // namespace

FrmPersonal::FrmPersonal() : PartyWindow(staffTable(), staffSetup()) {
    hideField(textBox(9));
    hideField(check());
}

void FrmPersonal::doNew() {
    // The whole table counts, not the rows a search happens to show.
    const auto staff = partyCount(db(), party());
    // If the count fails, its full text is shown with lines joined by newlines and no record is
    // started, so a read error is never taken as room for one more.
    if (!staff) {
        dv::msgBox(dv::fullText(staff.outcome(), QStringLiteral("\n")), dv::MsgButtons::Ok,
                   dv::MsgIcon::Critical);
        return;
    }
    // With 9 rows stored, 9 >= 9 stops here. With 8 rows, startNew runs and a ninth may be added.
    if (*staff >= kMaxStaff) {
        dv::msgBox(QStringLiteral("Solo se permite un maximo de 9 trabajadores"), dv::MsgButtons::Ok,
                   dv::MsgIcon::Information);
        return;
    }
    startNew();
}

}  // namespace dunvar
