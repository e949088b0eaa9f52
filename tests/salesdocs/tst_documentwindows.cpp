/*
 * Drives the sales list window FrmPrincipal and the document editor FrmAgregar through menu
 * commands, button clicks and direct slot calls, and checks both the widgets and the stored rows.
 * A WindowSession is started in init, which opens the company, registers the list commands and
 * sets AnoActual and CONTROL_STOCK. It is finished in cleanup, where any entries it returns fail
 * the test. Tests write documents with insertHeader and insertLine, queue each dialog answer
 * before the click that shows it, and flush deferred deletes before checking that editor() has
 * become null.
 */
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "SalesFixtures.h"
#include "masterdata/FrmBuscarCliente.h"
#include "platform/DataControl.h"
#include "platform/Database.h"
#include "platform/Spanish.h"
#include "salesdocs/FrmAgregar.h"
#include "salesdocs/FrmPrincipal.h"
#include "salesdocs/SalesDocuments.h"
#include "shell/Commands.h"
#include "shell/ProgramState.h"
#include "support/Fixtures.h"
#include "support/TestMain.h"

using namespace dunvar;
using namespace salestest;

namespace {

QString year() {
    return QString::number(QDate::currentDate().year());
}
// Year times 10000 plus a sequence, so num(3) is the current year followed by 0003.
qint64 num(int seq) {
    return qint64(QDate::currentDate().year()) * 10000 + seq;
}
QString dateIn(int month, int day) {
    return dv::isoDate(QDate(QDate::currentDate().year(), month, day));
}

FrmPrincipal* list() {
    // Both return null when the form is not loaded.
    return dv::formIfExists<FrmPrincipal>();
}
FrmAgregar* editor() {
    return dv::formIfExists<FrmAgregar>();
}

// The list's visible rows as their numbers, and its current number.
QStringList listed() {
    return dvtest::firstColumn(list()->ADO_Listado);
}

// Text shown by the list grid in a row under a caption.
QString shownUnder(int row, const QString& caption) {
    return dvtest::shownUnder(list()->DTA_Listado, row, caption);
}

void pickCustomer(int code) {
    // Opens the customer lookup from the editor, moves its recordset to COD_CLI code and accepts
    // with CmdACont. A failed QVERIFY returns from this helper only, and the calling test
    // continues.
    dvtest::click(editor(), QStringLiteral("CmdBuscarCliente"));
    FrmBuscarCliente* lookup = dv::formIfExists<FrmBuscarCliente>();
    QVERIFY(lookup && lookup->isVisible());
    QVERIFY(lookup->ADO_Clientes->find(QStringLiteral("COD_CLI"), code));
    dvtest::click(lookup, QStringLiteral("CmdACont"));
}

}  // namespace

class TestDocumentWindows : public QObject {
    Q_OBJECT
    WindowSession session_;
    // Points into the company scope owned by session_. It is set again after each start() and goes
    // stale after finish().
    dv::ScriptedDialogs* dialogs_ = nullptr;

private slots:
    void init() {
        session_.start();
        // Taken after start(), since dialogs() reads the company scope that start() creates.
        dialogs_ = &session_.dialogs();
    }
    void cleanup() {
        const QStringList unexpected = session_.finish();
        // Unused scripted answers fail the test, joined by ' | ' in the message.
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QStringLiteral(" | "))));
    }

    void openingCommands_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("caller");
        // Each menu command must point both the state and the list at its header table, and set
        // the caption, the title label and Llamado_Por.
        QTest::newRow("invoices") << "FacturasVentas"
                                  << "T_FactVentas"
                                  << "Listado de Facturas de Ingresos"
                                  << "FACTURAS DE INGRESOS"
                                  << "Facturas";
        QTest::newRow("budgets") << "Presupuestos"
                                 << "T_PRESUPUESTOS"
                                 << "Listado de Presupuestos"
                                 << "PRESUPUESTOS"
                                 << "Presupuestos";
        QTest::newRow("delivery notes") << "Albaranes"
                                        << "T_ALBARANES"
                                        << "Listado de Albaranes"
                                        << "ALBARANES"
                                        << "Albaranes";
    }
    void openingCommands() {
        QFETCH(QString, menu);
        QFETCH(QString, header);
        QFETCH(QString, caption);
        QFETCH(QString, title);
        QFETCH(QString, caller);
        // Every kind gets num(1), num(2) and a number from another year; only the tested kind gets
        // num(3). Exactly three listed rows therefore show that the list reads its own table and
        // the current year.
        for (const DocumentKind& k : documentKinds()) {
            insertHeader(k, num(1), dateIn(1, 5));
            insertHeader(k, num(2), dateIn(2, 5));
            insertHeader(k, 20000001, "2000-01-01");  // another fiscal year
        }
        // kindForHeaderTable is dereferenced, so each header value in the data must name a known
        // kind.
        insertHeader(*kindForHeaderTable(header), num(3), dateIn(3, 5));
        // The main window may have pointed the state at another kind.
        state().T_Principal = QStringLiteral("T_ALBARANES");
        // runCommand must replace the T_ALBARANES left in the state.
        QVERIFY(runCommand(menu));
        QVERIFY(list() && list()->isVisible());
        QCOMPARE(state().T_Principal, header);
        QCOMPARE(list()->T_Principal, header);
        QCOMPARE(list()->caption(), caption);
        QCOMPARE(list()->Label2->text(), title);
        QCOMPARE(list()->Llamado_Por, caller);
        QCOMPARE(listed(),
                 (QStringList{QString::number(num(1)), QString::number(num(2)), QString::number(num(3))}));
        // The list opens on its last row, num(3).
        QCOMPARE(list()->TxtCodigo->text(), QString::number(num(3)));  // on the last row
    }

    void listGridShowsCaptionsAndFormats() {
        // Invoice num(1), for customer 4, has one line of 1 × 100 with retention 15 and surcharge
        // 5.2, and one line of 10 × 100 at NLINEA 2. num(2) has no lines and customer 999, which
        // has no customer row.
        insertHeader(invoiceKind(), num(1), dateIn(3, 1), 4);
        insertLine(invoiceKind(), num(1), "", 1, 100, 21, 15, 5.2);
        insertLine(invoiceKind(), num(1), "", 10, 100, 21, 0, 0, 2);
        insertHeader(invoiceKind(), num(2), dateIn(3, 2), 999);
        QVERIFY(runCommand("FacturasVentas"));
        QHeaderView* h = list()->DTA_Listado->horizontalHeader();
        QStringList captions;
        // Captions are gathered in visual order and hidden columns are skipped, so the list checks
        // what the user sees.
        for (int v = 0; v < h->count(); ++v) {
            const int logical = h->logicalIndex(v);
            if (!h->isSectionHidden(logical))
                captions << h->model()->headerData(logical, Qt::Horizontal).toString();
        }
        QCOMPARE(captions, (QStringList{"Codigo", "Fecha", "Nombre", "NIF", "Base Imp.", "IVA", "Ret.",
                                        "R.E.", "Total", "Tipo"}));
        QCOMPARE(shownUnder(0, "Fecha"), dv::formatDate(QDate(QDate::currentDate().year(), 3, 1)));
        QCOMPARE(shownUnder(0, "Nombre"), QStringLiteral("Rodríguez Pérez, Antonio"));
        // Worked totals: base 100 + 1000 = 1100 and IVA 21% of 1100 = 231. The first line's 15 and
        // 5.2 appear as Ret. and R.E., and the total is 1100 + 231 − 15 + 5.2 = 1321.2, shown with
        // a dot for thousands and a comma for decimals.
        QCOMPARE(shownUnder(0, "Base Imp."), QStringLiteral("1.100,00"));
        QCOMPARE(shownUnder(0, "IVA"), QStringLiteral("231,00"));
        QCOMPARE(shownUnder(0, "Ret."), QStringLiteral("15,00"));
        QCOMPARE(shownUnder(0, "R.E."), QStringLiteral("5,20"));
        QCOMPARE(shownUnder(0, "Total"), QStringLiteral("1.321,20"));
        // A document without lines and without a known customer.
        QCOMPARE(shownUnder(1, "Nombre"), QString());
        QCOMPARE(shownUnder(1, "Base Imp."), QString());
        QCOMPARE(shownUnder(1, "Total"), QString());
    }

    void searches_data() {
        // command is the CmdPrincipal index: 2 for the date search and 3 for the customer search.
        // Entries in expected starting with N stand for num() of the following sequence, so N2
        // becomes num(2).
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("message");
        const QString all = "20230001,N1,N2,N3";
        QTest::newRow("date: month") << 2 << "03/" + year() << false << QStringList{"N2", "N3"} << "";
        // A bare year finds the other year's document, which the normal list never shows.
        QTest::newRow("date: other year") << 2 << "2023" << false << QStringList{"20230001"} << "";
        // Cancelling the date prompt lists every year, including the literal 20230001.
        QTest::newRow("date: cancelled finds all years") << 2 << "" << true << all.split(',') << "";
        // A date with no documents shows a critical box and leaves the current year's list in
        // place.
        QTest::newRow("date: none") << 2 << "01/01/1999" << false << QStringList{"N1", "N2", "N3"}
                                    << "No se ha encontrado ningun registro con esa fecha";
        // López matches customer 1's name, so both of customer 1's documents, from both years, are
        // found.
        QTest::newRow("customer") << 3 << "López" << false << QStringList{"20230001", "N1"} << "";
        // A name with an apostrophe finds no document; a box reports it and the list is unchanged.
        QTest::newRow("customer: apostrophe") << 3 << "O'Neill" << false << QStringList{"N1", "N2", "N3"}
                                              << "No se ha encontrado ningun registro con ese nombre";
        // An empty name finds every document with a known customer, so num(3), with customer 999,
        // drops out.
        QTest::newRow("customer: empty") << 3 << "" << false << QStringList{"20230001", "N1", "N2"} << "";
    }
    void searches() {
        QFETCH(int, command);
        QFETCH(QString, typed);
        QFETCH(bool, cancelled);
        QFETCH(QStringList, expected);
        QFETCH(QString, message);
        insertHeader(invoiceKind(), num(1), dateIn(1, 20), 1);
        insertHeader(invoiceKind(), num(2), dateIn(3, 1), 2);
        insertHeader(invoiceKind(), num(3), dateIn(3, 31), 999);
        insertHeader(invoiceKind(), 20230001, "2023-06-01", 1);
        QVERIFY(runCommand("FacturasVentas"));
        // Input answers are matched by part of the prompt text; the date search's cancel case and
        // answer case match different parts.
        if (cancelled)
            dialogs_->cancelInput(command == 2 ? "Introduce la fecha a buscar" : "cliente");
        else
            dialogs_->answerInput(typed,
                                  command == 2 ? "Formato DD/MM/AAAA" : "Introduce el nombre del cliente");
        if (!message.isEmpty()) dialogs_->answer(dv::MsgResult::Ok, message);
        dvtest::click(list(), QStringLiteral("CmdPrincipal_%1").arg(command));
        for (QString& e : expected) {
            if (e.startsWith('N')) e = QString::number(num(e.mid(1).toInt()));
        }
        QCOMPARE(listed(), expected);
        // Every queued input and box was used.
        QCOMPARE(dialogs_->pending(), 0);
        if (!message.isEmpty()) {
            const auto& box = dialogs_->shown().last();
            QCOMPARE(box.icon, dv::MsgIcon::Critical);
            QCOMPARE(box.title, QStringLiteral("Busqueda de Registros"));
        }
        // "Mostrar Todos" goes back to the fiscal year.
        dvtest::click(list(), "CmdPrincipal_4");
        // Three rows, num(1) to num(3); the other year's document is left out again.
        QCOMPARE(listed().size(), 3);
    }

    void deleteInvoice() {
        // With stock control on, deleting must give back the units of the lines that have a REF.
        state().CONTROL_STOCK = "1";
        insertHeader(invoiceKind(), num(1), dateIn(1, 1));
        insertHeader(invoiceKind(), num(2), dateIn(1, 2));
        // Two lines of 100001, with 3 and 2 units; the line without a REF has no stock to give
        // back.
        insertLine(invoiceKind(), num(2), "100001", 3, 10);
        insertLine(invoiceKind(), num(2), "100001", 2, 10, 21, 0, 0, 2);
        insertLine(invoiceKind(), num(2), "", 1, 10, 21, 0, 0, 3);
        QVERIFY(runCommand("FacturasVentas"));
        QCOMPARE(list()->TxtCodigo->text(), QString::number(num(2)));
        // "No" keeps everything.
        dialogs_->answer(dv::MsgResult::No,
                         QStringLiteral("Deseas borrar el registro numero %1?").arg(num(2)));
        dvtest::click(list(), "CmdPrincipal_5");
        QCOMPARE(listed().size(), 2);
        // Yes answers the box whose text contains num(2).
        dialogs_->answer(dv::MsgResult::Yes, QString::number(num(2)));
        dvtest::click(list(), "CmdPrincipal_5");
        QCOMPARE(listed(), QStringList{QString::number(num(1))});
        // Stock of 100001 starts at 5, as the failure test below shows it staying, and becomes 5 +
        // 3 + 2 = 10.
        QCOMPARE(scalar("SELECT STK_ART FROM T_Almacen WHERE COD_ART = '100001'").toDouble(), 10.0);
        // No invoice lines remain; num(1) never had any.
        QCOMPARE(count("SELECT COUNT(*) FROM T_artfactVent"), 0);
        QCOMPARE(dialogs_->shown().last().title, QStringLiteral("Borrado de Registro"));
    }

    void deleteFailureChangesNothing() {
        state().CONTROL_STOCK = "1";
        insertHeader(invoiceKind(), num(1), dateIn(1, 1));
        insertLine(invoiceKind(), num(1), "100001", 3, 10);
        // The temporary trigger makes the header delete fail. The test expects stock and lines to
        // stay as they were, so removing the lines and giving back the stock are undone together
        // with the failed header delete.
        QVERIFY(dv::sqlExec(db(),
                            "CREATE TEMP TRIGGER refuse BEFORE DELETE ON T_FactVentas "
                            "BEGIN SELECT RAISE(ABORT, 'bloqueado'); END")
                    .ok);
        QVERIFY(runCommand("FacturasVentas"));
        dialogs_->answer(dv::MsgResult::Yes, "Deseas borrar");
        dialogs_->answer(dv::MsgResult::Ok, "No se ha podido borrar el registro");
        dvtest::click(list(), "CmdPrincipal_5");
        QCOMPARE(dialogs_->shown().last().icon, dv::MsgIcon::Critical);
        QCOMPARE(listed().size(), 1);
        QCOMPARE(scalar("SELECT STK_ART FROM T_Almacen WHERE COD_ART = '100001'").toDouble(), 5.0);
        QCOMPARE(count("SELECT COUNT(*) FROM T_artfactVent"), 1);
        QVERIFY(dv::sqlExec(db(), "DROP TRIGGER refuse").ok);
    }

    void deleteWithEmptyList() {
        QVERIFY(runCommand("Albaranes"));
        // With no rows, the delete button only reports that there is nothing to delete.
        dialogs_->answer(dv::MsgResult::Ok, "No hay nada que borrar");
        dvtest::click(list(), "CmdPrincipal_5");
        QCOMPARE(dialogs_->shown().last().title, QStringLiteral("Borrado de Registros"));
        QCOMPARE(dialogs_->shown().last().icon, dv::MsgIcon::Information);
    }

    void newDocumentWithoutCustomerStoresNothing() {
        insertHeader(invoiceKind(), num(1), dateIn(1, 1));
        QVERIFY(runCommand("FacturasVentas"));
        dvtest::click(list(), "CmdPrincipal_0");
        QVERIFY(editor() && editor()->isVisible());
        // The new document is numbered after the year's highest, num(1), is dated today and paid
        // 'Contado', and shows zero totals in TxtFinal 3 to 7.
        QCOMPARE(editor()->TxtFinal[0]->text(), QString::number(num(2)));
        QCOMPARE(editor()->TxtFinal[2]->text(), dv::formatDate(QDate::currentDate()));
        QCOMPARE(editor()->CmbFormaPago->currentText(), QStringLiteral("Contado"));
        QCOMPARE(editor()->caption(), QStringLiteral("Detallado de Factura Numero %1").arg(num(2)));
        QCOMPARE(editor()->Label7->text(), QStringLiteral("FACTURA Nr...."));
        for (int i = 3; i <= 7; ++i) QCOMPARE(editor()->TxtFinal[i]->text(), QStringLiteral("0"));
        // Command1 and Command4 stay off until a customer is picked, and the list is disabled
        // while the editor is open.
        QVERIFY(!editor()->Command1->isEnabled());
        QVERIFY(!editor()->Command4->isEnabled());
        QVERIFY(!list()->isEnabled());
        dvtest::typeInto(editor(), "TxtFinal_8", "Observaciones escritas");
        dvtest::click(editor(), "CmdCerrar");
        // The unloaded editor is deleted later; flushing the deferred delete is what makes
        // editor() null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!editor());
        // valueOr(true) turns a failed lookup into a failure of this check.
        QVERIFY(!documentStored(db(), invoiceKind(), num(2)).valueOr(true));
        QVERIFY(list()->isEnabled());
    }

    void newDocumentWithCustomerIsStoredAndListed() {
        for (int i = 1; i <= 3; ++i) insertHeader(budgetKind(), num(i), dateIn(1, i));
        QVERIFY(runCommand("Presupuestos"));
        list()->ADO_Listado->moveFirst();
        // The new budget is num(4), after num(1) to num(3).
        dvtest::click(list(), "CmdPrincipal_0");
        QCOMPARE(list()->Ultima_Seleccion, 3);
        QVERIFY(!list()->isEnabled());
        QCOMPARE(editor()->Label7->text(), QStringLiteral("PRESUPUESTO Nr."));
        // Picking customer 4 fills in the name, writes the code into TxtFinal[1], enables Command1
        // and marks the document to be stored.
        pickCustomer(4);
        QVERIFY(!dv::formIfExists<FrmBuscarCliente>());
        QCOMPARE(editor()->TxtCliente[1]->text(), QStringLiteral("Rodríguez Pérez, Antonio"));
        QCOMPARE(editor()->TxtFinal[1]->text(), QStringLiteral("4"));
        QVERIFY(editor()->Command1->isEnabled());
        QVERIFY(editor()->ValidoParaModificar);
        // 'Alquiler' is stored along with customer 4, 'Contado' and today's date when the editor
        // closes.
        editor()->CmbTipo->setCurrentText("Alquiler");
        dvtest::click(editor(), "CmdCerrar");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!editor());
        QCOMPARE(scalar("SELECT CLIENTE FROM T_PRESUPUESTOS WHERE COD_FACTV = ?", {num(4)}).toInt(), 4);
        QCOMPARE(scalar("SELECT TIPO FROM T_PRESUPUESTOS WHERE COD_FACTV = ?", {num(4)}).toString(),
                 QString("Alquiler"));
        QCOMPARE(scalar("SELECT FORMA_PAGO FROM T_PRESUPUESTOS WHERE COD_FACTV = ?", {num(4)}).toString(),
                 QString("Contado"));
        QCOMPARE(scalar("SELECT FECHA FROM T_PRESUPUESTOS WHERE COD_FACTV = ?", {num(4)}).toString(),
                 dv::isoDate(QDate::currentDate()));
        // The list is enabled, re-listed and back at its position; the timer re-lists once more.
        QVERIFY(list()->isEnabled());
        QCOMPARE(list()->ADO_Listado->recordCount(), 4);
        QCOMPARE(list()->ADO_Listado->currentRow(), 2);
        // Storing also starts TimerRefresh. Calling its slot directly re-lists once, stops the
        // timer, and keeps 4 rows with row 2 current.
        QVERIFY(list()->TimerRefresh->isActive());
        list()->TimerRefresh_Timer();
        QVERIFY(!list()->TimerRefresh->isActive());
        QCOMPARE(list()->ADO_Listado->recordCount(), 4);
        QCOMPARE(list()->ADO_Listado->currentRow(), 2);
    }

    void modifyDocument() {
        insertHeader(invoiceKind(), num(1), dateIn(1, 1), 1);
        // num(2) belongs to customer 4 and has one line of 100 carrying retention 15 and surcharge
        // 5.2.
        insertHeader(invoiceKind(), num(2), dateIn(2, 1), 4);
        insertHeader(invoiceKind(), num(3), dateIn(3, 1), 2);
        insertLine(invoiceKind(), num(2), "", 1, 100, 21, 15, 5.2);
        QVERIFY(runCommand("FacturasVentas"));
        // Row 1 is num(2).
        list()->ADO_Listado->moveTo(1);
        // A double click opens the row as "Modificar Documento".
        emit list()->DTA_Listado->doubleClicked(list()->DTA_Listado->currentIndex());
        QVERIFY(editor() && editor()->isVisible());
        // Unlike a new document, modifying leaves the list enabled.
        QVERIFY(list()->isEnabled());
        QCOMPARE(list()->Ultima_Seleccion, 2);
        QCOMPARE(editor()->TxtFinal[0]->text(), QString::number(num(2)));
        QCOMPARE(editor()->TxtCliente[0]->text(), QStringLiteral("4"));
        QCOMPARE(editor()->TxtCliente[6]->text(), QStringLiteral("430000004"));
        // Customer 4 is subject to surcharge, so the flag, the check box, and the surcharge field
        // and its label are shown.
        QCOMPARE(editor()->TxtCliente[7]->text(), QStringLiteral("1"));
        QVERIFY(editor()->ChkRE->isChecked());
        QVERIFY(!editor()->TxtArticulo[7]->isHidden());
        QVERIFY(!editor()->Label1[8]->isHidden());
        QCOMPARE(editor()->ADO_Facturas->recordCount(), 1);
        QCOMPARE(editor()->TxtFinal[3]->text(), QStringLiteral("100,00 €"));
        // The total 111,20 € is 100 + 21 IVA − 15 + 5.2.
        QCOMPARE(editor()->TxtFinal[7]->text(), QStringLiteral("111,20 €"));
        for (int i = 1; i <= 4; ++i)
            QVERIFY(editor()->findChild<QPushButton*>(QStringLiteral("Command%1").arg(i))->isEnabled());
        QCOMPARE(editor()->caption(), QStringLiteral("Detallado de Factura Numero %1").arg(num(2)));

        // A number in use is refused on closing and the editor stays open.
        dvtest::typeInto(editor(), "TxtFinal_0", QString::number(num(3)));
        // num(3) is taken, so closing shows the box, keeps the editor open and leaves the lines
        // under num(2).
        dialogs_->answer(dv::MsgResult::Ok,
                         QStringLiteral("Ya existe un documento con el numero %1").arg(num(3)));
        dvtest::click(editor(), "CmdCerrar");
        QVERIFY(editor() && !editor()->isUnloaded());
        QCOMPARE(count("SELECT COUNT(*) FROM T_artfactVent WHERE COD_ART = ?", {num(2)}), 1);
        // A free number takes the lines with it.
        dvtest::typeInto(editor(), "TxtFinal_0", QString::number(num(7)));
        // With the free num(7), the header is stored under that number, num(2) is gone, and its
        // one line follows.
        dvtest::typeInto(editor(), "TxtFinal_8", "Cambiada");
        dvtest::click(editor(), "CmdCerrar");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!editor());
        QVERIFY(!documentStored(db(), invoiceKind(), num(2)).valueOr(true));
        QCOMPARE(count("SELECT COUNT(*) FROM T_artfactVent WHERE COD_ART = ?", {num(7)}), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM T_artfactVent WHERE COD_ART = ?", {num(2)}), 0);
        QCOMPARE(scalar("SELECT OBSER FROM T_FactVentas WHERE COD_FACTV = ?", {num(7)}).toString(),
                 QString("Cambiada"));
        QCOMPARE(scalar("SELECT CLIENTE FROM T_FactVentas WHERE COD_FACTV = ?", {num(7)}).toInt(), 4);
    }

    void newDocumentWhileAnotherIsOpen() {
        insertHeader(invoiceKind(), num(1), dateIn(1, 1), 1);
        QVERIFY(runCommand("FacturasVentas"));
        dvtest::click(list(), "CmdPrincipal_1");
        // num(1) is opened for modification and renumbered to num(2) without being closed.
        dvtest::typeInto(editor(), "TxtFinal_0", QString::number(num(2)));
        // The open document is stored (under its new number) before the new one is numbered.
        dvtest::click(list(), "CmdPrincipal_0");
        QVERIFY(documentStored(db(), invoiceKind(), num(2)).valueOr(false));
        QVERIFY(!documentStored(db(), invoiceKind(), num(1)).valueOr(true));
        // Because num(2) is now taken, the new document gets num(3) and is not yet marked to be
        // stored.
        QCOMPARE(editor()->TxtFinal[0]->text(), QString::number(num(3)));
        QVERIFY(!editor()->ValidoParaModificar);
    }

    void badDateKeepsTheEditorOpen() {
        // 'Reparación' is not one of CmbTipo's choices, yet it must survive a store.
        insertHeader(invoiceKind(), num(1), dateIn(1, 1), 1, QStringLiteral("Reparación"));
        QVERIFY(runCommand("FacturasVentas"));
        dvtest::click(list(), "CmdPrincipal_1");
        // An impossible day gives a box, keeps the editor open and leaves FECHA unchanged.
        dvtest::typeInto(editor(), "TxtFinal_2", "31/02/2024");
        dialogs_->answer(dv::MsgResult::Ok, "La fecha del documento no es correcta.");
        dvtest::click(editor(), "CmdCerrar");
        QVERIFY(editor() && !editor()->isUnloaded());
        QCOMPARE(scalar("SELECT FECHA FROM T_FactVentas WHERE COD_FACTV = ?", {num(1)}).toString(),
                 dateIn(1, 1));
        // Day and month without leading zeros are read as day/month and stored in ISO form.
        dvtest::typeInto(editor(), "TxtFinal_2", "2/3/2024");
        dvtest::click(editor(), "CmdCerrar");
        QCOMPARE(scalar("SELECT FECHA FROM T_FactVentas WHERE COD_FACTV = ?", {num(1)}).toString(),
                 QString("2024-03-02"));
        // A type that is none of the choices is kept.
        QCOMPARE(scalar("SELECT TIPO FROM T_FactVentas WHERE COD_FACTV = ?", {num(1)}).toString(),
                 QStringLiteral("Reparación"));
    }

    void editorKeepsItsOwnTables() {
        insertHeader(invoiceKind(), num(1), dateIn(1, 1), 1);
        insertHeader(budgetKind(), num(1), dateIn(1, 1), 2);
        QVERIFY(runCommand("FacturasVentas"));
        // The invoice is opened and edited before the list switches to budgets.
        dvtest::click(list(), "CmdPrincipal_1");
        dvtest::typeInto(editor(), "TxtFinal_8", "Factura");
        // The user opens the budgets while the invoice is open.
        QVERIFY(runCommand("Presupuestos"));
        QCOMPARE(list()->T_Principal, QStringLiteral("T_PRESUPUESTOS"));
        // The editor still writes to T_FactVentas; the budget with the same number keeps its null
        // OBSER and customer 2.
        QCOMPARE(editor()->headerTable(), QStringLiteral("T_FactVentas"));
        dvtest::click(editor(), "CmdCerrar");
        QCOMPARE(scalar("SELECT OBSER FROM T_FactVentas WHERE COD_FACTV = ?", {num(1)}).toString(),
                 QString("Factura"));
        QVERIFY(scalar("SELECT OBSER FROM T_PRESUPUESTOS WHERE COD_FACTV = ?", {num(1)}).isNull());
        QCOMPARE(scalar("SELECT CLIENTE FROM T_PRESUPUESTOS WHERE COD_FACTV = ?", {num(1)}).toInt(), 2);
    }

    void lookupWritesTheSurchargeFlag_data() {
        // Customer 5's RE value: 1 or any other nonzero number marks the customer as subject; 0,
        // null and text do not.
        QTest::addColumn<QVariant>("re");
        QTest::addColumn<bool>("subject");
        QTest::newRow("1") << QVariant(1) << true;
        QTest::newRow("other number") << QVariant(3) << true;
        QTest::newRow("0") << QVariant(0) << false;
        QTest::newRow("empty") << QVariant() << false;
        QTest::newRow("text") << QVariant("si") << false;
    }
    void lookupWritesTheSurchargeFlag() {
        QFETCH(QVariant, re);
        QFETCH(bool, subject);
        QVERIFY(dv::sqlExec(db(), "UPDATE T_Clientes SET RE = ? WHERE COD_CLI = 5", {re}).ok);
        QVERIFY(runCommand("FacturasVentas"));
        dvtest::click(list(), "CmdPrincipal_0");
        // Start from the opposite state so that the write is seen.
        editor()->TxtCliente[7]->setText(subject ? "0" : "1");
        editor()->ChkRE->setChecked(!subject);
        pickCustomer(5);
        QCOMPARE(editor()->ChkRE->isChecked(), subject);
        QCOMPARE(editor()->TxtCliente[7]->text(), subject ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(editor()->TxtArticulo[7]->isHidden(), !subject);
        QCOMPARE(editor()->Label1[8]->isHidden(), !subject);
        // The REQ column of the lines grid is hidden exactly when the customer is not subject.
        QCOMPARE(editor()->DTA_Articulos->isColumnHidden(editor()->ADO_Facturas->columnIndex("REQ")),
                 !subject);
        QCOMPARE(editor()->TxtCliente[0]->text(), QStringLiteral("5"));
        QCOMPARE(editor()->TxtCliente[5]->text(), QStringLiteral("Bilbao (Bizkaia)"));
        QCOMPARE(editor()->TxtCliente[6]->text(), QStringLiteral("430000005"));
        // The customer code also reaches field 2 of ADO_NuevaFac.
        QCOMPARE(editor()->ADO_NuevaFac->field(2).toInt(), 5);
    }

    void lookupWithoutRowHandsNothing() {
        QVERIFY(runCommand("FacturasVentas"));
        dvtest::click(list(), "CmdPrincipal_0");
        dvtest::click(editor(), "CmdBuscarCliente");
        FrmBuscarCliente* lookup = dv::formIfExists<FrmBuscarCliente>();
        // A filter that no customer matches leaves the lookup empty, and accepting hands back
        // nothing.
        dvtest::typeInto(lookup, "Text1", "Nadie se llama asi");
        QCOMPARE(lookup->ADO_Clientes->recordCount(), 0);
        dvtest::click(lookup, "CmdACont");
        // The editor stays without a customer, is not marked to be stored, and keeps its buttons
        // off.
        QVERIFY(!editor()->ValidoParaModificar);
        QVERIFY(!editor()->Command1->isEnabled());
        QVERIFY(!editor()->Command4->isEnabled());
        QCOMPARE(editor()->TxtCliente[0]->text(), QString());
        QVERIFY(editor()->ADO_NuevaFac->field(2).isNull());
        dvtest::click(editor(), "CmdCerrar");
        // Closing then writes no invoice at all.
        QCOMPARE(count("SELECT COUNT(*) FROM T_FactVentas"), 0);
    }

    void customerOfAnotherDocumentIsNotCarriedOver() {
        insertHeader(invoiceKind(), num(1), dateIn(1, 1), 1);
        insertHeader(invoiceKind(), num(2), dateIn(1, 2), 999);  // its customer was deleted
        QVERIFY(runCommand("FacturasVentas"));
        // Row 0 is num(1), of customer 1.
        list()->ADO_Listado->moveTo(0);
        dvtest::click(list(), "CmdPrincipal_1");
        QCOMPARE(editor()->TxtCliente[1]->text(), QStringLiteral("García López, María"));
        list()->ADO_Listado->moveTo(1);
        dvtest::click(list(), "CmdPrincipal_1");
        // Opening num(2), whose customer 999 has no row, clears every customer field instead of
        // keeping the previous document's customer.
        QCOMPARE(editor()->TxtFinal[0]->text(), QString::number(num(2)));
        for (int i = 0; i <= 6; ++i) QCOMPARE(editor()->TxtCliente[i]->text(), QString());
        dvtest::click(editor(), "CmdCerrar");
        // Closing does not overwrite CLIENTE: 999 stays, and num(1) keeps customer 1.
        QCOMPARE(scalar("SELECT CLIENTE FROM T_FactVentas WHERE COD_FACTV = ?", {num(2)}).toInt(), 999);
        QCOMPARE(scalar("SELECT CLIENTE FROM T_FactVentas WHERE COD_FACTV = ?", {num(1)}).toInt(), 1);
    }

    void warrantyControl_data() {
        // With ControlGarantia off there is no default warranty. With it on, both kinds get '24',
        // but only invoices show the serial number grid.
        QTest::addColumn<QString>("garantia");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("expectedDefault");
        QTest::addColumn<bool>("serialGrid");
        QTest::newRow("off") << "0"
                             << "FacturasVentas"
                             << "" << false;
        QTest::newRow("on, invoice") << "1"
                                     << "FacturasVentas"
                                     << "24" << true;
        QTest::newRow("on, budget") << "1"
                                    << "Presupuestos"
                                    << "24" << false;
    }
    void warrantyControl() {
        QFETCH(QString, garantia);
        QFETCH(QString, menu);
        QFETCH(QString, expectedDefault);
        QFETCH(bool, serialGrid);
        state().ControlGarantia = garantia;
        QVERIFY(runCommand(menu));
        dvtest::click(list(), "CmdPrincipal_0");
        QCOMPARE(editor()->GarantiaPorDefecto, expectedDefault);
        // An empty default leaves the warranty label empty and the GAR_ART column without the
        // 'Gar.' caption.
        QCOMPARE(editor()->Label1[7]->text().isEmpty(), expectedDefault.isEmpty());
        QCOMPARE(editor()
                     ->DTA_Articulos->model()
                     ->headerData(editor()->ADO_Facturas->columnIndex("GAR_ART"), Qt::Horizontal)
                     .toString(),
                 expectedDefault.isEmpty() ? QString() : QStringLiteral("Gar."));
        QCOMPARE(!editor()->DTA_NSerie->isHidden(), serialGrid);
    }

    void calendarFillsTheDate() {
        QVERIFY(runCommand("FacturasVentas"));
        dvtest::click(list(), "CmdPrincipal_0");
        // Command7 starts Timer1 to unfold the calendar on today's date.
        dvtest::click(editor(), "Command7");
        QVERIFY(editor()->Timer1->isActive());
        QCOMPARE(editor()->Calendario->selectedDate(), QDate::currentDate());
        int ticks = 0;
        // The timer slot is called directly until it stops itself; the cap of 50 ticks keeps a
        // timer that never stops from hanging the test.
        while (editor()->Timer1->isActive() && ticks < 50) {
            editor()->Timer1_Timer();
            ++ticks;
        }
        QVERIFY(!editor()->Calendario->isHidden());
        QVERIFY(editor()->Calendario->height() >= 153);
        QCOMPARE(ticks, 11);  // 10 steps of 250 twips, then the stop
        // Clicking a leap day writes it as dd/MM/yyyy into the date field and hides the calendar.
        emit editor()->Calendario->clicked(QDate(2024, 2, 29));
        QCOMPARE(editor()->TxtFinal[2]->text(), QStringLiteral("29/02/2024"));
        QVERIFY(editor()->Calendario->isHidden());
    }
};

DV_TEST_CLASS(TestDocumentWindows)
#include "tst_documentwindows.moc"
