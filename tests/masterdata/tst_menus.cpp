/*
 * Opens the master-data windows from the main window's menu, from its command registry and from
 * its toolbar, then checks which MDI child appears and how many rows it lists. The main-window and
 * party commands are registered once for the whole class, while each test gets a fresh
 * MainWindowDesk.
 */
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "MasterdataFixture.h"
#include "masterdata/FrmClientes.h"
#include "masterdata/FrmCuentas.h"
#include "masterdata/FrmPersonal.h"
#include "masterdata/FrmProveedores.h"
#include "masterdata/Registration.h"
#include "shell/Commands.h"
#include "shell/FrmAbrirEmpresa.h"
#include "shell/FrmPadre.h"
#include "shell/ShellRegistration.h"
#include "support/MainWindowSteps.h"
#include "support/TestMain.h"

using namespace dunvar;

// The master-data windows as the main window's menu and toolbar open them.
class TestMasterdataMenus : public QObject {
    Q_OBJECT

    std::unique_ptr<dvtest::MainWindowDesk> desk_;

private slots:
    void initTestCase() {
        registerMainWindowCommands();
        registerPartyCommands();
    }
    void init() {
        // A new desk per test so no MDI children or queued boxes carry over.
        desk_ = std::make_unique<dvtest::MainWindowDesk>();
        QVERIFY(desk_->ok());
    }
    void cleanup() { desk_.reset(); }
    void cleanupTestCase() { unregisterCommand(QStringLiteral("Inicio")); }

    void menuItemsOpenTheirWindows_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("rows");
        // Row counts come from the demo company: six customers, three suppliers, two staff, and
        // 411 accounts with the shipped chart included.
        QTest::newRow("Clientes") << "Clientes"
                                  << "FrmClientes" << 6;
        QTest::newRow("Proveedores") << "Proveedores"
                                     << "FrmProveedores" << 3;
        QTest::newRow("Personal") << "Personal"
                                  << "FrmPersonal" << 2;
        // The demo's own accounts and the shipped chart.
        QTest::newRow("Plan Contable") << "Cuentas"
                                       << "FrmCuentas" << 411;
    }
    void menuItemsOpenTheirWindows() {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(int, rows);
        FrmPadre* main = dvtest::openMainWindow();
        QVERIFY(main);
        if (main->isSwitchedOff(item)) {
            // "Plan Contable" sits in the menu that the design switches off:
            // greyed, its command still opens the chart.
            QVERIFY(!main->menuItem(item)->isEnabled());
            QVERIFY(runCommand(item));
        } else {
            QVERIFY(main->menuItem(item)->isEnabled());
            main->menuItem(item)->trigger();
        }
        // Exactly one MDI child, named after its window class.
        QCOMPARE(dvtest::childNames(main), QStringList{window});
        auto* w = main->mdiArea()->activeSubWindow()->widget();
        QCOMPARE(w->objectName(), window);
        // The cast treats each of these windows as a RecordWindow, whose data control gives the
        // row count.
        QCOMPARE(static_cast<RecordWindow*>(w)->dataControl()->recordCount(), rows);
        DV_VERIFY_NO_UNEXPECTED(&desk_->boxes());
    }

    void toolbarButtonsOpenCustomersAndSuppliers() {
        FrmPadre* main = dvtest::openMainWindow();
        QVERIFY(main);
        // Buttons 3 and 4 open customers and suppliers, each bound to its own table through Tabla.
        main->Toolbar1_ButtonClick(3);
        main->Toolbar1_ButtonClick(4);
        QCOMPARE(dvtest::childNames(main), (QStringList{"FrmClientes", "FrmProveedores"}));
        QCOMPARE(dv::formIfExists<FrmClientes>()->Tabla, QStringLiteral("T_Clientes"));
        QCOMPARE(dv::formIfExists<FrmProveedores>()->Tabla, QStringLiteral("T_Proveedores"));
        // Again: the open window comes to the front, no second one.
        main->Toolbar1_ButtonClick(3);
        QCOMPARE(dvtest::childNames(main).size(), 2);
        QCOMPARE(main->mdiArea()->activeSubWindow()->widget(), dv::formIfExists<FrmClientes>());
        DV_VERIFY_NO_UNEXPECTED(&desk_->boxes());
    }
};

DV_TEST_CLASS(TestMasterdataMenus)
#include "tst_menus.moc"
