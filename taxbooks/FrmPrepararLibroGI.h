#pragma once
// The entry sheet of the income and expense book ("Datos para Libro de
// Gastos e Ingresos"): a document list shows it, writes its four boxes (date,
// description, income, expense) and leaves it to the user, who writes the
// entry into the book or closes the sheet.
#include "platform/Form.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace dunvar {

class FrmPrepararLibroGI : public dv::Form {
    Q_OBJECT
public:
    FrmPrepararLibroGI();

    QLineEdit* TxtCliente[4];
    QPushButton* CmdACont[2];
    QGroupBox* Frame1;

    // 0 writes the entry, 1 closes without writing; other indexes do nothing.
    void CmdACont_Click(int index);

protected:
    void Form_Load() override;

private:
    void writeEntry();
};

}  // namespace dunvar
