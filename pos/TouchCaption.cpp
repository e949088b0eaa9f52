/*
 * Fits a caption into a button rectangle. The point size drops one step at a time until the widest
 * word fits or the readable floor is reached. The wrap mode is then chosen from whether a word
 * still overflows. If the wrapped text is still taller than the room, it is elided to fit.
 */
#include "pos/TouchCaption.h"

#include <QFontMetrics>
#include <QStringList>
#include <algorithm>

namespace dunvar {

TouchCaption fitTouchCaption(const QString& caption, const QFont& font, const QRect& room) {
    TouchCaption out{font, caption, 0};
    const QStringList words = caption.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    auto widest = [&words](const QFontMetrics& m) {
        int w = 0;
        for (const QString& word : words) w = std::max(w, m.horizontalAdvance(word));
        return w;
    };
    // A font already below kReadableCaptionPoints keeps its size: the floor is then its own size,
    // so the loop never runs and the font is never enlarged.
    const int floor = std::min(font.pointSize(), kReadableCaptionPoints);
    while (out.font.pointSize() > floor && widest(QFontMetrics(out.font)) > room.width())
        out.font.setPointSize(out.font.pointSize() - 1);
    const QFontMetrics m(out.font);
    // Breaks inside words are allowed only when some word is still wider than the room at the
    // final size.
    out.flags = Qt::AlignCenter | (widest(m) > room.width() ? Qt::TextWrapAnywhere : Qt::TextWordWrap);
    // The rows the height holds, at least one; for example 40 px of height with 15 px line spacing
    // gives 2 rows.
    const int lines = std::max(1, room.height() / std::max(1, m.lineSpacing()));
    if (m.boundingRect(room, out.flags, out.text).height() > room.height()) {
        // As many whole lines as the button holds, the last one elided.
        out.text = m.elidedText(caption, Qt::ElideRight, room.width() * lines - m.averageCharWidth());
        // Each pass cuts the width budget by one average character, until the text fits or only
        // one character is left.
        while (out.text.size() > 1 && m.boundingRect(room, out.flags, out.text).height() > room.height())
            out.text =
                m.elidedText(caption, Qt::ElideRight, m.horizontalAdvance(out.text) - m.averageCharWidth());
    }
    return out;
}

}  // namespace dunvar
