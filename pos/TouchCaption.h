#pragma once
// How a touch button draws a caption that may not fit on one line: a long
// word makes the letters a little smaller, but never below a size a bar
// worker reads at arm's length; past that the caption wraps, and what still
// does not fit ends in "…".
#include <QFont>
#include <QRect>
#include <QString>

namespace dunvar {

// The smallest letters a touch caption is drawn in.
constexpr int kReadableCaptionPoints = 9;

struct TouchCaption {
    QFont font;
    QString text;   // the caption, or its elided form
    int flags = 0;  // for QPainter::drawText
};

TouchCaption fitTouchCaption(const QString& caption, const QFont& font, const QRect& room);

}  // namespace dunvar
