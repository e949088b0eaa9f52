/*
 * Drives the supplier and staff windows through their command buttons and checks both the widgets
 * and the rows they write to T_Proveedores, T_PERSONAL and the accounts table T_Cuentas. Each test
 * opens a dvtest::CompanyScope and checks ok() before touching the database. The helpers in the
 * anonymous namespace open a window on its table, read rows or names back, and refill the staff
 * table. Every expected message box is queued on c.boxes() before the click that raises it, and
 * DV_VERIFY_NO_UNEXPECTED then checks that nothing else appeared.
 */
#include <QComboBox>
#include <QTest>

#include "MasterdataFixture.h"
#include "masterdata/FrmCuentas.h"
#include "masterdata/FrmPersonal.h"
#include "masterdata/FrmProveedores.h"
#include "support/Sql.h"
#include "support/TestMain.h"

using namespace dunvar;
using namespace mdtest;

namespace {
// Assigns Tabla before show, so the table is already set when the window is displayed; the two
// window types differ here only in the table name passed.
template <class W>
W* openParty(const QString& table) {
    auto* w = dv::form<W>();
    w->Tabla = table;
    show(w);
    return w;
}
FrmProveedores* openSuppliers() {
    return openParty<FrmProveedores>(QStringLiteral("T_Proveedores"));
}
FrmPersonal* openStaff() {
    return openParty<FrmPersonal>(QStringLiteral("T_PERSONAL"));
}
// Reads back the DESCRIPCION of one account so the tests can check that saving a party gave its
// account the party's name.
QString chartName(const QString& account) {
    return scalar(QStringLiteral("SELECT DESCRIPCION FROM T_Cuentas WHERE COD_CUENTA = ?"), {account})
        .toString();
}
// Takes the first row, or an empty QSqlRecord when the query finds none, so a missing party makes
// the value() comparisons fail instead of dereferencing an empty list.
QSqlRecord row(const QString& sql) {
    const auto rows = dvtest::rows(db(), sql);
    return rows.isEmpty() ? QSqlRecord() : rows.first();
}
// Empties T_PERSONAL and inserts codes 1..n named "Vendedor i" with empty CUENTA and RE 0;
// addStaff(9) fills the table up to the nine-person limit that tenthStaffRefused checks.
void addStaff(int n) {
    exec(QStringLiteral("DELETE FROM T_PERSONAL"));
    for (int i = 1; i <= n; ++i)
        exec(QStringLiteral("INSERT INTO T_PERSONAL (COD_CLI, NOMBRE, CUENTA, RE) VALUES (?, ?, '', 0)"),
             {i, QStringLiteral("Vendedor %1").arg(i)});
}
}  // namespace

class TestProveedores : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test function and every data row, unloading all three window types,
    // FrmCuentas included, so no window left open by one test carries into the next.
    void cleanup() {
        unload(dv::formIfExists<FrmProveedores>());
        unload(dv::formIfExists<FrmPersonal>());
        unload(dv::formIfExists<FrmCuentas>());
    }

    // While only browsing, the account box (9) and the type selector stay hidden; the three listed
    // records come from the company the scope opens.
    void supplierWindowShowsNoAccountOrType() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* w = openSuppliers();
        QCOMPARE(w->caption(), QStringLiteral("Area de Proveedores"));
        QVERIFY(box(w, 1)->isVisible());
        QVERIFY(!box(w, 9)->isVisible());
        QVERIFY(!box(w, 10)->isVisible());
        QVERIFY(!w->typeSelector()->isVisible());
        QCOMPARE(w->typeSelector()->objectName(), QStringLiteral("CmbProveedor"));
        QCOMPARE(box(w, 1)->maxLength(), 50);
        QCOMPARE(button(w, 4)->toolTip(), QStringLiteral("Eliminar"));
        QCOMPARE(w->dataControl()->recordCount(), 3);
    }

    // Covers the empty case: with no suppliers and no 4000… accounts, New proposes code 1. The
    // account is the code padded into a nine-digit number starting 4000 for a supplier and 4100
    // for a creditor, so code 1 gives 400000001 and code 50 gives 400000050. Saving stores it with
    // no CTA_DOT and RE 0, and creates its row in T_Cuentas under the supplier's name.
    void newSupplierOnEmptyTable() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        QVERIFY(exec(QStringLiteral("DELETE FROM T_Proveedores")));
        QVERIFY(exec(QStringLiteral("DELETE FROM T_Cuentas WHERE COD_CUENTA LIKE '4000%'")));
        auto* w = openSuppliers();
        clickCommand(w, 0);
        QCOMPARE(box(w, 0)->text(), QStringLiteral("1"));
        QCOMPARE(box(w, 9)->text(), QStringLiteral("400000001"));
        QCOMPARE(w->typeSelector()->currentText(), QStringLiteral("Proveedor"));
        typeBox(w, 1, QStringLiteral("Papelería Íñiguez, S.L."));
        clickCommand(w, 2);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
        const QSqlRecord r = row(QStringLiteral("SELECT * FROM T_Proveedores WHERE COD_PRO = 1"));
        QCOMPARE(r.value(QStringLiteral("TYPE")).toString(), QStringLiteral("Proveedor"));
        QCOMPARE(r.value(QStringLiteral("CUENTA")).toString(), QStringLiteral("400000001"));
        QCOMPARE(r.value(QStringLiteral("CTA_DOT")).toString(), QString());
        QCOMPARE(r.value(QStringLiteral("RE")).toInt(), 0);
        QCOMPARE(chartName(QStringLiteral("400000001")), QStringLiteral("Papelería Íñiguez, S.L."));
    }

    // One row per type, each pairing the type with the account code 2 has under it.
    void renameKeepsAccountAndType_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("account");
        QTest::newRow("supplier") << "Proveedor"
                                  << "400000002";
        QTest::newRow("creditor") << "Acreedor"
                                  << "410000002";
    }
    // TYPE and CUENTA are forced straight into the table first; renaming through the window must
    // keep both rather than recompute them, and must carry the new name into the account's chart
    // row.
    void renameKeepsAccountAndType() {
        QFETCH(QString, type);
        QFETCH(QString, account);
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        QVERIFY(exec(QStringLiteral("UPDATE T_Proveedores SET TYPE = ?, CUENTA = ? WHERE COD_PRO = 2"),
                     {type, account}));
        // Counted before the window opens, so the final comparison isolates what the save added.
        const int chartRows = count(QStringLiteral("T_Cuentas"));
        auto* w = openSuppliers();
        QVERIFY(w->dataControl()->find(QStringLiteral("COD_PRO"), 2));
        clickCommand(w, 1);
        typeBox(w, 1, QStringLiteral("Telecomunicaciones del Levante, S.A."));
        clickCommand(w, 2);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
        const QSqlRecord r = row(QStringLiteral("SELECT * FROM T_Proveedores WHERE COD_PRO = 2"));
        QCOMPARE(r.value(QStringLiteral("TYPE")).toString(), type);
        QCOMPARE(r.value(QStringLiteral("CUENTA")).toString(), account);
        QCOMPARE(chartName(account), QStringLiteral("Telecomunicaciones del Levante, S.A."));
        // A creditor's account row is new in the chart; a supplier's existed.
        QCOMPARE(count(QStringLiteral("T_Cuentas")), chartRows + (type == QLatin1String("Acreedor") ? 1 : 0));
    }

    // New proposes 4, one past the three fixture suppliers, but the user types 50 instead. The
    // account must follow the saved code, giving 400000050, and no 400000004 may be left behind
    // from the proposal.
    void accountFollowsTheSavedCode() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* w = openSuppliers();
        clickCommand(w, 0);
        QCOMPARE(box(w, 0)->text(), QStringLiteral("4"));
        typeBox(w, 0, QStringLiteral("50"));
        typeBox(w, 1, QStringLiteral("Cincuenta, S.L."));
        clickCommand(w, 2);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
        QCOMPARE(scalar(QStringLiteral("SELECT CUENTA FROM T_Proveedores WHERE COD_PRO = 50")).toString(),
                 QStringLiteral("400000050"));
        QCOMPARE(chartName(QStringLiteral("400000050")), QStringLiteral("Cincuenta, S.L."));
        QCOMPARE(count(QStringLiteral("T_Cuentas"), QStringLiteral("COD_CUENTA = '400000004'")), 0);
    }

    void typeSelectorGivesCreditorAccount() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* w = openSuppliers();
        clickCommand(w, 0);
        QComboBox* type = w->typeSelector();
        type->setCurrentIndex(type->findText(QStringLiteral("Acreedor")));
        // setCurrentIndex does not emit activated, which Qt emits only on a user's choice, so the
        // signal is emitted by hand to run the window's type handling; code 4 then moves to the
        // creditor range, 410000004.
        emit type->activated(type->currentIndex());
        QCOMPARE(box(w, 9)->text(), QStringLiteral("410000004"));
        typeBox(w, 1, QStringLiteral("Asesoría Fiscal"));
        clickCommand(w, 2);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
        const QSqlRecord r = row(QStringLiteral("SELECT * FROM T_Proveedores WHERE COD_PRO = 4"));
        QCOMPARE(r.value(QStringLiteral("TYPE")).toString(), QStringLiteral("Acreedor"));
        QCOMPARE(r.value(QStringLiteral("CUENTA")).toString(), QStringLiteral("410000004"));
        QCOMPARE(chartName(QStringLiteral("410000004")), QStringLiteral("Asesoría Fiscal"));
    }

    // After the Yes answer to the confirmation, supplier 3 and its account 400000003 are gone,
    // while 400000000 stays in the chart.
    void deleteSupplier() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* w = openSuppliers();
        QVERIFY(w->dataControl()->find(QStringLiteral("COD_PRO"), 3));
        c.boxes().answer(dv::MsgResult::Yes, QStringLiteral("¿Desea borrar el registro?"));
        clickCommand(w, 4);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
        QCOMPARE(count(QStringLiteral("T_Proveedores"), QStringLiteral("COD_PRO = 3")), 0);
        QCOMPARE(count(QStringLiteral("T_Cuentas"), QStringLiteral("COD_CUENTA = '400000003'")), 0);
        QCOMPARE(count(QStringLiteral("T_Cuentas"), QStringLiteral("COD_CUENTA = '400000000'")), 1);
    }

    // A purchase invoice naming supplier 1 blocks the deletion with an Ok box that counts the
    // naming documents; the party and its account remain.
    void deleteRefusedWhilePurchaseInvoicesNameIt() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        QVERIFY(exec(QStringLiteral(
            "INSERT INTO T_FACTCOMPRAS (COD_FACTC, FECHA, PROVEEDOR) VALUES (20260001, '2026-03-01', 1)")));
        auto* w = openSuppliers();
        QVERIFY(w->dataControl()->find(QStringLiteral("COD_PRO"), 1));
        c.boxes().answer(
            dv::MsgResult::Ok,
            QStringLiteral("No se puede borrar este proveedor: hay 1 documento guardado que lo nombra."));
        clickCommand(w, 4);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
        QCOMPARE(count(QStringLiteral("T_Proveedores"), QStringLiteral("COD_PRO = 1")), 1);
        QCOMPARE(count(QStringLiteral("T_Cuentas"), QStringLiteral("COD_CUENTA = '400000001'")), 1);
        // Its code is never proposed again either.
        QVERIFY(exec(QStringLiteral("UPDATE T_FACTCOMPRAS SET PROVEEDOR = 30")));
        // With the invoice moved to supplier 30, New proposes 31, one past the highest code an
        // invoice uses, even though no supplier 30 exists.
        clickCommand(w, 0);
        QCOMPARE(box(w, 0)->text(), QStringLiteral("31"));
        QCOMPARE(box(w, 9)->text(), QStringLiteral("400000031"));
    }

    // The search asks for text through an input box answered "s.l."; the filter leaves two
    // suppliers, and the dialog carries the customers' title even in this window.
    void supplierSearchUsesCustomerTitles() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* w = openSuppliers();
        c.boxes().answerInput(QStringLiteral("s.l."));
        clickCommand(w, 3);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
        QCOMPARE(c.boxes().shown().first().title, QStringLiteral("Busqueda de Clientes"));
        QCOMPARE(w->dataControl()->recordCount(), 2);
        QCOMPARE(w->dataControl()->field(QStringLiteral("COD_PRO")).toInt(),
                 3);  // "Bebidas..." first by name
    }

    void enterInFaxBoxReachesSave_data() {
        QTest::addColumn<bool>("staff");
        QTest::newRow("suppliers") << false;
        QTest::newRow("staff") << true;
    }
    // Return in box 8 must move focus to the save button (2) in both windows; the cast lets one
    // body drive either window through their shared PartyWindow base.
    void enterInFaxBoxReachesSave() {
        QFETCH(bool, staff);
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        PartyWindow* w = staff ? static_cast<PartyWindow*>(openStaff()) : openSuppliers();
        clickCommand(w, 0);
        box(w, 8)->setFocus();
        QTest::keyClick(box(w, 8), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), button(w, 2));
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
    }

    // ---- staff ----

    void staffWindowHidesAccountAndSurcharge() {
        // Staff have neither the account box nor Check1, and none of the seven command buttons has
        // a tooltip, unlike the supplier window, where command 4 reads Eliminar.
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* w = openStaff();
        QCOMPARE(w->caption(), QStringLiteral("Area de Personal"));
        QVERIFY(!box(w, 9)->isVisible());
        QVERIFY(!dvtest::find<QCheckBox>(w, QStringLiteral("Check1"))->isVisible());
        for (int i = 0; i < 7; ++i) QVERIFY(button(w, i)->toolTip().isEmpty());
    }

    void tenthStaffRefused_data() {
        QTest::addColumn<bool>("searchFirst");
        QTest::newRow("whole list") << false;
        QTest::newRow("after a search showing one") << true;
    }
    // With nine staff stored, New is refused with an Information box under the program title; no
    // editing starts and the list keeps its length. The search row shows that the limit counts the
    // table, not the single record left listed.
    void tenthStaffRefused() {
        QFETCH(bool, searchFirst);
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        addStaff(9);
        auto* w = openStaff();
        if (searchFirst) {
            c.boxes().answerInput(QStringLiteral("Vendedor 3"));
            clickCommand(w, 3);
            QCOMPARE(w->dataControl()->recordCount(), 1);
        }
        const int listed = w->dataControl()->recordCount();
        c.boxes().answer(dv::MsgResult::Ok, QStringLiteral("Solo se permite un maximo de 9 trabajadores"));
        clickCommand(w, 0);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
        const auto& m = c.boxes().shown().last();
        QCOMPARE(m.icon, dv::MsgIcon::Information);
        QCOMPARE(m.title, dv::programTitle());
        QVERIFY(!w->isEditing());
        QCOMPARE(w->dataControl()->recordCount(), listed);
        QCOMPARE(count(QStringLiteral("T_PERSONAL")), 9);
    }

    // With eight staff, New proposes code 9 and an empty account. Saving stores the person with
    // empty CUENTA and RE 0 and adds nothing to T_Cuentas.
    void ninthStaffStoredWithoutAccount() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        addStaff(8);
        const int chartRows = count(QStringLiteral("T_Cuentas"));
        auto* w = openStaff();
        clickCommand(w, 0);
        QCOMPARE(box(w, 0)->text(), QStringLiteral("9"));
        QCOMPARE(box(w, 9)->text(), QString());
        typeBox(w, 1, QStringLiteral("Nuria Peña"));
        clickCommand(w, 2);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
        const QSqlRecord r = row(QStringLiteral("SELECT * FROM T_PERSONAL WHERE COD_CLI = 9"));
        QCOMPARE(r.value(QStringLiteral("NOMBRE")).toString(), QStringLiteral("Nuria Peña"));
        QCOMPARE(r.value(QStringLiteral("CUENTA")).toString(), QString());
        QCOMPARE(r.value(QStringLiteral("RE")).toInt(), 0);
        QCOMPARE(count(QStringLiteral("T_Cuentas")), chartRows);
        // The points of sale read the vendors in code order.
        const auto names =
            dvtest::rows(db(), QStringLiteral("SELECT NOMBRE FROM T_PERSONAL ORDER BY COD_CLI"));
        QCOMPARE(names.size(), 9);
        QCOMPARE(names.last().value(0).toString(), QStringLiteral("Nuria Peña"));
    }

    // Deleting one of nine staff leaves eight and no change in T_Cuentas, so the next New is
    // accepted and the window enters editing.
    void deletingStaffFreesAPlace() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        addStaff(9);
        auto* w = openStaff();
        const int chartRows = count(QStringLiteral("T_Cuentas"));
        c.boxes().answer(dv::MsgResult::Yes);
        clickCommand(w, 4);
        QCOMPARE(count(QStringLiteral("T_PERSONAL")), 8);
        QCOMPARE(count(QStringLiteral("T_Cuentas")), chartRows);
        clickCommand(w, 0);
        QVERIFY(w->isEditing());
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
    }

    // Saving with an empty name shows the required-name box, keeps the window editing and leaves
    // the two fixture staff rows unchanged.
    void staffNameRequired() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* w = openStaff();
        clickCommand(w, 0);
        c.boxes().answer(dv::MsgResult::Ok, QStringLiteral("Debes introducir almenos el nombre del cliente"));
        clickCommand(w, 2);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
        QVERIFY(w->isEditing());
        QCOMPARE(count(QStringLiteral("T_PERSONAL")), 2);
    }
};

DV_TEST_CLASS(TestProveedores)
#include "tst_proveedores.moc"
