/*
 * Sets Spanish (Spain) as the default locale and installs a translator loaded from Qt's
 * translation folder, trying "qt" before "qtbase".
 */
#include "platform/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace dv {

bool installSpanishTranslations(QCoreApplication& app) {
    const QLocale spanish(QLocale::Spanish, QLocale::Spain);
    QLocale::setDefault(spanish);
    auto* qt = new QTranslator(&app);
    // "qt_es" brings "qtbase_es" and the other modules' files along.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!qt->load(spanish, QStringLiteral("qt"), QStringLiteral("_"), folder) &&
        !qt->load(spanish, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        // The default locale stays Spanish even when this returns false; a loaded translator is
        // owned by app.
        delete qt;
        return false;
    }
    return QCoreApplication::installTranslator(qt);
}

}  // namespace dv
