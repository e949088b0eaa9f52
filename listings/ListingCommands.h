#pragma once
// The commands of the main window's "Listados" menu: each prepares the field
// selection for one listing (its catalogue, key, criteria frames, title and
// ticket detail) and shows it.
#include <QList>
#include <QString>

namespace dunvar {

struct ListingCommand {
    const char* menuItem;  // the menu item's control name
    const char* key;       // the listing key it sets
    const char* title;     // the window's title label
    bool ticketDetail;
};

// The fifteen commands, in menu order.
const QList<ListingCommand>& listingCommands();
// Runs the command of a menu item; false for an item that is no listing command.
bool runListingCommand(const QString& menuItem);

}  // namespace dunvar
