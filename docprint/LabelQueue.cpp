/*
 * Reads and changes the price-label queue table through the database helpers. Each write runs one
 * statement and turns a failed result into an outcome carrying the window's Spanish message plus
 * the driver's error. Reading walks the rows of kLabelQueueSource into PriceLabel values. No state
 * is kept between calls; every function works on the connection it is given.
 */
#include "docprint/LabelQueue.h"

#include <QRegularExpression>

#include "platform/Database.h"
#include "platform/RowReader.h"

namespace dunvar {

namespace {

// Shared by the three writes: a successful result gives an empty outcome, and a failed one gives
// the message with the result's error as its cause.
dv::Outcome written(const dv::SqlResult& r, const QString& message) {
    return r.ok ? dv::Outcome() : dv::Outcome::failure(message, r.error);
}

}  // namespace

std::optional<int> parseLabelUnits(const QString& text) {
    // Accepts up to six digits with an optional plus sign and blanks around them, so a minus sign,
    // a fraction or an empty text gives nothing; " 12 " gives 12.
    static const QRegularExpression whole(QStringLiteral("^\\s*\\+?\\d{1,6}\\s*$"));
    if (!whole.match(text).hasMatch()) return std::nullopt;
    return text.trimmed().toInt();
}

dv::Outcome queueLabel(QSqlDatabase db, const PriceLabel& label) {
    return written(
        dv::sqlExec(db,
                    QStringLiteral("INSERT INTO T_IMPETIQUETA (COD_IMP, DES_IMP, PVP1_IMP, UNI_IMP, "
                                   "OTRO_IMP) VALUES (?, ?, ?, ?, ?)"),
                    {label.code, label.description, label.price, label.units, label.other}),
        QStringLiteral("No se ha podido añadir la etiqueta a la cola de impresión."));
}

dv::Outcome deleteQueuedLabel(QSqlDatabase db, qint64 rowId) {
    return written(dv::sqlExec(db, QStringLiteral("DELETE FROM T_IMPETIQUETA WHERE rowid = ?"), {rowId}),
                   QStringLiteral("No se ha podido eliminar la etiqueta de la cola de impresión."));
}

dv::Outcome clearLabelQueue(QSqlDatabase db) {
    return written(dv::sqlExec(db, QStringLiteral("DELETE FROM T_IMPETIQUETA")),
                   QStringLiteral("No se ha podido vaciar la cola de impresión de etiquetas."));
}

dv::Result<QList<PriceLabel>> readLabelQueue(QSqlDatabase db) {
    QList<PriceLabel> queue;
    // Column 0 is the rowid, so the label's fields are read from column 1 on, and the units column
    // is narrowed to int.
    const dv::Outcome o = dv::eachRow(db, kLabelQueueSource, {}, [&queue](const dv::RowView& r) {
        queue.append({r.text(1), r.text(2), r.text(3), int(r.integer(4)), r.text(5)});
    });
    // A failure part way through drops the rows already collected.
    if (!o)
        return dv::Result<QList<PriceLabel>>::failure(
            QStringLiteral("No se puede leer la cola de impresión de etiquetas."), dv::cause(o));
    return queue;
}

}  // namespace dunvar
