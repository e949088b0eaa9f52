#include "platform/TextWidths.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <list>

namespace dv {

namespace {

// A text longer than this is measured each time: it is rarely met twice.
constexpr qsizetype kLongestKept = 200;
// A cache past this many texts starts again (a long listing of unique names).
constexpr qsizetype kMostKept = 20000;
// Fonts kept at once; the least recently used goes first.
constexpr std::size_t kFonts = 8;

struct FontWidths {
    QFont font;
    int dpiX = 0;
    int dpiY = 0;
    QFontMetricsF metrics;
    QHash<QString, double> widths;
    FontWidths(const QFont& f, const QPaintDevice* device)
        : font(f),
          dpiX(device ? device->logicalDpiX() : 0),
          dpiY(device ? device->logicalDpiY() : 0),
          metrics(f, device) {}
};

FontWidths& widthsFor(const QFont& font, const QPaintDevice* device) {
    thread_local std::list<FontWidths> fonts;
    const int dpiX = device ? device->logicalDpiX() : 0;
    const int dpiY = device ? device->logicalDpiY() : 0;
    for (auto it = fonts.begin(); it != fonts.end(); ++it) {
        if (it->dpiX == dpiX && it->dpiY == dpiY && it->font == font) {
            if (it != fonts.begin()) fonts.splice(fonts.begin(), fonts, it);
            return fonts.front();
        }
    }
    if (fonts.size() >= kFonts) fonts.pop_back();
    fonts.emplace_front(font, device);
    return fonts.front();
}

}  // namespace

double textAdvance(const QString& text, const QFont& font, const QPaintDevice* device) {
    FontWidths& f = widthsFor(font, device);
    if (text.size() > kLongestKept) return f.metrics.horizontalAdvance(text);
    if (const auto it = f.widths.constFind(text); it != f.widths.constEnd()) return *it;
    if (f.widths.size() >= kMostKept) f.widths.clear();
    const double w = f.metrics.horizontalAdvance(text);
    f.widths.insert(text, w);
    return w;
}

double lineHeight(const QFont& font, const QPaintDevice* device) {
    return widthsFor(font, device).metrics.height();
}

}  // namespace dv
