#pragma once
// Article price labels on sheets of labels: the sheet's layout read from the
// program folder's "CFGPOS.CFG", where each label of a queue falls from a
// chosen first position, and the drawing of the labels (barcode of the
// article code, description, price, one free text) on the current printer.
//
// A label sheet is expensive: nothing is drawn unless the whole job can be
// placed, so a bad layout or start position is refused before the printer
// is touched.
#include <QList>
#include <QString>
#include <QStringList>

#include "docprint/Barcode.h"
#include "platform/Outcome.h"

namespace dunvar {

inline const QString kLabelSheetLayoutFile = QStringLiteral("CFGPOS.CFG");
// The most positions a sheet may have.
inline constexpr int kMaxLabelPositions = 31;

// Every label's barcode is Code 128 set B whatever other windows chose for
// their own barcodes: article codes may hold lower-case letters, and one
// sheet never mixes two symbologies.
inline constexpr Symbology kLabelSymbology = Symbology::Code128B;
// The barcode stands in the band above the label's texts: its bars from 8 to
// 22 mm below the label's top, centred on the label.
inline constexpr double kLabelBarcodeTopMm = 8;
inline constexpr double kLabelBarcodeHeightMm = 14;

// Label texts, centred on the label, their tops this far below its top.
inline constexpr double kLabelDescriptionY = 25;
inline constexpr double kLabelPriceY = 34;
inline constexpr double kLabelOtherY = 44;
inline constexpr int kLabelDescriptionLength = 25;

struct LabelSheetLayout {
    QList<int> tops;     // per position: its top, mm from the top of the page
    QList<int> centres;  // per position: its centre, mm from the left of the page
    int positions() const { return int(tops.size()); }
};

// The layout file's lines: the number of positions N, then N tops, then N
// centres, each a quoted "key=value" whose value is a whole number (keys are
// not read; blank lines at the end are). A missing number, N outside 1 to 31
// or fewer tops or centres than N is refused with the line at fault.
dv::Result<LabelSheetLayout> parseLabelSheetLayout(const QStringList& lines);
// Reads and parses the file; a file that cannot be read is refused too.
dv::Result<LabelSheetLayout> readLabelSheetLayout(const QString& path);

// The first position to use on the first sheet as the user typed it, counted
// from 0. Empty or below 0 is refused with the window's own message; a text
// that is not a whole number with a message of its own.
dv::Result<int> parseStartPosition(const QString& text);

// One queued article: what its labels show and how many of them.
struct PriceLabel {
    QString code;
    QString description;
    QString price;  // as the window shows it: "12,5"
    int units = 0;
    QString other;
};

// Where one label goes: the sheet (from 0) and the position on it.
struct LabelPlace {
    int sheet = 0;
    int position = 0;
    bool operator==(const LabelPlace&) const = default;
};
// The places of `count` labels from position `start` of the first sheet:
// positions run on, and past the last one the next sheet starts at 0. A start
// at or past the sheet's end puts the first label at 0 of the first sheet, so
// that no blank sheet goes through the printer; one below 0 counts as 0.
QList<LabelPlace> labelPlaces(int count, int start, int positionsPerSheet);

// The price as the label prints it: "12,5" becomes "12,50 €", "1234,5"
// "1.234,50 €". A text that is not an amount is printed as it is.
QString labelPriceText(const QString& price);

// Draws every label of the queue in landscape on the current printer, from
// `start`, and ends the job. A row of 0 units draws nothing and the next one
// goes on at the same position. The printer's orientation is put back
// afterwards, so that the next document comes out as it used to.
void printPriceLabels(const LabelSheetLayout& layout, const QList<PriceLabel>& queue, int start);

}  // namespace dunvar
