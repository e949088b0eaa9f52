#pragma once
// One-dimensional barcodes drawn as filled black boxes: Code 39 and Code 128
// (code set B). Used for the document number on A4 documents and the article
// code on price labels.
//
// Geometry: bars and spaces follow each other without gaps from the origin;
// each element is its width digit times the module width; every bar is a box
// `height` high with its top at the origin's y. Code 39 leaves one module
// after every character, the stop character included. No quiet zone is drawn:
// the caller leaves white room on either side (ten modules is plenty for any
// reader).
//
// Characters a symbology cannot encode are left out without notice; in Code
// 128 they do not count as positions for the check symbol. Code 39 has no
// lower case: callers upper-case the text themselves.
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include "platform/Printer.h"

namespace dunvar {

enum class Symbology { Code39, Code128B };

// The program-wide barcode choice of the design: 39 means Code 39, any other
// value Code 128 set B. The document print window sets it to 39 when it loads
// and it keeps its value until something sets it again.
inline int Tipo_Codigo = 0;
Symbology symbologyFor(int tipoCodigo);

struct BarcodeLayout {
    Symbology symbology = Symbology::Code128B;
    QPointF origin;     // top-left corner of the first bar
    double height = 0;  // bar height
    double module = 1;  // width of a narrow element
};

// Where the design draws every barcode, in twips: first bar at x 1200, top at
// y 4100, bars 150 high. Module widths: 35 twips on A4 documents, 20 on labels.
inline constexpr double kDesignBarcodeX = 1200;
inline constexpr double kDesignBarcodeY = 4100;
inline constexpr double kDesignBarcodeHeight = 150;
inline constexpr double kDocumentBarcodeModule = 35;
inline constexpr double kLabelBarcodeModule = 20;

// The symbol values drawn for a text, in order: start, the characters that
// can be encoded, (Code 128) the check value, stop. Code 39 values are 0-43
// with "*" (43) as start and stop; Code 128 values are 0-106 with Start B 104
// and Stop 106.
QList<int> barcodeSymbols(const QString& text, Symbology symbology);
// The element widths of a symbol value, in modules, bar first: "121121211"
// for the Code 39 "*", "211214" for Start B, "2331112" for Stop. Empty for a
// value outside the table.
QString barcodePattern(int value, Symbology symbology);
// The Code 128 set B value of one character (" " is 0, "~" is 94), or -1.
int code128Value(QChar c);
// The Code 128 check value of a text: (104 + sum of value x position) mod 103,
// positions counting only the characters encoded.
int code128CheckValue(const QString& text);

// The width a barcode spans, in modules: 13 x (n + 2) for Code 39 (the gap
// after the stop included), 11 x (n + 2) + 13 for Code 128, n the characters
// encoded.
int barcodeModules(const QString& text, Symbology symbology);
// The bars as boxes in the units of the BarcodeLayout, left to right.
QList<QRectF> barcodeBars(const QString& text, const BarcodeLayout& layout);

// Draws the barcode on the printer as filled black boxes, in the printer's
// current scale (the design's layouts switch to twips first).
void Dibujar_Codigo_Barras(dv::Printer& printer, const QString& text, const BarcodeLayout& layout);
// Draws it on a picture, coordinates in pixels.
void Dibujar_Codigo_Barras(QImage& image, const QString& text, const BarcodeLayout& layout);

}  // namespace dunvar
