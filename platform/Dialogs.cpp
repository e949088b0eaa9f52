/*
 * Message and input boxes go through one replaceable Dialogs object, created as QtDialogs on first
 * use and swapped by setDialogs. The free functions msgBox, inputBox, inputBoxAfterDefault and
 * passwordBox supply the program title when none is given, and return an empty text when the box
 * is cancelled. QtDialogs builds Qt boxes with Spanish button texts and enlarges them when they
 * open from a window marked for touch. ScriptedDialogs answers from a queue in order and records
 * every box shown along with any mismatch.
 */
#include "platform/Dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "platform/Form.h"

namespace dv {

namespace {
std::unique_ptr<Dialogs>& current() {
    // Built on the first call to dialogs() or setDialogs, and lives until the program ends unless
    // it is swapped out.
    static std::unique_ptr<Dialogs> d = std::make_unique<QtDialogs>();
    return d;
}
}  // namespace

Dialogs& dialogs() {
    // A reference kept across setDialogs refers to the replaced object, whose ownership setDialogs
    // hands back to its caller.
    return *current();
}

namespace {
const char kTouchProperty[] = "dvTouchScreen";

bool inTouchWindow(const QWidget* w) {
    // Walks up the parents, so any widget inside a marked window counts as a touch window.
    for (; w; w = w->parentWidget())
        if (w->property(kTouchProperty).toBool()) return true;
    return false;
}
}  // namespace

void markTouchScreenWindow(QWidget* window) {
    window->setProperty(kTouchProperty, true);
}

bool touchScreenBoxes() {
    // Checked in order: the focus widget, then the active window, then the active MDI child
    // window. The first that lies in a marked window decides.
    if (inTouchWindow(QApplication::focusWidget()) || inTouchWindow(QApplication::activeWindow()))
        return true;
    QMdiArea* mdi = Form::mdiArea();
    // Form::mdiArea may give no area, and an area may have no active child window; either case
    // means no touch style.
    QMdiSubWindow* active = mdi ? mdi->activeSubWindow() : nullptr;
    return active && inTouchWindow(active->widget());
}

void applyTouchStyle(QWidget* dialog) {
    QFont f = dialog->font();
    // Scales the point size by half again, for example 10 pt becomes 15 pt.
    f.setPointSizeF(f.pointSizeF() * 1.5);
    dialog->setFont(f);
    for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>()) {
        b->setFont(f);
        // Buttons are at least 56 pixels high and 112 wide; a wider minimum already set is kept.
        b->setMinimumSize(std::max(b->minimumWidth(), 2 * kTouchButtonHeight), kTouchButtonHeight);
    }
}

QString programTitle() {
    // The trailing blank is part of the title, as Dialogs.h describes.
    return QCoreApplication::applicationName() + QLatin1Char(' ');
}

std::unique_ptr<Dialogs> setDialogs(std::unique_ptr<Dialogs> d) {
    // Swaps the stored pointer with the argument, so d now holds the previous implementation,
    // which goes back to the caller.
    std::swap(current(), d);
    return d;
}

MsgResult msgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) {
    return dialogs().message(text, buttons, icon, title.isEmpty() ? programTitle() : title);
}

QString inputBox(const QString& prompt, const QString& title, const QString& defaultText, bool* accepted) {
    bool ok = false;
    QString r = dialogs().input(prompt, title.isEmpty() ? programTitle() : title, defaultText, &ok, false);
    if (accepted) *accepted = ok;
    // A cancelled box gives an empty text even if something was typed in it.
    return ok ? r : QString();
}

QString inputBoxAfterDefault(const QString& prompt, const QString& title, const QString& defaultText,
                             bool* accepted) {
    bool ok = false;
    QString r =
        dialogs().inputAfterDefault(prompt, title.isEmpty() ? programTitle() : title, defaultText, &ok);
    if (accepted) *accepted = ok;
    return ok ? r : QString();
}

QString passwordBox(const QString& prompt, const QString& title, bool* accepted) {
    bool ok = false;
    QString r = dialogs().input(prompt, title.isEmpty() ? programTitle() : title, QString(), &ok, true);
    if (accepted) *accepted = ok;
    return ok ? r : QString();
}

std::unique_ptr<QMessageBox> makeMessageBox(const QString& text, MsgButtons buttons, MsgIcon icon,
                                            const QString& title, bool touch) {
    // With no active window the box has no parent and opens as a window of its own.
    auto owned = std::make_unique<QMessageBox>(QApplication::activeWindow());
    QMessageBox& box = *owned;
    // Boxes carry outside text too (a line of a file from the backup
    // server): markup in it is shown as typed, never as formatting.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setWindowTitle(title);
    switch (icon) {
        case MsgIcon::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
        case MsgIcon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case MsgIcon::Exclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case MsgIcon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case MsgIcon::None:
            break;
    }
    QMessageBox::StandardButtons b = QMessageBox::Ok;
    switch (buttons) {
        case MsgButtons::Ok:
            b = QMessageBox::Ok;
            break;
        case MsgButtons::OkCancel:
            b = QMessageBox::Ok | QMessageBox::Cancel;
            break;
        case MsgButtons::YesNo:
            b = QMessageBox::Yes | QMessageBox::No;
            break;
        case MsgButtons::YesNoCancel:
            b = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
            break;
        case MsgButtons::RetryCancel:
            b = QMessageBox::Retry | QMessageBox::Cancel;
            break;
    }
    box.setStandardButtons(b);
    // button() gives null for a button not in the chosen set, so only the buttons shown are
    // renamed.
    if (auto* b = box.button(QMessageBox::Yes)) b->setText(QStringLiteral("Sí"));
    if (auto* b = box.button(QMessageBox::No)) b->setText(QStringLiteral("No"));
    if (auto* b = box.button(QMessageBox::Cancel)) b->setText(QStringLiteral("Cancelar"));
    if (auto* b = box.button(QMessageBox::Ok)) b->setText(QStringLiteral("Aceptar"));
    if (auto* b = box.button(QMessageBox::Retry)) b->setText(QStringLiteral("Reintentar"));
    if (touch) applyTouchStyle(&box);
    return owned;
}

MsgResult QtDialogs::message(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) {
    // Whether the box is touch-styled is decided at the moment it is shown, from where the focus
    // then lies.
    const std::unique_ptr<QMessageBox> owned = makeMessageBox(text, buttons, icon, title, touchScreenBoxes());
    QMessageBox& box = *owned;
    switch (box.exec()) {
        case QMessageBox::Yes:
            return MsgResult::Yes;
        case QMessageBox::No:
            return MsgResult::No;
        case QMessageBox::Cancel:
            return MsgResult::Cancel;
        case QMessageBox::Retry:
            return MsgResult::Retry;
        default:
            return buttons == MsgButtons::Ok ? MsgResult::Ok : MsgResult::Cancel;
    }
}

QString QtDialogs::input(const QString& prompt, const QString& title, const QString& defaultText,
                         bool* accepted, bool password) {
    return ask(prompt, title, defaultText, accepted, password, false);
}

QString QtDialogs::inputAfterDefault(const QString& prompt, const QString& title, const QString& defaultText,
                                     bool* accepted) {
    return ask(prompt, title, defaultText, accepted, false, true);
}

QString QtDialogs::ask(const QString& prompt, const QString& title, const QString& defaultText,
                       bool* accepted, bool password, bool caretAfterDefault) {
    // Parented to the active window. The dialog lives on the stack only until this call returns.
    QInputDialog dlg(QApplication::activeWindow());
    dlg.setWindowTitle(title);
    dlg.setLabelText(prompt);
    dlg.setTextValue(defaultText);
    dlg.setTextEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
    dlg.setOkButtonText(QStringLiteral("Aceptar"));
    dlg.setCancelButtonText(QStringLiteral("Cancelar"));
    if (caretAfterDefault) {
        // The box selects its text when it takes the focus on showing; the
        // caret goes after the text once it has.
        QTimer::singleShot(0, &dlg, [&dlg] {
            if (auto* box = dlg.findChild<QLineEdit*>()) {
                box->deselect();
                // end(false) moves the caret to the end without extending a selection.
                box->end(false);
            }
        });
    }
    // Applied before exec so the first frame already shows the larger text and buttons.
    if (touchScreenBoxes()) applyTouchStyle(&dlg);
    const bool ok = dlg.exec() == QDialog::Accepted;
    if (accepted) *accepted = ok;
    return ok ? dlg.textValue() : QString();
}

QString ScriptedDialogs::inputAfterDefault(const QString& prompt, const QString& title,
                                           const QString& defaultText, bool* accepted) {
    const QString r = input(prompt, title, defaultText, accepted, false);
    // input always appends to shown_ before returning, so last() is the entry for this box.
    shown_.last().caretAfterDefault = true;
    return r;
}

void ScriptedDialogs::answer(MsgResult r, const QString& expectContains) {
    Answer a;
    a.result = r;
    a.expectContains = expectContains;
    queue_.push_back(a);
}

void ScriptedDialogs::answerInput(const QString& text, const QString& expectContains) {
    Answer a;
    a.isInput = true;
    a.text = text;
    a.expectContains = expectContains;
    queue_.push_back(a);
}

void ScriptedDialogs::cancelInput(const QString& expectContains) {
    Answer a;
    a.isInput = true;
    a.accepted = false;
    a.expectContains = expectContains;
    queue_.push_back(a);
}

QStringList ScriptedDialogs::messageTexts() const {
    QStringList out;
    for (const auto& s : shown_)
        if (!s.isInput) out << s.text;
    return out;
}

void ScriptedDialogs::clear() {
    queue_.clear();
    shown_.clear();
    unexpected_.clear();
}

MsgResult ScriptedDialogs::message(const QString& text, MsgButtons buttons, MsgIcon icon,
                                   const QString& title) {
    // Recorded before an answer is looked for, so a box with no answer still appears in shown().
    shown_.append({false, text, title, icon, buttons, {}, false, touchScreenBoxes()});
    // An input answer at the front is not used up by a message box; it stays queued for the next
    // input box.
    if (queue_.empty() || queue_.front().isInput) {
        unexpected_ << QStringLiteral("mensaje sin respuesta: ") + text;
        if (buttons == MsgButtons::Ok) return MsgResult::Ok;
        // With no answer, an Ok box gets Ok, a YesNo box gets No, and every other set gets Cancel.
        return buttons == MsgButtons::YesNo ? MsgResult::No : MsgResult::Cancel;
    }
    Answer a = queue_.front();
    queue_.pop_front();
    // A mismatch is only recorded; the queued answer is still returned, so the script keeps its
    // order.
    if (!a.expectContains.isEmpty() && !text.contains(a.expectContains))
        unexpected_ << QStringLiteral("mensaje distinto del esperado (%1): %2").arg(a.expectContains, text);
    return a.result;
}

QString ScriptedDialogs::input(const QString& prompt, const QString& title, const QString& defaultText,
                               bool* accepted, bool) {
    shown_.append(
        {true, prompt, title, MsgIcon::None, MsgButtons::OkCancel, defaultText, false, touchScreenBoxes()});
    // A message answer at the front is left in the queue, and the input box counts as cancelled.
    if (queue_.empty() || !queue_.front().isInput) {
        unexpected_ << QStringLiteral("petición de texto sin respuesta: ") + prompt;
        if (accepted) *accepted = false;
        return QString();
    }
    Answer a = queue_.front();
    queue_.pop_front();
    if (!a.expectContains.isEmpty() && !prompt.contains(a.expectContains))
        unexpected_
            << QStringLiteral("petición distinta de la esperada (%1): %2").arg(a.expectContains, prompt);
    if (accepted) *accepted = a.accepted;
    // A queued cancel gives an empty text whatever text the answer holds.
    return a.accepted ? a.text : QString();
}

}  // namespace dv
