#include "platform/Spanish.h"

#include <QRegularExpression>
#include <cmath>

namespace dv {

std::optional<QString> normalisedNumber(const QString& input) {
    QString t = input.trimmed();
    t.remove(QChar(0x20AC));  // a euro sign left on a shown amount
    t = t.trimmed();
    // Examples: "1.234,5" gives "1234.5", "12,5" gives "12.5", "1.234" gives "1234", "1.5" gives
    // "1.5", and "-,5" gives "-0.5".
    if (t.isEmpty()) return std::nullopt;
    bool negative = false;
    if (t.startsWith(QLatin1Char('-'))) {
        negative = true;
        t = t.mid(1).trimmed();
    } else if (t.startsWith(QLatin1Char('+'))) {
        t = t.mid(1).trimmed();
    }
    if (t.isEmpty()) return std::nullopt;
    // Every dot must be followed by exactly three digits, as in thousands groups.
    static const QRegularExpression grouped(QStringLiteral("^\\d{1,3}(\\.\\d{3})+(,\\d*)?$"));
    static const QRegularExpression plainComma(QStringLiteral("^\\d*(,\\d*)?$"));
    static const QRegularExpression plainDot(QStringLiteral("^\\d*\\.\\d*$"));
    QString out;
    // Groups followed by a comma, or more than one dot ("1.234.567"), can only be thousands.
    if (grouped.match(t).hasMatch() && (t.contains(QLatin1Char(',')) || t.count(QLatin1Char('.')) > 1)) {
        out = t;
        out.remove(QLatin1Char('.'));
        out.replace(QLatin1Char(','), QLatin1Char('.'));
    } else if (plainComma.match(t).hasMatch()) {
        out = t;
        out.replace(QLatin1Char(','), QLatin1Char('.'));
    } else if (grouped.match(t).hasMatch()) {
        // "1.234": one group of three after a dot reads as thousands, as the
        // Spanish desktop reads it.
        out = t;
        out.remove(QLatin1Char('.'));
    } else if (plainDot.match(t).hasMatch()) {
        out = t;
    } else {
        return std::nullopt;
    }
    if (out == QLatin1String(".") || out.isEmpty()) return std::nullopt;
    // ",5" became ".5" above and leaves as "0.5".
    if (out.startsWith(QLatin1Char('.'))) out.prepend(QLatin1Char('0'));
    if (negative) out.prepend(QLatin1Char('-'));
    return out;
}

namespace {

std::optional<QString> normalise(const QString& input) {
    return normalisedNumber(input);
}

std::optional<qint64> bankersInt(const QString& text, qint64 lo, qint64 hi) {
    auto v = parseNumber(text);
    if (!v) return std::nullopt;
    // Half to even: "2,5" gives 2 and "3,5" gives 4. The range is checked after rounding, so for
    // 16 bits "32767,4" passes and "32767,5" (32768) fails.
    double r = std::nearbyint(*v);  // default rounding mode: half to even
    if (r < lo || r > hi) return std::nullopt;
    return static_cast<qint64>(r);
}

}  // namespace

std::optional<double> parseNumber(const QString& text) {
    auto n = normalise(text);
    if (!n) return std::nullopt;
    bool ok = false;
    double v = n->toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int> toInt16(const QString& text) {
    auto v = bankersInt(text, -32768, 32767);
    if (!v) return std::nullopt;
    return static_cast<int>(*v);
}

std::optional<qint32> toInt32(const QString& text) {
    auto v = bankersInt(text, INT32_MIN, INT32_MAX);
    if (!v) return std::nullopt;
    return static_cast<qint32>(*v);
}

// Halves round away from zero, unlike the integer conversions. For 1.005 at 2 decimals: scaled
// 100.49999999999999 plus nudge 1e-9 rounds to 101, giving 1.01.
double roundTo(double value, int decimals) {
    const double f = std::pow(10.0, decimals);
    const double scaled = value * f;
    // 1e-9 relative nudge absorbs values such as 1.005 stored as 1.00499999.
    const double nudge = std::max(1e-9, std::abs(scaled) * 1e-12);
    double r = std::round(scaled + (scaled >= 0 ? nudge : -nudge));
    // -0.001 at 2 decimals rounds to -0, which is turned into a plain 0.
    if (r == 0) r = 0;  // no "-0,00"
    return r / f;
}

bool sameAmount(double a, double b, int decimals) {
    return roundTo(a, decimals) == roundTo(b, decimals);
}

// In the pattern, ',' marks grouping and '.' the decimal point, but the output uses Spanish
// separators. For -1234.5 with "#,##0.00": prefix empty, 2 decimals, minInt 1, digits "1234.50",
// giving "-1.234,50".
QString formatNumber(double value, const QString& pattern) {
    int first = -1, last = -1;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('#') || c == QLatin1Char('0') || c == QLatin1Char(',') ||
            c == QLatin1Char('.')) {
            if (first < 0) first = i;
            last = i;
        }
    }
    // A pattern with no digit placeholders is returned unchanged.
    if (first < 0) return pattern;
    const QString prefix = pattern.left(first);
    const QString suffix = pattern.mid(last + 1);
    const QString core = pattern.mid(first, last - first + 1);
    const int dot = core.indexOf(QLatin1Char('.'));
    const QString intPart = dot >= 0 ? core.left(dot) : core;
    // Both '0' and '#' count as decimal places; '#' places may then be dropped when they are zero.
    const int decimals =
        dot >= 0 ? core.mid(dot + 1).count(QLatin1Char('0')) + core.mid(dot + 1).count(QLatin1Char('#')) : 0;
    const int optionalDecimals = dot >= 0 ? core.mid(dot + 1).count(QLatin1Char('#')) : 0;
    const bool grouping = intPart.contains(QLatin1Char(','));
    const int minInt = intPart.count(QLatin1Char('0'));

    const double r = roundTo(value, decimals);
    const bool negative = r < 0;
    QString digits = QString::number(std::abs(r), 'f', decimals);
    QString ip = digits, fp;
    if (decimals > 0) {
        ip = digits.section(QLatin1Char('.'), 0, 0);
        fp = digits.section(QLatin1Char('.'), 1, 1);
        int keep = fp.size();
        while (keep > decimals - optionalDecimals && keep > 0 && fp.at(keep - 1) == QLatin1Char('0')) --keep;
        fp.truncate(keep);
    }
    // With no '0' before the point, a zero integer part disappears: "#.00" with 0.5 gives ",50".
    if (ip == QLatin1String("0") && minInt == 0) ip.clear();
    while (ip.size() < minInt) ip.prepend(QLatin1Char('0'));
    if (grouping) {
        // Dots are inserted from the right: "1234567" gives "1234.567", then "1.234.567".
        for (int i = ip.size() - 3; i > 0; i -= 3) ip.insert(i, QLatin1Char('.'));
    }
    QString out = ip;
    if (!fp.isEmpty()) out += QLatin1Char(',') + fp;
    // The minus sign is shown only when a shown digit is not zero.
    if (negative && (out.contains(QRegularExpression(QStringLiteral("[1-9]")))))
        out.prepend(QLatin1Char('-'));
    return prefix + out + suffix;
}

QString formatAmount(double value, int decimals) {
    QString pattern = QStringLiteral("#,##0");
    // For 1234.5 with 2 decimals the pattern is "#,##0.00", giving "1.234,50".
    if (decimals > 0) pattern += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    return formatNumber(value, pattern);
}

QString toSpanishText(double value, int maxDecimals) {
    // For 2.5 with 3 decimals: "2.500", trimmed to "2.5", then "2,5".
    QString s = QString::number(roundTo(value, maxDecimals), 'f', maxDecimals);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    if (s == QLatin1String("-0")) s = QStringLiteral("0");
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

namespace {
struct DateParts {
    int year;
    int month;
    int day;
};
// The digits of exactly "yyyy-mm-dd", read one by one: stored dates are read
// by the thousand (listings, prints, a shop's years of tickets) and the
// general patterns cost many times more.
std::optional<DateParts> storedDateParts(QStringView text) {
    // Only the layout and the digits are checked here; a month such as 13 passes, so a caller
    // builds a QDate and checks its validity.
    if (text.size() != 10 || text.at(4) != QLatin1Char('-') || text.at(7) != QLatin1Char('-'))
        return std::nullopt;
    const auto digits = [&](qsizetype from, qsizetype count) {
        int value = 0;
        for (qsizetype i = from; i < from + count; ++i) {
            const QChar c = text.at(i);
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return -1;
            value = value * 10 + (c.unicode() - '0');
        }
        return value;
    };
    const DateParts parts{digits(0, 4), digits(5, 2), digits(8, 2)};
    if (parts.year < 0 || parts.month < 0 || parts.day < 0) return std::nullopt;
    return parts;
}
}  // namespace

std::optional<QDate> parseDate(const QString& input) {
    // The stored form ("2013-03-07") is what listings and prints read by the
    // thousand: it is taken apart without the patterns below.
    if (const auto parts = storedDateParts(input); parts && parts->year >= 100) {
        const QDate date(parts->year, parts->month, parts->day);
        if (date.isValid()) return date;
        return std::nullopt;
    }
    const QString t = input.trimmed();
    // iso accepts one-digit month and day and ignores a time after a space or 'T'; dmy accepts
    // '/', '-' or '.' as separators.
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T].*)?$"));
    static const QRegularExpression dmy(
        QStringLiteral("^(\\d{1,2})[/\\-.](\\d{1,2})[/\\-.](\\d{2}|\\d{4})$"));
    int d = 0, m = 0, y = 0;
    if (auto mi = iso.match(t); mi.hasMatch()) {
        y = mi.captured(1).toInt();
        m = mi.captured(2).toInt();
        d = mi.captured(3).toInt();
    } else if (auto md = dmy.match(t); md.hasMatch()) {
        d = md.captured(1).toInt();
        m = md.captured(2).toInt();
        y = md.captured(3).toInt();
        // Two-digit years: 00 to 29 are 2000 to 2029, 30 to 99 are 1930 to 1999, so "7/3/13" is
        // 2013.
        if (md.captured(3).size() == 2) y += (y < 30 ? 2000 : 1900);
    } else {
        return std::nullopt;
    }
    QDate date(y, m, d);
    // QDate takes years under 100 literally, so they are refused rather than read as the first
    // century.
    if (!date.isValid() || y < 100) return std::nullopt;
    return date;
}

QString formatDate(const QDate& date) {
    // Built by hand: listings and prints show dates by the thousand.
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return date.toString(QStringLiteral("dd/MM/yyyy"));
    QString out(10, QLatin1Char('/'));
    auto put = [&out](int at, int value, int width) {
        // Digits are written from the right and padded with zeros: day 7 becomes "07".
        for (int i = width - 1; i >= 0; --i, value /= 10) out[at + i] = QLatin1Char(char('0' + value % 10));
    };
    put(0, date.day(), 2);
    put(3, date.month(), 2);
    put(6, date.year(), 4);
    return out;
}
QString isoDate(const QDate& date) {
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QDate dateFromStored(QStringView stored) {
    // Only the first ten characters are read, so a time after the date ("2013-03-07 10:00:00") is
    // ignored.
    const QStringView text = stored.left(10);
    if (const auto parts = storedDateParts(text)) return QDate(parts->year, parts->month, parts->day);
    return QDate::fromString(text.toString(), QStringLiteral("yyyy-MM-dd"));
}

QVariant dateValue(const QString& typed) {
    auto d = parseDate(typed);
    // A date that cannot be read becomes a null value of string type.
    if (!d) return QVariant(QMetaType(QMetaType::QString));
    return isoDate(*d);
}

QString commaForDot(QString text) {
    // Every dot becomes a comma, thousands dots included.
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

}  // namespace dv
