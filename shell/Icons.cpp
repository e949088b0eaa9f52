/*
 * Draws a button icon as a rounded, gradient-filled badge in the given colour with short white
 * bold text, rendered at four sizes so Qt can pick the one closest to the size asked for.
 */
#include "shell/Icons.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace dunvar {

QIcon badgeIcon(const QString& text, const QColor& colour) {
    QIcon icon;
    for (int size : {16, 24, 32, 48}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r(0.5, 0.5, size - 1.0, size - 1.0);
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, colour.lighter(130));
        g.setColorAt(1, colour.darker(115));
        QPainterPath path;
        path.addRoundedRect(r, size / 6.0, size / 6.0);
        p.fillPath(path, g);
        p.setPen(QPen(colour.darker(160), 1));
        p.drawPath(path);
        QFont f;
        f.setBold(true);
        // Longer text gets a smaller font: at size 32, two letters use 16 px, three use 11 px, and
        // four or more use 8 px, never less than 6 px.
        f.setPixelSize(qMax(6, int(size * (text.size() <= 2 ? 0.5 : text.size() == 3 ? 0.36 : 0.28))));
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(r, Qt::AlignCenter, text);
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

}  // namespace dunvar
