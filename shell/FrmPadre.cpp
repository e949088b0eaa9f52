/*
 * Builds and runs the program's main multiple-document window. Menus and toolbar are built in the
 * constructor from calls and a table; each item's name is its key in items_, order_ keeps the
 * order of creation, and off_ holds the switched-off names, which the installation's switch may
 * cut down. refreshCommands enables items from off_ and the registered commands, and every menu
 * item and toolbar button reaches its command only through menuCommand, which checks again and
 * sets the document tables first. Loading runs once through ensureLoaded; closing goes through
 * closeEvent, which closes the children, then the company, then the selection window, and marks
 * the window unloaded.
 */
#include "shell/FrmPadre.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Form.h"
#include "shell/Commands.h"
#include "shell/ConfigFile.h"
#include "shell/FrmAbrirEmpresa.h"
#include "shell/Icons.h"
#include "shell/MenuSettings.h"

namespace dunvar {

namespace {

// One toolbar button: its position, caption, tooltip, the menu item whose command it runs, and the
// badge text and colour its icon is drawn from.
struct ToolbarButton {
    int index;
    const char* caption;
    const char* tooltip;
    const char* command;  // menu item whose command the button runs
    const char* badge;
    QRgb colour;
};

// Buttons 2, 5, 9 and 17 are separators.
const ToolbarButton kToolbar[] = {
    {1, "Configurar", "Configurar", "ConfigurarImpresiones", "CFG", qRgb(100, 105, 115)},
    {3, "Clientes", "Clientes", "Clientes", "CLI", qRgb(40, 100, 180)},
    {4, "Proveedores", "Proveedores", "Proveedores", "PRV", qRgb(140, 90, 40)},
    {6, "Articulos", "Articulos", "Articulos", "ART", qRgb(40, 140, 70)},
    {7, "Entradas Taller", "Entradas a Taller", "MnuEntradasTaller", "TLL", qRgb(210, 120, 20)},
    {8, "Num.Serie", "Numeros de Serie", "Mnu_NSerie", "NS", qRgb(20, 130, 130)},
    {10, "Fact.Compras", "Facturas Compras", "FacturasCompras", "FC", qRgb(120, 60, 150)},
    {11, "TPV", "TPV", "Mnu_TPV", "TPV", qRgb(30, 110, 50)},
    {12, "TPV Tactil", "TPV Tactil", "TPV_BAR", "TT", qRgb(60, 150, 90)},
    {13, "Fact.Ventas", "Facturas Ventas", "FacturasVentas", "FV", qRgb(30, 60, 140)},
    {14, "Presupuestos", "Presupuestos", "Presupuestos", "PRE", qRgb(70, 90, 160)},
    {15, "Albaranes", "Albaranes", "Albaranes", "ALB", qRgb(50, 120, 170)},
    {16, "Gastos/Ingres.", "Libro Gastos/Ingresos", "MnuLibroGI", "G/I", qRgb(150, 120, 30)},
    {18, "Salir", "Salir", "Salir", "SAL", qRgb(180, 40, 40)},
};

// Asked before the empty-simplified-invoice removal runs; only Yes lets menuCommand run it.
const QString kEliminarTicketsVacios = QStringLiteral(
    "Este proceso eliminará las facturas simplificadas del año seleccionado que se encuentren sin ningun "
    "articulo y puedan "
    "dar lugar a errores de cálculo. Este proceso puede tardar unos minutos, por favor espere. ¿Desea "
    "continuar?");

}  // namespace

FrmPadre::FrmPadre() {
    setObjectName(QStringLiteral("FrmPadre"));
    setWindowTitle(QStringLiteral("Dunvar - Facturacion y TPV - Tesmaro"));
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("MDIArea"));
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_);
    // Other forms find this area through dv::Form, which is why the destructor clears it again.
    dv::Form::setMdiArea(mdi_);
    buildMenus();
    // The installation may switch the designed-off items on; an empty
    // command and the help pages, which do not ship, stay off whatever it says.
    if (switchedOffMenusOn()) {
        QSet<QString> stayOff{QStringLiteral("PedidosProveedor")};
        for (const QString& name : std::as_const(off_))
            if (name.startsWith(QLatin1String("howto"))) stayOff.insert(name);
        off_ = stayOff;
    }
    buildToolbar();
    // Called after the toolbar exists so its buttons are enabled from the start.
    refreshCommands();
    resize(1100, 760);
}

FrmPadre::~FrmPadre() {
    // The window's end closes the company once more; after its unload this
    // finds none open and does nothing.
    FrmAbrirEmpresa::Cerrar_Empresa();
    // Cleared only while dv::Form still holds this window's area, so no deleted area stays
    // registered.
    if (dv::Form::mdiArea() == mdi_) dv::Form::setMdiArea(nullptr);
}

QMenu* FrmPadre::addTopMenu(const QString& caption, const QString& name) {
    QMenu* m = menuBar()->addMenu(caption);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    // The menu's own action goes into items_, and refreshCommands tells it from an item by
    // a->menu(); a repeated name would replace the earlier entry in items_.
    items_.insert(name, m->menuAction());
    order_ << name;
    // Each time a top menu opens, every item is enabled again, so commands registered after the
    // constructor show as available.
    connect(m, &QMenu::aboutToShow, this, &FrmPadre::refreshCommands);
    return m;
}

QMenu* FrmPadre::addSubMenu(QMenu* parent, const QString& caption, const QString& name) {
    QMenu* m = parent->addMenu(caption);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    items_.insert(name, m->menuAction());
    // A submenu has no aboutToShow hook of its own; opening its top menu already refreshes it.
    order_ << name;
    return m;
}

QAction* FrmPadre::addItem(QMenu* menu, const QString& caption, const QString& name, bool off) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    items_.insert(name, a);
    order_ << name;
    // An item built with off true can never be enabled or run unless the installation's switch
    // removes it from off_.
    if (off) off_.insert(name);
    // The name is captured by value, and the trigger goes through menuCommand so its checks apply
    // on every click.
    connect(a, &QAction::triggered, this, [this, name] { menuCommand(name); });
    return a;
}

void FrmPadre::addSeparator(QMenu* menu, const QString& name) {
    QAction* a = menu->addSeparator();
    a->setObjectName(name);
    // Separators are kept in items_ so menuItem finds them by name; refreshCommands skips them.
    items_.insert(name, a);
    order_ << name;
}

void FrmPadre::buildMenus() {
    QMenu* m = addTopMenu(QStringLiteral("Archivo"), QStringLiteral("Archivo"));
    addItem(m, QStringLiteral("Cambiar de Empresa"), QStringLiteral("ConfigurarEmpresa"));
    addItem(m, QStringLiteral("Configuracion General"), QStringLiteral("ConfigurarImpresiones"));
    addItem(m, QStringLiteral("Cambio de Ejercicio"), QStringLiteral("CambioEjercicio"));
    addSeparator(m, QStringLiteral("C"));
    addItem(m, QStringLiteral("Salir"), QStringLiteral("Salir"));

    m = addTopMenu(QStringLiteral("Almacen"), QStringLiteral("Almacen"));
    addItem(m, QStringLiteral("Familias"), QStringLiteral("Familias"));
    addItem(m, QStringLiteral("Articulos"), QStringLiteral("Articulos"));
    addItem(m, QStringLiteral("Bienes de Inversion"), QStringLiteral("BienesInversion"), true);
    addSeparator(m, QStringLiteral("separador1"));
    addItem(m, QStringLiteral("Numeros de Serie"), QStringLiteral("Mnu_NSerie"));
    addSeparator(m, QStringLiteral("separador2"));
    addItem(m, QStringLiteral("Personal"), QStringLiteral("Personal"));

    m = addTopMenu(QStringLiteral("Compras"), QStringLiteral("Compras"));
    addItem(m, QStringLiteral("Proveedores"), QStringLiteral("Proveedores"));
    addSeparator(m, QStringLiteral("CD_6"));
    addItem(m, QStringLiteral("Facturas de Compras"), QStringLiteral("FacturasCompras"));
    addItem(m, QStringLiteral("Pedidos a Proveedor"), QStringLiteral("PedidosProveedor"), true);

    m = addTopMenu(QStringLiteral("Ventas"), QStringLiteral("Ventas"));
    addItem(m, QStringLiteral("Clientes"), QStringLiteral("Clientes"));
    addSeparator(m, QStringLiteral("CD34_1"));
    addItem(m, QStringLiteral("Entradas a Taller"), QStringLiteral("MnuEntradasTaller"));
    addItem(m, QStringLiteral("TPV Bar Tactil"), QStringLiteral("TPV_BAR"));
    addItem(m, QStringLiteral("TPV"), QStringLiteral("Mnu_TPV"));
    addItem(m, QStringLiteral("Facturas de Ingresos"), QStringLiteral("FacturasVentas"));
    addItem(m, QStringLiteral("Presupuestos"), QStringLiteral("Presupuestos"));
    addItem(m, QStringLiteral("Albaranes"), QStringLiteral("Albaranes"));
    addSeparator(m, QStringLiteral("lineasep"));
    addItem(m, QStringLiteral("Duplicar Presupuesto"), QStringLiteral("Mnu_Clonar_Presupuesto"));
    addItem(m, QStringLiteral("Convertir Presupuestos en Albaran"), QStringLiteral("ConvPresAlb"));
    addItem(m, QStringLiteral("Convertir Presupuestos en Factura"), QStringLiteral("ConvPresFact"));
    addItem(m, QStringLiteral("Convertir Albaranes en Factura"), QStringLiteral("ConvAlbFact"));

    // The top menu is named Cuentas2 because the name Cuentas belongs to the Plan Contable item
    // below, and names are keys in items_.
    m = addTopMenu(QStringLiteral("Cuentas"), QStringLiteral("Cuentas2"));
    addItem(m, QStringLiteral("Recibos"), QStringLiteral("MnuRecibos"));
    addItem(m, QStringLiteral("Libro Gastos e Ingresos"), QStringLiteral("MnuLibroGI"));
    addItem(m, QStringLiteral("Relacion Gastos e Ingresos"), QStringLiteral("CalculoIVA"));

    // The whole accounting menu is switched off in the design.
    m = addTopMenu(QStringLiteral("Contabilidad"), QStringLiteral("Contabilidad"));
    // addTopMenu takes no off flag, so the menu's name is put into off_ directly; its items are
    // switched off one by one as well.
    off_.insert(QStringLiteral("Contabilidad"));
    addItem(m, QStringLiteral("Plan Contable"), QStringLiteral("Cuentas"), true);
    addItem(m, QStringLiteral("Libro Diario"), QStringLiteral("LibroDiario"), true);
    addItem(m, QStringLiteral("Libro Mayor"), QStringLiteral("LibroMayor"), true);
    addItem(m, QStringLiteral("Balances de Sumas y Saldos"), QStringLiteral("BalanceS"), true);
    addItem(m, QStringLiteral("Auxiliar de Comprobacion de Sumas y Saldos"), QStringLiteral("Auxiliar"),
            true);
    QMenu* s = addSubMenu(m, QStringLiteral("Cuentas Anuales"), QStringLiteral("C_Anuales"));
    // Same for the submenu, whose title would otherwise follow only off_.
    off_.insert(QStringLiteral("C_Anuales"));
    addItem(s, QStringLiteral("Perdidas y Ganancias"), QStringLiteral("Mnu_PerdyGanan"), true);
    addItem(s, QStringLiteral("Balance de Situacion"), QStringLiteral("BalanceSituacion"), true);
    addItem(s, QStringLiteral("Insertar B. de Inversion"), QStringLiteral("Insertar_BInversion"), true);
    addItem(s, QStringLiteral("Cierre de Ejercicio"), QStringLiteral("CerrarLibro"), true);
    addItem(s, QStringLiteral("Apertura de Ejercicio"), QStringLiteral("AbrirLibro"), true);

    m = addTopMenu(QStringLiteral("Listados"), QStringLiteral("Listados"));
    s = addSubMenu(m, QStringLiteral("Listado de Clientes"), QStringLiteral("Listado_Clientes"));
    addItem(s, QStringLiteral("Completo"), QStringLiteral("LstCliComp"));
    s = addSubMenu(m, QStringLiteral("Listado de Proveedores"), QStringLiteral("Listado_Proveedores"));
    addItem(s, QStringLiteral("Completo"), QStringLiteral("LstProComp"));
    s = addSubMenu(m, QStringLiteral("Listado de Articulos"), QStringLiteral("Lst_Art"));
    addItem(s, QStringLiteral("Completo"), QStringLiteral("Lst_Art_Comp"));
    s = addSubMenu(m, QStringLiteral("Listado de Facturas de Compras"), QStringLiteral("Listado_FactComp"));
    addItem(s, QStringLiteral("Completo"), QStringLiteral("LstFCComp"));
    addItem(s, QStringLiteral("Por Cantidades"), QStringLiteral("LstFcCant"), true);
    addItem(s, QStringLiteral("Por Proveedor"), QStringLiteral("LstFcProv"));
    s = addSubMenu(m, QStringLiteral("Listado de Facturas de Ingresos"),
                   QStringLiteral("Listado_FactVentas"));
    addItem(s, QStringLiteral("Completo"), QStringLiteral("LstFICompleto"));
    addItem(s, QStringLiteral("Por Cantidades"), QStringLiteral("LstFICantidades"));
    addItem(s, QStringLiteral("Por Cliente"), QStringLiteral("LstFICliente"));
    s = addSubMenu(m, QStringLiteral("Listado de Presupuestos"), QStringLiteral("LstPresupuestos"));
    addItem(s, QStringLiteral("Completo"), QStringLiteral("LstPresCompleto"));
    addItem(s, QStringLiteral("Por Cliente"), QStringLiteral("LstPresCliente"));
    s = addSubMenu(m, QStringLiteral("Listado de Albaranes"), QStringLiteral("LstAlbaranes"));
    addItem(s, QStringLiteral("Completo"), QStringLiteral("LstAlbCompleto"));
    addItem(s, QStringLiteral("Por Cliente"), QStringLiteral("LstAlbCliente"));
    s = addSubMenu(m, QStringLiteral("Listado de Facturas Simplificadas"),
                   QStringLiteral("Listado_Inmuebles"));
    addItem(s, QStringLiteral("Completo"), QStringLiteral("LstInmCompleto"));
    addItem(s, QStringLiteral("Detallado"), QStringLiteral("ListadoTicketsDetallado"));
    s = addSubMenu(m, QStringLiteral("Listado del Libro GI"), QStringLiteral("Mnu_Lis_LibroGI"));
    addItem(s, QStringLiteral("Completo"), QStringLiteral("Mnu_List_LibroGIComp"));
    // Consulta IRPF sits straight in Listados, after the last submenu.
    addItem(m, QStringLiteral("Consulta IRPF"), QStringLiteral("Mnu_IRPF"), true);

    m = addTopMenu(QStringLiteral("Herramientas"), QStringLiteral("Herramientas"));
    addItem(m, QStringLiteral("Consulta SQL"), QStringLiteral("MnuConsultaSQL"));
    addItem(m, QStringLiteral("Cambio de IVA "), QStringLiteral("MenuCambiarIVA"));
    addItem(m, QStringLiteral("Reorganizar Numeros de Asiento"), QStringLiteral("ReorganizarAsientos"), true);
    addItem(m, QStringLiteral("Analisis de Descuadres"), QStringLiteral("AnalDescuadres"), true);
    addItem(m, QStringLiteral("Eliminar Fras Simplificadas Vacias"), QStringLiteral("Mnu_Ticket_Vacio"));
    addItem(m, QStringLiteral("Importar Articulos del Almacen"), QStringLiteral("ImportarArticulos"), true);
    addItem(m, QStringLiteral("Exportar Articulos del Almacen"), QStringLiteral("ExportarArticulos"), true);
    addItem(m, QStringLiteral("Imprimir Etiquetas"), QStringLiteral("MnuImpEtiquetas"), true);
    addItem(m, QStringLiteral("Imprimir Etiquetas Envios"), QStringLiteral("ImpEtiquetasEnvios"));
    s = addSubMenu(m, QStringLiteral("Copias de Seguridad"), QStringLiteral("Cop_Seg"));
    addItem(s, QStringLiteral("Hacer Copia de Seguridad"), QStringLiteral("HacerCopSeg"));
    addItem(s, QStringLiteral("Restaurar Copia de Seguridad"), QStringLiteral("RestaurarCopSeg"));

    // Every Ayuda item is off; the howto ones stay off even when the installation's switch is on.
    m = addTopMenu(QStringLiteral("Ayuda"), QStringLiteral("Ayuda"));
    addItem(m, QStringLiteral("Buscar Actualizacion"), QStringLiteral("BuscarActualizacion"), true);
    addItem(m, QStringLiteral("Nociones basicas y requisitos minimos"),
            QStringLiteral("howtonocionesbasicas"), true);
    addItem(m, QStringLiteral("Como Configurar el programa"), QStringLiteral("howtoBrindolen"), true);
    addItem(m, QStringLiteral("Como agregar clientes o proveedores"), QStringLiteral("howtoclientes"), true);
    addItem(m, QStringLiteral("Como agregar mis articulos"), QStringLiteral("howtoarticulos"), true);
    addItem(m, QStringLiteral("Como hacer una factura, presupuesto o albaran"),
            QStringLiteral("howtofacturas"), true);
    addItem(m, QStringLiteral("Como archivar mis facturas de compras"),
            QStringLiteral("howtofacturascompras"), true);
    addItem(m, QStringLiteral("Como hacer tickets con el TPV"), QStringLiteral("howtotpv"), true);
    addItem(m, QStringLiteral("Como funciona el TPV Tactil"), QStringLiteral("howtotpvtactil"), true);
    addItem(m, QStringLiteral("Ver o imprimir listados"), QStringLiteral("howtolistados"), true);
}

void FrmPadre::buildToolbar() {
    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    // The captions sit under the icons at 85 per cent of the toolbar's normal point size.
    Toolbar1->setIconSize(QSize(28, 28));
    // Every button shows on a 1024-pixel-wide screen: captions a little
    // smaller than the menus'.
    QFont captions = Toolbar1->font();
    captions.setPointSizeF(captions.pointSizeF() * 0.85);
    Toolbar1->setFont(captions);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // next is the next position to fill; gaps before a button become separators, so kToolbar has
    // to be in ascending index order. After button 1, next is 2, and button 3 first adds separator
    // Toolbar1_2.
    int next = 1;
    for (const ToolbarButton& b : kToolbar) {
        for (; next < b.index; ++next) {
            QAction* sep = Toolbar1->addSeparator();
            sep->setObjectName(QStringLiteral("Toolbar1_%1").arg(next));
            toolbarActions_.insert(next, sep);
        }
        QAction* a = Toolbar1->addAction(badgeIcon(QString::fromUtf8(b.badge), QColor(b.colour)),
                                         QString::fromUtf8(b.caption));
        a->setObjectName(QStringLiteral("Toolbar1_%1").arg(b.index));
        a->setToolTip(QString::fromUtf8(b.tooltip));
        const int index = b.index;
        connect(a, &QAction::triggered, this, [this, index] { Toolbar1_ButtonClick(index); });
        // The button widget is given the same name as its action, so both can be found as
        // Toolbar1_n.
        if (QWidget* w = Toolbar1->widgetForAction(a)) w->setObjectName(a->objectName());
        toolbarActions_.insert(index, a);
        // No separator follows the last entry, 18.
        next = b.index + 1;
    }
}

// Linear search of the table; a separator index such as 2, or any unknown one, gives an empty
// string.
QString FrmPadre::toolbarCommand(int index) {
    for (const ToolbarButton& b : kToolbar) {
        if (b.index == index) return QString::fromUtf8(b.command);
    }
    return QString();
}

void FrmPadre::refreshCommands() {
    for (auto it = items_.cbegin(); it != items_.cend(); ++it) {
        QAction* a = it.value();
        if (a->isSeparator()) continue;
        // A menu title depends on off_ only, not on a registered command, since it runs nothing
        // itself.
        if (QMenu* m = a->menu()) {
            // The menu itself is switched off too: a menu follows its
            // widget's enabled state into its title, and the main window's
            // own disabling and enabling (changing company) would turn an
            // off title on again.
            const bool on = !off_.contains(it.key());
            m->setEnabled(on);
            a->setEnabled(on);
            continue;
        }
        // A plain item needs both: not switched off, and a command registered under its name.
        a->setEnabled(!off_.contains(it.key()) && hasCommand(it.key()));
    }
    for (auto it = toolbarActions_.cbegin(); it != toolbarActions_.cend(); ++it) {
        if (it.value()->isSeparator()) continue;
        // Buttons follow only hasCommand; none of their commands is switched off in buildMenus,
        // and menuCommand checks off_ again on a click.
        it.value()->setEnabled(hasCommand(toolbarCommand(it.key())));
    }
}

void FrmPadre::menuCommand(const QString& name) {
    // An off or unregistered name does nothing, whether it came from a menu, a button or
    // Form_Load.
    if (off_.contains(name) || !hasCommand(name)) return;
    ProgramState& s = state();
    // The document list reads the kind of document from the main window
    // when it loads, so these are set before its command runs.
    if (name == QLatin1String("FacturasVentas")) {
        // Each document command gets its pair of tables before it runs: Presupuestos sets
        // T_PRESUPUESTOS and T_ARTPRESUPUESTOS.
        s.T_Principal = QStringLiteral("T_FactVentas");
        s.T_Articulos = QStringLiteral("T_artfactVent");
    } else if (name == QLatin1String("Presupuestos")) {
        s.T_Principal = QStringLiteral("T_PRESUPUESTOS");
        s.T_Articulos = QStringLiteral("T_ARTPRESUPUESTOS");
    } else if (name == QLatin1String("Albaranes")) {
        s.T_Principal = QStringLiteral("T_ALBARANES");
        s.T_Articulos = QStringLiteral("T_ARTALBARANES");
    } else if (name == QLatin1String("Mnu_Ticket_Vacio")) {
        // No or a closed box returns without running the removal.
        if (dv::msgBox(kEliminarTicketsVacios, dv::MsgButtons::YesNo) != dv::MsgResult::Yes) return;
    }
    runCommand(name);
}

void FrmPadre::Toolbar1_ButtonClick(int index) {
    const QString command = toolbarCommand(index);
    // Separators and unknown indexes have no command and do nothing.
    if (command.isEmpty()) return;
    menuCommand(command);
}

void FrmPadre::ensureLoaded() {
    if (loaded_) return;
    // Set before Form_Load, so a call that comes back here while Form_Load runs returns at once
    // instead of loading twice.
    loaded_ = true;
    Form_Load();
}

void FrmPadre::Form_Load() {
    ProgramState& s = state();
    // The program folder is stored before Cargar_Valores runs.
    s.Ruta_Programa = dv::programFolder();
    Cargar_Valores();
    // A value of exactly "1" opens the touch TPV as soon as the window loads.
    if (s.TPVTACTIL_INICIO == QLatin1String("1")) menuCommand(QStringLiteral("TPV_BAR"));
}

void FrmPadre::showForm() {
    ensureLoaded();
    // A window already closed is not shown again, even after ensureLoaded.
    if (unloaded_) return;
    refreshCommands();
    // The frame holds every window of the program: it takes the whole screen
    // (its available part also where nothing honours the maximised state).
    if (!isVisible()) {
        // Geometry and maximised state are applied only when the window is not yet visible, so a
        // later showForm keeps the user's size.
        if (QScreen* s = screen()) setGeometry(s->availableGeometry());
        setWindowState(windowState() | Qt::WindowMaximized);
    }
    show();
}

bool FrmPadre::unloadForm() {
    if (unloaded_) return true;
    close();
    // close() goes through closeEvent, so the result is true only when every child closed and the
    // window was unloaded.
    return unloaded_;
}

bool FrmPadre::closeAllChildren() {
    mdi_->closeAllSubWindows();
    const auto subs = mdi_->subWindowList();
    // Any window still listed after the closing that is a form not unloaded, or is not a form and
    // still visible, counts as a refusal; the first one found gives false.
    for (QMdiSubWindow* sub : subs) {
        auto* form = qobject_cast<dv::Form*>(sub->widget());
        if (form ? !form->isUnloaded() : !sub->isHidden()) return false;
    }
    return true;
}

void FrmPadre::ConfigurarEmpresa_Click() {
    // No child may keep writing into a working copy that is copied back or
    // handed to another company.
    if (!closeAllChildren()) return;
    FrmAbrirEmpresa::Cerrar_Empresa();
    // The main window stays disabled while the selection window is up.
    setEnabled(false);
    FrmAbrirEmpresa* w = dv::form<FrmAbrirEmpresa>();
    // The version is given before the window shows.
    w->VersionPrograma = programVersion();
    w->showAndActivate();
}

void FrmPadre::Salir_Click() {
    if (dv::msgBox(QStringLiteral("¿Realmente desea salir?"), dv::MsgButtons::YesNo, dv::MsgIcon::None,
                   QStringLiteral("Salir")) != dv::MsgResult::Yes)
        return;
    // Closing goes through closeEvent, which may still refuse if a child will not close.
    close();
}

void FrmPadre::closeEvent(QCloseEvent* e) {
    // A second close after unloading is accepted with nothing else done.
    if (unloaded_) {
        e->accept();
        return;
    }
    if (!closeAllChildren()) {
        e->ignore();
        return;
    }
    // Only once every child has closed is the close accepted, unloaded_ set and the company
    // closed, in that order.
    e->accept();
    unloaded_ = true;
    FrmAbrirEmpresa::Cerrar_Empresa();
    // A selection window still on the screen goes with the program.
    if (FrmAbrirEmpresa* w = dv::formIfExists<FrmAbrirEmpresa>()) w->unloadQuietly();
    // Deleted later, which runs the destructor with its second Cerrar_Empresa after this unload.
    deleteLater();
}

}  // namespace dunvar
