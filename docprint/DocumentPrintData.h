#pragma once
// What an A4 sales document prints, read from the company database in one go:
// the header row, the customer, the lines with the serial numbers sold on
// them, and the sums by VAT rate. Reading is apart from drawing so that a
// copy, a page break or a second layout never reads the database again.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "platform/Money.h"
#include "platform/Outcome.h"
#include "salesdocs/DocumentKinds.h"

namespace dunvar {

struct PrintedLine {
    qint64 id = 0;
    QString ref;
    QString concepto;
    // As stored: NULL stays NULL, so that a layout can leave its place empty.
    QVariant unid, preunid, iva, retencion, req;
    QString garantia;
    QStringList serials;  // invoices only, in the order they were registered

    double units() const { return unid.toDouble(); }
    // The unit price to the ten-thousandth (0 when empty).
    dv::Money price() const { return dv::Money::fromVariant(preunid); }
    // Units times unit price, to the ten-thousandth.
    dv::Money amount() const;
};

struct PrintedCustomer {
    QString nombre, dni, domicilio, cp, poblacion;
    bool re = false;  // the customer pays the equivalence surcharge
};

struct PrintedDocument {
    const DocumentKind* kind = nullptr;
    qint64 number = 0;
    QDate fecha;  // invalid when the row holds no date
    QString formaPago;
    QString obser;
    std::optional<PrintedCustomer> customer;  // nothing when the row is missing
    QList<PrintedLine> lines;                 // NLINEA, then ID
};

// The sums of one group of lines: base, VAT, withholding, surcharge, total
// (base + VAT + surcharge - withholding).
struct DocumentSums {
    dv::Money base, vat, withholding, surcharge, total;
    DocumentSums& operator+=(const DocumentSums& o);
};
struct RateSums {
    double rate = 0;  // VAT percent
    DocumentSums sums;
};

// The sums of one line. A percentage left empty counts as 0.
DocumentSums lineSums(const PrintedLine& line);
// One entry per VAT rate of the lines, lowest rate first.
QList<RateSums> sumsByVatRate(const QList<PrintedLine>& lines);
DocumentSums documentSums(const QList<PrintedLine>& lines);

// The document of that number, or nothing when there is no such header row;
// a failure when any part of it cannot be read.
dv::Result<std::optional<PrintedDocument>> loadPrintedDocument(QSqlDatabase db, const DocumentKind& kind,
                                                               qint64 number);

// The numbers of the documents that exist from `first` to `last`, ascending.
// A range is walked over what is stored, never over every whole number in
// between (a range across two years spans thousands of numbers).
// A failure when the documents could not be read.
dv::Result<QList<qint64>> documentNumbersInRange(QSqlDatabase db, const DocumentKind& kind, qint64 first,
                                                 qint64 last);

}  // namespace dunvar
