/*
 * Drives the investment-asset register FrmBInversion against a real company database. Each test
 * opens a CompanyScope, seeds T_BINVERSION with addAsset, opens the form through the
 * "BienesInversion" command, clicks its numbered commands, types into its numbered boxes, then
 * checks the form and the tables. Message boxes are scripted through c.boxes() before the click
 * that shows them, and DV_VERIFY_NO_UNEXPECTED fails on any unscripted box. As these tests use
 * them, command 0 adds, 1 modifies, 2 saves, 3 searches, 4 deletes and 5 cancels. cleanup unloads
 * the form and unregisters the command after each test, so every test opens a fresh window.
 */
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "masterdata/MasterdataFixture.h"
#include "shell/Commands.h"
#include "support/Sql.h"
#include "support/TestMain.h"
#include "taxbooks/AssetRegistration.h"
#include "taxbooks/FrmBInversion.h"

using namespace dunvar;
using namespace mdtest;

namespace {
// Text of the refusal shown when the account is missing; missingDataMessages scripts its answer by
// this text.
const QString kMissing =
    QStringLiteral("Debes introducir almenos la cuenta y el nombre de la cuenta de amortizacion");

// Every seeded asset is 1200 at 20 % from 2020-01-15, read at 2020-12-31. An empty expense account
// is stored as NULL, not as an empty string, so the chart lookup finds no name.
void addAsset(const QString& account, const QString& name, const QString& expenseAccount = {}) {
    QVERIFY(exec(
        QStringLiteral("INSERT INTO T_BINVERSION (C_Amort, N_Amort, C_Dot, F_Adq, F_Ini, F_Ult, V_Adq, "
                       "Por_Anual) VALUES (?, ?, ?, '2020-01-15', '2020-01-15', '2020-12-31', 1200, 20)"),
        {account, name, expenseAccount.isEmpty() ? QVariant() : QVariant(expenseAccount)}));
}

// The command is registered here because cleanup unregisters it after each test. The window must
// be active, or the focus checks (box 0 after add, the Tab order) would fail; a window that never
// activates yields null.
FrmBInversion* openRegister() {
    registerAssetCommands();
    if (!runCommand(QStringLiteral("BienesInversion"))) return nullptr;
    auto* w = dv::formIfExists<FrmBInversion>();
    if (w) {
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w)) return nullptr;
    }
    return w;
}

QString accountName(const QString& code) {
    return scalar(QStringLiteral("SELECT DESCRIPCION FROM T_Cuentas WHERE COD_CUENTA = ?"), {code})
        .toString();
}

// Reads the names in the data control's row order, so the comparisons also check the sort: "Horno"
// (213…) lists before "Ordenador" (218…) because the register sorts by account.
QStringList listedNames(FrmBInversion* w) {
    QStringList names;
    const int col = w->dataControl()->columnIndex(QStringLiteral("N_Amort"));
    for (int r = 0; r < w->dataControl()->recordCount(); ++r)
        names << w->dataControl()->valueAt(r, col).toString();
    return names;
}

// The example asset: 10.000 at 10 % from 1 July 2005, read at the end of 2006.
void typeExampleAsset(FrmBInversion* w, const QString& account, const QString& name) {
    typeBox(w, 0, account);
    typeBox(w, 1, name);
    typeBox(w, 2, QStringLiteral("700000000"));
    typeBox(w, 4, QStringLiteral("01/07/2005"));
    dvtest::click(w, QStringLiteral("Command4"));
    typeBox(w, 6, QStringLiteral("31/12/2006"));
    typeBox(w, 9, QStringLiteral("10000"));
    typeBox(w, 12, QStringLiteral("10"));
    typeBox(w, 15, QStringLiteral("400000001"));
    typeBox(w, 17, QStringLiteral("F-2005/77"));
}
}  // namespace

class TestBInversion : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test function, even a failed one; unloading before unregistering leaves no
    // window bound to a removed command.
    void cleanup() {
        unload(dv::formIfExists<FrmBInversion>());
        unregisterCommand(QStringLiteral("BienesInversion"));
    }

    void opensFromItsCommandListingTheRegisterByAccount() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        addAsset(QStringLiteral("218000001"), QStringLiteral("Ordenador"), QStringLiteral("681999999"));
        addAsset(QStringLiteral("213000001"), QStringLiteral("Horno"), QStringLiteral("700000000"));
        auto* w = openRegister();
        QVERIFY(w);
        QCOMPARE(w->Tabla, QStringLiteral("T_BINVERSION"));
        QCOMPARE(w->caption(), QStringLiteral("Area de Bienes de Inversion"));
        QCOMPARE(listedNames(w), (QStringList{"Horno", "Ordenador"}));
        auto* model = grid(w, QStringLiteral("DTA_Clientes"))->model();
        // The grid shows its own column captions ("% Anual" for Por_Anual) and Spanish money
        // formatting: 1200 appears as "1.200,00".
        QCOMPARE(model->headerData(w->dataControl()->columnIndex(QStringLiteral("Por_Anual")), Qt::Horizontal)
                     .toString(),
                 QStringLiteral("% Anual"));
        QCOMPARE(model->index(0, w->dataControl()->columnIndex(QStringLiteral("V_Adq"))).data().toString(),
                 QStringLiteral("1.200,00"));
        // Browsing: every command but save, boxes locked, no calculator or calendars.
        QCOMPARE(enabledCommands(w, {0, 1, 2, 3, 4, 5, 6}), (QList<int>{0, 1, 3, 4, 5, 6}));
        QVERIFY(box(w, 0)->isReadOnly());
        QVERIFY(!dvtest::find<QWidget>(w, QStringLiteral("CmdCalcularValores"))->isEnabled());
        for (const char* b : {"Command1", "Command2", "Command3", "Command4"})
            QVERIFY(!dvtest::find<QWidget>(w, QString::fromLatin1(b))->isEnabled());
        // The boxes show the current row, dates and values the Spanish way, and
        // the expense account's name from the chart (none for an unknown one).
        QCOMPARE(box(w, 0)->text(), QStringLiteral("213000001"));
        QCOMPARE(box(w, 4)->text(), QStringLiteral("15/01/2020"));
        QCOMPARE(box(w, 12)->text(), QStringLiteral("20,00"));
        // Box 3 shows the chart name of the expense account 700000000. The other asset's 681999999
        // is not in the chart, so its box 3 stays empty after moveNext.
        QCOMPARE(box(w, 3)->text(), QStringLiteral("Ventas de mercaderías"));
        w->dataControl()->moveNext();
        QCOMPARE(box(w, 0)->text(), QStringLiteral("218000001"));
        QCOMPARE(box(w, 3)->text(), QString());
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
    }

    void savingANewAssetCalculatesItAndAddsItsAccount() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* w = openRegister();
        QVERIFY(w);
        clickCommand(w, 0);
        QVERIFY(w->isEditing());
        // While editing, only save (2) and cancel (5) are enabled.
        QCOMPARE(enabledCommands(w, {0, 1, 2, 3, 4, 5, 6}), (QList<int>{2, 5}));
        QVERIFY(box(w, 0)->hasFocus());
        // The end date (7), the year amount (11) and the accumulated amount (13) are read-only
        // because saving calculates them.
        QVERIFY(box(w, 7)->isReadOnly() && box(w, 11)->isReadOnly() && box(w, 13)->isReadOnly());
        typeExampleAsset(w, QStringLiteral("218000001"), QStringLiteral("Furgoneta de reparto"));
        // The start date button copies the acquisition date, no calendar.
        QCOMPARE(box(w, 5)->text(), QStringLiteral("01/07/2005"));
        QVERIFY(!w->Calendario()->isVisible());
        // The supplier's name in box 14 is filled from the account typed into box 15.
        QCOMPARE(box(w, 14)->text(), QStringLiteral("Distribuciones Informáticas Norte, S.L."));
        clickCommand(w, 2);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
        QVERIFY(!w->isEditing());
        // After saving, the calculated boxes hold the plan from typeExampleAsset's numbers, and
        // the stored row holds the same figures.
        QCOMPARE(box(w, 7)->text(), QStringLiteral("28/06/2015"));
        QCOMPARE(box(w, 11)->text(), QStringLiteral("1.000,00"));
        QCOMPARE(box(w, 13)->text(), QStringLiteral("1.504,11"));
        const auto rows =
            dvtest::rows(db(), QStringLiteral("SELECT C_Amort, N_Amort, C_Dot, F_Adq, F_Ini, F_Ult, "
                                              "F_Fin, V_Adq, Por_Anual, V_Amort, V_Amortizado, "
                                              "C_Prov, N_Fact, F_Baja FROM T_BINVERSION"));
        QCOMPARE(rows.size(), 1);
        const QSqlRecord& r = rows.first();
        QCOMPARE(r.value("N_Amort").toString(), QStringLiteral("Furgoneta de reparto"));
        QCOMPARE(r.value("F_Adq").toString(), QStringLiteral("2005-07-01"));
        QCOMPARE(r.value("F_Ini").toString(), QStringLiteral("2005-07-01"));
        QCOMPARE(r.value("F_Ult").toString(), QStringLiteral("2006-12-31"));
        QCOMPARE(r.value("F_Fin").toString(), QStringLiteral("2015-06-28"));
        QCOMPARE(r.value("V_Adq").toDouble(), 10000.0);
        QCOMPARE(r.value("Por_Anual").toDouble(), 10.0);
        QCOMPARE(r.value("V_Amort").toDouble(), 1000.0);
        QCOMPARE(r.value("V_Amortizado").toDouble(), 1504.11);
        QCOMPARE(r.value("C_Prov").toString(), QStringLiteral("400000001"));
        QVERIFY(r.value("F_Baja").isNull());
        // Saving writes the asset's name into the chart of accounts under its account code.
        QCOMPARE(accountName(QStringLiteral("218000001")), QStringLiteral("Furgoneta de reparto"));
        QCOMPARE(enabledCommands(w, {0, 1, 2, 3, 4, 5, 6}), (QList<int>{0, 1, 3, 4, 5, 6}));
    }

    void savingRenamesAnExistingAccountExactly() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        addAsset(QStringLiteral("570000000"), QStringLiteral("Caja fuerte"));
        auto* w = openRegister();
        QVERIFY(w);
        clickCommand(w, 1);
        typeBox(w, 1, QStringLiteral("Caja registradora"));
        clickCommand(w, 2);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
        QCOMPARE(accountName(QStringLiteral("570000000")), QStringLiteral("Caja registradora"));
        QCOMPARE(scalar(QStringLiteral("SELECT N_Amort FROM T_BINVERSION")).toString(),
                 QStringLiteral("Caja registradora"));
        // Modifying kept the row and recalculated it from its own inputs.
        QCOMPARE(count(QStringLiteral("T_BINVERSION")), 1);
        // Modifying recalculates from the row's own stored inputs even though only the name was
        // typed.
        QCOMPARE(scalar(QStringLiteral("SELECT F_Fin FROM T_BINVERSION")).toString(),
                 QStringLiteral("2025-01-12"));

        // A wildcard in the code is a new account of its own, never a rename.
        const int accounts = count(QStringLiteral("T_Cuentas"));
        // "57%" is stored as its own account code instead of matching 570000000 as a pattern: the
        // count grows by one and the old name is kept. The scripted "Faltan por introducir datos"
        // answers the calculator, because this new row has no rate.
        clickCommand(w, 0);
        typeBox(w, 0, QStringLiteral("57%"));
        typeBox(w, 1, QStringLiteral("Otra caja"));
        c.boxes().answer(dv::MsgResult::Ok, QStringLiteral("Faltan por introducir datos"));
        clickCommand(w, 2);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
        QCOMPARE(count(QStringLiteral("T_Cuentas")), accounts + 1);
        QCOMPARE(accountName(QStringLiteral("57%")), QStringLiteral("Otra caja"));
        QCOMPARE(accountName(QStringLiteral("570000000")), QStringLiteral("Caja registradora"));
    }

    void missingDataMessages() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* w = openRegister();
        QVERIFY(w);
        clickCommand(w, 0);
        typeBox(w, 1, QStringLiteral("Sin cuenta"));
        // With a name but no account the save is refused. The form stays in editing and nothing is
        // written.
        c.boxes().answer(dv::MsgResult::Ok, kMissing);
        clickCommand(w, 2);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
        QCOMPARE(c.boxes().shown().last().title, QStringLiteral("Error en entrada de datos"));
        QCOMPARE(c.boxes().shown().last().icon, dv::MsgIcon::Exclamation);
        QVERIFY(w->isEditing());
        QCOMPARE(count(QStringLiteral("T_BINVERSION")), 0);

        // Without a rate the calculator says what is missing, leaves its boxes,
        // and the row is stored with what the user typed.
        typeBox(w, 0, QStringLiteral("216000001"));
        // The value "2500.50" is typed with a decimal point and is stored as 2500.5.
        typeBox(w, 9, QStringLiteral("2500.50"));
        typeBox(w, 5, QStringLiteral("01/02/2024"));
        typeBox(w, 6, QStringLiteral("31/12/2024"));
        // Without a rate the calculator reports "Faltan Datos" but the save still goes ahead,
        // leaving F_Fin and V_Amort NULL.
        c.boxes().answer(dv::MsgResult::Ok, QStringLiteral("Faltan por introducir datos"));
        clickCommand(w, 2);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
        QCOMPARE(c.boxes().shown().last().title, QStringLiteral("Faltan Datos"));
        QVERIFY(!w->isEditing());
        QCOMPARE(scalar(QStringLiteral("SELECT V_Adq FROM T_BINVERSION")).toDouble(), 2500.5);
        QVERIFY(scalar(QStringLiteral("SELECT F_Fin FROM T_BINVERSION")).isNull());
        QVERIFY(scalar(QStringLiteral("SELECT V_Amort FROM T_BINVERSION")).isNull());
    }

    // Each row spoils one box of the example asset. A rate of 1,1 gives a plan of about 33.182
    // days, which is longer than the calculation accepts; see the "plan too long" refusal in
    // tst_depreciation.cpp.
    void refusedInputsKeepEditingAndStoreNothing_data() {
        QTest::addColumn<int>("boxIndex");
        QTest::addColumn<QString>("typed");
        QTest::newRow("rate 0") << 12 << "0";
        QTest::newRow("rate too small") << 12 << "1,1";
        QTest::newRow("letters in the rate") << 12 << "diez";
        QTest::newRow("value 0") << 9 << "0";
        QTest::newRow("impossible start") << 5 << "30/02/2021";
        QTest::newRow("impossible purchase date") << 4 << "31/04/2021";
        QTest::newRow("impossible disposal date") << 19 << "ayer";
    }
    void refusedInputsKeepEditingAndStoreNothing() {
        QFETCH(int, boxIndex);
        QFETCH(QString, typed);
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* w = openRegister();
        QVERIFY(w);
        clickCommand(w, 0);
        typeExampleAsset(w, QStringLiteral("218000001"), QStringLiteral("Furgoneta"));
        // The chart count is taken after typing, so the check below proves a refused save adds no
        // account.
        typeBox(w, boxIndex, typed);
        const int accounts = count(QStringLiteral("T_Cuentas"));
        c.boxes().answer(dv::MsgResult::Ok);
        clickCommand(w, 2);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
        // A refusal shows exactly one box and fills no calculated box.
        QCOMPARE(c.boxes().shown().size(), 1);
        QCOMPARE(c.boxes().shown().first().title, QStringLiteral("Error en entrada de datos"));
        QVERIFY(w->isEditing());
        QCOMPARE(box(w, 7)->text(), QString());
        QCOMPARE(box(w, 11)->text(), QString());
        QCOMPARE(count(QStringLiteral("T_BINVERSION")), 0);
        QCOMPARE(count(QStringLiteral("T_Cuentas")), accounts);
        // Mended, the same row saves.
        typeBox(w, boxIndex,
                boxIndex == 12  ? QStringLiteral("10")
                : boxIndex == 9 ? QStringLiteral("10000")
                                : QStringLiteral("01/07/2005"));
        clickCommand(w, 2);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
        QVERIFY(!w->isEditing());
        QCOMPARE(count(QStringLiteral("T_BINVERSION")), 1);
    }

    void cancelDropsANewRowAndRestoresAnEditedOne() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        addAsset(QStringLiteral("213000001"), QStringLiteral("Horno"));
        auto* w = openRegister();
        QVERIFY(w);
        clickCommand(w, 0);
        typeBox(w, 0, QStringLiteral("218000009"));
        typeBox(w, 1, QStringLiteral("Nunca grabado"));
        // Cancelling a new row removes it from the grid, leaves the table unchanged and shows the
        // row that was current before.
        clickCommand(w, 5);
        QVERIFY(!w->isEditing());
        QCOMPARE(w->dataControl()->recordCount(), 1);
        QCOMPARE(count(QStringLiteral("T_BINVERSION")), 1);
        QCOMPARE(box(w, 1)->text(), QStringLiteral("Horno"));

        clickCommand(w, 1);
        typeBox(w, 1, QStringLiteral("Horno cambiado"));
        typeBox(w, 12, QStringLiteral("50"));
        // Cancelling an edit puts back the stored name and rate and relocks the boxes. The account
        // typed into the dropped new row never reached the chart.
        clickCommand(w, 5);
        QCOMPARE(box(w, 1)->text(), QStringLiteral("Horno"));
        QCOMPARE(box(w, 12)->text(), QStringLiteral("20,00"));
        QCOMPARE(scalar(QStringLiteral("SELECT N_Amort FROM T_BINVERSION")).toString(),
                 QStringLiteral("Horno"));
        QVERIFY(box(w, 1)->isReadOnly());
        QCOMPARE(count(QStringLiteral("T_Cuentas"), QStringLiteral("COD_CUENTA = '218000009'")), 0);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
    }

    void savingAgainKeepsARateOfMoreDecimals() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        addAsset(QStringLiteral("213000001"), QStringLiteral("Horno"));
        // A rate with three decimals and a value with cents are set directly in the table, past
        // the form.
        QVERIFY(exec(QStringLiteral("UPDATE T_BINVERSION SET Por_Anual = 16.666, V_Adq = 1200.5")));
        auto* w = openRegister();
        QVERIFY(w);
        // The rate box shows all three decimals, not a two-decimal rounding. Saving it again keeps
        // 16.666 exactly.
        QCOMPARE(box(w, 12)->text(), QStringLiteral("16,666"));
        QCOMPARE(box(w, 9)->text(), QStringLiteral("1.200,50"));
        clickCommand(w, 1);
        clickCommand(w, 2);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
        QCOMPARE(scalar(QStringLiteral("SELECT Por_Anual FROM T_BINVERSION")).toDouble(), 16.666);
        QCOMPARE(scalar(QStringLiteral("SELECT V_Adq FROM T_BINVERSION")).toDouble(), 1200.5);
    }

    void deletingTheOnlyRowLeavesAnEmptyGrid() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        addAsset(QStringLiteral("213000001"), QStringLiteral("Horno"));
        auto* w = openRegister();
        QVERIFY(w);
        // Answering No to the confirmation leaves the row in place.
        c.boxes().answer(dv::MsgResult::No, QStringLiteral("¿Desea borrar el registro?"));
        clickCommand(w, 4);
        QCOMPARE(count(QStringLiteral("T_BINVERSION")), 1);
        c.boxes().answer(dv::MsgResult::Yes, QStringLiteral("¿Desea borrar el registro?"));
        clickCommand(w, 4);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
        QCOMPARE(c.boxes().shown().last().title, QStringLiteral("Atencion"));
        QCOMPARE(count(QStringLiteral("T_BINVERSION")), 0);
        QCOMPARE(grid(w, QStringLiteral("DTA_Clientes"))->model()->rowCount(), 0);
        QCOMPARE(box(w, 1)->text(), QString());
        // Deleting from an empty register shows "No hay nada que borrar" and removes nothing.
        c.boxes().answer(dv::MsgResult::Ok, QStringLiteral("No hay nada que borrar"));
        clickCommand(w, 4);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
        QCOMPARE(c.boxes().shown().last().title, QStringLiteral("Error en Borrado"));
    }

    void searchesByName() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        addAsset(QStringLiteral("213000001"), QStringLiteral("Horno de leña"));
        addAsset(QStringLiteral("213000002"), QStringLiteral("Cafetera"));
        addAsset(QStringLiteral("213000003"), QStringLiteral("Horno pequeño"));
        auto* w = openRegister();
        QVERIFY(w);
        const QString prompt = QStringLiteral("Introduce el nombre o parte del nombre a buscar");
        // The search matches part of the name regardless of case: "horno" finds both "Horno …"
        // rows and skips "Cafetera".
        c.boxes().answerInput(QStringLiteral("horno"), prompt);
        clickCommand(w, 3);
        QCOMPARE(c.boxes().shown().last().title, QStringLiteral("BUSQUEDA"));
        QCOMPARE(listedNames(w), (QStringList{"Horno de leña", "Horno pequeño"}));
        // A search containing a quote finds nothing and shows no unexpected box.
        c.boxes().answerInput(QStringLiteral("'%"), prompt);
        clickCommand(w, 3);
        QCOMPARE(w->dataControl()->recordCount(), 0);
        // Cancelling the prompt brings back the full list in account order.
        c.boxes().cancelInput(prompt);
        clickCommand(w, 3);
        QCOMPARE(listedNames(w), (QStringList{"Cafetera", "Horno de leña", "Horno pequeño"}));
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
    }

    void datesFromTheCalendar() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* w = openRegister();
        QVERIFY(w);
        clickCommand(w, 0);
        // The last depreciation date opens on 31 December of this year.
        dvtest::click(w, QStringLiteral("Command3"));
        QVERIFY(w->Calendario()->isVisible());
        QCOMPARE(w->calendarTarget(), 3);
        QCOMPARE(w->Calendario()->selectedDate(), QDate(QDate::currentDate().year(), 12, 31));
        emit w->Calendario()->clicked(QDate(2024, 12, 31));
        QVERIFY(!w->Calendario()->isVisible());
        QCOMPARE(box(w, 6)->text(), QStringLiteral("31/12/2024"));
        // The start date opens the calendar only while there is no purchase date.
        dvtest::click(w, QStringLiteral("Command4"));
        QCOMPARE(w->calendarTarget(), 2);
        QCOMPARE(w->Calendario()->selectedDate(), QDate::currentDate());
        emit w->Calendario()->clicked(QDate(2024, 3, 1));
        QCOMPARE(box(w, 5)->text(), QStringLiteral("01/03/2024"));
        // Command1 sends the picked date to box 19, the disposal date.
        dvtest::click(w, QStringLiteral("Command1"));
        emit w->Calendario()->clicked(QDate(2025, 6, 30));
        QCOMPARE(box(w, 19)->text(), QStringLiteral("30/06/2025"));
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
    }

    void tabPassesTheCalculatedBoxesBy() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* w = openRegister();
        QVERIFY(w);
        clickCommand(w, 0);
        box(w, 2)->setFocus();
        // Tab goes from box 2 straight to box 6 and then from box 6 to box 15, skipping the boxes
        // in between.
        QTest::keyClick(box(w, 2), Qt::Key_Tab);
        QVERIFY(box(w, 6)->hasFocus());
        QTest::keyClick(box(w, 6), Qt::Key_Tab);
        QVERIFY(box(w, 15)->hasFocus());
        clickCommand(w, 5);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
    }
};

DV_TEST_CLASS(TestBInversion)
#include "tst_binversion.moc"
