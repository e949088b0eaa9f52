#pragma once
// The counter's payment arithmetic: the money buttons and the change, in
// exact amounts.
#include <QString>
#include <optional>

#include "platform/Money.h"

namespace dunvar {

// The amount a money button (0 to 9) adds; button 10 starts again from 0.
dv::Money moneyButtonAmount(int index);
// The tendered text after a money button: the typed amount (0 when empty)
// plus the button's amount, "#,##0.00". Nothing when the typed text is not an
// amount, which is then left as it is.
std::optional<QString> pressMoneyButton(const QString& tendered, int index);
// The change shown for a total to pay and a tendered amount (negative when
// short), "###,##0.00"; nothing when either is empty or not an amount.
std::optional<QString> changeText(const QString& toPay, const QString& tendered);

}  // namespace dunvar
