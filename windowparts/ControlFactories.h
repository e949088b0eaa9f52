#pragma once
// The controls that windows of several subsystems are built from: data
// controls on the open company, the bold heading, picture buttons, a list's
// command column and the small tool windows' centred panel.
#include <QList>
#include <QObject>
#include <QString>
#include <QStyle>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace dv {
class DataControl;
}

namespace dunvar {

// A data control on the open company, under its design name.
dv::DataControl* companyDataControl(QObject* parent, const QString& name);
// A text box under its design name; amounts and numbers stand to the right.
QLineEdit* namedBox(QWidget* parent, const QString& name, bool rightAligned = false);
// The window's heading in bold, four points above the window's font.
QLabel* windowHeading(QWidget* parent, const QString& name, const QString& text = {});
// A button that shows a picture (or `text` when given) and a hint.
QPushButton* pictureButton(QWidget* parent, const QString& name, QStyle::StandardPixmap icon,
                           const QString& tip = {}, const QString& text = {});

// The command column of a list window: buttons `name`_0 .. _n-1 with their
// hints and pictures, stacked in `order`; a click runs onClick(index).
struct CommandButton {
    const char* tip;  // UTF-8
    QStyle::StandardPixmap icon;
};
QVBoxLayout* commandColumn(QWidget* parent, const QString& name, QPushButton** buttons,
                           const QList<CommandButton>& defs, const QList<int>& order,
                           const std::function<void(int)>& onClick);

// The panel (a grid layout, heading in row 0 across two columns) centred in
// `window`, which gets a layout of its own.
QGroupBox* centredPanel(QWidget* window, const QString& heading);

}  // namespace dunvar
