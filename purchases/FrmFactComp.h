#pragma once
// The editor of one purchase invoice: its header (number, date, the
// supplier's own number, expense type), its supplier, its rate lines with the
// amounts computed from their percentages, and the invoice's sums. Lines are
// stored as each is accepted; the header when the editor closes, once the
// invoice has a supplier. A new invoice closed before it has one is dropped
// with the lines entered for it.
#include <QDate>
#include <QString>
#include <optional>

#include "platform/Form.h"
#include "windowparts/DropCalendar.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;

namespace dv {
class DataControl;
}

namespace dunvar {

class FrmFactComp : public dv::Form {
    Q_OBJECT
    // Written by name by the supplier lookup's hand-off.
    Q_PROPERTY(bool ValidoParaModificar MEMBER ValidoParaModificar)
public:
    FrmFactComp();

    // Public variables.
    bool AcogidoRE = false;
    bool ValidoParaModificar = false;  // the header is stored when the editor closes
    bool Modificar = false;
    bool primeravez = true;

    dv::DataControl* ADO_Facturas;   // the header row
    dv::DataControl* ADO_Articulos;  // the rate lines
    dv::DataControl* ADO_Total;      // the sums

    // Header: 0 number, 1 supplier code (hidden), 2 date, 8 job (hidden).
    // Line: 3 base, 5 %VAT, 10 VAT, 4 %withholding, 9 withholding,
    // 11 %surcharge, 6 surcharge. Sums: 14 base, 13 VAT, 12 withholding,
    // 15 surcharge, 7 total.
    QLineEdit* TxtFinal[16];
    QLineEdit* TxtDet[1];   // the supplier's own invoice number
    QComboBox* CmbTipo;     // expense type
    QComboBox* Combo1;      // invoice type (hidden)
    QPushButton* Command1;  // the job's calendar button (hidden)
    QPushButton* Command3;  // the date's calendar button
    DropCalendar* Calendario;
    QTimer* Timer1;
    // Supplier: 1 name, 2 NIF, 3 address, 4 postcode, 5 town; hidden: 0 (never
    // filled), 6 account, 7 surcharge flag "0"/"1", 8 expense account.
    QLineEdit* TxtCliente[9];
    QCheckBox* ChkRE;
    QPushButton* CmdBuscarCliente;
    QLineEdit* TxtCodArt;  // the line's invoice number (hidden)
    QTableView* DTA_Articulos;
    QPushButton* CmdNuevo;  // "Nuevo", "Aceptar" while a line is entered
    QPushButton* CmdModificar;
    QPushButton* CmdBorrar;
    QPushButton* Command2;  // "Actualizar"
    QPushButton* CmdCalcularCantidades;
    QPushButton* CmdCerrar;
    QLabel* LblAyuda;

    // Opening by the list. Both first finish an invoice the editor still
    // holds, as closing would; false when it had to stay open.
    bool beginNewInvoice(qint64 number, const QString& captionPrefix);
    bool openInvoice(qint64 number, const QString& captionPrefix);
    // Stores the invoice (with a line still being entered) or drops a new one
    // without a supplier; false, after its message, when it must stay open.
    bool finishInvoice();

    void CmdBuscarCliente_Click();
    // "Nuevo" starts a line; "Aceptar" stores it (false when it was refused
    // and stays in entry).
    bool CmdNuevo_Click();
    void CmdModificar_Click();
    void CmdBorrar_Click();
    void Command2_Click();  // reads the lines and sums again
    void CmdCalcularCantidades_Click();
    void Calendario_Pick(const QDate& date);

    bool lineEntryOpen() const { return entry_ != LineEntry::None; }
    // The number the invoice's lines are stored under.
    qint64 linesNumber() const { return linesNumber_; }

protected:
    void Form_Load() override;
    bool Form_QueryUnload() override;
    void Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class LineEntry { None, Adding, Changing };
    void buildControls();
    void keepInView();
    QWidget* buildHeader();
    QWidget* buildSupplier();
    QWidget* buildLines();
    QWidget* buildSums();
    void readHeader(qint64 number);
    void setUpLines(qint64 number, const QString& captionPrefix);
    void readLines(std::optional<qint64> current = std::nullopt);
    void showCurrentLine();
    void showSums();
    void clearSupplier();
    void setLineBoxesLocked(bool locked);
    void setEntry(LineEntry entry);
    bool storeLine();
    bool storeHeader();
    // Recomputes an amount box from the base and its percentage box, then
    // puts "0" in the empty base and amount boxes.
    void recompute(int percentBox, int amountBox);
    void fillEmptyAmounts();
    void showError(const QString& title, const QString& message, const QString& detail = {});

    LineEntry entry_ = LineEntry::None;
    std::optional<qint64> changingLine_;
    bool holdsInvoice_ = false;
    bool isNew_ = false;
    qint64 linesNumber_ = 0;
    int CampoFecha = 0;  // the calendar's target: 1 the date box
};

}  // namespace dunvar
