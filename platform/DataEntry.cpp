/*
 * Sets up event filters and styling for the record windows' input boxes. A focus filter repaints
 * the box's base colour on focus in and out. An Enter filter runs an optional check and then moves
 * focus along a chain. A comma filter rewrites a typed dot, and a trailing action opens a popup
 * calendar. The focus filter reads the dynamic property set by setFilledByProgram to pick grey or
 * white, and the focus and Enter filters are found again by object name, so a second install
 * reuses the first.
 */
#include "platform/DataEntry.h"

#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextEdit>

#include "platform/Spanish.h"

namespace dv {

namespace {

class FocusColour : public QObject {
public:
    using QObject::QObject;
    // Returns false so the box still handles its focus event. On focus out the colour goes back to
    // grey for a program-filled box and to white otherwise, so the box's filled state at the
    // moment of each change decides it.
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) {
            QPalette p = w->palette();
            const QColor out = isFilledByProgram(w) ? filledByProgramColour(w) : QColor(Qt::white);
            p.setColor(QPalette::Base, e->type() == QEvent::FocusIn ? kFocusColour : out);
            w->setPalette(p);
        }
        return false;
    }
};

class EnterFilter : public QObject {
public:
    EnterFilter(QObject* parent) : QObject(parent) {}
    QWidget* next = nullptr;
    std::function<bool()> action;
    // Order matters here. The action runs first, and a false result keeps the focus and eats the
    // key; then focus moves to an enabled next box. With neither an action nor a usable next box,
    // Enter passes on unhandled, but with an action it is swallowed.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
        // Text areas keep Enter for new lines, so neither the action nor the chain runs in them.
        if (qobject_cast<QPlainTextEdit*>(o) || qobject_cast<QTextEdit*>(o)) return false;
        if (action && !action()) return true;
        if (next && next->isEnabled()) {
            next->setFocus(Qt::TabFocusReason);
            return true;
        }
        return action != nullptr;
    }
};

// setEnterChain and onEnter share this one filter per box, so either can be called first and each
// sets only its own member.
EnterFilter* enterFilterOf(QWidget* box) {
    auto* f = box->findChild<EnterFilter*>(QStringLiteral("dv_enter"), Qt::FindDirectChildrenOnly);
    if (!f) {
        f = new EnterFilter(box);
        f->setObjectName(QStringLiteral("dv_enter"));
        box->installEventFilter(f);
    }
    return f;
}

class CommaForDot : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        // Any dot typed in a line edit is consumed, even in a read-only box where nothing is
        // inserted; other keys and widgets pass through.
        if (k->text() == QLatin1String(".")) {
            if (auto* le = qobject_cast<QLineEdit*>(o)) {
                if (!le->isReadOnly()) le->insert(QStringLiteral(","));
                return true;
            }
        }
        return false;
    }
};

}  // namespace

namespace {
const char kFilledProperty[] = "dv_filledByProgram";
}  // namespace

void setFilledByProgram(QLineEdit* box, bool on, const QString& tip) {
    box->setProperty(kFilledProperty, on);
    box->setReadOnly(on);
    box->setFocusPolicy(on ? Qt::ClickFocus : Qt::StrongFocus);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, on ? filledByProgramColour(box) : QColor(Qt::white));
    box->setPalette(p);
    box->setAutoFillBackground(true);
    // Turning on always replaces the tooltip. Turning off clears it only if it is still the tip
    // this function stored, so a tip set elsewhere in between survives.
    if (on || box->toolTip() == box->property("dv_filledTip").toString())
        box->setToolTip(on ? tip : QString());
    box->setProperty("dv_filledTip", on ? tip : QString());
}

bool isFilledByProgram(const QWidget* box) {
    return box->property(kFilledProperty).toBool();
}

QColor filledByProgramColour(const QWidget* box) {
    return box->palette().color(QPalette::Active, QPalette::Window);
}

void installFocusColour(QWidget* box) {
    // Found by name: the filter classes have no meta-object of their own, so
    // a search by type would match any child object (an Enter filter, say).
    if (box->findChild<QObject*>(QStringLiteral("dv_focus"), Qt::FindDirectChildrenOnly)) return;
    auto* filter = new FocusColour(box);
    filter->setObjectName(QStringLiteral("dv_focus"));
    box->installEventFilter(filter);
    box->setAutoFillBackground(true);
}

void installFocusColours(QWidget* root) {
    for (auto* w : root->findChildren<QLineEdit*>()) installFocusColour(w);
    for (auto* w : root->findChildren<QPlainTextEdit*>()) installFocusColour(w);
    for (auto* w : root->findChildren<QTextEdit*>()) installFocusColour(w);
    for (auto* w : root->findChildren<QComboBox*>()) installFocusColour(w);
}

void setEnterChain(const QList<QWidget*>& chain) {
    // Each box's next becomes the following entry. A null entry is skipped and leaves the box
    // before it pointing at null, and the last box's next is left as it was.
    for (int i = 0; i + 1 < chain.size(); ++i) {
        if (!chain[i]) continue;
        enterFilterOf(chain[i])->next = chain[i + 1];
    }
}

void onEnter(QWidget* box, std::function<bool()> f) {
    enterFilterOf(box)->action = std::move(f);
}

void installCommaForDot(QLineEdit* box) {
    box->installEventFilter(new CommaForDot(box));
}

void attachCalendar(QLineEdit* box) {
    auto* act = box->addAction(box->style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                               QLineEdit::TrailingPosition);
    act->setObjectName(box->objectName() + QStringLiteral("_Calendario"));
    act->setToolTip(QStringLiteral("Calendario"));
    QObject::connect(act, &QAction::triggered, box, [box] {
        // Does nothing for a read-only box. The popup is a child of the box, deletes itself on
        // close, and starts on the box's date when parseDate accepts the text.
        if (box->isReadOnly()) return;
        auto* cal = new QCalendarWidget(box);
        cal->setWindowFlags(Qt::Popup);
        cal->setAttribute(Qt::WA_DeleteOnClose);
        cal->setObjectName(box->objectName() + QStringLiteral("_Mes"));
        cal->setFirstDayOfWeek(Qt::Monday);
        if (auto d = parseDate(box->text())) cal->setSelectedDate(*d);
        QObject::connect(cal, &QCalendarWidget::clicked, box, [box, cal](QDate d) {
            box->setText(formatDate(d));
            cal->close();
        });
        // Shown just below the box's bottom-left corner, in screen coordinates.
        cal->move(box->mapToGlobal(QPoint(0, box->height())));
        cal->show();
    });
}

}  // namespace dv
