/*
 * Reads, saves and prints the shipping label. Box values live in a text file of quoted lines, and
 * each box's position in a layout file of three lines per field. Printing places each non-empty
 * value at its position over an optional form picture. shippingLabelForm paints that form into an
 * image. The customer and supplier lookups are hooked up to fill the recipient boxes of the
 * FrmEtiquetas window.
 */
#include "docprint/ShippingLabel.h"

#include <QPainter>
#include <QRegularExpression>

#include "masterdata/LookupReceivers.h"
#include "masterdata/PartyHandOff.h"
#include "platform/TextFile.h"
#include "platform/TextPlacement.h"

namespace dunvar {

namespace {

// Each field takes three layout lines, a name and then its X and Y, so kLayoutLines is the whole
// file's required length.
constexpr int kLinesPerField = 3;
constexpr int kLayoutLines = kShippingLabelFields * kLinesPerField;

QString layoutFailure(const QString& why) {
    // Every layout failure message ends by telling the user that nothing was printed.
    return why + QStringLiteral(" No se ha impreso nada.");
}

}  // namespace

QString Quitar_Comillas(const QString& line) {
    // Drops the first and last characters whatever they are; the caller passes only lines of two
    // characters or more, and a two-character line gives an empty text.
    return line.mid(1, line.size() - 2);
}

// An unreadable file returns nothing read. A file with more lines than boxes, or a line shorter
// than two characters, returns the values read so far without setting complete.
LabelValuesRead readLabelValues(const QString& path) {
    LabelValuesRead read;
    const std::optional<QStringList> lines = dv::readTextLines(path);
    if (!lines) return read;
    for (const QString& line : *lines) {
        // A line that cannot hold its two quotes, or one more line than
        // there are boxes, ends the reading where it stands.
        if (read.values.size() == kShippingLabelFields || line.size() < 2) return read;
        read.values << Quitar_Comillas(line);
    }
    read.complete = true;
    return read;
}

dv::Outcome writeLabelValues(const QString& path, const QStringList& values) {
    QStringList lines;
    lines.reserve(values.size());
    // Each value is written quoted so readLabelValues can strip the quotes again.
    for (const QString& v : values) lines << dv::quoted(v);
    const dv::Outcome written = dv::writeTextLines(path, lines);
    if (written) return {};
    return dv::Outcome::failure(
        QStringLiteral("No se han podido guardar los datos de la etiqueta en \"%1\".").arg(kLabelValuesFile),
        written.message());
}

dv::Result<QList<LabelPosition>> readLabelPositions(const QString& path) {
    const std::optional<QStringList> lines = dv::readTextLines(path);
    if (!lines)
        return dv::Result<QList<LabelPosition>>::failure(layoutFailure(
            QStringLiteral("No se puede leer el archivo de posiciones de la etiqueta \"%1\". Compruebe que "
                           "está en la carpeta del programa.")
                .arg(kLabelLayoutFile)));
    // Lines past the required count are ignored.
    if (lines->size() < kLayoutLines)
        return dv::Result<QList<LabelPosition>>::failure(layoutFailure(
            QStringLiteral(
                "El archivo de posiciones \"%1\" está incompleto: tiene %2 líneas y necesita %3 (el "
                "nombre, la X y la Y de cada uno de los %4 datos).")
                .arg(kLabelLayoutFile)
                .arg(lines->size())
                .arg(kLayoutLines)
                .arg(kShippingLabelFields)));
    // Up to four digits with an optional minus sign and blanks around them.
    static const QRegularExpression whole(QStringLiteral("^\\s*-?\\d{1,4}\\s*$"));
    QList<LabelPosition> positions;
    positions.reserve(kShippingLabelFields);
    for (int k = 0; k < kShippingLabelFields; ++k) {
        int xy[2] = {0, 0};
        for (int i = 0; i < 2; ++i) {
            // Skips each field's name line: for field k, X is at index k·3+1 and Y at k·3+2, so
            // field 2 uses indexes 7 and 8.
            const int index = k * kLinesPerField + 1 + i;
            const QString& line = lines->at(index);
            // index + 1 is the line number as the user sees it in the file.
            if (!whole.match(line).hasMatch())
                return dv::Result<QList<LabelPosition>>::failure(layoutFailure(
                    QStringLiteral(
                        "La línea %1 del archivo de posiciones \"%2\" debe ser un número entero de "
                        "milímetros y contiene \"%3\".")
                        .arg(index + 1)
                        .arg(kLabelLayoutFile, line)));
            xy[i] = line.trimmed().toInt();
        }
        positions.append({xy[0], xy[1]});
    }
    return positions;
}

void printShippingLabel(dv::Printer& p, const QStringList& values, const QList<LabelPosition>& positions,
                        const QImage& form) {
    p.setScaleMode(dv::Printer::ScaleMode::Millimeters);
    p.setFontName(QStringLiteral("ARIAL"));
    p.setFontSize(12);
    p.setFontBold(false);
    if (!form.isNull()) p.paintPicture(form, 0, 0, kLabelFormWidthMm, kLabelFormHeightMm);
    // Positions beyond the field count are ignored, and with fewer positions than fields the
    // remaining values are not printed; missing values read as empty and are skipped.
    const int count = int(qMin(positions.size(), qsizetype(kShippingLabelFields)));
    for (int k = 0; k < count; ++k) {
        const QString text = values.value(k);
        if (text.isEmpty()) continue;
        // Only the sender and recipient names print bold, and bold is reset after each value so
        // the next one starts plain.
        p.setFontBold(k == kLabelSenderName || k == kLabelRecipientName);
        dv::Imprimir_Texto(p, positions[k].x, positions[k].y, text, dv::AlignStartsAtX, dv::AlignTopAtY);
        p.setFontBold(false);
    }
}

QImage shippingLabelForm() {
    // Twelve pixels to the millimetre, the size the label is printed at.
    constexpr double kPixelsPerMm = 12;
    // The image size is the form's size in millimetres times twelve, cut to whole pixels.
    QImage image(int(kLabelFormWidthMm * kPixelsPerMm), int(kLabelFormHeightMm * kPixelsPerMm),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // From here on, coordinates and pen widths are in millimetres.
    painter.scale(kPixelsPerMm, kPixelsPerMm);
    const QColor blue(0, 70, 160);
    QPen thin(blue, 0.3);
    QPen thick(blue, 0.7);
    QFont caption(QStringLiteral("Arial"));
    caption.setPixelSize(19);  // 1.6 mm: captions are drawn in pixels, see below
    caption.setBold(true);

    painter.setPen(thick);
    painter.drawRect(QRectF(1, 1, 108, 78));

    // The cells of the form, each with its caption in the top left corner;
    // the shipped layout file places every value 2 mm into its cell, 2 mm
    // (3 mm in the taller rows) below the cell's top, under the caption.
    struct Cell {
        double left, top, right, bottom;
        const char* caption;
    };
    const Cell cells[] = {
        {1, 1, 109, 9, "REMITENTE"},   {1, 9, 109, 17, "DIRECCIÓN"},     {1, 17, 72, 25, "C.P. Y POBLACIÓN"},
        {72, 17, 109, 25, "TELÉFONO"}, {1, 25, 109, 35, "DESTINATARIO"}, {1, 35, 109, 43, "DIRECCIÓN"},
        {1, 43, 20, 51, "C.P."},       {20, 43, 109, 51, "POBLACIÓN"},   {1, 51, 72, 59, "PROVINCIA"},
        {72, 51, 109, 59, "TELÉFONO"}, {1, 59, 22, 69, "BULTOS"},        {22, 59, 80, 69, "ENVÍO POR"},
        {80, 59, 109, 69, "PESO KG"},  {1, 69, 40, 79, "FECHA"},         {40, 69, 109, 79, "REFERENCIA"},
    };
    for (const Cell& c : cells) {
        painter.setPen(thin);
        painter.drawRect(QRectF(c.left, c.top, c.right - c.left, c.bottom - c.top));
        painter.save();
        // Text is drawn unscaled so that the caption's glyphs keep their
        // shape at this small size.
        painter.scale(1 / kPixelsPerMm, 1 / kPixelsPerMm);
        painter.setFont(caption);
        painter.setPen(blue);
        painter.drawText(QPointF((c.left + 0.8) * kPixelsPerMm, (c.top + 0.3) * kPixelsPerMm + 17),
                         QString::fromUtf8(c.caption));
        painter.restore();
    }
    // The sender, the recipient and the shipment stand apart.
    painter.setPen(thick);
    // These thick rules are drawn over the thin borders at the tops of the recipient cell (25 mm)
    // and the shipment row (59 mm).
    painter.drawLine(QPointF(1, 25), QPointF(109, 25));
    painter.drawLine(QPointF(1, 59), QPointF(109, 59));
    return image;
}

QList<HandOffWrite> partyIntoShippingLabel(const QSqlRecord& row) {
    const QString window = QStringLiteral("FrmEtiquetas");
    // Each write targets one of the boxes TxtDatos_4 to TxtDatos_8 of FrmEtiquetas.
    auto box = [&](int i, const QString& value) {
        return textWrite(window, QStringLiteral("TxtDatos_%1").arg(i), value);
    };
    const QString town = fieldText(row, QStringLiteral("POBLACION"));
    // Name, address, postcode and town go in upper case, and box 8 gets the town again exactly as
    // stored.
    return {box(4, fieldText(row, QStringLiteral("NOMBRE")).toUpper()),
            box(5, fieldText(row, QStringLiteral("DOMICILIO")).toUpper()),
            box(6, fieldText(row, QStringLiteral("CP")).toUpper()), box(7, town.toUpper()), box(8, town)};
}

void registerShippingLabelReceivers() {
    const QString word = QStringLiteral("Etiquetas");
    // One filler serves customers and suppliers alike, both registered under the word Etiquetas.
    registerPartyReceiver(QStringLiteral("T_Clientes"), word, partyIntoShippingLabel);
    registerPartyReceiver(QStringLiteral("T_Proveedores"), word, partyIntoShippingLabel);
}

}  // namespace dunvar
