#pragma once
// Lookup of a customer or a supplier: lists the table by name, narrows the
// list as the user types, and hands the chosen party to the window that
// opened it (chosen by the caller word), then closes.
#include <QString>

#include "windowparts/LookupWindow.h"

class QLineEdit;

namespace dunvar {

class FrmBuscarCliente : public LookupWindow {
    Q_OBJECT
public:
    FrmBuscarCliente();

    // Set by every caller before it uses the dialog; they keep their values
    // when the dialog closes.
    static inline QString Tabla;    // "T_Clientes" or "T_Proveedores"
    static inline QString Llamado;  // caller word

    dv::DataControl* ADO_Clientes;
    QTableView* DTA_Cliente;
    QLineEdit* Text1;
    // Hidden boxes of the current row: 0 code, 1 name, 2 NIF, 3 address,
    // 4 postcode, 5 town, 6 account, 7 surcharge flag.
    QLineEdit* TxtCliente[8];
    QPushButton* CmdNuevoCliente;
    QPushButton* CmdACont;
    QPushButton* CmdCerrar;

    // The hand-off: writes the current row into the caller and closes.
    void DTA_Cliente_DblClick();
    // Lists the table narrowed by the text (the whole table when empty).
    void search(const QString& text);

protected:
    void handOverCurrent() override { DTA_Cliente_DblClick(); }
    void relist() override { search(QString()); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showCurrentRow();
    QString table() const;  // Tabla when it is a known table, else empty
};

}  // namespace dunvar
