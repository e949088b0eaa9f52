// Quelba: the separate price-label program.
#include <QApplication>
#include <QMainWindow>

#include "platform/Translations.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quelba"));
    dv::installSpanishTranslations(app);
    QMainWindow w;
    w.setObjectName(QStringLiteral("Quelba"));
    w.setWindowTitle(QStringLiteral("Quelba"));
    w.show();
    return QApplication::exec();
}
