#include <QAction>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include "platform/Files.h"
#include "platform/Form.h"
#include "salesdocs/FrmAgregar.h"
#include "shell/Commands.h"
#include "shell/FrmAbrirEmpresa.h"
#include "shell/FrmPadre.h"
#include "shell/MenuSettings.h"
#include "shell/NetworkSettings.h"
#include "shell/ProgramState.h"
#include "support/Fixtures.h"
#include "support/MainWindowSteps.h"
#include "support/TestMain.h"

void registerAllCommands();

using namespace dunvar;

namespace {

// Every item the menu design switches off, with what it opens once the
// installation switches it on: a window, or the first box its command shows.
struct Reach {
    const char* item;
    const char* window;   // objectName of the child window it shows
    const char* message;  // else: a text of the first box it shows
};

const Reach kSwitchedOff[] = {
    {"BienesInversion", "FrmBInversion", nullptr},
    {"Cuentas", "FrmCuentas", nullptr},
    {"LibroDiario", "FrmLibroDiario", nullptr},
    {"LibroMayor", "FrmLibroDiario", nullptr},
    {"BalanceS", "FrmLibroDiario", nullptr},
    {"Auxiliar", "FrmLibroDiario", nullptr},
    {"Mnu_PerdyGanan", "FrmPerdidasYGanancias", nullptr},
    {"BalanceSituacion", "FrmPerdidasYGanancias", nullptr},
    {"Insertar_BInversion", nullptr, "bienes estan calculados"},
    {"CerrarLibro", nullptr, "ierre"},
    {"AbrirLibro", nullptr, "pertura"},
    {"Mnu_IRPF", "FrmPrepararIRPF", nullptr},
    {"ReorganizarAsientos", "FrmHerramientas", nullptr},
    {"AnalDescuadres", "FrmHerramientas", nullptr},
    {"ImportarArticulos", "FrmInsertarenAlmacen", nullptr},
    {"ExportarArticulos", nullptr, "rticulos"},
    {"MnuImpEtiquetas", "FrmImpresionEtiquetas", nullptr},
    {"BuscarActualizacion", nullptr, "Error al descargar"},
};

// Switched off whatever the installation says: an empty command, a listing
// no one defined, and help pages that do not ship.
const char* const kStayOff[] = {
    "PedidosProveedor", "LstFcCant",      "howtonocionesbasicas", "howtoBrindolen",
    "howtoclientes",    "howtoarticulos", "howtofacturas",        "howtofacturascompras",
    "howtotpv",         "howtotpvtactil", "howtolistados"};

}  // namespace

// The menu items switched off in the design, with the installation's switch
// off (as designed) and on.
class TestMenusSwitchedOn : public QObject {
    Q_OBJECT

    std::unique_ptr<dvtest::MainWindowDesk> desk_;

    static void writeSwitch(bool on) {
        // The update check must fail here, not reach a server.
        NetworkSettings net = networkSettings();
        net.updateBase = QStringLiteral("http://127.0.0.1:9");
        QVERIFY(saveNetworkSettings(net));
        QSettings ini(dv::resolvePath(kSettingsFile), QSettings::IniFormat);
        ini.setValue(kSwitchedOffMenusKey, on);
    }

private slots:
    void initTestCase() { registerAllCommands(); }
    void init() {
        desk_ = std::make_unique<dvtest::MainWindowDesk>();
        QVERIFY(desk_->ok());
    }
    void cleanup() {
        if (auto* editor = dv::formIfExists<FrmAgregar>()) editor->unloadForm();
        desk_.reset();
    }

    void firstUseWritesTheSwitchOffWithItsComment() {
        FrmPadre* main = dvtest::openMainWindow();
        QVERIFY(main);
        QFile ini(dv::resolvePath(kSettingsFile));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(ini.readAll());
        QVERIFY2(text.contains(QStringLiteral("[Menus]\n;")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Ponga true para activarlos")));
        QVERIFY(text.contains(QStringLiteral("\nActivarMenusApagados=false\n")));
        // The server keys are there too, and reading them again keeps the comment.
        QVERIFY(text.contains(QStringLiteral("ServidorFTP=")));
        networkSettings();
        QVERIFY(!switchedOffMenusOn());
        ini.close();
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(ini.readAll()), text);

        for (const Reach& r : kSwitchedOff) {
            QVERIFY2(!main->menuItem(QString::fromLatin1(r.item))->isEnabled(), r.item);
        }
        QVERIFY(!main->menuItem(QStringLiteral("Contabilidad"))->isEnabled());
        FrmAgregar* editor = dv::form<FrmAgregar>();
        editor->ensureLoaded();
        QVERIFY(!editor->Command6->isVisibleTo(editor));
        DV_VERIFY_NO_UNEXPECTED(&desk_->boxes());
    }

    void switchedOnItemsOpenTheirWindows_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("message");
        for (const Reach& r : kSwitchedOff)
            QTest::newRow(r.item) << QString::fromLatin1(r.item) << QString::fromLatin1(r.window)
                                  << QString::fromLatin1(r.message);
    }
    void switchedOnItemsOpenTheirWindows() {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(QString, message);
        writeSwitch(true);
        FrmPadre* main = dvtest::openMainWindow();
        QVERIFY(main);
        QVERIFY(main->menuItem(QStringLiteral("Contabilidad"))->isEnabled());
        QAction* a = main->menuItem(item);
        QVERIFY(a);
        QVERIFY(a->isEnabled());
        // Questions are answered No: the item was reached, nothing more.
        for (int i = 0; i < 3; ++i) desk_->boxes().answer(dv::MsgResult::No);
        a->trigger();
        if (!window.isEmpty()) {
            QVERIFY2(dvtest::childNames(main).contains(window),
                     qPrintable(dvtest::childNames(main).join(',')));
        } else {
            QVERIFY(!desk_->boxes().shown().isEmpty());
            QVERIFY2(desk_->boxes().shown().first().text.contains(message),
                     qPrintable(desk_->boxes().shown().first().text));
        }
    }

    void helpPagesAndTheEmptyCommandStayOff() {
        writeSwitch(true);
        FrmPadre* main = dvtest::openMainWindow();
        QVERIFY(main);
        for (const char* off : kStayOff)
            QVERIFY2(!main->menuItem(QString::fromLatin1(off))->isEnabled(), off);
        FrmAgregar* editor = dv::form<FrmAgregar>();
        editor->ensureLoaded();
        QVERIFY(editor->Command6->isVisibleTo(editor));
        DV_VERIFY_NO_UNEXPECTED(&desk_->boxes());
    }
};

DV_TEST_CLASS(TestMenusSwitchedOn)
#include "tst_menus_switched_on.moc"
