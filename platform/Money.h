#pragma once
// An exact amount of money: a whole number of ten-thousandths (the currency
// precision the program keeps), so that sums, balances and comparisons never
// drift the way doubles do. Stored columns stay REAL: convert at the edge with
// fromDouble() / toDouble().
//
// Rounding to cents (or any shown decimals) is half away from zero; the
// banker's rounding the platform uses in a few named places is a separate,
// explicitly named call.
#include <QString>
#include <QVariant>
#include <compare>
#include <optional>

namespace dv {

class Money {
public:
    static constexpr qint64 kScale = 10000;

    constexpr Money() = default;
    static constexpr Money fromUnits(qint64 tenThousandths) { return Money(tenThousandths); }
    static Money fromCents(qint64 cents) { return Money(cents * 100); }
    // The nearest ten-thousandth, half away from zero, after absorbing the
    // binary error of a REAL column (1.005 stored as 1.00499999 is 1,005).
    static Money fromDouble(double value);
    // An unrounded value (a document's sum) rounded straight to `decimals`,
    // half away from zero, without passing through ten-thousandths first:
    // what the value shows as and is carried on with.
    static Money fromDoubleRounded(double value, int decimals = 2);
    // A database value: NULL and non-numbers are 0.
    static Money fromVariant(const QVariant& value);
    // The Spanish forms a user types or the program shows: "1.234,56",
    // "1.234,56 €", "-0,05", "12,5", "12.5". More than four decimals round half
    // away from zero. Nothing for an empty text or anything else.
    static std::optional<Money> parse(const QString& text);
    // The same, the typed digits rounded straight to `decimals` (0 to 4), half
    // away from zero: "0,12495" to cents is 0,12, never 0,1250 and then 0,13.
    static std::optional<Money> parse(const QString& text, int decimals);

    constexpr qint64 units() const { return v_; }
    double toDouble() const { return static_cast<double>(v_) / kScale; }
    QVariant toVariant() const { return toDouble(); }

    // Rounded to `decimals` (0 to 4), half away from zero.
    Money rounded(int decimals = 2) const;
    Money roundedToCents() const { return rounded(2); }
    // Rounded to `decimals` with a half going to the even neighbour.
    Money roundedBankers(int decimals) const;

    // Multiplying by a quantity (2,5 units) or a factor: the factor counts to
    // six decimals, the product rounds to a ten-thousandth half away from zero.
    Money times(double factor) const;
    // The part `rate` percent of this amount (a VAT of 21 gives 21 %).
    Money percent(double rate) const { return times(rate / 100.0); }

    // "1.234,56" with the given decimals (rounded half away from zero) and "."
    // grouping thousands; never "-0,00".
    QString toString(int decimals = 2) const;
    // "1.234,56 €"
    QString toCurrency(int decimals = 2) const { return toString(decimals) + QStringLiteral(" \u20AC"); }
    // "1234,56": as a text box holds a value, no grouping, no trailing zeros
    // past the fixed `decimals` (trimmed when `decimals` < 0).
    QString toPlainText(int decimals = -1) const;

    bool isZero() const { return v_ == 0; }
    bool isNegative() const { return v_ < 0; }
    Money abs() const { return Money(v_ < 0 ? -v_ : v_); }

    constexpr Money operator-() const { return Money(-v_); }
    constexpr Money operator+(Money o) const { return Money(v_ + o.v_); }
    constexpr Money operator-(Money o) const { return Money(v_ - o.v_); }
    Money& operator+=(Money o) {
        v_ += o.v_;
        return *this;
    }
    Money& operator-=(Money o) {
        v_ -= o.v_;
        return *this;
    }
    constexpr auto operator<=>(const Money&) const = default;
    constexpr bool operator==(const Money&) const = default;

private:
    constexpr explicit Money(qint64 v) : v_(v) {}
    qint64 v_ = 0;
};

}  // namespace dv
