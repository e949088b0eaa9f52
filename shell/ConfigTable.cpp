/*
 * Builds one static table of the 43 configuration lines on the first call and gives every caller
 * the same reference. Each row pairs a key with a read kind, the template's value, at most one
 * state member and a control name. The loader fetches row n - 1 for file line n and stores the
 * value through the member pointer that the row's kind selects. configKeys copies the keys out
 * once.
 */
#include "shell/ConfigTable.h"

namespace dunvar {

namespace {
using K = ConfigKind;
using S = ProgramState;
// The null text member that every non-Text row carries. applyLine follows the text member only for
// Text rows and the number member only for Number rows, so each row fills just the one pointer its
// kind uses.
constexpr QString S::*none = nullptr;
}  // namespace

// Rows are looked up by index, not by their position field, so they must stay in position order:
// row i holds position i + 1. The static local is built once, on the first call, under the
// language's thread-safe static initialisation.
const std::array<ConfigLine, 43>& configTable() {
    static const std::array<ConfigLine, 43> lines = {{
        {1, "LOGOTIPO=", K::Text, "", &S::Logo, nullptr, "TxtCfgImp_0"},
        {2, "ANCHO_LOGO=", K::Number, "0", none, &S::AnchoLogo, "TxtCfgImp_1"},
        {3, "ALTO_LOGO=", K::Number, "0", none, &S::AltoLogo, "TxtCfgImp_2"},
        {4, "FORMATO=", K::Text, "", &S::formato, nullptr, "TxtCfgImp_3"},
        {5, "ANCHO_FOR=", K::Number, "0", none, &S::AnchoFormato, "TxtCfgImp_4"},
        {6, "ALTO_FOR=", K::Number, "0", none, &S::AltoFormato, "TxtCfgImp_5"},
        {7, "PIE_PAGINAF1=", K::Text, "Gracias por su confianza", &S::Pie_Pagina1, nullptr, "TxtCfgImp_6"},
        {8, "PIE_PAGINAF2=", K::Text, "", &S::Pie_Pagina2, nullptr, "TxtCfgImp_7"},
        {9, "PIE_PAGINAP1=", K::Text, "Presupuesto valido durante 30 dias", &S::Pie_PaginaP1, nullptr, "TxtCfgImp_8"},
        {10, "PIE_PAGINAP2=", K::Text, "", &S::Pie_PaginaP2, nullptr, "TxtCfgImp_9"},
        {11, "PIE_PAGINAT1=", K::Text, "Gracias por su visita", &S::Pie_PaginaT1, nullptr, "TxtCfgImp_10"},
        {12, "PIE_PAGINAT2=", K::Text, "IVA incluido", &S::Pie_PaginaT2, nullptr, "TxtCfgImp_11"},
        // Always written "TRUE" by the window, which has no control for it.
        {13, "IMP_COLOR=", K::Boolean, "TRUE", none, nullptr, nullptr},
        {14, "NOM_EMP=", K::Text, "MI EMPRESA", &S::Empresa, nullptr, "TxtDatoEmp_0"},
        {15, "ACT_EMP=", K::Text, "Comercio", &S::Actividad, nullptr, "TxtDatoEmp_1"},
        {16, "CIF_EMP=", K::Text, "", &S::CIF, nullptr, "TxtDatoEmp_2"},
        {17, "DIR_EMP=", K::Text, "", &S::Direccion, nullptr, "TxtDatoEmp_3"},
        {18, "POB_EMP=", K::Text, "", &S::Poblacion, nullptr, "TxtDatoEmp_4"},
        {19, "TEL_EMP=", K::Text, "", &S::Telefono, nullptr, "TxtDatoEmp_5"},
        {20, "CONTROL_GARANTIA=", K::Text, "0", &S::ControlGarantia, nullptr, "ChkGarantia"},
        {21, "IMP_CODBARRAS=", K::Text, "0", &S::ImprimirCodigoBarras, nullptr, "ChkCodigoBarras"},
        {22, "LEYPD=", K::Text, "", &S::LeyPD, nullptr, "TxtCfgImp_12"},
        {23, "PRINTERDEFAULT=", K::Text, "PDF", &S::ImpresoraDefault, nullptr, "TxtCfgImp_13"},
        {24, "PRINTERDEFAULTTICKETS=", K::Text, "PDF", &S::ImpresoraTickets, nullptr, "TxtCfgImp_14"},
        {25, "FTP_USER=", K::Text, "", &S::FTP_USER, nullptr, "TxtCfgImp_15"},
        {26, "FTP_PASSWORD=", K::Text, "", &S::FTP_PASSWORD, nullptr, "TxtCfgImp_16"},
        {27, "IVA_DEFAULT=", K::Number, "21", none, &S::IVA_DEFAULT, "TxtCfgImp_17"},
        {28, "CODIGO_CAJON=", K::Text, "", &S::APERTURA_CAJON, nullptr, "TxtCfgImp_18"},
        {29, "TPVTACTIL_INICIO=", K::Text, "0", &S::TPVTACTIL_INICIO, nullptr, "ChkInicioTactil"},
        {30, "LINEAS_AL_FINAL_TICKETS=", K::Number, "3", none, &S::NUMLINEAS_FINAL_TICKETS, "TxtCfgImp_19"},
        {31, "USAR_IMPRESORA_TICKETS_FACTURAS=", K::Text, "0", &S::USAR_IMPRESORA_TICKETS_EN_FACTURAS, nullptr,
         "ChkUsarImpresoraTicketsFacturas"},
        {32, "SECUENCIA APERTURA CAJON=", K::Text, "", &S::SECUENCIA_APERTURA_CAJON, nullptr, "CmbAperturaCajon"},
        {33, "CONTROL_STOCK= ", K::Text, "0", &S::CONTROL_STOCK, nullptr, "ChkControlStock"},
        {34, "PARCHEAR_PUERTO=", K::PortPatch, "0", none, nullptr, "ChkParchearPuerto"},
        {35, "PRECIOS_IVAINCLUIDO_EN_TICKETS=", K::Text, "1", &S::PRECIOIVA_INCLUIDO_EN_TICKETS, nullptr,
         "ChkPrecioIVA"},
        {36, "IMPRESORA_PDF=", K::WindowOnly, "PDF", none, nullptr, "TxtCfgImp_20"},
        {37, "LOGO_EN_TICKETS=", K::Text, "", &S::LOGOTICKETS, nullptr, "TxtCfgImp_21"},
        {38, "ANCHO_LOGO_EN_TICKETS=", K::Number, "0", none, &S::ANCHOLOGOTICKETS, "TxtCfgImp_22"},
        {39, "ALTO_LOGO_EN_TICKETS=", K::Number, "0", none, &S::ALTOLOGOTICKETS, "TxtCfgImp_23"},
        {40, "FUENTE_USADA_TICKETS=", K::Text, "Arial", &S::FUENTETICKETS, nullptr, "CmbFuenteTickets"},
        {41, "TAMANO_FUENTE_TICKETS=", K::Number, "8", none, &S::TAMANOFUENTETICKETS, "TxtCfgImp_24"},
        {42, "AUTOMATIZAR_TICKETS=", K::Text, "0", &S::AUTOMATIZARTICKETS, nullptr, "ChkTicketsAuto"},
        {43, "INDICAR_UNIDADES_TPVBAR=", K::Text, "0", &S::INDICARUNIDADESTPVBAR, nullptr, "ChkIndicarUnidadesTPVBAR"},
    }};
    return lines;
}

}  // namespace dunvar
