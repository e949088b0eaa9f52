#pragma once
// The record window: one table kept through a data control and its grid,
// boxes bound to the current row that are locked while browsing, and a
// command array (new, modify, save, search, delete, cancel, close and a few
// extras) whose buttons follow two states:
//   browse  - boxes locked, grid enabled, every command but save enabled;
//   editing - boxes unlocked, grid disabled (the current row cannot change
//             under the user), only save and cancel enabled.
// Customers, suppliers, staff, accounts, companies, articles, families,
// serial numbers, fixed assets and the income and expense book are all built
// on it. A window adds its boxes and buttons in its constructor and
// overrides the commands whose steps are its own.
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "platform/Form.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace dv {
class DataControl;
}

namespace dunvar {

// What a button of the command array does.
enum class RecordAction { New, Modify, Save, Search, Delete, Cancel, Close, Other };

class RecordWindow : public dv::Form {
    Q_OBJECT
public:
    ~RecordWindow() override;

    dv::DataControl* dataControl() const { return data_; }
    QTableView* grid() const { return grid_; }
    QAbstractButton* commandButton(int index) const;
    bool isEditing() const { return editing_; }

    // The command array's handler: runs the command of the button with this
    // index, as a click on it does (but also when the button is disabled, as
    // callers that drive the window expect). An index without a button does
    // nothing.
    void commandClick(int index);

protected:
    RecordWindow(const QString& formName, const QString& caption, QWidget* parent = nullptr);

    // ---- building (constructor of the window) ----
    QLabel* setTitleLabel(const QString& text);
    // The data control, its grid (in a frame with the given caption) and the
    // table that saving and deleting write to.
    void createDataControl(const QString& dataName, const QString& gridName, const QString& gridCaption,
                           std::function<QSqlDatabase()> connection, const QString& updateTable);
    // Grid columns: caption per column, the order they are shown in, and
    // columns to hide. Applied whenever the list is refreshed.
    void setGridColumns(const QList<QPair<QString, QString>>& columnsAndCaptions);
    void setGridFormatter(const QString& column, std::function<QString(const QVariant&)> format);
    void setDataPanelCaption(const QString& caption);
    // How the data panel lays out its boxes: this many label-and-box pairs to
    // a row (2 unless set), each label beside its box or above it.
    void setPanelLayout(int pairsPerRow, bool labelsAbove);
    // The next box added goes to this row and pair of the panel (leaving the
    // cells skipped empty).
    void placeNextBox(int row, int pair);
    // Bound controls, laid out in the data panel in the order added. A box's
    // label stays beside it (hideField hides both). A text box with an empty
    // column is bound to nothing: the window fills it itself.
    QLineEdit* addTextBox(const QString& name, const QString& column, const QString& label,
                          int maxLength = 0);
    QCheckBox* addCheckBox(const QString& name, const QString& column, const QString& caption);
    QComboBox* addComboBox(const QString& name, const QString& column, const QString& label,
                           const QStringList& items);
    // How a bound box shows its column and how its text goes back into it
    // (default: the text as is; a real number with a decimal comma).
    void setBoxConversion(QWidget* box, std::function<QString(const QVariant&)> show,
                          std::function<QVariant(const QString&)> store);
    // A date box: shows a stored 'YYYY-MM-DD' as dd/mm/yyyy and stores what
    // was typed as 'YYYY-MM-DD', or NULL when it is not a date.
    void setDateConversion(QWidget* box);
    void hideField(QWidget* box);
    // A bound box that stays open to typing while browsing too (a search
    // key the user types over).
    void keepUnlocked(QWidget* box) { alwaysUnlocked_.append(box); }
    // A box that stays locked while editing too (a calculated value).
    void keepLocked(QWidget* box) { alwaysLocked_.append(box); }
    // A control shown to the right of a bound box (a picker button, a
    // picture), in the box's place in the data panel.
    void addBesideBox(QWidget* box, QWidget* extra);
    // A control outside the command array that is enabled only while editing
    // (a picker that writes into the boxes).
    void addEditingControl(QWidget* control);
    // A button of the command array, named array + "_" + index, added to the
    // right of the ones before.
    QPushButton* addCommand(const QString& arrayName, int index, RecordAction action, const QString& tip,
                            const QString& text = {});
    // The usual command array: 0 new, 1 modify, 2 save, 3 search, 4 delete,
    // 5 cancel, 6 close, with these tips (fewer or none: no tips).
    void addCommandArray(const QString& arrayName, const QStringList& tips = {});
    // The box that gets the focus when new or modify starts editing.
    void setFirstEditBox(QWidget* box) { firstEditBox_ = box; }
    // Extra widgets under the command row (e.g. a window's own button).
    QVBoxLayout* mainLayout() const { return main_; }

    // ---- commands; the defaults follow the common pattern ----
    virtual void doNew();
    virtual void doModify();
    virtual void doSave();
    virtual void doSearch() {}
    virtual void doDelete();
    virtual void doCancel();
    virtual void doClose();
    virtual void doOther(int index) { Q_UNUSED(index); }
    virtual void onGridDoubleClick() {}
    // Runs in storeRow between copying the boxes into the row and storing
    // it: the last word on columns the boxes must not decide.
    virtual void beforeRowStored() {}

    // ---- building blocks for the commands ----
    // New/modify: unlock, editing state, optionally append an empty row,
    // focus the first edit box.
    void beginEditing(bool appendRow);
    // Back to browsing (boxes locked, grid enabled, save disabled).
    void showBrowseState();
    void showEditingState();
    // Cancel: drops every pending change and shows the stored row again.
    void cancelEditing();
    // Copies every bound box into its column of the current row.
    void writeBoxesToRow();
    // Shows the current row in the boxes.
    void fillBoxes();
    // Writes the boxes and stores the row; on failure tells the user and
    // stays in editing. Returns whether it was stored.
    bool storeRow();
    // Sets the list statement (values bound) and refreshes it.
    bool list(const QString& sql, const QVariantList& params = {});
    // Re-runs the current list statement and makes the row at this position
    // current, or the last row when the list became shorter.
    void relistAt(int row);
    // Input box of a search; an empty answer and Cancel give the empty text.
    QString askSearchText(const QString& prompt, const QString& title);
    // "No hay nada que borrar" for an empty list, then the Yes/No question.
    bool confirmDelete();
    bool refuseEmptyDelete();  // true (after the message) when the list is empty
    bool askDelete();          // the Yes/No question; true for Yes
    // Locked boxes show and cannot be typed into.
    void setBoxesLocked(bool locked);
    QWidget* box(const QString& name) const;
    QLineEdit* textBox(int index) const;  // text boxes in the order added
    QString boxText(int index) const;

    void Form_Load() override;
    void Form_Unload() override;

private:
    struct Binding {
        QWidget* box = nullptr;
        QString column;
        std::function<QString(const QVariant&)> show;
        std::function<QVariant(const QString&)> store;
    };
    void addToPanel(QWidget* label, QWidget* box);
    void applyGridColumns();
    Binding* bindingOf(QWidget* box);

    dv::DataControl* data_ = nullptr;
    QTableView* grid_ = nullptr;
    QGroupBox* gridFrame_ = nullptr;
    QGroupBox* panel_ = nullptr;
    QGridLayout* panelLayout_ = nullptr;
    QVBoxLayout* main_ = nullptr;
    QWidget* commandRow_ = nullptr;
    QLabel* title_ = nullptr;
    QWidget* firstEditBox_ = nullptr;
    QList<Binding> bindings_;
    QList<QLineEdit*> textBoxes_;
    QList<QWidget*> editingControls_;
    QList<QWidget*> alwaysUnlocked_;
    QList<QWidget*> alwaysLocked_;
    QHash<QWidget*, QHBoxLayout*> besides_;
    QHash<QWidget*, QLabel*> labels_;
    QHash<int, QPair<QPushButton*, RecordAction>> commands_;
    QList<QPair<QString, QString>> gridColumns_;
    int panelCount_ = 0;
    int pairsPerRow_ = 2;
    bool labelsAbove_ = false;
    bool editing_ = false;
    bool writingBoxes_ = false;
};

}  // namespace dunvar
