#include "platform/Dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace dv {

namespace {
std::unique_ptr<Dialogs>& current() {
    static std::unique_ptr<Dialogs> d = std::make_unique<QtDialogs>();
    return d;
}
}  // namespace

Dialogs& dialogs() { return *current(); }

QString programTitle() { return QCoreApplication::applicationName() + QLatin1Char(' '); }

std::unique_ptr<Dialogs> setDialogs(std::unique_ptr<Dialogs> d) {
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
    return ok ? r : QString();
}

QString passwordBox(const QString& prompt, const QString& title, bool* accepted) {
    bool ok = false;
    QString r = dialogs().input(prompt, title.isEmpty() ? programTitle() : title, QString(), &ok, true);
    if (accepted) *accepted = ok;
    return ok ? r : QString();
}

MsgResult QtDialogs::message(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) {
    QMessageBox box(QApplication::activeWindow());
    box.setText(text);
    box.setWindowTitle(title);
    switch (icon) {
        case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
        case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
        case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
        case MsgIcon::None: break;
    }
    QMessageBox::StandardButtons b = QMessageBox::Ok;
    switch (buttons) {
        case MsgButtons::Ok: b = QMessageBox::Ok; break;
        case MsgButtons::OkCancel: b = QMessageBox::Ok | QMessageBox::Cancel; break;
        case MsgButtons::YesNo: b = QMessageBox::Yes | QMessageBox::No; break;
        case MsgButtons::YesNoCancel: b = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
        case MsgButtons::RetryCancel: b = QMessageBox::Retry | QMessageBox::Cancel; break;
    }
    box.setStandardButtons(b);
    if (auto* b = box.button(QMessageBox::Yes)) b->setText(QStringLiteral("Sí"));
    if (auto* b = box.button(QMessageBox::No)) b->setText(QStringLiteral("No"));
    if (auto* b = box.button(QMessageBox::Cancel)) b->setText(QStringLiteral("Cancelar"));
    if (auto* b = box.button(QMessageBox::Ok)) b->setText(QStringLiteral("Aceptar"));
    if (auto* b = box.button(QMessageBox::Retry)) b->setText(QStringLiteral("Reintentar"));
    switch (box.exec()) {
        case QMessageBox::Yes: return MsgResult::Yes;
        case QMessageBox::No: return MsgResult::No;
        case QMessageBox::Cancel: return MsgResult::Cancel;
        case QMessageBox::Retry: return MsgResult::Retry;
        default: return buttons == MsgButtons::Ok ? MsgResult::Ok : MsgResult::Cancel;
    }
}

QString QtDialogs::input(const QString& prompt, const QString& title, const QString& defaultText, bool* accepted,
                         bool password) {
    QInputDialog dlg(QApplication::activeWindow());
    dlg.setWindowTitle(title);
    dlg.setLabelText(prompt);
    dlg.setTextValue(defaultText);
    dlg.setTextEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
    dlg.setOkButtonText(QStringLiteral("Aceptar"));
    dlg.setCancelButtonText(QStringLiteral("Cancelar"));
    const bool ok = dlg.exec() == QDialog::Accepted;
    if (accepted) *accepted = ok;
    return ok ? dlg.textValue() : QString();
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

MsgResult ScriptedDialogs::message(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) {
    shown_.append({false, text, title, icon, buttons, {}});
    if (queue_.empty() || queue_.front().isInput) {
        unexpected_ << QStringLiteral("mensaje sin respuesta: ") + text;
        if (buttons == MsgButtons::Ok) return MsgResult::Ok;
        return buttons == MsgButtons::YesNo ? MsgResult::No : MsgResult::Cancel;
    }
    Answer a = queue_.front();
    queue_.pop_front();
    if (!a.expectContains.isEmpty() && !text.contains(a.expectContains))
        unexpected_ << QStringLiteral("mensaje distinto del esperado (%1): %2").arg(a.expectContains, text);
    return a.result;
}

QString ScriptedDialogs::input(const QString& prompt, const QString& title, const QString& defaultText,
                               bool* accepted, bool) {
    shown_.append({true, prompt, title, MsgIcon::None, MsgButtons::OkCancel, defaultText});
    if (queue_.empty() || !queue_.front().isInput) {
        unexpected_ << QStringLiteral("petición de texto sin respuesta: ") + prompt;
        if (accepted) *accepted = false;
        return QString();
    }
    Answer a = queue_.front();
    queue_.pop_front();
    if (!a.expectContains.isEmpty() && !prompt.contains(a.expectContains))
        unexpected_ << QStringLiteral("petición distinta de la esperada (%1): %2").arg(a.expectContains, prompt);
    if (accepted) *accepted = a.accepted;
    return a.accepted ? a.text : QString();
}

}  // namespace dv
