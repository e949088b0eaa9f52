#pragma once
// FrmAbrirEmpresa, "Seleccion de Empresa": the first window of the program
// and the one it comes back to on "Cambiar de Empresa". It lists the
// companies of the control database and opens, unlocks and compacts them; the
// company register and the server backups are commands of their own windows,
// reached through the command registry.
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "platform/DataControl.h"
#include "platform/Form.h"
#include "shell/Companies.h"

namespace dunvar {

// Commands that other windows register for the selection window's buttons;
// a button whose command is not registered stays disabled.
inline const QString kCommandCompanyRegister = QStringLiteral("AbrirFrmEmpresas");
inline const QString kCommandBackupUpload = QStringLiteral("EnviarCopiaSeguridad");
inline const QString kCommandBackupDownload = QStringLiteral("DescargarCopiaSeguridad");

class FrmAbrirEmpresa : public dv::Form {
    Q_OBJECT
public:
    FrmAbrirEmpresa();

    // The program's version; kept in "version.txt" when the window loads.
    QString VersionPrograma;

    dv::DataControl* ADO_Empresas = nullptr;
    dv::DataControl* ADO_Accesos = nullptr;
    QTableView* DTA_Empresas = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Command1 = nullptr;  // open
    QPushButton* Command2 = nullptr;  // unlock
    QPushButton* Command3 = nullptr;  // company register
    QPushButton* Command4 = nullptr;  // close the program
    QPushButton* Command5 = nullptr;  // compact
    QPushButton* Command6 = nullptr;  // backup to the server
    QPushButton* Command7 = nullptr;  // restore from the server

    // The company of the grid's current row (found == false when the list is
    // empty). The grid shows its own column titles, so callers take the row
    // from here rather than by column name.
    CompanyRow selectedCompany() const;

    // Closes the open company, or does nothing when none is open; tells the
    // user when its data could not be carried back. Unloads this window.
    static void Cerrar_Empresa();

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();

    // Lists the companies again, staying on the same company.
    void Listar();
    // Enables the buttons whose commands are registered.
    void refreshCommandButtons();
    // Unloads the window without ending the program (a company was opened,
    // the register was shown).
    void unloadQuietly();

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void showEvent(QShowEvent* e) override;

private:
    bool endProgramOnUnload_ = true;
};

}  // namespace dunvar
