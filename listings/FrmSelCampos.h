#pragma once
// The field selection ("Preparacion de Listados"): the user ticks the fields
// and amounts of a listing, chooses its sort field and direction and types its
// criteria; the list button builds the listing and shows it in the listing
// window. A listing command of the main window fills the offered boxes from
// the listing catalogue and sets the listing key before it shows the window.
#include <QDate>
#include <QStringList>
#include <QVariantList>

#include "listings/ListingQuery.h"
#include "platform/Form.h"
#include "windowparts/DropCalendar.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTimer;
class QToolButton;

namespace dunvar {

class FrmSelCampos : public dv::Form {
    Q_OBJECT
public:
    FrmSelCampos();

    // The catalogue tables (fields 0-19, amounts 20-27; TCampos and TField by
    // amount 0-7; DFormatoImprimir by grid column).
    QVariantList Linea;
    QStringList DCampos, DField, TCampos, TField, DJustif, DFormato, DFormatoImprimir;
    bool Totales_en_Columnas = false;
    QString Tipo_Listado;
    bool TicketDetallado = false;

    QLabel* Label8;
    QLabel* LblListado;
    QGroupBox* Frame1;
    QGroupBox* Frame5;
    QGroupBox* Frame2;
    QGroupBox* Frame6;
    QCheckBox* Campo[kListingFields];
    QRadioButton* OptOrden[kListingFields];
    QCheckBox* Cantidades[kListingAmounts];
    QRadioButton* OptAscendente;
    QRadioButton* OptDescendente;
    QGroupBox* FraFecha;
    QLineEdit* TxtFechaIni;
    QLineEdit* TxtFechaFin;
    QToolButton* Command1;
    QToolButton* Command2;
    QGroupBox* Fra_Codigos;
    QLabel* Label9;
    QLineEdit* TxtCodigoInicial;
    QLineEdit* TxtCodigoFinal;
    QGroupBox* FraCliente;
    QLabel* Label7;
    QLineEdit* TxtCliente;
    QToolButton* CmdBuscarCliente;
    QLabel* LblCliente;
    QGroupBox* FraCantidades;
    QLineEdit* TxtCantIni;
    QLineEdit* TxtCantFin;
    QGroupBox* FraProveedor;
    QLineEdit* TxtProveedor;
    QToolButton* CmdBuscarProveedor;
    QLabel* LblProveedor;
    QToolButton* CmdListar;
    QToolButton* CmdCerrar;
    DropCalendar* Calendario;
    QTimer* Timer1;

    void Campo_Click(int index);
    void Command1_Click();
    void Command2_Click();
    void Timer1_Timer();
    void Calendario_Click(const QDate& date);
    void CmdBuscarCliente_Click();
    void CmdBuscarProveedor_Click();
    // Builds the listing and shows it; a choice that makes no listing gets a
    // message and changes nothing.
    void CmdListar_Click();

    // Fills the offered boxes and the tables from a catalogue (the common
    // steps every listing command runs).
    void loadCatalogue(const ListingCatalogue& catalogue);
    // What the boxes ask for now.
    ListingChoice choice() const;

protected:
    void Form_Load() override;

private:
    int DestinoCalendario = 0;
};

}  // namespace dunvar
