#include "shell/ConfigFile.h"

#include <QDate>
#include <QRegularExpression>
#include <optional>

#include "platform/ExternalProgram.h"
#include "platform/Files.h"
#include "platform/Spanish.h"
#include "platform/TextFile.h"
#include "shell/Configuracion.h"

namespace dunvar {

const std::array<QString, 43>& configKeys() {
    static const std::array<QString, 43> keys = {
        QStringLiteral("LOGOTIPO="), QStringLiteral("ANCHO_LOGO="), QStringLiteral("ALTO_LOGO="),
        QStringLiteral("FORMATO="), QStringLiteral("ANCHO_FOR="), QStringLiteral("ALTO_FOR="),
        QStringLiteral("PIE_PAGINAF1="), QStringLiteral("PIE_PAGINAF2="), QStringLiteral("PIE_PAGINAP1="),
        QStringLiteral("PIE_PAGINAP2="), QStringLiteral("PIE_PAGINAT1="), QStringLiteral("PIE_PAGINAT2="),
        QStringLiteral("IMP_COLOR="), QStringLiteral("NOM_EMP="), QStringLiteral("ACT_EMP="),
        QStringLiteral("CIF_EMP="), QStringLiteral("DIR_EMP="), QStringLiteral("POB_EMP="),
        QStringLiteral("TEL_EMP="), QStringLiteral("CONTROL_GARANTIA="), QStringLiteral("IMP_CODBARRAS="),
        QStringLiteral("LEYPD="), QStringLiteral("PRINTERDEFAULT="), QStringLiteral("PRINTERDEFAULTTICKETS="),
        QStringLiteral("FTP_USER="), QStringLiteral("FTP_PASSWORD="), QStringLiteral("IVA_DEFAULT="),
        QStringLiteral("CODIGO_CAJON="), QStringLiteral("TPVTACTIL_INICIO="),
        QStringLiteral("LINEAS_AL_FINAL_TICKETS="), QStringLiteral("USAR_IMPRESORA_TICKETS_FACTURAS="),
        QStringLiteral("SECUENCIA APERTURA CAJON="), QStringLiteral("CONTROL_STOCK= "),
        QStringLiteral("PARCHEAR_PUERTO="), QStringLiteral("PRECIOS_IVAINCLUIDO_EN_TICKETS="),
        QStringLiteral("IMPRESORA_PDF="), QStringLiteral("LOGO_EN_TICKETS="),
        QStringLiteral("ANCHO_LOGO_EN_TICKETS="), QStringLiteral("ALTO_LOGO_EN_TICKETS="),
        QStringLiteral("FUENTE_USADA_TICKETS="), QStringLiteral("TAMANO_FUENTE_TICKETS="),
        QStringLiteral("AUTOMATIZAR_TICKETS="), QStringLiteral("INDICAR_UNIDADES_TPVBAR=")};
    return keys;
}

namespace {

void resetConfiguration(ProgramState& s) {
    // Everything the file supplies goes back to its start value; the company
    // identity (DB_FILE, CFG_FILE, Decimales), the menu's document kind and
    // the program folder are not the file's and stay.
    ProgramState fresh;
    fresh.AnoActual = s.AnoActual;
    fresh.Decimales = s.Decimales;
    fresh.DB_FILE = s.DB_FILE;
    fresh.CFG_FILE = s.CFG_FILE;
    fresh.T_Principal = s.T_Principal;
    fresh.T_Articulos = s.T_Articulos;
    fresh.Ruta_Programa = s.Ruta_Programa;
    s = fresh;
}

// Applies line n (1-based); false when the value does not convert.
bool applyLine(ProgramState& s, int n, const QString& v) {
    auto i16 = [&](int& target) {
        auto x = dv::toInt16(v);
        if (!x) return false;
        target = *x;
        return true;
    };
    switch (n) {
        case 1: s.Logo = v; return true;
        case 2: return i16(s.AnchoLogo);
        case 3: return i16(s.AltoLogo);
        case 4: s.formato = v; return true;
        case 5: return i16(s.AnchoFormato);
        case 6: return i16(s.AltoFormato);
        case 7: s.Pie_Pagina1 = v; return true;
        case 8: s.Pie_Pagina2 = v; return true;
        case 9: s.Pie_PaginaP1 = v; return true;
        case 10: s.Pie_PaginaP2 = v; return true;
        case 11: s.Pie_PaginaT1 = v; return true;
        case 12: s.Pie_PaginaT2 = v; return true;
        case 13: {
            // Kept nowhere, but it must read as a boolean.
            const QString t = v.trimmed().toUpper();
            if (t == QLatin1String("TRUE") || t == QLatin1String("FALSE") || t == QLatin1String("VERDADERO") ||
                t == QLatin1String("FALSO"))
                return true;
            return dv::parseNumber(v).has_value();
        }
        case 14: s.Empresa = v; return true;
        case 15: s.Actividad = v; return true;
        case 16: s.CIF = v; return true;
        case 17: s.Direccion = v; return true;
        case 18: s.Poblacion = v; return true;
        case 19: s.Telefono = v; return true;
        case 20: s.ControlGarantia = v; return true;
        case 21: s.ImprimirCodigoBarras = v; return true;
        case 22: s.LeyPD = v; return true;
        case 23: s.ImpresoraDefault = v; return true;
        case 24: s.ImpresoraTickets = v; return true;
        case 25: s.FTP_USER = v; return true;
        case 26: s.FTP_PASSWORD = v; return true;
        case 27: return i16(s.IVA_DEFAULT);
        case 28: s.APERTURA_CAJON = v; return true;
        case 29: s.TPVTACTIL_INICIO = v; return true;
        case 30: return i16(s.NUMLINEAS_FINAL_TICKETS);
        case 31: s.USAR_IMPRESORA_TICKETS_EN_FACTURAS = v; return true;
        case 32: s.SECUENCIA_APERTURA_CAJON = v; return true;
        case 33: s.CONTROL_STOCK = v; return true;
        case 34:
            if (v == QLatin1String("1")) dv::startProgram(QStringLiteral("Gorniv.bat"), {}, dv::WindowStyle::Hidden);
            return true;
        case 35: s.PRECIOIVA_INCLUIDO_EN_TICKETS = v; return true;
        case 36: return true;  // only the configuration window shows it
        case 37: s.LOGOTICKETS = v; return true;
        case 38: return i16(s.ANCHOLOGOTICKETS);
        case 39: return i16(s.ALTOLOGOTICKETS);
        case 40: s.FUENTETICKETS = v; return true;
        case 41: return i16(s.TAMANOFUENTETICKETS);
        case 42: s.AUTOMATIZARTICKETS = v; return true;
        case 43: s.INDICARUNIDADESTPVBAR = v; return true;
        default: return true;
    }
}

}  // namespace

int loadConfig(ProgramState& s, const QString& path, bool keepFiscalYear) {
    const QString previousYear = s.AnoActual;
    resetConfiguration(s);
    int applied = 0;
    if (auto lines = dv::readTextLines(path)) {
        for (int i = 0; i < lines->size(); ++i) {
            auto value = Obtener_Valor(lines->at(i));
            if (!value) break;  // an empty line, or nothing after "="
            if (i < 43) {
                if (!applyLine(s, i + 1, *value)) break;
                ++applied;
            }
        }
    }
    if (keepFiscalYear && previousYear.size() == 6)
        s.AnoActual = previousYear;
    else
        s.AnoActual = QStringLiteral("T_") + QString::number(QDate::currentDate().year());
    return applied;
}

void Cargar_Valores() {
    ProgramState& s = state();
    const bool keep = !s.yearChosenFor.isEmpty() && s.yearChosenFor == s.CFG_FILE;
    loadConfig(s, dv::resolvePath(s.CFG_FILE), keep);
}

QString oneLineValue(const QString& value) {
    // The file is read by line position, so a line break inside a value would
    // shift every later setting: each run of line ends becomes one blank.
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]+"));
    QString v = value;
    return v.replace(breaks, QStringLiteral(" "));
}

QStringList configLines(const QStringList& values) {
    QStringList lines;
    const auto& keys = configKeys();
    for (int i = 0; i < 43; ++i) lines << dv::quoted(keys[i] + oneLineValue(values.value(i)));
    return lines;
}

bool writeConfig(const QString& path, const QStringList& values, QString* error) {
    return dv::writeTextLines(path, configLines(values), error);
}

}  // namespace dunvar
