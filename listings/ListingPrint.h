#pragma once
// The printed listing on A4: a boxed page header (title, condition, company,
// page), the column titles on grey bands, one line per row, the lines of each
// ticket under its row when asked, then the totals block and the VAT
// breakdown. Portrait or landscape as the columns' width needs; pages break
// at a fixed depth and continuation pages repeat the header only.
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

#include "platform/Money.h"
#include "platform/Outcome.h"

namespace dunvar {

struct PrintedColumn {
    QString caption;
    int widthTwips = 0;
    bool right = false;
    QString format;  // empty: the value's plain form
};

struct TicketDetailLine {
    QVariant reference, description, units, price, discount, vat;
};

struct VatBreakdownRow {
    QVariant rate;  // shown as stored
    dv::Money base, vat, total;
};

struct PrintedListing {
    QString title;
    QString condition;
    QString company;
    QList<PrintedColumn> columns;  // one per result column, in order
    int rowCount = 0;
    std::function<QVariant(int row, int column)> value;
    // The lines of a ticket, when every row is a ticket whose lines print under it.
    std::function<QList<TicketDetailLine>(qint32 ticket)> ticketLines;
    bool showTotals = false;
    QList<QPair<QString, QString>> totals;  // caption and shown text of each box
    bool showVat = false;
    QList<VatBreakdownRow> vat;
};

inline const QString kTooWideMessage =
    QStringLiteral("Ha seleccionado demasiadas columnas y no caben en un A4 en ninguna de sus orientaciones");
inline const QString kTooWideTitle = QStringLiteral("Error en Impresion: Demasiadas columnas");

// Prints `copies` jobs of the listing on the current printer. A listing too
// wide for a landscape page is refused with a message before anything is
// printed; a listing without rows prints its first page's header and column
// titles once.
dv::Outcome printListing(const PrintedListing& listing, int copies);

}  // namespace dunvar
