#pragma once
// What a document list window and the document rules share: the searches a
// list offers, and the document number the list holds as text.
#include <QString>
#include <optional>

namespace dunvar {

enum class ListFilter {
    FiscalYear,  // documents dated in the year (its four digits)
    Date,        // documents whose day/month/year date contains the text
    Customer,    // documents whose customer's name contains the text
};

// Reads a document number typed or held as text ("20240001"); nothing for
// anything that is not a positive whole number.
std::optional<qint64> parseDocumentNumber(const QString& text);

}  // namespace dunvar
