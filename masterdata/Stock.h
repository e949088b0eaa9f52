#pragma once
// The one stock rule every kind of sale calls (sales documents, the points of
// sale, the bar): an article's stock moves by the exact quantity a line takes
// or gives back, and the seller is warned when it reaches its minimum. A line
// keeps what it took, so that giving it back never gives more or less.
#include <QSqlDatabase>
#include <QString>

#include "platform/Outcome.h"

namespace dunvar {

// Takes units out of the stock of the article a code names (negative units
// give them back), matching the code without regard to case and preferring
// the exact spelling. The stock is a real number and moves by the exact
// quantity; an article with no stock value starts from 0. The value is
// whether there was such an article.
dv::Result<bool> takeArticleStock(QSqlDatabase db, const QString& code, double units);

// True when the article's stock is at or below its minimum.
bool atMinimumStock(QSqlDatabase db, const QString& code);

// What a line holds taken from stock after a movement.
struct LineStock {
    double taken = 0;        // units the line now holds taken (0 for an unknown article)
    bool atMinimum = false;  // units were taken and the article is at or below its minimum
};

// Moves a line's stock from what it took before (the article `oldCode` and
// `oldTaken` units; empty and 0 for a new line) to `units` of the article
// `code` (empty and 0 for a deleted line). The same article moves only the
// difference; another article gets the old units back and gives the new ones.
dv::Result<LineStock> moveLineStock(QSqlDatabase db, const QString& oldCode, double oldTaken,
                                    const QString& code, double units);

// The seller's warning when a sale leaves an article at its minimum.
void showMinimumStockWarning();

}  // namespace dunvar
