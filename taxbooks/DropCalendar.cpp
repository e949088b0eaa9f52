/*
 * Builds and animates a drop-down month calendar. The calendar starts hidden and the timer idle;
 * startDropCalendar sets the date and starts the timer, growDropCalendar lengthens the calendar on
 * each tick, and foldDropCalendar stops and hides it. Sizes are reckoned in twips and turned into
 * pixels at 15 twips per pixel.
 */
#include "taxbooks/DropCalendar.h"

#include <QCalendarWidget>
#include <QDate>
#include <QTimer>
#include <algorithm>

namespace dunvar {

namespace {
constexpr int kTwipsPerPixel = 15;
constexpr int kCalendarWidth = 3500;
constexpr int kCalendarOpenHeight = 2500;
constexpr int kCalendarStep = 250;
}  // namespace

QCalendarWidget* makeDropCalendar(QWidget* parent, int designHeightTwips) {
    auto* c = new QCalendarWidget(parent);
    c->setObjectName(QStringLiteral("Calendario"));
    c->setFirstDayOfWeek(Qt::Monday);
    c->setGridVisible(true);
    // Integer division drops the rest: the width is 3500/15 = 233 pixels, and a design height of
    // 2500 twips gives 166.
    c->resize(kCalendarWidth / kTwipsPerPixel, designHeightTwips / kTwipsPerPixel);
    c->hide();
    return c;
}

QTimer* makeDropTimer(QWidget* parent) {
    auto* t = new QTimer(parent);
    t->setObjectName(QStringLiteral("Timer1"));
    t->setInterval(60);
    return t;
}

void startDropCalendar(QCalendarWidget* calendar, QTimer* timer, const QDate& date) {
    // As wide as the design, or as the month's day names need in this font.
    calendar->resize(std::max(kCalendarWidth / kTwipsPerPixel, calendar->sizeHint().width()),
                     calendar->height());
    calendar->setSelectedDate(date);
    timer->start();
}

void growDropCalendar(QCalendarWidget* calendar, QTimer* timer) {
    calendar->show();
    calendar->raise();
    // Height goes back to twips for the test. 166 pixels is 2490 twips, which is below 2500, so
    // one more step gives 2740/15 = 182 pixels, and the next tick stops the timer.
    const int heightTwips = calendar->height() * kTwipsPerPixel;
    const int openHeight = std::max(kCalendarOpenHeight, calendar->sizeHint().height() * kTwipsPerPixel);
    if (heightTwips < openHeight)
        calendar->resize(calendar->width(), (heightTwips + kCalendarStep) / kTwipsPerPixel);
    else
        timer->stop();
}

void foldDropCalendar(QCalendarWidget* calendar, QTimer* timer) {
    timer->stop();
    calendar->hide();
    // With zero height, the next drop grows from nothing: its first tick makes it 250/15 = 16
    // pixels tall.
    calendar->resize(kCalendarWidth / kTwipsPerPixel, 0);
}

}  // namespace dunvar
