#pragma once
// Pictures of the program's buttons, drawn here so that no image files need
// to ship: a coloured badge with a short word, clear at toolbar size.
#include <QColor>
#include <QIcon>
#include <QString>

namespace dunvar {

QIcon badgeIcon(const QString& text, const QColor& colour);

}  // namespace dunvar
