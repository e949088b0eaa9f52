#include "salesdocs/FrmPrincipal.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "masterdata/BookEntryHandOff.h"
#include "masterdata/HandOff.h"
#include "platform/DataControl.h"
#include "platform/Dialogs.h"
#include "platform/Money.h"
#include "platform/Spanish.h"
#include "salesdocs/FrmAgregar.h"
#include "salesdocs/SalesDocuments.h"
#include "shell/Commands.h"
#include "shell/ProgramState.h"
#include "windowparts/ControlFactories.h"

namespace dunvar {

namespace {
// The document print window, a higher layer's, reached by its window name.
const QString kPrintWindowCommand = QStringLiteral("FrmImprimirFacturas");
}  // namespace

FrmPrincipal::FrmPrincipal()
    : DocumentList(QStringLiteral("FrmPrincipal"), QString(),
                   {{"COD_FACTV", "Codigo"},
                    {"FECHA", "Fecha"},
                    {"NOMBRE", "Nombre"},
                    {"DNI", "NIF"},
                    {"S_BASE", "Base Imp."},
                    {"S_IVA", "IVA"},
                    {"S_RET", "Ret."},
                    {"S_REQ", "R.E."},
                    {"S_TOTAL", "Total"},
                    {"TIPO", "Tipo"}}) {
    ADO_BorradoArt = companyDataControl(this, QStringLiteral("ADO_BorradoArt"));
    for (const QString& sum : listColumns().mid(5)) ADO_Listado->setColumnFormatter(sum, listAmountText);

    Command1 = new QPushButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setVisible(false);
    connect(Command1, &QPushButton::clicked, this, &FrmPrincipal::Command1_Click);
    // The search in the income and expense book stays hidden, as designed.
    Command2 = new QPushButton(this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setVisible(false);
    connect(Command2, &QPushButton::clicked, this, &FrmPrincipal::Command2_Click);

    QLayout* buttons =
        buildCommands(this, {"Imprimir Documento", QStyle::SP_DialogSaveButton},
                      {"Añade este documento al libro de gastos e ingresos", QStyle::SP_ArrowRight});
    // The print window and the income and expense sheet belong to higher
    // layers: each button is on where the program has its window.
    CmdPrincipal[6]->setEnabled(hasCommand(kPrintWindowCommand));
    CmdPrincipal[8]->setEnabled(bookEntrySheetAvailable());
    placeList(buttons, 900);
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
    const DocumentKind* k = kind();
    const auto number = numberToDelete(k != nullptr);
    if (!number) return;
    const dv::Outcome r = dunvar::deleteDocument(companyDb(), *k, *number, state().stockControlOn());
    if (!r) {
        dv::msgBox(QStringLiteral("No se ha podido borrar el registro numero %1: nada ha cambiado.\r\n%2")
                       .arg(*number)
                       .arg(r.message()),
                   dv::MsgButtons::Ok, dv::MsgIcon::Critical, QStringLiteral("Borrado de Registro"));
    }
    Actualizar_Datos();
}

void FrmPrincipal::listCommand(int index) {
    switch (index) {
        case 0:
            newDocument();
            break;
        case 1:
            modifyDocument();
            break;
        case 5:
            deleteDocument();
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
