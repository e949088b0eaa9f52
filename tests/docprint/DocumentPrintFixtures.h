#pragma once
// Helpers of the A4 document tests: a shop's print settings, documents
// written straight into the open company, and finding a printed text by
// where it stands.
#include <QString>

#include "docprint/DocumentPrint.h"
#include "platform/RecordingPrinter.h"
#include "salesdocs/DocumentKinds.h"

namespace dvtest {

inline bool near(double a, double b, double tolerance = 1e-3) {
    return qAbs(a - b) < tolerance;
}

// How a text is anchored at its x: its start, its end or its centre.
enum class At { Left, Right, Centre };
// The text of the page equal to `text` whose top is at y and whose anchor is
// at x, or nullptr.
const dv::RecordedText* placed(const dv::RecordedPage& page, const QString& text, At at, double x, double y);
// Any text ending at x with its top at y.
const dv::RecordedText* textEndingAt(const dv::RecordedPage& page, double x, double y);

// A shop's letterhead, footers and legal text in the program's settings.
void configureShop();
dunvar::DocumentPrintOptions shopOptions();

struct DocLine {
    QString ref;
    QString concepto;
    double unid = 1;
    double preunid = 0;
    double iva = 21;
    double retencion = 0;
    double req = 0;
    QString garantia;
};
void insertDocument(const dunvar::DocumentKind& kind, qint64 number, const QString& isoDate, int cliente = 1,
                    const QString& formaPago = QStringLiteral("Contado"), const QString& obser = QString());
// Appends a line after the document's last; returns its ID.
qint64 insertDocLine(const dunvar::DocumentKind& kind, qint64 number, const DocLine& line);
void insertSerial(const QString& serial, qint64 invoice, qint64 lineId);
// An invoice as a shop writes one: a few articles at two VAT rates, one with
// serial numbers, observations.
void insertSampleInvoice(qint64 number);

}  // namespace dvtest
