#pragma once
// Message and input boxes. No code calls QMessageBox or QInputDialog
// directly: everything goes through dialogs(), which is the Qt implementation
// in the program and a scripted one in the tests.
#include <QList>
#include <QString>
#include <deque>
#include <memory>

class QMessageBox;
class QWidget;

namespace dv {

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MsgResult { Ok, Cancel, Yes, No, Retry };

// A box without its own title shows the program title: the application's
// name followed by a blank.
QString programTitle();

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual MsgResult message(const QString& text, MsgButtons buttons, MsgIcon icon,
                              const QString& title) = 0;
    // Returns the typed text; a cancelled box returns an empty text and sets
    // *accepted to false, as the original input box did.
    virtual QString input(const QString& prompt, const QString& title, const QString& defaultText,
                          bool* accepted, bool password) = 0;
    // An input box whose default text is not selected: the caret stands after
    // it, so that what the user types is added to it.
    virtual QString inputAfterDefault(const QString& prompt, const QString& title, const QString& defaultText,
                                      bool* accepted) {
        return input(prompt, title, defaultText, accepted, false);
    }
};

Dialogs& dialogs();
// Replaces the implementation; returns the previous one.
std::unique_ptr<Dialogs> setDialogs(std::unique_ptr<Dialogs> d);

MsgResult msgBox(const QString& text, MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None,
                 const QString& title = {});
QString inputBox(const QString& prompt, const QString& title = {}, const QString& defaultText = {},
                 bool* accepted = nullptr);
// As inputBox, with the caret after the default text instead of the text selected.
QString inputBoxAfterDefault(const QString& prompt, const QString& title, const QString& defaultText,
                             bool* accepted = nullptr);
QString passwordBox(const QString& prompt, const QString& title = {}, bool* accepted = nullptr);

// A window used with the fingers (the bar's touch screen): the boxes it opens
// get finger-sized buttons and larger text.
void markTouchScreenWindow(QWidget* window);
// True when the box about to open is opened from such a window (the focus or
// the active child window lies in one).
bool touchScreenBoxes();
// Finger-sized buttons (kTouchButtonHeight high at least) and larger text on
// a dialog.
inline constexpr int kTouchButtonHeight = 56;
void applyTouchStyle(QWidget* dialog);

// The Qt message box as QtDialogs shows it, not yet shown.
std::unique_ptr<QMessageBox> makeMessageBox(const QString& text, MsgButtons buttons, MsgIcon icon,
                                            const QString& title, bool touch);

class QtDialogs : public Dialogs {
public:
    MsgResult message(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) override;
    QString input(const QString& prompt, const QString& title, const QString& defaultText, bool* accepted,
                  bool password) override;
    QString inputAfterDefault(const QString& prompt, const QString& title, const QString& defaultText,
                              bool* accepted) override;

private:
    QString ask(const QString& prompt, const QString& title, const QString& defaultText, bool* accepted,
                bool password, bool caretAfterDefault);
};

// Answers boxes from a queue and records every box shown. A box with no
// answer queued is recorded in unexpected() and answered Cancel/No/empty, so
// that an unforeseen question never goes ahead.
class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        bool isInput = false;
        QString text;  // message text or input prompt
        QString title;
        MsgIcon icon = MsgIcon::None;
        MsgButtons buttons = MsgButtons::Ok;
        QString defaultText;
        bool caretAfterDefault = false;  // the default text was not selected
        bool touch = false;              // opened from a touch-screen window
    };
    struct Answer {
        bool isInput = false;
        MsgResult result = MsgResult::Ok;
        QString text;
        bool accepted = true;
        QString expectContains;  // when set, the box text must contain it
    };

    void answer(MsgResult r, const QString& expectContains = {});
    void answerInput(const QString& text, const QString& expectContains = {});
    void cancelInput(const QString& expectContains = {});

    const QList<Shown>& shown() const { return shown_; }
    QStringList messageTexts() const;
    const QStringList& unexpected() const { return unexpected_; }
    int pending() const { return int(queue_.size()); }
    void clear();

    MsgResult message(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) override;
    QString input(const QString& prompt, const QString& title, const QString& defaultText, bool* accepted,
                  bool password) override;
    QString inputAfterDefault(const QString& prompt, const QString& title, const QString& defaultText,
                              bool* accepted) override;

private:
    std::deque<Answer> queue_;
    QList<Shown> shown_;
    QStringList unexpected_;
};

}  // namespace dv
