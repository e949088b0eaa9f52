#include "masterdata/HandOff.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGenericArgument>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPointer>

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

// A window's control by name and type, remembered: a hand-off writes a dozen
// boxes of a window with hundreds of children, each found by a search of the
// whole window otherwise. A remembered control is used only while it still
// lives in that window under that name.
template <class T>
T* childControl(dv::Form* window, const QString& name) {
    static QHash<QString, QPointer<QObject>> known;
    const QString key = QString::number(quintptr(window), 16) + QLatin1Char('/') +
                        QLatin1String(T::staticMetaObject.className()) + QLatin1Char('/') + name;
    if (const auto it = known.constFind(key); it != known.constEnd() && *it && (*it)->objectName() == name) {
        for (QObject* p = (*it)->parent(); p; p = p->parent()) {
            if (p == window) return qobject_cast<T*>(it->data());
        }
    }
    T* found = window->findChild<T*>(name);
    if (found) {
        if (known.size() > 1024) known.clear();
        known.insert(key, found);
    }
    return found;
}

bool apply(const HandOffWrite& w) {
    dv::Form* window = dv::liveForm(w.window);
    if (!window) return false;
    switch (w.kind) {
        case HandOffWrite::Kind::Text:
            if (auto* box = childControl<QLineEdit>(window, w.control)) {
                box->setText(w.value.toString());
                return true;
            }
            if (auto* label = childControl<QLabel>(window, w.control)) {
                label->setText(w.value.toString());
                return true;
            }
            return false;
        case HandOffWrite::Kind::Check:
            if (auto* check = childControl<QCheckBox>(window, w.control)) {
                check->setChecked(w.value.toInt() != 0);
                return true;
            }
            return false;
        case HandOffWrite::Kind::Enable:
            if (auto* button = childControl<QAbstractButton>(window, w.control)) {
                button->setEnabled(w.value.toBool());
                return true;
            }
            return false;
        case HandOffWrite::Kind::Flag:
            // Only a declared variable is written; an unknown name is not made up.
            if (window->metaObject()->indexOfProperty(w.control.toLatin1().constData()) < 0) return false;
            return window->setProperty(w.control.toLatin1().constData(), w.value);
        case HandOffWrite::Kind::RowField:
            if (auto* control = childControl<dv::DataControl>(window, w.control)) {
                if (control->currentRow() < 0 || w.position >= control->columns().size()) return false;
                control->setField(w.position, w.value);
                return true;
            }
            return false;
        case HandOffWrite::Kind::Focus:
            if (auto* widget = childControl<QWidget>(window, w.control)) {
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
