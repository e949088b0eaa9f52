/*
 * The please-wait window: the constructor lays out a bold, centred title that callers fill in
 * above a fixed notice, and closeEvent refuses closes that come from the window system while
 * letting through the ones the program itself asks for.
 */
#include "shell/FrmBloqueoMensaje.h"

#include <QCloseEvent>
#include <QVBoxLayout>

namespace dunvar {

FrmBloqueoMensaje::FrmBloqueoMensaje() {
    setObjectName(QStringLiteral("FrmBloqueoMensaje"));
    setTopLevel(true);
    // No close box: the window goes away when its caller's work is done.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setCaption(QStringLiteral("Espere, por favor"));
    auto* layout = new QVBoxLayout(this);
    LblTitulo = new QLabel(this);
    LblTitulo->setObjectName(QStringLiteral("LblTitulo"));
    QFont f = LblTitulo->font();
    f.setBold(true);
    // The title is 1.2 times the default size; for example, a 9-point default becomes 10.8 points.
    f.setPointSizeF(f.pointSizeF() * 1.2);
    LblTitulo->setFont(f);
    LblTitulo->setAlignment(Qt::AlignCenter);
    LblTitulo->setWordWrap(true);
    Label1 =
        new QLabel(QStringLiteral("Esta ventana se cerrará automáticamente cuando acabe el proceso."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    layout->addWidget(LblTitulo);
    layout->addWidget(Label1);
    setMinimumWidth(420);
}

void FrmBloqueoMensaje::closeEvent(QCloseEvent* e) {
    // Spontaneous closes come from outside the application, such as the window system's close
    // shortcut; ignoring them keeps the window up until its caller unloads it.
    if (e->spontaneous()) {
        e->ignore();
        return;
    }
    dv::Form::closeEvent(e);
}

}  // namespace dunvar
