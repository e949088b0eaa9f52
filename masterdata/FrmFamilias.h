#pragma once
// The article families ("Familias de Productos"). From the main menu the
// user keeps them; from the article window it is a picker that hands the
// chosen family's name to the article being edited and closes.
#include "shell/RecordWindow.h"

class QPushButton;

namespace dunvar {

class FrmFamilias : public RecordWindow {
    Q_OBJECT
public:
    FrmFamilias();

    // The caller word: "PADRE" (the main menu: keep the families) or
    // "Almacen" (the article window's picker). Set before the window is first
    // shown: the opening offers the keeping buttons only to "PADRE" and hides
    // them for "Almacen".
    QString Llamado;

    // The command array's handler: 0 new, 1 modify, 2 save, 3 search by name,
    // 4 delete, 5 cancel, 6 close.
    void CmdFamilia_Click(int index) { commandClick(index); }
    // The pick (also a double click or Enter on the grid).
    void CmdAceptar_Click();

protected:
    void doSearch() override;
    void doDelete() override;
    void onGridDoubleClick() override;
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* accept_ = nullptr;
};

}  // namespace dunvar
