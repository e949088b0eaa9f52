#pragma once
// The shape the two small tool windows share: everything inside one frame
// kept in the horizontal middle of the window, a bold heading on top, and the
// accept and close picture buttons at the bottom.
#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace dunvar {

struct ToolWindowParts {
    QFrame* frame = nullptr;
    QLabel* heading = nullptr;
    QVBoxLayout* body = nullptr;  // between the heading and the buttons
    QPushButton* accept = nullptr;
    QPushButton* close = nullptr;
};

ToolWindowParts buildToolWindow(QWidget* window, const QString& heading);

}  // namespace dunvar
