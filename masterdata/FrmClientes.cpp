/*
 * Makes the customer window a PartyWindow over customerTable(), supplying its captions, titles,
 * the person boxes and the tooltips of its seven commands.
 */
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
    s.usePersonBoxes();
    // The tips are listed from adding to closing and cover new, modify, save, search, delete,
    // cancel and close.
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
