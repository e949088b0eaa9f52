/*
 * Builds the supplier window, a PartyWindow over T_Proveedores with eleven labelled boxes plus a
 * hidden "Acreedor"/"Proveedor" combo box. Box 9 holds the supplier account. It is set from the
 * type and the code when a type is chosen, and again by beforeStore with the code being saved.
 * fillNew starts every new record as "Proveedor". Because boxes 9 and 10 and the type box are
 * hidden, the account is never typed by hand.
 */
#include "masterdata/FrmProveedores.h"

#include <QComboBox>
#include <QLineEdit>

namespace dunvar {

namespace {
PartyWindow::Setup supplierSetup() {
    PartyWindow::Setup s;
    s.formName = QStringLiteral("FrmProveedores");
    s.caption = QStringLiteral("Area de Proveedores");
    s.title = QStringLiteral("PROVEEDORES");
    s.gridCaption = QStringLiteral("Listado de Proveedores");
    s.panelCaption = QStringLiteral("Datos del Proveedor");
    s.searchTitle = QStringLiteral("Busqueda de Clientes");
    s.labels = {QStringLiteral(" Código"),       QStringLiteral(" Razón Social"),
                QStringLiteral(" NIF/CIF"),      QStringLiteral(" Dirección"),
                QStringLiteral(" C.P."),         QStringLiteral(" Población (Provincia)"),
                QStringLiteral(" Teléfono"),     QStringLiteral(" Tel. Móvil"),
                QStringLiteral(" Fax"),          QStringLiteral(" Cuenta Proveedor"),
                QStringLiteral(" Cuenta Gastos")};
    // Lengths match the labels by position. The code takes 5 characters, and both accounts take 9,
    // enough for 400000000 + 32767 = 400032767.
    s.maxLengths = {5, 50, 9, 45, 5, 40, 12, 12, 12, 9, 9};
    s.tips = {QStringLiteral("Introducir un nuevo proveedor"),
              QStringLiteral("Modificar un proveedor existente"),
              QStringLiteral("Grabar datos, cuando estamos introduciendo un proveedor"),
              QStringLiteral("Buscar uno o varios proveedores, por su nombre"),
              QStringLiteral("Eliminar"),
              QStringLiteral("Cancelar al introducir o modificar un proveedor"),
              QStringLiteral("Cerrar esta ventana")};
    return s;
}
}  // namespace

FrmProveedores::FrmProveedores() : PartyWindow(supplierTable(), supplierSetup()) {
    // type_ is kept so that the activated handler, fillNew and beforeStore can all read the
    // current type.
    type_ = addComboBox(QStringLiteral("CmbProveedor"), QStringLiteral("TYPE"),
                        QStringLiteral(" Acreedor/Proveedor"),
                        {QStringLiteral("Acreedor"), QStringLiteral("Proveedor")});
    hideField(textBox(9));
    hideField(textBox(10));
    hideField(type_);
    // Choosing a type gives the account of that type for the code shown.
    connect(type_, &QComboBox::activated, this, [this] {
        bool ok = false;
        // If the code box is empty or not a whole number, the account is left as it was. For
        // example, " 12 " with "Acreedor" gives 410000012.
        const int code = boxText(0).trimmed().toInt(&ok);
        if (ok) textBox(9)->setText(supplierAccount(type_->currentText(), code));
    });
}

void FrmProveedores::fillNew(int code) {
    PartyWindow::fillNew(code);
    // A new record starts as a supplier, so its account uses the 400000000 base unless the type is
    // changed.
    type_->setCurrentIndex(type_->findText(QStringLiteral("Proveedor")));
}

// Called with the code about to be saved. For example, code 7 with type "Proveedor" writes
// 400000007 into box 9.
void FrmProveedores::beforeStore(int code) {
    // The account always belongs to the code being saved, so a code typed
    // over never leaves the account of another supplier behind.
    textBox(9)->setText(supplierAccount(type_->currentText(), code));
}

}  // namespace dunvar
