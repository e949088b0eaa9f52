#pragma once
// "Configuracion General": the one window where the user edits the open
// company's configuration file. It fills its boxes from the file when it
// loads, writes all 43 lines back on accept, reloads the program-wide state
// and closes.
#include <QList>
#include <QString>
#include <array>

#include "platform/Form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace dunvar {

class FrmCfgImp : public dv::Form {
    Q_OBJECT
public:
    FrmCfgImp();

    // Loads the open company's configuration into the program-wide state
    // without touching (or loading) this window.
    static void Cargar_Valores();

    // The controls, named as the design names them.
    std::array<QWidget*, 25> TxtCfgImp{};  // QLineEdit, except 12 (QPlainTextEdit)
    std::array<QLineEdit*, 6> TxtDatoEmp{};
    QComboBox* CmbFuenteTickets = nullptr;
    QComboBox* CmbAperturaCajon = nullptr;
    QCheckBox* ChkGarantia = nullptr;
    QCheckBox* ChkControlStock = nullptr;
    QCheckBox* ChkCodigoBarras = nullptr;
    QCheckBox* ChkInicioTactil = nullptr;
    QCheckBox* ChkUsarImpresoraTicketsFacturas = nullptr;
    QCheckBox* ChkParchearPuerto = nullptr;
    QCheckBox* ChkPrecioIVA = nullptr;
    QCheckBox* ChkTicketsAuto = nullptr;
    QCheckBox* ChkIndicarUnidadesTPVBAR = nullptr;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdCancelar = nullptr;

    QLineEdit* box(int index) const;  // TxtCfgImp as a line box (nullptr for 12)
    QPlainTextEdit* legalTextBox() const;

    // The control a file line (1 to 43) goes to; nullptr for line 13.
    QWidget* lineControl(int line) const { return lineControls_[line - 1]; }
    // The value a control gives its line; and puts a line's value into it
    // (false when the value does not fit the control).
    static QString valueOf(QWidget* control);
    static bool setValueOf(QWidget* control, const QString& value);

protected:
    void Form_Load() override;

private:
    void CmdAceptar_Click();
    void CmdCancelar_Click();
    // Fills defaults and trims the number boxes; false (after a message)
    // when a number box holds something that is not a whole number.
    bool prepareNumberBoxes();
    QStringList fileValues() const;

    std::array<QWidget*, 43> lineControls_{};
};

}  // namespace dunvar
