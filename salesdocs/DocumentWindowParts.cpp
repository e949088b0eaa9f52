/*
 * Builds the shared tool-window panel. Equal stretches on both sides of the group box keep it
 * horizontally centred, and a trailing stretch keeps it at the top. The heading uses the label's
 * own font, made bold and six points larger.
 */
#include "salesdocs/DocumentWindowParts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace dunvar {

QGroupBox* centredPanel(QWidget* window, const QString& heading) {
    // Passing `window` installs this as the window's layout.
    auto* outer = new QVBoxLayout(window);
    auto* row = new QHBoxLayout;
    auto* panel = new QGroupBox(window);
    panel->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(panel);
    auto* title = new QLabel(heading, panel);
    title->setObjectName(QStringLiteral("LblTitulo"));
    QFont f = title->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 6);
    title->setFont(f);
    grid->addWidget(title, 0, 0, 1, 2, Qt::AlignHCenter);
    row->addStretch(1);
    row->addWidget(panel);
    row->addStretch(1);
    outer->addLayout(row);
    outer->addStretch(1);
    return panel;
}

}  // namespace dunvar
