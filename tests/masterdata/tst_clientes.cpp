/*
 * Tests the customer form against a seeded company database, driving it the way a user would: it
 * clicks numbered commands, types into numbered boxes, presses Enter and answers queued message
 * boxes. Each test opens a CompanyScope first and checks it; the assertions go through both the
 * form's data control and direct SQL on T_Clientes and T_Cuentas. As the tests use them, command 0
 * is new, 1 modify, 2 save, 3 search, 4 delete, 5 cancel and 6 close. Some tests also call
 * storeParty, nextPartyCode and documentsNaming directly. FailingReads is used to simulate tables
 * whose reads fail.
 */
#include <QTest>
#include <optional>

#include "MasterdataFixture.h"
#include "masterdata/FrmClientes.h"
#include "masterdata/FrmCuentas.h"
#include "masterdata/Parties.h"
#include "masterdata/Registration.h"
#include "platform/DataEntry.h"
#include "shell/Commands.h"
#include "support/FailingReads.h"
#include "support/Sql.h"
#include "support/TestMain.h"

using namespace dunvar;
using namespace mdtest;

namespace {
// Opens the customer form on T_Clientes. The table name is assigned before show(), so it is
// already in place when the form is shown.
FrmClientes* openCustomers() {
    auto* w = dv::form<FrmClientes>();
    w->Tabla = QStringLiteral("T_Clientes");
    show(w);
    return w;
}
dv::DataControl* data(FrmClientes* w) {
    return w->dataControl();
}
// Returns the chart-of-accounts description for an account. An account with no T_Cuentas row gives
// an empty string, and the checks at the end of storePartyKeepsBothOrNeither rely on that.
QString chartName(const QString& account) {
    return scalar(QStringLiteral("SELECT DESCRIPCION FROM T_Cuentas WHERE COD_CUENTA = ?"), {account})
        .toString();
}
}  // namespace

// Each private slot is one QtTest case. Any slot ending in _data supplies the rows for the test of
// the same name.
class TestClientes : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this after every test function. Unloading both forms means the next test gets a
    // freshly loaded form rather than one left in edit mode or filtered by a search.
    void cleanup() {
        unload(dv::formIfExists<FrmClientes>());
        unload(dv::formIfExists<FrmCuentas>());
    }

    void opensInBrowseStateOnFirstByName() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* w = openCustomers();
        QCOMPARE(w->caption(), QStringLiteral("Area de Clientes"));
        // The seeded company has six customers.
        QCOMPARE(data(w)->recordCount(), 6);
        // First by name: "Fernández Ruiz, Carmen".
        QCOMPARE(box(w, 0)->text(), QStringLiteral("3"));
        QCOMPARE(box(w, 1)->text(), QStringLiteral("Fernández Ruiz, Carmen"));
        QVERIFY(box(w, 1)->isReadOnly());
        QVERIFY(!dvtest::find<QCheckBox>(w, QStringLiteral("Check1"))->isEnabled());
        QVERIFY(grid(w, QStringLiteral("DTA_Clientes"))->isEnabled());
        // In browse state only save (2) is disabled. Cancel (5) stays enabled here, unlike in edit
        // mode, where only save and cancel are left.
        QCOMPARE(enabledCommands(w, {0, 1, 2, 3, 4, 5, 6}), (QList<int>{0, 1, 3, 4, 5, 6}));
        QCOMPARE(button(w, 0)->toolTip(), QStringLiteral("Agregar un nuevo cliente"));
        // Grid captions and the surcharge shown as Si/No.
        auto* model = grid(w, QStringLiteral("DTA_Clientes"))->model();
        // The grid's columns follow the data control's column indexes, so this index addresses
        // both the header and the cells.
        const int re = data(w)->columnIndex(QStringLiteral("RE"));
        QCOMPARE(model->headerData(re, Qt::Horizontal).toString(), QStringLiteral("RE"));
        QCOMPARE(
            model->headerData(data(w)->columnIndex(QStringLiteral("POBLACION")), Qt::Horizontal).toString(),
            QStringLiteral("Poblacion y Provincia"));
        // Customer 4 is seeded with the surcharge set. The grid cell shows "Si" rather than the
        // stored number.
        QVERIFY(data(w)->find(QStringLiteral("COD_CLI"), 4));
        QCOMPARE(model->index(data(w)->currentRow(), re).data().toString(), QStringLiteral("Si"));
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
    }

    // The proposed code is one above the highest code found in T_Clientes or in any document's
    // CLIENTE, and gaps are never reused. With codes 1, 2 and 7 the proposal is 8. A presupuesto
    // naming customer 9 pushes it to 10. The account is 43 followed by the code padded to seven
    // digits, so code 8 gives 430000008.
    void newCodeAndAccount_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("account");
        QTest::newRow("empty table") << "DELETE FROM T_Clientes"
                                     << "1"
                                     << "430000001";
        QTest::newRow("gaps 1 2 7") << "DELETE FROM T_Clientes WHERE COD_CLI NOT IN (1, 2, 7);"
                                       "INSERT INTO T_Clientes (COD_CLI, NOMBRE) VALUES (7, 'Siete')"
                                    << "8"
                                    << "430000008";
        QTest::newRow("a document names a higher code")
            << "INSERT INTO T_PRESUPUESTOS (COD_FACTV, FECHA, CLIENTE) VALUES (20260001, '2026-01-02', 9)"
            << "10"
            << "430000010";
    }
    void newCodeAndAccount() {
        QFETCH(QString, setup);
        QFETCH(QString, code);
        QFETCH(QString, account);
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        // Setup may hold several statements separated by ';'. A row with a single statement splits
        // into one piece.
        for (const QString& s : setup.split(QLatin1Char(';'))) QVERIFY(exec(s));
        auto* w = openCustomers();
        clickCommand(w, 0);
        QCOMPARE(box(w, 0)->text(), code);
        QCOMPARE(box(w, 9)->text(), account);
        QVERIFY(!box(w, 1)->isReadOnly());
        // Starting a new customer puts focus on the name box. The grid is locked until the record
        // is saved or cancelled.
        QCOMPARE(QApplication::focusWidget(), box(w, 1));
        QVERIFY(!grid(w, QStringLiteral("DTA_Clientes"))->isEnabled());
        QCOMPARE(enabledCommands(w, {0, 1, 2, 3, 4, 5, 6}), (QList<int>{2, 5}));
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
    }

    // Codes run from 1 to 32767. Once 32767 is taken, new has nothing to propose, so it shows a
    // message and stays in browse without inserting anything.
    void limitsOfTheCodes() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        QVERIFY(exec(QStringLiteral("DELETE FROM T_Clientes")));
        auto* w = openCustomers();
        // Nothing to modify in an empty list.
        clickCommand(w, 1);
        QVERIFY(!w->isEditing());
        // The highest code is taken: no code is left to propose.
        QVERIFY(exec(QStringLiteral("INSERT INTO T_Clientes (COD_CLI, NOMBRE) VALUES (32767, 'Último')")));
        c.boxes().answer(dv::MsgResult::Ok, QStringLiteral("No quedan códigos libres"));
        clickCommand(w, 0);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
        QVERIFY(!w->isEditing());
        QCOMPARE(count(QStringLiteral("T_Clientes")), 1);
    }

    // The new code comes from the whole table, not from the filtered search result: with a search
    // for "ana" active it is still 7. After the save the list drops the filter and shows all seven
    // customers ordered by code, 1 first and 7 last.
    void newAfterSearchListsByCode() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* w = openCustomers();
        c.boxes().answerInput(QStringLiteral("ana"));
        clickCommand(w, 3);
        clickCommand(w, 0);
        QCOMPARE(box(w, 0)->text(), QStringLiteral("7"));
        typeBox(w, 1, QStringLiteral("Zapata"));
        clickCommand(w, 2);
        // The whole table, by code, stays listed after the save.
        QCOMPARE(data(w)->recordCount(), 7);
        QCOMPARE(data(w)->valueAt(0, 0).toInt(), 1);
        QCOMPARE(data(w)->valueAt(6, 0).toInt(), 7);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
    }

    // Saving without a name shows exactly one Information box and stays in edit mode. It writes
    // neither the customer row nor the chart row for the proposed account 430000007.
    void emptyNameRefused() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* w = openCustomers();
        clickCommand(w, 0);
        typeBox(w, 3, QStringLiteral("C/ Sin Nombre, 1"));
        clickCommand(w, 2);
        QCOMPARE(c.boxes().shown().size(), 1);
        const auto& m = c.boxes().shown().first();
        QCOMPARE(m.text, QStringLiteral("Debes introducir almenos el nombre del cliente"));
        QCOMPARE(m.title, QStringLiteral("Error en entrada de datos"));
        QCOMPARE(m.icon, dv::MsgIcon::Information);
        QVERIFY(w->isEditing());
        QCOMPARE(enabledCommands(w, {0, 1, 2, 3, 4, 5, 6}), (QList<int>{2, 5}));
        QCOMPARE(count(QStringLiteral("T_Clientes")), 6);
        QCOMPARE(count(QStringLiteral("T_Cuentas"), QStringLiteral("COD_CUENTA = '430000007'")), 0);
    }

    // A saved new customer stores an empty DNI, not NULL, and an RE of 0 when the check box is
    // left alone. It also gets a T_Cuentas row whose description is the customer's name.
    void saveNewCreatesChartRow() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* w = openCustomers();
        clickCommand(w, 0);
        typeBox(w, 1, QStringLiteral("Muñoz Peña, Íñigo"));
        clickCommand(w, 2);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
        QVERIFY(!w->isEditing());
        QVERIFY(box(w, 1)->isReadOnly());
        QCOMPARE(enabledCommands(w, {0, 1, 2, 3, 4, 5, 6}), (QList<int>{0, 1, 3, 4, 5, 6}));
        const auto rows = dvtest::rows(db(), QStringLiteral("SELECT * FROM T_Clientes WHERE COD_CLI = 7"));
        QCOMPARE(rows.size(), 1);
        const QSqlRecord r = rows.first();
        QCOMPARE(r.value(QStringLiteral("NOMBRE")).toString(), QStringLiteral("Muñoz Peña, Íñigo"));
        QCOMPARE(r.value(QStringLiteral("DNI")).toString(), QString());
        QVERIFY(!r.value(QStringLiteral("DNI")).isNull());
        QCOMPARE(r.value(QStringLiteral("CUENTA")).toString(), QStringLiteral("430000007"));
        QCOMPARE(r.value(QStringLiteral("RE")).toInt(), 0);
        QCOMPARE(chartName(QStringLiteral("430000007")), QStringLiteral("Muñoz Peña, Íñigo"));
    }

    void saveWithSurchargeFlag() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* w = openCustomers();
        clickCommand(w, 0);
        typeBox(w, 1, QStringLiteral("Tienda"));
        // Ticking Check1 before saving stores RE as 1.
        dvtest::click(w, QStringLiteral("Check1"));
        clickCommand(w, 2);
        QCOMPARE(scalar(QStringLiteral("SELECT RE FROM T_Clientes WHERE COD_CLI = 7")).toInt(), 1);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
    }

    // Renaming a customer rewrites the description of its existing chart row in place. The
    // T_Cuentas row count stays the same.
    void renameUpdatesChartRow() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* w = openCustomers();
        const int chartRows = count(QStringLiteral("T_Cuentas"));
        QVERIFY(data(w)->find(QStringLiteral("COD_CLI"), 2));
        clickCommand(w, 1);
        QCOMPARE(QApplication::focusWidget(), box(w, 1));
        typeBox(w, 1, QStringLiteral("Martínez Sanz, José"));
        clickCommand(w, 2);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
        QCOMPARE(scalar(QStringLiteral("SELECT NOMBRE FROM T_Clientes WHERE COD_CLI = 2")).toString(),
                 QStringLiteral("Martínez Sanz, José"));
        QCOMPARE(chartName(QStringLiteral("430000002")), QStringLiteral("Martínez Sanz, José"));
        QCOMPARE(count(QStringLiteral("T_Cuentas")), chartRows);
    }

    // Typing a new account over customer 5's one creates a chart row for 430000555 under the
    // customer's name. The former row 430000005 is not removed.
    void accountTypedOverKeepsFormerRow() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* w = openCustomers();
        QVERIFY(data(w)->find(QStringLiteral("COD_CLI"), 5));
        clickCommand(w, 1);
        typeBox(w, 9, QStringLiteral("430000555"));
        clickCommand(w, 2);
        QCOMPARE(chartName(QStringLiteral("430000555")), QStringLiteral("Jiménez Navarro, Lucía"));
        QCOMPARE(count(QStringLiteral("T_Cuentas"), QStringLiteral("COD_CUENTA = '430000005'")), 1);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
    }

    void emptyAccountRefusedByChartButCustomerStored() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* w = openCustomers();
        clickCommand(w, 0);
        typeBox(w, 1, QStringLiteral("Sin cuenta"));
        typeBox(w, 9, QString());
        c.boxes().answer(dv::MsgResult::Ok, QStringLiteral("Debes introducir todos los datos"));
        clickCommand(w, 2);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
        QCOMPARE(c.boxes().pending(), 0);
        QCOMPARE(count(QStringLiteral("T_Clientes"), QStringLiteral("COD_CLI = 7")), 1);
        QCOMPARE(count(QStringLiteral("T_Cuentas"), QStringLiteral("COD_CUENTA = ''")), 0);
    }

    // The party row and the chart row of its account are kept both or
    // neither, whichever of the two fails.
    void storePartyKeepsBothOrNeither_data() {
        // Of the three rows, each one where either side fails expects nothing stored. The case
        // where both sides fail is not listed.
        QTest::addColumn<bool>("chartWritable");
        QTest::addColumn<bool>("rowStored");
        QTest::newRow("both stored") << true << true;
        QTest::newRow("row refused") << true << false;
        QTest::newRow("chart refused") << false << true;
    }
    void storePartyKeepsBothOrNeither() {
        QFETCH(bool, chartWritable);
        QFETCH(bool, rowStored);
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        const QString account = QStringLiteral("430000077");
        std::optional<dvtest::FailingReads> chart;
        // Wrapping T_Cuentas in FailingReads is what makes the chart side fail for the "chart
        // refused" row.
        if (!chartWritable) {
            chart.emplace(db(), QStringLiteral("T_Cuentas"));
            QVERIFY(chart->ok());
        }
        // The lambda is the customer-row store that storeParty calls. When rowStored is false, the
        // && short-circuits and the INSERT never runs, so the callback reports failure without
        // touching the table.
        const auto step = storeParty(db(), customerTable(), account, QStringLiteral("Nuevo"), [&] {
            return rowStored && exec(QStringLiteral("INSERT INTO T_Clientes (COD_CLI, NOMBRE, CUENTA) "
                                                    "VALUES (77, 'Nuevo', ?)"),
                                     {account});
        });
        // Released before the checks, so the counts and chartName below read T_Cuentas without the
        // failing wrapper.
        chart.reset();
        const bool both = chartWritable && rowStored;
        QCOMPARE(step.ok(), both);
        // Each failure is reported with its own PartyFailure value: RowNotStored for the customer
        // row and NotStored for the chart row.
        if (!rowStored) QVERIFY(step.is(PartyFailure::RowNotStored));
        if (!chartWritable) QVERIFY(step.is(PartyFailure::NotStored));
        QCOMPARE(count(QStringLiteral("T_Clientes"), QStringLiteral("COD_CLI = 77")), both ? 1 : 0);
        QCOMPARE(chartName(account), both ? QStringLiteral("Nuevo") : QString());
    }

    // A save with a bad typed code is refused with exactly one message. The code must be an
    // integer from 1 to 32767, must not belong to another customer, and must not be named by
    // stored documents. "7a", "0" and "40000" all get the same range message.
    void badCodesRefused_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("another customer's") << "3"
                                            << "Ya existe un cliente con el código 3.";
        QTest::newRow("not a number") << "7a"
                                      << "El código debe ser un número entero entre 1 y 32767.";
        QTest::newRow("zero") << "0"
                              << "El código debe ser un número entero entre 1 y 32767.";
        QTest::newRow("too large") << "40000"
                                   << "El código debe ser un número entero entre 1 y 32767.";
        QTest::newRow("named by documents")
            << "12"
            << "Hay documentos guardados con el código 12 de otro cliente: elija otro código.";
    }
    void badCodesRefused() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        // An albarán naming customer 12 makes 13 the proposed code and makes 12 unusable.
        QVERIFY(exec(QStringLiteral(
            "INSERT INTO T_ALBARANES (COD_FACTV, FECHA, CLIENTE) VALUES (20260001, '2026-02-01', 12)")));
        auto* w = openCustomers();
        clickCommand(w, 0);
        QCOMPARE(box(w, 0)->text(), QStringLiteral("13"));
        typeBox(w, 0, typed);
        typeBox(w, 1, QStringLiteral("Nuevo"));
        clickCommand(w, 2);
        QCOMPARE(c.boxes().messageTexts(), QStringList{message});
        // After any of these refusals the form stays in edit mode. No customer row and no chart
        // row for the proposed 430000013 is written.
        QVERIFY(w->isEditing());
        QCOMPARE(count(QStringLiteral("T_Clientes")), 6);
        QCOMPARE(count(QStringLiteral("T_Cuentas"), QStringLiteral("COD_CUENTA = '430000013'")), 0);
    }

    // A customer's code cannot change while a stored factura names it. Once the documents are
    // gone, saving again from the still-open edit changes the code, and row 2 becomes row 50.
    void codeOfCustomerWithDocumentsStays() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        QVERIFY(exec(QStringLiteral(
            "INSERT INTO T_FactVentas (COD_FACTV, FECHA, CLIENTE) VALUES (20260001, '2026-02-01', 2)")));
        auto* w = openCustomers();
        QVERIFY(data(w)->find(QStringLiteral("COD_CLI"), 2));
        clickCommand(w, 1);
        typeBox(w, 0, QStringLiteral("50"));
        clickCommand(w, 2);
        QCOMPARE(c.boxes().messageTexts(),
                 QStringList{QStringLiteral(
                     "No se puede cambiar el código: hay documentos guardados que nombran al cliente 2.")});
        QCOMPARE(count(QStringLiteral("T_Clientes"), QStringLiteral("COD_CLI = 2")), 1);
        // Without documents the code can change.
        QVERIFY(exec(QStringLiteral("DELETE FROM T_FactVentas")));
        // Clears the recorded messages, so the following check sees only what the second save
        // shows.
        c.boxes().clear();
        clickCommand(w, 2);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
        QCOMPARE(count(QStringLiteral("T_Clientes"), QStringLiteral("COD_CLI = 50")), 1);
        QCOMPARE(count(QStringLiteral("T_Clientes"), QStringLiteral("COD_CLI = 2")), 0);
    }

    void closingDuringNewStoresNothing_data() {
        QTest::addColumn<bool>("byButton");
        QTest::newRow("close button") << true;
        QTest::newRow("close box") << false;
    }
    // Closing in the middle of a new record discards it: no customer row and no chart row for
    // 430000007.
    void closingDuringNewStoresNothing() {
        QFETCH(bool, byButton);
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* w = openCustomers();
        clickCommand(w, 0);
        typeBox(w, 1, QStringLiteral("A medias"));
        if (byButton) {
            // The close button is disabled while editing; a caller that drives
            // the command array still closes.
            QVERIFY(!button(w, 6)->isEnabled());
            // CmdCliente_Click is called directly because the disabled button cannot be clicked.
            w->CmdCliente_Click(6);
        } else {
            w->close();
        }
        // Runs any pending deleteLater on the form, so formIfExists can report it gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!dv::formIfExists<FrmClientes>());
        QCOMPARE(count(QStringLiteral("T_Clientes")), 6);
        QCOMPARE(count(QStringLiteral("T_Cuentas"), QStringLiteral("COD_CUENTA = '430000007'")), 0);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
    }

    // Cancel brings the stored name back and returns to browse with the grid enabled. New adds a
    // provisional row to the data control (7 records) and cancelling it removes that row (6
    // again). The database row for customer 1 keeps its name throughout.
    void cancelRestoresStoredValues() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* w = openCustomers();
        QVERIFY(data(w)->find(QStringLiteral("COD_CLI"), 1));
        clickCommand(w, 1);
        typeBox(w, 1, QStringLiteral("Otro nombre"));
        clickCommand(w, 5);
        QCOMPARE(box(w, 1)->text(), QStringLiteral("García López, María"));
        QVERIFY(box(w, 1)->isReadOnly());
        QVERIFY(grid(w, QStringLiteral("DTA_Clientes"))->isEnabled());
        // A cancelled new row disappears.
        clickCommand(w, 0);
        QCOMPARE(data(w)->recordCount(), 7);
        clickCommand(w, 5);
        QCOMPARE(data(w)->recordCount(), 6);
        QCOMPARE(scalar(QStringLiteral("SELECT NOMBRE FROM T_Clientes WHERE COD_CLI = 1")).toString(),
                 QStringLiteral("García López, María"));
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
    }

    // By name the codes are ordered 3, 1, 5, 2, 4, 6. After a delete the current row keeps its
    // index, or steps back one if the last row went. Deleting row 2 (code 5) lands on code 2 at
    // row 2. Deleting row 5 (code 6) lands on row 4, code 4. Deleting row 0 (code 3) lands on code
    // 1.
    void deleteRemovesBothRowsAndKeepsPosition_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("expectedRow");
        QTest::addColumn<int>("expectedCode");
        // List by name: 3 Fernández, 1 García, 6 Jiménez... sorted: Fernández(3), García(1), Jiménez(5),
        // Martínez(2), Rodríguez(4), Romero(6).
        QTest::newRow("middle row") << 2 << 2 << 2;
        QTest::newRow("last row") << 5 << 4 << 4;
        QTest::newRow("first row") << 0 << 0 << 1;
    }
    void deleteRemovesBothRowsAndKeepsPosition() {
        QFETCH(int, row);
        QFETCH(int, expectedRow);
        QFETCH(int, expectedCode);
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* w = openCustomers();
        QVERIFY(data(w)->moveTo(row));
        // Code and account are read before the delete, so the checks can look for them after the
        // row is gone.
        const int code = data(w)->field(QStringLiteral("COD_CLI")).toInt();
        const QString account = data(w)->field(QStringLiteral("CUENTA")).toString();
        const int chartRows = count(QStringLiteral("T_Cuentas"));
        // The delete asks for confirmation with a YesNo box titled "Atencion". A Yes removes the
        // customer row and exactly one chart row, the one for its account.
        c.boxes().answer(dv::MsgResult::Yes, QStringLiteral("¿Desea borrar el registro?"));
        clickCommand(w, 4);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
        QCOMPARE(c.boxes().shown().first().title, QStringLiteral("Atencion"));
        QCOMPARE(c.boxes().shown().first().buttons, dv::MsgButtons::YesNo);
        QCOMPARE(count(QStringLiteral("T_Clientes"), QStringLiteral("COD_CLI = ?"), {code}), 0);
        QCOMPARE(count(QStringLiteral("T_Cuentas"), QStringLiteral("COD_CUENTA = ?"), {account}), 0);
        QCOMPARE(count(QStringLiteral("T_Cuentas")), chartRows - 1);
        QCOMPARE(data(w)->recordCount(), 5);
        QCOMPARE(data(w)->currentRow(), expectedRow);
        QCOMPARE(box(w, 0)->text(), QString::number(expectedCode));
    }

    // The chart row is matched on the account exactly. An account of '43%' matches no chart row,
    // so the T_Cuentas count is unchanged even though every seeded account starts with 43.
    void deleteMatchesTheAccountExactly() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        // An account typed with wildcard characters must not take others with it.
        QVERIFY(exec(QStringLiteral("UPDATE T_Clientes SET CUENTA = '43%' WHERE COD_CLI = 6")));
        const int chartRows = count(QStringLiteral("T_Cuentas"));
        auto* w = openCustomers();
        QVERIFY(data(w)->find(QStringLiteral("COD_CLI"), 6));
        c.boxes().answer(dv::MsgResult::Yes);
        clickCommand(w, 4);
        QCOMPARE(count(QStringLiteral("T_Clientes"), QStringLiteral("COD_CLI = 6")), 0);
        QCOMPARE(count(QStringLiteral("T_Cuentas")), chartRows);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
    }

    // Deleting the last remaining customer empties the list and clears the boxes. A further delete
    // shows an Exclamation box titled "Error en Borrado" instead of asking.
    void deleteOfOnlyCustomerEmptiesList() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        QVERIFY(exec(QStringLiteral("DELETE FROM T_Clientes WHERE COD_CLI <> 4")));
        auto* w = openCustomers();
        c.boxes().answer(dv::MsgResult::Yes);
        clickCommand(w, 4);
        QCOMPARE(data(w)->recordCount(), 0);
        QCOMPARE(count(QStringLiteral("T_Cuentas"), QStringLiteral("COD_CUENTA = '430000004'")), 0);
        QCOMPARE(box(w, 1)->text(), QString());
        // Nothing left: the next delete says so.
        c.boxes().answer(dv::MsgResult::Ok, QStringLiteral("No hay nada que borrar"));
        clickCommand(w, 4);
        QCOMPARE(c.boxes().shown().last().title, QStringLiteral("Error en Borrado"));
        QCOMPARE(c.boxes().shown().last().icon, dv::MsgIcon::Exclamation);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
    }

    // Answering No to the confirmation leaves both the table and the list untouched.
    void deleteAnsweredNoKeepsEverything() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* w = openCustomers();
        c.boxes().answer(dv::MsgResult::No);
        clickCommand(w, 4);
        QCOMPARE(count(QStringLiteral("T_Clientes")), 6);
        QCOMPARE(data(w)->recordCount(), 6);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
    }

    // A customer named by any stored documents cannot be deleted. The message counts them across
    // tables: here one factura and one albarán give 2. It appears instead of the confirmation,
    // which is never asked, and both the customer row and its chart row remain.
    void deleteRefusedWhileDocumentsNameTheCustomer() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        QVERIFY(exec(QStringLiteral(
            "INSERT INTO T_FactVentas (COD_FACTV, FECHA, CLIENTE) VALUES (20260001, '2026-02-01', 3)")));
        QVERIFY(exec(QStringLiteral(
            "INSERT INTO T_ALBARANES (COD_FACTV, FECHA, CLIENTE) VALUES (20260001, '2026-02-01', 3)")));
        auto* w = openCustomers();
        QVERIFY(data(w)->find(QStringLiteral("COD_CLI"), 3));
        c.boxes().answer(
            dv::MsgResult::Ok,
            QStringLiteral("No se puede borrar este cliente: hay 2 documentos guardados que lo nombran."));
        clickCommand(w, 4);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
        QCOMPARE(c.boxes().shown().size(), 1);  // no question asked
        QCOMPARE(count(QStringLiteral("T_Clientes"), QStringLiteral("COD_CLI = 3")), 1);
        QCOMPARE(count(QStringLiteral("T_Cuentas"), QStringLiteral("COD_CUENTA = '430000003'")), 1);
    }

    // Documents that cannot be counted are not taken for none: no code is
    // proposed over them and the customer they may name is not deleted.
    void unreadableDocumentsRefuseCodeAndDelete() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        QVERIFY(exec(QStringLiteral(
            "INSERT INTO T_ALBARANES (COD_FACTV, FECHA, CLIENTE) VALUES (20260001, '2026-02-01', 900)")));
        // The failing reads stay active until the test ends, so they also cover the form actions
        // below. nextPartyCode fails with NotRead, and documentsNaming reports not ok, rather than
        // treating the unreadable table as having no documents.
        dvtest::FailingReads failing(db(), QStringLiteral("T_ALBARANES"));
        QVERIFY(failing.ok());
        const auto next = nextPartyCode(db(), customerTable());
        QVERIFY(!next.ok());
        QVERIFY(next.is(PartyFailure::NotRead));
        QVERIFY(!documentsNaming(db(), customerTable(), 3).ok());

        auto* w = openCustomers();
        QVERIFY(data(w)->find(QStringLiteral("COD_CLI"), 3));
        c.boxes().answer(dv::MsgResult::Ok, QStringLiteral("No se pudo leer la base de datos"));
        // Delete stops at a read-error box without asking for confirmation.
        clickCommand(w, 4);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
        QCOMPARE(c.boxes().shown().size(), 1);  // no question asked
        QCOMPARE(count(QStringLiteral("T_Clientes"), QStringLiteral("COD_CLI = 3")), 1);
        c.boxes().answer(dv::MsgResult::Ok, QStringLiteral("No se pudo leer la base de datos"));
        // New also stops at a read-error box and never enters edit mode.
        clickCommand(w, 0);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
        QVERIFY(!w->isEditing());
    }

    // The search matches part of the name and lists the result ordered by name. "ant" finds 2 and
    // 4, and "ez" finds every name holding it except 6 and the added 7. The "quote" row checks
    // that an apostrophe in the search text finds O'Brien.
    void search_data() {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("ant") << false << "ant" << QStringList{"2", "4"};  // the two Antonios, by name
        QTest::newRow("ez") << false << "ez" << QStringList{"3", "1", "5", "2", "4"};
        QTest::newRow("empty") << false << "" << QStringList{"3", "1", "5", "2", "4", "6"};
        QTest::newRow("cancel") << true << "" << QStringList{"3", "1", "5", "2", "4", "6"};
        QTest::newRow("quote") << false << "O'Brien" << QStringList{"7"};
    }
    void search() {
        QFETCH(bool, cancel);
        QFETCH(QString, text);
        QFETCH(QStringList, codes);
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        // The name is bound as a parameter, so its apostrophe needs no escaping in this setup
        // statement.
        QVERIFY(exec(QStringLiteral("INSERT INTO T_Clientes (COD_CLI, NOMBRE) VALUES (7, ?)"),
                     {QStringLiteral("O'Brien, Sean")}));
        auto* w = openCustomers();
        if (cancel)
            c.boxes().cancelInput(QStringLiteral("Introduce el nombre o parte del nombre a buscar"));
        else
            c.boxes().answerInput(text, QStringLiteral("Introduce el nombre o parte del nombre a buscar"));
        clickCommand(w, 3);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
        QCOMPARE(c.boxes().shown().first().title, QStringLiteral("Busqueda de Clientes"));
        // Empty text and a cancelled input both list everyone, including the added 7, so the
        // expected codes are replaced here for both rows.
        if (text.isEmpty()) {
            // Everyone by name: O'Brien sorts between Martínez and Rodríguez.
            codes = QStringList{"3", "1", "5", "2", "7", "4", "6"};
        }
        QStringList got;
        for (int r = 0; r < w->dataControl()->recordCount(); ++r)
            got << w->dataControl()->valueAt(r, 0).toString();
        QCOMPARE(got, codes);
    }

    // Enter on the DNI box appends a check letter to exactly eight digits, picked from the
    // number's remainder by 23. 00000023 leaves remainder 0 and gets T, and 12345678 leaves 14 and
    // gets Z. Seven bare digits are left alone without a message. Seven digits with a letter, or a
    // leading X, are refused.
    void nifLetter_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("refused");
        QTest::newRow("eight digits") << "12345678"
                                      << "12345678Z" << false;
        QTest::newRow("remainder 0") << "00000023"
                                     << "00000023T" << false;
        QTest::newRow("already complete") << "12345678Z"
                                          << "12345678Z" << false;
        QTest::newRow("seven digits") << "1234567"
                                      << "1234567" << false;
        QTest::newRow("seven digits and a letter") << "1234567A"
                                                   << "1234567A" << true;
        QTest::newRow("foreigner's number") << "X1234567"
                                            << "X1234567" << true;
    }
    void nifLetter() {
        QFETCH(QString, typed);
        QFETCH(QString, after);
        QFETCH(bool, refused);
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* w = openCustomers();
        clickCommand(w, 0);
        typeBox(w, 2, typed);
        if (refused) c.boxes().answer(dv::MsgResult::Ok, QStringLiteral("No es un formato de DNI correcto"));
        QTest::keyClick(box(w, 2), Qt::Key_Return);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
        QCOMPARE(box(w, 2)->text(), after);
        // A refusal shows an Exclamation box titled "AVISO" and keeps focus on the DNI box. An
        // accepted value moves focus on to box 3.
        if (refused) {
            QCOMPARE(c.boxes().shown().first().title, QStringLiteral("AVISO"));
            QCOMPARE(c.boxes().shown().first().icon, dv::MsgIcon::Exclamation);
            QCOMPARE(QApplication::focusWidget(), box(w, 2));
        } else {
            QCOMPARE(QApplication::focusWidget(), box(w, 3));
            // A second Enter leaves a complete number alone.
            box(w, 2)->setFocus();
            QTest::keyClick(box(w, 2), Qt::Key_Return);
            QCOMPARE(box(w, 2)->text(), after);
        }
    }

    // In edit mode, Enter moves focus from each of boxes 0 to 7 to the next box, and from box 8 to
    // the save button. Focus is set explicitly before each key press so every step starts from the
    // box being tested.
    void enterWalksTheBoxesToSave() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* w = openCustomers();
        clickCommand(w, 0);
        for (int i = 0; i < 8; ++i) {
            box(w, i)->setFocus();
            QTest::keyClick(box(w, i), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), box(w, i + 1));
        }
        QTest::keyClick(box(w, 8), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), button(w, 2));
        typeBox(w, 1, QStringLiteral("Por teclado"));
        box(w, 8)->setFocus();
        QTest::keyClick(box(w, 8), Qt::Key_Return);
        // Enter on the save button saves.
        QTest::keyClick(button(w, 2), Qt::Key_Return);
        QCOMPARE(count(QStringLiteral("T_Clientes"), QStringLiteral("NOMBRE = 'Por teclado'")), 1);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
    }

    // The focused box gets the focus colour, which is QColor(226, 254, 254), and a box that loses
    // focus goes back to white. This holds in browse state as well as while editing.
    void focusedBoxTurnsLightCyan() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* w = openCustomers();
        box(w, 3)->setFocus();
        QCOMPARE(box(w, 3)->palette().color(QPalette::Base), dv::kFocusColour);
        box(w, 4)->setFocus();
        QCOMPARE(box(w, 3)->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(box(w, 4)->palette().color(QPalette::Base), QColor(226, 254, 254));
    }

    void menuCommandOpensAndBringsToFront() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        // The "Clientes" command must be registered before runCommand can find it. Running it
        // opens a loaded, visible form on T_Clientes with all six customers.
        registerPartyCommands();
        QVERIFY(runCommand(QStringLiteral("Clientes")));
        auto* w = dv::formIfExists<FrmClientes>();
        QVERIFY(w);
        QCOMPARE(w->Tabla, QStringLiteral("T_Clientes"));
        QVERIFY(w->isLoaded());
        QVERIFY(w->isVisible());
        QCOMPARE(w->dataControl()->recordCount(), 6);
        // A second use brings the same window forward.
        QVERIFY(runCommand(QStringLiteral("Clientes")));
        QCOMPARE(dv::formIfExists<FrmClientes>(), w);
    }
};

DV_TEST_CLASS(TestClientes)
#include "tst_clientes.moc"
