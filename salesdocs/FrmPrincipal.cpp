#include "salesdocs/FrmPrincipal.h"

#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "masterdata/BookEntryHandOff.h"
#include "masterdata/HandOff.h"
#include "platform/DataControl.h"
#include "platform/Dialogs.h"
#include "platform/GridView.h"
#include "platform/Money.h"
#include "platform/Spanish.h"
#include "salesdocs/DocumentWindowParts.h"
#include "salesdocs/FrmAgregar.h"
#include "shell/Commands.h"
#include "shell/ProgramState.h"

namespace dunvar {

namespace {
const QString kSearchTitle = QStringLiteral("Busqueda de Registros");
// The document print window, a higher layer's, reached by its window name.
const QString kPrintWindowCommand = QStringLiteral("FrmImprimirFacturas");
}  // namespace

FrmPrincipal::FrmPrincipal() {
    setObjectName(QStringLiteral("FrmPrincipal"));
    ADO_Listado = companyDataControl(this, QStringLiteral("ADO_Listado"));
    ADO_BorradoArt = companyDataControl(this, QStringLiteral("ADO_BorradoArt"));
    Label2 = windowHeading(this, QStringLiteral("Label2"));

    DTA_Listado = new QTableView(this);
    DTA_Listado->setObjectName(QStringLiteral("DTA_Listado"));
    DTA_Listado->setWindowTitle(QStringLiteral("LISTADO"));
    dv::bindGrid(ADO_Listado, DTA_Listado,
                 {{"COD_FACTV", "Codigo"},
                  {"FECHA", "Fecha"},
                  {"NOMBRE", "Nombre"},
                  {"DNI", "NIF"},
                  {"S_BASE", "Base Imp."},
                  {"S_IVA", "IVA"},
                  {"S_RET", "Ret."},
                  {"S_REQ", "R.E."},
                  {"S_TOTAL", "Total"},
                  {"TIPO", "Tipo"}});
    for (const QString& sum : listColumns().mid(5)) ADO_Listado->setColumnFormatter(sum, listAmountText);
    DTA_Listado->horizontalHeader()->setStretchLastSection(true);
    connect(DTA_Listado, &QTableView::doubleClicked, this, [this] {
        if (Llamado_Por != QLatin1String("Conversor")) CmdPrincipal_Click(1);
    });

    TxtCodigo = new QLineEdit(this);
    TxtCodigo->setObjectName(QStringLiteral("TxtCodigo"));
    TxtCodigo->setVisible(false);
    connect(ADO_Listado, &dv::DataControl::currentChanged, this, [this] { showCurrentNumber(); });

    TimerRefresh = new QTimer(this);
    TimerRefresh->setObjectName(QStringLiteral("TimerRefresh"));
    TimerRefresh->setInterval(100);
    connect(TimerRefresh, &QTimer::timeout, this, &FrmPrincipal::TimerRefresh_Timer);

    Command1 = new QPushButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setVisible(false);
    connect(Command1, &QPushButton::clicked, this, &FrmPrincipal::Command1_Click);
    // The search in the income and expense book stays hidden, as designed.
    Command2 = new QPushButton(this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setVisible(false);
    connect(Command2, &QPushButton::clicked, this, &FrmPrincipal::Command2_Click);

    auto* buttons =
        commandColumn(this, QStringLiteral("CmdPrincipal"), CmdPrincipal,
                      {
                          {"Nuevo Documento", QStyle::SP_FileIcon},
                          {"Modificar Documento", QStyle::SP_FileDialogDetailedView},
                          {"Buscar por Fecha", QStyle::SP_FileDialogContentsView},
                          {"Buscar por Cliente", QStyle::SP_FileDialogInfoView},
                          {"Mostrar Todos", QStyle::SP_BrowserReload},
                          {"Eliminar", QStyle::SP_TrashIcon},
                          {"Imprimir Documento", QStyle::SP_DialogSaveButton},
                          {"Cerrar esta Ventana", QStyle::SP_DialogCloseButton},
                          {"Añade este documento al libro de gastos e ingresos", QStyle::SP_ArrowRight},
                      },
                      {0, 1, 2, 3, 4, 5, 6, 8, 7}, [this](int i) { CmdPrincipal_Click(i); });
    // The print window and the income and expense sheet belong to higher
    // layers: each button is on where the program has its window.
    CmdPrincipal[6]->setEnabled(hasCommand(kPrintWindowCommand));
    CmdPrincipal[8]->setEnabled(bookEntrySheetAvailable());

    auto* right = new QVBoxLayout;
    right->addWidget(Label2);
    right->addWidget(DTA_Listado, 1);
    auto* main = new QHBoxLayout(this);
    main->addLayout(buttons);
    main->addLayout(right, 1);
    resize(900, 520);
}

const DocumentKind* FrmPrincipal::kind() const {
    return kindForTables(T_Principal, T_Articulos);
}

void FrmPrincipal::Form_Load() {
    // The list takes the kind the main window names until an opening command
    // points it at one; the command lists the fiscal year right after the
    // load, so the load itself reads nothing (a ten-year company would pay
    // for every year's documents only to throw them away).
    if (T_Principal.isEmpty()) {
        T_Principal = state().T_Principal;
        T_Articulos = state().T_Articulos;
    }
}

void FrmPrincipal::setList(ListFilter filter, const QString& value) {
    const DocumentKind* k = kind();
    if (!k) {
        ADO_Listado->setRecordSource(QString());
    } else {
        const BoundQuery q = listQuery(*k, filter, value);
        ADO_Listado->setRecordSource(q.sql, q.params);
    }
    ADO_Listado->refresh();
}

void FrmPrincipal::showCurrentNumber() {
    const QVariant n = ADO_Listado->field(0);
    TxtCodigo->setText(n.isNull() ? QString() : n.toString());
}

void FrmPrincipal::Actualizar_Datos() {
    setList(ListFilter::FiscalYear, state().fiscalYear());
    if (!TxtCodigo->text().isEmpty()) ADO_Listado->moveLast();
    if (ADO_Listado->recordCount() == 0) Ultima_Seleccion = 0;
}

void FrmPrincipal::Refrescar_Listado() {
    ADO_Listado->refresh();
}

void FrmPrincipal::Command1_Click() {
    Refrescar_Listado();
}

void FrmPrincipal::TimerRefresh_Timer() {
    CmdPrincipal_Click(4);
    TimerRefresh->stop();
    if (Ultima_Seleccion != 0) ADO_Listado->moveTo(Ultima_Seleccion - 1);
}

void FrmPrincipal::search(ListFilter filter, const QString& prompt, const QString& title,
                          const QString& notFound) {
    setList(filter, dv::inputBox(prompt, title));
    if (ADO_Listado->recordCount() > 0) {
        ADO_Listado->moveLast();
        return;
    }
    // Without a result the fiscal year stays on screen under the message.
    Actualizar_Datos();
    dv::msgBox(notFound, dv::MsgButtons::Ok, dv::MsgIcon::Critical, kSearchTitle);
}

void FrmPrincipal::Buscar_por_Cliente(bool Buscar) {
    if (!Buscar) {
        Actualizar_Datos();
        return;
    }
    search(ListFilter::Customer, QStringLiteral("Introduce el nombre del cliente a buscar"),
           QStringLiteral("Busqueda por Cliente"),
           QStringLiteral("No se ha encontrado ningun registro con ese nombre"));
}

void FrmPrincipal::searchByDate() {
    search(ListFilter::Date, QStringLiteral("Introduce la fecha a buscar\r\n\r\nFormato DD/MM/AAAA"),
           QStringLiteral("Busqueda por fecha"),
           QStringLiteral("No se ha encontrado ningun registro con esa fecha"));
}

void FrmPrincipal::newDocument() {
    Actualizar_Datos();
    Ultima_Seleccion = ADO_Listado->recordCount();
    const DocumentKind* k = kind();
    if (!k) return;
    FrmAgregar* editor = dv::form<FrmAgregar>();
    editor->showAndActivate();
    // A document still open in the editor is stored first, so that the new
    // number counts it.
    if (!editor->finishDocument()) return;
    const auto number = nextDocumentNumber(companyDb(), *k, state().fiscalYear(), QDate::currentDate());
    if (!number) {
        dv::msgBox(dv::fullText(number.outcome(), QStringLiteral("\n")), dv::MsgButtons::Ok,
                   dv::MsgIcon::Critical);
        return;
    }
    if (!editor->beginNewDocument(*k, *number, Nombre_Cap)) return;
    setEnabled(false);
}

void FrmPrincipal::modifyDocument() {
    const auto number = parseDocumentNumber(TxtCodigo->text());
    const DocumentKind* k = kind();
    if (!number || !k) return;
    Ultima_Seleccion = ADO_Listado->currentRow() + 1;
    FrmAgregar* editor = dv::form<FrmAgregar>();
    editor->showAndActivate();
    editor->openDocument(*k, *number, Nombre_Cap);
}

void FrmPrincipal::deleteDocument() {
    const auto number = parseDocumentNumber(TxtCodigo->text());
    const DocumentKind* k = kind();
    if (!number || !k) {
        dv::msgBox(QStringLiteral("No hay nada que borrar"), dv::MsgButtons::Ok, dv::MsgIcon::Information,
                   QStringLiteral("Borrado de Registros"));
        return;
    }
    const QString title = QStringLiteral("Borrado de Registro");
    if (dv::msgBox(QStringLiteral("Deseas borrar el registro numero %1?").arg(*number), dv::MsgButtons::YesNo,
                   dv::MsgIcon::None, title) != dv::MsgResult::Yes)
        return;
    const dv::Outcome r = dunvar::deleteDocument(companyDb(), *k, *number, state().stockControlOn());
    if (!r) {
        dv::msgBox(QStringLiteral("No se ha podido borrar el registro numero %1: nada ha cambiado.\r\n%2")
                       .arg(*number)
                       .arg(r.message()),
                   dv::MsgButtons::Ok, dv::MsgIcon::Critical, title);
    }
    Actualizar_Datos();
}

void FrmPrincipal::CmdPrincipal_Click(int index) {
    switch (index) {
        case 0:
            newDocument();
            break;
        case 1:
            modifyDocument();
            break;
        case 2:
            searchByDate();
            break;
        case 3:
            Buscar_por_Cliente(true);
            break;
        case 4:
            Actualizar_Datos();
            break;
        case 5:
            deleteDocument();
            break;
        case 7:
            unloadForm();
            break;
        case 8:
            addToIncomeBook();
            break;
        case 6:
            printDocument();
            break;
        default:
            break;
    }
}

void FrmPrincipal::printDocument() {
    // The print window reads the list's tables when it loads, then takes the
    // current number (possibly empty); the list waits, disabled, until the
    // print window closes and enables it again.
    if (!runCommand(kPrintWindowCommand)) return;
    applyHandOff({textWrite(kPrintWindowCommand, QStringLiteral("TxtCodigo"), TxtCodigo->text())});
    setEnabled(false);
}

void FrmPrincipal::addToIncomeBook() {
    // The entry of the current row, whatever kind of document the list shows;
    // with no row, the sheet opens with the date and the expense only.
    std::optional<QString> description, income;
    if (ADO_Listado->currentRow() >= 0) {
        description = QStringLiteral("FACTURA Nº ") +
                      ADO_Listado->field(QStringLiteral("COD_FACTV")).toString() + QStringLiteral(" - ") +
                      ADO_Listado->field(QStringLiteral("NOMBRE")).toString();
        income = dv::Money::fromVariant(ADO_Listado->field(QStringLiteral("S_TOTAL"))).toString(2);
    }
    handToBookEntrySheet(description, income, QStringLiteral("0"));
}

void FrmPrincipal::Command2_Click() {
    showBookEntriesOf(TxtCodigo->text(),
                      dv::Money::fromVariant(ADO_Listado->field(QStringLiteral("S_TOTAL"))));
}

void openDocumentList(const DocumentKind& kind) {
    state().T_Principal = kind.headerTable;
    state().T_Articulos = kind.lineTable;
    FrmPrincipal* list = dv::form<FrmPrincipal>();
    list->Nombre_Cap = kind.editorCaptionPrefix;
    list->setCaption(kind.listCaption);
    list->Label2->setText(kind.listTitle);
    list->T_Principal = kind.headerTable;
    list->T_Articulos = kind.lineTable;
    list->showAndActivate();
    list->Actualizar_Datos();
    list->Llamado_Por = kind.callerWord;
}

}  // namespace dunvar
