#pragma once
// FrmPadre: the main window. A multiple-document frame holding every other
// window as a child, with the menu bar and the toolbar through which the user
// reaches every function. It carries the program-wide state (state()) and
// ties the open company's life to its own: closing it, or changing company,
// first closes every child window and then closes the company.
//
// Every menu item is a QAction named with its control name; its command is
// the one registered under that name (shell/Commands.h). An item without a
// registered command, and every item switched off in the menu design, is
// shown greyed.
#include <QHash>
#include <QMainWindow>
#include <QSet>
#include <QStringList>

#include "shell/ProgramState.h"

class QAction;
class QMdiArea;
class QMenu;
class QToolBar;

namespace dunvar {

class FrmPadre : public QMainWindow {
    Q_OBJECT
public:
    FrmPadre();
    ~FrmPadre() override;

    // The window's public variables: the program-wide state.
    static ProgramState& vars() { return state(); }

    // Window life as the other windows have it: one instance (dv::form), a
    // load handler run on first show, unloaded by closing.
    void ensureLoaded();
    bool isLoaded() const { return loaded_; }
    bool isUnloaded() const { return unloaded_; }
    void showForm();
    bool unloadForm();
    void setCaption(const QString& caption) { setWindowTitle(caption); }
    QString caption() const { return windowTitle(); }

    QMdiArea* mdiArea() const { return mdi_; }
    QToolBar* Toolbar1 = nullptr;

    // The menu item (or separator) of that control name; nullptr if none.
    QAction* menuItem(const QString& name) const { return items_.value(name); }
    QStringList menuItemNames() const { return order_; }
    // Items switched off in the menu design: never enabled. Dunvar.ini can
    // switch most of them on (shell/MenuSettings.h).
    bool isSwitchedOff(const QString& name) const { return off_.contains(name); }
    // Enables the items and buttons whose commands are registered.
    void refreshCommands();

    // Runs a menu item's command: the main window's own variables first,
    // where the item has some, then the registered command.
    void menuCommand(const QString& name);
    // The toolbar's command of a button (1 to 18); separators and unknown
    // indexes have none and do nothing.
    static QString toolbarCommand(int index);
    void Toolbar1_ButtonClick(int index);

    void FacturasVentas_Click() { menuCommand(QStringLiteral("FacturasVentas")); }
    // "Cambiar de Empresa": closes the children and the company, disables
    // this window and shows the company-selection window.
    void ConfigurarEmpresa_Click();
    // "Salir": asks, then closes the window (and with it the company).
    void Salir_Click();

    // Closes every child window through its own closing handling; false when
    // one of them refused to close.
    bool closeAllChildren();

protected:
    virtual void Form_Load();
    void closeEvent(QCloseEvent* e) override;

private:
    QMenu* addTopMenu(const QString& caption, const QString& name);
    QMenu* addSubMenu(QMenu* parent, const QString& caption, const QString& name);
    QAction* addItem(QMenu* menu, const QString& caption, const QString& name, bool off = false);
    void addSeparator(QMenu* menu, const QString& name);
    void buildMenus();
    void buildToolbar();

    QMdiArea* mdi_ = nullptr;
    QHash<QString, QAction*> items_;
    QStringList order_;
    QSet<QString> off_;
    QHash<int, QAction*> toolbarActions_;
    bool loaded_ = false;
    bool unloaded_ = false;
};

}  // namespace dunvar
