#pragma once
// Data-entry behaviour of the record windows: the focused box turns light
// cyan (226, 254, 254) and white again, Enter moves to the next field, amount
// boxes turn a typed "." into ",", and date boxes drop a month calendar.
#include <QColor>
#include <QList>
#include <QWidget>
#include <functional>

class QLineEdit;

namespace dv {

inline const QColor kFocusColour(226, 254, 254);

// The box turns light cyan while it has the focus.
void installFocusColour(QWidget* box);
// Applies installFocusColour to every text box, combo box and text area under root.
void installFocusColours(QWidget* root);
// Enter (or Return) in chain[i] moves the focus to chain[i+1]; a null entry
// ends the chain. onLast, when given, runs on Enter in the last box instead.
void setEnterChain(const QList<QWidget*>& chain);
// Runs f when Enter is pressed in the box (before the chain moves on); when f
// returns false the focus stays.
void onEnter(QWidget* box, std::function<bool()> f);
// A box that only the program fills (a total, a code a lookup writes, a line
// box before "Nuevo"): read-only, grey, left out of the Tab order (a click
// still selects its text to copy), with a tip that says how it is filled.
// Off gives the box back to the user, white and in the Tab order.
void setFilledByProgram(QLineEdit* box, bool on = true, const QString& tip = {});
bool isFilledByProgram(const QWidget* box);
// The grey of such a box.
QColor filledByProgramColour(const QWidget* box);
// A typed "." becomes "," (amount boxes).
void installCommaForDot(QLineEdit* box);
// A small calendar button in the box; picking a day writes dd/mm/yyyy.
void attachCalendar(QLineEdit* box);

}  // namespace dv
