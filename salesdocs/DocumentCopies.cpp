/*
 * Copies sales documents inside one unit of work. There are two paths: duplicating one document as
 * a new one of the same kind, and converting several documents into one of another kind. Both
 * paths check that every source exists, insert a new header under the target kind's next number
 * with header fields taken from a source, and then copy the lines. Conversion puts a separator
 * line before each source's lines and numbers every line from one counter. Only conversion with
 * stock control takes stock. A missing source fails as SourceMissing with the number as its
 * detail, which missingSource() reads back.
 */
#include "salesdocs/DocumentCopies.h"

#include "masterdata/Stock.h"
#include "platform/Database.h"
#include "platform/Spanish.h"
#include "salesdocs/DocumentLines.h"
#include "salesdocs/SalesDocuments.h"

namespace dunvar {

namespace {

// Table names cannot be bound, so they go into the SQL text as double-quoted identifiers.
QString quoted(const QString& table) {
    return QLatin1Char('"') + table + QLatin1Char('"');
}

const QString kNotCopied = QStringLiteral("No se ha podido copiar el documento");

// Every copy failure shows the same message and carries the underlying error as its cause.
dv::Outcome failed(const QString& error) {
    return dv::Outcome::failure(kNotCopied, error);
}

// Writes the new header of kind `to` under its next number with the header
// fields of document `from` of kind `source`; returns the number.
dv::Result<qint64> insertHeaderFrom(QSqlDatabase db, const DocumentKind& source, qint64 from,
                                    const DocumentKind& to, const QString& fiscalYear, const QDate& today) {
    // The number is taken inside the caller's unit, just before the header that uses it is
    // written.
    const auto next = nextDocumentNumber(db, to, fiscalYear, today);
    if (!next) return failed(dv::cause(next.outcome()));
    const qint64 number = *next;
    // Client, type, work, payment and remarks come straight from the source row. Only the number
    // and today's ISO date are new.
    const auto r = dv::sqlExec(
        db,
        QStringLiteral(
            "INSERT INTO %1 (COD_FACTV, FECHA, CLIENTE, TIPO, OBRA_FACTV, FORMA_PAGO, OBSER) "
            "SELECT ?, ?, CLIENTE, TIPO, OBRA_FACTV, FORMA_PAGO, OBSER FROM %2 WHERE COD_FACTV = ?")
            .arg(quoted(to.headerTable), quoted(source.headerTable)),
        {number, dv::isoDate(today), from});
    // ok with zero rows means the SELECT found no source header. This is reported as a failure
    // too.
    if (!r.ok || r.rowsAffected != 1)
        return failed(r.ok ? QStringLiteral("No se ha podido grabar la cabecera") : r.error);
    return number;
}

// Copies the lines of document `from` under `number`, in line order. With a
// counter the lines are numbered on from it (and it moves on); without one
// they keep their own line numbers. With takeStock each new line takes from
// stock what its source line had not taken (a budget's lines took nothing, a
// delivery note's took their units), and keeps what it took.
dv::Outcome copyLines(QSqlDatabase db, const DocumentKind& source, qint64 from, const DocumentKind& to,
                      qint64 number, int* counter, bool takeStock) {
    // Lines are read in NLINEA order, with ID breaking ties, so copies keep their order. The
    // positions matter: 0–7 are copied as they are, 8 is NLINEA and 9 is STOCK_TAKEN.
    const auto linesRead = dv::sqlRecords(
        db,
        QStringLiteral("SELECT REF, CONCEPTO, UNID, PREUNID, IVA, RETENCION, REQ, "
                       "GAR_ART, NLINEA, STOCK_TAKEN FROM %1 WHERE COD_ART = ? ORDER BY NLINEA, ID")
            .arg(quoted(source.lineTable)),
        {from});
    if (!linesRead) return failed(dv::cause(linesRead.outcome()));
    const QList<QSqlRecord>& lines = *linesRead;
    const QString insert = QStringLiteral(
                               "INSERT INTO %1 (COD_ART, REF, CONCEPTO, UNID, PREUNID, IVA, RETENCION, REQ, "
                               "GAR_ART, NLINEA, STOCK_TAKEN) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                               .arg(quoted(to.lineTable));
    for (const QSqlRecord& line : lines) {
        QVariantList values{number};
        for (int i = 0; i < 8; ++i) values << line.value(i);
        // With a counter at 2, three lines become 2, 3 and 4, and the counter is left at 5.
        values << (counter ? QVariant((*counter)++) : line.value(8));
        double taken = 0;
        if (takeStock && to.movesStock()) {
            // NULL units count as 0.
            const double units = line.value(2).isNull() ? 0.0 : line.value(2).toDouble();
            // A 5-unit line from a source that took 5 asks for 0 more. The same line from a source
            // that took nothing asks for 5. The new line records what was actually taken.
            const auto moved =
                moveLineStock(db, QString(), 0, line.value(0).toString(), units - takenBy(line, source));
            if (!moved) return failed(dv::cause(moved.outcome()));
            taken = moved->taken;
        }
        // When no stock is moved, the new line records 0 taken.
        values << taken;
        const auto r = dv::sqlExec(db, insert, values);
        if (!r.ok) return failed(r.error);
    }
    return {};
}

// The source number travels as text in the detail so missingSource() can parse it back.
dv::Outcome missing(qint64 source) {
    return dv::Outcome::failure(CopyRefusal::SourceMissing,
                                QStringLiteral("El documento %1 no existe").arg(source),
                                QString::number(source));
}

// Success when the source document is there to copy from.
dv::Outcome sourcePresent(QSqlDatabase db, const DocumentKind& kind, qint64 source) {
    const auto stored = documentStored(db, kind, source);
    if (!stored) return failed(dv::cause(stored.outcome()));
    // A failed read is a plain copy failure; only a successful read that finds nothing counts as
    // missing.
    return *stored ? dv::Outcome() : missing(source);
}

// Runs a copy in one unit and gives back the new number it wrote.
template <class Body>
CopyResult inCopyUnit(QSqlDatabase db, Body body) {
    // number is filled by the body once the header is written. When the unit fails, its outcome is
    // returned instead of the number.
    qint64 number = 0;
    const dv::Outcome done = dv::inTransaction(db, [&]() -> dv::Outcome { return body(number); });
    if (!done) return done;
    return number;
}

}  // namespace

qint64 missingSource(const CopyResult& result) {
    // Returns 0 for every other result, success included.
    return result.is(CopyRefusal::SourceMissing) ? result.outcome().detail().toLongLong() : 0;
}

CopyResult duplicateDocument(QSqlDatabase db, const DocumentKind& kind, qint64 source,
                             const QString& fiscalYear, const QDate& today) {
    return inCopyUnit(db, [&](qint64& number) -> dv::Outcome {
        // The existence check runs first, so an absent source is reported as SourceMissing and not
        // as a failed header insert.
        if (auto present = sourcePresent(db, kind, source); !present) return present;
        const auto header = insertHeaderFrom(db, kind, source, kind, fiscalYear, today);
        if (!header) return header.outcome();
        number = *header;
        // A null counter keeps each line's own number. false means no stock is moved.
        return copyLines(db, kind, source, kind, number, nullptr, false);
    });
}

// This is the word shown in conversion separators. Any other table gives an empty word, so the
// separator reads "---  12 ---".
QString conversionSourceWord(const QString& sourceHeaderTable) {
    if (sourceHeaderTable == QLatin1String("T_PRESUPUESTOS")) return QStringLiteral("PRESUPUESTO");
    if (sourceHeaderTable == QLatin1String("T_ALBARANES")) return QStringLiteral("ALBARAN");
    return QString();
}

CopyResult convertDocuments(QSqlDatabase db, const DocumentKind& from, const DocumentKind& to,
                            const QList<qint64>& sources, const QString& fiscalYear, const QDate& today,
                            bool stockControl) {
    // An empty list is refused before any unit of work starts.
    if (sources.isEmpty()) return dv::Outcome::failure(QStringLiteral("No hay documentos que convertir"));
    return inCopyUnit(db, [&](qint64& number) -> dv::Outcome {
        // All sources are checked before anything is written, so one missing source stops the
        // whole conversion.
        for (qint64 source : sources) {
            if (auto present = sourcePresent(db, from, source); !present) return present;
        }
        // The new header's client and other fields come from the last source in the list.
        const auto header = insertHeaderFrom(db, from, sources.last(), to, fiscalYear, today);
        if (!header) return header.outcome();
        number = *header;
        const QString word = conversionSourceWord(from.headerTable);
        // The separator is a line with a blank reference, the text as its concept, and zero units
        // and price.
        const QString separator =
            QStringLiteral(
                "INSERT INTO %1 (COD_ART, REF, CONCEPTO, UNID, PREUNID, IVA, RETENCION, REQ, "
                "GAR_ART, NLINEA, STOCK_TAKEN) VALUES (?, ' ', ?, 0, 0, 16, 0, 0, '', ?, 0)")
                .arg(quoted(to.lineTable));
        int counter = 1;
        for (qint64 source : sources) {
            const auto r = dv::sqlExec(
                db, separator, {number, QStringLiteral("--- %1 %2 ---").arg(word).arg(source), counter++});
            if (!r.ok) return failed(r.error);
            // stockControl alone decides whether the converted lines take stock.
            if (dv::Outcome copied = copyLines(db, from, source, to, number, &counter, stockControl); !copied)
                return copied;
        }
        return {};
    });
}

}  // namespace dunvar
