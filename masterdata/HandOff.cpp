#include "masterdata/HandOff.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGenericArgument>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>

#include "platform/DataControl.h"
#include "platform/Form.h"

namespace dunvar {

namespace {

// Runs a public procedure of the window by name. Only a procedure declared
// with exactly as many arguments of exactly these types runs; the values
// are passed as they are, never converted into something the caller did not
// mean.
bool call(dv::Form* window, const QString& procedure, const QVariantList& args) {
    if (args.size() > 4) return false;
    const QMetaObject* mo = window->metaObject();
    for (int i = mo->methodOffset(); i >= 0 && i < mo->methodCount(); ++i) {
        const QMetaMethod m = mo->method(i);
        if (QString::fromLatin1(m.name()) != procedure || m.parameterCount() != args.size()) continue;
        bool same = true;
        for (int a = 0; a < args.size(); ++a) same = same && m.parameterMetaType(a) == args.at(a).metaType();
        if (!same) continue;
        QGenericArgument g[4];
        for (int a = 0; a < args.size(); ++a)
            g[a] = QGenericArgument(args.at(a).typeName(), args.at(a).constData());
        return m.invoke(window, Qt::DirectConnection, g[0], g[1], g[2], g[3]);
    }
    return false;
}

bool apply(const HandOffWrite& w) {
    dv::Form* window = dv::liveForm(w.window);
    if (!window) return false;
    switch (w.kind) {
        case HandOffWrite::Kind::Text:
            if (auto* box = window->findChild<QLineEdit*>(w.control)) {
                box->setText(w.value.toString());
                return true;
            }
            if (auto* label = window->findChild<QLabel*>(w.control)) {
                label->setText(w.value.toString());
                return true;
            }
            return false;
        case HandOffWrite::Kind::Check:
            if (auto* check = window->findChild<QCheckBox*>(w.control)) {
                check->setChecked(w.value.toInt() != 0);
                return true;
            }
            return false;
        case HandOffWrite::Kind::Enable:
            if (auto* button = window->findChild<QAbstractButton*>(w.control)) {
                button->setEnabled(w.value.toBool());
                return true;
            }
            return false;
        case HandOffWrite::Kind::Flag:
            // Only a declared variable is written; an unknown name is not made up.
            if (window->metaObject()->indexOfProperty(w.control.toLatin1().constData()) < 0) return false;
            return window->setProperty(w.control.toLatin1().constData(), w.value);
        case HandOffWrite::Kind::RowField:
            if (auto* control = window->findChild<dv::DataControl*>(w.control)) {
                if (control->currentRow() < 0 || w.position >= control->columns().size()) return false;
                control->setField(w.position, w.value);
                return true;
            }
            return false;
        case HandOffWrite::Kind::Focus:
            if (auto* widget = window->findChild<QWidget*>(w.control)) {
                widget->setFocus(Qt::OtherFocusReason);
                return true;
            }
            return false;
        case HandOffWrite::Kind::Call:
            return call(window, w.control, w.value.toList());
    }
    return false;
}

}  // namespace

int applyHandOff(const QList<HandOffWrite>& writes) {
    int made = 0;
    for (const HandOffWrite& w : writes) {
        if (apply(w)) ++made;
    }
    return made;
}

}  // namespace dunvar
