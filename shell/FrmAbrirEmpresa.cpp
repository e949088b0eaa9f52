/*
 * Builds the company selection window over the control database. It shows a list of T_Empresas
 * through ADO_Empresas and seven buttons: open, unlock, company register, compact, send or fetch a
 * backup, and leave. Form_Load must run before use: it points the current folder at the program
 * folder, clears copies left by a broken run and sets both record sources. Each action reads the
 * selected row by column position and hands the work to the shell's company functions. It turns
 * each refusal kind into its own message and relists while keeping the selection.
 * endProgramOnUnload_ decides whether closing this window also closes the main window.
 */
#include "shell/FrmAbrirEmpresa.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "platform/DataEntry.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "shell/Commands.h"
#include "shell/FrmPadre.h"
#include "shell/Icons.h"
#include "shell/ProgramState.h"

namespace dunvar {

namespace {

// Joined with the company name and " <<" to form the main window's caption after a successful
// open.
const QString kCaptionPrefix = QStringLiteral("Dunvar - Facturacion y TPV por Tesmaro >> ");
// Appended to the CopyBackFailed and ControlError close messages; its text tells the user the
// company stays EN USO and how to recover its data.
const QString kRecoverHint = QStringLiteral(
    " La empresa queda marcada EN USO y sus datos se conservan en la copia de trabajo: utilice el boton de "
    "desbloqueo de la pantalla de seleccion de empresa para recuperarlos.");

// Each button gets a generated badge icon at 32 by 32 and a height of at least 44 pixels. The
// parent owns it, so it is deleted with the window.
QPushButton* pictureButton(QWidget* parent, const QString& name, const QString& text, const QString& tip,
                           const QString& badge, const QColor& colour) {
    auto* b = new QPushButton(badgeIcon(badge, colour), text, parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setIconSize(QSize(32, 32));
    b->setMinimumHeight(44);
    return b;
}

}  // namespace

FrmAbrirEmpresa::FrmAbrirEmpresa() {
    setObjectName(QStringLiteral("FrmAbrirEmpresa"));
    setTopLevel(true);
    setCaption(QStringLiteral("Seleccion de Empresa"));
    // Kept for Form_Load, which records it in the program folder.
    VersionPrograma = programVersion();

    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("SELECCION DE EMPRESA"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont f = Label1->font();
    f.setBold(true);
    // The heading is 1.6 times the default size: a 9-point font becomes 14.4 points.
    f.setPointSizeF(f.pointSizeF() * 1.6);
    Label1->setFont(f);
    Label1->setAlignment(Qt::AlignCenter);
    layout->addWidget(Label1);

    ADO_Empresas = new dv::DataControl(this);
    ADO_Empresas->setObjectName(QStringLiteral("ADO_Empresas"));
    ADO_Accesos = new dv::DataControl(this);
    ADO_Accesos->setObjectName(QStringLiteral("ADO_Accesos"));
    // Both data controls get a function that asks for the control database when it is called, not
    // a connection fetched here.
    auto control = [] { return controlDatabase(); };
    ADO_Empresas->setConnection(control);
    ADO_Accesos->setConnection(control);

    DTA_Empresas = new QTableView(this);
    DTA_Empresas->setObjectName(QStringLiteral("DTA_Empresas"));
    ADO_Empresas->bindView(DTA_Empresas);
    DTA_Empresas->horizontalHeader()->setStretchLastSection(true);
    // Double-click, Enter and the Abrir button all lead to Command1_Click.
    connect(DTA_Empresas, &QTableView::doubleClicked, this, [this] { Command1_Click(); });
    // Enter on the list opens the company, as a double click does: under a
    // window manager the list, not the button, holds the focus.
    dv::onEnter(DTA_Empresas, [this] {
        Command1_Click();
        return true;
    });
    layout->addWidget(DTA_Empresas, 1);

    auto* buttons = new QHBoxLayout;
    Command1 = pictureButton(this, QStringLiteral("Command1"), QStringLiteral("Abrir"),
                             QStringLiteral("Abrimos la empresa seleccionada"), QStringLiteral("AB"),
                             QColor(40, 130, 60));
    Command2 = pictureButton(this, QStringLiteral("Command2"), QStringLiteral("Desbloquear"),
                             QStringLiteral("Desbloqueamos una empresa que ha quedado bloqueada"),
                             QStringLiteral("DB"), QColor(200, 130, 20));
    Command3 = pictureButton(
        this, QStringLiteral("Command3"), QStringLiteral("Empresas"),
        QStringLiteral("Entramos en la pantalla de creacion, modificacion y borrado de empresas"),
        QStringLiteral("EMP"), QColor(40, 90, 170));
    Command5 = pictureButton(this, QStringLiteral("Command5"), QStringLiteral("Compactar"),
                             QStringLiteral("Compactar y Reparar la base de datos"), QStringLiteral("CMP"),
                             QColor(110, 110, 120));
    Command6 = pictureButton(this, QStringLiteral("Command6"), QStringLiteral("Enviar copia"),
                             QStringLiteral("Envia una copia de seguridad al servidor de Internet"),
                             QStringLiteral("ENV"), QColor(90, 60, 160));
    Command7 = pictureButton(this, QStringLiteral("Command7"), QStringLiteral("Recibir copia"),
                             QStringLiteral("Descarga una copia de seguridad desde el servidor de internet"),
                             QStringLiteral("REC"), QColor(20, 120, 140));
    Command4 =
        pictureButton(this, QStringLiteral("Command4"), QStringLiteral("Salir"),
                      QStringLiteral("Cerramos esta pantalla"), QStringLiteral("SAL"), QColor(180, 40, 40));
    // Command4 (Salir) is added after a stretch, so it sits apart at the right end.
    for (QPushButton* b : {Command1, Command2, Command3, Command5, Command6, Command7}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(Command4);
    layout->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    // Buttons are enabled by whether their command is registered. This is checked again at
    // Form_Load and at every show, so a command registered later still enables its button.
    refreshCommandButtons();
    resize(860, 420);
}

void FrmAbrirEmpresa::Form_Load() {
    // Relative names (the data links, the company files) resolve here.
    QDir::setCurrent(dv::programFolder());
    keepVersionFile(dv::programFolder(), VersionPrograma);
    // Before any company is copied here by this copy of the program: what a
    // copy that died in the middle of a copy left behind.
    removeAbandonedCopies();
    // Column order matters: selectedCompany reads code, name, status and decimals at positions 0,
    // 1, 6 and 7. DECIMALES (7) is hidden after the refresh.
    ADO_Empresas->setRecordSource(QStringLiteral(
        "SELECT COD_EMP AS \"Codigo\", NOMBRE_EMP AS \"Denominacion\", DNI AS \"NIF/CIF\", "
        "DIRECCION AS \"Direccion\", CP AS \"C.P.\", POBLACION AS \"Poblacion\", ESTADO AS \"Estado\", "
        "DECIMALES FROM T_Empresas ORDER BY 1"));
    ADO_Accesos->setRecordSource(QStringLiteral("SELECT * FROM T_Accesos"));
    // When the control path resolves, the failure is blamed on the database; when it does not, the
    // path's own message is shown.
    if (!ADO_Empresas->refresh()) {
        const dv::Result<QString> control = controlDatabasePath();
        dv::msgBox(control
                       ? QStringLiteral("No se puede acceder a la base de datos de empresas (Empresas.udl).")
                       : control.message(),
                   dv::MsgButtons::Ok, dv::MsgIcon::Critical, QStringLiteral("Seleccion de Empresa"));
    }
    // A failed refresh of the access list shows nothing.
    ADO_Accesos->refresh();
    DTA_Empresas->setColumnHidden(7, true);
    DTA_Empresas->resizeColumnsToContents();
    refreshCommandButtons();
}

// Buttons are updated before the base class shows the window.
void FrmAbrirEmpresa::showEvent(QShowEvent* e) {
    refreshCommandButtons();
    dv::Form::showEvent(e);
}

void FrmAbrirEmpresa::refreshCommandButtons() {
    Command3->setEnabled(hasCommand(kCommandCompanyRegister));
    Command6->setEnabled(hasCommand(kCommandBackupUpload));
    Command7->setEnabled(hasCommand(kCommandBackupDownload));
}

// Returns found = false when the list is empty, has no current row or is past its end, so every
// action that calls this returns at once.
CompanyRow FrmAbrirEmpresa::selectedCompany() const {
    CompanyRow c;
    if (ADO_Empresas->recordCount() == 0 || ADO_Empresas->currentRow() < 0 || ADO_Empresas->eof()) return c;
    c.found = true;
    c.code = ADO_Empresas->field(0).toInt();
    c.name = ADO_Empresas->field(1).toString();
    c.estado = ADO_Empresas->field(6).toString();
    c.decimales = ADO_Empresas->field(7);
    return c;
}

// The refresh can move the cursor, so the code selected before it is searched for and selected
// again. When that company is gone, the cursor stays where the refresh left it.
void FrmAbrirEmpresa::Listar() {
    const CompanyRow current = selectedCompany();
    ADO_Empresas->refresh();
    if (current.found) {
        for (int row = 0; row < ADO_Empresas->recordCount(); ++row) {
            if (ADO_Empresas->valueAt(row, 0).toInt() == current.code) {
                ADO_Empresas->moveTo(row);
                break;
            }
        }
    }
    ADO_Accesos->refresh();
}

// Used after opening a company or moving to the register. The flag is cleared first so that
// Form_Unload leaves the main window open.
void FrmAbrirEmpresa::unloadQuietly() {
    endProgramOnUnload_ = false;
    unloadForm();
}

void FrmAbrirEmpresa::Form_Unload() {
    // Closing this window otherwise (its close button or the close box) ends
    // the program: the main window goes too, closing the open company.
    if (!endProgramOnUnload_) return;
    if (FrmPadre* main = dv::formIfExists<FrmPadre>()) main->unloadForm();
}

// On success the main window is shown, enabled and captioned with the company name, and this
// window unloads quietly. On a refusal, the refusal's kind picks the message. InUse, NoSlot and
// NoCompany return from their case; the others break out to one Listar, so the list shows the
// status the refusal left.
void FrmAbrirEmpresa::Command1_Click() {
    const CompanyRow company = selectedCompany();
    if (!company.found) return;
    QDir::setCurrent(dv::programFolder());
    const OpenResult r = openCompany(controlDatabase(), company.code);
    if (!r) {
        // Computed once for the messages that append the cause in parentheses.
        const QString why = dv::cause(r.outcome());
        switch (r.outcome().reason<OpenRefusal>()) {
            case OpenRefusal::InUse:
                dv::msgBox(r.message(), dv::MsgButtons::Ok, dv::MsgIcon::Critical,
                           QStringLiteral("Empresa Abierta"));
                Listar();
                return;
            // Shows the refusal's own message and leaves the list as it is.
            case OpenRefusal::NoSlot:
                dv::msgBox(r.message());
                return;
            // Here the list is refreshed before the message; for InUse it is refreshed after.
            case OpenRefusal::NoCompany:
                Listar();
                dv::msgBox(r.message(), dv::MsgButtons::Ok, dv::MsgIcon::Exclamation,
                           QStringLiteral("Abrir Empresa"));
                return;
            case OpenRefusal::CopyFailed:
                dv::msgBox(QStringLiteral("No se ha podido preparar la copia de trabajo de la empresa (") +
                               why + QStringLiteral("). La empresa no se ha abierto y no se ha modificado."),
                           dv::MsgButtons::Ok, dv::MsgIcon::Critical, QStringLiteral("Abrir Empresa"));
                break;
            case OpenRefusal::NotACompany:
                dv::msgBox(QStringLiteral("La base de datos de la empresa no es valida o esta dañada (") +
                               why + QStringLiteral("). La empresa no se ha abierto y no se ha modificado."),
                           dv::MsgButtons::Ok, dv::MsgIcon::Critical, QStringLiteral("Abrir Empresa"));
                break;
            case OpenRefusal::SchemaRefused:
                dv::msgBox(r.message(), dv::MsgButtons::Ok, dv::MsgIcon::Critical,
                           QStringLiteral("Abrir Empresa"));
                break;
            case OpenRefusal::BadName:
            case OpenRefusal::ControlError:
                dv::msgBox(QStringLiteral("No se ha podido abrir la empresa: ") + why, dv::MsgButtons::Ok,
                           dv::MsgIcon::Critical, QStringLiteral("Abrir Empresa"));
                break;
        }
        Listar();
        return;
    }
    FrmPadre* main = dv::form<FrmPadre>();
    main->showForm();  // its load handler runs at the first opening of a run only
    main->setEnabled(true);
    main->setCaption(kCaptionPrefix + r->name + QStringLiteral(" <<"));
    unloadQuietly();
}

// The question comes before the status check, so a LIBRE company gets the question and then
// nothing. A plain success shows no message, an unlock that skipped the copy says why, and every
// path past the question relists.
void FrmAbrirEmpresa::Command2_Click() {
    const CompanyRow company = selectedCompany();
    if (!company.found) return;
    const auto answer =
        dv::msgBox(QStringLiteral("Liberacion de Empresa Bloqueada. Se utiliza solo cuando una empresa ha "
                                  "quedado bloqueada debido a una "
                                  "salida anormal del programa, debe estar seguro que la empresa no esta "
                                  "siendo utilizada por ningun otro "
                                  "usuario. ¿Desea Liberar Esta Empresa?"),
                   dv::MsgButtons::YesNo, dv::MsgIcon::None, QStringLiteral("Liberacion de Empresa"));
    if (answer != dv::MsgResult::Yes || company.estado == QLatin1String("LIBRE")) return;
    QDir::setCurrent(dv::programFolder());
    const UnlockResult r = unlockCompany(controlDatabase(), company.code);
    // CopyFailed is tested before the general failure branch, so it gets its own words saying the
    // company stays locked.
    if (r.is(UnlockRefusal::CopyFailed)) {
        dv::msgBox(QStringLiteral(
                       "No se ha podido copiar la copia de trabajo sobre la base de datos de la empresa (") +
                       dv::cause(r.outcome()) +
                       QStringLiteral("). La empresa sigue bloqueada y no se ha modificado nada."),
                   dv::MsgButtons::Ok, dv::MsgIcon::Critical, QStringLiteral("Liberacion de Empresa"));
    } else if (r && r->how == Unlocking::UnlockedWithoutCopy) {
        // This outcome counts as success, so it needs its own branch ahead of the failure one.
        dv::msgBox(QStringLiteral("La empresa se ha liberado sin copiar su copia de trabajo: ") +
                       r->withoutCopy +
                       QStringLiteral(". La base de datos de la empresa conserva el ultimo estado guardado."),
                   dv::MsgButtons::Ok, dv::MsgIcon::Exclamation, QStringLiteral("Liberacion de Empresa"));
    } else if (!r) {
        dv::msgBox(QStringLiteral("No se ha podido liberar la empresa: ") + dv::cause(r.outcome()),
                   dv::MsgButtons::Ok, dv::MsgIcon::Critical, QStringLiteral("Liberacion de Empresa"));
    }
    Listar();
}

// The window is left only when runCommand reports that the register command ran; otherwise it
// stays as it was.
void FrmAbrirEmpresa::Command3_Click() {
    if (!runCommand(kCommandCompanyRegister)) return;
    unloadQuietly();
}

// Setting the flag makes Form_Unload close the main window too, which ends the program.
void FrmAbrirEmpresa::Command4_Click() {
    endProgramOnUnload_ = true;
    unloadForm();
}

// The status shown in the list is checked first, and compactCompany checks again because the list
// is only as fresh as the last Listar. Both in-use refusals show the same message. A Failed result
// shows its cause in a separate box before the general one.
void FrmAbrirEmpresa::Command5_Click() {
    const CompanyRow company = selectedCompany();
    if (!company.found) return;
    auto refuse = [] {
        dv::msgBox(kCompanyInUseText, dv::MsgButtons::Ok, dv::MsgIcon::Exclamation, kCompanyInUseTitle);
    };
    if (company.estado == QLatin1String("EN USO")) {
        refuse();
        return;
    }
    QDir::setCurrent(dv::programFolder());
    const dv::Outcome r = compactCompany(controlDatabase(), company.code);
    if (r) {
        dv::msgBox(QStringLiteral("La base de datos ha sido compactada correctamente."), dv::MsgButtons::Ok,
                   dv::MsgIcon::Information, QStringLiteral("Compactar Empresa"));
    } else if (r.is(CompactRefusal::InUse)) {
        refuse();
    } else {
        // A company that is gone needs no words of its own.
        if (r.is(CompactRefusal::Failed))
            dv::msgBox(dv::cause(r), dv::MsgButtons::Ok, dv::MsgIcon::Exclamation);
        dv::msgBox(QStringLiteral("No se ha podido compactar la base de datos."), dv::MsgButtons::Ok,
                   dv::MsgIcon::Critical, QStringLiteral("Compactar Empresa"));
    }
    Listar();
}

// Both backup buttons require a selected row but pass nothing to the command they run.
void FrmAbrirEmpresa::Command6_Click() {
    if (!selectedCompany().found) return;
    runCommand(kCommandBackupUpload);
}

void FrmAbrirEmpresa::Command7_Click() {
    if (!selectedCompany().found) return;
    runCommand(kCommandBackupDownload);
}

// Does nothing when no company is open. A plain success shows no message; each of the four
// refusals says what was saved and what state the company is left in. In every case the selection
// window, if it exists, is then unloaded quietly, so its unload does not also close the main
// window.
void FrmAbrirEmpresa::Cerrar_Empresa() {
    if (!state().companyOpen()) return;
    const CloseResult r = closeCompany(controlDatabase());
    const QString why = dv::cause(r.outcome());
    if (r.is(CloseRefusal::CopyBackFailed)) {
        dv::msgBox(
            QStringLiteral("No se han podido guardar los datos de la empresa: la copia de trabajo no se ha "
                           "podido copiar sobre su base de datos (") +
                why + QStringLiteral(").") + kRecoverHint,
            dv::MsgButtons::Ok, dv::MsgIcon::Critical, QStringLiteral("Cerrar Empresa"));
    } else if (r.is(CloseRefusal::NoSlot)) {
        dv::msgBox(
            QStringLiteral("No se ha encontrado el acceso de la empresa (") + why +
                QStringLiteral("). La empresa queda marcada EN USO y su base de datos no se ha modificado."),
            dv::MsgButtons::Ok, dv::MsgIcon::Critical, QStringLiteral("Cerrar Empresa"));
    } else if (r.is(CloseRefusal::NotFreed)) {
        dv::msgBox(
            QStringLiteral(
                "Los datos de la empresa se han guardado, pero no se ha podido liberar la empresa (") +
                why +
                QStringLiteral("). Utilice el boton de desbloqueo de la pantalla de seleccion de empresa."),
            dv::MsgButtons::Ok, dv::MsgIcon::Critical, QStringLiteral("Cerrar Empresa"));
    } else if (r.is(CloseRefusal::ControlError)) {
        dv::msgBox(
            QStringLiteral("No se ha podido cerrar la empresa (") + why + QStringLiteral(").") + kRecoverHint,
            dv::MsgButtons::Ok, dv::MsgIcon::Critical, QStringLiteral("Cerrar Empresa"));
    }
    if (FrmAbrirEmpresa* w = dv::formIfExists<FrmAbrirEmpresa>()) w->unloadQuietly();
}

}  // namespace dunvar
