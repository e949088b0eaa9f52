/*
 * Builds a data-entry form from a hidden title, a data panel of bound boxes, a command row and,
 * once createDataControl runs, a grid under the command row. Each Binding ties a box to a column
 * of the data control's current row: fillBoxes copies the row into the boxes, writeBoxesToRow
 * copies them back, and storeRow adds the beforeRowStored hook and the update. Buttons are keyed
 * by index in commands_; commandClick dispatches each one to a virtual do* handler.
 * showBrowseState and showEditingState switch the buttons, locks and grid together.
 * createDataControl must run before the grid, list or command steps, since those use data_ without
 * checking it.
 */
#include "shell/RecordWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/DataControl.h"
#include "platform/DataEntry.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/GridView.h"
#include "platform/Spanish.h"

namespace dunvar {

namespace {

// Null shows as empty text and a double goes through dv::toSpanishText. Anything else uses the
// variant's own text conversion.
QString defaultShow(const QVariant& v) {
    if (v.isNull()) return QString();
    if (v.typeId() == QMetaType::Double) return dv::toSpanishText(v.toDouble());
    return v.toString();
}

// Picks the style's standard icon for the action. Other, and any value not listed, gets the
// list-view icon.
QStyle::StandardPixmap pictureOf(RecordAction a) {
    switch (a) {
        case RecordAction::New:
            return QStyle::SP_FileIcon;
        case RecordAction::Modify:
            return QStyle::SP_FileDialogContentsView;
        case RecordAction::Save:
            return QStyle::SP_DialogSaveButton;
        case RecordAction::Search:
            return QStyle::SP_FileDialogDetailedView;
        case RecordAction::Delete:
            return QStyle::SP_TrashIcon;
        case RecordAction::Cancel:
            return QStyle::SP_DialogCancelButton;
        case RecordAction::Close:
            return QStyle::SP_DialogCloseButton;
        case RecordAction::Other:
            break;
    }
    return QStyle::SP_FileDialogListView;
}

// Captions used when addCommand gets no text. Other gets the empty text, so a button of that
// action needs its own text to show a caption.
QString defaultText(RecordAction a) {
    switch (a) {
        case RecordAction::New:
            return QStringLiteral("Nuevo");
        case RecordAction::Modify:
            return QStringLiteral("Modificar");
        case RecordAction::Save:
            return QStringLiteral("Grabar");
        case RecordAction::Search:
            return QStringLiteral("Buscar");
        case RecordAction::Delete:
            return QStringLiteral("Borrar");
        case RecordAction::Cancel:
            return QStringLiteral("Cancelar");
        case RecordAction::Close:
            return QStringLiteral("Cerrar");
        case RecordAction::Other:
            break;
    }
    return QString();
}

}  // namespace

// Widgets stack in order: title, data panel, command row. createDataControl later appends the grid
// frame below the command row with stretch 1, so the grid takes the spare height.
RecordWindow::RecordWindow(const QString& formName, const QString& caption, QWidget* parent)
    : dv::Form(parent) {
    setObjectName(formName);
    setCaption(caption);
    main_ = new QVBoxLayout(this);

    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("LblTitulo"));
    QFont f = title_->font();
    f.setBold(true);
    // The title is bold and 6 points larger than the label's default font. It stays hidden until
    // setTitleLabel gives it text.
    f.setPointSize(f.pointSize() + 6);
    title_->setFont(f);
    title_->hide();
    main_->addWidget(title_);

    panel_ = new QGroupBox(this);
    panel_->setObjectName(QStringLiteral("FraDatos"));
    panelLayout_ = new QGridLayout(panel_);
    main_->addWidget(panel_);

    commandRow_ = new QWidget(this);
    auto* row = new QHBoxLayout(commandRow_);
    row->setContentsMargins(0, 0, 0, 0);
    // This stretch stays last in the row, because addCommand inserts before it; buttons therefore
    // pack to the left.
    row->addStretch(1);
    main_->addWidget(commandRow_);
}

RecordWindow::~RecordWindow() = default;

QLabel* RecordWindow::setTitleLabel(const QString& text) {
    title_->setText(text);
    title_->show();
    return title_;
}

// Creates data_, which every list, grid, box and command step below relies on. It then wires three
// things: row changes refill the boxes, refreshes reapply the grid columns, and double clicks
// reach onGridDoubleClick.
void RecordWindow::createDataControl(const QString& dataName, const QString& gridName,
                                     const QString& gridCaption, std::function<QSqlDatabase()> connection,
                                     const QString& updateTable) {
    data_ = new dv::DataControl(this);
    data_->setObjectName(dataName);
    data_->setConnection(std::move(connection));
    data_->setUpdateTable(updateTable);

    gridFrame_ = new QGroupBox(gridCaption, this);
    gridFrame_->setObjectName(QStringLiteral("FraListado"));
    auto* l = new QVBoxLayout(gridFrame_);
    grid_ = new QTableView(gridFrame_);
    grid_->setObjectName(gridName);
    grid_->setMinimumHeight(180);
    l->addWidget(grid_);
    main_->addWidget(gridFrame_, 1);
    data_->bindView(grid_);

    connect(data_, &dv::DataControl::currentChanged, this, [this](int) { fillBoxes(); });
    // The boxes are bound: a field of the current row written by code (a
    // caller driving the data control) shows in its box at once.
    connect(data_->model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) {
                // Refills only when the changed range covers the current row; for example, rows 3
                // to 5 changed with row 4 current refills. writingBoxes_ suppresses this while
                // writeBoxesToRow is copying.
                const int row = data_->currentRow();
                if (!writingBoxes_ && row >= from.row() && row <= to.row()) fillBoxes();
            });
    // Re-applies the hiding, order and widths from setGridColumns after every refresh of the list.
    connect(data_, &dv::DataControl::refreshed, this, [this] { applyGridColumns(); });
    connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex&) {
        // Double clicks are ignored while editing, so they cannot move away from the row being
        // edited.
        if (!editing_) onGridDoubleClick();
    });
}

void RecordWindow::setGridColumns(const QList<QPair<QString, QString>>& columnsAndCaptions) {
    gridColumns_ = columnsAndCaptions;
    // Captions are handed to the data control; hiding and order are done in the view by
    // applyGridColumns.
    for (const auto& c : gridColumns_) data_->setColumnCaption(c.first, c.second);
    applyGridColumns();
}

void RecordWindow::setGridFormatter(const QString& column, std::function<QString(const QVariant&)> format) {
    data_->setColumnFormatter(column, std::move(format));
}

// With no columns given, every column is only fitted. Otherwise all are hidden and the named ones
// are shown in the given order. Example: statement columns id, nombre, cif and the list (cif,
// nombre) move cif to slot 0 and nombre to slot 1, leaving id hidden after them.
void RecordWindow::applyGridColumns() {
    if (!grid_) return;
    QHeaderView* h = grid_->horizontalHeader();
    h->setStretchLastSection(true);
    // Columns as wide as their header and what the rows in view show.
    auto fit = [this](int column) { grid_->setColumnWidth(column, dv::fittedColumnWidth(grid_, column)); };
    if (gridColumns_.isEmpty()) {
        for (int c = 0; c < data_->columnCount(); ++c) fit(c);
        return;
    }
    const QStringList cols = data_->columns();
    // Logical columns are those of the list statement; show the named ones in
    // the given order and hide the rest.
    for (int i = 0; i < cols.size(); ++i) grid_->setColumnHidden(i, true);
    int visual = 0;
    for (const auto& c : gridColumns_) {
        const int logical = data_->columnIndex(c.first);
        // A name the statement does not have is skipped and takes no visual slot.
        if (logical < 0) continue;
        grid_->setColumnHidden(logical, false);
        fit(logical);
        const int from = h->visualIndex(logical);
        if (from != visual) h->moveSection(from, visual);
        ++visual;
    }
}

void RecordWindow::setDataPanelCaption(const QString& caption) {
    panel_->setTitle(caption);
}

void RecordWindow::setPanelLayout(int pairsPerRow, bool labelsAbove) {
    // Clamped to 1 because addToPanel divides by it.
    pairsPerRow_ = qMax(1, pairsPerRow);
    labelsAbove_ = labelsAbove;
}

void RecordWindow::placeNextBox(int row, int pair) {
    // Counts pairs from the start of the panel; for example, 2 pairs a row with row 3, pair 1
    // gives position 7. Later boxes continue from there.
    panelCount_ = row * pairsPerRow_ + pair;
}

// Turns the running position into grid cells. With labels above, each panel row uses two grid
// rows: position 5 with 2 pairs puts the label at row 4, column 1 and the box at row 5. Beside,
// each pair uses two grid columns: position 5 gives row 2, label in column 2, box in column 3.
void RecordWindow::addToPanel(QWidget* label, QWidget* box) {
    if (labelsAbove_) {
        const int r = (panelCount_ / pairsPerRow_) * 2;
        const int c = panelCount_ % pairsPerRow_;
        if (label) panelLayout_->addWidget(label, r, c);
        panelLayout_->addWidget(box, r + 1, c);
        ++panelCount_;
        return;
    }
    const int r = panelCount_ / pairsPerRow_;
    const int c = (panelCount_ % pairsPerRow_) * 2;
    if (label) panelLayout_->addWidget(label, r, c);
    // A box without a label, such as a check box, spans both columns of its pair.
    panelLayout_->addWidget(box, r, label ? c + 1 : c, 1, label ? 1 : 2);
    ++panelCount_;
}

QLineEdit* RecordWindow::addTextBox(const QString& name, const QString& column, const QString& label,
                                    int maxLength) {
    auto* box = new QLineEdit(panel_);
    box->setObjectName(name);
    if (maxLength > 0) box->setMaxLength(maxLength);
    auto* l = new QLabel(label, panel_);
    l->setObjectName(QStringLiteral("Lbl") + name);
    // The buddy lets the label's shortcut move focus to the box.
    l->setBuddy(box);
    labels_.insert(box, l);
    addToPanel(l, box);
    // The default store keeps the typed text as a string value.
    bindings_.append({box, column, defaultShow, [](const QString& t) { return QVariant(t); }});
    // textBoxes_ keeps add order, which textBox and boxText index into.
    textBoxes_.append(box);
    return box;
}

QCheckBox* RecordWindow::addCheckBox(const QString& name, const QString& column, const QString& caption) {
    auto* box = new QCheckBox(caption, panel_);
    box->setObjectName(name);
    addToPanel(nullptr, box);
    // No conversions are set: fillBoxes and writeBoxesToRow treat a check box as a number, nonzero
    // or 1/0.
    bindings_.append({box, column, {}, {}});
    return box;
}

QComboBox* RecordWindow::addComboBox(const QString& name, const QString& column, const QString& label,
                                     const QStringList& items) {
    auto* box = new QComboBox(panel_);
    box->setObjectName(name);
    box->addItems(items);
    auto* l = new QLabel(label, panel_);
    l->setObjectName(QStringLiteral("Lbl") + name);
    labels_.insert(box, l);
    addToPanel(l, box);
    bindings_.append({box, column, defaultShow, [](const QString& t) { return QVariant(t); }});
    return box;
}

// The returned pointer points into bindings_ and is used at once. Adding boxes after that may move
// the list's elements.
RecordWindow::Binding* RecordWindow::bindingOf(QWidget* box) {
    for (auto& b : bindings_) {
        if (b.box == box) return &b;
    }
    return nullptr;
}

void RecordWindow::setBoxConversion(QWidget* box, std::function<QString(const QVariant&)> show,
                                    std::function<QVariant(const QString&)> store) {
    // An empty function leaves that direction as it was, and a box that is not bound is ignored.
    if (Binding* b = bindingOf(box)) {
        if (show) b->show = std::move(show);
        if (store) b->store = std::move(store);
    }
}

void RecordWindow::setDateConversion(QWidget* box) {
    setBoxConversion(
        box,
        [](const QVariant& v) {
            // A value that does not parse as a date is shown as stored rather than blanked.
            if (v.isNull()) return QString();
            const auto d = dv::parseDate(v.toString());
            return d ? dv::formatDate(*d) : v.toString();
        },
        [](const QString& typed) {
            const auto d = dv::parseDate(typed.trimmed());
            // Unparsable or empty input stores a null variant, so the column is written as NULL.
            return d ? QVariant(dv::isoDate(*d)) : QVariant();
        });
}

void RecordWindow::hideField(QWidget* box) {
    box->hide();
    // The label is looked up through labels_, so a check box, which has no label, hides alone.
    if (QLabel* l = labels_.value(box)) l->hide();
}

// The first extra for a box replaces the box's panel cell with a horizontal layout of the same
// row, column and spans. The box gets stretch 1, so the extras keep their own width; later extras
// join the same layout.
void RecordWindow::addBesideBox(QWidget* box, QWidget* extra) {
    QHBoxLayout* holder = besides_.value(box);
    if (!holder) {
        const int at = panelLayout_->indexOf(box);
        // A box not in the panel layout gets nothing, and the extra is left where it was.
        if (at < 0) return;
        int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
        panelLayout_->getItemPosition(at, &row, &column, &rowSpan, &columnSpan);
        // takeAt hands back only the layout item; the box widget itself survives and is re-added
        // to the holder.
        delete panelLayout_->takeAt(at);
        holder = new QHBoxLayout;
        holder->setContentsMargins(0, 0, 0, 0);
        holder->addWidget(box, 1);
        panelLayout_->addLayout(holder, row, column, rowSpan, columnSpan);
        besides_.insert(box, holder);
    }
    extra->setParent(panel_);
    holder->addWidget(extra);
}

void RecordWindow::addEditingControl(QWidget* control) {
    editingControls_.append(control);
    // Enabled according to the current state, so a control added while editing starts enabled.
    control->setEnabled(editing_);
}

QPushButton* RecordWindow::addCommand(const QString& arrayName, int index, RecordAction action,
                                      const QString& tip, const QString& text) {
    auto* b = new QPushButton(commandRow_);
    // The index keys commands_ and the click handler, so each button of a window needs its own
    // index.
    b->setObjectName(arrayName + QLatin1Char('_') + QString::number(index));
    b->setIcon(style()->standardIcon(pictureOf(action)));
    b->setText(text.isEmpty() ? defaultText(action) : text);
    if (!tip.isEmpty()) b->setToolTip(tip);
    // Enter on a focused button presses it, as on the desktop it was made for.
    b->setAutoDefault(true);
    auto* row = static_cast<QHBoxLayout*>(commandRow_->layout());
    // Inserting before the trailing stretch keeps buttons in the order added.
    row->insertWidget(row->count() - 1, b);
    commands_.insert(index, {b, action});
    connect(b, &QPushButton::clicked, this, [this, index] { commandClick(index); });
    return b;
}

void RecordWindow::addCommandArray(const QString& arrayName, const QStringList& tips) {
    static const RecordAction actions[] = {RecordAction::New,    RecordAction::Modify, RecordAction::Save,
                                           RecordAction::Search, RecordAction::Delete, RecordAction::Cancel,
                                           RecordAction::Close};
    // Missing tips come back empty from value, and addCommand sets no tooltip for them.
    for (int i = 0; i < 7; ++i) addCommand(arrayName, i, actions[i], tips.value(i));
}

QAbstractButton* RecordWindow::commandButton(int index) const {
    auto it = commands_.find(index);
    return it == commands_.end() ? nullptr : it->first;
}

void RecordWindow::commandClick(int index) {
    auto it = commands_.find(index);
    if (it == commands_.end()) return;
    // ensureLoaded runs before any handler, whatever the action.
    ensureLoaded();
    switch (it->second) {
        case RecordAction::New:
            doNew();
            break;
        case RecordAction::Modify:
            doModify();
            break;
        case RecordAction::Save:
            doSave();
            break;
        case RecordAction::Search:
            doSearch();
            break;
        case RecordAction::Delete:
            doDelete();
            break;
        case RecordAction::Cancel:
            doCancel();
            break;
        case RecordAction::Close:
            doClose();
            break;
        case RecordAction::Other:
            // The index is passed on so a window can tell its extra buttons apart.
            doOther(index);
            break;
    }
}

// ---- states ----

void RecordWindow::setBoxesLocked(bool locked) {
    for (const auto& b : bindings_) {
        // keepLocked wins over everything: a box in both lists stays locked. keepUnlocked only
        // lifts the lock that browsing applies.
        const bool lock = (locked && !alwaysUnlocked_.contains(b.box)) || alwaysLocked_.contains(b.box);
        if (auto* le = qobject_cast<QLineEdit*>(b.box)) {
            le->setReadOnly(lock);
        } else {
            // A check box or a list cannot be read-only; locked, it takes no
            // clicks, so browsing never leaves a change pending.
            b.box->setEnabled(!lock);
        }
    }
}

void RecordWindow::showBrowseState() {
    editing_ = false;
    // Browsing enables every button except Save, including Cancel and buttons of action Other.
    for (const auto& c : std::as_const(commands_)) c.first->setEnabled(c.second != RecordAction::Save);
    for (QWidget* w : std::as_const(editingControls_)) w->setEnabled(false);
    setBoxesLocked(true);
    if (grid_) grid_->setEnabled(true);
}

void RecordWindow::showEditingState() {
    editing_ = true;
    for (const auto& c : std::as_const(commands_))
        c.first->setEnabled(c.second == RecordAction::Save || c.second == RecordAction::Cancel);
    for (QWidget* w : std::as_const(editingControls_)) w->setEnabled(true);
    setBoxesLocked(false);
    if (grid_) grid_->setEnabled(false);
}

void RecordWindow::beginEditing(bool appendRow) {
    // The state switches before the row is appended, so the boxes are already unlocked when the
    // new row fills them.
    showEditingState();
    if (appendRow) data_->addNew();
    if (firstEditBox_) firstEditBox_->setFocus(Qt::OtherFocusReason);
}

void RecordWindow::cancelEditing() {
    // The pending change is dropped first, so fillBoxes shows the stored row before the boxes are
    // locked again.
    data_->cancelUpdate();
    fillBoxes();
    showBrowseState();
}

void RecordWindow::fillBoxes() {
    if (!data_) return;
    // Before the first row or past the last, each bound box gets a null value and is cleared.
    const bool onRow = !data_->bof() && !data_->eof();
    for (const auto& b : bindings_) {
        if (b.column.isEmpty()) continue;
        const QVariant v = onRow ? data_->field(b.column) : QVariant();
        if (auto* le = qobject_cast<QLineEdit*>(b.box)) {
            le->setText(b.show(v));
            // Shows the start of long text rather than its end.
            le->setCursorPosition(0);
        } else if (auto* cb = qobject_cast<QCheckBox*>(b.box)) {
            cb->setChecked(v.toInt() != 0);
        } else if (auto* co = qobject_cast<QComboBox*>(b.box)) {
            const QString t = b.show(v);
            // A stored value missing from the list is added so it can be selected. Empty text
            // finds no item and leaves no selection.
            if (!t.isEmpty() && co->findText(t) < 0) co->addItem(t);
            co->setCurrentIndex(co->findText(t));
        }
    }
}

void RecordWindow::writeBoxesToRow() {
    // Writing box by box must not refill the boxes not yet written.
    writingBoxes_ = true;
    for (const auto& b : bindings_) {
        if (b.column.isEmpty()) continue;
        if (auto* le = qobject_cast<QLineEdit*>(b.box)) {
            data_->setField(b.column, b.store(le->text()));
        } else if (auto* cb = qobject_cast<QCheckBox*>(b.box)) {
            // Check boxes store 1 or 0 regardless of any conversion set for them.
            data_->setField(b.column, cb->isChecked() ? 1 : 0);
        } else if (auto* co = qobject_cast<QComboBox*>(b.box)) {
            data_->setField(b.column, b.store(co->currentText()));
        }
    }
    writingBoxes_ = false;
}

bool RecordWindow::storeRow() {
    // Order matters: the hook sees the boxes' values already in the row and may override them
    // before update. On failure the caller stays in editing.
    writeBoxesToRow();
    beforeRowStored();
    if (data_->update()) return true;
    dv::msgBox(QStringLiteral("No se han podido grabar los datos: ") + data_->lastError(), dv::MsgButtons::Ok,
               dv::MsgIcon::Critical, QStringLiteral("Error en entrada de datos"));
    return false;
}

bool RecordWindow::list(const QString& sql, const QVariantList& params) {
    // The statement and its values are kept by the data control, so relistAt can run it again.
    data_->setRecordSource(sql, params);
    return data_->refresh();
}

void RecordWindow::relistAt(int row) {
    data_->refresh();
    const int n = data_->recordCount();
    if (n == 0) return;
    // Clamps to the last row; for example, row 7 of a list now 5 long moves to row 4. An empty
    // list moves nowhere.
    data_->moveTo(row < n ? row : n - 1);
}

QString RecordWindow::askSearchText(const QString& prompt, const QString& title) {
    // Starts true in case the dialog leaves the flag untouched; only Cancel turns the answer into
    // the empty text.
    bool accepted = true;
    const QString text = dv::inputBox(prompt, title, QString(), &accepted);
    return accepted ? text : QString();
}

bool RecordWindow::refuseEmptyDelete() {
    if (data_->recordCount() > 0) return false;
    dv::msgBox(QStringLiteral("No hay nada que borrar"), dv::MsgButtons::Ok, dv::MsgIcon::Exclamation,
               QStringLiteral("Error en Borrado"));
    return true;
}

bool RecordWindow::confirmDelete() {
    // Short-circuit: the question is asked only when the list has rows.
    return !refuseEmptyDelete() && askDelete();
}

bool RecordWindow::askDelete() {
    return dv::msgBox(QStringLiteral("¿Desea borrar el registro?"), dv::MsgButtons::YesNo, dv::MsgIcon::None,
                      QStringLiteral("Atencion")) == dv::MsgResult::Yes;
}

QWidget* RecordWindow::box(const QString& name) const {
    return findChild<QWidget*>(name);
}

QLineEdit* RecordWindow::textBox(int index) const {
    // An index outside the list gives null, and boxText then returns empty text.
    return textBoxes_.value(index);
}

QString RecordWindow::boxText(int index) const {
    QLineEdit* b = textBox(index);
    return b ? b->text() : QString();
}

// ---- default commands ----

void RecordWindow::doNew() {
    // Appends an empty row and edits it.
    beginEditing(true);
}

void RecordWindow::doModify() {
    // Nothing to modify in an empty list: editing would store nothing.
    if (data_->recordCount() == 0) return;
    beginEditing(false);
}

void RecordWindow::doSave() {
    if (!storeRow()) return;
    showBrowseState();
}

void RecordWindow::doDelete() {
    if (!confirmDelete()) return;
    // When the delete fails, the error is shown and cancelUpdate leaves no pending change in the
    // data control.
    if (!data_->deleteCurrent()) {
        dv::msgBox(data_->lastError(), dv::MsgButtons::Ok, dv::MsgIcon::None,
                   QStringLiteral("Se ha producido un error:"));
        data_->cancelUpdate();
    }
}

void RecordWindow::doCancel() {
    cancelEditing();
}

void RecordWindow::doClose() {
    unloadForm();
}

void RecordWindow::Form_Load() {
    // Relative file names used by the window then resolve in the program folder.
    QDir::setCurrent(dv::programFolder());
    dv::installFocusColours(this);
    // Every window opens in browse state, with boxes locked and Save disabled.
    showBrowseState();
}

void RecordWindow::Form_Unload() {
    // Closing never stores: a new or modified row that was not saved is dropped.
    if (data_) data_->cancelUpdate();
}

}  // namespace dunvar
