#pragma once
// The company register ("Area de Empresas"): keeps T_Empresas of the control
// database; a new company gets its database and configuration from the
// templates of the program folder. A top-level window, opened from the
// company-selection window, which it brings back when it closes.
#include "shell/RecordWindow.h"

namespace dunvar {

class FrmEmpresas : public RecordWindow {
    Q_OBJECT
public:
    FrmEmpresas();

    // The command array's handler: 0 new, 1 modify, 2 save, 3 search,
    // 4 delete, 5 cancel, 6 close.
    void CmdCliente_Click(int index) { commandClick(index); }

    // The word the delete asks for, typed exactly.
    static inline const QString kConfirmWord = QStringLiteral("VALIDAR");

protected:
    void doNew() override;
    void doModify() override;
    void doSave() override;
    void doSearch() override;
    void doDelete() override;
    void Form_Load() override;
    void Form_Unload() override;
    void beforeRowStored() override;

private:
    bool newRecord_ = false;
};

// The command "AbrirFrmEmpresas" of the company-selection window.
void registerCompanyRegisterCommands();

}  // namespace dunvar
