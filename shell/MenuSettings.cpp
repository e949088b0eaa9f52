#include "shell/MenuSettings.h"

#include <QFile>
#include <QSettings>

#include "platform/Files.h"
#include "shell/NetworkSettings.h"

namespace dunvar {

namespace {

const char kSection[] =
    "\n[Menus]\n"
    "; Contabilidad, Bienes de Inversion, Consulta IRPF, Reorganizar Numeros de Asiento, Analisis de\n"
    "; Descuadres, Importar/Exportar Articulos del Almacen, Imprimir Etiquetas y Buscar Actualizacion\n"
    "; vienen apagados. Ponga true para activarlos (y el boton de asiento del editor de facturas).\n"
    "ActivarMenusApagados=false\n";

bool contains(const QString& path) {
    QSettings ini(path, QSettings::IniFormat);
    return ini.contains(kSwitchedOffMenusKey);
}

}  // namespace

bool switchedOffMenusOn() {
    const QString path = dv::resolvePath(kSettingsFile);
    if (!contains(path)) {
        // Writing a key through QSettings rewrites the whole file without its
        // comments: the server keys are settled first, so that nothing
        // rewrites the file after the commented section goes in.
        networkSettings();
        QFile file(path);
        QByteArray bytes;
        if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
        file.close();
        if (!bytes.isEmpty() && !bytes.endsWith('\n')) bytes.append('\n');
        bytes.append(kSection);
        // A settings file that cannot be written leaves the menus as designed.
        if (!dv::writeFileAtomic(path, bytes)) return false;
    }
    QSettings ini(path, QSettings::IniFormat);
    return ini.value(kSwitchedOffMenusKey, false).toBool();
}

}  // namespace dunvar
