#include "masterdata/Stock.h"

#include "platform/Database.h"
#include "platform/Dialogs.h"

namespace dunvar {

namespace {

// The article a line's code names. Codes are matched without regard to case,
// as a line stores its code in capitals whatever the article's spelling; an
// article spelled exactly as the code wins over one differing in case.
const QString kArticle = QStringLiteral(
    "rowid = (SELECT rowid FROM T_Almacen WHERE COD_ART = ? COLLATE NOCASE "
    "ORDER BY COD_ART = ? DESC LIMIT 1)");

}  // namespace

// The tiny rounding keeps binary fractions from piling up over many movements.
dv::Result<bool> takeArticleStock(QSqlDatabase db, const QString& code, double units) {
    const auto r = dv::sqlExec(
        db,
        QStringLiteral("UPDATE T_Almacen SET STK_ART = ROUND(COALESCE(STK_ART, 0) - ?, 6) WHERE ") + kArticle,
        {units, code, code});
    if (!r.ok) return dv::Result<bool>::failure(r.error, r.error);
    return r.rowsAffected > 0;
}

// Only decides whether the warning is shown: a failed read leaves it unshown
// rather than undo a movement already made.
bool atMinimumStock(QSqlDatabase db, const QString& code) {
    const auto v = dv::sqlValue(
        db, QStringLiteral("SELECT STK_ART <= STKM_ART FROM T_Almacen WHERE ") + kArticle, {code, code});
    return v && v.value() && !v.value()->isNull() && v.value()->toInt() == 1;
}

dv::Result<LineStock> moveLineStock(QSqlDatabase db, const QString& oldCode, double oldTaken,
                                    const QString& code, double units) {
    LineStock after;
    // Takes units of an article; what the line holds taken of it afterwards.
    auto take = [&](const QString& article, double move, double holding) -> dv::Outcome {
        if (article.isEmpty() || move == 0) {
            after.taken = article.isEmpty() ? 0 : holding;
            return {};
        }
        const auto found = takeArticleStock(db, article, move);
        if (!found) return found.outcome();
        after.taken = *found ? holding : 0;
        if (*found) after.atMinimum = atMinimumStock(db, article);
        return {};
    };
    dv::Outcome o;
    if (!oldCode.isEmpty() && oldCode.compare(code, Qt::CaseInsensitive) == 0) {
        o = take(code, units - oldTaken, units);
    } else {
        if (!oldCode.isEmpty() && oldTaken != 0) {
            const auto back = takeArticleStock(db, oldCode, -oldTaken);
            if (!back) return back.outcome();
        }
        o = take(code, units, units);
    }
    if (!o) return o;
    return after;
}

void showMinimumStockWarning() {
    dv::msgBox(QStringLiteral("El stock de este producto ha alcanzado su minimo."), dv::MsgButtons::Ok,
               dv::MsgIcon::Information, QStringLiteral("Stock minimo"));
}

}  // namespace dunvar
