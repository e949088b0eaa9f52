#pragma once
// The one word wrap of every printed layout: article descriptions on tickets,
// description columns of printed documents and the legal text at the foot of
// an A4 page are all cut into rows by it.
#include <QStringList>

namespace dunvar {

// The widths the layouts use, in characters.
inline constexpr int kTicketWrapWidth = 23;      // descriptions on the ticket roll
inline constexpr int kDocumentWrapWidth = 42;    // description column of A4 documents
inline constexpr int kLegalTextWrapWidth = 170;  // data-protection text of A4 pages

// Cuts `text` into pieces of at most `width` characters. A full-width piece
// whose last character is not a blank is cut after its last blank, which it
// keeps; the rest continues right after the cut. A run of `width` characters
// without a blank is cut hard at the width, so that every piece consumes text
// and the wrap always ends.
//
// An empty text gives one empty piece: a layout prints a row per piece, and a
// line with no description must still take its row, or the next line would
// print over it.
QStringList wrapText(const QString& text, int width);

}  // namespace dunvar
