#pragma once
// The journal window ("Libro Diario"): every line of the fiscal year's
// journal in a grid, six boxes to type, change and delete lines, the
// information panel with the sums of the entry and the account being typed,
// and the listing panel of the journal between two entry numbers. The
// ledger and the trial balances are shown in the same window in their own
// modes (`Llamado`); the year closing and opening live here too.
//
// A new line stays in the last entry until that entry balances and offers
// what is missing on the other side; F2 in the account box picks from the
// chart, F3 copies the entry's date or description.
#include <QPointer>
#include <optional>

#include "journal/BookConsultation.h"
#include "journal/JournalEntries.h"
#include "journal/JournalListing.h"
#include "platform/Form.h"
#include "windowparts/DropCalendar.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;

namespace dunvar {

class TrialBalanceModel;
struct BookHeader;

class FrmLibroDiario : public dv::Form {
    Q_OBJECT
public:
    FrmLibroDiario();

    // The mode word: "LibroDiario", "LibroMayor", "Auxiliar", "Balance".
    QString Llamado;
    bool EnLibroDiario = false;

    static constexpr int kButtons = 10;
    QPushButton* CmdCliente[kButtons];
    QGroupBox* Frame2;
    QLineEdit* TxtAsiento;
    QLineEdit* TxtFecha;
    QLineEdit* TxtCuenta;
    QLineEdit* TxtDescripcion;
    QLineEdit* TxtDebe;
    QLineEdit* TxtHaber;
    QTableView* DataGrid1;
    QGroupBox* FraInformacion;
    QLabel* Titulo[5];
    QLabel* LblTotalDebe;
    QLabel* LblTotalHaber;
    QLabel* LblDescuadre;
    QLabel* LblSaldo;
    QLabel* LblDescripcion;
    QGroupBox* FraTotales;
    QLineEdit* TxtTotalDebe;
    QLineEdit* TxtTotalHaber;
    QLineEdit* TxtS_Deudor;
    QLineEdit* TxtS_Acreedor;
    QGroupBox* Frame1;
    QLineEdit* TxtCCuenta;
    QLineEdit* TxtCCuentaFin;
    QLineEdit* TxtFechaIni;
    QLineEdit* TxtFechaFin;
    QLabel* Label5[4];
    QLabel* LlbCuentaConsultar;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* CmdConsultar;
    QPushButton* CmdImprimir;
    QPushButton* CmdCerrar;
    QLabel* LblAyuda;
    DropCalendar* Calendario;
    QTimer* Timer1;

    // The grid's listing (the original's ADO_Asiento).
    JournalListing* ADO_Asiento() const { return listing_; }

    // The toolbar: 0 new line, 1 modify, 2 save, 4 delete line, 5 refresh,
    // 6 listing panel, 7 close, 8 delete the entry, 9 cancel the line being
    // typed; 3 runs nothing.
    void CmdCliente_Click(int index);
    void CmdCerrar_Click();

    // The journal menu command's listing: the information panel and the whole
    // year in entry, date and account order.
    void showJournal();
    // The current fiscal year's journal table.
    static QString journalTable();

    bool isEditingLine() const { return mode_ != Mode::Idle; }

    // The year-end procedures (FrmLibroDiarioYearEnd.cpp). Each runs its rule
    // in one unit, tells the user what was written or why nothing was, and
    // unloads an open journal window so that it never shows old lines.
    static void Cierre_de_Ejercicio();
    static void Apertura_de_Ejercicio();
    static void Insertar_BInversion();
    static void unloadIfOpen();
    // Lists the lines of one entry, ready to edit (the unbalanced-entry search).
    void showEntry(int asiento);
    // The consultations the book menus open: the ledger of one account and
    // the trial balance by account (auxiliary) or by group.
    void openLedger();
    void openTrialBalance(bool byAccount);
    // Consults and prints the book of the current mode.
    void CmdConsultar_Click();
    void CmdImprimir_Click();
    // The rows of the last trial balance consulted.
    TrialBalanceModel* trialBalanceRows() const { return balance_; }

protected:
    void Form_Load() override;
    void Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Mode { Idle, NewLine, Modifying };

    void Refrescar_Asientos();
    void Desbloquear_Campos();
    void Bloquear_Campos();
    void Desactivar_Botones();
    void Activar_Botones();

    void newLine();
    void modifyLine();
    void saveLine();
    void deleteLine();
    void deleteEntry();
    void cancelLine();
    void showListingPanel();

    void setListing(const JournalListing::Source& source);
    void showCurrentRow();
    int currentRow() const;
    void goToRow(int row);
    void setIdle();

    // The information panel: the entry's sums always, the account's balance
    // and description when the account box is not empty. The grid shows the
    // balance from the credit side.
    void updateInformation(bool withAccount, bool creditSide = false);
    void offerMissing(QLineEdit* box, QLineEdit* other, const dv::Money& missing);
    void searchAccount();
    void copyFromEntry(EntryField field);
    void openCalendar(int field);

    // The consultations and printed books (FrmLibroDiarioBooks.cpp).
    void setUpBooks();
    void openConsultation(const QString& caption, const QString& mode);
    void consultJournal();
    void consultLedger();
    void consultTrialBalance();
    void printJournalBook();
    void printLedgerBook();
    void printTrialBalanceBook(const QString& title);
    void showLedgerAccount();
    void searchRangeAccount(QLineEdit* box);
    void setConsultTotals(const dv::Result<ConsultTotals>& totals);
    std::optional<BookPeriod> typedPeriod();
    BookHeader bookHeader(const QString& title) const;

    JournalListing* listing_;
    TrialBalanceModel* balance_ = nullptr;
    Mode mode_ = Mode::Idle;
    std::optional<qint64> editedId_;
    int UltimoAsiento = 0;
    // What the last entry still misses on each side.
    dv::Money FaltaDebe;
    dv::Money FaltaHaber;
    int CampoFecha = 0;
    // The information panel has said that the entry cannot be read.
    bool entryUnread_ = false;
};

}  // namespace dunvar
