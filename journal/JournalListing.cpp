/*
 * Serves journal lines to a view as a read-only table model that loads lazily. refresh runs one
 * query for the IDs of the matching rows in the source's order, and the row count follows that ID
 * list; cell values are read only when a row is painted, one page of IDs at a time, and kept in a
 * cache keyed by ID. setSource swaps the query and empties the model, so nothing is listed until
 * refresh runs. appendRow, rowStored and removeRowAt keep the list and cache in step after a write
 * without querying again.
 */
#include "journal/JournalListing.h"

#include <QSqlError>
#include <QSqlQuery>

#include "platform/Money.h"
#include "platform/Spanish.h"
#include "shell/Configuracion.h"

namespace dunvar {

namespace {
// Rows fetched per query, counted from a multiple of this size.
constexpr int kPage = 128;
// Beyond this many cached rows the cache starts again: a user scrolling
// through a whole year keeps only what is near.
constexpr int kCacheLimit = 8 * 1024;
}  // namespace

JournalListing::JournalListing(std::function<QSqlDatabase()> connection, QObject* parent)
    : QAbstractTableModel(parent), connection_(std::move(connection)) {}

void JournalListing::setSource(const Source& source) {
    beginResetModel();
    source_ = source;
    ids_.clear();
    cache_.clear();
    endResetModel();
}

bool JournalListing::refresh() {
    beginResetModel();
    ids_.clear();
    cache_.clear();
    error_.clear();
    bool ok = false;
    // The table name is pasted into the SQL, so it is checked first; where and orderBy are
    // appended as given and the parameters bound by position.
    if (!isJournalTableName(source_.table)) {
        error_ = QStringLiteral("Ejercicio no valido: ") + source_.table;
    } else {
        // connection_ is called on every query, so the current database is used.
        QSqlQuery q(connection_());
        q.setForwardOnly(true);
        const QString sql =
            QStringLiteral("SELECT ID FROM %1%2%3").arg(source_.table, source_.where, source_.orderBy);
        if (q.prepare(sql)) {
            for (int i = 0; i < source_.params.size(); ++i) q.bindValue(i, source_.params.at(i));
            ok = q.exec();
        }
        if (ok) {
            while (q.next()) ids_.append(q.value(0).toLongLong());
        } else {
            // On failure the ID list stays empty, the view shows no row and error_ keeps the
            // driver's text.
            error_ = q.lastError().text();
        }
    }
    endResetModel();
    return ok;
}

int JournalListing::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(ids_.size());
}
int JournalListing::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(source_.columns.size());
}

QVariant JournalListing::headerData(int section, Qt::Orientation o, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (o == Qt::Vertical) return section + 1;
    if (section < 0 || section >= source_.columns.size()) return {};
    return source_.columns.at(section).caption;
}

qint64 JournalListing::idAt(int row) const {
    // Out of range gives -1, which rowValues treats as no row.
    return row >= 0 && row < ids_.size() ? ids_.at(row) : -1;
}

int JournalListing::rowOfId(qint64 id) const {
    return int(ids_.indexOf(id));
}

int JournalListing::columnOf(const QString& name) const {
    for (int i = 0; i < source_.columns.size(); ++i) {
        // Names match ignoring case, e.g. "debe" finds the Debe column.
        if (source_.columns.at(i).name.compare(name, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

void JournalListing::fetchPage(int row) const {
    // Over the limit the whole cache is dropped before the page is read, so the page asked for is
    // always fetched again.
    if (cache_.size() > kCacheLimit) cache_.clear();
    // E.g. row 300 reads the page of rows 256 to 383, cut short at the end of the list.
    const int first = row - row % kPage;
    const int last = qMin(int(ids_.size()), first + kPage);
    QStringList marks;
    QVariantList params;
    for (int r = first; r < last; ++r) {
        // Cached rows are skipped; when the whole page is cached no query runs.
        if (cache_.contains(ids_.at(r))) continue;
        marks << QStringLiteral("?");
        params << ids_.at(r);
    }
    if (params.isEmpty()) return;
    QStringList expressions;
    for (const Column& c : source_.columns)
        expressions << (c.expression.isEmpty() ? QStringLiteral("NULL") : c.expression);
    QSqlQuery q(connection_());
    q.setForwardOnly(true);
    const QString sql = QStringLiteral("SELECT ID, %1 FROM %2 WHERE ID IN (%3)")
                            .arg(expressions.join(QStringLiteral(", ")), source_.table,
                                 marks.join(QLatin1Char(',')));
    if (!q.prepare(sql)) return;
    for (int i = 0; i < params.size(); ++i) q.bindValue(i, params.at(i));
    if (!q.exec()) return;
    const int n = int(source_.columns.size());
    while (q.next()) {
        QVector<QVariant> values(n);
        // Position 0 is the ID, so column c is at c + 1.
        for (int c = 0; c < n; ++c) values[c] = q.value(c + 1);
        // A row deleted since refresh returns nothing, so it stays uncached and rowValues gives
        // null for it.
        cache_.insert(q.value(0).toLongLong(), values);
    }
}

const QVector<QVariant>* JournalListing::rowValues(int row) const {
    const qint64 id = idAt(row);
    if (id < 0) return nullptr;
    auto it = cache_.constFind(id);
    if (it == cache_.constEnd()) {
        fetchPage(row);
        it = cache_.constFind(id);
        if (it == cache_.constEnd()) return nullptr;
    }
    return &it.value();
}

QVariant JournalListing::value(int row, const QString& column) const {
    const int c = columnOf(column);
    const QVector<QVariant>* values = rowValues(row);
    if (!values || c < 0) return {};
    return values->at(c);
}

QString JournalListing::formatValue(const QVariant& v, Format format) {
    if (v.isNull() || !v.isValid()) return QString();
    switch (format) {
        case Format::Amount:
            // Amounts always show two decimals; NULL shows an empty cell.
            return dv::Money::fromVariant(v).toString(2);
        case Format::Date: {
            const auto d = dv::parseDate(v.toString());
            return d ? dv::formatDate(*d) : v.toString();
        }
        case Format::Text:
            break;
    }
    return v.toString();
}

QString JournalListing::displayText(int row, int column) const {
    const QVector<QVariant>* values = rowValues(row);
    if (!values || column < 0 || column >= values->size()) return {};
    return formatValue(values->at(column), source_.columns.at(column).format);
}

QVariant JournalListing::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole) return displayText(index.row(), index.column());
    if (role == Qt::TextAlignmentRole) {
        const Format f = source_.columns.at(index.column()).format;
        // Amount columns and the first column are right-aligned; others take the view's default.
        if (f == Format::Amount || index.column() == 0)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

void JournalListing::appendRow(qint64 id) {
    const int row = int(ids_.size());
    // The new row goes last whatever the sort order; its values load when painted.
    beginInsertRows({}, row, row);
    ids_.append(id);
    endInsertRows();
}

void JournalListing::rowStored(qint64 id) {
    // Dropping the cached values makes the next paint read the stored line again.
    cache_.remove(id);
    const int row = rowOfId(id);
    if (row >= 0) emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void JournalListing::removeRowAt(int row) {
    if (row < 0 || row >= ids_.size()) return;
    beginRemoveRows({}, row, row);
    // The cache entry is removed while the ID is still at that row.
    cache_.remove(ids_.at(row));
    ids_.remove(row);
    endRemoveRows();
}

}  // namespace dunvar

namespace dunvar {

namespace {
JournalListing::Source lines(const QString& table, const QString& debe, const QString& haber,
                             const QString& orderBy) {
    using F = JournalListing::Format;
    JournalListing::Source s;
    s.table = table;
    // Saldo is each line's credit minus debit; the last column has no expression, so it reads NULL
    // and shows an empty cell.
    s.columns = {{QStringLiteral("Asiento"), QStringLiteral("Asiento"), QStringLiteral("Asiento"), F::Text},
                 {QStringLiteral("Fecha"), QStringLiteral("Fecha"), QStringLiteral("Fecha"), F::Date},
                 {QStringLiteral("Cuenta"), QStringLiteral("Cuenta"), QStringLiteral("Cuenta"), F::Text},
                 {QStringLiteral("Descripcion"), QStringLiteral("Descripcion"), QStringLiteral("Descripcion"),
                  F::Text},
                 {QStringLiteral("Debe"), debe, QStringLiteral("Debe"), F::Amount},
                 {QStringLiteral("Haber"), haber, QStringLiteral("Haber"), F::Amount},
                 {QStringLiteral("SALDO"), QStringLiteral("(Haber - Debe)"), QStringLiteral("Saldo"), F::Amount},
                 {QString(), QString(), QString(), F::Amount}};
    s.orderBy = orderBy;
    return s;
}
}  // namespace

JournalListing::Source journalSource(const QString& journalTable, bool byAccountToo) {
    // byAccountToo adds the account as a third sort key within equal entry and date.
    return lines(journalTable, QStringLiteral("Debe"), QStringLiteral("Haber"),
                 byAccountToo ? QStringLiteral(" ORDER BY Asiento, Fecha, Cuenta")
                              : QStringLiteral(" ORDER BY Asiento, Fecha"));
}

JournalListing::Source listingPanelSource(const QString& journalTable) {
    // A CASE without ELSE gives NULL for a side that is not positive, so the panel shows a blank
    // cell there instead of 0.00.
    return lines(journalTable, QStringLiteral("CASE WHEN Debe > 0 THEN Debe END"),
                 QStringLiteral("CASE WHEN Haber > 0 THEN Haber END"),
                 QStringLiteral(" ORDER BY Asiento, Fecha, Cuenta"));
}

}  // namespace dunvar
