#include "shell/ProgramTools.h"

#include <QRegularExpression>

#include "platform/Dialogs.h"
#include "platform/ExternalProgram.h"
#include "platform/Files.h"
#include "platform/TextFile.h"
#include "shell/Configuracion.h"
#include "shell/FtpTransfer.h"
#include "shell/NetworkSettings.h"
#include "shell/ProgramState.h"

namespace dunvar {

namespace {

using dv::MsgButtons;
using dv::MsgIcon;
using dv::MsgResult;

const QString kUpdateTitle = QStringLiteral("Comprobar Actualizaciones");

// Starts a program of the program folder; a missing one gets the message the
// user knows from the design.
bool startOrReport(const QString& name, dv::WindowStyle style) {
    if (dv::startProgram(name, {}, style)) return true;
    dv::msgBox(QStringLiteral("No se encuentra el modulo especificado, contacte con su administrador"),
               MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Error"));
    return false;
}

// The value of the first line of a version file; nothing when the file is
// missing, empty or holds no value.
std::optional<QString> versionIn(const QString& fileName) {
    const auto lines = dv::readTextLines(dv::resolvePath(fileName));
    if (!lines || lines->isEmpty()) return std::nullopt;
    auto v = Obtener_Valor(lines->first());
    if (!v || v->isEmpty()) return std::nullopt;
    return v;
}

}  // namespace

void Cambio_Ejercicio() {
    const QString title = QStringLiteral("Cambio de Ejercicio");
    bool accepted = false;
    const QString answer =
        dv::inputBox(QStringLiteral("Introduzca el año del ejercicio que quiere abrir: p.e.(2007)"), title,
                     {}, &accepted)
            .trimmed();
    if (!accepted || answer.isEmpty()) return;
    static const QRegularExpression year(QStringLiteral("\\A\\d{4}\\z"));
    if (!year.match(answer).hasMatch()) {
        dv::msgBox(QStringLiteral("El año del ejercicio se escribe con cuatro cifras, p.e. 2007. "
                                  "El ejercicio no se ha cambiado."),
                   MsgButtons::Ok, MsgIcon::Exclamation, title);
        return;
    }
    ProgramState& s = state();
    const QString table = QStringLiteral("T_") + answer;
    // Every list and book of the year reads its journal table, so it must
    // exist before the year is offered to them.
    if (s.companyOpen() && !makeYearTable(companyDb(), table)) {
        dv::msgBox(QStringLiteral("No se ha podido crear la tabla del ejercicio ") + answer +
                       QStringLiteral(". El ejercicio no se ha cambiado."),
                   MsgButtons::Ok, MsgIcon::Critical, title);
        return;
    }
    s.AnoActual = table;
    // A reload of this company's configuration keeps the chosen year.
    s.yearChosenFor = s.CFG_FILE;
    dv::msgBox(QStringLiteral("Se ha cambiado el ejercicio al año ") + answer, MsgButtons::Ok,
               MsgIcon::Information, QStringLiteral("CAMBIO DE EJERCICIO VALIDO"));
}

bool startLocalBackupProgram() {
    return startOrReport(QStringLiteral("Pelvorin.exe"), dv::WindowStyle::NormalFocus);
}

bool startLocalRestoreProgram() {
    return startOrReport(QStringLiteral("Tuskadel.exe"), dv::WindowStyle::NormalFocus);
}

bool Buscar_Actualizacion() {
    const QString downloaded = QStringLiteral("versiondown.txt");
    const NetworkSettings net = networkSettings();
    // A download that brought no version line (an error page, an empty file)
    // is as failed as one that brought nothing.
    const std::optional<QString> offered = httpDownloadFile(net.versionUrl(), dv::resolvePath(downloaded))
                                               ? versionIn(downloaded)
                                               : std::nullopt;
    if (!offered) {
        dv::msgBox(QStringLiteral("Error al descargar"));
        return false;
    }
    // A missing installed version counts as different: the user is offered
    // the update rather than told that all is well.
    const std::optional<QString> installed = versionIn(QStringLiteral("version.txt"));
    if (installed && *installed == *offered) {
        dv::msgBox(QStringLiteral("Tienes la ultima version del programa."), MsgButtons::Ok,
                   MsgIcon::Information, kUpdateTitle);
        return false;
    }
    if (dv::msgBox(QStringLiteral("Hay una version nueva del programa, ¿quieres descargarla?"),
                   MsgButtons::YesNo, MsgIcon::None, kUpdateTitle) != MsgResult::Yes)
        return false;
    return startOrReport(QStringLiteral("Vandrel.EXE"), dv::WindowStyle::NormalFocus);
}

void openHelpDocument() {
    startOrReport(QStringLiteral("Brindolen.pdf"), dv::WindowStyle::MaximizedFocus);
}

}  // namespace dunvar
