/*
 * Works out the code offered to a new article and the price arithmetic of the article window, and
 * runs the article deletes. Codes are handled as digit texts, not as integers, so that codes of
 * any length (bar codes) compare and count on exactly. Prices are read through currencyValue,
 * which rounds to four decimals with halves going to the even neighbour. Database reads hand their
 * failure to the caller instead of falling back to a default.
 */
#include "masterdata/Articles.h"

#include <cmath>

#include "platform/Spanish.h"

namespace dunvar {

namespace {

// An empty text is no code. Any character other than an ASCII digit rejects the text.
bool allDigits(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar c : s) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    }
    return true;
}

// At least one character is always kept, so "000" becomes "0" rather than an empty text.
QString withoutLeadingZeros(const QString& s) {
    int i = 0;
    while (i + 1 < s.size() && s.at(i) == QLatin1Char('0')) ++i;
    return s.mid(i);
}

// Numbers as digit texts, so that codes of any length (bar codes) compare
// and count on exactly.
bool lessAsNumber(const QString& a, const QString& b) {
    // Once leading zeros are stripped, the longer text is the larger number; for equal lengths the
    // text order equals the number order. For example, "99" < "100".
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

// Adds one from the right, turning each 9 into 0 and carrying: "199" becomes "200". An all-9 text
// gains a leading 1, so "99" becomes "100".
QString plusOne(QString digits) {
    for (int i = digits.size() - 1; i >= 0; --i) {
        if (digits.at(i) != QLatin1Char('9')) {
            digits[i] = QChar(digits.at(i).unicode() + 1);
            return digits;
        }
        digits[i] = QLatin1Char('0');
    }
    return QLatin1Char('1') + digits;
}

// Keeps an empty box from counting as a number, whatever dv::parseNumber makes of it.
std::optional<double> plainNumber(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    return dv::parseNumber(text);
}

const QString kPriceFormat = QStringLiteral("#,##0.00");

}  // namespace

// For {"100009", "00120", "ABC"}: "ABC" is skipped, "00120" becomes "120", which is shorter than
// "100009". The highest is therefore "100009", and "100010" is returned.
QString nextArticleCode(const QStringList& codes) {
    QString highest;
    for (const QString& code : codes) {
        if (!allDigits(code)) continue;
        const QString n = withoutLeadingZeros(code);
        if (highest.isEmpty() || lessAsNumber(highest, n)) highest = n;
    }
    return highest.isEmpty() ? QStringLiteral("100001") : plusOne(highest);
}

dv::Result<QString> nextArticleCode(QSqlDatabase db) {
    QStringList codes;
    const auto rows =
        dv::sqlRecords(db, QStringLiteral("SELECT COD_ART FROM T_Almacen WHERE COD_ART NOT GLOB "
                                          "'*[^0-9]*' AND COD_ART <> ''"));
    if (!rows) return rows.outcome();
    for (const auto& r : *rows) codes << r.value(0).toString();
    return nextArticleCode(codes);
}

dv::Result<bool> articleCodeInUse(QSqlDatabase db, const QString& code) {
    const auto v =
        dv::sqlValue(db, QStringLiteral("SELECT 1 FROM T_Almacen WHERE COD_ART = ? LIMIT 1"), {code});
    if (!v) return v.outcome();
    // A row found gives true. No row leaves the optional empty, which gives false.
    return v.value().has_value();
}

std::optional<double> currencyValue(const QString& text) {
    const auto v = plainNumber(text);
    if (!v) return std::nullopt;
    // Absorb the binary representation error first, so that a typed half
    // (10,00005) is seen as exactly a half.
    const double scaled = std::round(*v * 10000.0 * 1e6) / 1e6;
    const double floor = std::floor(scaled);
    const double fraction = scaled - floor;
    // "1,23455" scales to 12345.5; its floor 12345 is odd, so it becomes 12346, that is 1.2346.
    // "1,23445" becomes 12344, that is 1.2344.
    double units = std::round(scaled);
    if (std::abs(fraction - 0.5) < 1e-9) units = std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
    return units / 10000.0;
}

std::optional<QString> salePriceFromMargin(const QString& purchase, const QString& margin,
                                           const QString& vat) {
    const auto p = currencyValue(purchase);
    const auto m = plainNumber(margin);
    const auto v = plainNumber(vat);
    if (!p || !m || !v) return std::nullopt;
    // Purchase 10, margin 30 and VAT 21 give 10 × 1.30 × 1.21 = 15.73.
    return dv::formatNumber(*p * (1.0 + *m / 100.0) * (1.0 + *v / 100.0), kPriceFormat);
}

std::optional<QString> marginFromSalePrice(const QString& sale, const QString& purchase, const QString& vat) {
    const auto s = currencyValue(sale);
    const auto p = currencyValue(purchase);
    const auto v = plainNumber(vat);
    if (!s || !p || !v) return std::nullopt;
    const double vatFactor = 1.0 + *v / 100.0;
    // The VAT factor is zero only for a VAT of -100.
    if (*p == 0.0 || vatFactor == 0.0) return std::nullopt;
    // Sale 15.73, purchase 10 and VAT 21: 15.73 / 1.21 = 13, and 13 / 10 - 1 = 0.3, so the margin
    // shown is 30.00.
    return dv::formatNumber((*s / vatFactor / *p - 1.0) * 100.0, kPriceFormat);
}

dv::SqlResult deleteArticle(QSqlDatabase db, const QString& code) {
    return dv::sqlExec(db, QStringLiteral("DELETE FROM T_Almacen WHERE COD_ART = ?"), {code});
}

dv::SqlResult purgeArticlesWithoutStock(QSqlDatabase db) {
    // In SQL a NULL stock is never equal to 0, so articles with no stock value are not deleted.
    return dv::sqlExec(db, QStringLiteral("DELETE FROM T_Almacen WHERE STK_ART = 0"));
}

}  // namespace dunvar
