#pragma once
// Conversions that follow the Spanish conventions of the desktop the program
// was designed for: decimal comma, "." for thousands, day/month/year dates.
// Qt's own Spanish locale is not used for grouping because it varies between
// Qt versions (some group "1234" as "1 234"); these rules never change.
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace dv {

// Whole-number conversion of the platform: a fraction of exactly one half goes
// to the even neighbour ("10,5" -> 10, "11,5" -> 12). Returns nothing for an
// empty text, a text that is not a number, or a value outside the range.
std::optional<int> toInt16(const QString& text);
std::optional<qint32> toInt32(const QString& text);

// Parses a number typed the Spanish way: "1.234,56", "1234,56", "12,5", "-3".
// A lone "." with a fraction that is not a thousands group ("12.5") is read as
// a decimal point, so that a number that went into SQL text reads back.
std::optional<double> parseNumber(const QString& text);
// The same text in the C locale's form ("-1234.56"), for readers that must
// not pass through a double (the exact amount type).
std::optional<QString> normalisedNumber(const QString& text);

// Rounds half away from zero to the given decimals, after absorbing the binary
// representation error (0.285 -> 0.29, not 0.28).
double roundTo(double value, int decimals = 2);
// True when two amounts are the same to the cent (or the given decimals).
bool sameAmount(double a, double b, int decimals = 2);

// Formats with a pattern in the platform's style: "#,##0.00", "###,##0.00",
// "0.00", "#,##0", "#,##0.00 €"; text before and after the digits is kept.
// Thousands are grouped with "." and the decimal mark is ",".
QString formatNumber(double value, const QString& pattern);
// Shortcut for amounts: "1.234,50".
QString formatAmount(double value, int decimals = 2);
// Plain decimal with comma and no grouping, as a text box shows a value.
QString toSpanishText(double value, int maxDecimals = 4);

// Recognises a date as the user types it: d/m/yyyy, d-m-yyyy, d.m.yyyy,
// d/m/yy (years 00-29 are 2000s, 30-99 are 1900s), and the stored ISO form
// yyyy-mm-dd. Returns nothing for anything else or an impossible date.
std::optional<QDate> parseDate(const QString& text);
QString formatDate(const QDate& date);  // "07/03/2013"
QString isoDate(const QDate& date);     // "2013-03-07", the stored form
// The date a stored value starts with ("2013-03-07", perhaps with a time
// after it); an invalid date for anything else.
QDate dateFromStored(QStringView stored);
// The value to bind for a date column: the ISO text, or NULL for a non-date.
QVariant dateValue(const QString& typed);

// A typed "." becomes "," in amount boxes.
QString commaForDot(QString text);

}  // namespace dv
