/*
 * Drives the purchase-invoice list window and its invoice editor against a test company the way a
 * user would. It runs the "FacturasCompras" command, clicks buttons by object name and types into
 * boxes, then checks both what the windows show and what lands in T_FACTCOMPRAS and T_ARTFACTCOMP.
 * The anonymous helpers look up whichever list or editor form exists at that moment, so a test can
 * go list, editor, closeEditor and then read the list again. Dialog answers are queued on boxes_
 * before the click that raises the message, and most tests end by checking that no dialog went
 * unexpected. cleanup unloads every window a test may leave open before the company closes.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "PurchaseFixtures.h"
#include "masterdata/FrmBuscarCliente.h"
#include "platform/DataControl.h"
#include "platform/DataEntry.h"
#include "platform/Database.h"
#include "platform/Spanish.h"
#include "purchases/FrmFactComp.h"
#include "purchases/FrmListadoFC.h"
#include "purchases/PurchaseInvoices.h"
#include "purchases/Registration.h"
#include "salesdocs/FrmNSerie.h"
#include "shell/Commands.h"
#include "shell/ProgramState.h"
#include "support/CompanyScope.h"
#include "support/FailingReads.h"
#include "support/TestMain.h"
#include "taxbooks/FrmPrepararLibroGI.h"
#include "taxbooks/Registration.h"

using namespace dunvar;
using namespace purchasetest;

namespace {

// Looks the form up on every call instead of caching a pointer, because tests close and reopen
// both the list and the editor.
FrmListadoFC* list() {
    return dv::formIfExists<FrmListadoFC>();
}
FrmFactComp* editor() {
    return dv::formIfExists<FrmFactComp>();
}

// The first column of the list's recordset, which holds the invoice codes in the order listed, so
// tests compare it with QString::number(num(n)) strings.
QStringList listed() {
    return dvtest::firstColumn(list()->ADO_Listado);
}

// Reads the text the grid displays in the given row under the column with this header caption, so
// the Spanish separators are checked as the user sees them rather than as raw values.
QString shownUnder(int row, const QString& caption) {
    return dvtest::shownUnder(list()->DTA_Listado, row, caption);
}

// Returns a placeholder that names the missing box instead of dereferencing null, so a renamed
// widget shows up as a readable comparison failure.
QString box(QWidget* w, const QString& name) {
    auto* b = dvtest::find<QLineEdit>(w, name);
    return b ? b->text() : QStringLiteral("<no box %1>").arg(name);
}

// Opens the supplier lookup from the editor, moves its recordset to the row whose COD_PRO equals
// code, and accepts it. The QVERIFYs here return only from this helper, so a failure is recorded
// but the calling test carries on.
void pickSupplier(int code) {
    dvtest::click(editor(), QStringLiteral("CmdBuscarCliente"));
    FrmBuscarCliente* lookup = dv::formIfExists<FrmBuscarCliente>();
    QVERIFY(lookup && lookup->isVisible());
    QVERIFY(lookup->ADO_Clientes->find(QStringLiteral("COD_PRO"), code));
    dvtest::click(lookup, QStringLiteral("CmdACont"));
}

// Types a line into the editor's boxes as a user does and accepts it.
void enterLine(const QString& base, const QString& iva, const QString& ret = {}, const QString& refc = {}) {
    // The first CmdNuevo click starts a line (the button then reads "Aceptar") and the second
    // accepts and stores it. The ret and refc boxes are typed only when the argument is non-empty,
    // so their boxes keep whatever the editor put there.
    dvtest::click(editor(), QStringLiteral("CmdNuevo"));
    dvtest::typeInto(editor(), QStringLiteral("TxtFinal_3"), base);
    dvtest::typeInto(editor(), QStringLiteral("TxtFinal_5"), iva);
    if (!ret.isEmpty()) dvtest::typeInto(editor(), QStringLiteral("TxtFinal_4"), ret);
    if (!refc.isEmpty()) dvtest::typeInto(editor(), QStringLiteral("TxtFinal_11"), refc);
    dvtest::click(editor(), QStringLiteral("CmdNuevo"));
}

// Closes the editor and lets the list re-list itself.
void closeEditor() {
    // QTRY_VERIFY polls until the list's refresh timer has stopped, so the next listed() or
    // shownUnder() call reads the re-queried rows and not the stale ones.
    dvtest::click(editor(), QStringLiteral("CmdCerrar"));
    QTRY_VERIFY(!list()->TimerRefresh->isActive());
}

}  // namespace

// boxes_ points at the open company's scripted dialogs and is set again in each init, because
// every test opens its own company.
class TestPurchaseWindows : public dvtest::CompanyTest {
    Q_OBJECT
    dv::ScriptedDialogs* boxes_ = nullptr;

private slots:
    // The purchases commands are registered first so that runCommand can find "FacturasCompras".
    // AnoActual becomes "T_" followed by the fiscal year; for example, fiscal year 2025 gives
    // T_2025.
    void init() {
        registerPurchasesCommands();
        DV_OPEN_COMPANY(company_);
        boxes_ = &company_->boxes();
        state().AnoActual = QStringLiteral("T_%1").arg(fiscalYear());
    }
    // Clears the book-entry registrations that the hand-off test makes, then unloads every window
    // still open. The editor is unloaded before the list it disabled, and all of this happens
    // before the company closes.
    void cleanup() {
        registerBookEntrySheet({});
        registerBookEntries({});
        if (auto* f = dv::formIfExists<FrmPrepararLibroGI>()) f->unloadForm();
        if (auto* f = dv::formIfExists<FrmBuscarCliente>()) f->unloadForm();
        if (auto* f = dv::formIfExists<FrmNSerie>()) f->unloadForm();
        if (auto* f = editor()) {
            f->ValidoParaModificar = false;  // nothing left open is stored
            f->unloadForm();
        }
        if (auto* f = list()) f->unloadForm();
        DV_CLOSE_COMPANY(company_);
    }

    // Seeds two invoices of the fiscal year, the first with two lines and the second with none,
    // plus one invoice of the previous year that the list must leave out.
    void menuOpensTheYearsList() {
        insertInvoice(num(1), dateIn(1, 5), 1);
        insertLine(num(1), 100, 21, 21, 15, 15, 5.2, 5.2);
        insertLine(num(1), 1000.5, 21, 210.11);
        insertInvoice(num(2), dateIn(2, 5), 2, QStringLiteral("B-9"), QStringLiteral("Seguros"));
        insertInvoice(num(1, fiscalYear() - 1), dateIn(2, 5, fiscalYear() - 1), 3);
        QVERIFY(runCommand(QStringLiteral("FacturasCompras")));
        QVERIFY(list() && list()->isVisible());
        QCOMPARE(list()->caption(), QStringLiteral("Listado de Facturas de Compras"));
        QCOMPARE(list()->Nombre_Cap, QStringLiteral("Detallado de Factura Numero "));
        QCOMPARE(list()->Tabla2, QStringLiteral("T_Factcompras"));
        QCOMPARE(list()->Llamado_Por, QStringLiteral("FACTCOMPRAS"));
        QCOMPARE(list()->Label2->text(), QStringLiteral("FACTURAS DE COMPRAS"));
        // Only the fiscal year's two invoices are listed; num(1, fiscalYear() - 1) is absent.
        QCOMPARE(listed(), (QStringList{QString::number(num(1)), QString::number(num(2))}));
        QCOMPARE(list()->TxtCodigo->text(), QString::number(num(2)));  // on the last row
        QStringList captions;
        QHeaderView* h = list()->DTA_Listado->horizontalHeader();
        // Walks the header in visual order through logicalIndex and skips hidden sections, so
        // captions follows the order the user sees.
        for (int v = 0; v < h->count(); ++v) {
            const int logical = h->logicalIndex(v);
            if (!h->isSectionHidden(logical))
                captions << h->model()->headerData(logical, Qt::Horizontal).toString();
            // The supplier's name is the widest column, not the tax number.
            if (captions.size() == 4 && captions.last() == QLatin1String("Proveedor"))
                QCOMPARE(h->sectionSize(logical), 170);
        }
        QCOMPARE(captions, (QStringList{"Codigo", "Fecha", "Nº Factura", "Proveedor", "NIF/CIF", "Base Imp.",
                                        "Cant. IVA", "Cant. Ret", "Total", "Gasto", "Obra"}));
        QCOMPARE(shownUnder(0, "Fecha"), QStringLiteral("05/01/%1").arg(fiscalYear()));
        // The two line bases 100 + 1000,5 give 1.100,50, shown with a dot for thousands and a
        // comma for decimals.
        QCOMPARE(shownUnder(0, "Base Imp."), QStringLiteral("1.100,50"));
        // 1.100,50 base + 21 and 210,11 IVA − 15 retention + 5,2 surcharge = 1.321,81.
        QCOMPARE(shownUnder(0, "Total"), QStringLiteral("1.321,81"));
        QCOMPARE(shownUnder(1, "Total"), QString());  // no lines, no sums
        QCOMPARE(shownUnder(1, "Gasto"), QStringLiteral("Seguros"));
        // The button column in its designed order, with its hints.
        QCOMPARE(list()->CmdPrincipal[6]->toolTip(),
                 QStringLiteral("Añade la factura al libro de gastos e ingresos"));
        // Button 6 stays disabled until an entry sheet is registered, as
        // handsTheInvoiceToTheIncomeExpenseSheet shows by enabling it.
        QVERIFY(!list()->CmdPrincipal[6]->isEnabled());  // no entry sheet in the program yet
    }

    // A line accepted in a new invoice is written at once, but closing without a supplier stores
    // no header and removes that line, so only the seeded invoice remains.
    void newInvoiceWithoutSupplierWritesNothing() {
        insertInvoice(num(1), dateIn(1, 5), 1);
        QVERIFY(runCommand(QStringLiteral("FacturasCompras")));
        dvtest::click(list(), QStringLiteral("CmdPrincipal_0"));
        QVERIFY(editor() && editor()->isVisible());
        // The list stays disabled for as long as the editor is open and is enabled again by
        // closeEditor.
        QVERIFY(!list()->isEnabled());
        // The new number is one past the highest stored, here num(2), and the date box defaults to
        // today.
        QCOMPARE(box(editor(), "TxtFinal_0"), QString::number(num(2)));
        QCOMPARE(box(editor(), "TxtFinal_2"), dv::formatDate(QDate::currentDate()));
        QCOMPARE(editor()->caption(), QStringLiteral("Detallado de Factura Numero %1").arg(num(2)));
        enterLine(QStringLiteral("100"), QStringLiteral("21"));
        // The line is keyed by the invoice code in COD_ART, one row as soon as it is accepted.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM T_ARTFACTCOMP WHERE COD_ART = ?"), {num(2)}), 1);
        closeEditor();
        QVERIFY(list()->isEnabled());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM T_FACTCOMPRAS")), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM T_ARTFACTCOMP")), 0);
        DV_VERIFY_NO_UNEXPECTED(boxes_);
    }

    void newInvoiceWithSupplierAndLines() {
        // Gives supplier 2 RE = 1 and an account, so that picking it later must tick ChkRE and
        // fill TxtCliente_8.
        QVERIFY(
            dv::sqlExec(db(), QStringLiteral("UPDATE T_Proveedores SET RE = 1, CTA_DOT = '629000000' WHERE "
                                             "COD_PRO = 2"))
                .ok);
        QVERIFY(runCommand(QStringLiteral("FacturasCompras")));
        // With no invoices in the year, the first new invoice takes num(1).
        QVERIFY(listed().isEmpty());
        dvtest::click(list(), QStringLiteral("CmdPrincipal_0"));
        QCOMPARE(box(editor(), "TxtFinal_0"), QString::number(num(1)));  // the fiscal year's first
        // Before "Nuevo" the line's boxes take nothing: grey, out of the Tab
        // order, and their tip says how to start a line.
        for (const char* name : {"TxtFinal_3", "TxtFinal_5", "TxtFinal_4", "TxtFinal_11"}) {
            // Each line box must be marked as filled by the program, read-only and reachable only
            // by click, with a tip that mentions "Nuevo".
            auto* b = editor()->findChild<QLineEdit*>(QString::fromLatin1(name));
            QVERIFY2(dv::isFilledByProgram(b) && b->isReadOnly(), name);
            QCOMPARE(b->focusPolicy(), Qt::ClickFocus);
            QVERIFY(b->toolTip().contains(QStringLiteral("Nuevo")));
        }
        // The line's amounts follow every key in its percentage boxes; "." is ",".
        dvtest::click(editor(), QStringLiteral("CmdNuevo"));
        // After "Nuevo" the base box is editable, the button reads "Aceptar" and the line grid is
        // disabled until the line is accepted.
        QVERIFY(!dv::isFilledByProgram(editor()->findChild<QLineEdit*>(QStringLiteral("TxtFinal_3"))));
        QCOMPARE(editor()->CmdNuevo->text(), QStringLiteral("Aceptar"));
        QVERIFY(!editor()->DTA_Articulos->isEnabled());
        dvtest::typeInto(editor(), QStringLiteral("TxtFinal_3"), QStringLiteral("100"));
        dvtest::typeInto(editor(), QStringLiteral("TxtFinal_5"), QStringLiteral("2"));
        // 2 % of a base of 100 is 2,00 €, recomputed as each key is typed, then 21,00 € once "21"
        // is typed.
        QCOMPARE(box(editor(), "TxtFinal_10"), QStringLiteral("2,00 €"));
        dvtest::typeInto(editor(), QStringLiteral("TxtFinal_5"), QStringLiteral("21"));
        QCOMPARE(box(editor(), "TxtFinal_10"), QStringLiteral("21,00 €"));
        QCOMPARE(box(editor(), "TxtFinal_9"), QStringLiteral("0"));  // empty amounts read 0
        dvtest::typeInto(editor(), QStringLiteral("TxtFinal_4"), QStringLiteral("15"));
        dvtest::typeInto(editor(), QStringLiteral("TxtFinal_11"), QStringLiteral("5.2"));
        QCOMPARE(box(editor(), "TxtFinal_11"), QStringLiteral("5,2"));
        // 5,2 % of 100 is 5,20 €.
        QCOMPARE(box(editor(), "TxtFinal_6"), QStringLiteral("5,20 €"));
        dvtest::click(editor(), QStringLiteral("CmdNuevo"));
        QCOMPARE(editor()->CmdNuevo->text(), QStringLiteral("Nuevo"));
        // Invoice total 100 + 21 − 15 + 5,20 = 111,20 €; TxtFinal_13 holds the IVA sum of 21,00 €.
        QCOMPARE(box(editor(), "TxtFinal_7"), QStringLiteral("111,20 €"));
        QCOMPARE(box(editor(), "TxtFinal_13"), QStringLiteral("21,00 €"));
        // A base that is not a number stays in entry with its message.
        boxes_->answer(dv::MsgResult::Ok, QStringLiteral("base imponible"));
        enterLine(QStringLiteral("cien"), QStringLiteral("21"));
        QCOMPARE(editor()->CmdNuevo->text(), QStringLiteral("Aceptar"));
        // The base is corrected and the amounts are recalculated by button before the line is
        // accepted.
        dvtest::typeInto(editor(), QStringLiteral("TxtFinal_3"), QStringLiteral("33,33"));
        dvtest::click(editor(), QStringLiteral("CmdCalcularCantidades"));
        QCOMPARE(box(editor(), "TxtFinal_10"), QStringLiteral("7,00 €"));  // 6,9993
        dvtest::click(editor(), QStringLiteral("CmdNuevo"));
        // Both accepted lines are stored under num(1); the refused "cien" entry added none.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM T_ARTFACTCOMP WHERE COD_ART = ?"), {num(1)}), 2);
        // The supplier from the lookup; the header keeps its code.
        pickSupplier(2);
        QCOMPARE(box(editor(), "TxtCliente_1"), QStringLiteral("Telecomunicaciones Levante, S.A."));
        QCOMPARE(box(editor(), "TxtCliente_6"), QStringLiteral("400000002"));
        QCOMPARE(box(editor(), "TxtCliente_8"), QStringLiteral("629000000"));
        QVERIFY(editor()->ChkRE->isChecked());
        // TxtFinal_1 carries the picked supplier's code, which is stored as PROVEEDOR.
        QCOMPARE(box(editor(), "TxtFinal_1"), QStringLiteral("2"));
        dvtest::typeInto(editor(), QStringLiteral("TxtDet_0"), QStringLiteral("TL-2024/88"));
        editor()->CmbTipo->setCurrentText(QStringLiteral("Servicios"));
        dvtest::typeInto(editor(), QStringLiteral("TxtFinal_2"),
                         QStringLiteral("15/06/%1").arg(fiscalYear()));
        closeEditor();
        // The header is written on close: supplier code, date in its stored form, supplier invoice
        // number and expense type.
        QCOMPARE(
            scalar(QStringLiteral("SELECT PROVEEDOR || '|' || FECHA || '|' || NFACT || '|' || GASTO FROM "
                                  "T_FACTCOMPRAS WHERE COD_FACTC = ?"),
                   {num(1)})
                .toString(),
            QStringLiteral("2|%1|TL-2024/88|Servicios").arg(dateIn(6, 15)));
        QCOMPARE(listed(), QStringList{QString::number(num(1))});
        // 111,20 from the first line plus 33,33 + 7,00 from the second gives 151,53.
        QCOMPARE(shownUnder(0, "Total"), QStringLiteral("151,53"));
        DV_VERIFY_NO_UNEXPECTED(boxes_);
    }

    void newInvoiceDatedTodayLeavesTheFiscalYearsList() {
        // The fiscal year is not the calendar year: the new invoice is dated
        // today, so the year's list no longer shows it; its number stays taken.
        QVERIFY(runCommand(QStringLiteral("FacturasCompras")));
        dvtest::click(list(), QStringLiteral("CmdPrincipal_0"));
        pickSupplier(1);
        closeEditor();
        // The invoice is dated today, outside the fiscal year, so the year's list is empty.
        QVERIFY(listed().isEmpty());
        dvtest::click(list(), QStringLiteral("CmdPrincipal_0"));
        // The next new invoice still takes num(2), because num(1) is stored even though it is not
        // listed.
        QCOMPARE(box(editor(), "TxtFinal_0"), QString::number(num(2)));
    }

    void openingAnInvoiceShowsItAndKeepsItsNumber() {
        insertInvoice(num(1), dateIn(1, 5), 1);
        insertInvoice(num(2), dateIn(2, 5), 3, QStringLiteral("C-1"), QStringLiteral("Compras"));
        insertLine(num(2), 50, 10, 5);
        insertInvoice(num(3), dateIn(3, 5), 1);
        QVERIFY(runCommand(QStringLiteral("FacturasCompras")));
        // The current row and the double-clicked row are both row 1, the num(2) invoice.
        list()->ADO_Listado->moveTo(1);
        emit list()->DTA_Listado->doubleClicked(list()->DTA_Listado->model()->index(1, 1));
        QVERIFY(editor() && editor()->isVisible());
        QCOMPARE(list()->Ultima_Seleccion, 2);
        QCOMPARE(box(editor(), "TxtCliente_1"), QStringLiteral("Bebidas y Cafés Castilla, S.L."));
        QCOMPARE(box(editor(), "TxtFinal_2"), QStringLiteral("05/02/%1").arg(fiscalYear()));
        QCOMPARE(box(editor(), "TxtDet_0"), QStringLiteral("C-1"));
        QCOMPARE(box(editor(), "TxtFinal_3"), QStringLiteral("50"));
        // A base of 50 plus 5 of IVA gives 55,00 €.
        QCOMPARE(box(editor(), "TxtFinal_7"), QStringLiteral("55,00 €"));
        // An opened invoice keeps its number read-only and is flagged for modification, which
        // makes closing rewrite it.
        QVERIFY(editor()->TxtFinal[0]->isReadOnly());
        QVERIFY(editor()->ValidoParaModificar);
        dvtest::typeInto(editor(), QStringLiteral("TxtDet_0"), QStringLiteral("C-2"));
        closeEditor();
        QCOMPARE(scalar(QStringLiteral("SELECT NFACT FROM T_FACTCOMPRAS WHERE COD_FACTC = ?"), {num(2)})
                     .toString(),
                 QStringLiteral("C-2"));
        QCOMPARE(list()->TxtCodigo->text(), QString::number(num(2)));  // back on its row
        // A bad date keeps the editor open with its message, nothing stored.
        dvtest::click(list(), QStringLiteral("CmdPrincipal_1"));
        dvtest::typeInto(editor(), QStringLiteral("TxtFinal_2"),
                         QStringLiteral("31/02/%1").arg(fiscalYear()));
        boxes_->answer(dv::MsgResult::Ok, QStringLiteral("fecha"));
        dvtest::click(editor(), QStringLiteral("CmdCerrar"));
        QVERIFY(editor() && editor()->isVisible());
        // The stored date is still the seeded one.
        QCOMPARE(scalar(QStringLiteral("SELECT FECHA FROM T_FACTCOMPRAS WHERE COD_FACTC = ?"), {num(2)})
                     .toString(),
                 dateIn(2, 5));
        DV_VERIFY_NO_UNEXPECTED(boxes_);
    }

    // An invoice whose supplier cannot be read is not opened with empty
    // supplier boxes (and no surcharge for the lines added next).
    void invoiceWithAnUnreadableSupplierIsNotOpened() {
        // FailingReads on T_Proveedores makes reads of the supplier fail while it lives. pending()
        // == 0 proves the expected message was shown, and the editor is either absent or not
        // flagged for modification.
        insertInvoice(num(1), dateIn(1, 5), 3);
        QVERIFY(runCommand(QStringLiteral("FacturasCompras")));
        dvtest::FailingReads failing(db(), QStringLiteral("T_Proveedores"));
        QVERIFY(failing.ok());
        boxes_->answer(dv::MsgResult::Ok, QStringLiteral("No se ha podido leer el proveedor de la factura"));
        emit list()->DTA_Listado->doubleClicked(list()->DTA_Listado->model()->index(0, 1));
        QCOMPARE(boxes_->pending(), 0);
        QVERIFY(!editor() || !editor()->ValidoParaModificar);
        DV_VERIFY_NO_UNEXPECTED(boxes_);
    }

    void lineDeletion() {
        insertInvoice(num(1), dateIn(1, 5), 1);
        QVERIFY(runCommand(QStringLiteral("FacturasCompras")));
        dvtest::click(list(), QStringLiteral("CmdPrincipal_1"));
        // With no lines, CmdBorrar only shows "No hay nada que eliminar.".
        boxes_->answer(dv::MsgResult::Ok, QStringLiteral("No hay nada que eliminar."));
        dvtest::click(editor(), QStringLiteral("CmdBorrar"));
        enterLine(QStringLiteral("10"), QStringLiteral("21"));
        enterLine(QStringLiteral("20"), QStringLiteral("21"));
        // Answering No keeps both lines; the next Yes deletes the current line, the 20 one, so 10
        // remains.
        boxes_->answer(dv::MsgResult::No, QStringLiteral("borrar el registro seleccionado"));
        dvtest::click(editor(), QStringLiteral("CmdBorrar"));
        QCOMPARE(editor()->ADO_Articulos->recordCount(), 2);
        boxes_->answer(dv::MsgResult::Yes, QStringLiteral("borrar el registro seleccionado"));
        dvtest::click(editor(), QStringLiteral("CmdBorrar"));  // the line accepted last is current
        QCOMPARE(scalar(QStringLiteral("SELECT GROUP_CONCAT(BASE) FROM T_ARTFACTCOMP")).toDouble(), 10.0);
        // 10 + 2,10 IVA = 12,10 €.
        QCOMPARE(box(editor(), "TxtFinal_7"), QStringLiteral("12,10 €"));
        // Changing a line rewrites that line.
        dvtest::click(editor(), QStringLiteral("CmdModificar"));
        dvtest::typeInto(editor(), QStringLiteral("TxtFinal_3"), QStringLiteral("40"));
        dvtest::click(editor(), QStringLiteral("CmdCalcularCantidades"));
        dvtest::click(editor(), QStringLiteral("CmdNuevo"));
        QCOMPARE(scalar(QStringLiteral("SELECT BASE || '|' || C_IVA FROM T_ARTFACTCOMP")).toString(),
                 QStringLiteral("40.0|8.4"));
        DV_VERIFY_NO_UNEXPECTED(boxes_);
    }

    void searchesAndTheirMessages() {
        // Supplier 2 has invoices in two years, so a name search is expected to return invoices
        // from outside the fiscal year.
        insertInvoice(num(1), dateIn(3, 7), 1);
        insertInvoice(num(2), dateIn(4, 8), 2);
        insertInvoice(num(1, 2020), dateIn(4, 8, 2020), 2);
        QVERIFY(runCommand(QStringLiteral("FacturasCompras")));
        // The second argument is a fragment the prompt must contain; "levante" matches supplier
        // 2's name in both years.
        boxes_->answerInput(QStringLiteral("levante"), QStringLiteral("nombre del cliente"));
        dvtest::click(list(), QStringLiteral("CmdPrincipal_3"));
        QCOMPARE(listed(), (QStringList{QString::number(num(1, 2020)), QString::number(num(2))}));
        // A name with no match shows the message, and the list returns to the fiscal year's
        // invoices.
        boxes_->answerInput(QStringLiteral("nadie"));
        boxes_->answer(dv::MsgResult::Ok,
                       QStringLiteral("No se ha encontrado ningun registro con ese nombre"));
        dvtest::click(list(), QStringLiteral("CmdPrincipal_3"));
        QCOMPARE(listed(),
                 (QStringList{QString::number(num(1)), QString::number(num(2))}));  // the year again
        // A partial date "04/2020" matches the 2020 invoice dated in April.
        boxes_->answerInput(QStringLiteral("04/2020"), QStringLiteral("Formato DD/MM/AAAA"));
        dvtest::click(list(), QStringLiteral("CmdPrincipal_2"));
        QCOMPARE(listed(), QStringList{QString::number(num(1, 2020))});
        // The quotes are taken as part of the searched text, so nothing is found and the date
        // message is shown.
        boxes_->answerInput(QStringLiteral("x' OR '1'='1"));
        boxes_->answer(dv::MsgResult::Ok,
                       QStringLiteral("No se ha encontrado ningun registro con esa fecha"));
        dvtest::click(list(), QStringLiteral("CmdPrincipal_2"));
        // CmdPrincipal_4 re-lists the year's invoices.
        dvtest::click(list(), QStringLiteral("CmdPrincipal_4"));
        QCOMPARE(listed().size(), 2);
        const auto* shown = &boxes_->shown();
        // The date search's not-found message carries the search title and a critical icon.
        QCOMPARE(shown->at(2).title, QStringLiteral("Busqueda de Registros"));
        QCOMPARE(shown->at(2).icon, dv::MsgIcon::Critical);
        DV_VERIFY_NO_UNEXPECTED(boxes_);
    }

    void deleteFromTheList() {
        QVERIFY(runCommand(QStringLiteral("FacturasCompras")));
        // Deleting from an empty list only shows "No hay nada que borrar".
        boxes_->answer(dv::MsgResult::Ok, QStringLiteral("No hay nada que borrar"));
        dvtest::click(list(), QStringLiteral("CmdPrincipal_5"));
        insertInvoice(num(1), dateIn(1, 5), 1);
        insertLine(num(1), 10, 21, 2.1);
        insertInvoice(num(2), dateIn(2, 5), 1);
        insertLine(num(2), 20, 21, 4.2);
        // The invoices were inserted behind the window, so the list is re-queried before deleting.
        dvtest::click(list(), QStringLiteral("CmdPrincipal_4"));
        // The prompt names the current row, num(2). Answering No leaves both invoices.
        boxes_->answer(dv::MsgResult::No, QStringLiteral("Deseas borrar el registro numero %1?").arg(num(2)));
        dvtest::click(list(), QStringLiteral("CmdPrincipal_5"));
        QCOMPARE(listed().size(), 2);
        boxes_->answer(dv::MsgResult::Yes);
        dvtest::click(list(), QStringLiteral("CmdPrincipal_5"));
        QCOMPARE(listed(), QStringList{QString::number(num(1))});
        // Deleting num(2) also removes its line, leaving only num(1)'s.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM T_ARTFACTCOMP")), 1);
        QCOMPARE(boxes_->shown().at(1).title, QStringLiteral("Borrado de Registro"));
        DV_VERIFY_NO_UNEXPECTED(boxes_);
    }

    void handsTheInvoiceToTheIncomeExpenseSheet() {
        insertInvoice(num(1), dateIn(1, 5), 2, QStringLiteral("TL-7"));
        insertLine(num(1), 1000, 21, 210, 15, 150);
        QVERIFY(runCommand(QStringLiteral("FacturasCompras")));
        // Without the sheet the button stays off and the hand-off does nothing.
        QVERIFY(!list()->CmdPrincipal[6]->isEnabled());
        // Calling the handler directly bypasses the disabled button, proving the handler itself
        // does nothing without the sheet.
        list()->CmdPrincipal_Click(6);
        QVERIFY(!dv::formIfExists<FrmPrepararLibroGI>());
        // The tax books' own sheet, as start-up registers it.
        registerBookEntryReceivers();
        QVERIFY(runCommand(QStringLiteral("FacturasCompras")));
        QVERIFY(list()->CmdPrincipal[6]->isEnabled());
        dvtest::click(list(), QStringLiteral("CmdPrincipal_6"));
        auto* sheet = dv::formIfExists<FrmPrepararLibroGI>();
        QVERIFY(sheet && sheet->isVisible());
        QCOMPARE(box(sheet, "TxtCliente_0"), dv::formatDate(QDate::currentDate()));
        QCOMPARE(box(sheet, "TxtCliente_1"),
                 QStringLiteral("FACTURA Nº TL-7 - Telecomunicaciones Levante, S.A."));
        QCOMPARE(box(sheet, "TxtCliente_2"), QStringLiteral("0"));
        // 1000 base + 210 IVA − 150 retention = 1060,00, written with a decimal comma and no
        // thousands separator.
        QCOMPARE(box(sheet, "TxtCliente_3"), QStringLiteral("1060,00"));
        QVERIFY(list()->isEnabled());  // the list neither waits nor is disabled
    }

    void handsTheInvoiceToTheSerialRegister() {
        insertInvoice(num(1), dateIn(1, 5), 2, QStringLiteral("TL-7"));
        QVERIFY(runCommand(QStringLiteral("FacturasCompras")));
        // Button 8 closes the list and opens the serial-number window for the current invoice.
        dvtest::click(list(), QStringLiteral("CmdPrincipal_8"));
        QVERIFY(!list());  // the list closes
        FrmNSerie* serials = dv::formIfExists<FrmNSerie>();
        QVERIFY(serials && serials->isVisible());
        // The serial window is given the supplier's invoice number and the invoice date.
        QCOMPARE(serials->NumFactAnterior, QStringLiteral("TL-7"));
        QCOMPARE(box(serials, "TxtCliente_7"), QStringLiteral("TL-7"));
        QCOMPARE(box(serials, "TxtCliente_2"), QStringLiteral("05/01/%1").arg(fiscalYear()));
        dvtest::typeInto(serials, QStringLiteral("TxtCliente_0"), QStringLiteral("SN-0001"));
        dvtest::typeInto(serials, QStringLiteral("TxtCliente_1"), QStringLiteral("Router"));
        // Button 2 stores the serial with that invoice number and the invoice's stored date as
        // FALTA_NS.
        serials->CmdCliente_Click(2);
        QCOMPARE(
            scalar(QStringLiteral("SELECT COD_NS || '|' || NFACT_COMP || '|' || FALTA_NS FROM T_NSerie WHERE "
                                  "COD_NS = 'SN-0001'"))
                .toString(),
            QStringLiteral("SN-0001|TL-7|%1").arg(dateIn(1, 5)));
        DV_VERIFY_NO_UNEXPECTED(boxes_);
    }
};

DV_TEST_CLASS(TestPurchaseWindows)
#include "tst_purchase_windows.moc"
