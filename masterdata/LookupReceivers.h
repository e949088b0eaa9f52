#pragma once
// Who receives what the article and party lookups hand over. A lookup knows
// its caller only by the caller word its opener set (the design's public
// variables "Llamado"); each subsystem registers, in its own folder, the
// receiver for the words of its windows, the way it registers its menu
// commands. The lookups never name a caller's window, and a new window adds
// its receiver without changing them.
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <functional>

#include "masterdata/ArticleLookup.h"
#include "masterdata/HandOff.h"

namespace dunvar {

// One article picked in the lookup, as a receiver gets it.
struct ArticlePick {
    ArticleRow row;
    int vat = 0;                 // the article's VAT, or the company's default
    QString automatizarTickets;  // the company's AUTOMATIZARTICKETS value
};
using ArticleReceiver = std::function<QList<HandOffWrite>(const ArticlePick&)>;
// Registers the receiver for an article-lookup caller word (compared
// exactly); an empty receiver removes it.
void registerArticleReceiver(const QString& callerWord, ArticleReceiver receiver);

// One customer or supplier row picked in the party lookup (never empty).
using PartyReceiver = std::function<QList<HandOffWrite>(const QSqlRecord& row)>;
// Registers the receiver for a party table ("T_Clientes", "T_Proveedores")
// and caller word (both compared exactly); an empty receiver removes it.
void registerPartyReceiver(const QString& table, const QString& callerWord, PartyReceiver receiver);

// What the lookups hand over: the registered receiver's steps, or nothing for
// a word nobody registered.
QList<HandOffWrite> articleHandOff(const QString& callerWord, const ArticleRow& row, int ivaDefault,
                                   const QString& automatizarTickets);
QList<HandOffWrite> partyHandOff(const QString& table, const QString& callerWord, const QSqlRecord& row);

// Master data's own receivers (the article window takes a supplier's name).
void registerMasterdataReceivers();

}  // namespace dunvar
