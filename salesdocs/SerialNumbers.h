#pragma once
// Rules of the serial-number register (T_NSerie), apart from its window: the
// list of units in stock, the five searches and the units sold on one
// document line. Every statement names the register's one table; every
// typed value is bound.
#include <QString>

#include "salesdocs/SalesDocuments.h"

namespace dunvar {

inline const QString kSerialTable = QStringLiteral("T_NSerie");

// Units in stock (no sale date), in the order they were entered.
BoundQuery unsoldSerialsQuery();

enum class SerialSearch {
    Code,             // the serial number, matched whole ("%" as wildcard)
    PurchaseInvoice,  // the supplier's invoice number, matched whole
    SalesDocument,    // the sales invoice or ticket number, matched whole
    EntryDate,        // anywhere in the entry date as day/month/year
    Description,      // anywhere in the article's description
};
// Sold and unsold units alike, in the order they were entered.
BoundQuery serialSearchQuery(SerialSearch search, const QString& text);

// The serial numbers sold on one line of a document.
BoundQuery lineSerialsQuery(qint64 documentNumber, qint64 lineId);

}  // namespace dunvar
