#pragma once
// How a lookup dialog hands its choice to the window that opened it: a list
// of steps (write a box, tick a check box, enable a button, set a variable or
// a column of a data control's row, focus a control, run a public procedure)
// addressed to windows and controls by their design names. Deciding the steps
// is a rule without windows; applying them finds the live windows by name, so
// a lookup needs no code of its callers, and a caller that does not exist yet
// simply receives nothing.
#include <QList>
#include <QString>
#include <QVariant>

namespace dunvar {

struct HandOffWrite {
    enum class Kind {
        Text,      // text box text or label caption
        Check,     // check box: value 0 or 1
        Enable,    // button enabled
        Flag,      // public variable of the window (a Qt property)
        RowField,  // column at a position of the current row of a data control
        Focus,     // give the control the focus
        Call,      // run the window's public procedure `control` (Q_INVOKABLE)
                   // with the values of `value` (a QVariantList) as arguments
    };
    QString window;   // design name of the receiving window
    QString control;  // control, data control, variable or procedure name
    Kind kind = Kind::Text;
    QVariant value;
    int position = -1;  // RowField only
};

inline HandOffWrite textWrite(const QString& window, const QString& control, const QString& value) {
    return {window, control, HandOffWrite::Kind::Text, value};
}
inline HandOffWrite focusStep(const QString& window, const QString& control) {
    return {window, control, HandOffWrite::Kind::Focus, {}};
}
inline HandOffWrite callStep(const QString& window, const QString& procedure, const QVariantList& args = {}) {
    return {window, procedure, HandOffWrite::Kind::Call, args};
}

// Applies the steps in order to the live windows. A step whose window,
// control or procedure is not there is skipped and the others still happen.
// Returns how many were made.
int applyHandOff(const QList<HandOffWrite>& writes);

}  // namespace dunvar
