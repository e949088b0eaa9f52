#pragma once
// Rules of a document's lines, apart from any window: the checks a line
// passes before it is stored (in their fixed order, with their messages),
// storing, changing and deleting a line together with its stock movement,
// the order of the lines, and the VAT-inclusive price conversion. Each takes
// the company database and a document kind; every value is bound, and a line
// and the stock it moves are stored in one transaction.
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <optional>

#include "platform/Dialogs.h"
#include "platform/Outcome.h"
#include "salesdocs/DocumentKinds.h"

namespace dunvar {

// The texts of the line panel's boxes 1 to 8.
struct LineBoxes {
    QString ref;        // 1 article code
    QString concepto;   // 2 description
    QString unid;       // 3 units
    QString preunid;    // 4 unit price without VAT
    QString retencion;  // 5 withholding %
    QString iva;        // 6 VAT %
    QString req;        // 7 surcharge %
    QString garantia;   // 8 warranty
};

// The first check a line fails, with the box it concerns.
struct LineProblem {
    int box = 0;
    QString message;
    QString title;
    dv::MsgIcon icon = dv::MsgIcon::None;
};

// A line as it is stored.
struct DocumentLine {
    QString ref;  // upper case; empty for a free-text line
    QString concepto;
    double unid = 0;
    // Not an exact amount: a price typed with VAT is stored net of it with
    // every decimal the division gives, and the document's sums use them all.
    double preunid = 0;
    double retencion = 0;
    double iva = 0;
    double req = 0;
    QString garantia;  // upper case
};

// The accept checks, in order: boxes 2, 4, 5, 6 and 7 filled ("Faltan campos
// por completar"), then boxes 3, 4, 5, 6 and 7 numbers, each with its own
// message. On success the line with code, description and warranty in
// upper case.
std::optional<DocumentLine> checkLine(const LineBoxes& boxes, LineProblem* problem = nullptr);

// What storing or removing a line did.
struct StoredDocumentLine {
    qint64 id = 0;             // the line's key
    int nlinea = 0;            // its line number
    bool warnMinimum = false;  // stock moved and the article is at or below its minimum
};
using LineResult = dv::Result<StoredDocumentLine>;

// Stores a new line of document `number`, numbered after the lines stored
// (their count plus one). With stock control, in a kind that moves stock, the
// article's stock goes down by the units, exactly, and the line keeps what it
// took (STOCK_TAKEN); a budget takes nothing.
LineResult insertLine(QSqlDatabase db, const DocumentKind& kind, qint64 number, const DocumentLine& line,
                      bool stockControl);
// Stores a changed line (by key); it keeps its number. With stock control the
// stock follows the change from what the line took before: a change of units
// moves the difference; a change of article gives what it took back to the
// old article and takes the new units from the new one.
LineResult updateLine(QSqlDatabase db, const DocumentKind& kind, qint64 id, const DocumentLine& line,
                      bool stockControl);
// Deletes a line (by key), gives back what it took with stock control, and
// numbers the remaining lines of the document 1, 2, 3... in their order.
LineResult deleteLine(QSqlDatabase db, const DocumentKind& kind, qint64 id, bool stockControl);

// What a stored line holds taken from stock: its STOCK_TAKEN, or for a line
// stored before lines kept it, what its kind takes (its units where the kind
// moves stock).
double takenBy(const QSqlRecord& line, const DocumentKind& kind);

// Moving a line one place up or down among the lines of its document.
enum class LineMove { Up, Down };
struct MovedLine {
    bool changed = false;  // something was stored
    int position = -1;     // row of the moved line in the new order (0-based); -1 unchanged
};
using MoveResult = dv::Result<MovedLine>;
// The first line does not go up and the last does not go down. A line
// without a line number (or one below 1) makes every line be numbered 1 to N
// in the present order instead of moving.
MoveResult moveLine(QSqlDatabase db, const DocumentKind& kind, qint64 number, qint64 id, LineMove move);
// Numbers the lines of a document 1 to N in their order (line number, key).
dv::Outcome renumberLines(QSqlDatabase db, const DocumentKind& kind, qint64 number);

// A VAT-inclusive price as the net price: price / (1 + vat / 100); nothing
// when the VAT is -100.
std::optional<double> netOfVat(double price, double vat);

}  // namespace dunvar
