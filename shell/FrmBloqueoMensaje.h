#pragma once
// The please-wait window shown while a long transfer runs. Its caller sets
// the title label, shows it and unloads it when the work is done; the user
// cannot close it.
#include <QLabel>

#include "platform/Form.h"

class QCloseEvent;

namespace dunvar {

class FrmBloqueoMensaje : public dv::Form {
    Q_OBJECT
public:
    FrmBloqueoMensaje();
    QLabel* LblTitulo = nullptr;
    QLabel* Label1 = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
};

}  // namespace dunvar
