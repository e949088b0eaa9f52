#include "pos/LookupReceivers.h"

#include "masterdata/LookupReceivers.h"
#include "platform/Spanish.h"

namespace dunvar {

namespace {

// The article goes into the line being entered at the counter, price with
// VAT; with the automation switch on the line is accepted at once.
QList<HandOffWrite> articleIntoTicket(const ArticlePick& pick) {
    const QString tickets = QStringLiteral("FrmTickets");
    const QString price = pick.row.price.isNull() || !pick.row.price.isValid()
                              ? QString()
                              : dv::formatNumber(pick.row.price.toDouble(), QStringLiteral("##0.00"));
    QList<HandOffWrite> w{textWrite(tickets, QStringLiteral("TxtArticulo_1"), pick.row.code),
                          textWrite(tickets, QStringLiteral("TxtArticulo_2"), pick.row.description),
                          textWrite(tickets, QStringLiteral("TxtArticulo_4"), price),
                          textWrite(tickets, QStringLiteral("TxtArticulo_6"), QString::number(pick.vat))};
    if (dv::toInt16(pick.automatizarTickets.trimmed()).value_or(0) == 1)
        w << callStep(tickets, QStringLiteral("AceptarArticuloManual_Click"));
    else
        w << focusStep(tickets, QStringLiteral("TxtArticulo_3"));
    return w;
}

// One more unit of the article on the bar's current table, at its sale price
// with VAT.
QList<HandOffWrite> articleIntoBarTable(const ArticlePick& pick) {
    const double price = pick.row.price.isNull() ? 0.0 : pick.row.price.toDouble();
    return {callStep(QStringLiteral("FrmTPVBAR"), QStringLiteral("Insertar_Articulo"),
                     {QVariant(pick.row.code), QVariant(pick.row.description), QVariant(price),
                      QVariant::fromValue(qint16(pick.vat))})};
}

}  // namespace

void registerPosReceivers() {
    registerArticleReceiver(QStringLiteral("Tickets"), articleIntoTicket);
    registerArticleReceiver(QStringLiteral("TPVBAR"), articleIntoBarTable);
}

}  // namespace dunvar
