/*
 * Keeps two registries, keyed by caller word, that turn what the article and party lookups picked
 * into hand-off steps. Registering inserts a receiver, or removes it when the function is empty.
 * articleHandOff and partyHandOff find the matching receiver and return its steps, or none when
 * the word is not registered. registerMasterdataReceivers adds this subsystem's single receiver,
 * which puts a supplier's name into the article window.
 */
#include "masterdata/LookupReceivers.h"

#include <QHash>

namespace dunvar {

namespace {

QHash<QString, ArticleReceiver>& articleReceivers() {
    // A function-local static is built on first use, so registrations made from any other file's
    // start-up code find the hash already constructed.
    static QHash<QString, ArticleReceiver> r;
    return r;
}

QHash<QString, PartyReceiver>& partyReceivers() {
    static QHash<QString, PartyReceiver> r;
    return r;
}

// The newline keeps table and word apart. For example, "T_Proveedores" and "Almacen" become
// "T_Proveedores\nAlmacen", which cannot run together into another pair's key unless a name itself
// contains a newline.
QString partyKey(const QString& table, const QString& callerWord) {
    return table + QLatin1Char('\n') + callerWord;
}

}  // namespace

void registerArticleReceiver(const QString& callerWord, ArticleReceiver receiver) {
    // Registering a word that already has a receiver replaces that receiver.
    if (receiver)
        articleReceivers().insert(callerWord, std::move(receiver));
    else
        articleReceivers().remove(callerWord);
}

void registerPartyReceiver(const QString& table, const QString& callerWord, PartyReceiver receiver) {
    if (receiver)
        partyReceivers().insert(partyKey(table, callerWord), std::move(receiver));
    else
        partyReceivers().remove(partyKey(table, callerWord));
}

QList<HandOffWrite> articleHandOff(const QString& callerWord, const ArticleRow& row, int ivaDefault,
                                   const QString& automatizarTickets) {
    const auto it = articleReceivers().constFind(callerWord);
    if (it == articleReceivers().constEnd()) return {};
    // The receiver gets the VAT already resolved by articleVat from the row's VAT and the company
    // default.
    return (*it)(ArticlePick{row, articleVat(row.vat, ivaDefault), automatizarTickets});
}

QList<HandOffWrite> partyHandOff(const QString& table, const QString& callerWord, const QSqlRecord& row) {
    // A lookup that found no party hands nothing over and unlocks nothing.
    if (row.isEmpty() || row.value(0).isNull()) return {};
    const auto it = partyReceivers().constFind(partyKey(table, callerWord));
    if (it == partyReceivers().constEnd()) return {};
    return (*it)(row);
}

void registerMasterdataReceivers() {
    registerPartyReceiver(QStringLiteral("T_Proveedores"), QStringLiteral("Almacen"), [](const QSqlRecord& row) {
        const QVariant name = row.value(1);
        return QList<HandOffWrite>{
            textWrite(QStringLiteral("FrmAlmacen"), QStringLiteral("TxtAlm_3"), name.isNull() ? QString() : name.toString())};
    });
}

}  // namespace dunvar
