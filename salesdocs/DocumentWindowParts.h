#pragma once
// Pieces shared by the small document tool windows (duplication and
// conversion): a panel with a bold heading that stays horizontally centred in
// the window however it is resized.
#include <QString>

class QGroupBox;
class QWidget;

namespace dunvar {

// The panel (a grid layout, heading in row 0 across two columns) centred in
// `window`, which gets a layout of its own.
QGroupBox* centredPanel(QWidget* window, const QString& heading);

}  // namespace dunvar
