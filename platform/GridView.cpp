#include "platform/GridView.h"

#include <QEvent>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStyle>
#include <QTableView>
#include <QtMath>
#include <memory>

#include "platform/DataControl.h"
#include "platform/TextWidths.h"

namespace dv {

namespace {

GridColumnsModel* gridModel(QTableView* view) {
    return qobject_cast<GridColumnsModel*>(view->model());
}

// A column is as wide as its header and the widest value among the rows in
// view, up to a limit, so that names and totals read without scrolling
// sideways where the grid is wide enough; the chosen column, or else the
// last, takes the rest. Only the rows in view are looked at, and their
// widths come from a cache per font: a reload of a long list costs no more
// than one of a short one.
constexpr int kWidestColumn = 360;
// Before the grid is laid out (a window not shown yet) nothing is in view:
// the first rows stand for what the user will see.
constexpr int kSampleRows = 40;

// The rows a fit looks at: those in view, or the first ones.
QPair<int, int> rowsInView(const QTableView* view, int rowCount) {
    const QHeaderView* v = view->verticalHeader();
    const int top = qMax(0, v->visualIndexAt(0));
    int bottom = v->visualIndexAt(view->viewport()->height());
    if (!view->isVisible() || bottom < 0) bottom = qMin(rowCount - 1, top + kSampleRows - 1);
    return {top, bottom};
}

// What Qt's own sizing to contents gives for these texts: the text, the
// item's margins and the grid line.
int contentWidth(const QTableView* view, int column, QPair<int, int> rows) {
    const QAbstractItemModel* m = view->model();
    const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) +
                        (view->showGrid() ? 1 : 0);
    double widest = 0;
    bool any = false;
    for (int r = rows.first; r <= rows.second; ++r) {
        const QString text = m->index(r, column).data(Qt::DisplayRole).toString();
        if (text.isEmpty()) continue;
        widest = qMax(widest, textAdvance(text, view->font(), nullptr));
        any = true;
    }
    return any ? qCeil(widest) + margins : 0;
}

int fittedWidth(const QTableView* view, int column, QPair<int, int> rows) {
    const QHeaderView* h = view->horizontalHeader();
    const int header = h->isHidden() ? 0 : h->sectionSizeHint(column);
    return qMax(header, contentWidth(view, column, rows));
}

void fitColumns(QTableView* view, const QList<int>& shown) {
    QHeaderView* h = view->horizontalHeader();
    const int stretchGridColumn =
        view->property("dvStretchGridColumn").isValid() ? view->property("dvStretchGridColumn").toInt() : -1;
    const int stretch =
        stretchGridColumn >= 0 && stretchGridColumn < shown.size() ? shown.at(stretchGridColumn) : -1;
    h->setStretchLastSection(stretch < 0);
    const QPair<int, int> rows = rowsInView(view, view->model()->rowCount());
    for (int src : shown) {
        if (h->isSectionHidden(src)) continue;
        if (src == stretch) {
            h->setSectionResizeMode(src, QHeaderView::Stretch);
            continue;
        }
        h->setSectionResizeMode(src, QHeaderView::Interactive);
        h->resizeSection(src, qMin(kWidestColumn, fittedWidth(view, src, rows)));
    }
}

// Puts the listed columns first, in order, and hides the rest. A model reset
// (a new record source) forgets moved sections, so this runs after each one.
void arrange(QTableView* view) {
    auto* m = gridModel(view);
    if (!m) return;
    QHeaderView* h = view->horizontalHeader();
    const QVariant hiddenProp = view->property("dvHiddenGridColumns");
    const QList<QVariant> hidden = hiddenProp.toList();
    QList<int> shown;
    for (int i = 0; i < m->gridColumns().size(); ++i) {
        const int src = m->sourceColumn(i);
        if (src < 0) continue;
        h->moveSection(h->visualIndex(src), shown.size());
        shown << src;
        h->setSectionHidden(src, hidden.contains(i));
    }
    for (int c = 0; c < m->columnCount(); ++c) {
        if (!shown.contains(c)) h->setSectionHidden(c, true);
    }
    fitColumns(view, shown);
}

}  // namespace

void fitPlainGridColumns(QTableView* view, int stretchColumn) {
    QList<int> shown;
    if (view->model())
        for (int c = 0; c < view->model()->columnCount(); ++c) shown << c;
    view->setProperty("dvStretchGridColumn", stretchColumn);
    fitColumns(view, shown);
}

GridColumnsModel::GridColumnsModel(DataControl* control, QList<GridColumn> columns, QObject* parent)
    : QIdentityProxyModel(parent), control_(control), columns_(std::move(columns)) {
    setSourceModel(control->model());
}

int GridColumnsModel::sourceColumn(int gridColumn) const {
    if (gridColumn < 0 || gridColumn >= columns_.size()) return -1;
    return control_->columnIndex(columns_.at(gridColumn).field);
}

QVariant GridColumnsModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o == Qt::Horizontal && role == Qt::DisplayRole) {
        const QString name = control_->columns().value(section);
        for (const GridColumn& c : columns_) {
            if (c.field.compare(name, Qt::CaseInsensitive) == 0) return c.caption;
        }
    }
    return QIdentityProxyModel::headerData(section, o, role);
}

void GridColumnsModel::setCaption(int gridColumn, const QString& caption) {
    if (gridColumn < 0 || gridColumn >= columns_.size()) return;
    columns_[gridColumn].caption = caption;
    const int src = sourceColumn(gridColumn);
    if (src >= 0) emit headerDataChanged(Qt::Horizontal, src, src);
}

namespace {

// A header that remembers the size of each caption it has measured: a grid
// lays its headers out again whenever rows come or go, and the style shapes
// every caption (and every row number) each time.
class RememberingHeader : public QHeaderView {
public:
    using QHeaderView::QHeaderView;

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override {
        if (!model()) return QHeaderView::sectionSizeFromContents(logicalIndex);
        const bool sorted = isSortIndicatorShown() && sortIndicatorSection() == logicalIndex;
        const QString key = (sorted ? QLatin1Char('s') : QLatin1Char('-')) +
                            model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
        const auto known = sizes_.constFind(key);
        if (known != sizes_.constEnd()) return *known;
        if (sizes_.size() > 4096) sizes_.clear();
        const QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
        sizes_.insert(key, size);
        return size;
    }
    // Before the header lays its sections out again for the change, which
    // it does when its viewport hears of it, before the header itself.
    bool event(QEvent* e) override {
        forgetOnChange(e);
        return QHeaderView::event(e);
    }
    bool viewportEvent(QEvent* e) override {
        forgetOnChange(e);
        return QHeaderView::viewportEvent(e);
    }

private:
    void forgetOnChange(const QEvent* e) {
        if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) sizes_.clear();
    }
    mutable QHash<QString, QSize> sizes_;
};

}  // namespace

void rememberHeaderSizes(QTableView* view) {
    for (const Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
        QHeaderView* old = o == Qt::Horizontal ? view->horizontalHeader() : view->verticalHeader();
        if (dynamic_cast<RememberingHeader*>(old)) continue;
        auto* h = new RememberingHeader(o, view);
        h->setSectionsClickable(old->sectionsClickable());
        h->setHighlightSections(old->highlightSections());
        h->setDefaultAlignment(old->defaultAlignment());
        h->setStretchLastSection(old->stretchLastSection());
        h->setMinimumSectionSize(old->minimumSectionSize());
        h->setDefaultSectionSize(old->defaultSectionSize());
        if (old->testAttribute(Qt::WA_SetFont)) h->setFont(old->font());
        if (old->isHidden()) h->hide();
        if (o == Qt::Horizontal)
            view->setHorizontalHeader(h);
        else
            view->setVerticalHeader(h);
    }
}

GridColumnsModel* bindGrid(DataControl* control, QTableView* view, const QList<GridColumn>& columns) {
    rememberHeaderSizes(view);
    auto* model = new GridColumnsModel(control, columns, view);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->setDefaultSectionSize(20);
    auto syncing = std::make_shared<bool>(false);
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, control,
                     [control, syncing](const QModelIndex& cur, const QModelIndex&) {
                         if (*syncing || !cur.isValid() || cur.row() == control->currentRow()) return;
                         *syncing = true;
                         control->moveTo(cur.row());
                         *syncing = false;
                     });
    QObject::connect(control, &DataControl::currentChanged, view, [view, model, syncing](int row) {
        if (*syncing) return;
        *syncing = true;
        if (row >= 0 && row < model->rowCount()) {
            int col = view->currentIndex().isValid() ? view->currentIndex().column() : model->sourceColumn(0);
            if (col < 0) col = 0;
            view->setCurrentIndex(model->index(row, col));
            view->scrollTo(model->index(row, col));
        } else {
            view->clearSelection();
        }
        *syncing = false;
    });
    // After each refresh, whether it gave new columns or only new rows.
    QObject::connect(control, &DataControl::refreshed, view, [view]() { arrange(view); });
    QObject::connect(model, &QAbstractItemModel::columnsInserted, view, [view]() { arrange(view); });
    arrange(view);
    return model;
}

void setGridColumnHidden(QTableView* view, int gridColumn, bool hidden) {
    QList<QVariant> list = view->property("dvHiddenGridColumns").toList();
    list.removeAll(gridColumn);
    if (hidden) list << gridColumn;
    view->setProperty("dvHiddenGridColumns", list);
    arrange(view);
}

void setGridColumnWidth(QTableView* view, int gridColumn, int width) {
    // The view's columns are the record source's: the grid's order is only
    // the order they are shown in.
    const auto* model = qobject_cast<const GridColumnsModel*>(view->model());
    const int source = model ? model->sourceColumn(gridColumn) : -1;
    if (source >= 0) view->setColumnWidth(source, width);
}

void setGridStretchColumn(QTableView* view, int gridColumn) {
    view->setProperty("dvStretchGridColumn", gridColumn);
    arrange(view);
}

void setGridCaption(QTableView* view, int gridColumn, const QString& caption) {
    if (auto* m = gridModel(view)) m->setCaption(gridColumn, caption);
}

int fittedColumnWidth(const QTableView* view, int column) {
    if (!view->model()) return 0;
    return fittedWidth(view, column, rowsInView(view, view->model()->rowCount()));
}

}  // namespace dv
