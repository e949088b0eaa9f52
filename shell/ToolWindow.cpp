/*
 * Builds the shared tool-window layout inside the given window and returns its parts, so the
 * caller puts its own fields into body and connects accept and close.
 */
#include "shell/ToolWindow.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace dunvar {

ToolWindowParts buildToolWindow(QWidget* window, const QString& heading) {
    ToolWindowParts p;
    // Every widget hangs under the frame, which is parented to the window, so Qt deletes them all
    // with it.
    p.frame = new QFrame(window);
    p.frame->setObjectName(QStringLiteral("Frame1"));
    p.frame->setFrameShape(QFrame::Box);
    p.heading = new QLabel(heading, p.frame);
    p.heading->setObjectName(QStringLiteral("Label2"));
    QFont f = p.heading->font();
    f.setBold(true);
    // The heading is 1.4 times the inherited size; for example, 9 points becomes 12.6.
    f.setPointSizeF(f.pointSizeF() * 1.4);
    p.heading->setFont(f);

    p.accept = new QPushButton(p.frame);
    p.accept->setObjectName(QStringLiteral("CmdAceptar"));
    p.accept->setToolTip(QStringLiteral("Realizar Consulta"));
    p.accept->setIcon(window->style()->standardIcon(QStyle::SP_DialogApplyButton));
    p.close = new QPushButton(p.frame);
    p.close->setObjectName(QStringLiteral("CmdCerrar"));
    p.close->setToolTip(QStringLiteral("Cerrar esta ventana"));
    p.close->setIcon(window->style()->standardIcon(QStyle::SP_DialogCloseButton));

    auto* inner = new QVBoxLayout(p.frame);
    inner->addWidget(p.heading, 0, Qt::AlignHCenter);
    // body starts without a parent and gets one when added to inner, so the caller's fields land
    // between the heading and the buttons.
    p.body = new QVBoxLayout;
    inner->addLayout(p.body);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(p.accept);
    buttons->addWidget(p.close);
    buttons->addStretch();
    inner->addLayout(buttons);

    // Stretch on both sides keeps the frame in the middle however the window
    // is resized.
    auto* outer = new QHBoxLayout(window);
    outer->addStretch(1);
    // AlignTop keeps the frame at its natural height against the top edge instead of stretching it
    // down.
    outer->addWidget(p.frame, 0, Qt::AlignTop);
    outer->addStretch(1);
    return p;
}

}  // namespace dunvar
