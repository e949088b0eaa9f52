#pragma once
// The bar's touch-screen point of sale ("TPV Bar Tactil"): a keypad picks the
// table (or the counter), family and article buttons build the table's open
// order, keypads change units and prices, the payment frame takes the
// tendered amount, the payment mode and whether to print, and the paid table
// becomes a ticket. The rules live in BarOrders and BarTicketPrint; this
// window wires its finger-sized controls to them.
#include <QList>
#include <QString>

#include "platform/Form.h"
#include "pos/BarOrders.h"
#include "pos/Vendors.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace dunvar {

class FrmTPVBAR : public dv::Form {
    Q_OBJECT
public:
    static constexpr int kFamilyButtons = 6;
    static constexpr int kArticleButtons = 26;
    static constexpr int kMenuButtons = 12;

    FrmTPVBAR();

    // Window values shared by the parts of the bar.
    int MesaActual = 0;  // 0 is the counter
    int PaginaFamilias = 0;
    int PaginaArticulos = 0;
    QString CodigosBoton[kArticleButtons];
    QString DescripcionesBoton[kArticleButtons];
    double PreciosBoton[kArticleButtons] = {};
    int IvasBoton[kArticleButtons] = {};
    QString Vendedor;
    QString FormaPago;  // "Contado" or "Tarjeta"
    QString ModoTeclado;

    // Main area.
    QPushButton* CmdFam[kFamilyButtons] = {};
    QPushButton *Command7 = nullptr, *Command8 = nullptr;
    QPushButton* LblBoton[kArticleButtons] = {};
    QPushButton* ImgSel[kArticleButtons] = {};
    QLabel* LblSel[kArticleButtons] = {};
    QPushButton *CmdAnterior = nullptr, *CmdSiguiente = nullptr;
    QTableWidget* DTA_Ticket = nullptr;
    QPushButton *Command5 = nullptr, *Command6 = nullptr, *Command1 = nullptr, *Command3 = nullptr;
    QPushButton *CmdModificarUnidades = nullptr, *CmdModificarPrecio = nullptr;
    QLineEdit *TxtTotal = nullptr, *TxtTotalBase = nullptr, *TxttotalIva = nullptr;
    QLineEdit* TxtDisplayMesa = nullptr;
    QLabel* LblQuienAtiende = nullptr;
    QPushButton* CmdMenu[kMenuButtons] = {};
    QPushButton* CmdCerrar = nullptr;

    // Vendor frame.
    QGroupBox* FraVendedor = nullptr;
    QPushButton* CmdVendedor[kVendorButtons] = {};

    // Manual article: 1 reference, 2 concept, 3 units, 4 VAT, 5 price.
    QGroupBox* FraArticuloManual = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* TxtArtManual[6] = {};
    QPushButton *AceptarArticuloManual = nullptr, *CancelarArticuloManual = nullptr;

    // Table keypad.
    QGroupBox* FraMesa = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* TxtMesa = nullptr;
    QPushButton* CmdTecladoMesa[12] = {};
    QPushButton *CmdAceptarMesa = nullptr, *CmdCancelarMesa = nullptr;

    // Payment frame.
    QGroupBox* FraFinalTicket = nullptr;
    QLineEdit *TxtTotalCaja = nullptr, *TxtEntregadoCaja = nullptr, *TxtDevolverCaja = nullptr;
    QPushButton* CmdTecladoCaja[12] = {};
    QPushButton *CmdCajaEfectivo = nullptr, *CmdCajaTarjeta = nullptr;
    QPushButton *CmdCajaImprimirTicket = nullptr, *CmdCajaNoImprimirTicket = nullptr;
    QLabel *LblFormaPago = nullptr, *LblImprimoTicket = nullptr;
    QPushButton *Command2 = nullptr, *CmdCancelarFin = nullptr;

    // The current table's lines as the grid shows them, and the current one.
    const QList<BarLine>& lines() const { return lines_; }
    int currentLine() const;
    void setCurrentLine(int row);

    // Adds one unit of an article to the current table (the article buttons
    // and the article lookup).
    Q_INVOKABLE void Insertar_Articulo(const QString& Codigo, const QString& Descripcion, double Precio,
                                       qint16 Iva);

    void Cargar_Familias();
    void Cargar_Articulos();
    void Cargar_Vendedores();
    void CmdFam_Click(int index);
    void Command7_Click();
    void Command8_Click();
    void CmdAnterior_Click();
    void CmdSiguiente_Click();
    void LblBoton_Click(int index);
    void Command5_Click();
    void Command6_Click();
    void Command1_Click();
    void Command3_Click();
    void CmdVendedor_Click(int index);
    void AceptarArticuloManual_Click();
    void CancelarArticuloManual_Click();

    void CmdMenu_Click(int index);
    void CmdModificarUnidades_Click();
    void CmdModificarPrecio_Click();
    void CmdTecladoMesa_Click(int index);
    void CmdAceptarMesa_Click();
    void CmdCancelarMesa_Click();
    void CmdTecladoCaja_Click(int index);
    void CmdCajaEfectivo_Click();
    void CmdCajaTarjeta_Click();
    void CmdCajaImprimirTicket_Click();
    void CmdCajaNoImprimirTicket_Click();
    void Command2_Click();
    void CmdCancelarFin_Click();

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Sizes the window to the main window's whole work area.
    void fillArea();

private:
    enum class Tender { CashWithoutTicket, CashWithTicket, CardWithTicket };
    void relist(int current = 0);
    void showTotals();
    void showFrame(QWidget* frame);
    void placeFrames();
    void openLineKeypad(const QString& mode, const QString& title);
    void openPayment(Tender tender);
    void showArticleButton(int index, const QString& code, const QString& description, double price, int vat,
                           const QString& picture);
    void Finalizar_Cuenta();

    QList<BarLine> lines_;
    QStringList families_;
    QList<BarArticle> articles_;
    QString family_;
};

}  // namespace dunvar
