/*
 * Lays out a listing in millimetres on the current printer. printListing checks the total width,
 * sets the scale and the font, and runs one ListingPage job per copy. Each job prints the header
 * and the column titles, then one line per row with any ticket lines, then the totals and VAT
 * blocks. advance is the only place the vertical position moves, so every line passes its
 * page-break check. A new page repeats the header but not the column titles.
 */
#include "listings/ListingPrint.h"

#include <QColor>

#include "listings/ListingQuery.h"
#include "platform/PrinterCatalog.h"
#include "platform/Spanish.h"
#include "platform/TextPlacement.h"

namespace dunvar {

namespace {

using dv::AlignCentredOnX;
using dv::AlignEndsAtX;
using dv::AlignStartsAtX;
using dv::AlignTopAtY;

constexpr double kFirstColumnX = 9;
constexpr int kTopY = 40;
const QColor kTitleBand(192, 192, 192);
const QString kAmount = QStringLiteral("###,##0.00");

class ListingPage {
public:
    ListingPage(const PrintedListing& l, bool portrait)
        : l_(l), portrait_(portrait), p_(dv::currentPrinter()) {
        // Each column starts 2 mm after the previous one ends, and a column is its twips over 50
        // millimetres wide. Widths of 1500 and 1000 twips put the columns at 9, 41 and 63.
        double x = kFirstColumnX;
        for (const PrintedColumn& c : l.columns) {
            x_ << x;
            x += c.widthTwips / 50.0 + 2;
        }
    }

    void printJob() {
        p_.setFontBold(true);
        y_ = kTopY;
        p_.setOrientation(portrait_ ? dv::Printer::Orientation::Portrait
                                    : dv::Printer::Orientation::Landscape);
        header();
        columnTitles();
        // The totals and the VAT breakdown print only when there are rows, each after a 12 mm gap.
        if (l_.rowCount > 0) {
            for (int r = 0; r < l_.rowCount; ++r) row(r);
            if (l_.showTotals) {
                advance(12);
                totals();
            }
            if (l_.showVat) {
                advance(12);
                vat();
            }
        }
        p_.endDoc();
    }

private:
    void text(double x, double y, const QString& t, int alignH) {
        dv::Imprimir_Texto(x, y, t, alignH, AlignTopAtY);
    }

    double columnEnd(int k) const { return x_[k] + l_.columns[k].widthTwips / 50.0; }

    void header() {
        // The centre and the box's right edge follow the page width (100 and 200 in portrait, 149
        // and 289 in landscape). The header leaves the body font at 8 point and not bold.
        const double centre = portrait_ ? 100 : 149;
        p_.setFontBold(true);
        p_.setFontItalic(false);
        p_.setFontSize(16);
        text(centre, 15, l_.title, AlignCentredOnX);
        p_.setFontSize(9);
        p_.setFontItalic(true);
        text(centre, 23, l_.condition, AlignCentredOnX);
        text(20, 28, l_.company, AlignStartsAtX);
        p_.setFontItalic(false);
        text(portrait_ ? 160 : 256, 28, QStringLiteral("PAGINA........ ") + QString::number(p_.page()),
             AlignStartsAtX);
        p_.box(10, 10, portrait_ ? 200 : 289, 34, Qt::black);
        p_.setFontSize(8);
        p_.setFontBold(false);
    }

    void columnTitles() {
        p_.setFontBold(true);
        for (int k = 0; k < l_.columns.size(); ++k) {
            p_.filledBox(x_[k], 39, columnEnd(k), 44, kTitleBand);
            const QString caption = l_.columns[k].caption.toUpper();
            // The first column's caption always starts at its left edge, even when its values are
            // right-aligned.
            if (k >= 1 && l_.columns[k].right)
                text(columnEnd(k), 40, caption, AlignEndsAtX);
            else
                text(x_[k], 40, caption, AlignStartsAtX);
        }
        p_.setFontBold(false);
        // After the titles y_ is 43, so the first row, moved down 4, prints at 47.
        y_ += 3;
    }

    // Moves down and starts a new page when the line would pass the foot.
    void advance(int mm) {
        y_ += mm;
        // The line that crosses the foot prints at 40 on the new page, under the repeated header.
        if (y_ >= (portrait_ ? 266 : 186)) {
            p_.newPage();
            header();
            y_ = kTopY;
        }
    }

    void row(int r) {
        advance(4);
        for (int k = 0; k < l_.columns.size(); ++k) {
            const QString t = listingCellText(l_.value(r, k), l_.columns[k].format);
            if (t.isEmpty()) continue;
            if (l_.columns[k].right)
                text(columnEnd(k), y_, t, AlignEndsAtX);
            else
                text(x_[k], y_, t, AlignStartsAtX);
        }
        // The ticket number comes from the row's first column, so that column's value selects the
        // lines.
        if (l_.ticketLines) ticketLines(l_.value(r, 0).toInt());
    }

    void ticketLines(qint32 ticket) {
        const QList<TicketDetailLine> lines = l_.ticketLines(ticket);
        // A ticket without lines adds no space. The lines sit at fixed millimetre positions that
        // do not follow the columns.
        if (lines.isEmpty()) return;
        advance(5);
        for (const TicketDetailLine& d : lines) {
            const QString ref = d.reference.toString();
            if (!ref.isEmpty()) text(15, y_, ref, AlignStartsAtX);
            text(40, y_, d.description.toString(), AlignStartsAtX);
            text(140, y_, dv::toSpanishText(d.units.toDouble()) + QStringLiteral(" Und"), AlignEndsAtX);
            const dv::Money price = dv::Money::fromVariant(d.price);
            text(155, y_, price.toString(2) + QStringLiteral(" €"), AlignEndsAtX);
            text(170, y_, dv::toSpanishText(d.discount.toDouble()) + QStringLiteral(" %"), AlignEndsAtX);
            text(185, y_, dv::toSpanishText(d.vat.toDouble()) + QStringLiteral(" %"), AlignEndsAtX);
            text(199, y_, price.times(d.units.toDouble()).toString(2) + QStringLiteral(" €"), AlignEndsAtX);
            advance(4);
        }
    }

    void totals() {
        p_.setFontBold(true);
        // Captions end at 40, 65, 90 and so on, for at most eight boxes. With three boxes last is
        // 2 and the frame runs from 10 to 105 mm; with no boxes an empty frame from 10 to 55 mm
        // prints.
        int last = 0;
        for (int i = 0; i < l_.totals.size() && i < 8; ++i) {
            text(40 + 25 * i, y_, l_.totals[i].first, AlignEndsAtX);
            last = i;
        }
        p_.setFontBold(false);
        p_.box(10, y_ - 3, 55 + 25 * last, y_ + 12);
        advance(5);
        for (int i = 0; i < l_.totals.size() && i < 8; ++i)
            text(40 + 25 * i, y_, l_.totals[i].second, AlignEndsAtX);
    }

    void vat() {
        if (l_.vat.isEmpty()) return;
        text(40, y_, QStringLiteral("Suma Base"), AlignEndsAtX);
        text(65, y_, QStringLiteral("IVA %"), AlignEndsAtX);
        text(90, y_, QStringLiteral("Suma IVA"), AlignEndsAtX);
        text(115, y_, QStringLiteral("Total"), AlignEndsAtX);
        advance(5);
        p_.line(10, y_ - 1, 140, y_ - 1);
        // Each row counts with the two decimals it prints with.
        dv::Money base, vatSum, total;
        for (const VatBreakdownRow& r : l_.vat) {
            text(40, y_, r.base.toString(2), AlignEndsAtX);
            // The rate column has no total under it.
            text(65, y_, listingCellText(r.rate, {}), AlignEndsAtX);
            text(90, y_, r.vat.toString(2), AlignEndsAtX);
            text(115, y_, r.total.toString(2), AlignEndsAtX);
            // Two rows with a base of 10.004 each print 10.00, so the total prints 20.00, where
            // the unrounded sum of 20.008 would print 20.01.
            base += r.base.rounded(2);
            vatSum += r.vat.rounded(2);
            total += r.total.rounded(2);
            advance(4);
        }
        p_.setFontBold(true);
        p_.line(10, y_, 140, y_);
        text(40, y_ + 1, base.toString(2), AlignEndsAtX);
        text(90, y_ + 1, vatSum.toString(2), AlignEndsAtX);
        text(115, y_ + 1, total.toString(2), AlignEndsAtX);
        p_.setFontBold(false);
    }

    const PrintedListing& l_;
    bool portrait_;
    dv::Printer& p_;
    QList<double> x_;
    int y_ = kTopY;
};

}  // namespace

dv::Outcome printListing(const PrintedListing& listing, int copies) {
    QList<int> widths;
    for (const PrintedColumn& c : listing.columns) widths << c.widthTwips;
    const int w = listingPrintedWidth(widths);
    // The width check comes before the printer is touched, so a refused listing sets nothing on
    // it.
    if (w >= kLandscapeLimit) return dv::Outcome::failure(kTooWideMessage);
    dv::Printer& p = dv::currentPrinter();
    p.setScaleMode(dv::Printer::ScaleMode::Millimeters);
    p.setFontName(QStringLiteral("Arial"));
    p.setFontSize(8);
    for (int c = 1; c <= copies; ++c) {
        // The page is portrait while the width stays under kPortraitLimit.
        ListingPage(listing, w < kPortraitLimit).printJob();
        // A listing with no rows prints a single job whatever copies says. Zero or negative copies
        // print nothing and still succeed.
        if (listing.rowCount == 0) break;
    }
    return {};
}

}  // namespace dunvar
