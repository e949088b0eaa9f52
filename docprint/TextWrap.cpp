#include "docprint/TextWrap.h"

namespace dunvar {

QStringList wrapText(const QString& text, int width) {
    if (text.isEmpty() || width < 1) return {text};
    QStringList pieces;
    qsizetype from = 0;
    while (from < text.size()) {
        qsizetype cut = qMin<qsizetype>(width, text.size() - from);
        if (cut == width && text.at(from + cut - 1) != QLatin1Char(' ')) {
            const qsizetype blank = text.lastIndexOf(QLatin1Char(' '), from + cut - 1);
            // No blank in the piece: cut at the width rather than never move on.
            if (blank >= from) cut = blank - from + 1;
        }
        pieces << text.mid(from, cut);
        from += cut;
    }
    return pieces;
}

}  // namespace dunvar
