#include "platform/Form.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

namespace dv {

namespace {
QPointer<QMdiArea>& area() {
    static QPointer<QMdiArea> a;
    return a;
}
}  // namespace

Form::Form(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_DeleteOnClose, false); }

Form::~Form() = default;

void Form::setMdiArea(QMdiArea* a) { area() = a; }
QMdiArea* Form::mdiArea() { return area(); }

void Form::ensureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    Form_Load();
}

void Form::setCaption(const QString& caption) {
    setWindowTitle(caption);
    if (sub_) sub_->setWindowTitle(caption);
}

void Form::showForm() {
    ensureLoaded();
    if (unloaded_) return;  // the load handler may have unloaded the window
    bool placed = false;
    if (!topLevel_ && area() && !sub_) {
        placed = true;
        sub_ = area()->addSubWindow(this);
        sub_->setAttribute(Qt::WA_DeleteOnClose);
        sub_->setObjectName(objectName() + QStringLiteral("_Sub"));
        sub_->setWindowTitle(windowTitle());
        fitSubWindow();
    }
    if (sub_) {
        sub_->show();
        QWidget::show();
        // The area places a new window where it overlaps least, which can be
        // partly outside; it moves in, so the user sees all of it.
        if (placed) keepInView();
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
    if (area()) {
        const QSize room = area()->viewport()->size();
        if (room.width() > 100 && room.height() > 100) sub_->resize(sub_->size().boundedTo(room));
    }
}

void Form::keepInView() {
    const QSize room = area()->viewport()->size();
    if (room.width() <= 100 || room.height() <= 100) return;
    const QPoint at(std::max(0, std::min(sub_->x(), room.width() - sub_->width())),
                    std::max(0, std::min(sub_->y(), room.height() - sub_->height())));
    if (at != sub_->pos()) sub_->move(at);
}

void Form::showAndActivate() {
    showForm();
    if (unloaded_) return;
    if (sub_ && area()) {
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
    } else {
        hide();
        deleteLater();
    }
}

}  // namespace dv
