#pragma once
// The data control and its grid: a record source (an SQL statement with bound
// values), the rows it returned, a current row, fields by name and position,
// and add-new / update / cancel / delete / move, as the record and list
// windows expect of the original data control. A QTableView shows model().
//
// Rows are read in one go when the source is refreshed: the windows list a
// fiscal year or a table at a time, and a snapshot keeps the current row
// stable while the user edits.
#include <QAbstractTableModel>
#include <QHash>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

class QTableView;

namespace dv {

class DataControl;

class DataGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataGridModel(DataControl* control);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    void reset();
    // Makes `rows` (the control's) into `fresh`, telling the views which rows
    // went, changed or came.
    void replaceRows(QVector<QVariantList>& rows, QVector<QVariantList>&& fresh);
    void rowChanged(int row);
    void beginInsert(int row) { beginInsertRows(QModelIndex(), row, row); }
    void endInsert() { endInsertRows(); }
    void beginRemove(int row) { beginRemoveRows(QModelIndex(), row, row); }
    void endRemove() { endRemoveRows(); }

private:
    DataControl* control_;
};

class DataControl : public QObject {
    Q_OBJECT
public:
    explicit DataControl(QObject* parent = nullptr);

    // Where the rows come from. The connection is taken anew at each refresh,
    // so a control keeps working after the company's file was reopened.
    void setConnection(std::function<QSqlDatabase()> connection);
    void setRecordSource(const QString& sql, const QVariantList& params = {});
    QString recordSource() const { return sql_; }
    // The table that add-new, update and delete write to; its primary key (or
    // the row's original values when it has none) identifies the row.
    void setUpdateTable(const QString& table);
    QString updateTable() const { return table_; }

    // Runs the record source again; the current row becomes the first row.
    bool refresh();
    QString lastError() const { return error_; }

    int recordCount() const { return rows_.size(); }
    int currentRow() const { return current_; }  // -1 when empty or on EOF/BOF
    bool eof() const { return current_ >= rows_.size() || rows_.isEmpty(); }
    bool bof() const { return current_ < 0 || rows_.isEmpty(); }
    bool moveFirst();
    bool moveLast();
    bool moveNext();
    bool movePrevious();
    bool moveTo(int row);
    // Finds the first row (from the start) whose column equals the value.
    bool find(const QString& column, const QVariant& value);

    const QStringList& columns() const { return names_; }
    int columnCount() const { return int(names_.size()); }
    int columnIndex(const QString& name) const;  // case-blind, -1 if absent
    QVariant field(const QString& name) const;
    QVariant field(int position) const;
    QVariant valueAt(int row, int column) const;
    // A row's columns and values; empty for a row that is not there.
    QSqlRecord recordAt(int row) const;
    QSqlRecord currentRecord() const { return recordAt(current_); }
    void setField(const QString& name, const QVariant& value);
    void setField(int position, const QVariant& value);

    // Editing: addNew() starts a new row (not stored until update()), and any
    // setField on the current row is pending until update() or cancelUpdate().
    void addNew();
    bool editing() const { return editMode_ != EditMode::None; }
    bool isNewRow() const { return editMode_ == EditMode::Adding; }
    bool update();
    void cancelUpdate();
    bool deleteCurrent();

    DataGridModel* model() { return model_; }
    // Shows the grid's current row as the control's current row and back.
    void bindView(QTableView* view);
    // Optional display formatting per column (by name); dates stored as ISO
    // text are shown as dd/mm/yyyy and reals with a decimal comma by default.
    void setColumnFormatter(const QString& column, std::function<QString(const QVariant&)> f);
    QString displayText(int row, int column) const;
    // The grid's header text of a column (by name); the column name otherwise.
    void setColumnCaption(const QString& column, const QString& caption);
    QString columnCaption(int column) const;

signals:
    void currentChanged(int row);
    void refreshed();

private:
    enum class EditMode { None, Editing, Adding };
    QSqlDatabase db() const;
    QStringList keyColumns();
    QString rowMatch(const QVariantList& rec, const QStringList& tableCols, QVariantList* params);
    std::function<QSqlDatabase()> connection_;
    QString sql_;
    QVariantList params_;
    QString table_;
    QString error_;
    QSqlRecord shape_;        // the record source's fields, for whole-row hand-overs
    QStringList names_;       // the record source's columns, as it names them
    QStringList lowerNames_;  // the same, for the formatters and captions
    QVector<QVariantList> rows_;
    QVariantList original_;
    int current_ = -1;
    EditMode editMode_ = EditMode::None;
    DataGridModel* model_;
    QTableView* view_ = nullptr;
    QHash<QString, std::function<QString(const QVariant&)>> formatters_;
    QHash<QString, QString> captions_;
    bool syncing_ = false;
    bool refreshing_ = false;
};

}  // namespace dv
