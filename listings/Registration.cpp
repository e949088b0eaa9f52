/*
 * Registers the listings menu's commands and the field selection's lookup receivers.
 * registerListingsCommands first installs the receivers, then the receipt list's print command,
 * then one command per entry of listingCommands(), keyed by its menu text. Each receiver turns a
 * row picked in the customer or supplier lookup, called with the caller word "SelCampos", into two
 * text writes on the FrmSelCampos window.
 */
#include "listings/Registration.h"

#include "listings/FrmConfigImpresionListados.h"
#include "listings/ListingCommands.h"
#include "masterdata/LookupReceivers.h"
#include "masterdata/PartyHandOff.h"
#include "purchases/Receipts.h"
#include "shell/Commands.h"

namespace dunvar {

namespace {

// The picked party's code into the criterion box and its name beside it.
PartyReceiver intoFieldSelection(const QString& codeBox, const QString& nameLabel) {
    // The box and label names are captured by value, so the returned receiver still holds them
    // after this function returns.
    return [=](const QSqlRecord& row) {
        const QString window = QStringLiteral("FrmSelCampos");
        // Column 0 of the picked row is taken as the code, and the NOMBRE column as the name shown
        // beside it.
        return QList<HandOffWrite>{textWrite(window, codeBox, fieldText(row, 0)),
                                   textWrite(window, nameLabel, fieldText(row, QStringLiteral("NOMBRE")))};
    };
}

}  // namespace

void registerListingsReceivers() {
    registerPartyReceiver(QStringLiteral("T_Clientes"), QStringLiteral("SelCampos"),
                          intoFieldSelection(QStringLiteral("TxtCliente"), QStringLiteral("LblCliente")));
    registerPartyReceiver(QStringLiteral("T_Proveedores"), QStringLiteral("SelCampos"),
                          intoFieldSelection(QStringLiteral("TxtProveedor"), QStringLiteral("LblProveedor")));
}

void registerListingsCommands() {
    registerListingsReceivers();
    // The receipt list's print button.
    registerCommand(kReceiptPrintSettings, [] {
        // The static caller word is assigned before the form is shown, in that order, so it is
        // already "RECIBOS" when the form comes up.
        FrmConfigImpresionListados::Llamado = QStringLiteral("RECIBOS");
        dv::form<FrmConfigImpresionListados>()->showAndActivate();
    });
    for (const ListingCommand& c : listingCommands()) {
        const QString item = QString::fromLatin1(c.menuItem);
        // Each command keeps its own copy of the menu text and hands that same text to
        // runListingCommand.
        registerCommand(item, [item] { runListingCommand(item); });
    }
}

}  // namespace dunvar
