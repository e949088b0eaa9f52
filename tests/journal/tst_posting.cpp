/*
 * Tests posting a multi-line entry from the sheet window and the entry-number rule behind it. Each
 * test opens the company, makes T_2026 the current year and empties it of the demo's lines.
 * journalLine seeds rows, journal() reads every row back flattened, and typeRow types one sheet
 * row through its numbered fields. Posting is driven by queueing the expected box answer and
 * clicking CmdAceptar; a successful post unloads the sheet, while a refused one leaves it open
 * with the rows as typed.
 */
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>

#include "journal/FrmAgregarLibro.h"
#include "journal/JournalPosting.h"
#include "journal/YearTables.h"
#include "masterdata/FrmCuentas.h"
#include "platform/DataControl.h"
#include "platform/Database.h"
#include "platform/Spanish.h"
#include "shell/Configuracion.h"
#include "shell/ProgramState.h"
#include "support/CompanyScope.h"
#include "support/Sql.h"
#include "support/TestMain.h"

using namespace dunvar;

namespace {

using dvtest::db;

// Inserts one line into the current year's table with bound values, a fixed date of 2026-01-15 and
// the description "previo".
void journalLine(int entry, const QString& account, double debe, double haber) {
    QVERIFY(dv::sqlExec(db(),
                        QStringLiteral("INSERT INTO %1 (Asiento, Fecha, Cuenta, Descripcion, Debe, Haber) "
                                       "VALUES (?, '2026-01-15', ?, 'previo', ?, ?)")
                            .arg(state().AnoActual),
                        {entry, account, debe, haber})
                .ok);
}

// "entry|date|account|description|debit|credit" per line, in the order written.
QStringList journal() {
    QStringList out;
    // Reads every row back in ID order; amounts print as plain doubles such as 1210.5 and 0, the
    // date prints as stored, and a value in L_Asiento or S_Deudor appends "|not empty".
    for (const QSqlRecord& r : dvtest::rows(
             db(),
             QStringLiteral("SELECT Asiento, Fecha, Cuenta, Descripcion, Debe, Haber, L_Asiento, S_Deudor "
                            "FROM %1 ORDER BY ID")
                 .arg(state().AnoActual))) {
        out << QStringLiteral("%1|%2|%3|%4|%5|%6%7")
                   .arg(r.value(0).toInt())
                   .arg(r.value(1).toString(), r.value(2).toString(), r.value(3).toString())
                   .arg(r.value(4).toDouble())
                   .arg(r.value(5).toDouble())
                   .arg(r.value(6).isNull() && r.value(7).isNull() ? QString()
                                                                   : QStringLiteral("|not empty"));
    }
    return out;
}

// Returns null once the sheet has been unloaded, which is how a successful post is seen.
FrmAgregarLibro* sheet() {
    return dv::formIfExists<FrmAgregarLibro>();
}

// dv::form gives the sheet, which is then shown and activated for typing.
FrmAgregarLibro* openSheet() {
    auto* w = dv::form<FrmAgregarLibro>();
    w->showAndActivate();
    return w;
}

// Types one sheet row through its numbered fields, TxtFecha_N through TxtHaber_N, where N is the
// row.
void typeRow(int row, const QString& date, const QString& account, const QString& description,
             const QString& debe, const QString& haber) {
    FrmAgregarLibro* w = sheet();
    dvtest::typeInto(w, QStringLiteral("TxtFecha_%1").arg(row), date);
    dvtest::typeInto(w, QStringLiteral("TxtCuenta_%1").arg(row), account);
    dvtest::typeInto(w, QStringLiteral("TxtDescripcion_%1").arg(row), description);
    dvtest::typeInto(w, QStringLiteral("TxtDebe_%1").arg(row), debe);
    dvtest::typeInto(w, QStringLiteral("TxtHaber_%1").arg(row), haber);
}

}  // namespace

class TestPostingSheet : public dvtest::CompanyTest {
    Q_OBJECT

private slots:
    void init() {
        DV_OPEN_COMPANY(company_);
        state().AnoActual = QStringLiteral("T_2026");
        // The sheet posts into the current year, so T_2026 is made current and created before its
        // rows are cleared.
        QVERIFY(Crear_Tabla_Ejercicio(state().AnoActual));
        // The demo company's own entries are not part of these cases.
        QVERIFY(dv::sqlExec(db(), QStringLiteral("DELETE FROM %1").arg(state().AnoActual)).ok);
    }
    void cleanup() {
        if (auto* w = dv::formIfExists<FrmCuentas>()) w->unloadForm();
        // The account picker is unloaded before the sheet, and both before the company closes.
        if (auto* w = sheet()) w->unloadForm();
        DV_CLOSE_COMPANY(company_);
    }

    void nextEntryNumber_data() {
        QTest::addColumn<QList<int>>("entries");
        QTest::addColumn<int>("next");
        QTest::newRow("empty journal") << QList<int>{} << 1;
        // Entry -1 is never counted, so a year holding only it starts at 1.
        QTest::newRow("only the temporary row") << QList<int>{-1} << 1;
        // The next number is the highest plus one, whatever order the entries were written in: 3 +
        // 1 = 4.
        QTest::newRow("after the highest") << QList<int>{1, 3, 2, -1} << 4;
    }
    void nextEntryNumber() {
        QFETCH(QList<int>, entries);
        QFETCH(int, next);
        for (int e : entries) journalLine(e, QStringLiteral("570000000"), 1, 0);
        // valueOr(0) turns a failed read into 0, which no row expects.
        QCOMPARE(dunvar::nextEntryNumber(db(), state().AnoActual).valueOr(0), next);
    }

    void unreadableJournalGivesNoEntryNumber() {
        // A journal that cannot be read must never hand out entry 1 again.
        QVERIFY(
            dv::sqlExec(db(), QStringLiteral("ALTER TABLE %1 RENAME TO T_aparte").arg(state().AnoActual)).ok);
        // With the table renamed away the read fails, and the result carries a message instead of
        // a number.
        const auto next = dunvar::nextEntryNumber(db(), state().AnoActual);
        QVERIFY(!next.ok());
        QVERIFY(!next.message().isEmpty());
        QVERIFY(
            dv::sqlExec(db(), QStringLiteral("ALTER TABLE T_aparte RENAME TO %1").arg(state().AnoActual)).ok);
    }

    void acceptStoresOneBalancedEntry() {
        journalLine(1, QStringLiteral("570000000"), 10, 0);
        journalLine(1, QStringLiteral("700000000"), 0, 10);
        journalLine(2, QStringLiteral("570000000"), 5, 0);
        journalLine(2, QStringLiteral("700000000"), 0, 5);
        // Entries 1 and 2 are already in the year, so the sheet posts entry 3.
        openSheet();
        typeRow(0, QStringLiteral("03/02/2026"), QStringLiteral("430000001"), QStringLiteral("Factura 7"),
                QStringLiteral("1210,50"), QString());
        typeRow(1, QStringLiteral("03/02/2026"), QStringLiteral("700000000"), QStringLiteral("Factura 7"),
                QStringLiteral("0"), QStringLiteral("1000.5"));  // "." typed becomes ","
        // A row without a date is no part of the entry.
        typeRow(3, QString(), QStringLiteral("999999999"), QStringLiteral("sin fecha"), QStringLiteral("5"),
                QString());
        // Row 5's date has no leading zeros and is still stored as 2026-02-03.
        typeRow(5, QStringLiteral("3/2/2026"), QStringLiteral("477000000"),
                QString::fromUtf8("Factura 7 IVA año"), QString(), QStringLiteral("210"));
        QCOMPARE(sheet()->TxtHaber[1]->text(), QStringLiteral("1000,5"));
        // The dated rows balance: 1210,50 = 1000,5 + 210; the undated row 3's 5 is outside the
        // sums.
        QCOMPARE(sheet()->LblDescuadre->text(), QStringLiteral("0,00"));
        boxes().answer(dv::MsgResult::Ok, QStringLiteral("Los datos se han agregado correctamente."));
        dvtest::click(sheet(), QStringLiteral("CmdAceptar"));
        QCOMPARE(boxes().shown().last().title, QStringLiteral("Insercion Correcta"));
        QCOMPARE(boxes().shown().last().icon, dv::MsgIcon::Information);
        QVERIFY(!sheet());
        // mid(4) skips the four seeded lines; the three dated rows are written as entry 3 in sheet
        // order, and the undated rows are left out.
        QCOMPARE(journal().mid(4),
                 (QStringList{QStringLiteral("3|2026-02-03|430000001|Factura 7|1210.5|0"),
                              QStringLiteral("3|2026-02-03|700000000|Factura 7|0|1000.5"),
                              QString::fromUtf8("3|2026-02-03|477000000|Factura 7 IVA año|0|210")}));
    }

    void anUnbalancedEntryIsRefused() {
        openSheet();
        typeRow(0, QStringLiteral("03/02/2026"), QStringLiteral("430000004"), QStringLiteral("F"),
                QStringLiteral("126,20"), QString());
        typeRow(1, QStringLiteral("03/02/2026"), QStringLiteral("700000000"), QStringLiteral("F"), QString(),
                QStringLiteral("100"));
        typeRow(2, QStringLiteral("03/02/2026"), QStringLiteral("477000000"), QStringLiteral("F"), QString(),
                QStringLiteral("21"));
        // The sheet's descuadre is debit minus credit: 126,20 - (100 + 21) = 5,20.
        QCOMPARE(sheet()->LblDescuadre->text(), QStringLiteral("5,20"));
        boxes().answer(dv::MsgResult::Ok,
                       QStringLiteral("El asiento no cuadra: el Debe suma 126,20 y el Haber suma 121,00."));
        dvtest::click(sheet(), QStringLiteral("CmdAceptar"));
        QCOMPARE(boxes().shown().last().title, QStringLiteral("Asiento descuadrado"));
        // A refused entry leaves the sheet open with the typed amounts and writes nothing.
        QVERIFY(sheet() && sheet()->isVisible());
        QVERIFY(journal().isEmpty());
        QCOMPARE(sheet()->TxtDebe[0]->text(), QStringLiteral("126,20"));
    }

    // Amounts typed with more than two decimals count to the cent, line by
    // line, as posting takes them: the sheet shows the sums posting judges.
    void theSheetShowsThePostingSums() {
        openSheet();
        typeRow(0, QStringLiteral("03/02/2026"), QStringLiteral("570000000"), QStringLiteral("F"),
                QStringLiteral("1,005"), QString());
        typeRow(1, QStringLiteral("03/02/2026"), QStringLiteral("570000000"), QStringLiteral("F"),
                QStringLiteral("1,005"), QString());
        typeRow(2, QStringLiteral("03/02/2026"), QStringLiteral("700000000"), QStringLiteral("F"), QString(),
                QStringLiteral("2,01"));
        // Each 1,005 counts as 1,01, so the debit is 2,02 rather than 2,010 rounded to 2,01, and
        // the sheet shows the same 0,01 that posting refuses.
        QCOMPARE(sheet()->LblTotalDebe->text(), QStringLiteral("2,02"));
        QCOMPARE(sheet()->LblTotalHaber->text(), QStringLiteral("2,01"));
        QCOMPARE(sheet()->LblDescuadre->text(), QStringLiteral("0,01"));
        boxes().answer(dv::MsgResult::Ok,
                       QStringLiteral("El asiento no cuadra: el Debe suma 2,02 y el Haber suma 2,01."));
        dvtest::click(sheet(), QStringLiteral("CmdAceptar"));
        QVERIFY(journal().isEmpty());
    }

    void badRowsAreRefused_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        // Messages name sheet row 0 as "Linea 1".
        QTest::newRow("date") << "31/02/2026"
                              << "570000000"
                              << "5"
                              << "Linea 1: la fecha no es correcta";
        QTest::newRow("no account") << "01/02/2026"
                                    << ""
                                    << "5"
                                    << "Linea 1: la cuenta";
        QTest::newRow("amount") << "01/02/2026"
                                << "570000000"
                                << "5 euros"
                                << "Linea 1: el Debe y el Haber";
        QTest::newRow("nothing dated") << ""
                                       << "570000000"
                                       << "5"
                                       << "No hay ninguna linea con fecha";
    }
    void badRowsAreRefused() {
        QFETCH(QString, date);
        QFETCH(QString, account);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        openSheet();
        // Row 0 carries the fault under test; row 1 is a valid credit of 5 that balances it.
        typeRow(0, date, account, QStringLiteral("X"), amount, QString());
        typeRow(1, QStringLiteral("01/02/2026"), QStringLiteral("700000000"), QStringLiteral("X"), QString(),
                QStringLiteral("5"));
        // For "nothing dated", row 1's date is cleared too, so no row has a date.
        if (date.isEmpty()) sheet()->TxtFecha[1]->clear();
        boxes().answer(dv::MsgResult::Ok, message);
        dvtest::click(sheet(), QStringLiteral("CmdAceptar"));
        QVERIFY(sheet());
        QVERIFY(journal().isEmpty());
    }

    void aMissingJournalTableIsReportedAndTheRowsStay() {
        // T_2031 is made current without creating its table, so posting finds no journal.
        state().AnoActual = QStringLiteral("T_2031");
        openSheet();
        typeRow(0, QStringLiteral("01/02/2031"), QStringLiteral("570000000"), QStringLiteral("X"),
                QStringLiteral("5"), QString());
        typeRow(1, QStringLiteral("01/02/2031"), QStringLiteral("700000000"), QStringLiteral("X"), QString(),
                QStringLiteral("5"));
        boxes().answer(dv::MsgResult::Ok, QStringLiteral("no existe el libro diario del ejercicio"));
        dvtest::click(sheet(), QStringLiteral("CmdAceptar"));
        QVERIFY(sheet());
        // The typed rows are kept after the failure.
        QCOMPARE(sheet()->TxtCuenta[1]->text(), QStringLiteral("700000000"));
    }

    void f1PutsTodayAndF2PicksTheAccount() {
        openSheet();
        // F1 fills row 2's date with today.
        dvtest::pressKey(sheet(), QStringLiteral("TxtFecha_2"), Qt::Key_F1);
        QCOMPARE(sheet()->TxtFecha[2]->text(), dv::formatDate(QDate::currentDate()));
        dvtest::typeInto(sheet(), QStringLiteral("TxtCuenta_2"), QStringLiteral("4770"));
        // F2 with the partial code "4770" opens the picker with one matching record, and its
        // statics name the calling sheet and row 2.
        dvtest::pressKey(sheet(), QStringLiteral("TxtCuenta_2"), Qt::Key_F2);
        FrmCuentas* picker = dv::formIfExists<FrmCuentas>();
        QVERIFY(picker && picker->isVisible());
        QCOMPARE(FrmCuentas::Llamado, QStringLiteral("agregarlibro"));
        QCOMPARE(FrmCuentas::Indice, qint16(2));
        QCOMPARE(picker->dataControl()->recordCount(), 1);
        QVERIFY(!picker->commandButton(0)->isEnabled());
        QTableView* grid = picker->grid();
        emit grid->doubleClicked(grid->model()->index(0, 0));
        // Double-clicking the only match fills row 2's account and description.
        QCOMPARE(sheet()->TxtCuenta[2]->text(), QStringLiteral("477000000"));
        QCOMPARE(sheet()->TxtDescripcion[2]->text(), QStringLiteral("Hacienda Pública, IVA repercutido"));
    }
};

DV_TEST_CLASS(TestPostingSheet)
#include "tst_posting.moc"
