#pragma once
// Rules of the article lookup, apart from its window: the statements that
// list the articles (narrowed by code and description, or one code typed in a
// caller's line) and the VAT and price an article hands over (what each
// caller receives is its own receiver's, see LookupReceivers.h). The
// hand-off reads a row by position: code, description, sale price with VAT,
// VAT percentage.
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <optional>


namespace dunvar {

struct ArticleQuery {
    QString sql;
    QVariantList params;
};

// Articles whose description contains `name` and whose code contains `code`
// (both as typed, "%" and "_" keep their wildcard meaning; every text is
// bound), ordered by description. An article without a description is never
// listed.
ArticleQuery articleSearchQuery(const QString& name, const QString& code);
// Articles whose code is like the typed code (compared without regard to
// case, as the lookup always did), ordered by description: the silent lookup
// of a code typed in a caller's line.
ArticleQuery articleCodeQuery(const QString& code);
// The whole list in code order: what the lookup holds after a silent lookup
// found nothing.
ArticleQuery articleFullListQuery();

// One article as the hand-off reads it.
struct ArticleRow {
    QString code;
    QString description;
    // PVP1_ART, VAT included, as stored: NULL when the article has none, and
    // every decimal a typed or imported price holds (the label box shows them).
    QVariant price;
    QVariant vat;    // IVA_ART as stored
};
ArticleRow articleRow(const QSqlRecord& row);

// The article's VAT percentage, or the company's default when it has none
// (no value, or an empty text).
int articleVat(const QVariant& vat, int ivaDefault);
// Sale price net of VAT, "##0.00"; empty when the article has no price.
QString netPriceText(const QVariant& price, int vat);
// A stored number as the platform writes it, with every significant digit
// and a decimal comma ("12,1"); empty for no value.
QString storedNumberText(const QVariant& value);

}  // namespace dunvar
