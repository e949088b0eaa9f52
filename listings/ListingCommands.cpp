/*
 * Maps each item of the "Listados" menu to a listing key and prepares the shared field-selection
 * window for it. runListingCommand finds the item's command and turns its key into a kind. It
 * loads that kind's family catalogue into the window and resets the criteria frames through
 * Mostrar_Criterios. It then shows the frames the kind needs, sets the title and the ticket-detail
 * flag, and puts the cursor in the first box the user fills.
 */
#include "listings/ListingCommands.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QToolButton>

#include "listings/FrmSelCampos.h"

namespace dunvar {

const QList<ListingCommand>& listingCommands() {
    // Two commands set the key TICKETS under the same title and differ only in ticketDetail, which
    // the window keeps in TicketDetallado. Every key must be one that listingKind accepts exactly,
    // or runListingCommand returns false without showing the window.
    static const QList<ListingCommand> commands{
        {"LstCliComp", "CLIENTES", "Listado de Clientes - Completo", false},
        {"LstProComp", "PROVEEDORES", "Listado de Proveedores - Completo", false},
        {"Lst_Art_Comp", "ARTICULOS", "Listado de Articulos - Completo", false},
        {"LstFCComp", "FCCOMP", "Listado de Facturas de Compras - Completo", false},
        {"LstFcProv", "FCPROVEEDOR", "Listado de Facturas de Compras - Por Proveedor", false},
        {"LstFICompleto", "FICOMP", "Listado de Facturas de Ingresos - Completo", false},
        {"LstFICantidades", "FICANTIDAD", "Listado de Facturas de Ingresos - Entre Cantidades", false},
        {"LstFICliente", "FICLIENTE", "Listado de Facturas de Ingresos - Por Cliente", false},
        {"LstPresCompleto", "PRESCOMP", "Listado de Presupuestos - Completo", false},
        {"LstPresCliente", "PRESCLIENTE", "Listado de Presupuestos - Por Clientes", false},
        {"LstAlbCompleto", "ALBCOMP", "Listado de Albaranes - Completo", false},
        {"LstAlbCliente", "ALBCLIENTE", "Listado de Albaranes - Por Cliente", false},
        {"LstInmCompleto", "TICKETS", "Listado de Facturas Simplificadas", false},
        {"ListadoTicketsDetallado", "TICKETS", "Listado de Facturas Simplificadas", true},
        {"Mnu_List_LibroGIComp", "LIBROGI", "Listado de Libro de Gastos/Ingresos", false},
    };
    return commands;
}

namespace {

// The window shown with the date frame and no other criteria, the customer
// frame under its own captions.
void Mostrar_Criterios(FrmSelCampos* w) {
    w->showAndActivate();
    // Every optional frame is hidden first, so a window reused from an earlier listing keeps none
    // of its frames; the caller then shows only the ones its kind needs.
    for (QGroupBox* f : {w->FraCliente, w->FraCantidades, w->FraProveedor, w->Fra_Codigos}) f->hide();
    w->FraFecha->show();
    // The customer frame's captions are reset each time because the income-book listing retitles
    // this same frame.
    w->FraCliente->setTitle(QStringLiteral("Seleccione Cliente"));
    w->Label7->setText(QStringLiteral("Codigo Cliente"));
}

}  // namespace

bool runListingCommand(const QString& menuItem) {
    const ListingCommand* command = nullptr;
    // The search does not stop at a match, so if two commands shared a control name the later one
    // would win.
    for (const ListingCommand& c : listingCommands())
        if (menuItem == QLatin1String(c.menuItem)) command = &c;
    if (!command) return false;
    const QString key = QString::fromLatin1(command->key);
    const auto kind = listingKind(key);
    if (!kind) return false;

    FrmSelCampos* w = dv::form<FrmSelCampos>();
    w->loadCatalogue(listingCatalogue(listingFamily(*kind)));
    // buildListing ignores the ticks for this kind and takes the whole catalogue, so ticking and
    // disabling these boxes only shows that fixed choice.
    if (*kind == ListingKind::InvoicesBetweenTotals) {
        // The columns of this listing are fixed: all ticked, none changeable.
        for (QCheckBox* b :
             {w->Campo[0], w->Campo[1], w->Cantidades[0], w->Cantidades[1], w->Cantidades[2]}) {
            b->setChecked(true);
            b->setEnabled(false);
        }
    }
    w->Tipo_Listado = key;
    // This runs before the switch because its reset would otherwise undo the frames the switch
    // shows and the captions the income book sets.
    Mostrar_Criterios(w);
    switch (*kind) {
        case ListingKind::Customers:
        case ListingKind::Suppliers:
        case ListingKind::Articles:
            w->FraFecha->hide();
            break;
        case ListingKind::PurchasesByNumber:
            w->Fra_Codigos->show();
            break;
        case ListingKind::PurchasesOfSupplier:
            w->FraProveedor->show();
            break;
        case ListingKind::InvoicesBetweenTotals:
            w->FraCantidades->show();
            break;
        case ListingKind::InvoicesOfCustomer:
        case ListingKind::BudgetsOfCustomer:
        case ListingKind::DeliveryNotesOfCustomer:
            w->FraCliente->show();
            break;
        case ListingKind::IncomeBook:
            w->FraCliente->setTitle(QStringLiteral("Seleccione otro dato"));
            w->Label7->setText(QStringLiteral("Otro Dato"));
            w->FraCliente->show();
            break;
        default:
            break;
    }
    w->LblListado->setText(QString::fromUtf8(command->title));
    w->TicketDetallado = command->ticketDetail;
    // The cursor waits where the user types next.
    QWidget* next = w->CmdListar;
    if (!w->FraCliente->isHidden())
        next = w->TxtCliente;
    else if (!w->FraProveedor->isHidden())
        next = w->TxtProveedor;
    else if (!w->FraFecha->isHidden())
        next = w->TxtFechaIni;
    next->setFocus();
    return true;
}

}  // namespace dunvar
