#pragma once
// The shipping label: fifteen values (sender, recipient, packages, carrier,
// weight, date, reference) kept between uses in the values file, placed on
// the page at the positions of the layout file, optionally over a picture of
// the blank label form.
#include <QImage>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include "masterdata/HandOff.h"
#include "platform/Outcome.h"
#include "platform/Printer.h"

namespace dunvar {

inline constexpr int kShippingLabelFields = 15;
// The boxes of the recipient's data and of the date.
inline constexpr int kLabelSenderName = 0;
inline constexpr int kLabelRecipientName = 4;
inline constexpr int kLabelDate = 13;

// Both files live in the program folder.
inline const QString kLabelValuesFile = QStringLiteral("etiquetas.dat");
inline const QString kLabelLayoutFile = QStringLiteral("Posiciones.txt");

// Where a value stands on the page: its left edge and its top, millimetres
// from the page's top-left corner.
struct LabelPosition {
    int x = 0;
    int y = 0;
    bool operator==(const LabelPosition&) const = default;
};

// What the values file gave. Reading stops at the first line that cannot be
// a value (shorter than its two quotes) or at a sixteenth line; the values
// read up to there are kept, and `complete` says whether the whole file was
// read.
struct LabelValuesRead {
    QStringList values;
    bool complete = false;
};
LabelValuesRead readLabelValues(const QString& path);
// Writes the values, each between double quotes on a line of its own, the
// old file staying whole when the write fails.
dv::Outcome writeLabelValues(const QString& path, const QStringList& values);

// The text of a stored line without its first and last character (the
// quotes the line was written with).
QString Quitar_Comillas(const QString& line);

// The positions of the fifteen values: the layout file holds three lines per
// value (a caption that is not used, X, Y) in the order of the boxes. A file
// that is missing, shorter than 45 lines or holds a coordinate that is not a
// whole number is refused with a message that says which line is wrong.
dv::Result<QList<LabelPosition>> readLabelPositions(const QString& path);

// The label on the current page of the printer, in millimetres, Arial 12:
// the form's picture first (110 x 80 mm at the corner) when given, then each
// value at its position, the two names in bold. Empty values print nothing.
// Leaves the job open.
void printShippingLabel(dv::Printer& printer, const QStringList& values,
                        const QList<LabelPosition>& positions, const QImage& form = QImage());

// The picture of the blank label form: a blue frame with the captions of its
// blocks, drawn to match the shipped layout file.
QImage shippingLabelForm();
inline constexpr double kLabelFormWidthMm = 110;
inline constexpr double kLabelFormHeightMm = 80;

// A customer (or supplier) picked in the lookup becomes the recipient: name,
// address, postcode and town in capitals, and the town as stored in the
// province box (the parties keep no province). The other boxes keep theirs.
QList<HandOffWrite> partyIntoShippingLabel(const QSqlRecord& row);
// The lookup's caller word of this window, for either party table.
void registerShippingLabelReceivers();

}  // namespace dunvar
