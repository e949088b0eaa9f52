#include "platform/Form.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>

namespace dv {

namespace {
QPointer<QMdiArea>& area() {
    static QPointer<QMdiArea> a;
    return a;
}

// Windows that open one after another step down and right from the top-left
// corner, so that each new one shows its own title over the last.
constexpr int kCascadeStep = 24;
constexpr int kCascadeSteps = 6;

// Keeps every child window of the area in view when the area shrinks (the
// main window restored from maximised, a smaller screen).
class KeepInViewOnResize : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Resize) {
            if (auto* a = qobject_cast<QMdiArea*>(o)) {
                for (QMdiSubWindow* sub : a->subWindowList()) {
                    if (!sub->isMaximized() && !sub->isMinimized()) keepInView(sub);
                }
            }
        }
        return false;
    }
};
}  // namespace

QRect visibleArea(QMdiArea* a) {
    if (!a) return {};
    // The area's own rectangle less the scroll bars it may show: a child
    // beyond them would set them off and the user would scroll for buttons.
    QRect r = a->contentsRect();
    r.moveTopLeft(QPoint(0, 0));
    if (a->verticalScrollBar() && a->verticalScrollBar()->isVisible())
        r.setWidth(r.width() - a->verticalScrollBar()->width());
    if (a->horizontalScrollBar() && a->horizontalScrollBar()->isVisible())
        r.setHeight(r.height() - a->horizontalScrollBar()->height());
    return r;
}

void keepInView(QMdiSubWindow* sub) {
    QMdiArea* a = sub ? sub->mdiArea() : nullptr;
    if (!a) return;
    const QRect room = visibleArea(a);
    if (room.width() < 100 || room.height() < 100) return;  // not laid out yet
    // Shrunk only when it cannot fit at all, then moved in.
    const QSize size = sub->size().boundedTo(room.size());
    if (size != sub->size()) sub->resize(size);
    QPoint p = sub->pos();
    p.setX(qBound(room.left(), p.x(), room.right() + 1 - size.width()));
    p.setY(qBound(room.top(), p.y(), room.bottom() + 1 - size.height()));
    if (p != sub->pos()) sub->move(p);
}

namespace {
// Every window built, so that finding one by name does not walk every
// widget of the program.
QList<Form*>& builtForms() {
    static QList<Form*> forms;
    return forms;
}
}  // namespace

Form::Form(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    builtForms().append(this);
}

Form::~Form() {
    builtForms().removeOne(this);
}

Form* liveForm(const QString& name) {
    for (Form* f : builtForms()) {
        if (f->objectName() == name && !f->isUnloaded()) return f;
    }
    return nullptr;
}

void Form::setMdiArea(QMdiArea* a) {
    area() = a;
    if (a &&
        !a->findChild<KeepInViewOnResize*>(QStringLiteral("dv_keepInView"), Qt::FindDirectChildrenOnly)) {
        auto* f = new KeepInViewOnResize(a);
        f->setObjectName(QStringLiteral("dv_keepInView"));
        a->installEventFilter(f);
    }
}
QMdiArea* Form::mdiArea() {
    return area();
}

void Form::ensureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    // Enter on a focused button presses it, as Space does: a user who moved
    // there with Enter from the last box goes on with Enter.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(true);
    Form_Load();
}

void Form::setCaption(const QString& caption) {
    setWindowTitle(caption);
    if (sub_) sub_->setWindowTitle(caption);
}

void Form::showForm() {
    ensureLoaded();
    if (unloaded_) return;  // the load handler may have unloaded the window
    if (!topLevel_ && area() && !sub_) {
        sub_ = area()->addSubWindow(this);
        sub_->setAttribute(Qt::WA_DeleteOnClose);
        sub_->setObjectName(objectName() + QStringLiteral("_Sub"));
        sub_->setWindowTitle(windowTitle());
        fitSubWindow();
        sub_->show();
        QWidget::show();
        placeSubWindow();
    }
    if (sub_) {
        sub_->show();
        QWidget::show();
        keepInView(sub_);
    } else {
        show();
    }
}

void Form::fitSubWindow() {
    // A window that sized itself keeps its size; one with a grid gets room to
    // show its rows; the rest take what their layout asks for. Never more
    // than the main window's working area.
    if (testAttribute(Qt::WA_Resized)) {
        sub_->resize(size() + (sub_->sizeHint() - sizeHint()).expandedTo(QSize(0, 0)));
    } else {
        sub_->adjustSize();
        if (findChild<QAbstractItemView*>()) sub_->resize(sub_->size().expandedTo(QSize(900, 560)));
    }
    const QRect room = visibleArea(area());
    if (room.width() > 100 && room.height() > 100) sub_->resize(sub_->size().boundedTo(room.size()));
}

void Form::placeSubWindow() {
    // A window opens at the top left, one step down from each window already
    // open, and always whole: the area's own placement looks for free room
    // and often finds it at the far right or the bottom, half out of sight.
    int others = 0;
    for (QMdiSubWindow* s : area()->subWindowList())
        if (s != sub_ && s->isVisible()) ++others;
    const int step = kCascadeStep * (others % kCascadeSteps);
    sub_->move(step, step);
    keepInView(sub_);
}

void Form::showAndActivate() {
    QMdiSubWindow* front = area() ? area()->activeSubWindow() : nullptr;
    showForm();
    if (unloaded_) return;
    if (sub_ && area()) {
        if (front && front != sub_) opener_ = front;
        area()->setActiveSubWindow(sub_);
        sub_->raise();
    } else {
        raise();
        activateWindow();
    }
}

bool Form::unloadForm() {
    if (unloaded_) return true;
    if (!loaded_) {
        // Never loaded: nothing to query, just drop the instance.
        unloaded_ = true;
        if (sub_) sub_->deleteLater();
        deleteLater();
        return true;
    }
    if (sub_) return sub_->close() || unloaded_;
    close();
    return unloaded_;
}

void Form::returnToOpener() {
    QMdiSubWindow* opener = opener_;
    if (!opener || opener == sub_ || !opener->isVisible() || !area() || opener->mdiArea() != area()) return;
    if (opener->widget() && !opener->widget()->isEnabled()) return;
    area()->setActiveSubWindow(opener);
    opener->raise();
}

void Form::setCancelButton(QAbstractButton* button) {
    cancelButton_ = button;
}

void Form::escapePressed() {
    if (cancelButton_ && cancelButton_->isVisible() && cancelButton_->isEnabled()) cancelButton_->click();
}

void Form::keyPressEvent(QKeyEvent* e) {
    // Esc reaches the window when the focused control has no use for it.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        escapePressed();
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

void Form::closeEvent(QCloseEvent* e) {
    if (unloaded_) {
        e->accept();
        return;
    }
    if (loaded_ && !Form_QueryUnload()) {
        e->ignore();
        return;
    }
    e->accept();
    unloaded_ = true;
    if (loaded_) Form_Unload();
    if (sub_) {
        sub_->hide();
        sub_->deleteLater();
        returnToOpener();
    } else {
        hide();
        deleteLater();
    }
}

}  // namespace dv
