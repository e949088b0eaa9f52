#include "masterdata/FrmClientes.h"

namespace dunvar {

namespace {
PartyWindow::Setup customerSetup() {
    PartyWindow::Setup s;
    s.formName = QStringLiteral("FrmClientes");
    s.caption = QStringLiteral("Area de Clientes");
    s.title = QStringLiteral("CLIENTES");
    s.gridCaption = QStringLiteral("Listado de Clientes");
    s.panelCaption = QStringLiteral("Datos del Cliente");
    s.searchTitle = QStringLiteral("Busqueda de Clientes");
    s.labels = {QStringLiteral(" Código"),   QStringLiteral(" Apellidos y Nombre"),
                QStringLiteral(" DNI/CIF"),  QStringLiteral(" Dirección"),
                QStringLiteral(" C.P."),     QStringLiteral(" Población (Provincia)"),
                QStringLiteral(" Teléfono"), QStringLiteral(" Tef. Móvil"),
                QStringLiteral(" Fax"),      QStringLiteral(" Número Cuenta")};
    s.maxLengths = {5, 35, 9, 45, 5, 40, 12, 12, 12, 9};
    s.tips = {QStringLiteral("Agregar un nuevo cliente"),
              QStringLiteral("Modificar un cliente existente"),
              QStringLiteral("Grabar datos, cuando estamos introduciendo un cliente"),
              QStringLiteral("Buscar uno o varios clientes, por su nombre"),
              QStringLiteral("Borrar un cliente"),
              QStringLiteral("Cancelar al introducir o modificar un cliente"),
              QStringLiteral("Cerrar esta ventana")};
    return s;
}
}  // namespace

FrmClientes::FrmClientes() : PartyWindow(customerTable(), customerSetup()) {}

}  // namespace dunvar
