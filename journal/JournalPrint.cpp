/*
 * Draws the printed journal, plus the header, amount format and print start that other printed
 * books share, on the current printer. startBookPrint chooses the printer and sets it up.
 * printCopies then calls a copy-printing function once per copy, ending each copy as its own
 * document and killing the document when a copy fails. printJournalCopy takes lines from a
 * JournalLineReader (listingReader walks a JournalListing row by row) and places them at fixed
 * millimetre positions, carrying running sums across page turns. Account descriptions come from a
 * map that chartDescriptions reads once.
 */
#include "journal/JournalPrint.h"

#include <QSqlRecord>

#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/PrintRun.h"
#include "platform/PrinterCatalog.h"
#include "platform/TextPlacement.h"

namespace dunvar {

namespace {

// Millimetres between body lines.
constexpr double kJournalStep = 3.5;
// Once y passes this, the page is turned, leaving room for the carry line at 270.
constexpr double kJournalFoot = 260;

void journalPageHeader(const BookHeader& header, int page) {
    printHeaderFrame(header, page);
    dv::Printer& p = dv::currentPrinter();
    p.setFontSize(8);
    p.setFontBold(true);
    // The x at which each column head starts, all at y 40 inside the header frame.
    const std::pair<double, const char*> heads[] = {{8, "DOC"},    {22, "FECHA"},   {38, "CONCEPTO"},
                                                    {89, "DEBE"},  {109, "CUENTA"}, {129, "DESCRIPCION"},
                                                    {180, "HABER"}};
    for (const auto& [x, head] : heads) bookText(x, 40, QString::fromLatin1(head), dv::AlignStartsAtX);
    p.setFontBold(false);
    closeHeaderFrame();
}

// A carry line: caption from x 40, debit ending at 105 and credit ending at 198, the same right
// edges the body amounts use.
void journalSums(const QString& caption, double y, const JournalPrintSums& sums) {
    dv::Printer& p = dv::currentPrinter();
    p.setFontItalic(true);
    bookText(40, y, caption, dv::AlignStartsAtX);
    bookText(105, y, bookAmount(sums.debe), dv::AlignEndsAtX);
    bookText(198, y, bookAmount(sums.haber), dv::AlignEndsAtX);
    p.setFontItalic(false);
}

}  // namespace

void bookText(double x, double y, const QString& t, int alignH) {
    dv::Imprimir_Texto(x, y, t, alignH, dv::AlignTopAtY);
}

void printHeaderFrame(const BookHeader& header, int page) {
    dv::Printer& p = dv::currentPrinter();
    // Sets millimetres here as well, so the positions below hold whatever scale the caller left.
    p.setScaleMode(dv::Printer::ScaleMode::Millimeters);
    p.setFontBold(false);
    p.setFontItalic(false);
    p.setFontSize(16);
    bookText(100, 15, header.title, dv::AlignCentredOnX);
    p.setFontSize(9);
    p.setFontItalic(true);
    bookText(20, 28, header.empresa, dv::AlignStartsAtX);
    p.setFontItalic(false);
    bookText(100, 23, QStringLiteral("Entre ") + header.fechaIni + QStringLiteral(" y ") + header.fechaFin,
             dv::AlignCentredOnX);
    bookText(160, 27, QStringLiteral("PAGINA........ ") + QString::number(page), dv::AlignStartsAtX);
    p.setFontSize(8);
}

void closeHeaderFrame() {
    dv::currentPrinter().box(10, 10, 200, 34);
}

QString bookAmount(const dv::Money& m) {
    return m.toString(2);
}

QString nothingToPrintMessage() {
    return QStringLiteral("No hay articulos que imprimir");
}

std::optional<dv::PrintChoice> startBookPrint(QWidget* parent) {
    const auto choice = dv::choosePrinterForPaper(parent);
    if (!choice) return std::nullopt;
    dv::Printer& p = dv::currentPrinter();
    // Every copy is a job of its own, each numbered from page 1.
    p.setCopies(1);
    p.setScaleMode(dv::Printer::ScaleMode::Millimeters);
    p.setFontSize(8);
    return choice;
}

dv::Outcome printCopies(int copies, const std::function<dv::Outcome()>& printOne) {
    const dv::PrintRun run;
    for (int c = 0; c < copies; ++c) {
        const dv::Outcome o = printOne();
        if (!o.ok()) {
            // Only the copy being printed is killed; earlier copies were already ended by endDoc,
            // and later copies are not attempted.
            dv::currentPrinter().killDoc();
            return o;
        }
        dv::currentPrinter().endDoc();
    }
    return {};
}

void showPrintFailure(const dv::Outcome& failure) {
    // The detail is preferred when present, so the user sees the database's or printer's own words
    // rather than the summary.
    dv::msgBox(failure.detail().isEmpty() ? failure.message() : failure.detail(), dv::MsgButtons::Ok,
               dv::MsgIcon::None, QString());
}

dv::Result<QHash<QString, QString>> chartDescriptions(QSqlDatabase db) {
    const auto rowsRead =
        dv::sqlRecords(db, QStringLiteral("SELECT COD_CUENTA, DESCRIPCION FROM T_Cuentas"), {});
    if (!rowsRead)
        return dv::Result<QHash<QString, QString>>::failure(
            QStringLiteral("No se puede leer el plan contable."), dv::cause(rowsRead.outcome()));
    const QList<QSqlRecord>& rows = *rowsRead;
    QHash<QString, QString> chart;
    chart.reserve(rows.size());
    // If a code appears twice, the later row's description replaces the earlier one.
    for (const QSqlRecord& r : rows) chart.insert(r.value(0).toString(), r.value(1).toString());
    return chart;
}

JournalLineReader listingReader(const JournalListing& listing) {
    // The listing is captured by reference, so it must outlive the reader; row lives in the
    // mutable lambda, and each call reads one row and moves on.
    return [&listing, row = 0](JournalPrintLine& l) mutable {
        if (row >= listing.rowCount()) return false;
        auto amount = [&](const char* column) -> std::optional<dv::Money> {
            const QVariant v = listing.value(row, QLatin1String(column));
            // A null or invalid amount gives no value, so the print leaves that column blank and
            // adds nothing to its sum.
            if (v.isNull() || !v.isValid()) return std::nullopt;
            return dv::Money::fromVariant(v);
        };
        const QVariant entry = listing.value(row, QStringLiteral("Asiento"));
        // A null entry number gives no value, and printJournalCopy then prints no number or date
        // on that line.
        l.asiento = entry.isNull() ? std::nullopt : std::optional<qint64>(entry.toLongLong());
        l.fecha = JournalListing::formatValue(listing.value(row, QStringLiteral("Fecha")),
                                              JournalListing::Format::Date);
        l.cuenta = listing.value(row, QStringLiteral("Cuenta")).toString();
        l.descripcion = listing.value(row, QStringLiteral("Descripcion")).toString();
        l.debe = amount("Debe");
        l.haber = amount("Haber");
        ++row;
        return true;
    };
}

QString missingAccountMessage(const QString& account) {
    return QStringLiteral("La cuenta ") + account + QStringLiteral(" no se encuentra en el ") +
           QStringLiteral("plan contable.");
}
QString missingAccountTitle() {
    return QStringLiteral("Faltan cuentas");
}

JournalPrintSums printJournalCopy(const BookHeader& header, const JournalLineReader& next,
                                  const QHash<QString, QString>& chart,
                                  const std::function<void(const QString& account)>& missingAccount) {
    dv::Printer& p = dv::currentPrinter();
    p.setScaleMode(dv::Printer::ScaleMode::Millimeters);
    JournalPrintSums sums;
    // The first body line starts below the column heads at 40.
    double y = 45;
    // The temporary row (-1) at the top shares the starting value and so
    // prints without number and date.
    std::optional<qint64> previous = -1;
    journalPageHeader(header, p.page());
    JournalPrintLine l;
    while (next(l)) {
        p.setFontSize(8);
        p.setFontBold(false);
        p.setFontItalic(false);
        // Number and date are printed only when the entry changes, after an extra gap of one step;
        // for entries 7, 7, 8, they appear on the first 7 and on the 8.
        if (l.asiento && l.asiento != previous) {
            y += kJournalStep;
            bookText(8, y, QString::number(*l.asiento), dv::AlignStartsAtX);
            bookText(22, y, l.fecha, dv::AlignStartsAtX);
            previous = l.asiento;
        }
        // Descriptions, both the line's own and the chart's at 442, are cut to 40 characters to
        // fit between the columns.
        bookText(38, y, l.descripcion.left(40), dv::AlignStartsAtX);
        if (l.debe) {
            bookText(105, y, bookAmount(*l.debe), dv::AlignEndsAtX);
            sums.debe += *l.debe;
        }
        bookText(109, y, l.cuenta, dv::AlignStartsAtX);
        const auto description = chart.constFind(l.cuenta);
        if (description == chart.constEnd()) {
            // The report is made per line, so an account missing on three lines is reported three
            // times; with no callback, the line just prints without a description.
            if (missingAccount) missingAccount(l.cuenta);
        } else {
            bookText(129, y, description->left(40), dv::AlignStartsAtX);
        }
        if (l.haber) {
            bookText(198, y, bookAmount(*l.haber), dv::AlignEndsAtX);
            sums.haber += *l.haber;
        }
        y += kJournalStep;
        // On the page turn, "SUMA Y SIGUE" at 270 and "SUMA ANTERIOR" at 48 carry the same running
        // sums, and the body resumes at 55.
        if (y > kJournalFoot) {
            journalSums(QStringLiteral("SUMA Y SIGUE"), 270, sums);
            p.newPage();
            journalPageHeader(header, p.page());
            journalSums(QStringLiteral("SUMA ANTERIOR"), 48, sums);
            y = 55;
        }
    }
    // The total block is set two steps (7 mm) below the last line. If that passes the foot, it
    // goes on a new page at 50, with a header but no carry lines.
    y += 2 * kJournalStep;
    if (y > kJournalFoot) {
        p.newPage();
        journalPageHeader(header, p.page());
        y = 50;
    }
    // The rule is drawn 3 mm above the total's line.
    p.line(10, y - 3, 200, y - 3);
    p.setFontBold(true);
    // The caption ends at x 40, so it sits left of where the carry captions start.
    bookText(40, y, QStringLiteral("TOTAL ........................"), dv::AlignEndsAtX);
    bookText(105, y, bookAmount(sums.debe), dv::AlignEndsAtX);
    bookText(198, y, bookAmount(sums.haber), dv::AlignEndsAtX);
    p.setFontBold(false);
    return sums;
}

}  // namespace dunvar
