#pragma once
// The rules behind the two tool windows of the "Herramientas" menu: the bulk
// VAT change of the article catalogue and the user's own SQL statement.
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

struct StatementOutcome {
    bool ok = false;
    bool returnsRows = false;  // a query: rows is the number of rows it gave
    int rows = 0;              // otherwise the number of rows it changed
    QString error;             // the database's error when !ok
};
// Runs one statement exactly as typed on the database.
StatementOutcome runFreeStatement(QSqlDatabase db, const QString& sql);

}  // namespace dunvar
