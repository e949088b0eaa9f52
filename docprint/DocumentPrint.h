#pragma once
// A sales document on A4 paper: the page frame (letterhead or pictures,
// title, number, customer, column titles, rules, footers, legal text, page
// number, barcode), the lines with their wrapped descriptions, references and
// serial numbers, page breaks with their continuation notice, and the totals
// block on the last page. Each copy is a print job of its own.
//
// Everything is drawn on the current printer in millimetres from the top-left
// corner of the page, font "Verdana". The configuration (footers, legal text,
// letterhead, pictures' sizes, warranty column, barcode) is read from the
// open company's settings at print time.
#include <QImage>
#include <QString>
#include <functional>

#include "docprint/DocumentPrintData.h"
#include "platform/Printer.h"

namespace dunvar {

// What the print window decides for the pages.
struct DocumentPrintOptions {
    bool proforma = false;     // a budget titled as a pro-forma invoice
    bool background = true;    // paint the background picture
    bool logo = true;          // paint the logo, or the text letterhead without one
    QImage backgroundPicture;  // loaded by the window from the configured file
    QImage logoPicture;
    QString priceFormat = QStringLiteral("###,##0.00");  // format of the totals
};

// The title, the number label and the two footers of a document type.
struct DocumentTypeTexts {
    QString title, numberLabel, footer1, footer2;
};
// By the header table, compared exactly ("T_FactVentas", "T_PRESUPUESTOS",
// "T_ALBARANES"); another name has all four empty.
DocumentTypeTexts documentTypeTexts(const QString& headerTable, bool proforma);

// Whether the configuration asks for the warranty column (ControlGarantia 1).
bool warrantyColumnOn();

// The page geometry the header, body and totals share (millimetres).
inline constexpr double kDocumentBodyTop = 86;         // rows stand at this plus the offset
inline constexpr double kDocumentFirstOffset = -1.5;   // first row of a copy at 91 mm
inline constexpr double kDocumentContinuedOffset = 4;  // first row after a break at 90 mm
inline constexpr double kDocumentLowestOffset = 125;   // no row below 211 mm
inline constexpr double kDocumentRowStep = 6.5;
inline constexpr double kDocumentPieceStep = 4.5;
inline constexpr double kDocumentSerialStep = 3;
inline const QString kDocumentFont = QStringLiteral("Verdana");
inline const QString kContinuationNotice = QStringLiteral("Continúa en la siguiente página . . .");
inline const QString kNoLinesToPrint = QStringLiteral("No hay articulos que imprimir");

// Number format of the line columns: always two decimals.
inline const QString kLineNumberFormat = QStringLiteral("#,###,###,##0.00");
// An amount of the totals block in the window's price format (the sales
// documents' priceFormat of the company's decimals), followed by "€":
// 1234.5 with two decimals is "1.234,50€".
QString totalsAmountText(dv::Money amount, const QString& priceFormat);
// The decimals a price format shows: "###,##0.00" shows 2, "###,##0" none.
int priceFormatDecimals(const QString& priceFormat);

// The frame of the current page (Imprimir_Cabecera_Documento). Leaves the
// font at Verdana 10 points, neither bold nor italic, and the millimetre
// scale.
void printDocumentPageHeader(dv::Printer& p, const PrintedDocument& doc, const DocumentPrintOptions& options);
// The six-line company letterhead, centred on x 60 (Imprimir_Membrete).
void printCompanyLetterhead(dv::Printer& p);

// The totals block of the last page, between the rules at 225 and 260 mm,
// and the observations (Imprimir_Totales).
void printDocumentTotals(dv::Printer& p, const PrintedDocument& doc, const DocumentPrintOptions& options);

// Progress of one document, 0 to 100, for the window's bar.
using PrintProgress = std::function<void(int percent)>;

// One copy of the document as one job on the printer: header, lines with
// page breaks, totals, EndDoc. A document without lines prints nothing.
void printDocumentCopy(dv::Printer& p, const PrintedDocument& doc, const DocumentPrintOptions& options,
                       const PrintProgress& progress = {});

}  // namespace dunvar
