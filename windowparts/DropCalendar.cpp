/*
 * Drives a calendar that drops open under a date field. drop() places it and starts the timer, and
 * each tick calls grow() until the open size is reached. open() skips the animation, and fold()
 * stops the timer and hides the calendar at zero height.
 */
#include "windowparts/DropCalendar.h"

#include <QDate>
#include <QPoint>
#include <QTimer>
#include <algorithm>

namespace dunvar {

namespace {
constexpr int kTickMs = 60;
constexpr int kStepPixels = 17;  // 250 twips
}  // namespace

DropCalendar::DropCalendar(QWidget* window, const Look& look) : QCalendarWidget(window), look_(look) {
    setObjectName(QStringLiteral("Calendario"));
    // With `popup` set, the calendar becomes a top-level pop-up, so `at` is a screen position.
    if (look.popup) setWindowFlags(Qt::Popup);
    setFirstDayOfWeek(Qt::Monday);
    setGridVisible(look.grid);
    // It starts at the design width and zero height until it is dropped.
    resize(look.design.width(), 0);
    hide();
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(kTickMs);
    connect(timer_, &QTimer::timeout, this, &DropCalendar::grow);
}

QSize DropCalendar::openSize() const {
    // As the design has it, or as the month's day names and weeks need in this font.
    return look_.design.expandedTo(sizeHint());
}

void DropCalendar::drop(const QDate& date, const QPoint& at) {
    setSelectedDate(date);
    move(at);
    // An already shown calendar keeps its height, so dropping it again continues the growth rather
    // than restarting from zero.
    resize(openSize().width(), isHidden() ? 0 : height());
    timer_->start();
}

void DropCalendar::open(const QDate& date, const QPoint& at) {
    setSelectedDate(date);
    resize(openSize());
    move(at);
    show();
    raise();
}

void DropCalendar::grow() {
    show();
    raise();
    const int full = openSize().height();
    // The last step is clipped. Example: with a full height of 150 and a current height of 136, it
    // grows to 150, not 153.
    if (height() < full)
        resize(width(), std::min(full, height() + kStepPixels));
    else
        timer_->stop();
}

void DropCalendar::fold() {
    timer_->stop();
    hide();
    resize(width(), 0);
}

}  // namespace dunvar
