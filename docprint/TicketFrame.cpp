/*
 * Carries out the ticket-roll frame declared with it: printer selection, the two message boxes,
 * and TicketFrame, which binds to the printer that is current when it is built and reads the base
 * font size from the program state once. Texts go out through the free Imprimir_Texto, while
 * description pieces go through the printer's own printLine at an explicit position. The
 * destructor always ends the job, so an early return never leaves it open.
 */
#include "docprint/TicketFrame.h"

#include "docprint/Impresiones.h"
#include "platform/Dialogs.h"
#include "platform/PrinterCatalog.h"
#include "platform/TextPlacement.h"
#include "shell/ProgramState.h"

namespace dunvar {

bool selectTicketPrinter() {
    // The configured name is read once. The loop returns on the first exact match, so a later
    // device with the same name is never chosen.
    const QString wanted = state().ImpresoraTickets;
    // The name must match as typed in the configuration: a ticket printer
    // whose name differs by case or a blank is another printer.
    for (const QString& name : dv::printerNames())
        if (name == wanted) return dv::selectPrinter(name);
    // Also reached with an empty printer list; the current printer is left as it was.
    return false;
}

bool chooseTicketPrinter(const QString& missingMessage) {
    if (selectTicketPrinter()) return true;
    dv::msgBox(missingMessage, dv::MsgButtons::Ok, dv::MsgIcon::Critical, kPrintTitle);
    return false;
}

void reportPrintProblem(const QString& message) {
    dv::msgBox(message, dv::MsgButtons::Ok, dv::MsgIcon::Critical, kPrintTitle);
}

void reportPrintError(const QString& description) {
    dv::msgBox(description, dv::MsgButtons::Ok, dv::MsgIcon::None, dv::programTitle());
}

// printer_ is bound here, so the ticket printer must already be current. The ticket font is set
// only after the letterhead, so the body starts in FUENTETICKETS at the base size whatever font
// the letterhead leaves.
TicketFrame::TicketFrame() : printer_(dv::currentPrinter()), baseSize_(state().TAMANOFUENTETICKETS) {
    printer_.setScaleMode(dv::Printer::ScaleMode::Millimeters);
    Imprimir_Cabecera_Ticket();
    printer_.setFontName(state().FUENTETICKETS);
    setSize(0);
}

TicketFrame::~TicketFrame() {
    end();
}

void TicketFrame::setSize(int delta, bool bold) {
    // delta is relative to the size captured at construction: with a base of 9, setSize(-1) gives
    // 8 points.
    printer_.setFontSize(baseSize_ + delta);
    printer_.setFontBold(bold);
}

void TicketFrame::left(double x, double y, const QString& text) {
    dv::Imprimir_Texto(x, y, text, dv::AlignStartsAtX, dv::AlignTopAtY);
}

void TicketFrame::right(double x, double y, const QString& text) {
    dv::Imprimir_Texto(x, y, text, dv::AlignEndsAtX, dv::AlignTopAtY);
}

void TicketFrame::centred(double x, double y, const QString& text) {
    dv::Imprimir_Texto(x, y, text, dv::AlignCentredOnX, dv::AlignTopAtY);
}

void TicketFrame::rule(double y, int length, double x) {
    // With the defaults, rule(y) prints 39 underscores starting at X 0.
    left(x, y, QString(length, QLatin1Char('_')));
}

// Each piece gets its own X and Y, so rows are exactly `step` apart whatever the font's line
// height. For example, 30 characters without a blank wrap into 23 + 7, so starting at y 40 the
// call returns 48.
double TicketFrame::printDescription(double y, const QString& description, double x, double step, int width) {
    for (const QString& piece : wrapText(description, width)) {
        printer_.setCurrentX(x);
        printer_.setCurrentY(y);
        printer_.printLine(piece);
        y += step;
    }
    return y;
}

void TicketFrame::footers(double y) {
    centred(kTicketCentreX, y, state().Pie_PaginaT1);
    centred(kTicketCentreX, y + kTicketFooterGap, state().Pie_PaginaT2);
}

void TicketFrame::feedLines() {
    // i runs from 0 to the setting inclusive, so a setting of 3 prints four blank lines.
    for (int i = 0; i <= state().NUMLINEAS_FINAL_TICKETS; ++i) printer_.printLine(QStringLiteral(" "));
}

void TicketFrame::end() {
    printer_.endDoc();
}

}  // namespace dunvar
