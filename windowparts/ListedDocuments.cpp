/*
 * Accepts one to eighteen digits after trimming, so the value always fits qint64, and rejects
 * signs and separators. Zero returns nothing.
 */
#include "windowparts/ListedDocuments.h"

#include <QRegularExpression>

namespace dunvar {

std::optional<qint64> parseDocumentNumber(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^\\d{1,18}$"));
    const QString t = text.trimmed();
    if (!digits.match(t).hasMatch()) return std::nullopt;
    const qint64 n = t.toLongLong();
    if (n <= 0) return std::nullopt;
    return n;
}

}  // namespace dunvar
