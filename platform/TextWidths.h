#pragma once
// The advance of a text in a font on a device, remembered per font and
// resolution: grids and printed layouts measure the same texts (captions,
// dates, amounts, names) over and over, and shaping a text costs far more
// than looking its width up.
#include <QString>

class QFont;
class QPaintDevice;

namespace dv {

// In the device's pixels (the screen's when device is null).
double textAdvance(const QString& text, const QFont& font, const QPaintDevice* device);
// The font's line height on that device.
double lineHeight(const QFont& font, const QPaintDevice* device);

}  // namespace dv
