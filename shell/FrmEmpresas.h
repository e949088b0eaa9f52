#pragma once
// The company register ("Area de Empresas"): keeps T_Empresas of the control
// database; a new company gets its database and configuration from the
// templates of the program folder. A top-level window, opened from the
// company-selection window, which it brings back when it closes.
#include "platform/Outcome.h"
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

// Company files in the program folder: code + ".MDB" and code + ".CFG".
QString companyDatabaseFile(int code);
QString companyConfigFile(int code);
// The files of that code that exist already (names as found).
QStringList existingCompanyFiles(int code);
// The next free code: above the highest of the register, skipping codes whose
// files are still in the folder. A failure when none is left or the
// register cannot be read.
dv::Result<int> nextCompanyCode(QSqlDatabase control);
// Copies the templates "DUNVAR.MDB" and "CONFIG.CFG" to the company's files;
// never over existing ones. On failure nothing is left behind.
dv::Outcome createCompanyFiles(int code);
// Deletes both files; a failure names the files that could not be removed.
dv::Outcome deleteCompanyFiles(int code);

// The command "AbrirFrmEmpresas" of the company-selection window.
void registerCompanyRegisterCommands();

}  // namespace dunvar
