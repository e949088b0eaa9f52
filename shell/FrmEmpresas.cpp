#include "shell/FrmEmpresas.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

#include "platform/DataControl.h"
#include "platform/Database.h"
#include "platform/DatabaseFiles.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "shell/Commands.h"
#include "shell/Companies.h"

namespace dunvar {

namespace {
const QString kDataTitle = QStringLiteral("Error en entrada de datos");
constexpr int kHighestCompanyCode = 32767;

void refuse(const QString& text) {
    dv::msgBox(text, dv::MsgButtons::Ok, dv::MsgIcon::Information, kDataTitle);
}

// The selection window comes back whenever the register closes, by its
// button or by the window's close box, so the user is never left without a
// window.
void showCompanySelection() {
    runCommand(QStringLiteral("Inicio"));
}

std::optional<int> wholeNumber(const QString& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}
}  // namespace

QString companyDatabaseFile(int code) {
    return QString::number(code) + QStringLiteral(".MDB");
}
QString companyConfigFile(int code) {
    return QString::number(code) + QStringLiteral(".CFG");
}

QStringList existingCompanyFiles(int code) {
    QStringList found;
    for (const QString& name : {companyDatabaseFile(code), companyConfigFile(code)}) {
        const QString path = dv::resolvePath(name);
        if (QFileInfo::exists(path)) found << QFileInfo(path).fileName();
    }
    return found;
}

dv::Result<int> nextCompanyCode(QSqlDatabase control) {
    // A failed read must not pass for an empty register: code 1 would be
    // offered again.
    const auto v =
        dv::sqlValue(control, QStringLiteral("SELECT MAX(CAST(COD_EMP AS INTEGER)) FROM T_Empresas"));
    if (!v) return v.outcome();
    int code = (*v && !(*v)->isNull()) ? qMax(0, (*v)->toInt()) + 1 : 1;
    while (code <= kHighestCompanyCode && !existingCompanyFiles(code).isEmpty()) ++code;
    if (code > kHighestCompanyCode)
        return dv::Outcome::failure(QStringLiteral("No quedan códigos libres para más empresas."));
    return code;
}

dv::Outcome createCompanyFiles(int code) {
    const QString db = dv::resolvePath(companyDatabaseFile(code));
    const QString cfg = dv::resolvePath(companyConfigFile(code));
    if (QFileInfo::exists(db) || QFileInfo::exists(cfg))
        return dv::Outcome::failure(QStringLiteral("los ficheros ya existen"));
    // The template is never opened by the program, but make sure no
    // connection holds it while it is copied.
    dv::closeDatabase(dv::resolvePath(QStringLiteral("DUNVAR.MDB")));
    // A template that is no company database would give a company that
    // every window fails on.
    if (const dv::Outcome sound = isCompanyDatabase(dv::resolvePath(QStringLiteral("DUNVAR.MDB"))); !sound)
        return dv::Outcome::failure(
            QStringLiteral("la plantilla DUNVAR.MDB no es una base de datos de empresa valida (") +
            sound.message() + QLatin1Char(')'));
    // A journal left under the new company's name by a deleted company of
    // the same code is cleared, never played into the new file.
    if (dv::Outcome copied =
            dv::copyDatabaseFile(dv::resolvePath(QStringLiteral("DUNVAR.MDB")), db, isCompanyDatabase);
        !copied)
        return copied;
    if (dv::Outcome copied = dv::safeCopyFile(dv::resolvePath(QStringLiteral("CONFIG.CFG")), cfg); !copied) {
        dv::removeDatabaseFile(db);
        return copied;
    }
    return {};
}

dv::Outcome deleteCompanyFiles(int code) {
    QStringList failed;
    for (const QString& name : {companyDatabaseFile(code), companyConfigFile(code)}) {
        const QString path = dv::resolvePath(name);
        dv::closeDatabase(path);
        if (QFileInfo::exists(path) && !QFile::remove(path)) failed << QFileInfo(path).fileName();
        if (name == companyDatabaseFile(code) && !dv::removeDatabaseCompanions(path))
            failed << QFileInfo(path).fileName() + QStringLiteral("-journal");
    }
    if (!failed.isEmpty()) return dv::Outcome::failure(failed.join(QStringLiteral(", ")));
    return {};
}

FrmEmpresas::FrmEmpresas() : RecordWindow(QStringLiteral("FrmEmpresas"), QStringLiteral("Area de Empresas")) {
    setTopLevel(true);
    setDataPanelCaption(QStringLiteral("Datos de la Empresa"));
    createDataControl(QStringLiteral("ADO_Empresas"), QStringLiteral("DTA_Empresas"), QString(),
                      controlDatabase, QStringLiteral("T_Empresas"));
    setGridColumns({{QStringLiteral("COD_EMP"), QStringLiteral("Codigo")},
                    {QStringLiteral("NOMBRE_EMP"), QStringLiteral("Denominacion")},
                    {QStringLiteral("DNI"), QStringLiteral("NIF/CIF")},
                    {QStringLiteral("DIRECCION"), QStringLiteral("Direccion")},
                    {QStringLiteral("CP"), QStringLiteral("C.P.")},
                    {QStringLiteral("POBLACION"), QStringLiteral("Poblacion")}});

    const QString array = QStringLiteral("TxtCliente");
    addTextBox(array + QStringLiteral("_0"), QStringLiteral("COD_EMP"), QStringLiteral("Codigo"), 5);
    addTextBox(array + QStringLiteral("_1"), QStringLiteral("NOMBRE_EMP"), QStringLiteral("Razon Social"),
               50);
    addTextBox(array + QStringLiteral("_2"), QStringLiteral("DNI"), QStringLiteral("NIF/CIF"), 9);
    addTextBox(array + QStringLiteral("_3"), QStringLiteral("DIRECCION"), QStringLiteral("Direccion"), 45);
    addTextBox(array + QStringLiteral("_4"), QStringLiteral("CP"), QStringLiteral("C.P."), 5);
    addTextBox(array + QStringLiteral("_5"), QStringLiteral("POBLACION"),
               QStringLiteral("Poblacion (Provincia)"), 40);
    addTextBox(array + QStringLiteral("_6"), QStringLiteral("ESTADO"), QStringLiteral("Estado"), 6);
    addTextBox(array + QStringLiteral("_7"), QStringLiteral("DECIMALES"), QStringLiteral("Nº de Decimales"),
               2);
    auto asNumber = [](const QString& t) {
        const auto v = wholeNumber(t);
        return v ? QVariant(*v) : QVariant(t);
    };
    setBoxConversion(textBox(0), {}, asNumber);
    setBoxConversion(textBox(7), {}, asNumber);
    setFirstEditBox(textBox(1));

    addCommandArray(
        QStringLiteral("CmdCliente"),
        {QStringLiteral("Agregar una empresa nueva"), QStringLiteral("Modificar una empresa existente"),
         QStringLiteral("Grabar datos, cuando estamos introduciendo una empresa"),
         QStringLiteral("Buscar una o varias empresas, por su nombre"), QStringLiteral("Borrar una empresa"),
         QStringLiteral("Cancelar al introducir o modificar una empresa"),
         QStringLiteral("Cerrar esta ventana")});
}

void FrmEmpresas::Form_Load() {
    RecordWindow::Form_Load();
    newRecord_ = false;
    list(QStringLiteral("select * from T_EMPRESAS order by COD_EMP"));
}

void FrmEmpresas::doNew() {
    list(QStringLiteral("select * from T_EMPRESAS order by COD_EMP"));
    if (dataControl()->recordCount() > 0) dataControl()->moveLast();
    const auto code = nextCompanyCode(controlDatabase());
    if (!code) {
        refuse(dv::fullText(code.outcome()));
        return;
    }
    beginEditing(true);
    textBox(0)->setText(QString::number(*code));
    textBox(6)->setText(QStringLiteral("LIBRE"));
    // The state belongs to the opening and closing of the company.
    textBox(6)->setReadOnly(true);
    textBox(1)->setFocus(Qt::OtherFocusReason);
    newRecord_ = true;
}

void FrmEmpresas::doModify() {
    if (dataControl()->recordCount() == 0) return;
    beginEditing(false);
    // A saved company keeps its code: its files are named by it.
    textBox(0)->setReadOnly(true);
    textBox(6)->setReadOnly(true);
    newRecord_ = false;
}

void FrmEmpresas::doSave() {
    if (boxText(1).isEmpty() || boxText(7).isEmpty()) {
        refuse(QStringLiteral("Debes introducir almenos el nombre de la empresa y el numero de decimales"));
        return;
    }
    const auto decimals = wholeNumber(boxText(7));
    if (!decimals || *decimals < 0) {
        refuse(QStringLiteral("El número de decimales debe ser un número entero."));
        return;
    }
    if (!newRecord_) {
        if (!storeRow()) return;
        showBrowseState();
        return;
    }
    const auto code = wholeNumber(boxText(0));
    if (!code || *code < 1 || *code > kHighestCompanyCode) {
        refuse(QStringLiteral("El código debe ser un número entero entre 1 y %1.").arg(kHighestCompanyCode));
        return;
    }
    // No company's files are ever written over: a code that has a company or
    // files already is refused.
    const auto taken = dv::sqlValue(
        controlDatabase(), QStringLiteral("SELECT COUNT(*) FROM T_Empresas WHERE COD_EMP = ?"), {*code});
    if (!taken) {
        refuse(dv::fullText(taken.outcome()));
        return;
    }
    if (*taken && (*taken)->toInt() > 0) {
        refuse(QStringLiteral("Ya existe una empresa con el código %1.").arg(*code));
        return;
    }
    const QStringList files = existingCompanyFiles(*code);
    if (!files.isEmpty()) {
        refuse(
            QStringLiteral("Ya hay ficheros de una empresa con el código %1 en la carpeta del programa (%2): "
                           "elija otro código.")
                .arg(*code)
                .arg(files.join(QStringLiteral(", "))));
        return;
    }
    if (const dv::Outcome created = createCompanyFiles(*code); !created) {
        dv::msgBox(QStringLiteral("No se han podido crear los ficheros de la empresa: ") + created.message(),
                   dv::MsgButtons::Ok, dv::MsgIcon::Critical, kDataTitle);
        return;
    }
    if (!storeRow()) {
        deleteCompanyFiles(*code);
        return;
    }
    newRecord_ = false;
    showBrowseState();
}

void FrmEmpresas::beforeRowStored() {
    // The state is the opening's and closing's: a modified company keeps the
    // state it has now, which another copy of the program may have changed
    // since the list was read.
    if (newRecord_) return;
    const CompanyRow now =
        readCompany(controlDatabase(), dataControl()->field(QStringLiteral("COD_EMP")).toInt());
    if (now.found) dataControl()->setField(QStringLiteral("ESTADO"), now.estado);
}

void FrmEmpresas::doSearch() {
    const QString text = askSearchText(QStringLiteral("Introduce el nombre o parte del nombre a buscar"),
                                       QStringLiteral("Busqueda de EMPRESAS"));
    list(QStringLiteral("select * from T_empresas where NOMBRE_emp like ? order by NOMBRE_emp"),
         {QLatin1Char('%') + text + QLatin1Char('%')});
}

void FrmEmpresas::doDelete() {
    if (refuseEmptyDelete()) return;
    const int code = dataControl()->field(QStringLiteral("COD_EMP")).toInt();
    const QString inUse = QStringLiteral("La empresa esta en uso: no se puede borrar mientras este abierta.");
    auto refuseInUse = [&] {
        dv::msgBox(inUse, dv::MsgButtons::Ok, dv::MsgIcon::Exclamation, QStringLiteral("Error en Borrado"));
    };
    // Deleting the files of a company someone is working on would lose what
    // its working copy holds.
    if (readCompany(controlDatabase(), code).estado == QLatin1String("EN USO")) {
        refuseInUse();
        return;
    }
    if (!askDelete()) return;
    bool accepted = true;
    const QString word = dv::inputBox(
        QStringLiteral(
            "Debido a que esto es una operacion muy peligrosa y perdera todos los datos de esta empresa "
            "escriba VALIDAR (en mayusculas) y acepte"),
        QStringLiteral("Atencion"), QString(), &accepted);
    if (!accepted || word != kConfirmWord) return;

    // One statement tests the state and deletes, so that a copy of the
    // program opening the company meanwhile either wins or finds it gone.
    const dv::SqlResult r = dv::sqlExec(
        controlDatabase(),
        QStringLiteral("DELETE FROM T_Empresas WHERE COD_EMP = ? AND ESTADO IS NOT 'EN USO'"), {code});
    if (!r.ok) {
        dv::msgBox(r.error, dv::MsgButtons::Ok, dv::MsgIcon::None,
                   QStringLiteral("Se ha producido un error:"));
        return;
    }
    if (r.rowsAffected == 0) {
        refuseInUse();
        relistAt(dataControl()->currentRow());
        return;
    }
    if (const dv::Outcome deleted = deleteCompanyFiles(code); !deleted) {
        dv::msgBox(QStringLiteral("La empresa se ha borrado, pero no se han podido borrar sus ficheros: ") +
                       deleted.message(),
                   dv::MsgButtons::Ok, dv::MsgIcon::Exclamation, QStringLiteral("Error en Borrado"));
    }
    relistAt(0);
}

void FrmEmpresas::Form_Unload() {
    RecordWindow::Form_Unload();
    showCompanySelection();
}

void registerCompanyRegisterCommands() {
    registerCommand(QStringLiteral("AbrirFrmEmpresas"), [] { dv::form<FrmEmpresas>()->showAndActivate(); });
}

}  // namespace dunvar
