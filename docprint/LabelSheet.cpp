/*
 * Turns the sheet layout file and the user's start position into label places, then draws each
 * label at its place. The layout is parsed in full and the start checked before printPriceLabels
 * runs. That function expands each queued article into its units and asks labelPlaces for the
 * sheet and position of every one. It then starts a new page whenever the sheet number grows and
 * ends the print job itself.
 */
#include "docprint/LabelSheet.h"

#include <QRegularExpression>

#include "platform/Money.h"
#include "platform/PrinterCatalog.h"
#include "platform/TextFile.h"
#include "platform/TextPlacement.h"
#include "shell/Configuracion.h"

namespace dunvar {

namespace {

// Up to nine digits with an optional sign, so the value always fits an int; anything else, the
// empty text included, gives nothing.
std::optional<int> wholeNumber(const QString& text) {
    static const QRegularExpression whole(QStringLiteral("^\\s*[-+]?\\d{1,9}\\s*$"));
    if (!whole.match(text).hasMatch()) return std::nullopt;
    return text.trimmed().toInt();
}

dv::Result<LabelSheetLayout> badLayout(const QString& why) {
    return dv::Result<LabelSheetLayout>::failure(
        QStringLiteral("El archivo de posiciones de las etiquetas \"%1\" no es válido: %2.")
            .arg(kLabelSheetLayoutFile, why));
}

}  // namespace

dv::Result<LabelSheetLayout> parseLabelSheetLayout(const QStringList& fileLines) {
    QStringList lines = fileLines;
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
    if (lines.isEmpty()) return badLayout(QStringLiteral("está vacío"));

    // A line's value comes from its key=value form through Obtener_Valor; a line with no value or
    // a value that is not a whole number gives nothing, which the callers report.
    auto valueOf = [&lines](int i) {
        const std::optional<QString> v = Obtener_Valor(lines.at(i));
        return v ? wholeNumber(*v) : std::nullopt;
    };
    const std::optional<int> count = valueOf(0);
    if (!count || *count < 1 || *count > kMaxLabelPositions)
        return badLayout(
            QStringLiteral("la primera línea debe dar el número de etiquetas de la hoja, de 1 a %1")
                .arg(kMaxLabelPositions));
    // For example, 3 positions need 1 + 2·3 = 7 lines; any lines beyond that are ignored.
    const int needed = 1 + 2 * *count;
    if (lines.size() < needed)
        return badLayout(
            QStringLiteral("para %1 etiquetas hacen falta %2 líneas (el número, las alturas y los "
                           "centros) y tiene %3")
                .arg(*count)
                .arg(needed)
                .arg(lines.size()));
    LabelSheetLayout layout;
    // Indexes 1 to N fill tops and N+1 to 2N fill centres; with N = 3, indexes 1–3 are tops and
    // 4–6 centres.
    for (int i = 1; i < needed; ++i) {
        const std::optional<int> v = valueOf(i);
        // i + 1 turns the list index into the line number the user sees in the file.
        if (!v) return badLayout(QStringLiteral("la línea %1 no tiene un número entero").arg(i + 1));
        (i <= *count ? layout.tops : layout.centres).append(*v);
    }
    return layout;
}

dv::Result<LabelSheetLayout> readLabelSheetLayout(const QString& path) {
    const std::optional<QStringList> lines = dv::readTextLines(path);
    if (!lines)
        return dv::Result<LabelSheetLayout>::failure(
            QStringLiteral("No se puede leer el archivo de posiciones de las etiquetas \"%1\" de la carpeta "
                           "del programa.")
                .arg(kLabelSheetLayoutFile),
            path);
    return parseLabelSheetLayout(*lines);
}

dv::Result<int> parseStartPosition(const QString& text) {
    const QString t = text.trimmed();
    const std::optional<int> start = wholeNumber(t);
    // An empty text and a negative number share the window's message; text that is not a whole
    // number falls through to the second message.
    if (t.isEmpty() || (start && *start < 0))
        return dv::Result<int>::failure(QStringLiteral("El valor de la primera pagina debe ser mayor de 0"));
    if (!start)
        return dv::Result<int>::failure(QStringLiteral(
            "La posición de inicio debe ser un número entero: 0 es la primera etiqueta de la hoja."));
    return *start;
}

QList<LabelPlace> labelPlaces(int count, int start, int positionsPerSheet) {
    QList<LabelPlace> places;
    // Nothing to place, or a sheet without positions, gives an empty list instead of looping.
    if (count <= 0 || positionsPerSheet <= 0) return places;
    places.reserve(count);
    // A negative start counts as 0.
    LabelPlace at{0, qMax(0, start)};
    for (int i = 0; i < count; ++i) {
        // Past the last position the count restarts at 0, and only a wrap before the first label
        // (a start at or past the sheet's end) stays on sheet 0. With 4 positions, start 3 and
        // count 3 this gives (0,3), (1,0), (1,1).
        if (at.position >= positionsPerSheet) {
            at.position = 0;
            if (i > 0) ++at.sheet;
        }
        places.append(at);
        ++at.position;
    }
    return places;
}

QString labelPriceText(const QString& price) {
    // The trimmed text is formatted as currency with two decimals; unparsable text comes back
    // untouched, untrimmed.
    const std::optional<dv::Money> amount = dv::Money::parse(price.trimmed());
    return amount ? amount->toCurrency(2) : price;
}

void printPriceLabels(const LabelSheetLayout& layout, const QList<PriceLabel>& queue, int start) {
    // A layout that does not give every position both measures was refused
    // when it was read; nothing is drawn from one.
    if (layout.positions() == 0 || layout.centres.size() < layout.positions()) return;
    dv::Printer& p = dv::currentPrinter();
    // Kept so the orientation can be restored once the job has ended.
    const dv::Printer::Orientation previous = p.orientation();
    p.setScaleMode(dv::Printer::ScaleMode::Millimeters);
    p.setOrientation(dv::Printer::Orientation::Landscape);

    int count = 0;
    // Negative units add nothing here, just as the inner loop draws nothing for them, so places
    // holds exactly one entry per drawn label.
    for (const PriceLabel& label : queue) count += qMax(0, label.units);
    const QList<LabelPlace> places = labelPlaces(count, start, layout.positions());

    int next = 0;
    int sheet = 0;
    for (const PriceLabel& label : queue) {
        for (int u = 0; u < label.units; ++u) {
            const LabelPlace at = places.at(next++);
            // A page is started only when the sheet changes, so the first sheet needs no newPage.
            if (at.sheet != sheet) {
                p.newPage();
                sheet = at.sheet;
            }
            const double top = layout.tops.at(at.position);
            const double centre = layout.centres.at(at.position);

            // The module's geometry is in twips, like the rest of the
            // program's barcodes; the place is the label's own.
            p.setScaleMode(dv::Printer::ScaleMode::Twips);
            // The height is converted to twips while the printer is in twips; the origin stays
            // empty until the bar width is known.
            BarcodeLayout bars{
                kLabelSymbology, {}, p.fromMillimeters(kLabelBarcodeHeightMm), kLabelBarcodeModule};
            // Module count times module width gives the width in twips, and subtracting half of it
            // centres the bars on the label's centre.
            const double width = barcodeModules(label.code, kLabelSymbology) * kLabelBarcodeModule;
            bars.origin =
                QPointF(p.fromMillimeters(centre) - width / 2, p.fromMillimeters(top + kLabelBarcodeTopMm));
            Dibujar_Codigo_Barras(p, label.code, bars);

            // Back to millimetres, because the texts use the layout's values directly.
            p.setScaleMode(dv::Printer::ScaleMode::Millimeters);
            p.setFontName(QStringLiteral("Arial"));
            p.setFontBold(false);
            p.setFontSize(9);
            // The description is cut to its first kLabelDescriptionLength characters.
            dv::Imprimir_Texto(centre, top + kLabelDescriptionY,
                               label.description.left(kLabelDescriptionLength), dv::AlignCentredOnX,
                               dv::AlignTopAtY);
            p.setFontSize(16);
            dv::Imprimir_Texto(centre, top + kLabelPriceY, labelPriceText(label.price), dv::AlignCentredOnX,
                               dv::AlignTopAtY);
            p.setFontSize(11);
            dv::Imprimir_Texto(centre, top + kLabelOtherY, label.other, dv::AlignCentredOnX, dv::AlignTopAtY);
        }
    }
    // The job ends before the orientation is restored, so the restored orientation only affects
    // later documents.
    p.endDoc();
    p.setOrientation(previous);
}

}  // namespace dunvar
