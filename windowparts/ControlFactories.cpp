/*
 * Builds the widgets that windows share, giving each one a name with setObjectName so that windows
 * and tests can find it by name. The widgets are a data control bound to the company database,
 * line edits, a bold heading, buttons with a standard icon, a column of numbered command buttons
 * wired to one callback, and a centred framed panel with a title. Each factory parents what it
 * creates to the widget passed in.
 */
#include "windowparts/ControlFactories.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/DataControl.h"
#include "shell/ProgramState.h"

namespace dunvar {

dv::DataControl* companyDataControl(QObject* parent, const QString& name) {
    auto* c = new dv::DataControl(parent);
    c->setObjectName(name);
    // The lambda asks for companyDb() each time the control needs a connection, not once here.
    c->setConnection([] { return companyDb(); });
    return c;
}

QLineEdit* namedBox(QWidget* parent, const QString& name, bool rightAligned) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    if (rightAligned) e->setAlignment(Qt::AlignRight);
    return e;
}

QLabel* windowHeading(QWidget* parent, const QString& name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont f = label->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    label->setFont(f);
    return label;
}

QPushButton* pictureButton(QWidget* parent, const QString& name, QStyle::StandardPixmap icon,
                           const QString& tip, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // The standard icon is set only when there is no text, so a button with text gets no icon.
    if (text.isEmpty()) b->setIcon(parent->style()->standardIcon(icon));
    if (!tip.isEmpty()) b->setToolTip(tip);
    return b;
}

// buttons must have room for defs.size() pointers. Button i is named name_i, so "Cmd" gives Cmd_0,
// Cmd_1 and so on, and clicking it calls onClick(i). order only sets the top-to-bottom placement;
// buttons left out of it are still created and wired.
QVBoxLayout* commandColumn(QWidget* parent, const QString& name, QPushButton** buttons,
                           const QList<CommandButton>& defs, const QList<int>& order,
                           const std::function<void(int)>& onClick) {
    auto* column = new QVBoxLayout;
    for (int i = 0; i < defs.size(); ++i) {
        buttons[i] = pictureButton(parent, QStringLiteral("%1_%2").arg(name).arg(i), defs.at(i).icon,
                                   QString::fromUtf8(defs.at(i).tip));
        buttons[i]->setIconSize(QSize(32, 32));
        // onClick is copied into each connection, and with parent as the context object the
        // connection ends when parent is destroyed.
        QObject::connect(buttons[i], &QPushButton::clicked, parent, [onClick, i] { onClick(i); });
    }
    for (int i : order) column->addWidget(buttons[i]);
    column->addStretch();
    return column;
}

// Installs a vertical layout on window, so window must not have one yet. Row 0 of the panel's grid
// holds the title across two columns, leaving row 1 onward for the caller. The stretches centre
// the panel across the window and push it to the top.
QGroupBox* centredPanel(QWidget* window, const QString& heading) {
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
