#pragma once
// "Herramientas": the article export. The menu runs Exportar without showing
// the window; Exportar closes it when it ends.
#include "platform/Form.h"

class QTableView;

namespace dv {
class DataControl;
}

namespace dunvar {

class frmImportarAlmacen : public dv::Form {
    Q_OBJECT
public:
    frmImportarAlmacen();

    // Writes the catalogue into the export database and copies that file to
    // articleExportCopyPath(); tells the user the outcome and closes the window.
    void Exportar();

    dv::DataControl* ADO_Lector = nullptr;    // the export database's articles
    dv::DataControl* ADO_Copiador = nullptr;  // the company's articles

protected:
    void Form_Load() override;

private:
    QTableView* grid_ = nullptr;
};

}  // namespace dunvar
