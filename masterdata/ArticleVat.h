#pragma once
// The bulk VAT change of the article catalogue ("Cambio de IVA").
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace dunvar {

// A VAT percentage as the user types it ("21", "10,5", " 4 "); nothing for an
// empty text, a text that is not a number, or a number outside 0 to 100.
std::optional<double> parseVatRate(const QString& text);

struct VatChange {
    bool ok = false;
    int changed = 0;  // articles whose VAT was changed
    QString error;    // the database's error when !ok
};
// Gives every article of T_ALMACEN whose VAT is `current` the VAT `next`.
VatChange changeArticleVat(QSqlDatabase db, double current, double next);

}  // namespace dunvar
