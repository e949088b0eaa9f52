#pragma once
// The program-wide state that the design keeps as public variables of the
// main window FrmPadre: the open company's configuration, its data link, the
// fiscal year and the sales-document kind last chosen. It lives apart from the
// window so that it works before the window exists and in tests.
#include <QSqlDatabase>
#include <QString>

namespace dunvar {

struct ProgramState {
    // Company configuration file (43 lines), in declaration order.
    QString Logo;
    QString AnoActual;
    QString formato;
    int AnchoLogo = 0;
    int AltoLogo = 0;
    int AnchoFormato = 0;
    int AltoFormato = 0;
    QString Pie_Pagina1, Pie_Pagina2;
    QString Pie_PaginaP1, Pie_PaginaP2;
    QString Pie_PaginaT1, Pie_PaginaT2;
    QString LeyPD;
    QString ImpresoraDefault;
    QString ImpresoraTickets;
    QString ControlGarantia;
    QString ImprimirCodigoBarras;
    int IVA_DEFAULT = 0;
    QString FTP_USER;
    QString FTP_PASSWORD;
    QString APERTURA_CAJON;
    QString TPVTACTIL_INICIO;
    int NUMLINEAS_FINAL_TICKETS = 0;
    QString USAR_IMPRESORA_TICKETS_EN_FACTURAS;
    QString SECUENCIA_APERTURA_CAJON;
    QString CONTROL_STOCK;
    QString PRECIOIVA_INCLUIDO_EN_TICKETS;
    QString LOGOTICKETS;
    int ANCHOLOGOTICKETS = 0;
    int ALTOLOGOTICKETS = 0;
    QString FUENTETICKETS;
    int TAMANOFUENTETICKETS = 0;
    QString AUTOMATIZARTICKETS;
    QString INDICARUNIDADESTPVBAR;
    QString Empresa;
    QString Actividad;
    QString CIF;
    QString Direccion;
    QString Poblacion;
    QString Telefono;
    // Set by the company opening and the menus.
    int Decimales = 2;
    QString DB_FILE;
    QString CFG_FILE;
    QString T_Principal;
    QString T_Articulos;
    QString Ruta_Programa;
    // The company (its CFG_FILE) for which the user chose the fiscal year in
    // this session; a reload of that company's configuration keeps the year.
    QString yearChosenFor;

    // Readers compare the stock-control value as a number (" 1" is on).
    bool stockControlOn() const;
    // The fiscal year: the last four characters of AnoActual.
    QString fiscalYear() const;
    // Whether a company is open (CFG_FILE is the open-company marker).
    bool companyOpen() const { return !CFG_FILE.isEmpty(); }
    // Path of the open company's working copy: DB_FILE with ".mdb" in place
    // of its four-character extension, in the program folder.
    QString workingCopyPath() const;
};

ProgramState& state();

// The connection to the open company's working copy (invalid when none).
QSqlDatabase companyDb();

}  // namespace dunvar
