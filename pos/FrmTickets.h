#pragma once
// The shop's point of sale ("TPV"): tickets made at the counter line by line,
// by article code (a scanner types the code and Enter), through the article
// lookup or by hand; payment in cash or by card with the change worked out;
// the drawer; the ticket list with its searches, deletion and the purge of
// empty tickets. The rules live in TicketNumbering, TicketStore and Payment;
// this window only wires its controls to them.
#include <QList>
#include <QString>
#include <functional>

#include "platform/Form.h"
#include "pos/TicketStore.h"
#include "pos/Vendors.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace dunvar {

class FrmTickets : public dv::Form {
    Q_OBJECT
public:
    FrmTickets();

    // Where the printed ticket, the gift ticket and the conversion into an
    // invoice plug in; nothing happens while they are not set.
    static inline std::function<void(FrmTickets&)> printTicket;
    static inline std::function<void(FrmTickets&)> printGiftTicket;
    static inline std::function<void(FrmTickets&)> convertToInvoice;

    // Window values shared by the parts of the counter.
    bool ValidoParaModificar = false;
    QString Vendedor;
    bool Cobro_Con_Ticket = false;

    // 0 number, 1 date, 2 time (hidden), 3 base, 4 VAT, 5 discount, 7 total.
    QLineEdit* TxtFinal[8] = {};
    QComboBox* CmbFormaPago = nullptr;
    QPushButton* CmdPrincipal[12] = {};
    QPushButton *Command5 = nullptr, *Command6 = nullptr, *Command7 = nullptr, *Command8 = nullptr;
    QPushButton* CmdTotales = nullptr;
    QGroupBox* FraVendedor = nullptr;
    QPushButton* CmdVendedor[kVendorButtons] = {};
    // Line entry: 0 ticket (hidden), 1 code, 2 description, 3 units, 4 price,
    // 5 discount, 6 VAT.
    QGroupBox* FraTickets = nullptr;
    QLineEdit* TxtArticulo[7] = {};
    QLineEdit* TxtUltimo_Art_Ins = nullptr;
    QLabel* LblTitulo2 = nullptr;
    QPushButton *CmdDecrementarUnidades = nullptr, *CmdIncrementarUnidades = nullptr,
                *CmdBuscarArticulo = nullptr;
    QPushButton *AceptarArticuloManual = nullptr, *CancelarArticuloManual = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command10 = nullptr;
    QTableWidget* DTA_Articulos = nullptr;
    // Payment.
    QLabel* LblTotal = nullptr;
    QLineEdit* TxtEntregado = nullptr;
    QLabel* LblCambio = nullptr;
    QPushButton *CmdCobrarNormal = nullptr, *CmdCobrarTarjeta = nullptr, *CmdCobrarRapido = nullptr;
    QPushButton* Image1[11] = {};
    QPushButton* CmdAbrirCajon = nullptr;

    // The shown ticket's number (0 when none) and its lines.
    qint64 shownTicket() const;
    const QList<TicketLine>& lines() const { return lines_; }
    int currentLine() const;

    void CmdPrincipal_Click(int index);
    void Actualizar_Datos(const QString& numero);
    Q_INVOKABLE void Command1_Click();
    Q_INVOKABLE void AceptarArticuloManual_Click();
    void CancelarArticuloManual_Click();
    void Command2_Click();
    void Command3_Click();
    void Command10_Click();
    void CmdBuscarArticulo_Click();
    void changeUnits(int step);
    // The purge of the fiscal year's empty tickets (the main window's menu).
    Q_INVOKABLE void Command9_Click();
    void CmdCobrarNormal_Click();
    void CmdCobrarTarjeta_Click();
    void CmdCobrarRapido_Click();
    void Image1_Click(int index);
    void CmdVendedor_Click(int index);
    void moveTo(int row);  // navigation: first, last, previous, next

protected:
    void Form_Load() override;
    void Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    enum class Entry { None, New, Change };
    void showList(const dv::Result<QList<TicketHeader>>& list, bool showLast = true);
    void showHeader();
    void newTicket();
    void listAll();
    void searchTickets(TicketSearch search);
    void deleteShownTicket();
    void toIncomeBook();
    void storeHeaderEdits();
    void loadVendors();
    void setEntryOpen(bool open, bool keepPanel = false);
    void fillLineBoxes(int row);
    void setTotal(const QString& total);
    void pay(const QString& mode);
    bool lookUpTypedCode();
    void tenderedKey();
    void dropUnusedNewTicket();
    void showFailure(const dv::Outcome& o);

    QList<TicketHeader> list_;
    int row_ = -1;
    QList<TicketLine> lines_;
    Entry entry_ = Entry::None;
    qint64 editingLine_ = 0;
    qint64 newTicket_ = 0;  // a ticket started here on which no line was stored yet
    bool unlocked_ = false;
    int ivaDefault_ = 21;
};

}  // namespace dunvar
