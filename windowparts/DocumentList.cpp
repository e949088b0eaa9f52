/*
 * Builds the part that every sales and purchase document list shares: a data control on the open
 * company feeding the grid, a bold heading, a hidden box that mirrors the current row's first
 * field, and a 100 ms re-list timer. A subclass calls buildCommands and then one placeList
 * overload to lay out the window, and it supplies listCommand, setList and listFiscalYear.
 * CmdPrincipal_Click handles the two searches, the fiscal year and closing here and passes every
 * other index to listCommand. Both searches hand the user's text to setList and go back to the
 * fiscal year when nothing matches.
 */
#include "windowparts/DocumentList.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/DataControl.h"
#include "platform/Dialogs.h"

namespace dunvar {

namespace {
const QString kSearchTitle = QStringLiteral("Busqueda de Registros");
}

DocumentList::DocumentList(const QString& name, const QString& heading,
                           const QList<dv::GridColumn>& columns) {
    setObjectName(name);
    ADO_Listado = companyDataControl(this, QStringLiteral("ADO_Listado"));
    Label2 = windowHeading(this, QStringLiteral("Label2"), heading);

    DTA_Listado = new QTableView(this);
    DTA_Listado->setObjectName(QStringLiteral("DTA_Listado"));
    DTA_Listado->setWindowTitle(QStringLiteral("LISTADO"));
    dv::bindGrid(ADO_Listado, DTA_Listado, columns);
    DTA_Listado->horizontalHeader()->setStretchLastSection(true);
    // A double click runs command 1, the "Modificar Documento" button, unless Llamado_Por is
    // exactly "Conversor".
    connect(DTA_Listado, &QTableView::doubleClicked, this, [this] {
        if (Llamado_Por != QLatin1String("Conversor")) CmdPrincipal_Click(1);
    });

    TxtCodigo = new QLineEdit(this);
    TxtCodigo->setObjectName(QStringLiteral("TxtCodigo"));
    TxtCodigo->setVisible(false);
    // Each change of current row copies field 0 into TxtCodigo. An empty TxtCodigo therefore
    // stands for "no current row" in currentListRow and numberToDelete.
    connect(ADO_Listado, &dv::DataControl::currentChanged, this, [this] { showCurrentNumber(); });

    TimerRefresh = new QTimer(this);
    TimerRefresh->setObjectName(QStringLiteral("TimerRefresh"));
    // The timer is not started here. Its handler stops it after the first timeout, so each start
    // gives one re-listing.
    TimerRefresh->setInterval(100);
    connect(TimerRefresh, &QTimer::timeout, this, &DocumentList::TimerRefresh_Timer);
}

QLayout* DocumentList::buildCommands(QWidget* parent, CommandButton sixth, CommandButton ninth) {
    // Definitions are indexed 0 to 8, and the click index is the definition index, not the screen
    // position. The order list puts definition 8 (`ninth`) at screen position 7 and the close
    // button (definition 7) at position 8.
    const QList<CommandButton> defs{
        {"Nuevo Documento", QStyle::SP_FileIcon},
        {"Modificar Documento", QStyle::SP_FileDialogDetailedView},
        {"Buscar por Fecha", QStyle::SP_FileDialogContentsView},
        {"Buscar por Cliente", QStyle::SP_FileDialogInfoView},
        {"Mostrar Todos", QStyle::SP_BrowserReload},
        {"Eliminar", QStyle::SP_TrashIcon},
        sixth,
        {"Cerrar esta Ventana", QStyle::SP_DialogCloseButton},
        ninth,
    };
    // The close button stands last, under the list's own ones.
    return commandColumn(parent, QStringLiteral("CmdPrincipal"), CmdPrincipal, defs,
                         {0, 1, 2, 3, 4, 5, 6, 8, 7}, [this](int i) { CmdPrincipal_Click(i); });
}

namespace {
// The heading sits above the grid, and the grid takes the column's spare height. The horizontal
// layout is installed on `window`, and placeList inserts the commands at position 0, to the left
// of this column.
QHBoxLayout* listBeside(QWidget* window, QLabel* heading, QTableView* grid) {
    auto* right = new QVBoxLayout;
    right->addWidget(heading);
    right->addWidget(grid, 1);
    auto* main = new QHBoxLayout(window);
    main->addLayout(right, 1);
    return main;
}
}  // namespace

void DocumentList::placeList(QLayout* commands, int width) {
    // Both overloads give the window the caller's width and a fixed height of 520 pixels.
    listBeside(this, Label2, DTA_Listado)->insertLayout(0, commands);
    resize(width, 520);
}

void DocumentList::placeList(QWidget* commands, int width) {
    listBeside(this, Label2, DTA_Listado)->insertWidget(0, commands);
    resize(width, 520);
}

void DocumentList::showCurrentNumber() {
    const QVariant n = ADO_Listado->field(0);
    // A null first field shows as an empty box rather than as text.
    TxtCodigo->setText(n.isNull() ? QString() : n.toString());
}

QSqlRecord DocumentList::currentListRow() const {
    // An empty TxtCodigo means the list has no current row, so an empty record is returned instead
    // of reading the data control.
    if (TxtCodigo->text().isEmpty()) return {};
    return ADO_Listado->currentRecord();
}

void DocumentList::CmdPrincipal_Click(int index) {
    switch (index) {
        case 2:
            searchByDate();
            break;
        case 3:
            Buscar_por_Cliente(true);
            break;
        case 4:
            listFiscalYear();
            break;
        case 7:
            unloadForm();
            break;
        // Indexes 0, 1, 5, 6 and 8, and any index outside 0 to 8, go to the subclass.
        default:
            listCommand(index);
            break;
    }
}

void DocumentList::Buscar_por_Cliente(bool Buscar) {
    // False skips the prompt and shows the whole fiscal year again.
    if (!Buscar) {
        listFiscalYear();
        return;
    }
    search(ListFilter::Customer, QStringLiteral("Introduce el nombre del cliente a buscar"),
           QStringLiteral("Busqueda por Cliente"),
           QStringLiteral("No se ha encontrado ningun registro con ese nombre"));
}

void DocumentList::searchByDate() {
    search(ListFilter::Date, QStringLiteral("Introduce la fecha a buscar\r\n\r\nFormato DD/MM/AAAA"),
           QStringLiteral("Busqueda por fecha"),
           QStringLiteral("No se ha encontrado ningun registro con esa fecha"));
}

void DocumentList::search(ListFilter filter, const QString& prompt, const QString& title,
                          const QString& notFound) {
    // The input box's text goes to setList as it stands, and any empty-text handling is left to
    // setList.
    setList(filter, dv::inputBox(prompt, title));
    if (ADO_Listado->recordCount() > 0) {
        // When the search finds rows, the last of them becomes current.
        ADO_Listado->moveLast();
        return;
    }
    // Without a result the fiscal year stays on screen under the message.
    listFiscalYear();
    dv::msgBox(notFound, dv::MsgButtons::Ok, dv::MsgIcon::Critical, kSearchTitle);
}

void DocumentList::TimerRefresh_Timer() {
    // Command 4 re-lists the fiscal year. Example: with Ultima_Seleccion 3 and at least 3 rows
    // listed, the move goes to 0-based row 2.
    CmdPrincipal_Click(4);
    TimerRefresh->stop();
    // A position past the re-listed year (after a longer search result)
    // leaves the last row current.
    if (Ultima_Seleccion > 0 && Ultima_Seleccion <= ADO_Listado->recordCount())
        ADO_Listado->moveTo(Ultima_Seleccion - 1);
}

std::optional<qint64> DocumentList::numberToDelete(bool hasKind) {
    const auto number = parseDocumentNumber(TxtCodigo->text());
    // If TxtCodigo holds no positive number, or the caller passes hasKind false, the user is told
    // there is nothing to delete.
    if (!number || !hasKind) {
        dv::msgBox(QStringLiteral("No hay nada que borrar"), dv::MsgButtons::Ok, dv::MsgIcon::Information,
                   QStringLiteral("Borrado de Registros"));
        return std::nullopt;
    }
    // Only a Yes answer returns the number; any other answer returns nothing.
    if (dv::msgBox(QStringLiteral("Deseas borrar el registro numero %1?").arg(*number), dv::MsgButtons::YesNo,
                   dv::MsgIcon::None, QStringLiteral("Borrado de Registro")) != dv::MsgResult::Yes)
        return std::nullopt;
    return number;
}

}  // namespace dunvar
