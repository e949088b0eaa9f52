#pragma once
// "Insertar en Almacen": replaces the article catalogue by the rows of the
// staging table T_TEMP when the user presses the start button.
#include "platform/Form.h"

namespace dv {
class DataControl;
}

namespace dunvar {

class FrmInsertarenAlmacen : public dv::Form {
    Q_OBJECT
public:
    FrmInsertarenAlmacen();

    // The start button: imports, lists both tables again and tells the user
    // how it went. The window stays open.
    void CmdACont_Click();

    dv::DataControl* ADO_Almacen = nullptr;
    dv::DataControl* ADO_TEMP = nullptr;

protected:
    void Form_Load() override;
};

}  // namespace dunvar
