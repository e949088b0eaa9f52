#pragma once
// The month calendar "Calendario" that windows drop under (or beside) a date
// field. It is Monday-first, hidden until dropped, and grows by about 250
// twips (17 pixels) on each 60 ms tick of its timer "Timer1" until it is as
// tall as the design or as the month needs in the font, whichever is more;
// picking a day folds it away to no height. The window says where it goes,
// connects `clicked` to its own handler (which writes the day where it
// belongs) and calls fold() there.
#include <QCalendarWidget>
#include <QSize>

class QDate;
class QPoint;
class QTimer;

namespace dunvar {

class DropCalendar : public QCalendarWidget {
    Q_OBJECT
public:
    struct Look {
        // The design's width and open height in pixels; 0 leaves it to the month.
        QSize design;
        bool grid = false;
        // A pop-up window of its own (placed in screen coordinates) rather
        // than a calendar floating over the window.
        bool popup = false;
    };
    DropCalendar(QWidget* window, const Look& look);

    QTimer* timer() const { return timer_; }

    // Shows `date` with the top left corner at `at` and starts the drop.
    void drop(const QDate& date, const QPoint& at);
    // Shows `date` at `at` at once, open.
    void open(const QDate& date, const QPoint& at);
    // One tick of the timer: shown, and a step taller until open.
    void grow();
    // After a day is picked: hidden, and folded to no height.
    void fold();

private:
    QSize openSize() const;

    Look look_;
    QTimer* timer_;
};

}  // namespace dunvar
