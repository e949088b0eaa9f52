#pragma once
// The month calendar that the tax-book windows drop under their date fields.
// Its sizes are kept in twips, as it was designed: each tick of its 60 ms
// timer grows it by 250 twips up to 2500 (or what the month needs in the
// font), and picking a day folds it away to nothing again.
class QCalendarWidget;
class QDate;
class QTimer;
class QWidget;

namespace dunvar {

// The calendar "Calendario", hidden, at its design height, and its timer
// "Timer1", off. The window connects their signals to its handlers.
QCalendarWidget* makeDropCalendar(QWidget* parent, int designHeightTwips);
QTimer* makeDropTimer(QWidget* parent);
// Shows the date and starts the drop; the window places the calendar.
void startDropCalendar(QCalendarWidget* calendar, QTimer* timer, const QDate& date);
// One tick of the timer.
void growDropCalendar(QCalendarWidget* calendar, QTimer* timer);
// After a day is picked: hidden, and folded to no height.
void foldDropCalendar(QCalendarWidget* calendar, QTimer* timer);

}  // namespace dunvar
