/*
 * Turns a stored ticket into a sales invoice and cancels the ticket. invoiceOfTicket recognises an
 * earlier conversion by a ticket line whose description starts with kTicketInvoicedText.
 * convertTicketToInvoice does all of its work inside one immediate unit: it checks the ticket, its
 * lines and the customer, takes the next invoice number, stores the header, writes each ticket
 * line at its net price and then adds one cancelling line per VAT rate to the ticket.
 * Convertir_Ticket_En_Factura is the window's command: it confirms, refuses an invoiced ticket
 * early, asks for the customer code, runs the conversion and refreshes the window.
 */
#include "pos/TicketToInvoice.h"

#include <QComboBox>
#include <QLineEdit>

#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/Spanish.h"
#include "platform/Transaction.h"
#include "pos/FrmTickets.h"
#include "pos/TicketStore.h"
#include "pos/TicketSums.h"
#include "salesdocs/DocumentKinds.h"
#include "salesdocs/DocumentLines.h"
#include "salesdocs/SalesDocuments.h"
#include "shell/ProgramState.h"

namespace dunvar {

namespace {

const QString kConvertTitle = QStringLiteral("Convertir Ticket en Factura");
const QString kNoLines =
    QStringLiteral("No hay articulos en el ticket. Por favor introducta algun articulo.");

QString alreadyInvoiced(qint64 invoice) {
    return QStringLiteral(
               "Este ticket ya se convirtió en la factura número %1 y no se puede convertir otra vez.")
        .arg(invoice);
}

dv::Outcome failedWith(const QString& message, const QString& detail) {
    return dv::Outcome::failure(message, detail);
}

}  // namespace

// The query compares the first characters of each line's description with the prefix, and the
// invoice number is whatever follows it; for example, "TICKET FACTURADO EN FACTURA NUM. 57" gives
// 57.
dv::Result<std::optional<qint64>> invoiceOfTicket(QSqlDatabase db, qint64 ticket) {
    const auto found = dv::sqlValue(db,
                                    QStringLiteral("SELECT CON_ART FROM T_ARTTICK WHERE COD_ART = ? AND "
                                                   "substr(CON_ART, 1, ?) = ? ORDER BY ID_ART LIMIT 1"),
                                    {ticket, kTicketInvoicedText.size(), kTicketInvoicedText});
    if (!found.ok()) return found.outcome();
    if (!found.value()) return std::optional<qint64>();
    return std::optional<qint64>(
        found.value()->toString().mid(kTicketInvoicedText.size()).trimmed().toLongLong());
}

dv::Result<qint64> convertTicketToInvoice(QSqlDatabase db, qint64 ticket, qint64 customer,
                                          const QString& paymentForm, const QDate& today) {
    qint64 invoice = 0;
    const dv::Outcome o = dv::inTransaction(
        db,
        [&]() -> dv::Outcome {
            // Checked again inside the unit, because the window's check ran before the customer
            // code was typed and outside any unit.
            const auto before = invoiceOfTicket(db, ticket);
            if (!before.ok()) return before.outcome();
            if (before.value()) return dv::Outcome::failure(alreadyInvoiced(*before.value()));
            const auto read = ticketLines(db, ticket);
            if (!read) return read.outcome();
            const QList<TicketLine>& lines = *read;
            if (lines.isEmpty()) return dv::Outcome::failure(kNoLines);
            const auto known =
                dv::sqlValue(db, QStringLiteral("SELECT 1 FROM T_Clientes WHERE COD_CLI = ?"), {customer});
            if (!known.ok()) return known.outcome();
            if (!known.value())
                return dv::Outcome::failure(
                    QStringLiteral("No existe ningún cliente con el código %1").arg(customer));

            const DocumentKind& kind = invoiceKind();
            const auto next = nextDocumentNumber(db, kind, QString::number(today.year()), today);
            if (!next) return next.outcome();
            // Held outside the lambda so it can be returned; it is returned only when the whole
            // unit succeeds.
            invoice = *next;
            DocumentHeader header;
            header.number = invoice;
            header.fecha = dv::isoDate(today);
            header.cliente = customer;
            header.formaPago = paymentForm;
            const dv::Outcome stored = storeDocumentHeader(db, kind, header, invoice, true);
            if (!stored)
                return failedWith(QStringLiteral("No se pudo guardar la factura"), dv::cause(stored));

            // Filled from the ticket lines read above, before any cancelling line is written, so
            // the cancelling amounts come from the sold lines alone.
            QList<TicketLineValues> values;
            for (const TicketLine& l : lines) {
                values << lineValues(l);
                // Invoice prices are net and the invoice has no discount
                // column: the discount goes into the unit price.
                const auto net = netOfVat(l.price.toDouble() * (1 - l.discount / 100.0), l.vat);
                if (!net)
                    return dv::Outcome::failure(
                        QStringLiteral("El IVA de la linea \"%1\" no es valido").arg(l.description));
                DocumentLine line;
                line.ref = l.code;
                line.concepto = l.description;
                line.unid = l.units;
                line.preunid = *net;
                line.iva = l.vat;
                const LineResult r = insertLine(db, kind, invoice, line, false);
                if (!r)
                    return failedWith(QStringLiteral("No se pudo guardar una linea de la factura"),
                                      dv::cause(r.outcome()));
            }
            // One cancelling line per rate, the lowest first, each taking off
            // what the customer paid at that rate.
            for (const VatRateAmounts& rate : amountsByVatRate(values)) {
                // Units of -1 at the rate's VAT-inclusive total make the line worth minus that
                // total. With 18 sold at 21 % and 5 at 10 %, the lines are -5 at 10 % and then -18
                // at 21 %, which leaves the ticket at 0.
                TicketLine cancel;
                cancel.ticket = ticket;
                cancel.description = kTicketInvoicedText + QString::number(invoice);
                cancel.units = -1;
                cancel.price = rate.amounts.total;
                cancel.discount = 0;
                cancel.vat = rate.rate;
                const auto r = storeTicketLine(db, cancel, false);
                if (!r.ok()) return r.outcome();
            }
            return {};
        },
        dv::TransactionMode::Immediate);
    if (!o) return o;
    return invoice;
}

void Convertir_Ticket_En_Factura(FrmTickets& w) {
    if (dv::msgBox(QStringLiteral("¿Desea convertir este Ticket en factura normal?"), dv::MsgButtons::YesNo,
                   dv::MsgIcon::None, kConvertTitle) != dv::MsgResult::Yes)
        return;
    const qint64 ticket = w.shownTicket();
    // Refused before the customer is asked for, so nobody types a code for nothing.
    if (const auto done = invoiceOfTicket(companyDb(), ticket); done.ok() && done.value()) {
        dv::msgBox(alreadyInvoiced(*done.value()), dv::MsgButtons::Ok, dv::MsgIcon::Exclamation,
                   kConvertTitle);
        return;
    }
    bool isNumber = false;
    const qint64 customer = dv::inputBox(QStringLiteral("Indique el codigo del cliente"),
                                         QStringLiteral("Indique codigo cliente"))
                                .trimmed()
                                .toLongLong(&isNumber);
    // Cancelled, empty or non-numeric input, and codes of 0 or below, end the command without a
    // message.
    if (!isNumber || customer <= 0) return;
    if (ticket == 0 || w.lines().isEmpty()) {
        dv::msgBox(kNoLines, dv::MsgButtons::Ok, dv::MsgIcon::Exclamation,
                   QStringLiteral("No hay articulos"));
        return;
    }
    const auto invoice = convertTicketToInvoice(companyDb(), ticket, customer, w.CmbFormaPago->currentText(),
                                                QDate::currentDate());
    if (!invoice) {
        dv::msgBox(invoice.message(), dv::MsgButtons::Ok, dv::MsgIcon::Exclamation, kConvertTitle);
        return;
    }
    // Reloads the window so the ticket shows with its cancelling lines.
    w.Actualizar_Datos(w.TxtFinal[0]->text());
    dv::msgBox(
        QStringLiteral("El proceso de conversion ha finalizado correctamente. La factura generada es la "
                       "numero ") +
            QString::number(*invoice),
        dv::MsgButtons::Ok, dv::MsgIcon::Information, QStringLiteral("Proceso finalizado correctamente"));
}

}  // namespace dunvar
