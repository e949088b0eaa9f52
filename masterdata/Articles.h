#pragma once
// Rules of the article catalogue (T_Almacen): the code a new article is
// offered, the price arithmetic of the article window, and the deletes.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/Database.h"

namespace dunvar {

// The longest code and description the catalogue keeps (the import cuts to
// them; the article window takes no more).
inline constexpr int kArticleCodeLength = 49;
inline constexpr int kArticleDescriptionLength = 119;

// The code offered to a new article: the highest all-digit code plus one, so
// that it is never a code in use whatever the text order of the codes;
// "100001" when no code is all digits (the first article of a catalogue).
QString nextArticleCode(const QStringList& codes);
// From the catalogue; a failed read is a failure, never "100001" (a code
// that may be in use).
dv::Result<QString> nextArticleCode(QSqlDatabase db);

// Whether an article has the code; a failed read is a failure, not a free code.
dv::Result<bool> articleCodeInUse(QSqlDatabase db, const QString& code);

// A price box's text as a currency value: four decimals, a half going to the
// even neighbour. Nothing for an empty text or one that is not a number.
std::optional<double> currencyValue(const QString& text);

// The sale price with VAT from purchase price, margin (%) and VAT (%), as the
// sale-price box shows it ("#,##0.00"). Nothing when a text is empty or not a
// number (the box then keeps what it holds).
std::optional<QString> salePriceFromMargin(const QString& purchase, const QString& margin,
                                           const QString& vat);
// The margin (%) that purchase price, sale price with VAT and VAT imply, as
// the margin box shows it. Nothing when a text is empty or not a number, or
// when the purchase price is zero (no margin can be derived).
std::optional<QString> marginFromSalePrice(const QString& sale, const QString& purchase, const QString& vat);

dv::SqlResult deleteArticle(QSqlDatabase db, const QString& code);
// Deletes the articles whose stock is exactly zero; negative stock and no
// stock value stay.
dv::SqlResult purgeArticlesWithoutStock(QSqlDatabase db);

}  // namespace dunvar
