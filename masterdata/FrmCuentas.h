#pragma once
// The chart of accounts ("Area de Cuentas"): keeps T_Cuentas, shows each
// account's debit and credit sums over the fiscal year's journal, imports a
// chart from its seed file, and serves as the account picker of the posting
// sheet and the journal window.
#include "shell/RecordWindow.h"

class QPushButton;

namespace dunvar {

class FrmCuentas : public RecordWindow {
    Q_OBJECT
public:
    FrmCuentas();

    // The picker's caller word ("agregarlibro", "librodiario", "LibroMayor",
    // "AuxiliarCIni", "AuxiliarCFin") and, for "agregarlibro", the posting
    // sheet row that receives the account. Both survive an unload.
    static QString Llamado;
    static qint16 Indice;

    // The command array's handler: 0 new, 1 modify, 2 save, 3 search by
    // description, 4 delete, 5 show all, 6 cancel, 7 close, 8 search by code.
    void CmdCliente_Click(int index) { commandClick(index); }

    void Listar_Cuentas();
    void Buscar_por_Descripcion();
    void Buscar_por_Cuenta();
    // Lists the accounts anew with the current statement, staying on the row.
    void relist();

    // Picker set-ups of the callers (the window is shown first). The posting
    // sheet lists the accounts whose code begins with what its box holds; the
    // journal window lists them with sums, narrowed by code start and a part
    // of the description.
    void pickForPostingSheet(int row, const QString& typedCode);
    void pickForJournal(const QString& callerWord, const QString& codeStart, const QString& descriptionPart);

    // The chart import from the seed file in the program folder (Command1).
    void Command1_Click();

protected:
    void doSave() override;
    void doSearch() override;
    void doOther(int index) override;
    void onGridDoubleClick() override;
    void Form_Load() override;

private:
    void listWithSums(const QString& condition = {}, const QVariantList& params = {});
    void disableCommands(int upTo);
    void leaveEditing();
    void writeBack();
    QPushButton* import_ = nullptr;
};

}  // namespace dunvar
