/*
 * Money's conversions, rounding and text forms all work on its qint64 count of ten-thousandths.
 * Text is read digit by digit straight into that count. Doubles are scaled by kScale and nudged
 * outward before rounding. Every rounding to fewer decimals goes through one of two integer
 * divisions, half away from zero or half to even, with its step taken from kPow10. A product with
 * a double factor is formed in 128-bit integers, so units times a six-decimal factor cannot
 * overflow before it is divided back down.
 */
#include "platform/Money.h"

#include <cmath>

#include "platform/Spanish.h"

namespace dv {

namespace {

// Products of amounts and six-decimal factors overflow 64 bits long before
// any amount a shop meets does.
__extension__ typedef __int128 Wide;

// Entry 4 - d is the step, in units, for d kept decimals: with 2 decimals that is kPow10[2], 100
// units, one cent.
constexpr qint64 kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000};

// a / b rounded half away from zero (b > 0).
qint64 divideHalfAway(Wide a, Wide b) {
    const bool negative = a < 0;
    if (negative) a = -a;
    Wide q = a / b;
    if ((a % b) * 2 >= b) ++q;
    return static_cast<qint64>(negative ? -q : q);
}

// a / b rounded half to even (b > 0).
qint64 divideBankers(qint64 a, qint64 b) {
    const bool negative = a < 0;
    if (negative) a = -a;
    qint64 q = a / b;
    const qint64 r2 = (a % b) * 2;
    if (r2 > b || (r2 == b && (q % 2) == 1)) ++q;
    return negative ? -q : q;
}

int clampDecimals(int decimals) {
    return decimals < 0 ? 0 : (decimals > 4 ? 4 : decimals);
}

}  // namespace

Money Money::fromDoubleRounded(double value, int decimals) {
    return fromDouble(roundTo(value, qBound(0, decimals, 4)));
}

Money Money::fromDouble(double value) {
    if (!std::isfinite(value)) return Money();
    const double scaled = value * kScale;
    // The nudge pushes the scaled value outward before std::round, so a tie stored a hair short of
    // .5 still rounds away from zero. It is 1e-7 of a unit until the amount passes 100000 units,
    // where the relative 1e-12 becomes larger.
    const double nudge = std::max(1e-7, std::abs(scaled) * 1e-12);
    return Money(static_cast<qint64>(std::round(scaled + (scaled >= 0 ? nudge : -nudge))));
}

Money Money::fromVariant(const QVariant& value) {
    if (value.isNull()) return Money();
    bool ok = false;
    const double d = value.toDouble(&ok);
    return ok ? fromDouble(d) : Money();
}

std::optional<Money> Money::parse(const QString& text) {
    return parse(text, 4);
}

std::optional<Money> Money::parse(const QString& text, int decimals) {
    const int kept = clampDecimals(decimals);
    const auto n = normalisedNumber(text);
    if (!n) return std::nullopt;
    QString t = *n;
    const bool negative = t.startsWith(QLatin1Char('-'));
    if (negative) t = t.mid(1);
    const int dot = t.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? t : t.left(dot);
    QString frac = dot < 0 ? QString() : t.mid(dot + 1);
    // Fourteen whole digits times kScale stay below 10^18, so w * kScale cannot overflow qint64.
    if (whole.size() > 14) return std::nullopt;  // beyond any amount a shop meets
    bool ok = true;
    const qint64 w = whole.isEmpty() ? 0 : whole.toLongLong(&ok);
    if (!ok) return std::nullopt;
    // The kept decimals are exact; the next one decides the rounding.
    qint64 f = 0;
    bool roundUp = false;
    if (!frac.isEmpty()) {
        const QString digits = (frac.left(kept) + QStringLiteral("0000")).left(4);
        f = digits.toLongLong(&ok);
        if (!ok) return std::nullopt;
        roundUp = frac.size() > kept && frac.at(kept) >= QLatin1Char('5');
    }
    qint64 v = w * kScale + f + (roundUp ? kPow10[4 - kept] : 0);
    return Money(negative ? -v : v);
}

Money Money::rounded(int decimals) const {
    const qint64 step = kPow10[4 - clampDecimals(decimals)];
    return Money(divideHalfAway(v_, step) * step);
}

Money Money::roundedBankers(int decimals) const {
    const qint64 step = kPow10[4 - clampDecimals(decimals)];
    return Money(divideBankers(v_, step) * step);
}

Money Money::times(double factor) const {
    if (!std::isfinite(factor)) return Money();
    // A factor of 2.5 becomes 2500000, so 1,0000 (10000 units) gives 25000000000 / 1000000 = 25000
    // units.
    const qint64 f = std::llround(factor * 1e6);
    return Money(divideHalfAway(static_cast<Wide>(v_) * f, 1000000));
}

QString Money::toString(int decimals) const {
    const int d = clampDecimals(decimals);
    // Rounding comes before the sign test, so an amount that rounds to zero loses its minus sign.
    const qint64 r = rounded(d).v_;
    const bool negative = r < 0;
    const qint64 a = negative ? -r : r;
    const qint64 whole = a / kScale;
    const qint64 frac = (a % kScale) / kPow10[4 - d];
    QString digits = QString::number(whole);
    QString grouped;
    // A dot goes before each digit that has a multiple of three digits after it and including it:
    // "1234567" becomes "1.234.567".
    for (int i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += QLatin1Char('.');
        grouped += digits.at(i);
    }
    QString out = negative ? QStringLiteral("-") + grouped : grouped;
    if (d > 0) out += QLatin1Char(',') + QStringLiteral("%1").arg(frac, d, 10, QLatin1Char('0'));
    return out;
}

QString Money::toPlainText(int decimals) const {
    // Trimming formats at four decimals and then strips: 12,5000 becomes "12,5" and 12,0000
    // becomes "12".
    const bool trim = decimals < 0;
    QString s = toString(trim ? 4 : decimals);
    s.remove(QLatin1Char('.'));
    if (trim && s.contains(QLatin1Char(','))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char(','))) s.chop(1);
    }
    if (s == QLatin1String("-0")) s = QStringLiteral("0");
    return s;
}

}  // namespace dv
