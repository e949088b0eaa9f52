/*
 * Runs the company register over T_Empresas of the control database: the constructor lays out the
 * grid, eight bound text boxes and a seven-button command array, and the do* handlers carry out
 * each command. newRecord_ is the state they share: doNew sets it, doModify, Form_Load and a
 * successful doSave clear it, and doSave and beforeRowStored read it to pick between storing an
 * edited row and creating a new company. A new company is checked, then its files are created,
 * then its row is stored, and the files are removed again if the store fails. Deleting needs a
 * permission check, a confirmation and the typed confirm word, then reports by the kind of
 * outcome.
 */
#include "shell/FrmEmpresas.h"

#include <QLineEdit>

#include "platform/DataControl.h"
#include "platform/Dialogs.h"
#include "shell/Commands.h"
#include "shell/Companies.h"
#include "shell/CompanyRegister.h"

namespace dunvar {

namespace {
const QString kDataTitle = QStringLiteral("Error en entrada de datos");

// Shows an information box with only Ok under the data-entry title; it returns nothing, so each
// caller returns right after it.
void refuse(const QString& text) {
    dv::msgBox(text, dv::MsgButtons::Ok, dv::MsgIcon::Information, kDataTitle);
}

// The selection window comes back whenever the register closes, by its
// button or by the window's close box, so the user is never left without a
// window.
void showCompanySelection() {
    runCommand(QStringLiteral("Inicio"));
}

// Surrounding spaces are trimmed first: " 12 " gives 12, while "12a", "1.5" and "" give nullopt; a
// sign is accepted, so "-3" gives -3 and callers check the range themselves.
std::optional<int> wholeNumber(const QString& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}
}  // namespace

FrmEmpresas::FrmEmpresas() : RecordWindow(QStringLiteral("FrmEmpresas"), QStringLiteral("Area de Empresas")) {
    setTopLevel(true);
    setDataPanelCaption(QStringLiteral("Datos de la Empresa"));
    // The data control reads T_Empresas through controlDatabase, the same database that the code
    // checks, reads and deletes below use.
    createDataControl(QStringLiteral("ADO_Empresas"), QStringLiteral("DTA_Empresas"), QString(),
                      controlDatabase, QStringLiteral("T_Empresas"));
    setGridColumns({{QStringLiteral("COD_EMP"), QStringLiteral("Codigo")},
                    {QStringLiteral("NOMBRE_EMP"), QStringLiteral("Denominacion")},
                    {QStringLiteral("DNI"), QStringLiteral("NIF/CIF")},
                    {QStringLiteral("DIRECCION"), QStringLiteral("Direccion")},
                    {QStringLiteral("CP"), QStringLiteral("C.P.")},
                    {QStringLiteral("POBLACION"), QStringLiteral("Poblacion")}});

    // The boxes are TxtCliente_0 to TxtCliente_7; the code below refers to them by position: 0
    // code, 1 name, 6 state, 7 decimals.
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
    // Text that parses as a whole number becomes an int value, anything else stays text: "7" gives
    // 7, "x" stays "x", which doSave later refuses for the decimals.
    auto asNumber = [](const QString& t) {
        const auto v = wholeNumber(t);
        return v ? QVariant(*v) : QVariant(t);
    };
    setBoxConversion(textBox(0), {}, asNumber);
    setBoxConversion(textBox(7), {}, asNumber);
    setFirstEditBox(textBox(1));

    // The seven descriptions follow CmdCliente_Click's indexes, 0 new through 6 close.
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

// All companies are listed and the last one made current; moveLast is skipped on an empty list. If
// no next code can be had, editing never starts and newRecord_ keeps its value.
void FrmEmpresas::doNew() {
    list(QStringLiteral("select * from T_EMPRESAS order by COD_EMP"));
    if (dataControl()->recordCount() > 0) dataControl()->moveLast();
    const auto code = nextCompanyCode(controlDatabase());
    if (!code) {
        refuse(dv::fullText(code.outcome()));
        return;
    }
    // Editing starts as a new record, then the proposed code and the state LIBRE are written;
    // doSave checks whatever code the box holds when saving.
    beginEditing(true);
    textBox(0)->setText(QString::number(*code));
    textBox(6)->setText(QStringLiteral("LIBRE"));
    // The state belongs to the opening and closing of the company.
    textBox(6)->setReadOnly(true);
    textBox(1)->setFocus(Qt::OtherFocusReason);
    // Set only after editing has really begun, so a refused doNew does not turn the next save into
    // a creation.
    newRecord_ = true;
}

// An empty list has no row to modify, so nothing changes.
void FrmEmpresas::doModify() {
    if (dataControl()->recordCount() == 0) return;
    beginEditing(false);
    // A saved company keeps its code: its files are named by it.
    textBox(0)->setReadOnly(true);
    textBox(6)->setReadOnly(true);
    newRecord_ = false;
}

// Checks run in order: name and decimals present, then decimals a whole number of at least 0, so
// "2" passes while "-1" and "1.5" get the same refusal.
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
    // An edited company is only stored; if the store fails the window stays in editing with
    // newRecord_ still false.
    if (!newRecord_) {
        if (!storeRow()) return;
        showBrowseState();
        return;
    }
    // For a new company the order is check the code, create its files, store the row, so no row is
    // stored without files.
    const auto code = wholeNumber(boxText(0));
    if (!code) {
        refuse(badCompanyCodeText());
        return;
    }
    // No company's files are ever written over: a code that has a company or
    // files already is refused.
    if (const dv::Outcome free = checkNewCompanyCode(controlDatabase(), *code); !free) {
        refuse(dv::fullText(free));
        return;
    }
    if (const dv::Outcome created = createCompanyFiles(*code); !created) {
        dv::msgBox(QStringLiteral("No se han podido crear los ficheros de la empresa: ") + created.message(),
                   dv::MsgButtons::Ok, dv::MsgIcon::Critical, kDataTitle);
        return;
    }
    // A failed store removes the files just created, leaving the code free for another try.
    if (!storeRow()) {
        deleteCompanyFiles(*code);
        return;
    }
    newRecord_ = false;
    showBrowseState();
}

// Runs just before a row is stored; only an edited company rereads its row by COD_EMP and copies
// the present ESTADO over the value the list read.
void FrmEmpresas::beforeRowStored() {
    // The state is the opening's and closing's: a modified company keeps the
    // state it has now, which another copy of the program may have changed
    // since the list was read.
    if (newRecord_) return;
    // A row that cannot be read keeps the state the list read; the store
    // that follows goes to the same database and reports its own failure.
    const auto now = readCompany(controlDatabase(), dataControl()->field(QStringLiteral("COD_EMP")).toInt());
    if (now && now->found) dataControl()->setField(QStringLiteral("ESTADO"), now->estado);
}

// The typed text is wrapped as a bound LIKE pattern: "Gar" becomes "%Gar%", matching names that
// contain it, and the result is ordered by name.
void FrmEmpresas::doSearch() {
    const QString text = askSearchText(QStringLiteral("Introduce el nombre o parte del nombre a buscar"),
                                       QStringLiteral("Busqueda de EMPRESAS"));
    list(QStringLiteral("select * from T_empresas where NOMBRE_emp like ? order by NOMBRE_emp"),
         {QLatin1Char('%') + text + QLatin1Char('%')});
}

// Steps in order: refuse on an empty list, ask the database whether the company may go, ask for
// confirmation, demand the confirm word, then delete.
void FrmEmpresas::doDelete() {
    if (refuseEmptyDelete()) return;
    const int code = dataControl()->field(QStringLiteral("COD_EMP")).toInt();
    auto refuseInUse = [](const dv::Outcome& inUse) {
        dv::msgBox(inUse.message(), dv::MsgButtons::Ok, dv::MsgIcon::Exclamation,
                   QStringLiteral("Error en Borrado"));
    };
    if (const dv::Outcome may = mayDeleteCompany(controlDatabase(), code); !may) {
        refuseInUse(may);
        return;
    }
    if (!askDelete()) return;
    bool accepted = true;
    const QString word = dv::inputBox(
        QStringLiteral(
            "Debido a que esto es una operacion muy peligrosa y perdera todos los datos de esta empresa "
            "escriba VALIDAR (en mayusculas) y acepte"),
        QStringLiteral("Atencion"), QString(), &accepted);
    // The comparison is case-sensitive and exact, so "validar", " VALIDAR" or a cancelled box all
    // stop the delete.
    if (!accepted || word != kConfirmWord) return;

    // The outcome is read by kind: NotDeleted reports and keeps the list, InUse refuses and
    // relists at the current row, FilesLeft warns, and every other kind relists from the first
    // row.
    const dv::Outcome deleted = deleteCompany(controlDatabase(), code);
    if (deleted.is(CompanyDeletion::NotDeleted)) {
        dv::msgBox(deleted.message(), dv::MsgButtons::Ok, dv::MsgIcon::None,
                   QStringLiteral("Se ha producido un error:"));
        return;
    }
    if (deleted.is(CompanyDeletion::InUse)) {
        refuseInUse(deleted);
        relistAt(dataControl()->currentRow());
        return;
    }
    if (deleted.is(CompanyDeletion::FilesLeft))
        dv::msgBox(deleted.message(), dv::MsgButtons::Ok, dv::MsgIcon::Exclamation,
                   QStringLiteral("Error en Borrado"));
    relistAt(0);
}

// The base unload runs first, then the selection window is brought back.
void FrmEmpresas::Form_Unload() {
    RecordWindow::Form_Unload();
    showCompanySelection();
}

void registerCompanyRegisterCommands() {
    // Each run shows the one FrmEmpresas instance that dv::form gives, and activates it.
    registerCommand(QStringLiteral("AbrirFrmEmpresas"), [] { dv::form<FrmEmpresas>()->showAndActivate(); });
}

}  // namespace dunvar
