#pragma once
// A grid that shows some columns of a data control, in its own order and
// under its own captions, while the control keeps every column of its
// record source under the column's real name (so that fields are read and
// stored by name). The grid's current row is the control's current row.
#include <QIdentityProxyModel>
#include <QList>
#include <QString>

class QTableView;

namespace dv {

class DataControl;

struct GridColumn {
    QString field;    // column of the record source (case-blind)
    QString caption;  // header text
};

class GridColumnsModel : public QIdentityProxyModel {
    Q_OBJECT
public:
    GridColumnsModel(DataControl* control, QList<GridColumn> columns, QObject* parent);
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    const QList<GridColumn>& gridColumns() const { return columns_; }
    void setCaption(int gridColumn, const QString& caption);
    // Source column of grid column i, -1 when the record source lacks it.
    int sourceColumn(int gridColumn) const;

private:
    DataControl* control_;
    QList<GridColumn> columns_;
};

// Shows the listed columns of the control in view, in the listed order; other
// columns stay hidden. Returns the model the view shows.
GridColumnsModel* bindGrid(DataControl* control, QTableView* view, const QList<GridColumn>& columns);
// Gives the view headers that remember the size of each caption they
// measured (bindGrid does it itself). Call it before the headers are set up:
// the new headers keep only their general settings, not those of a section.
void rememberHeaderSizes(QTableView* view);
// Shows or hides grid column i (in the listed order).
void setGridColumnHidden(QTableView* view, int gridColumn, bool hidden);
// Grid column i takes the width the other columns leave (a description);
// without one, the last column does.
void setGridStretchColumn(QTableView* view, int gridColumn);
// Grid column i (in the listed order) takes `width` pixels.
void setGridColumnWidth(QTableView* view, int gridColumn, int width);
// Sizes the shown columns of a grid that has no data control (a grid the
// window fills itself) as the bound grids are sized: each as wide as its
// content, up to a limit; stretchColumn (a description) takes what is left.
void fitPlainGridColumns(QTableView* view, int stretchColumn);
// Changes the caption of grid column i.
void setGridCaption(QTableView* view, int gridColumn, const QString& caption);

// The width column (of the view's model) needs to show its header and the
// widest value among the rows in view (the first rows before the view is
// shown), as Qt's sizing to contents gives it but without its per-cell
// layout work or its look at up to a thousand rows.
int fittedColumnWidth(const QTableView* view, int column);

}  // namespace dv
