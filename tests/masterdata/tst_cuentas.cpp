#include <QDate>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <memory>

#include "MasterdataFixture.h"
#include "journal/YearTables.h"
#include "masterdata/FrmClientes.h"
#include "masterdata/FrmCuentas.h"
#include "masterdata/Registration.h"
#include "shell/Commands.h"
#include "shell/Configuracion.h"
#include "support/TestMain.h"

using namespace dunvar;
using namespace mdtest;

namespace {

// These cases were written for the demo's own accounts (its parties and the
// fixed accounts) and an empty journal: the shipped chart's groups and the
// demo's entries are taken out first.
struct ChartCompany : dvtest::CompanyScope {
    ChartCompany() {
        // A company that failed to open leaves ok() false, and each test checks that and reports
        // error(), so the deletes are skipped rather than run against nothing.
        if (!ok()) return;
        // Keeps eighteen codes, among them the customer accounts 430000000 to 430000006 and the
        // 570000000 and 700000000 used below; every other account goes.
        exec(
            QStringLiteral("DELETE FROM T_Cuentas WHERE COD_CUENTA NOT IN ('120000000', '129000000', "
                           "'400000000', '400000001', '400000002', '400000003', '430000000', '430000001', "
                           "'430000002', '430000003', '430000004', '430000005', '430000006', '472000000', "
                           "'473000000', '477000000', '570000000', '700000000')"));
        // Empties the journal table named after the current calendar year; tests that work with
        // T_2026 or T_2025 create those tables themselves through Crear_Tabla_Ejercicio.
        exec(QStringLiteral("DELETE FROM T_%1").arg(QDate::currentDate().year()));
    }
};
// Creates or fetches the chart form and shows it, which loads its grid;
// drivenThroughItsDataControl instead calls ensureLoaded without showing.
FrmCuentas* openChart() {
    auto* w = dv::form<FrmCuentas>();
    show(w);
    return w;
}

// The windows that pick accounts come with the journal; these stand in for
// them with the boxes the picker writes.
std::unique_ptr<dv::Form> standIn(const QString& name, const QStringList& boxes,
                                  const QStringList& labels = {}) {
    // Builds a bare form whose only children are line edits and labels carrying the given object
    // names, so a test can read back by name whatever the picker wrote; the caller owns it through
    // the unique_ptr.
    auto w = std::make_unique<dv::Form>();
    w->setObjectName(name);
    for (const QString& b : boxes) (new QLineEdit(w.get()))->setObjectName(b);
    for (const QString& l : labels) {
        auto* label = new QLabel(w.get());
        label->setObjectName(l);
        // Labels start hidden so a test can tell whether a pick made one visible.
        label->setVisible(false);
    }
    return w;
}

std::unique_ptr<dv::Form> postingSheet() {
    QStringList boxes;
    // Eight rows, 0 to 7, each with date, account and description boxes suffixed by the row
    // number, e.g. TxtCuenta_3 and TxtDescripcion_3 for row 3.
    for (int i = 0; i < 8; ++i)
        boxes << QStringLiteral("TxtFecha_%1").arg(i) << QStringLiteral("TxtCuenta_%1").arg(i)
              << QStringLiteral("TxtDescripcion_%1").arg(i);
    return standIn(QStringLiteral("FrmAgregarLibro"), boxes);
}

std::unique_ptr<dv::Form> journalWindow() {
    // The entry-line boxes, the ledger box, the auxiliary range end box and the label the ledger
    // pick fills.
    return standIn(QStringLiteral("FrmLibroDiario"),
                   {QStringLiteral("TxtCuenta"), QStringLiteral("TxtDescripcion"), QStringLiteral("TxtDebe"),
                    QStringLiteral("TxtCCuenta"), QStringLiteral("TxtCCuentaFin")},
                   {QStringLiteral("LlbCuentaConsultar")});
}

QString text(QWidget* w, const QString& name) {
    auto* b = w->findChild<QLineEdit*>(name);
    // A missing box yields a marker rather than an empty string, so a test expecting empty text
    // still fails when the box does not exist.
    return b ? b->text() : QStringLiteral("<none>");
}

QStringList listedCodes(FrmCuentas* w) {
    QStringList codes;
    // Reads column 0, the account code, of every row in the data control's current order.
    for (int r = 0; r < w->dataControl()->recordCount(); ++r)
        codes << w->dataControl()->valueAt(r, 0).toString();
    return codes;
}

// Double click on the row of the grid that shows this account.
void doubleClickAccount(FrmCuentas* w, const QString& code) {
    // find moves the current row to the account, and the grid index below is taken from that
    // current row; a failed find stops the test here.
    QVERIFY(w->dataControl()->find(QStringLiteral("COD_CUENTA"), code));
    QTableView* g = grid(w, QStringLiteral("DTA_Clientes"));
    const QModelIndex idx = g->model()->index(w->dataControl()->currentRow(), 0);
    const QPoint p = g->visualRect(idx).center();
    // One click, then the double click, both at the centre of the row's first cell.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, p);
    // Closing after a pick is deferred; flushing DeferredDelete destroys the form now, so the
    // formIfExists checks that follow see it gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void addJournalLine(const QString& table, const QString& account, double debit, double credit) {
    QVERIFY(
        exec(QStringLiteral("INSERT INTO %1 (Asiento, L_Asiento, Fecha, Cuenta, Descripcion, Debe, Haber) "
                            "VALUES (1, 1, '2026-01-15', ?, 'x', ?, ?)")
                 .arg(table),
             {account, debit, credit}));
}

void writeSeed(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // QVERIFY returns from this void helper on failure, so a failed open leaves the seed unwritten
    // and fails the test; the bytes are written as given, CRLF line ends included.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
}  // namespace

class TestCuentas : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // Llamado and Indice are statics on FrmCuentas and survive the form's unload; without this
        // reset one test's caller word would steer the next test's pick.
        FrmCuentas::Llamado.clear();
        FrmCuentas::Indice = 0;
    }
    void cleanup() {
        // Unloads whichever forms a test left open, so the next dv::form call builds a fresh one.
        unload(dv::formIfExists<FrmCuentas>());
        unload(dv::formIfExists<FrmClientes>());
    }

    void sumsFromTheFiscalYearsJournal() {
        ChartCompany c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        // The chart sums the journal table named in AnoActual, so it is set before the form opens.
        state().AnoActual = QStringLiteral("T_2026");
        QVERIFY(Crear_Tabla_Ejercicio(QStringLiteral("T_2026")));
        // Account 430000001 gets debit 121 and credit 21.1; account 700000000 gets credits 1000.5
        // and 234, which the chart must add up to 1234.5.
        addJournalLine(QStringLiteral("T_2026"), QStringLiteral("430000001"), 121.0, 0);
        addJournalLine(QStringLiteral("T_2026"), QStringLiteral("430000001"), 0, 21.1);
        addJournalLine(QStringLiteral("T_2026"), QStringLiteral("700000000"), 0, 1000.5);
        addJournalLine(QStringLiteral("T_2026"), QStringLiteral("700000000"), 0, 234.0);
        auto* w = openChart();
        QCOMPARE(w->caption(), QStringLiteral("Area de Cuentas"));
        auto* d = w->dataControl();
        // One grid row per account, whether or not it has journal lines.
        QCOMPARE(d->recordCount(), count(QStringLiteral("T_Cuentas")));
        QVERIFY(d->find(QStringLiteral("COD_CUENTA"), QStringLiteral("430000001")));
        QCOMPARE(d->field(QStringLiteral("debe")).toDouble(), 121.0);
        QCOMPARE(d->field(QStringLiteral("haber")).toDouble(), 21.1);
        QVERIFY(d->find(QStringLiteral("COD_CUENTA"), QStringLiteral("700000000")));
        QCOMPARE(d->field(QStringLiteral("debe")).toDouble(), 0.0);
        QCOMPARE(d->field(QStringLiteral("haber")).toDouble(), 1234.5);
        auto* model = grid(w, QStringLiteral("DTA_Clientes"))->model();
        const int haber = d->columnIndex(QStringLiteral("haber"));
        // Amounts show with dot thousands and comma decimals: 1234.5 appears as 1.234,50.
        QCOMPARE(model->index(d->currentRow(), haber).data().toString(), QStringLiteral("1.234,50"));
        QCOMPARE(model->headerData(haber, Qt::Horizontal).toString(), QStringLiteral("Haber"));
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Cuenta"));
        // An account without lines has empty sums.
        QVERIFY(d->find(QStringLiteral("COD_CUENTA"), QStringLiteral("570000000")));
        QVERIFY(d->field(QStringLiteral("debe")).isNull());
        QVERIFY(d->field(QStringLiteral("haber")).isNull());
        // A null sum shows as an empty cell, not as zero.
        QCOMPARE(model->index(d->currentRow(), haber).data().toString(), QString());

        // Another fiscal year: its own journal's sums.
        QVERIFY(Crear_Tabla_Ejercicio(QStringLiteral("T_2025")));
        addJournalLine(QStringLiteral("T_2025"), QStringLiteral("570000000"), 50.0, 0);
        state().AnoActual = QStringLiteral("T_2025");
        // Command 5 re-lists the chart, now summing T_2025: 570000000 gets 50 and 430000001, with
        // no lines in that year, goes back to null.
        w->CmdCliente_Click(5);
        QVERIFY(d->find(QStringLiteral("COD_CUENTA"), QStringLiteral("570000000")));
        QCOMPARE(d->field(QStringLiteral("debe")).toDouble(), 50.0);
        QVERIFY(d->find(QStringLiteral("COD_CUENTA"), QStringLiteral("430000001")));
        QVERIFY(d->field(QStringLiteral("debe")).isNull());
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
    }

    void withoutJournalTableSumsAreEmpty() {
        ChartCompany c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        // No T_1999 table exists, yet the chart still lists every account, with null sums instead
        // of an error.
        state().AnoActual = QStringLiteral("T_1999");
        auto* w = openChart();
        QCOMPARE(w->dataControl()->recordCount(), count(QStringLiteral("T_Cuentas")));
        QVERIFY(w->dataControl()->field(QStringLiteral("debe")).isNull());
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
    }

    void searches_data() {
        // Button 8 searches by code and button 3 by description; the expected codes are in the
        // order the grid lists them.
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("codes");
        // '43' matches the group account 430 as well as the seven customer accounts.
        QTest::newRow("code 43") << 8 << "43"
                                 << QStringList{"430",       "430000000", "430000001", "430000002",
                                                "430000003", "430000004", "430000005", "430000006"};
        QTest::newRow("code 5720") << 8 << "5720" << QStringList{"572000000", "572000001", "572000002"};
        QTest::newRow("description banco")
            << 3 << "banco" << QStringList{"572000000", "572000001", "572000002"};
        // The apostrophe must reach the query intact; only the 'Banco d''Or' account matches.
        QTest::newRow("description with quote") << 3 << "d'Or" << QStringList{"572000002"};
        // An empty description lists every account except 999999999, whose description is NULL, so
        // the check below expects all minus one; an empty code lists all.
        QTest::newRow("empty description: all that have one") << 3 << "" << QStringList{};
        QTest::newRow("empty code: all") << 8 << "" << QStringList{};
    }
    void searches() {
        QFETCH(int, button);
        QFETCH(QString, typed);
        QFETCH(QStringList, codes);
        ChartCompany c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        state().AnoActual = QStringLiteral("T_2026");
        QVERIFY(Crear_Tabla_Ejercicio(QStringLiteral("T_2026")));
        QVERIFY(
            exec(QStringLiteral("INSERT INTO T_Cuentas VALUES ('430', 'Clientes (grupo)'), "
                                "('572000000', 'Bancos e instituciones de crédito'), "
                                "('572000001', 'Banco Sabadell'), ('572000002', 'Banco d''Or'), "
                                "('999999999', NULL)")));
        auto* w = openChart();
        // The prompt text differs by search kind, and the typed answer is queued for the prompt
        // that the chosen button raises.
        c.boxes().answerInput(typed, button == 8
                                         ? QStringLiteral("Introduce la cuenta o parte de la cuenta a buscar")
                                         : QStringLiteral("Introduce el nombre o parte del nombre a buscar"));
        w->CmdCliente_Click(button);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
        QCOMPARE(c.boxes().shown().first().title, QStringLiteral("Busqueda de Cuentas"));
        // An empty expected list means only the row count is checked.
        if (codes.isEmpty()) {
            const int all = count(QStringLiteral("T_Cuentas"));
            QCOMPARE(w->dataControl()->recordCount(), button == 8 ? all : all - 1);
        } else {
            QCOMPARE(listedCodes(w), codes);
        }
    }

    void keepAccounts() {
        ChartCompany c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* w = openChart();
        // Before any edit every command but 2 is enabled.
        QCOMPARE(enabledCommands(w, {0, 1, 2, 3, 4, 5, 6, 7, 8}), (QList<int>{0, 1, 3, 4, 5, 6, 7, 8}));
        w->CmdCliente_Click(0);
        // After command 0 starts a new account only commands 2 and 6 are enabled, and focus is on
        // the code box.
        QCOMPARE(enabledCommands(w, {0, 1, 2, 3, 4, 5, 6, 7, 8}), (QList<int>{2, 6}));
        QCOMPARE(QApplication::focusWidget(), box(w, 0));
        typeBox(w, 0, QStringLiteral("629000001"));
        // A description is required too.
        c.boxes().answer(dv::MsgResult::Ok, QStringLiteral("Debes introducir todos los datos"));
        // Saving with the description empty raises the queued error and keeps the form editing.
        w->CmdCliente_Click(2);
        QVERIFY(w->isEditing());
        QCOMPARE(c.boxes().shown().last().title, QStringLiteral("Error en entrada de datos"));
        typeBox(w, 1, QStringLiteral("Otros servicios, teléfono"));
        // A code the chart has already is refused.
        typeBox(w, 0, QStringLiteral("570000000"));
        c.boxes().answer(dv::MsgResult::Ok, QStringLiteral("Ya existe la cuenta 570000000."));
        // Saving is refused for the duplicate code and the form stays in edit mode.
        w->CmdCliente_Click(2);
        QVERIFY(w->isEditing());
        typeBox(w, 0, QStringLiteral("629000001"));
        // With a fresh code and a description the save goes through and ends edit mode.
        w->CmdCliente_Click(2);
        QVERIFY(!w->isEditing());
        QCOMPARE(scalar(QStringLiteral("SELECT DESCRIPCION FROM T_Cuentas WHERE COD_CUENTA = '629000001'"))
                     .toString(),
                 QStringLiteral("Otros servicios, teléfono"));

        // Modify in place.
        QVERIFY(w->dataControl()->find(QStringLiteral("COD_CUENTA"), QStringLiteral("570000000")));
        // Command 1 edits the current row in place.
        w->CmdCliente_Click(1);
        typeBox(w, 1, QStringLiteral("Caja, euros (tienda)"));
        w->CmdCliente_Click(2);
        QCOMPARE(scalar(QStringLiteral("SELECT DESCRIPCION FROM T_Cuentas WHERE COD_CUENTA = '570000000'"))
                     .toString(),
                 QStringLiteral("Caja, euros (tienda)"));

        // Delete after the question; the row after it becomes current.
        w->CmdCliente_Click(5);
        QVERIFY(w->dataControl()->find(QStringLiteral("COD_CUENTA"), QStringLiteral("570000000")));
        const int row = w->dataControl()->currentRow();
        c.boxes().answer(dv::MsgResult::Yes, QStringLiteral("¿Desea borrar el registro?"));
        // Command 4 asks first; the queued Yes lets it delete.
        w->CmdCliente_Click(4);
        QCOMPARE(count(QStringLiteral("T_Cuentas"), QStringLiteral("COD_CUENTA = '570000000'")), 0);
        // The current row index is kept and now holds the next account in the list, 629000001.
        QCOMPARE(w->dataControl()->currentRow(), row);
        QCOMPARE(box(w, 0)->text(), QStringLiteral("629000001"));
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());

        // An index outside the array does nothing.
        w->CmdCliente_Click(9);
        QVERIFY(!w->isEditing());
    }

    void drivenThroughItsDataControl_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<int>("added");
        // A code not in the chart is added, count plus one; an existing code is modified in place,
        // count unchanged.
        QTest::newRow("new account") << "400000007" << 1;
        QTest::newRow("existing account") << "400000002" << 0;
    }
    void drivenThroughItsDataControl() {
        // A caller may keep an account the way the party windows of old did:
        // query, new or modify, write the fields, save.
        QFETCH(QString, account);
        QFETCH(int, added);
        ChartCompany c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        const int before = count(QStringLiteral("T_Cuentas"));
        auto* w = dv::form<FrmCuentas>();
        auto* d = w->dataControl();
        w->ensureLoaded();
        // Narrows the data control to at most one row for the account, the way an outside caller
        // would query it.
        d->setRecordSource(
            QStringLiteral("SELECT COD_CUENTA, DESCRIPCION FROM T_Cuentas WHERE COD_CUENTA = ?"), {account});
        QVERIFY(d->refresh());
        // Command 1 modifies when the query found the account; command 0 starts a new one
        // otherwise.
        w->CmdCliente_Click(d->recordCount() > 0 ? 1 : 0);
        d->setField(0, account);
        d->setField(1, QStringLiteral("Suministros Siete"));
        // A field set through the data control shows at once in its bound box.
        QCOMPARE(box(w, 1)->text(), QStringLiteral("Suministros Siete"));
        w->CmdCliente_Click(2);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
        QVERIFY(!w->isEditing());
        QCOMPARE(count(QStringLiteral("T_Cuentas")), before + added);
        QCOMPARE(scalar(QStringLiteral("SELECT DESCRIPCION FROM T_Cuentas WHERE COD_CUENTA = ?"), {account})
                     .toString(),
                 QStringLiteral("Suministros Siete"));
    }

    void unloadDropsPendingChange() {
        ChartCompany c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* w = openChart();
        const int before = count(QStringLiteral("T_Cuentas"));
        w->CmdCliente_Click(0);
        typeBox(w, 0, QStringLiteral("100"));
        typeBox(w, 1, QStringLiteral("Capital"));
        // Command 7 unloads the form with the new account still pending; the count check below
        // shows the pending row is dropped, not saved.
        w->CmdCliente_Click(7);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!dv::formIfExists<FrmCuentas>());
        QCOMPARE(count(QStringLiteral("T_Cuentas")), before);
    }

    void pickerWritesThePostingSheetRow() {
        ChartCompany c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto sheet = postingSheet();
        // Row 3 already holds the typed filter, as if the user had typed it before asking for the
        // picker.
        sheet->findChild<QLineEdit*>(QStringLiteral("TxtCuenta_3"))->setText(QStringLiteral("4300"));
        auto* w = dv::form<FrmCuentas>();
        // Opens the chart as a picker for posting-sheet row 3 filtered by '4300', which lists the
        // seven accounts 430000000 to 430000006.
        w->pickForPostingSheet(3, QStringLiteral("4300"));
        QCOMPARE(FrmCuentas::Llamado, QStringLiteral("agregarlibro"));
        QCOMPARE(FrmCuentas::Indice, qint16(3));
        QCOMPARE(listedCodes(w).size(), 7);
        // While picking for the sheet only commands 7 and 8 are enabled and the code box is
        // read-only.
        QCOMPARE(enabledCommands(w, {0, 1, 2, 3, 4, 5, 6, 7, 8}), (QList<int>{7, 8}));
        QVERIFY(box(w, 0)->isReadOnly());
        // The pick fills code and description of row 3 only; row 0 stays empty and the chart
        // closes.
        doubleClickAccount(w, QStringLiteral("430000004"));
        QCOMPARE(text(sheet.get(), QStringLiteral("TxtCuenta_3")), QStringLiteral("430000004"));
        QCOMPARE(text(sheet.get(), QStringLiteral("TxtDescripcion_3")),
                 QStringLiteral("Rodríguez Pérez, Antonio"));
        QCOMPARE(text(sheet.get(), QStringLiteral("TxtCuenta_0")), QString());
        QVERIFY(!dv::formIfExists<FrmCuentas>());
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
    }

    void pickWhileTheChartIsEdited() {
        ChartCompany c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto sheet = postingSheet();
        auto* w = openChart();
        const int before = count(QStringLiteral("T_Cuentas"));
        w->CmdCliente_Click(0);
        typeBox(w, 0, QStringLiteral("100"));
        // Picking while a new account is pending ends the edit, re-enables the grid and filters by
        // '57', which leaves only 570000000.
        w->pickForPostingSheet(0, QStringLiteral("57"));
        QVERIFY(!w->isEditing());
        QVERIFY(grid(w, QStringLiteral("DTA_Clientes"))->isEnabled());
        QCOMPARE(listedCodes(w), QStringList{QStringLiteral("570000000")});
        doubleClickAccount(w, QStringLiteral("570000000"));
        QCOMPARE(text(sheet.get(), QStringLiteral("TxtCuenta_0")), QStringLiteral("570000000"));
        // The pending account was not saved.
        QCOMPARE(count(QStringLiteral("T_Cuentas")), before);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
    }

    void pickerWritesTheJournalWindow_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QList<int>>("enabled");
        // The caller word picks the target box; only the entry-line pick leaves command 6 enabled
        // besides 7 and 8.
        QTest::newRow("entry line") << "librodiario"
                                    << "TxtCuenta" << QList<int>{6, 7, 8};
        QTest::newRow("ledger") << "LibroMayor"
                                << "TxtCCuenta" << QList<int>{7, 8};
        QTest::newRow("auxiliary start") << "AuxiliarCIni"
                                         << "TxtCCuenta" << QList<int>{7, 8};
        QTest::newRow("auxiliary end") << "AuxiliarCFin"
                                       << "TxtCCuentaFin" << QList<int>{7, 8};
    }
    void pickerWritesTheJournalWindow() {
        QFETCH(QString, word);
        QFETCH(QString, box);
        QFETCH(QList<int>, enabled);
        ChartCompany c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto journal = journalWindow();
        journal->show();
        auto* w = dv::form<FrmCuentas>();
        // Code part '4' together with description part 'ez' leaves five customer accounts.
        w->pickForJournal(word, QStringLiteral("4"), QStringLiteral("ez"));
        QCOMPARE(listedCodes(w),
                 (QStringList{"430000001", "430000002", "430000003", "430000004", "430000005"}));
        QCOMPARE(enabledCommands(w, {0, 1, 2, 3, 4, 5, 6, 7, 8}), enabled);
        // Unlike the posting-sheet pick, the code box stays writable.
        QVERIFY(!mdtest::box(w, 0)->isReadOnly());
        doubleClickAccount(w, QStringLiteral("430000003"));
        QCOMPARE(text(journal.get(), box), QStringLiteral("430000003"));
        // Only the chosen box gets the code; the other two stay empty.
        const QStringList others = QStringList{"TxtCuenta", "TxtCCuenta", "TxtCCuentaFin"};
        for (const QString& o : others) {
            if (o != box) QCOMPARE(text(journal.get(), o), QString());
        }
        auto* label = journal->findChild<QLabel*>(QStringLiteral("LlbCuentaConsultar"));
        // Only the entry-line pick also writes the description and moves focus to the debit box.
        if (word == QLatin1String("librodiario")) {
            QCOMPARE(text(journal.get(), QStringLiteral("TxtDescripcion")),
                     QStringLiteral("Fernández Ruiz, Carmen"));
            QCOMPARE(journal->focusWidget(), journal->findChild<QWidget*>(QStringLiteral("TxtDebe")));
        } else {
            QCOMPARE(text(journal.get(), QStringLiteral("TxtDescripcion")), QString());
        }
        // Only the ledger pick shows the label, filled with the account's description.
        if (word == QLatin1String("LibroMayor")) {
            QVERIFY(label->isVisible());
            QCOMPARE(label->text(), QStringLiteral("Fernández Ruiz, Carmen"));
        } else {
            QVERIFY(!label->isVisible());
        }
        QVERIFY(!dv::formIfExists<FrmCuentas>());
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
    }

    void openedFromTheMenuAPickOnlyCloses() {
        ChartCompany c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto journal = journalWindow();
        // With Llamado cleared by init, the menu-opened chart has no caller, so a double click
        // only closes it and both journal boxes stay empty.
        registerPartyCommands();
        QVERIFY(runCommand(QStringLiteral("Cuentas")));
        auto* w = dv::formIfExists<FrmCuentas>();
        QVERIFY(w && w->isVisible());
        doubleClickAccount(w, QStringLiteral("430000003"));
        QVERIFY(!dv::formIfExists<FrmCuentas>());
        QCOMPARE(text(journal.get(), QStringLiteral("TxtCCuenta")), QString());
        QCOMPARE(text(journal.get(), QStringLiteral("TxtCuenta")), QString());
    }

    void callerWordSurvivesTheUnload() {
        ChartCompany c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto journal = journalWindow();
        // Empty code and description filters; only the caller word matters here.
        dv::form<FrmCuentas>()->pickForJournal(QStringLiteral("AuxiliarCFin"), QString(), QString());
        // Unloading leaves the static caller word set, so the chart opened next from the menu
        // still sends its pick to TxtCCuentaFin.
        unload(dv::formIfExists<FrmCuentas>());
        // Opened later from the menu, a pick still goes to that caller.
        registerPartyCommands();
        QVERIFY(runCommand(QStringLiteral("Cuentas")));
        doubleClickAccount(dv::formIfExists<FrmCuentas>(), QStringLiteral("570000000"));
        QCOMPARE(text(journal.get(), QStringLiteral("TxtCCuentaFin")), QStringLiteral("570000000"));
    }

    void partySaveRelistsAnOpenChart() {
        ChartCompany c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* chart = openChart();
        const int before = chart->dataControl()->recordCount();
        auto* customers = dv::form<FrmClientes>();
        show(customers);
        customers->CmdCliente_Click(0);
        typeBox(customers, 1, QStringLiteral("Nueva Clienta"));
        // Saving a new customer creates its account; 430000007 is the next code after the demo's
        // 430000000 to 430000006, and the open chart is re-listed rather than reopened.
        customers->CmdCliente_Click(2);
        // The chart stays open and shows the new account.
        QCOMPARE(dv::formIfExists<FrmCuentas>(), chart);
        QCOMPARE(chart->dataControl()->recordCount(), before + 1);
        QVERIFY(chart->dataControl()->find(QStringLiteral("COD_CUENTA"), QStringLiteral("430000007")));
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
    }

    void importFromSeedFile() {
        ChartCompany c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        // Seed lines are a code, a dot and a description, with CRLF ends, read from the company
        // folder.
        writeSeed(c.folderPath() + QStringLiteral("/NPGC.TXT"),
                  QByteArray("100.Capital social\r\n"
                             "629000009.Comunicaciones\r\n"
                             "570.Caja. efectivo\r\n"
                             "570000000.Caja duplicada\r\n"
                             "4300000000001.Demasiado larga\r\n"
                             "551.Cuenta corriente con socios y administradores\r\n"
                             "621.Arrendamientos y c\xe1nones\r\n"
                             "sin punto\r\n"
                             "700.Nunca llega\r\n"));
        auto* w = openChart();
        const int before = count(QStringLiteral("T_Cuentas"));
        // The summary reports five accounts saved and two lines skipped.
        c.boxes().answer(dv::MsgResult::Ok, QStringLiteral("5 cuentas grabadas, 2 líneas omitidas"));
        dvtest::click(w, QStringLiteral("Command1"));
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
        QVERIFY(c.boxes().shown().first().text.contains(QStringLiteral("La línea 8")));
        // Five accounts are added, 100, 629000009, 570, 551 and 621; the 13-digit code, the
        // duplicate and the lines from 8 on add nothing.
        QCOMPARE(count(QStringLiteral("T_Cuentas")), before + 5);
        auto name = [](const char* code) {
            return scalar(QStringLiteral("SELECT DESCRIPCION FROM T_Cuentas WHERE COD_CUENTA = ?"),
                          {QString::fromLatin1(code)})
                .toString();
        };
        QCOMPARE(name("100"), QStringLiteral("Capital social"));
        QCOMPARE(name("629000009"), QStringLiteral("Comunicaciones"));
        // Only the first dot splits code from description; later dots stay in the text.
        QCOMPARE(name("570"), QStringLiteral("Caja. efectivo"));
        // The existing 570000000 keeps its description; the duplicate line does not overwrite it.
        QCOMPARE(name("570000000"), QStringLiteral("Caja, euros"));
        QCOMPARE(name("621"), QStringLiteral("Arrendamientos y cánones"));
        // 700 comes after the undotted line and is never stored.
        QCOMPARE(count(QStringLiteral("T_Cuentas"), QStringLiteral("COD_CUENTA = '700'")), 0);
    }

    void importWithoutSeedFile() {
        ChartCompany c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* w = openChart();
        const int before = count(QStringLiteral("T_Cuentas"));
        // Without NPGC.TXT in the company folder the import reports it and adds nothing.
        c.boxes().answer(dv::MsgResult::Ok, QStringLiteral("No se encuentra el fichero NPGC.TXT"));
        dvtest::click(w, QStringLiteral("Command1"));
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
        QCOMPARE(count(QStringLiteral("T_Cuentas")), before);
    }
};

DV_TEST_CLASS(TestCuentas)
#include "tst_cuentas.moc"
