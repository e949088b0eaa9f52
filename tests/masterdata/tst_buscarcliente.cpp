/*
 * Tests the customer and supplier lookup FrmBuscarCliente: how its list narrows by name, the
 * supplier and unknown tables, the surcharge predicate, and what its accept button writes into
 * each caller window. The static Tabla and Llamado are set before the form is created and choose
 * the table that is listed and the window that receives the pick. CallerWindow builds a window
 * that carries the object names the lookup writes to: line edits, labels, a ChkRE check box, an
 * optional one-row header data control, and a ValidoParaModificar property. Each test opens the
 * company in init, and cleanup unloads the lookup and flushes deferred deletes before closing it.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "masterdata/FrmBuscarCliente.h"
#include "masterdata/LookupReceivers.h"
#include "masterdata/PartyHandOff.h"
#include "platform/DataControl.h"
#include "platform/Database.h"
#include "shell/Commands.h"
#include "shell/ProgramState.h"
#include "support/CompanyScope.h"
#include "support/Fixtures.h"
#include "support/TestMain.h"

using namespace dunvar;

namespace {

// A stand-in for a caller window: its design name, text boxes, labels, a
// check box, buttons, a data control on a header row and a public flag, as
// the lookup's callers have them.
class CallerWindow : public dv::Form {
    Q_OBJECT
    Q_PROPERTY(bool ValidoParaModificar MEMBER ValidoParaModificar)
public:
    // Declared as a Q_PROPERTY so the lookup can set it by name through the property system; it
    // starts false, so reading true proves that the hand-off set it.
    bool ValidoParaModificar = false;
    // The ChkRE check box is always created. The header control is created only when a name is
    // given; it holds one row whose four columns are 7, 8, 9 and 10, so field 2 starts at 9 and
    // any overwrite of it can be seen.
    CallerWindow(const QString& name, const QStringList& boxes, const QStringList& labels = {},
                 const QString& headerControl = {}) {
        setObjectName(name);
        for (const QString& b : boxes) {
            auto* box = new QLineEdit(this);
            box->setObjectName(b);
        }
        for (const QString& l : labels) {
            auto* label = new QLabel(this);
            label->setObjectName(l);
        }
        auto* chk = new QCheckBox(this);
        chk->setObjectName("ChkRE");
        if (!headerControl.isEmpty()) {
            header = new dv::DataControl(this);
            header->setObjectName(headerControl);
            header->setConnection([] { return companyDb(); });
            header->setRecordSource("SELECT 7 AS A, 8 AS B, 9 AS C, 10 AS D");
            header->refresh();
        }
    }
    // Both accessors dereference findChild without a check, so the named box or label must have
    // been created.
    QString text(const QString& box) const { return findChild<QLineEdit*>(box)->text(); }
    QString label(const QString& name) const { return findChild<QLabel*>(name)->text(); }
    // Stays null unless a header control name was passed to the constructor.
    dv::DataControl* header = nullptr;
};

// The range includes both ends: prefix "TxtCliente_" with 0 and 8 gives nine names, TxtCliente_0
// through TxtCliente_8.
QStringList boxNamesFrom(const QString& prefix, int from, int to) {
    QStringList out;
    for (int i = from; i <= to; ++i) out << prefix + QString::number(i);
    return out;
}

// Both statics are set before the form is fetched, so the load uses this table and this caller
// word.
FrmBuscarCliente* openLookup(const QString& tabla, const QString& llamado) {
    FrmBuscarCliente::Tabla = tabla;
    FrmBuscarCliente::Llamado = llamado;
    FrmBuscarCliente* d = dv::form<FrmBuscarCliente>();
    d->showAndActivate();
    return d;
}

// Finds the NOMBRE column by name on each row, so the result does not depend on the column order
// of the table.
QStringList names(FrmBuscarCliente* d) {
    QStringList out;
    for (int r = 0; r < d->ADO_Clientes->recordCount(); ++r)
        out << d->ADO_Clientes->valueAt(r, d->ADO_Clientes->columnIndex("NOMBRE")).toString();
    return out;
}

}  // namespace

class TestBuscarCliente : public dvtest::CompanyTest {
    Q_OBJECT

private slots:
    void init() { DV_OPEN_COMPANY(company_); }
    void cleanup() {
        if (auto* d = dv::formIfExists<FrmBuscarCliente>()) d->unloadForm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DV_CLOSE_COMPANY(company_);
    }

    // The six seeded customers come back ordered by name. The text is matched anywhere in the
    // name, at the start, in the middle or at the end, and a typed apostrophe is taken literally
    // and matches nothing.
    void listsAndNarrowsByName_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("empty: whole table by name")
            << "" << QStringList{"Fernández Ruiz, Carmen",   "García López, María",
                                 "Jiménez Navarro, Lucía",   "Martínez Sánchez, José Antonio",
                                 "Rodríguez Pérez, Antonio", "Romero Castillo, Francisco"};
        QTest::newRow("start") << "Rom" << QStringList{"Romero Castillo, Francisco"};
        QTest::newRow("middle") << "nchez" << QStringList{"Martínez Sánchez, José Antonio"};
        QTest::newRow("end") << "Lucía" << QStringList{"Jiménez Navarro, Lucía"};
        QTest::newRow("apostrophe") << "d'A" << QStringList{};
    }
    void listsAndNarrowsByName() {
        QFETCH(QString, typed);
        QFETCH(QStringList, expected);
        FrmBuscarCliente* d = openLookup("T_Clientes", "Facturas");
        QCOMPARE(d->caption(), QStringLiteral("Busqueda de un Cliente"));
        QCOMPARE(d->ADO_Clientes->recordCount(), 6);
        // For the empty row a Backspace follows, so the box ends empty after having held text, and
        // the whole table must come back.
        dvtest::typeInto(d, "Text1", "x");  // any text first, then the one under test
        dvtest::typeInto(d, "Text1", typed);
        if (typed.isEmpty()) dvtest::pressKey(d, "Text1", Qt::Key_Backspace);
        QCOMPARE(names(d), expected);
    }

    // Three suppliers are listed; moving to one by name also fills the first TxtCliente box with
    // its supplier code.
    void suppliersListWithTheirCode() {
        FrmBuscarCliente* d = openLookup("T_Proveedores", "Almacen");
        QCOMPARE(d->ADO_Clientes->recordCount(), 3);
        QVERIFY(d->ADO_Clientes->find("NOMBRE", "Telecomunicaciones Levante, S.A."));
        QCOMPARE(d->TxtCliente[0]->text(), QStringLiteral("2"));
        QCOMPARE(d->DTA_Cliente->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("CODIGO"));
    }

    // A table other than the customer and supplier tables loads no rows.
    void unknownTableListsNothing() {
        FrmBuscarCliente* d = openLookup("T_Almacen", "Facturas");
        QCOMPARE(d->ADO_Clientes->recordCount(), 0);
    }

    // Any nonzero number, including -1 and the text "2", means the party is subject to the
    // surcharge; zero, NULL, an empty text and a non-numeric word mean it is not.
    void surcharge_data() {
        QTest::addColumn<QVariant>("re");
        QTest::addColumn<bool>("subject");
        QTest::newRow("1") << QVariant(1) << true;
        QTest::newRow("-1") << QVariant(-1) << true;
        QTest::newRow("text 2") << QVariant("2") << true;
        QTest::newRow("0") << QVariant(0) << false;
        QTest::newRow("null") << QVariant() << false;
        QTest::newRow("empty") << QVariant("") << false;
        QTest::newRow("word") << QVariant("si") << false;
    }
    void surcharge() {
        QFETCH(QVariant, re);
        QFETCH(bool, subject);
        QCOMPARE(subjectToSurcharge(re), subject);
    }

    // Keys written as "row:N" read field N of the caller's header control, "flag" reads
    // ValidoParaModificar, and "check" reads ChkRE. For Etiquetas the name and address are
    // upper-cased and the town appears twice, upper-cased in TxtDatos_7 and as stored in
    // TxtDatos_8. When the table and the caller word do not belong together, nothing is written,
    // header field 2 keeps its 9 and the flag stays false.
    void handsOffToEachCaller_data() {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("llamado");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("expected");  // box=value, or label:NAME=value
        QTest::newRow("SelCampos, customers")
            << "T_Clientes"
            << "SelCampos" << 3 << "FrmSelCampos"
            << QStringList{"TxtCliente=3", "label:LblCliente=Fernández Ruiz, Carmen"};
        QTest::newRow("SelCampos, suppliers")
            << "T_Proveedores"
            << "SelCampos" << 2 << "FrmSelCampos"
            << QStringList{"TxtProveedor=2", "label:LblProveedor=Telecomunicaciones Levante, S.A."};
        QTest::newRow("Etiquetas, town twice")
            << "T_Clientes"
            << "Etiquetas" << 3 << "FrmEtiquetas"
            << QStringList{"TxtDatos_4=FERNÁNDEZ RUIZ, CARMEN", "TxtDatos_5=C/ MAYOR, 8, 1º",
                           "TxtDatos_6=28801", "TxtDatos_7=ALCALÁ DE HENARES (MADRID)",
                           "TxtDatos_8=Alcalá de Henares (Madrid)"};
        QTest::newRow("Etiquetas, suppliers")
            << "T_Proveedores"
            << "Etiquetas" << 3 << "FrmEtiquetas"
            << QStringList{"TxtDatos_4=BEBIDAS Y CAFÉS CASTILLA, S.L.", "TxtDatos_8=Valladolid (Valladolid)"};
        QTest::newRow("Almacen: the name, not the code")
            << "T_Proveedores"
            << "Almacen" << 1 << "FrmAlmacen"
            << QStringList{"TxtAlm_3=Distribuciones Informáticas Norte, S.L."};
        QTest::newRow("FactCompras") << "T_Proveedores"
                                     << "FactCompras" << 2 << "FrmFactComp"
                                     << QStringList{"TxtCliente_1=Telecomunicaciones Levante, S.A.",
                                                    "TxtCliente_2=A46039210",
                                                    "TxtCliente_3=C/ Colón, 40",
                                                    "TxtCliente_4=46004",
                                                    "TxtCliente_5=Valencia (Valencia)",
                                                    "TxtCliente_6=400000002",
                                                    "TxtCliente_7=1",
                                                    "TxtCliente_8=6290000",
                                                    "row:2=2",
                                                    "flag=true",
                                                    "check=true"};
        QTest::newRow("Facturas with suppliers writes nothing")
            << "T_Proveedores"
            << "Facturas" << 1 << "FrmAgregar" << QStringList{"TxtCliente_0=", "row:2=9", "flag=false"};
        QTest::newRow("FactCompras with customers writes nothing")
            << "T_Clientes"
            << "FactCompras" << 1 << "FrmFactComp" << QStringList{"TxtCliente_1=", "flag=false"};
        QTest::newRow("unknown word writes nothing")
            << "T_Clientes"
            << "facturas" << 1 << "FrmAgregar" << QStringList{"TxtCliente_0=", "flag=false"};
    }
    // Supplier 2 is given RE = 1 so the FactCompras row can expect ChkRE to be checked.
    void handsOffToEachCaller() {
        QFETCH(QString, tabla);
        QFETCH(QString, llamado);
        QFETCH(int, code);
        QFETCH(QString, window);
        QFETCH(QStringList, expected);
        // Supplier 2 is subject to the surcharge and has an expense account.
        QVERIFY(dv::sqlExec(dunvar::companyDb(),
                            "UPDATE T_Proveedores SET RE = 1, CTA_DOT = '6290000' WHERE COD_PRO = 2")
                    .ok);
        // The union covers the boxes of every caller, so a single CallerWindow can serve each row
        // whatever its window name.
        QStringList boxNames = boxNamesFrom("TxtCliente_", 0, 8) + boxNamesFrom("TxtDatos_", 4, 8) +
                               QStringList{"TxtAlm_3", "TxtCliente", "TxtProveedor"};
        // FrmFactComp's header control is named ADO_Facturas and every other caller's is named
        // ADO_NuevaFac; field 2 is set to 9 so that a written code replaces it visibly.
        const QString headerControl = window == "FrmFactComp" ? "ADO_Facturas" : "ADO_NuevaFac";
        auto* caller = new CallerWindow(window, boxNames, {"LblCliente", "LblProveedor"}, headerControl);
        caller->header->setField(2, 9);
        FrmBuscarCliente* d = openLookup(tabla, llamado);
        // The code is looked up in the key column of the chosen table to make that party the
        // current row before accept.
        QVERIFY(d->ADO_Clientes->find(tabla == "T_Clientes" ? "COD_CLI" : "COD_PRO", code));
        dvtest::click(d, "CmdACont");
        QVERIFY(d->isUnloaded());  // the dialog always closes
        for (const QString& e : expected) {
            const QString key = e.section('=', 0, 0), value = e.section('=', 1);
            if (key.startsWith("label:"))
                QCOMPARE(caller->label(key.mid(6)), value);
            else if (key.startsWith("row:"))
                QCOMPARE(caller->header->field(key.mid(4).toInt()).toString(), value);
            else if (key == "flag")
                QCOMPARE(caller->ValidoParaModificar, value == "true");
            else if (key == "check")
                QCOMPARE(caller->findChild<QCheckBox*>("ChkRE")->isChecked(), value == "true");
            else
                QCOMPARE(caller->text(key), value);
        }
        // The window was created without a parent, so it is deleted here.
        delete caller;
    }

    // With "zzzz" the list is empty. partyHandOff with an empty record produces no writes, and
    // accept then leaves the caller's box holding "antes".
    void noRowHandsNothing() {
        auto* caller = new CallerWindow("FrmSelCampos", {"TxtCliente"}, {"LblCliente"});
        caller->findChild<QLineEdit*>("TxtCliente")->setText("antes");
        FrmBuscarCliente* d = openLookup("T_Clientes", "SelCampos");
        dvtest::typeInto(d, "Text1", "zzzz");
        QCOMPARE(d->ADO_Clientes->recordCount(), 0);
        QVERIFY(partyHandOff("T_Clientes", "SelCampos", QSqlRecord()).isEmpty());
        dvtest::click(d, "CmdACont");
        QCOMPARE(caller->text("TxtCliente"), QStringLiteral("antes"));
        delete caller;
    }

    // The form is created but never shown; its record source is set directly to supplier 3 through
    // a bound parameter, and the double-click handler is called directly. The name is written as
    // stored, header field 2 becomes 3 and the flag is set.
    void silentLookupUsesTheCallersStatement() {
        auto* caller = new CallerWindow("FrmFactComp", boxNamesFrom("TxtCliente_", 0, 8), {}, "ADO_Facturas");
        FrmBuscarCliente::Llamado = "FactCompras";
        FrmBuscarCliente::Tabla = "T_Proveedores";
        FrmBuscarCliente* d = dv::form<FrmBuscarCliente>();
        d->ADO_Clientes->setRecordSource("SELECT * FROM T_Proveedores WHERE COD_PRO = ?", {3});
        d->ADO_Clientes->refresh();
        d->DTA_Cliente_DblClick();
        QCOMPARE(caller->text("TxtCliente_1"), QStringLiteral("Bebidas y Cafés Castilla, S.L."));
        QCOMPARE(caller->header->field(2).toInt(), 3);
        QVERIFY(caller->ValidoParaModificar);
        QVERIFY(!d->isVisible());
        delete caller;
    }

    // Closing writes nothing but keeps Llamado, so the next lookup opened without setting it still
    // goes to the same caller.
    void closeHandsNothing() {
        auto* caller = new CallerWindow("FrmAlmacen", {"TxtAlm_3"});
        FrmBuscarCliente* d = openLookup("T_Proveedores", "Almacen");
        dvtest::click(d, "CmdCerrar");
        QVERIFY(d->isUnloaded());
        QCOMPARE(caller->text("TxtAlm_3"), QString());
        QCOMPARE(FrmBuscarCliente::Llamado, QStringLiteral("Almacen"));  // kept for the next use
        delete caller;
    }

    void newPartyOpensTheRecordWindow_data() {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("command");
        QTest::newRow("customers") << "T_Clientes"
                                   << "Clientes";
        QTest::newRow("suppliers") << "T_Proveedores"
                                   << "Proveedores";
    }
    // CmdNuevoCliente runs the command that matches the listed table while the dialog stays open.
    // The lambdas capture the local list by reference, so harmless commands are registered again
    // at the end, before that list goes out of scope.
    void newPartyOpensTheRecordWindow() {
        QFETCH(QString, tabla);
        QFETCH(QString, command);
        QStringList ran;
        registerCommand("Clientes", [&ran] { ran << "Clientes"; });
        registerCommand("Proveedores", [&ran] { ran << "Proveedores"; });
        FrmBuscarCliente* d = openLookup(tabla, "SelCampos");
        dvtest::click(d, "CmdNuevoCliente");
        QCOMPARE(ran, QStringList{command});
        QVERIFY(!d->isUnloaded());  // the dialog stays open
        registerCommand("Clientes", [] {});
        registerCommand("Proveedores", [] {});
    }
};

DV_TEST_CLASS(TestBuscarCliente)
#include "tst_buscarcliente.moc"
