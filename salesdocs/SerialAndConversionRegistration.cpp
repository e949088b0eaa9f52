#include "salesdocs/SerialAndConversionRegistration.h"

#include "platform/Form.h"
#include "salesdocs/FrmNSerie.h"
#include "shell/Commands.h"

namespace dunvar {

void registerSerialAndConversionCommands() {
    // Menu item and toolbar button 8.
    registerCommand(QStringLiteral("Mnu_NSerie"), [] { dv::form<FrmNSerie>()->openFromMenu(); });
}

}  // namespace dunvar
