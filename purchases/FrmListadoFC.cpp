/*
 * Implements the purchase-invoice list on top of DocumentList: the constructor sets its eleven
 * columns and adds a panel of two commands, and listCommand routes command indices to new, open,
 * delete and the two hand-offs. New and open pass an invoice number and Nombre_Cap to the
 * FrmFactComp editor, and disable the list only once the editor has accepted it. Delete and new
 * end by searching again with Buscar_por_Cliente(false), and Ultima_Seleccion records a row
 * position as each action starts.
 */
#include "purchases/FrmListadoFC.h"

#include <QDate>
#include <QDir>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

#include "masterdata/HandOff.h"
#include "platform/DataControl.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/GridView.h"
#include "platform/Spanish.h"
#include "purchases/FrmFactComp.h"
#include "purchases/PurchaseInvoices.h"
#include "salesdocs/FrmNSerie.h"
#include "shell/Commands.h"
#include "shell/ProgramState.h"
#include "windowparts/ControlFactories.h"

namespace dunvar {

FrmListadoFC::FrmListadoFC()
    : DocumentList(QStringLiteral("FrmListadoFC"), QStringLiteral("FACTURAS DE COMPRAS"),
                   {{"COD_FACTC", "Codigo"},
                    {"FECHA", "Fecha"},
                    {"NFACT", "Nº Factura"},
                    {"NOMBRE", "Proveedor"},
                    {"DNI", "NIF/CIF"},
                    {"S_BASE", "Base Imp."},
                    {"S_IVA", "Cant. IVA"},
                    {"S_RET", "Cant. Ret"},
                    {"S_TOTAL", "Total"},
                    {"GASTO", "Gasto"},
                    {"OBRA", "Obra"}}) {
    // mid(4, 5) takes the five names from position 4 of purchaseListColumns(), and each of those
    // columns is shown through sumText.
    for (const QString& sum : purchaseListColumns().mid(4, 5)) ADO_Listado->setColumnFormatter(sum, sumText);
    DTA_Listado->horizontalHeader()->setDefaultSectionSize(75);

    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::StyledPanel);
    Shape1->setLayout(buildCommands(Shape1,
                                    {"Añade la factura al libro de gastos e ingresos", QStyle::SP_ArrowRight},
                                    {"Abre la ventana de Asignacion de Numeros de Serie e introduce "
                                     "automaticamente los datos de la factura.",
                                     QStyle::SP_FileDialogListView}));
    enableHandOffs();
    placeList(Shape1, 1000);
}

void FrmListadoFC::Form_Load() {
    QDir::setCurrent(dv::programFolder());
    enableHandOffs();
}

void FrmListadoFC::enableHandOffs() {
    CmdPrincipal[6]->setEnabled(bookEntrySheetAvailable());
}

void FrmListadoFC::setList(ListFilter filter, const QString& value) {
    const BoundQuery q = purchaseListQuery(filter, value);
    ADO_Listado->setRecordSource(q.sql, q.params);
    ADO_Listado->refresh();
    // Widths that show a whole row in the window, the supplier's name widest.
    dv::setGridColumnWidth(DTA_Listado, 0, 70);
    dv::setGridColumnWidth(DTA_Listado, 3, 170);
    dv::setGridColumnWidth(DTA_Listado, 10, 50);
    // An empty result skips moveLast, so the cursor is only placed on a row that exists.
    if (ADO_Listado->recordCount() > 0) ADO_Listado->moveLast();
}

void FrmListadoFC::listFiscalYear() {
    setList(ListFilter::FiscalYear, state().fiscalYear());
    // An empty fiscal year leaves no row to point at, so the recorded position drops to 0.
    if (ADO_Listado->recordCount() == 0) Ultima_Seleccion = 0;
}

void FrmListadoFC::newInvoice() {
    Buscar_por_Cliente(false);
    // The row count is taken before the new invoice exists; with 12 invoices listed it records 12.
    Ultima_Seleccion = ADO_Listado->recordCount();
    FrmFactComp* editor = dv::form<FrmFactComp>();
    // An invoice still open in the editor is finished first, so that the
    // new number counts it.
    editor->ensureLoaded();
    // False means the editor had to keep its invoice open after its own message, so it is brought
    // forward and no number is taken.
    if (!editor->finishInvoice()) {
        editor->showAndActivate();
        return;
    }
    const dv::Result<qint64> number = nextPurchaseNumber(companyDb(), state().fiscalYear());
    // A failed numbering stops before the editor is shown, and the list stays enabled.
    if (!number) {
        dv::msgBox(number.message(), dv::MsgButtons::Ok, dv::MsgIcon::Critical,
                   QStringLiteral("Numeracion de Facturas"));
        return;
    }
    editor->showAndActivate();
    // When the editor refuses the new invoice, the list stays usable; otherwise it is disabled
    // while the editor works.
    if (!editor->beginNewInvoice(number.value(), Nombre_Cap)) return;
    setEnabled(false);
}

void FrmListadoFC::openInvoice() {
    // A code box that does not parse as a number opens nothing.
    const auto number = parseDocumentNumber(TxtCodigo->text());
    if (!number) return;
    // currentRow() counts from 0, so the first row is recorded as 1.
    Ultima_Seleccion = ADO_Listado->currentRow() + 1;
    FrmFactComp* editor = dv::form<FrmFactComp>();
    editor->showAndActivate();
    if (!editor->openInvoice(*number, Nombre_Cap)) return;
    setEnabled(false);
}

void FrmListadoFC::deleteInvoice() {
    const auto number = numberToDelete();
    if (!number) return;
    const dv::Outcome o = deletePurchaseInvoice(companyDb(), *number);
    // A failed delete shows its full text, and the list is still searched again below.
    if (!o) {
        dv::msgBox(dv::fullText(o), dv::MsgButtons::Ok, dv::MsgIcon::Critical,
                   QStringLiteral("Borrado de Registro"));
    }
    Buscar_por_Cliente(false);
}

void FrmListadoFC::toIncomeExpenseBook() {
    handToBookEntrySheet(purchaseBookEntry(currentListRow()));
}

void FrmListadoFC::toSerialNumbers() {
    const QSqlRecord row = currentListRow();
    FrmNSerie* serials = dv::form<FrmNSerie>();
    serials->Tabla = QStringLiteral("T_NSerie");
    // Opened to keep the register, whatever a sales line asked of it before.
    serials->openFromMenu();
    // With no current row, the register keeps whatever invoice number and date it held before.
    if (!row.isEmpty()) {
        const QVariant nfact = row.value(QStringLiteral("NFACT"));
        // A null invoice number becomes an empty string rather than the text of a null value.
        serials->NumFactAnterior = nfact.isNull() ? QString() : nfact.toString();
        const auto date = dv::parseDate(row.value(QStringLiteral("FECHA")).toString());
        // A date that does not parse is passed on as empty.
        serials->FechaAnterior = date ? dv::formatDate(*date) : QString();
    }
    serials->CmdCliente_Click(0);
    // The list closes once the register has been handed the invoice.
    unloadForm();
}

void FrmListadoFC::listCommand(int index) {
    switch (index) {
        case 0:
            newInvoice();
            break;
        case 1:
            openInvoice();
            break;
        case 5:
            deleteInvoice();
            break;
        case 6:
            toIncomeExpenseBook();
            break;
        case 8:
            toSerialNumbers();
            break;
        // Indices not named here, the search commands among them, do nothing in this form.
        default:
            break;
    }
}

void openPurchaseList() {
    FrmListadoFC* list = dv::form<FrmListadoFC>();
    // This prefix is what newInvoice and openInvoice pass to the editor for its caption.
    list->Nombre_Cap = QStringLiteral("Detallado de Factura Numero ");
    list->setCaption(QStringLiteral("Listado de Facturas de Compras"));
    list->showAndActivate();
    list->Tabla2 = QStringLiteral("T_Factcompras");
    list->Buscar_por_Cliente(false);
    list->enableHandOffs();
    list->Llamado_Por = QStringLiteral("FACTCOMPRAS");
}

}  // namespace dunvar
