/*
 * Opens and shows the article window, reaches its TxtAlm_n boxes and CmdAlm_n buttons by index,
 * reports which buttons are enabled, reads single article columns or the whole catalogue from
 * T_Almacen, and unloads the family and article windows between tests.
 */
#pragma once
// Shared set-up of the article, family and article exchange tests.
#include <QAbstractButton>
#include <QLineEdit>

#include "MasterdataFixture.h"
#include "masterdata/FrmAlmacen.h"
#include "masterdata/FrmFamilias.h"
#include "support/Sql.h"

namespace arttest {

inline dunvar::FrmAlmacen* openArticles() {
    auto* w = dv::form<dunvar::FrmAlmacen>();
    mdtest::show(w);
    return w;
}

inline QLineEdit* alm(QWidget* w, int i) {
    return dvtest::find<QLineEdit>(w, QStringLiteral("TxtAlm_%1").arg(i));
}
inline QAbstractButton* cmd(QWidget* w, int i) {
    return dvtest::find<QAbstractButton>(w, QStringLiteral("CmdAlm_%1").arg(i));
}
inline void clickAlm(QWidget* w, int i) {
    dvtest::click(w, QStringLiteral("CmdAlm_%1").arg(i));
}
inline void typeAlm(QWidget* w, int i, const QString& text) {
    dvtest::typeInto(w, QStringLiteral("TxtAlm_%1").arg(i), text);
}
inline QList<int> enabledAlm(QWidget* w) {
    QList<int> on;
    // Checks buttons 0 to 7; a button that is absent is skipped, not counted.
    for (int i = 0; i <= 7; ++i) {
        if (auto* b = cmd(w, i); b && b->isEnabled()) on << i;
    }
    return on;
}

inline QVariant articleField(const QString& code, const QString& column) {
    // The column name goes into the SQL text while the code is bound, so column must be a literal
    // column name.
    return mdtest::scalar(QStringLiteral("SELECT %1 FROM T_Almacen WHERE COD_ART = ?").arg(column), {code});
}

// Every article as "code|description|sale price" lines, in code order.
inline QStringList catalogue() {
    QStringList lines;
    for (const auto& r : dvtest::rows(
             mdtest::db(), QStringLiteral("SELECT COD_ART, DES_ART, PVP1_ART FROM T_Almacen ORDER BY 1")))
        lines << r.value(0).toString() + QLatin1Char('|') + r.value(1).toString() + QLatin1Char('|') +
                     r.value(2).toString();
    return lines;
}

inline void unloadAll() {
    // Either window may be absent, because unload accepts null.
    mdtest::unload(dv::formIfExists<dunvar::FrmFamilias>());
    mdtest::unload(dv::formIfExists<dunvar::FrmAlmacen>());
}

}  // namespace arttest
