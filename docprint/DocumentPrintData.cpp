/*
 * Reads one sales document from the company database into plain structs and adds up its lines.
 * loadPrintedDocument runs its queries in order: the header row, then the customer, then the
 * lines, then the serial numbers for invoices. Any failed query makes the whole load a failure,
 * while a missing header row is an empty success. The lines are indexed by ID as they are read, so
 * the serial rows fetched in one statement can be hung on their lines. lineSums derives each
 * line's money from its stored percentages, and sumsByVatRate and documentSums fold those per VAT
 * rate or for the whole document.
 */
#include "docprint/DocumentPrintData.h"

#include <QHash>
#include <QSqlRecord>
#include <algorithm>
#include <map>

#include "platform/Database.h"
#include "platform/Spanish.h"

namespace dunvar {

namespace {

// Table names go into the SQL text itself, since a placeholder cannot stand for a table; double
// quotes make the database read them as identifiers.
QString quoted(const QString& table) {
    return QLatin1Char('"') + table + QLatin1Char('"');
}

// A NULL value or an absent column gives an empty string.
QString text(const QSqlRecord& r, const char* column) {
    return r.value(QLatin1String(column)).toString();
}

}  // namespace

dv::Money PrintedLine::amount() const {
    // Example: 3 units at 2.5000 give 7.5000.
    return price().times(units());
}

// Every field is added, total included, so the sum of the line totals equals the total of the
// summed parts.
DocumentSums& DocumentSums::operator+=(const DocumentSums& o) {
    base += o.base;
    vat += o.vat;
    withholding += o.withholding;
    surcharge += o.surcharge;
    total += o.total;
    return *this;
}

DocumentSums lineSums(const PrintedLine& line) {
    DocumentSums s;
    s.base = line.amount();
    // Each percentage is taken of the base, and a NULL percentage reads as 0. Example: base 100
    // with IVA 21, RET 15 and REQ 5.2 gives total 100 + 21 + 5.2 − 15 = 111.2.
    s.vat = s.base.percent(line.iva.toDouble());
    s.withholding = s.base.percent(line.retencion.toDouble());
    s.surcharge = s.base.percent(line.req.toDouble());
    s.total = s.base + s.vat + s.surcharge - s.withholding;
    return s;
}

QList<RateSums> sumsByVatRate(const QList<PrintedLine>& lines) {
    // Keying a std::map by the rate groups equal rates and keeps them ascending. A NULL IVA reads
    // 0.0, so it joins the group of 0 % lines.
    std::map<double, DocumentSums> byRate;
    for (const PrintedLine& l : lines) byRate[l.iva.toDouble()] += lineSums(l);
    QList<RateSums> out;
    for (const auto& [rate, sums] : byRate) out.append({rate, sums});
    return out;
}

DocumentSums documentSums(const QList<PrintedLine>& lines) {
    DocumentSums s;
    for (const PrintedLine& l : lines) s += lineSums(l);
    return s;
}

dv::Result<std::optional<PrintedDocument>> loadPrintedDocument(QSqlDatabase db, const DocumentKind& kind,
                                                               qint64 number) {
    // Any part left unread would print a document that is not the stored one
    // (no customer, no serial numbers): a failed read prints nothing.
    using Loaded = dv::Result<std::optional<PrintedDocument>>;
    // The failure names the document number and carries the cause of the read that failed.
    auto unread = [number](const dv::Outcome& o) {
        return Loaded::failure(QStringLiteral("No se ha podido leer el documento %1").arg(number),
                               dv::cause(o));
    };
    const auto header = dv::sqlRecords(
        db,
        QStringLiteral("SELECT COD_FACTV, FECHA, CLIENTE, FORMA_PAGO, OBSER FROM %1 WHERE COD_FACTV = ?")
            .arg(quoted(kind.headerTable)),
        {number});
    if (!header) return unread(header.outcome());
    // No header row is a success holding nothing, which callers can tell apart from a failed read.
    if (header->isEmpty()) return std::optional<PrintedDocument>();
    const QSqlRecord& h = header->first();

    PrintedDocument doc;
    doc.kind = &kind;
    doc.number = number;
    // A date that does not parse leaves fecha invalid.
    if (const auto d = dv::parseDate(text(h, "FECHA"))) doc.fecha = *d;
    doc.formaPago = text(h, "FORMA_PAGO");
    doc.obser = text(h, "OBSER");

    const QVariant customer = h.value(QStringLiteral("CLIENTE"));
    // A NULL customer code skips the customer query. A code with no customer row also leaves the
    // customer empty, and that is not a failure.
    if (!customer.isNull()) {
        const auto rows = dv::sqlRecords(
            db,
            QStringLiteral(
                "SELECT NOMBRE, DNI, DOMICILIO, CP, POBLACION, RE FROM T_Clientes WHERE COD_CLI = ?"),
            {customer});
        if (!rows) return unread(rows.outcome());
        if (!rows->isEmpty()) {
            const QSqlRecord& c = rows->first();
            // RE is read as a number: any non-zero value means the customer pays the surcharge.
            doc.customer = PrintedCustomer{text(c, "NOMBRE"),    text(c, "DNI"),
                                           text(c, "DOMICILIO"), text(c, "CP"),
                                           text(c, "POBLACION"), c.value(QStringLiteral("RE")).toInt() != 0};
        }
    }

    // The lines are matched to the document through COD_ART, using the document's number, and come
    // back ordered by NLINEA and then ID.
    const auto lines =
        dv::sqlRecords(db,
                       QStringLiteral("SELECT ID, REF, CONCEPTO, UNID, PREUNID, IVA, RETENCION, REQ, "
                                      "GAR_ART FROM %1 WHERE COD_ART = ? ORDER BY NLINEA, ID")
                           .arg(quoted(kind.lineTable)),
                       {number});
    if (!lines) return unread(lines.outcome());
    QHash<qint64, qsizetype> lineIndex;
    for (const QSqlRecord& r : *lines) {
        PrintedLine l;
        // Columns are read by position, so the indexes 0 to 8 must follow the SELECT list's order
        // if that list changes.
        l.id = r.value(0).toLongLong();
        l.ref = r.value(1).toString();
        l.concepto = r.value(2).toString();
        l.unid = r.value(3);
        l.preunid = r.value(4);
        l.iva = r.value(5);
        l.retencion = r.value(6);
        l.req = r.value(7);
        l.garantia = r.value(8).toString();
        // The index is recorded before the append, so it equals the line's position. If two lines
        // share an ID, the later one gets the serials.
        lineIndex.insert(l.id, doc.lines.size());
        doc.lines.append(l);
    }

    // Serial numbers are sold on invoices only; one statement for the whole
    // document rather than one per line.
    if (kind.isInvoice() && !doc.lines.isEmpty()) {
        const auto serials = dv::sqlRecords(
            db, QStringLiteral("SELECT IDPER_NS, COD_NS FROM T_NSerie WHERE CPER_NS = ? ORDER BY ID_NS"),
            {number});
        if (!serials) return unread(serials.outcome());
        for (const QSqlRecord& s : *serials) {
            // IDPER_NS is matched against line IDs. A serial whose line is not among the
            // document's lines is dropped, and the rest keep their ID_NS order.
            const auto it = lineIndex.constFind(s.value(0).toLongLong());
            if (it != lineIndex.constEnd()) doc.lines[*it].serials << s.value(1).toString();
        }
    }
    return std::optional<PrintedDocument>(std::move(doc));
}

dv::Result<QList<qint64>> documentNumbersInRange(QSqlDatabase db, const DocumentKind& kind, qint64 first,
                                                 qint64 last) {
    QList<qint64> numbers;
    // A reversed range gives an empty list without querying.
    if (first > last) return numbers;
    const auto rows = dv::sqlRecords(
        db,
        QStringLiteral("SELECT COD_FACTV FROM %1 WHERE COD_FACTV BETWEEN ? AND ? ORDER BY COD_FACTV")
            .arg(quoted(kind.headerTable)),
        {first, last});
    // Here the failure keeps the failed read's detail text, not its cause.
    if (!rows)
        return dv::Outcome::failure(
            QStringLiteral("No se han podido leer los documentos del %1 al %2.").arg(first).arg(last),
            rows.outcome().detail());
    numbers.reserve(rows->size());
    for (const QSqlRecord& r : *rows) numbers << r.value(0).toLongLong();
    return numbers;
}

}  // namespace dunvar
