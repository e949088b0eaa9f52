#pragma once
// The frame every layout on the ticket-roll printer is printed on (shop
// ticket, gift ticket, bar ticket, till report, invoice on the roll, workshop
// records): choosing the configured ticket printer, the millimetre scale, the
// company letterhead, the ticket font, the column conventions, the footers,
// the feed lines and one print job per print.
//
// A layout goes like this:
//
//     if (!chooseTicketPrinter(kTicketPrinterMissingShop)) return;
//     if (lines.isEmpty()) { reportPrintProblem(QStringLiteral("No hay articulos que imprimir")); return; }
//     TicketFrame t;                                   // letterhead, base font
//     t.left(0, 39, QStringLiteral("Factura Simplif. Num. : ") + number);
//     ...
//     double y = t.printDescription(row, description);  // wrapped rows
//     ...
//     t.footers(y);
//     t.feedLines();
//     t.end();                                         // EndDoc: one job
//
// Coordinates are millimetres from the top-left corner of the roll. The roll
// has no pages: a layout only moves down.
#include <QString>

#include "docprint/TextWrap.h"
#include "platform/Printer.h"

namespace dunvar {

// Column conventions of the ticket roll (millimetres).
inline constexpr double kTicketTextX = 0;         // plain texts start here
inline constexpr double kTicketQuantityEndX = 5;  // quantities end here
inline constexpr double kTicketDescriptionX = 6;  // description pieces start here
inline constexpr double kTicketSubLineX = 12;     // unit price, serial numbers
inline constexpr double kTicketAmountEndX = 63;   // amounts end here
inline constexpr double kTicketCentreX = 33;      // titles and footers
inline constexpr double kTicketBodyTopY = 39;     // below the letterhead
inline constexpr double kTicketRowStep = 4;       // one description row
inline constexpr double kTicketFooterGap = 6;     // second footer below the first
inline constexpr int kTicketRuleLength = 39;      // underscores in a rule

// Messages of the ticket layouts (critical icon, title kPrintTitle).
inline const QString kPrintTitle = QStringLiteral("Impresiones");
// The shop layouts' wording of a missing ticket printer.
inline const QString kTicketPrinterMissingShop = QStringLiteral(
    "No se encuentra la impresora de tickets, asegurese de que esta correctamente escrita en la pantalla de "
    "configuracion de Ostrelo");
// The bar ticket's and the till report's wording.
inline const QString kTicketPrinterMissing = QStringLiteral("No se encuentra la impresora de tickets");

// Walks the printers in their list order and makes the first whose device
// name equals the configured ticket printer (ImpresoraTickets) exactly the
// current printer. False, with nothing changed and nothing shown, when none
// does.
bool selectTicketPrinter();
// The same, showing `missingMessage` (critical, "Impresiones") when there is
// no such printer. A layout stops, printing nothing, on false.
bool chooseTicketPrinter(const QString& missingMessage);
// A layout's own refusal before anything prints ("No hay articulos que
// imprimir", "No hay nada que imprimir"...): critical icon, "Impresiones".
void reportPrintProblem(const QString& message);
// A failure while a layout gathers what it prints (a query that cannot run),
// before the job starts: its description in a plain box with the program
// title. The layout then stops.
void reportPrintError(const QString& description);

class TicketFrame {
public:
    // Starts the layout on the current printer (choose it first): millimetre
    // scale, the letterhead above kTicketBodyTopY, then the ticket font
    // (FUENTETICKETS) at the base size (TAMANOFUENTETICKETS), not bold.
    TicketFrame();
    // A layout that returns early still ends its job: nothing is left open
    // to merge with the next print.
    ~TicketFrame();
    TicketFrame(const TicketFrame&) = delete;
    TicketFrame& operator=(const TicketFrame&) = delete;

    dv::Printer& printer() { return printer_; }
    int baseSize() const { return baseSize_; }
    // The font size base + delta (points) and bold; the font name stays.
    void setSize(int delta, bool bold = false);

    // Texts placed with Imprimir_Texto, top at y: starting at x, ending at
    // x, centred on x.
    void left(double x, double y, const QString& text);
    void right(double x, double y, const QString& text);
    void centred(double x, double y, const QString& text);
    // A rule: a row of underscores printed as text, starting at x.
    void rule(double y, int length = kTicketRuleLength, double x = kTicketTextX);

    // An article description cut by wrapText into pieces of at most `width`
    // characters; each piece is printed with the printer's own print
    // statement at (x, y), ends its line, and the next one goes `step` lower.
    // Returns the y below the last piece. An empty description still takes
    // one row, so that the next line never prints over it.
    double printDescription(double y, const QString& description, double x = kTicketDescriptionX,
                            double step = kTicketRowStep, int width = kTicketWrapWidth);

    // The two ticket footers (Pie_PaginaT1, Pie_PaginaT2) centred on the
    // roll, the second kTicketFooterGap below the first, in the current font.
    void footers(double y);
    // The feed after the footers: a blank printed and its line ended
    // NUMLINEAS_FINAL_TICKETS + 1 times, the first continuing the second
    // footer's line, so the paper moves that many lines past the footer
    // before it is torn off. In the current font.
    void feedLines();

    // Ends the job (EndDoc). Every print is one job of its own.
    void end();

private:
    dv::Printer& printer_;
    int baseSize_ = 0;
};

}  // namespace dunvar
