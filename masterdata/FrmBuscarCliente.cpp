/*
 * Builds the customer and supplier lookup dialog and runs its search and hand-off. Each key
 * released in the search box calls search, which rewrites the data control's statement from the
 * static Tabla and refreshes it. Each change of current row copies that row into the eight hidden
 * boxes. DTA_Cliente_DblClick, which handOverCurrent also forwards to, hands the current record to
 * the caller named by Llamado through partyHandOff and closes the dialog. Tabla and Llamado must
 * be set first: with an unknown Tabla nothing is listed.
 */
#include "masterdata/FrmBuscarCliente.h"

#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QStyle>
#include <QTableView>

#include "masterdata/LookupReceivers.h"
#include "masterdata/PartyHandOff.h"
#include "platform/DataControl.h"
#include "platform/Database.h"
#include "platform/GridView.h"
#include "shell/Commands.h"
#include "shell/ProgramState.h"

namespace dunvar {

namespace {
// These are the only table names accepted; table() checks Tabla against them before any name is
// formatted into SQL.
const QString kClientes = QStringLiteral("T_Clientes");
const QString kProveedores = QStringLiteral("T_Proveedores");
}  // namespace

FrmBuscarCliente::FrmBuscarCliente()
    : LookupWindow(QStringLiteral("FrmBuscarCliente"), QStringLiteral("Busqueda de un Cliente"),
                   QStringLiteral("ADO_Clientes")) {
    ADO_Clientes = lookupData();

    auto* label = new QLabel(QStringLiteral(" Cliente a buscar"), this);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->installEventFilter(this);

    DTA_Cliente = createGrid(QStringLiteral("DTA_Cliente"), QStringLiteral("Clientes"));
    // The first column is the party's code, COD_CLI or COD_PRO by table.
    dv::bindGrid(ADO_Clientes, DTA_Cliente,
                 {{"COD_CLI", "CODIGO"},
                  {"COD_PRO", "CODIGO"},
                  {"NOMBRE", "NOMBRE"},
                  {"DNI", "DNI"},
                  {"DOMICILIO", "DOMICILIO"},
                  {"POBLACION", "POBLACION"},
                  {"TELE1", "TELE1"},
                  {"TELE2", "TELE2"},
                  {"FAX", "FAX"},
                  {"CUENTA", "CUENTA"}});

    // The hidden boxes are filled by showCurrentRow from the current row; the loop count matches
    // the size of TxtCliente.
    for (int i = 0; i < 8; ++i) {
        TxtCliente[i] = new QLineEdit(this);
        TxtCliente[i]->setObjectName(QStringLiteral("TxtCliente_%1").arg(i));
        TxtCliente[i]->setVisible(false);
    }
    // Each move of the current row refreshes the hidden boxes, so they follow the row that a
    // hand-off would use.
    connect(ADO_Clientes, &dv::DataControl::currentChanged, this, [this] { showCurrentRow(); });

    CmdNuevoCliente = new QPushButton(this);
    CmdNuevoCliente->setObjectName(QStringLiteral("CmdNuevoCliente"));
    CmdNuevoCliente->setToolTip(QStringLiteral("Agregar un nuevo cliente"));
    CmdNuevoCliente->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    CmdACont = acceptButton(QStringLiteral("CmdACont"), QStringLiteral("Aceptar el elegido"));
    CmdCerrar = closeButton();
    // The record windows' own menu commands set their table and bring them
    // to the front; the user adds the party there with its new button.
    connect(CmdNuevoCliente, &QPushButton::clicked, this, [this] {
        // The new button acts only for the two known tables; with an unknown Tabla, table() is
        // empty and no command runs.
        const QString t = table();
        if (t == kClientes)
            runCommand(QStringLiteral("Clientes"));
        else if (t == kProveedores)
            runCommand(QStringLiteral("Proveedores"));
    });

    auto* layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    layout->addWidget(Text1, 0, 1);
    layout->addWidget(DTA_Cliente, 1, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CmdNuevoCliente);
    buttons->addStretch();
    buttons->addWidget(CmdACont);
    buttons->addWidget(CmdCerrar);
    layout->addLayout(buttons, 2, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    resize(980, 420);  // every column in view where the screen allows
}

QString FrmBuscarCliente::table() const {
    // value_or gives an empty string when Tabla is neither name, and search and the new button
    // both read that as "no table".
    return dv::knownName(Tabla, {kClientes, kProveedores}).value_or(QString());
}

void FrmBuscarCliente::search(const QString& text) {
    const QString t = table();
    if (t.isEmpty()) {
        // An empty record source lists nothing when Tabla is unknown.
        ADO_Clientes->setRecordSource(QString());
    } else if (text.isEmpty()) {
        ADO_Clientes->setRecordSource(QStringLiteral("SELECT * FROM %1 ORDER BY NOMBRE").arg(t));
    } else {
        // The typed text is bound as a parameter and only the checked table name is formatted in.
        // For example, "gar" lists every name that contains "gar", ordered by name.
        ADO_Clientes->setRecordSource(
            QStringLiteral("SELECT * FROM %1 WHERE NOMBRE LIKE '%' || ? || '%' ORDER BY NOMBRE").arg(t),
            {text});
    }
    // A refresh is needed after each setRecordSource so that the grid shows the new statement.
    ADO_Clientes->refresh();
}

bool FrmBuscarCliente::eventFilter(QObject* watched, QEvent* event) {
    // Every key released in the search box narrows the list again.
    if (watched == Text1 && event->type() == QEvent::KeyRelease) search(Text1->text());
    // The key is not consumed here, so the box still gets its text before the base filter runs.
    return dv::Form::eventFilter(watched, event);
}

void FrmBuscarCliente::showCurrentRow() {
    const QStringList& fields = lookupBoxColumns();
    for (int i = 0; i < 8; ++i) {
        // Box 0 takes column 0, which is the party's code whether the table has COD_CLI or
        // COD_PRO. Boxes 1 to 7 take the fields that lookupBoxColumns names at the same positions,
        // so that list needs at least eight entries.
        const QVariant v = i == 0 ? ADO_Clientes->field(0) : ADO_Clientes->field(fields.at(i));
        // A null field shows as an empty box, not as text.
        TxtCliente[i]->setText(v.isNull() ? QString() : v.toString());
    }
}

void FrmBuscarCliente::DTA_Cliente_DblClick() {
    // A silent caller points the data control at its own statement and calls
    // this without showing the dialog: the hand-off uses that statement's row.
    applyHandOff(partyHandOff(Tabla, Llamado, ADO_Clientes->currentRecord()));
    unloadForm();
}

}  // namespace dunvar
