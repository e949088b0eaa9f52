#pragma once
// The rows of a fiscal year's journal table as the journal window's grid
// shows them. A busy year holds a hundred thousand lines, so the listing
// reads only the row keys (IDs) in the listing's order when it is refreshed
// (from an index) and fetches a row's columns when the grid first shows it,
// a page at a time. Rows saved or deleted by the window are added to or
// taken from the key list without reading the year again.
//
// Each listing column is an SQL expression over the table's columns with a
// caption and a display format; the consultations of the journal set their
// own columns, filter and order.
#include <QAbstractTableModel>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <QVector>
#include <functional>

namespace dunvar {

class JournalListing : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Format { Text, Date, Amount };
    struct Column {
        QString name;        // what the window reads the value by (case-blind)
        QString expression;  // SQL over the table's columns; empty: no value
        QString caption;     // grid header
        Format format = Format::Text;
    };
    struct Source {
        QString table;         // a fiscal year's journal table (checked)
        QList<Column> columns;
        QString where;         // " WHERE ..." with ? marks, or empty
        QVariantList params;
        QString orderBy;       // " ORDER BY ..." over the table's columns
    };

    explicit JournalListing(std::function<QSqlDatabase()> connection, QObject* parent = nullptr);

    void setSource(const Source& source);
    const Source& source() const { return source_; }
    // Reads the keys anew; false (and an empty listing) when the statement
    // failed, for instance when the year's table is missing.
    bool refresh();
    QString lastError() const { return error_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

    qint64 idAt(int row) const;
    int rowOfId(qint64 id) const;
    int columnOf(const QString& name) const;
    // The stored value of a column of a row (fetched when needed).
    QVariant value(int row, const QString& column) const;
    QString displayText(int row, int column) const;

    // A row the window stored: appended at the end of the listing (where it
    // stays until the next refresh), or shown again after a change.
    void appendRow(qint64 id);
    void rowStored(qint64 id);
    void removeRowAt(int row);

    static QString formatValue(const QVariant& v, Format format);

private:
    const QVector<QVariant>* rowValues(int row) const;
    void fetchPage(int row) const;
    std::function<QSqlDatabase()> connection_;
    Source source_;
    QVector<qint64> ids_;
    mutable QHash<qint64, QVector<QVariant>> cache_;
    QString error_;
};

}  // namespace dunvar

namespace dunvar {

// The journal listing of the year: every line in entry, date and account
// order (entry and date only, as the refresh command asks, when
// byAccountToo is false), with the balance of each line (credit minus debit)
// and an eighth column without value that the trial balances use.
JournalListing::Source journalSource(const QString& journalTable, bool byAccountToo = true);
// The listing panel's listing: the same lines, an amount not above zero
// shown empty.
JournalListing::Source listingPanelSource(const QString& journalTable);

}  // namespace dunvar
