#pragma once
// The list of workshop intake records ("Entradas a Taller"): numbers and
// opens a new record, opens the current one, deletes it, re-lists, and
// prints the current record on the ticket roll.
#include <QSqlRecord>
#include <optional>

#include "platform/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace dv {
class DataControl;
}

namespace dunvar {

class FrmPrincipalEntradasTaller : public dv::Form {
    Q_OBJECT
public:
    FrmPrincipalEntradasTaller();

    dv::DataControl* ADO_Listado;
    QTableView* DTA_1;
    QLineEdit* TxtCodigo;
    QPushButton* CmdPrincipal[7];
    QLabel* Label1;

    // 0 new, 1 modify, 2 search by date (no action), 3 re-list, 4 delete,
    // 5 print, 6 close; other indexes do nothing.
    void CmdPrincipal_Click(int index);
    // The editor saved the record of this number: re-list and stand on it.
    void recordSaved(qint64 number);
    std::optional<QSqlRecord> currentRecord() const;

protected:
    void Form_Load() override;

private:
    void Mostrar_Todos();
    void openEditor(std::optional<qint64> number);
    void deleteCurrent();
};

}  // namespace dunvar
