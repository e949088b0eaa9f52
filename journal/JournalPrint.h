#pragma once
// The printed books of the journal window: the page header they share, the
// start of a print (print dialog, chosen printer, no printing to a file), the
// copies each printed as its own job, and the printed journal itself with its
// carry lines between pages. Every layout draws on the current printer in
// millimetres, body at size 8.
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

#include "journal/JournalListing.h"
#include "platform/Money.h"
#include "platform/Outcome.h"
#include "platform/PrintDialog.h"

class QWidget;

namespace dunvar {

// What every page header of a printed book shows: the title, the company,
// the period as typed in the window's date boxes, and the page number.
struct BookHeader {
    QString title;
    QString empresa;
    QString fechaIni;
    QString fechaFin;
};
// The title, company, period and page, left at size 8 for what follows; the
// caller prints its column heads and then closes the frame with its box.
void printHeaderFrame(const BookHeader& header, int page);
void closeHeaderFrame();

// A text of a printed book, its top at y; alignH as Imprimir_Texto takes it.
void bookText(double x, double y, const QString& text, int alignH);

// "###,###,##0.00" of the printed books: "1.234.567,89", "0,00", "-5,00".
QString bookAmount(const dv::Money& m);

// The messages the printed books refuse with.
QString nothingToPrintMessage();  // "No hay articulos que imprimir"

// Shows the print dialog and makes the chosen printer current, at
// millimetres and size 8. Nothing when the user cancelled, or when printing
// to a file was chosen (refused with its message) or the printer is gone.
std::optional<dv::PrintChoice> startBookPrint(QWidget* parent);

// Prints `copies` copies, each one job of its own started by printOne on the
// current printer. A failure abandons the job being printed and stops.
dv::Outcome printCopies(int copies, const std::function<dv::Outcome()>& printOne);

// Shows what stopped a print: the error's own words, no icon, the program's
// title.
void showPrintFailure(const dv::Outcome& failure);

// The chart's descriptions by code, read once for a whole print.
dv::Result<QHash<QString, QString>> chartDescriptions(QSqlDatabase db);

// One line of the journal listing as the print reads it.
struct JournalPrintLine {
    std::optional<qint64> asiento;
    QString fecha;  // dd/mm/yyyy
    QString cuenta;
    QString descripcion;
    std::optional<dv::Money> debe;  // empty: not above zero
    std::optional<dv::Money> haber;
};
// Gives the next line; false after the last.
using JournalLineReader = std::function<bool(JournalPrintLine&)>;
// Reads the rows of a journal listing from the first to the last.
JournalLineReader listingReader(const JournalListing& listing);

struct JournalPrintSums {
    dv::Money debe;
    dv::Money haber;
};

// One copy of the journal on the current printer, ended as one job: the
// header, every line (the entry number and date on an entry's first line),
// "SUMA Y SIGUE" / "SUMA ANTERIOR" at each page turn and the total block.
// An account missing from the chart is reported through missingAccount (once
// per line) and printed without description.
JournalPrintSums printJournalCopy(const BookHeader& header, const JournalLineReader& next,
                                  const QHash<QString, QString>& chart,
                                  const std::function<void(const QString& account)>& missingAccount);
// The message for an account the chart lacks, and its title.
QString missingAccountMessage(const QString& account);
QString missingAccountTitle();

}  // namespace dunvar
