#pragma once
// Windows as the program was designed: one class per window, exactly one
// program-wide instance created on first use (form<T>()), whose load handler
// runs on first touch (ensureLoaded(), which showing does too), and which can
// be unloaded and created anew. Children live in the main window's MDI area;
// a few windows are top-level.
//
// Creating the instance builds its controls, so that callers can set public
// variables and write controls before the window is shown, as the design
// expects; the load handler only runs when the window is loaded.
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QMdiArea;

namespace dv {

// The part of the area a child window can use without scrolling.
QRect visibleArea(QMdiArea* area);
// Moves the child window wholly into its area's visible part, shrinking it
// only when it is larger than that part.
void keepInView(QMdiSubWindow* sub);

class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    // Runs the load handler once for this instance.
    void ensureLoaded();
    bool isLoaded() const { return loaded_; }
    bool isUnloaded() const { return unloaded_; }

    // Loads the window and shows it modeless (as an MDI child unless it is
    // top-level), without bringing it to the front.
    void showForm();
    // Shows it and makes it the active window above the other children.
    void showAndActivate();
    // Closes the window through its closing handling; it is destroyed and the
    // next form<T>() creates a new instance. Returns false when the window's
    // query-unload refused.
    bool unloadForm();

    void setTopLevel(bool topLevel) { topLevel_ = topLevel; }
    bool isTopLevelForm() const { return topLevel_; }
    QMdiSubWindow* subWindow() const { return sub_; }
    // Caption as the design calls it (sets the sub-window's title too).
    void setCaption(const QString& caption);
    QString caption() const { return windowTitle(); }

    // Esc presses this button (the window's cancel or close), when it is
    // shown and enabled.
    void setCancelButton(QAbstractButton* button);

    static void setMdiArea(QMdiArea* area);
    static QMdiArea* mdiArea();

protected:
    virtual void Form_Load() {}
    // Return false to keep the window open.
    virtual bool Form_QueryUnload() { return true; }
    virtual void Form_Unload() {}
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    // What Esc does: presses the cancel button by default.
    virtual void escapePressed();

private:
    void fitSubWindow();
    void placeSubWindow();
    void returnToOpener();
    QPointer<QAbstractButton> cancelButton_;
    // The child window that was in front when this one was brought there:
    // it comes back to the front when this one closes (a lookup hands its
    // choice back to the window that opened it).
    QPointer<QMdiSubWindow> opener_;
    bool loaded_ = false;
    bool unloaded_ = false;
    bool topLevel_ = false;
    QPointer<QMdiSubWindow> sub_;
};

// The loaded-or-built window of that design name that is not unloaded, if
// any: where a lookup hands its choice back to the window that called it.
Form* liveForm(const QString& name);

template <class T>
QPointer<T>& formInstance() {
    static QPointer<T> instance;
    return instance;
}

// The program-wide instance of a window class.
template <class T>
T* form() {
    QPointer<T>& instance = formInstance<T>();
    if (!instance || instance->isUnloaded()) instance = new T();
    return instance.data();
}

// The instance if it exists (never creates one).
template <class T>
T* formIfExists() {
    QPointer<T>& instance = formInstance<T>();
    return (instance && !instance->isUnloaded()) ? instance.data() : nullptr;
}

}  // namespace dv
