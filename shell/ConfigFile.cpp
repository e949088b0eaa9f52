#include "shell/ConfigFile.h"

#include <QDate>
#include <QRegularExpression>
#include <optional>

#include "platform/ExternalProgram.h"
#include "platform/Files.h"
#include "platform/Spanish.h"
#include "platform/TextFile.h"
#include "shell/ConfigTable.h"
#include "shell/Configuracion.h"

namespace dunvar {

const std::array<QString, 43>& configKeys() {
    static const std::array<QString, 43> keys = [] {
        std::array<QString, 43> k;
        for (int i = 0; i < 43; ++i) k[i] = QString::fromLatin1(configTable()[i].key);
        return k;
    }();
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

// Applies line n (1-based) as the table reads it; false when the value does
// not convert.
bool applyLine(ProgramState& s, int n, const QString& v) {
    const ConfigLine& line = configTable()[n - 1];
    switch (line.kind) {
        case ConfigKind::Text:
            s.*line.text = v;
            return true;
        case ConfigKind::Number: {
            const auto x = dv::toInt16(v);
            if (!x) return false;
            s.*line.number = *x;
            return true;
        }
        case ConfigKind::Boolean: {
            const QString t = v.trimmed().toUpper();
            if (t == QLatin1String("TRUE") || t == QLatin1String("FALSE") || t == QLatin1String("VERDADERO") ||
                t == QLatin1String("FALSO"))
                return true;
            return dv::parseNumber(v).has_value();
        }
        case ConfigKind::PortPatch:
            if (v == QLatin1String("1")) dv::startProgram(QStringLiteral("Gorniv.bat"), {}, dv::WindowStyle::Hidden);
            return true;
        case ConfigKind::WindowOnly:
            return true;
    }
    return true;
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

dv::Outcome writeConfig(const QString& path, const QStringList& values) {
    return dv::writeTextLines(path, configLines(values));
}

}  // namespace dunvar
