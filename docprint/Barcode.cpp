/*
 * Turns a text into one-dimensional barcode bars for Code 39 or Code 128 set B, and draws them on
 * a printer or an image. barcodeSymbols turns the text into symbol values with start, stop and,
 * for Code 128, a check value. barcodePattern looks up each value's element widths. forEachBar
 * walks those widths into module positions, and barcodeBars scales them by the layout into boxes
 * that both drawing overloads fill in black. The two pattern tables are indexed by symbol value,
 * so their order must match the value order of kCode39Characters and of code128Value.
 */
#include "docprint/Barcode.h"

#include <QPainter>
#include <array>

namespace dunvar {

namespace {

// Code 39: the characters in the order of their values, and each one's nine
// elements (1 narrow, 2 wide; three wide elements each).
constexpr char kCode39Characters[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*";
// Indexed by the position in kCode39Characters. Each entry's digits are widths: six 1s and three
// 2s sum to 12 modules, and with the gap after each character every symbol spans 13.
constexpr std::array<const char*, 44> kCode39Patterns = {
    "111221211", "211211112", "112211112", "212211111", "111221112", "211221111", "112221111", "111211212",
    "211211211", "112211211", "211112112", "112112112", "212112111", "111122112", "211122111", "112122111",
    "111112212", "211112211", "112112211", "111122211", "211111122", "112111122", "212111121", "111121122",
    "211121121", "112121121", "111111222", "211111221", "112111221", "111121221", "221111112", "122111112",
    "222111111", "121121112", "221121111", "122121111", "121111212", "221111211", "122111211", "121212111",
    "121211121", "121112121", "111212121", "121121211"};
constexpr int kCode39StartStop = 43;

// Code 128: the six elements of values 0 to 105 and the seven of Stop (106).
constexpr std::array<const char*, 107> kCode128Patterns = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};
constexpr int kCode128StartB = 104;
constexpr int kCode128Stop = 106;

// Linear search over the 44 characters. Anything not in the string, lower case included, gives -1,
// and barcodeSymbols then drops it.
int code39Value(QChar c) {
    for (int i = 0; kCode39Characters[i]; ++i)
        if (c == QLatin1Char(kCode39Characters[i])) return i;
    return -1;
}

// Calls bar(x, width) for every bar of the barcode, x and width in modules.
template <class Bar>
void forEachBar(const QString& text, Symbology symbology, Bar bar) {
    // x counts modules from the origin. Every element advances it, but only even-indexed ones
    // (bars) are reported. For "*" = "121121211" the bars fall at 0 (w1), 3 (w1), 5 (w2), 8 (w2)
    // and 11 (w1); x ends at 12, then 13 after the gap.
    int x = 0;
    for (const int value : barcodeSymbols(text, symbology)) {
        const QString pattern = barcodePattern(value, symbology);
        for (int i = 0; i < pattern.size(); ++i) {
            const int width = pattern.at(i).digitValue();
            if (i % 2 == 0) bar(x, width);
            x += width;
        }
        if (symbology == Symbology::Code39) ++x;  // the gap between characters
    }
}

}  // namespace

// Only exactly 39 selects Code 39. Zero, the initial Tipo_Codigo, and every other value fall to
// Code 128 B.
Symbology symbologyFor(int tipoCodigo) {
    return tipoCodigo == 39 ? Symbology::Code39 : Symbology::Code128B;
}

int code128Value(QChar c) {
    const char16_t u = c.unicode();
    // Printable ASCII maps to 0-94 by subtracting 32. For example "A" (65) gives 33. Anything
    // else, including non-Latin characters, is -1.
    return u >= 32 && u <= 126 ? int(u) - 32 : -1;
}

int code128CheckValue(const QString& text) {
    // Start B's value seeds the sum at weight 1. Skipped characters don't advance position. For
    // example "AB" gives 104 + 33×1 + 34×2 = 205, and 205 mod 103 is 102.
    int sum = kCode128StartB;
    int position = 0;
    for (const QChar c : text)
        if (const int v = code128Value(c); v >= 0) sum += v * ++position;
    return sum % 103;
}

QList<int> barcodeSymbols(const QString& text, Symbology symbology) {
    QList<int> symbols;
    if (symbology == Symbology::Code39) {
        symbols << kCode39StartStop;
        for (const QChar c : text)
            if (const int v = code39Value(c); v >= 0) symbols << v;
        symbols << kCode39StartStop;
    } else {
        symbols << kCode128StartB;
        for (const QChar c : text)
            if (const int v = code128Value(c); v >= 0) symbols << v;
        // The check is computed from the whole text, but code128CheckValue applies the same skip
        // rule, so it weighs exactly the symbols listed above.
        symbols << code128CheckValue(text) << kCode128Stop;
    }
    return symbols;
}

// Out-of-range values give an empty pattern, which forEachBar draws as nothing and which adds no
// width.
QString barcodePattern(int value, Symbology symbology) {
    if (symbology == Symbology::Code39)
        return value >= 0 && value < int(kCode39Patterns.size()) ? QLatin1String(kCode39Patterns[value])
                                                                 : QString();
    return value >= 0 && value < int(kCode128Patterns.size()) ? QLatin1String(kCode128Patterns[value])
                                                              : QString();
}

int barcodeModules(const QString& text, Symbology symbology) {
    const qsizetype symbols = barcodeSymbols(text, symbology).size();
    // Each Code 39 symbol is 13 modules including its gap, so "AB" gives 4 symbols and 52 modules.
    if (symbology == Symbology::Code39) return int(13 * symbols);
    // Every Code 128 symbol but Stop is 11 modules, and Stop is 13. "AB" gives 5 symbols: 11×4 +
    // 13 = 57.
    return int(11 * (symbols - 1) + 13);
}

QList<QRectF> barcodeBars(const QString& text, const BarcodeLayout& layout) {
    QList<QRectF> bars;
    forEachBar(text, layout.symbology, [&](int x, int width) {
        // Module positions become layout units. With module 35 and a bar at module 3, the box
        // starts 105 right of the origin and is width×35 wide.
        bars << QRectF(layout.origin.x() + x * layout.module, layout.origin.y(), width * layout.module, layout.height);
    });
    return bars;
}

void Dibujar_Codigo_Barras(dv::Printer& printer, const QString& text, const BarcodeLayout& layout) {
    for (const QRectF& bar : barcodeBars(text, layout))
        printer.filledBox(bar.left(), bar.top(), bar.right(), bar.bottom(), Qt::black);
}

void Dibujar_Codigo_Barras(QImage& image, const QString& text, const BarcodeLayout& layout) {
    QPainter painter(&image);
    // A painter that couldn't begin on the image, a null image for instance, leaves the image
    // untouched.
    if (!painter.isActive()) return;
    for (const QRectF& bar : barcodeBars(text, layout)) painter.fillRect(bar, Qt::black);
}

}  // namespace dunvar
