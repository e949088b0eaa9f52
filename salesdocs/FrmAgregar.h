#pragma once
// The editor of one sales document: its header (number, date, type, payment
// method, observations), its customer, its lines with their totals, and the
// closing that stores the document or drops a new one that never got a
// customer. The editor works on the tables it was opened with, whatever the
// list is pointed at later.
//
// The line area (grid, line panel and their buttons) is built here with its
// controls' names; line entry itself lives in FrmAgregarLines.cpp, on the
// rules of DocumentLines.h.
#include <QString>
#include <QDate>
#include <optional>

#include "platform/Form.h"
#include "salesdocs/DocumentKinds.h"
#include "salesdocs/DocumentLines.h"
#include "windowparts/DropCalendar.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;

namespace dv {
class DataControl;
}

namespace dunvar {

class FrmAgregar : public dv::Form {
    Q_OBJECT
    // Written by name by the customer lookup's hand-off.
    Q_PROPERTY(bool ValidoParaModificar MEMBER ValidoParaModificar)
public:
    FrmAgregar();

    // Public variables.
    bool ValidoParaModificar = false;  // the document is stored when the editor closes
    bool Modificar = false;
    bool primeravez = true;

    // Data sources.
    dv::DataControl* ADO_NuevaFac;        // the header row
    dv::DataControl* ADO_Facturas;        // the lines
    dv::DataControl* ADO_Articulos;       // the five totals
    dv::DataControl* ADO_TotalArticulos;  // line count for a new line's number
    dv::DataControl* ADO_Clientes;        // the customer's row
    dv::DataControl* ADO_NSerie;          // serial numbers of the current line
    dv::DataControl* ADO_BORRAR;          // the article whose stock moves

    // Header: 0 number, 1 customer code (hidden), 2 date, 3-7 totals, 8 observations.
    QLineEdit* TxtFinal[9];
    QComboBox* CmbTipo;
    QComboBox* CmbFormaPago;
    QLabel* Label7;
    QPushButton* Command7;  // date drop-down
    DropCalendar* Calendario;
    QTimer* Timer1;
    // Customer: 0 code, 1 name, 2 NIF, 3 address, 4 postcode, 5 town, 6 account,
    // 7 surcharge flag "0"/"1" (hidden).
    QLineEdit* TxtCliente[8];
    QCheckBox* ChkRE;
    QPushButton* CmdBuscarCliente;
    QPushButton* CmdCerrar;

    // Line area.
    QTableView* DTA_Articulos;
    QTableView* DTA_NSerie;
    QPushButton* Command1;  // new line
    QPushButton* Command2;  // modify line
    QPushButton* Command3;  // delete line
    QPushButton* Command4;  // article lookup
    QPushButton* Command5;  // serial numbers
    QPushButton* Command6;  // posting (hidden)
    QPushButton* CmdSubirLinea;
    QPushButton* CmdBajarLinea;
    QGroupBox* FraInsertar;  // line panel
    QLabel* LblTitulo2;
    // 0 document number (hidden), 1 reference, 2 description, 3 units, 4 price,
    // 5 withholding, 6 VAT, 7 surcharge, 8 warranty.
    QLineEdit* TxtArticulo[9];
    // Labels of the panel's boxes 1..6 at 1..6; 7 is the warranty's, 8 the surcharge's.
    QLabel* Label1[9];
    QLineEdit* TxtNlinea;
    QLineEdit* TxtUltimo_Art_Ins;
    QPushButton* AceptarArticuloManual;
    QPushButton* Command8;  // VAT-inclusive price
    QPushButton* Command9;  // cancel the line

    // Private state that the load sets, kept public for the line entry.
    QVariant IvaPorDefecto;
    QVariant RetencionPorDefecto;
    QString GarantiaPorDefecto;
    QString FormatoPrecio;
    bool ModificandoLinea = false;
    int CampoFecha = 0;
    // Units of the line being changed as they were stored (0 for a new line).
    double UnidadesAnteriores = 0;

    // Copies the customer row of ADO_Clientes into the editor.
    void Agregar_Datos_Cliente();
    // Reloads the lines and the five totals of the document number given.
    void Actualizar_Datos2(const QString& numero);

    // ---- Line entry -------------------------------------------------------
    // Starts a new line in the panel. The article lookup runs it by name
    // before it writes the chosen article into the panel.
    Q_INVOKABLE void Command1_Click();
    void Command2_Click();  // change the current line
    void Command3_Click();  // delete the current line
    void Command4_Click();  // article lookup
    void Command8_Click();  // VAT-inclusive price to net
    void Command9_Click();  // cancel the line
    // Checks and stores the line of the panel with its stock movement; false
    // (after its message) when it was not stored and the panel stays open.
    bool AceptarArticuloManual_Click();
    void CmdSubirLinea_Click();
    void CmdBajarLinea_Click();
    void Bloquear_Panel_Linea();
    void Desbloquear_Panel_Linea();
    // The panel holds a new or a changed line.
    bool lineEntryOpen() const { return lineEntry_ != LineEntry::None; }

    // Opening by the list window. Both first finish a document the editor
    // still holds (as closing would); false when that one could not be stored.
    bool beginNewDocument(const DocumentKind& kind, qint64 number, const QString& captionPrefix);
    bool openDocument(const DocumentKind& kind, qint64 number, const QString& captionPrefix);

    // Stores the document the editor holds when it may be stored, or drops
    // it, as closing does; false (after a message) when it must stay open for
    // the user to correct it.
    bool finishDocument();

    // The editor's own table names.
    QString headerTable() const { return kind_ ? kind_->headerTable : QString(); }
    QString lineTable() const { return kind_ ? kind_->lineTable : QString(); }
    const DocumentKind* documentKind() const { return kind_; }

    // The calendar's timer tick and its pick.
    void Timer1_Timer();
    void Calendario_Pick(const QDate& date);

protected:
    void Form_Load() override;
    bool Form_QueryUnload() override;
    void Form_Unload() override;
    // Esc cancels the line being entered, as the panel's cancel button does.
    void escapePressed() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildHeader();
    void buildLineArea();
    void setKind(const DocumentKind& kind, const QString& captionPrefix, qint64 number);
    // Points the header data control at the document's row (none for a new one).
    void readHeader(const DocumentKind& kind, qint64 number);
    void showHeader();
    void showTotals();
    void clearCustomer();
    void setSurchargeShown(const QString& flag);
    bool storeDocument();
    // The document date as typed, or a message (unless quiet) and the focus
    // back on the date box: no line is stored under a date that does not exist.
    std::optional<QDate> documentDate(bool quiet = false);
    QString refusedDate_;  // the date text last refused as typed, told once

    // Line entry (FrmAgregarLines.cpp).
    enum class LineEntry { None, Adding, Changing };
    void wireLineArea();
    void showCurrentLine();
    LineBoxes panelBoxes() const;
    bool storePanelLine(bool quiet);
    void endLineEntry();
    void leavePanel();
    void setLineCommandsEnabled(bool enabled);
    bool lookUpTypedCode();
    void moveCurrentLine(LineMove move);
    qint64 currentLineId() const;
    LineEntry lineEntry_ = LineEntry::None;
    qint64 changingId_ = 0;
    // The changed line's units and price as shown and as stored: an untouched
    // box keeps the stored value rather than the rounded text it shows.
    QString shownUnits_, shownPrice_;
    QVariant storedUnits_, storedPrice_;

    const DocumentKind* kind_ = nullptr;
    bool holdsDocument_ = false;
    bool isNew_ = false;
    qint64 linesNumber_ = 0;  // the number the stored lines are under
};

}  // namespace dunvar
