/*
 * Holds the rows of one SQL query in memory and offers them to a grid through DataGridModel, with
 * a current row that the grid and the code move together. refresh reads every row as plain values,
 * and the same columns are diffed so the grid only hears of changed rows. Edits go into the
 * in-memory row; update writes it back with an INSERT or an UPDATE matched on the table's key, and
 * cancelUpdate undoes it. The syncing_ and refreshing_ flags keep the view's current-row signal
 * from calling back into moveTo while the control itself is moving the view.
 */
#include "platform/DataControl.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QTableView>

#include "platform/Database.h"
#include "platform/Spanish.h"

namespace dv {

DataGridModel::DataGridModel(DataControl* control) : QAbstractTableModel(control), control_(control) {}

// A flat table: only the root has rows and columns.
int DataGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : control_->recordCount();
}
int DataGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : control_->columnCount();
}
QVariant DataGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    // Display goes through formatters and Spanish number and date text; Edit gives the stored
    // value; numbers are right-aligned.
    if (role == Qt::DisplayRole) return control_->displayText(index.row(), index.column());
    if (role == Qt::EditRole) return control_->valueAt(index.row(), index.column());
    if (role == Qt::TextAlignmentRole) {
        const QVariant v = control_->valueAt(index.row(), index.column());
        const auto t = v.typeId();
        if (t == QMetaType::Double || t == QMetaType::Int || t == QMetaType::LongLong)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}
QVariant DataGridModel::headerData(int section, Qt::Orientation o, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (o == Qt::Horizontal) return control_->columnCaption(section);
    // Rows are numbered from 1 in the vertical header.
    return section + 1;
}
void DataGridModel::reset() {
    beginResetModel();
    endResetModel();
}
namespace {
// Equal values of another type (1 and 1.0) show apart, so a row whose value
// changed type has changed.
bool sameRow(const QVariantList& a, const QVariantList& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a.at(i).typeId() != b.at(i).typeId() || a.at(i).isNull() != b.at(i).isNull() ||
            a.at(i) != b.at(i))
            return false;
    }
    return true;
}
}  // namespace

// Rows are removed first, then the shared rows are compared, then new rows appended, so each
// signal names indexes that exist at that moment. With 5 rows and 3 fresh ones, rows 3 and 4 are
// removed and rows 0 to 2 compared; with 3 rows and 5 fresh ones, rows 3 and 4 are inserted last.
void DataGridModel::replaceRows(QVector<QVariantList>& rows, QVector<QVariantList>&& fresh) {
    const int kept = int(qMin(rows.size(), fresh.size()));
    if (fresh.size() < rows.size()) {
        beginRemoveRows(QModelIndex(), kept, int(rows.size()) - 1);
        rows.resize(kept);
        endRemoveRows();
    }
    int first = -1;
    int last = -1;
    for (int r = 0; r < kept; ++r) {
        if (sameRow(rows.at(r), fresh.at(r))) continue;
        rows[r] = std::move(fresh[r]);
        if (first < 0) first = r;
        last = r;
    }
    // One signal spans the first to the last changed row, including unchanged rows between them.
    if (first >= 0) emit dataChanged(index(first, 0), index(last, columnCount() - 1));
    if (fresh.size() > kept) {
        beginInsertRows(QModelIndex(), kept, int(fresh.size()) - 1);
        for (int r = kept; r < fresh.size(); ++r) rows.append(std::move(fresh[r]));
        endInsertRows();
    }
}
void DataGridModel::rowChanged(int row) {
    if (row < 0 || row >= rowCount()) return;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

DataControl::DataControl(QObject* parent) : QObject(parent), model_(new DataGridModel(this)) {}

void DataControl::setConnection(std::function<QSqlDatabase()> connection) {
    // The function is called on every db(), so the database is chosen when it is used.
    connection_ = std::move(connection);
}

void DataControl::setRecordSource(const QString& sql, const QVariantList& params) {
    sql_ = sql;
    params_ = params;
}

void DataControl::setUpdateTable(const QString& table) {
    table_ = table;
}

QSqlDatabase DataControl::db() const {
    return connection_ ? connection_() : QSqlDatabase();
}

bool DataControl::refresh() {
    error_.clear();
    // Any pending edit or new row is dropped without being written.
    editMode_ = EditMode::None;
    // Plain value rows: a QSqlRecord per row would copy every field's name
    // and type for each of a year's rows.
    QVector<QVariantList> rows;
    QStringList names;
    QSqlRecord shape;
    QSqlDatabase d = db();
    bool ok = false;
    // No open database leaves the rows empty with an error; an empty record source leaves them
    // empty with no error, and the call returns false.
    if (!d.isValid() || !d.isOpen()) {
        error_ = QStringLiteral("No hay ninguna base de datos abierta");
    } else if (!sql_.isEmpty()) {
        QSqlQuery q(d);
        // Forward-only, as every row is copied out in one pass.
        q.setForwardOnly(true);
        ok = runQuery(d, q, sql_, params_);
        if (ok) {
            shape = q.record();
            const int n = shape.count();
            for (int i = 0; i < n; ++i) names << shape.fieldName(i);
            while (q.next()) {
                QVariantList row;
                row.reserve(n);
                for (int i = 0; i < n; ++i) row << q.value(i);
                rows.append(std::move(row));
            }
        } else {
            error_ = q.lastError().text();
        }
    }
    // A failed read has no columns; when the last read had none either, the rows are diffed as
    // well.
    if (names == names_) {
        // The same columns: the grid is told which rows changed rather than
        // given a new model, so a document's line list that gained a line
        // does not lay out its headers and every row again.
        shape_ = shape;
        // A view whose current row goes asks to move there: the refresh
        // makes the first row current afterwards anyway.
        refreshing_ = true;
        model_->replaceRows(rows_, std::move(rows));
        refreshing_ = false;
    } else {
        rows_ = std::move(rows);
        names_ = std::move(names);
        shape_ = shape;
        // Lower-case names are kept for the caption and formatter lookups, which are keyed in
        // lower case.
        lowerNames_.clear();
        for (const QString& n : names_) lowerNames_ << n.toLower();
        model_->reset();
    }
    // The first row becomes current, or -1 when there are none.
    current_ = rows_.isEmpty() ? -1 : 0;
    if (view_ && current_ >= 0) {
        syncing_ = true;
        view_->setCurrentIndex(model_->index(current_, 0));
        syncing_ = false;
    }
    emit refreshed();
    emit currentChanged(current_);
    return ok;
}

bool DataControl::moveTo(int row) {
    // Moves asked for while rows are replaced are refused; the refresh places the current row
    // itself.
    if (refreshing_) return false;
    if (rows_.isEmpty()) {
        current_ = -1;
        return false;
    }
    // A pending edit is cancelled before the bounds check, so even an invalid move discards it.
    if (editMode_ != EditMode::None) cancelUpdate();
    if (row < 0 || row >= rows_.size()) return false;
    current_ = row;
    if (view_ && !syncing_) {
        syncing_ = true;
        // The view keeps its current column.
        view_->setCurrentIndex(model_->index(row, qMax(0, view_->currentIndex().column())));
        view_->scrollTo(model_->index(row, 0));
        syncing_ = false;
    }
    emit currentChanged(current_);
    return true;
}
bool DataControl::moveFirst() {
    return moveTo(0);
}
bool DataControl::moveLast() {
    // On an empty control this is moveTo(-1), which takes the empty-rows path and leaves -1.
    return moveTo(rows_.size() - 1);
}
bool DataControl::moveNext() {
    if (current_ + 1 >= rows_.size()) {
        current_ = rows_.size();  // EOF, as the original control
        return false;
    }
    return moveTo(current_ + 1);
}
bool DataControl::movePrevious() {
    if (current_ - 1 < 0) {
        // Before the first row, the matching counterpart of the EOF position.
        current_ = -1;
        return false;
    }
    return moveTo(current_ - 1);
}

bool DataControl::find(const QString& column, const QVariant& value) {
    const int c = columnIndex(column);
    if (c < 0) return false;
    for (int r = 0; r < rows_.size(); ++r) {
        // Values are compared as text, and the first matching row becomes current.
        if (rows_[r].value(c).toString() == value.toString()) return moveTo(r);
    }
    return false;
}

int DataControl::columnIndex(const QString& name) const {
    for (int i = 0; i < names_.size(); ++i) {
        // Column names match without regard to case.
        if (names_.at(i).compare(name, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

QVariant DataControl::field(int position) const {
    // BOF, EOF and unknown columns give an invalid value.
    if (current_ < 0 || current_ >= rows_.size() || position < 0 || position >= names_.size()) return {};
    return rows_[current_].value(position);
}
QVariant DataControl::field(const QString& name) const {
    return field(columnIndex(name));
}

QVariant DataControl::valueAt(int row, int column) const {
    if (row < 0 || row >= rows_.size()) return {};
    return rows_[row].value(column);
}

QSqlRecord DataControl::recordAt(int row) const {
    if (row < 0 || row >= rows_.size()) return {};
    // The read's record supplies the field names and types; only the values are this row's.
    QSqlRecord record = shape_;
    for (int i = 0; i < record.count(); ++i) record.setValue(i, rows_[row].value(i));
    return record;
}

void DataControl::setField(int position, const QVariant& value) {
    if (current_ < 0 || current_ >= rows_.size() || position < 0 || position >= names_.size()) return;
    if (editMode_ == EditMode::None) {
        // The first change keeps the row as it was read, for cancelUpdate and for finding the row
        // in update; a new row stays Adding.
        original_ = rows_[current_];
        editMode_ = EditMode::Editing;
    }
    rows_[current_][position] = value;
    model_->rowChanged(current_);
}
void DataControl::setField(const QString& name, const QVariant& value) {
    setField(columnIndex(name), value);
}

void DataControl::addNew() {
    if (editMode_ != EditMode::None) cancelUpdate();
    const int row = rows_.size();
    model_->beginInsert(row);
    // A new row holds one null value per column and has nothing to go back to.
    rows_.append(QVariantList(names_.size()));
    model_->endInsert();
    current_ = row;
    original_.clear();
    editMode_ = EditMode::Adding;
    if (view_) {
        syncing_ = true;
        view_->setCurrentIndex(model_->index(row, 0));
        syncing_ = false;
    }
    emit currentChanged(current_);
}

QStringList DataControl::keyColumns() {
    QStringList keys;
    // A key that cannot be read leaves the row matched on every stored
    // column as it was read, as a table without a key is: still that row.
    const auto rows = sqlRecords(
        db(), QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk"), {table_});
    for (const auto& r : rows.valueOr({})) keys << r.value(0).toString();
    return keys;
}

QString DataControl::rowMatch(const QVariantList& rec, const QStringList& tableCols, QVariantList* params) {
    // The key identifies the row; a table without one is matched on every
    // stored column of the row as it was read.
    QStringList keys = keyColumns();
    if (keys.isEmpty()) {
        for (const QString& n : names_) {
            if (knownName(n, tableCols)) keys << n;
        }
    }
    QStringList where;
    for (const QString& k : keys) {
        const QVariant v = rec.value(columnIndex(k));
        // A null key value needs IS NULL, as =? never matches null. A key ID of 3 adds "ID"=? with
        // the parameter 3.
        if (v.isNull()) {
            where << QLatin1Char('"') + k + QStringLiteral("\" IS NULL");
        } else {
            where << QLatin1Char('"') + k + QStringLiteral("\"=?");
            *params << v;
        }
    }
    return where.join(QStringLiteral(" AND "));
}

bool DataControl::update() {
    error_.clear();
    if (editMode_ == EditMode::None) return true;
    if (table_.isEmpty() || current_ < 0) {
        error_ = QStringLiteral("Sin tabla de destino");
        return false;
    }
    // Only columns the table stores are written; their names come from the table's own spelling.
    const QStringList tableCols = tableColumns(db(), table_);
    const QVariantList& rec = rows_[current_];
    QStringList names;
    QVariantList values;
    for (int i = 0; i < names_.size(); ++i) {
        const QString& n = names_.at(i);
        const auto known = knownName(n, tableCols);
        if (!known) continue;  // computed columns of the record source
        names << QLatin1Char('"') + *known + QLatin1Char('"');
        values << rec.value(i);
    }
    const QString quotedTable = QLatin1Char('"') + table_ + QLatin1Char('"');
    SqlResult r;
    if (editMode_ == EditMode::Adding) {
        QStringList marks;
        // One placeholder per written column, values in the same order.
        for (int i = 0; i < names.size(); ++i) marks << QStringLiteral("?");
        r = sqlExec(db(),
                    QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(quotedTable, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                    values);
        if (r.ok) {
            // Read back what the database filled in (counters, defaults). The
            // row is stored either way: one that cannot be read back keeps
            // what was typed rather than failing a write that took place.
            if (r.lastInsertId.isValid()) {
                const auto back =
                    sqlRecords(db(), QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(quotedTable),
                               {r.lastInsertId});
                if (back && !back->isEmpty()) {
                    for (int i = 0; i < names_.size(); ++i) {
                        // Values are matched by column name into the row's own positions.
                        const int j = back->first().indexOf(names_.at(i));
                        if (j >= 0) rows_[current_][i] = back->first().value(j);
                    }
                }
            }
        }
    } else {
        QStringList sets;
        for (const QString& n : names) sets << n + QStringLiteral("=?");
        QVariantList params = values;
        // The row is found by its values as read, so an edited key still finds it; the match
        // parameters follow the SET values, in placeholder order.
        const QString where = rowMatch(original_, tableCols, &params);
        r = sqlExec(db(),
                    QStringLiteral("UPDATE %1 SET %2 WHERE rowid = (SELECT rowid FROM %1 WHERE %3 LIMIT 1)")
                        .arg(quotedTable, sets.join(QLatin1Char(',')), where),
                    params);
        if (r.ok && r.rowsAffected == 0) {
            r.ok = false;
            r.error = QStringLiteral("El registro ya no existe");
        }
    }
    if (!r.ok) {
        error_ = r.error;
        return false;
    }
    // Only a successful write ends the edit; a failed one stays editable with error_ set.
    editMode_ = EditMode::None;
    model_->rowChanged(current_);
    return true;
}

void DataControl::cancelUpdate() {
    if (editMode_ == EditMode::Adding) {
        const int row = current_;
        editMode_ = EditMode::None;
        model_->beginRemove(row);
        rows_.remove(row);
        model_->endRemove();
        // The current row stays at the same position, or moves to the last row when the removed
        // one was last.
        current_ = rows_.isEmpty() ? -1 : qMin(row, rows_.size() - 1);
        emit currentChanged(current_);
    } else if (editMode_ == EditMode::Editing) {
        editMode_ = EditMode::None;
        rows_[current_] = original_;
        model_->rowChanged(current_);
        emit currentChanged(current_);
    }
}

bool DataControl::deleteCurrent() {
    error_.clear();
    if (current_ < 0 || current_ >= rows_.size() || table_.isEmpty()) return false;
    // A pending edit is undone first, so the row is matched on its stored values.
    if (editMode_ != EditMode::None) cancelUpdate();
    const QStringList tableCols = tableColumns(db(), table_);
    const QVariantList& rec = rows_[current_];
    QVariantList params;
    const QString where = rowMatch(rec, tableCols, &params);
    const QString quotedTable = QLatin1Char('"') + table_ + QLatin1Char('"');
    const SqlResult r =
        sqlExec(db(),
                QStringLiteral("DELETE FROM %1 WHERE rowid = (SELECT rowid FROM %1 WHERE %2 LIMIT 1)")
                    .arg(quotedTable, where),
                params);
    if (!r.ok) {
        error_ = r.error;
        return false;
    }
    const int row = current_;
    model_->beginRemove(row);
    rows_.remove(row);
    model_->endRemove();
    // The original control stays on the deleted row's position.
    current_ = rows_.isEmpty() ? -1 : qMin(row, rows_.size() - 1);
    if (view_ && current_ >= 0) {
        syncing_ = true;
        view_->setCurrentIndex(model_->index(current_, 0));
        syncing_ = false;
    }
    emit currentChanged(current_);
    return true;
}

void DataControl::bindView(QTableView* view) {
    view_ = view;
    view->setModel(model_);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    // One whole row at a time is selected; cells are not edited in the grid.
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->setDefaultSectionSize(20);
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& cur, const QModelIndex&) {
                // Changes the control made itself, and moves to the row already current, are
                // ignored.
                if (syncing_ || !cur.isValid() || cur.row() == current_) return;
                syncing_ = true;
                moveTo(cur.row());
                syncing_ = false;
            });
    connect(model_, &QAbstractItemModel::modelReset, view, [this, view]() {
        // A new model reset replaces the selection model's rows, not the model.
        Q_UNUSED(view);
    });
}

void DataControl::setColumnFormatter(const QString& column, std::function<QString(const QVariant&)> f) {
    // Formatters and captions are keyed in lower case, so the column name's case does not matter.
    formatters_.insert(column.toLower(), std::move(f));
}

void DataControl::setColumnCaption(const QString& column, const QString& caption) {
    captions_.insert(column.toLower(), caption);
}

QString DataControl::columnCaption(int column) const {
    if (column < 0 || column >= names_.size()) return QString();
    // A column with no caption shows its name.
    return captions_.value(lowerNames_.at(column), names_.at(column));
}

QString DataControl::displayText(int row, int column) const {
    const QVariant v = valueAt(row, column);
    if (v.isNull()) return QString();
    // A column formatter is tried before the number and date texts.
    auto it = formatters_.find(lowerNames_.value(column));
    if (it != formatters_.end()) return (*it)(v);
    if (v.typeId() == QMetaType::Double) return toSpanishText(v.toDouble());
    const QString s = v.toString();
    // Text shaped as four characters, a dash, two, a dash and two is shown as a date when it
    // parses; otherwise it shows as stored.
    if (s.size() == 10 && s.at(4) == QLatin1Char('-') && s.at(7) == QLatin1Char('-')) {
        if (auto d = parseDate(s)) return formatDate(*d);
    }
    return s;
}

}  // namespace dv
