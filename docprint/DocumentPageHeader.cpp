// The frame of every A4 page of a sales document.
#include "docprint/Barcode.h"
#include "docprint/DocumentPrint.h"
#include "docprint/TextWrap.h"
#include "platform/Spanish.h"
#include "platform/TextPlacement.h"
#include "shell/ProgramState.h"

namespace dunvar {

namespace {

// The three placement helpers differ only in the horizontal anchor; each puts the top of the text
// at y, in whatever scale the printer is in (millimetres throughout the header).
void left(dv::Printer& p, double x, double y, const QString& text) {
    dv::Imprimir_Texto(p, x, y, text, dv::AlignStartsAtX, dv::AlignTopAtY);
}
void right(dv::Printer& p, double x, double y, const QString& text) {
    dv::Imprimir_Texto(p, x, y, text, dv::AlignEndsAtX, dv::AlignTopAtY);
}
void centred(dv::Printer& p, double x, double y, const QString& text) {
    dv::Imprimir_Texto(p, x, y, text, dv::AlignCentredOnX, dv::AlignTopAtY);
}

// Size, bold and italic are all set on every call, so a plain call such as setFont(p, 8) also
// clears any bold or italic left by earlier drawing.
void setFont(dv::Printer& p, double size, bool bold = false, bool italic = false) {
    p.setFontSize(size);
    p.setFontBold(bold);
    p.setFontItalic(italic);
}

// A configuration switch stored as text is on when its number is 1.
bool switchedOn(const QString& value) {
    // Surrounding spaces are trimmed first, so " 1 " is on; text that yields no number counts as
    // off, and so does any number other than 1, such as "2".
    const auto n = dv::toInt32(value.trimmed());
    return n && *n == 1;
}

// The title is 26 pt bold italic, centred on x 164 at 7 mm. The number label starts at x 138 on
// the 26 mm row, where the caller right-aligns the number itself at x 193.
void printTitle(dv::Printer& p, const QString& title, const QString& label) {
    setFont(p, 26, true, true);
    centred(p, 164, 7, title);
    setFont(p, 10);
    left(p, 138, 26, label);
}

// The customer lines are printed with the printer's own statement at their
// top-left corner, each ending its line.
void customerLine(dv::Printer& p, double y, const QString& text) {
    p.setCurrentX(129);
    p.setCurrentY(y);
    p.printLine(text);
}

// The name is bold at 50 mm, and the address, "postcode  town" and DNI follow 4 mm apart. Only
// bold is cleared after the name, so all four rows stay at 10 pt.
void printCustomer(dv::Printer& p, const PrintedCustomer& c) {
    setFont(p, 10, true);
    customerLine(p, 50, c.nombre);
    p.setFontBold(false);
    customerLine(p, 54, c.domicilio);
    customerLine(p, 58, c.cp + QStringLiteral("  ") + c.poblacion);
    customerLine(p, 62, c.dni);
}

void printColumnTitles(dv::Printer& p) {
    setFont(p, 8, true);
    // The warranty title appears only when the switch is on; the body's rows read the same switch,
    // so the title and the column's values come and go together.
    if (warrantyColumnOn()) left(p, 6, 81, QStringLiteral("GARANTIA"));
    // All titles start at y 81, between the rules drawn at 80 and 85 mm; each x is the left edge
    // of the title text.
    const struct {
        double x;
        const char* text;
    } titles[] = {{32, "CONCEPTO"}, {118, "UND"},   {130, "PVP/UND"}, {147, "%IVA"},
                  {158, "%RET"},    {170, "%R.E."}, {183, "IMPORTE"}};
    for (const auto& t : titles) left(p, t.x, 81, QString::fromLatin1(t.text));
}

void rule(dv::Printer& p, double y) {
    // Each rule runs across the page width used by the frame, from x 6 to x 205.
    p.line(6, y, 205, y, Qt::black);
}

// The data-protection text, in as many rows as it takes, 3 mm apart from
// 270 mm down.
void printLegalText(dv::Printer& p, const QString& text) {
    // An empty legal text draws nothing and leaves the font as it was.
    if (text.isEmpty()) return;
    setFont(p, 6);
    double y = 270;
    // Each wrapped piece is centred on x 105; three pieces stand at 270, 273 and 276 mm.
    for (const QString& piece : wrapText(text, kLegalTextWrapWidth)) {
        centred(p, 105, y, piece);
        y += 3;
    }
}

void printBarcode(dv::Printer& p, qint64 number) {
    // The barcode's position, height and module are given in twips, so the scale is switched for
    // the drawing and then set back to millimetres, which the rest of the header uses.
    p.setScaleMode(dv::Printer::ScaleMode::Twips);
    const BarcodeLayout layout{symbologyFor(Tipo_Codigo), QPointF(kDesignBarcodeX, kDesignBarcodeY),
                               kDesignBarcodeHeight, kDocumentBarcodeModule};
    Dibujar_Codigo_Barras(p, QString::number(number).toUpper(), layout);
    p.setScaleMode(dv::Printer::ScaleMode::Millimeters);
}

}  // namespace

bool warrantyColumnOn() {
    return switchedOn(state().ControlGarantia);
}

// Invoices and delivery notes share the Pie_Pagina1/2 footers. Budgets and pro-formas share the P
// footers and differ only in title and label. An unknown table leaves all four texts empty, so the
// frame is printed without a title.
DocumentTypeTexts documentTypeTexts(const QString& headerTable, bool proforma) {
    const ProgramState& s = state();
    if (headerTable == QLatin1String("T_FactVentas"))
        return {QStringLiteral("FACTURA"), QStringLiteral("Factura Nr.:"), s.Pie_Pagina1, s.Pie_Pagina2};
    if (headerTable == QLatin1String("T_PRESUPUESTOS")) {
        if (proforma)
            return {QStringLiteral("FRA.PROFORMA"), QStringLiteral("Fra.Proforma Nr.:"), s.Pie_PaginaP1,
                    s.Pie_PaginaP2};
        return {QStringLiteral("PRESUPUESTO"), QStringLiteral("Presupuesto Nr.:"), s.Pie_PaginaP1,
                s.Pie_PaginaP2};
    }
    if (headerTable == QLatin1String("T_ALBARANES"))
        return {QStringLiteral("ALBARÁN"), QStringLiteral("Albarán Nr.:"), s.Pie_Pagina1, s.Pie_Pagina2};
    return {};
}

void printCompanyLetterhead(dv::Printer& p) {
    const ProgramState& s = state();
    // The scale and font are set here too, so the letterhead can be drawn without the rest of the
    // header.
    p.setScaleMode(dv::Printer::ScaleMode::Millimeters);
    p.setFontName(kDocumentFont);
    p.setFontItalic(false);
    // The rows are centred on x 60 from 12 to 40 mm down; only the company name is bold, at 16 pt.
    const struct {
        double y;
        const QString& text;
        double size;
        bool bold;
    } rows[] = {{12, s.Empresa, 16, true},    {20, s.Actividad, 12, false}, {25, s.CIF, 10, false},
                {30, s.Direccion, 12, false}, {35, s.Poblacion, 12, false}, {40, s.Telefono, 12, false}};
    for (const auto& r : rows) {
        p.setFontSize(r.size);
        p.setFontBold(r.bold);
        centred(p, 60, r.y, r.text);
    }
}

void printDocumentPageHeader(dv::Printer& p, const PrintedDocument& doc,
                             const DocumentPrintOptions& options) {
    const ProgramState& s = state();
    p.setScaleMode(dv::Printer::ScaleMode::Millimeters);
    // The background is drawn before everything else, so the rest draws over it. It needs both a
    // configured format and the window's choice, and it is stretched to AnchoFormato by
    // AltoFormato from the page corner.
    if (!s.formato.isEmpty() && options.background)
        p.paintPicture(options.backgroundPicture, 0, 0, s.AnchoFormato, s.AltoFormato);
    // With a configured logo, the logo option paints the picture; without one, the same option
    // prints the text letterhead. With the option off, neither appears.
    if (!s.Logo.isEmpty()) {
        if (options.logo) p.paintPicture(options.logoPicture, 0, 0, s.AnchoLogo, s.AltoLogo);
    } else if (options.logo) {
        printCompanyLetterhead(p);
    }
    p.setFontName(kDocumentFont);
    setFont(p, 8);

    const DocumentTypeTexts texts =
        documentTypeTexts(doc.kind ? doc.kind->headerTable : QString(), options.proforma);
    printTitle(p, texts.title, texts.numberLabel);
    left(p, 138, 30, QStringLiteral("Fecha :"));
    left(p, 138, 34, QStringLiteral("Forma Pago:"));
    right(p, 193, 26, QString::number(doc.number));
    // A row without a date leaves fecha invalid, and the field prints empty.
    right(p, 193, 30, doc.fecha.isValid() ? dv::formatDate(doc.fecha) : QString());
    right(p, 193, 34, doc.formaPago);
    if (doc.customer) printCustomer(p, *doc.customer);

    // The rules at 80 and 85 bracket the column titles; 225 and 260 bound the totals block, and
    // the legal text starts below them at 270.
    rule(p, 80);
    printColumnTitles(p);
    rule(p, 85);
    printLegalText(p, s.LeyPD);
    rule(p, 225);
    rule(p, 260);

    setFont(p, 9, false, true);
    // The body calls this header again after each break, so every page shows its own number.
    right(p, 200, 75, QStringLiteral("Página: ") + QString::number(p.page()));
    setFont(p, 7, false, true);
    // footer1 sits at 219, just above the totals rule at 225; footer2 sits at 264, between the 260
    // rule and the legal text.
    centred(p, 105, 219, texts.footer1);
    centred(p, 105, 264, texts.footer2);

    if (switchedOn(s.ImprimirCodigoBarras)) printBarcode(p, doc.number);
    // The body sets 9 pt right after this; the totals set their own sizes.
    setFont(p, 10);
}

}  // namespace dunvar
