/*
 * Turns money-button presses and typed amounts into display text with exact dv::Money sums; when
 * the typed amount cannot be parsed, the result is empty, so the caller keeps its text unchanged.
 */
#include "pos/Payment.h"

namespace dunvar {

dv::Money moneyButtonAmount(int index) {
    // Cents for each button index: for example, index 3 adds 5000 and index 6 adds 50. Any index
    // outside 0 to 9, including the reset button 10, gets a default-constructed Money.
    static const qint64 cents[] = {500, 1000, 2000, 5000, 100, 200, 50, 5, 10, 20};
    if (index < 0 || index > 9) return {};
    return dv::Money::fromCents(cents[index]);
}

std::optional<QString> pressMoneyButton(const QString& tendered, int index) {
    if (index < 0 || index > 10) return std::nullopt;
    // The reset button ignores whatever was typed.
    if (index == 10) return dv::Money().toString(2);
    dv::Money start;
    if (!tendered.trimmed().isEmpty()) {
        const auto typed = dv::Money::parse(tendered.trimmed());
        if (!typed) return std::nullopt;
        start = *typed;
    }
    // For example, a typed 12.50 plus button 0 (500 cents) gives 17.50, formatted to two decimals.
    return (start + moneyButtonAmount(index)).toString(2);
}

std::optional<QString> changeText(const QString& toPay, const QString& tendered) {
    if (toPay.trimmed().isEmpty() || tendered.trimmed().isEmpty()) return std::nullopt;
    const auto pay = dv::Money::parse(toPay.trimmed());
    const auto given = dv::Money::parse(tendered.trimmed());
    if (!pay || !given) return std::nullopt;
    return (*given - *pay).toString(2);
}

}  // namespace dunvar
