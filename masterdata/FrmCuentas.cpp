/*
 * Runs the accounts window on T_Cuentas in the company database. Lists go through listWithSums,
 * which builds the statement with accountListSql for state().AnoActual and binds a WHERE part; the
 * searches and "show all" change only that part. As a picker, a caller sets the static Llamado
 * (and Indice), shows the window, drops any edit, lists the candidates and disables the keeping
 * buttons. A double click then writes the code and description into the caller's boxes, found by
 * object name, and closes. Saving requires both boxes and refuses a code that is already taken;
 * Command1 imports a chart from the seed file.
 */
#include "masterdata/FrmCuentas.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "masterdata/Accounts.h"
#include "platform/DataControl.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Spanish.h"
#include "shell/ProgramState.h"

namespace dunvar {

// The statics live outside any instance, so a picker's caller word and row survive the window
// being unloaded; Indice starts at 0.
QString FrmCuentas::Llamado;
qint16 FrmCuentas::Indice = 0;

namespace {
const QString kSearchTitle = QStringLiteral("Busqueda de Cuentas");

// Writes into a named box of another window. A missing window or box is skipped without a message,
// so the pick still closes.
void writeBox(QWidget* window, const QString& control, const QString& text) {
    if (!window) return;
    if (auto* box = window->findChild<QLineEdit*>(control)) box->setText(text);
}
}  // namespace

FrmCuentas::FrmCuentas() : RecordWindow(QStringLiteral("FrmCuentas"), QStringLiteral("Area de Cuentas")) {
    setDataPanelCaption(QStringLiteral("Datos de la Cuenta"));
    createDataControl(
        QStringLiteral("ADO_Clientes"), QStringLiteral("DTA_Clientes"), QStringLiteral("Listado de Cuentas"),
        [] { return companyDb(); }, QStringLiteral("T_Cuentas"));
    setGridColumns({{QStringLiteral("Cod_Cuenta"), QStringLiteral("Cuenta")},
                    {QStringLiteral("Descripcion"), QStringLiteral("Descripcion")},
                    {QStringLiteral("debe"), QStringLiteral("Debe")},
                    {QStringLiteral("haber"), QStringLiteral("Haber")}});
    // A null sum shows as an empty cell, not as a formatted zero.
    auto amount = [](const QVariant& v) { return v.isNull() ? QString() : dv::formatAmount(v.toDouble()); };
    setGridFormatter(QStringLiteral("debe"), amount);
    setGridFormatter(QStringLiteral("haber"), amount);

    addTextBox(QStringLiteral("TxtCliente_0"), QStringLiteral("COD_CUENTA"), QStringLiteral("Numero Cuenta"),
               9);
    addTextBox(QStringLiteral("TxtCliente_1"), QStringLiteral("DESCRIPCION"), QStringLiteral("Descripcion"),
               50);
    setFirstEditBox(textBox(0));

    const QString newTip = QStringLiteral("Agregar un nuevo cliente");
    const QString searchTip = QStringLiteral("Buscar uno o varios clientes, por su nombre");
    const QString array = QStringLiteral("CmdCliente");
    addCommand(array, 0, RecordAction::New, newTip);
    addCommand(array, 1, RecordAction::Modify, QStringLiteral("Modificar un cliente existente"));
    addCommand(array, 2, RecordAction::Save,
               QStringLiteral("Grabar datos, cuando estamos introduciendo un cliente"));
    addCommand(array, 3, RecordAction::Search, searchTip, QStringLiteral("Buscar descripción"));
    // Index 8 is an extra command added after close. It shares the search tooltip and is handled
    // by doOther, as is index 5.
    addCommand(array, 8, RecordAction::Other, searchTip, QStringLiteral("Buscar cuenta"));
    addCommand(array, 5, RecordAction::Other, QStringLiteral("Mostrar Todos"),
               QStringLiteral("Mostrar todos"));
    addCommand(array, 4, RecordAction::Delete, QStringLiteral("Borrar un cliente"));
    addCommand(array, 6, RecordAction::Cancel,
               QStringLiteral("Cancelar al introducir o modificar un cliente"));
    addCommand(array, 7, RecordAction::Close, QStringLiteral("Cerrar esta ventana"));

    import_ = new QPushButton(QStringLiteral("Command1"), this);
    import_->setObjectName(QStringLiteral("Command1"));
    import_->setToolTip(QStringLiteral("Importar el plan contable del fichero ") + kChartSeedFile +
                        QStringLiteral(" de la carpeta del programa"));
    mainLayout()->addWidget(import_, 0, Qt::AlignLeft);
    connect(import_, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

void FrmCuentas::Form_Load() {
    RecordWindow::Form_Load();
    Listar_Cuentas();
}

void FrmCuentas::listWithSums(const QString& condition, const QVariantList& params) {
    // The journal of the fiscal year being worked on: after a change of year
    // the sums are those of the new year.
    list(accountListSql(companyDb(), state().AnoActual, condition), params);
}

void FrmCuentas::Listar_Cuentas() {
    // The default arguments give no condition and no parameters, which lists all accounts with
    // their sums for the year.
    listWithSums();
}

void FrmCuentas::Buscar_por_Descripcion() {
    const QString text =
        askSearchText(QStringLiteral("Introduce el nombre o parte del nombre a buscar"), kSearchTitle);
    // The text matches anywhere in the description, so "caja" becomes "%caja%".
    listWithSums(QStringLiteral(" WHERE T_Cuentas.DESCRIPCION LIKE ?"),
                 {QLatin1Char('%') + text + QLatin1Char('%')});
}

void FrmCuentas::Buscar_por_Cuenta() {
    const QString text =
        askSearchText(QStringLiteral("Introduce la cuenta o parte de la cuenta a buscar"), kSearchTitle);
    // The code search is anchored at the start: "57" becomes "57%", so 5700000 matches but 1570
    // does not.
    listWithSums(QStringLiteral(" WHERE T_Cuentas.COD_CUENTA LIKE ?"), {text + QLatin1Char('%')});
}

void FrmCuentas::relist() {
    // relistAt keeps the current row after the statement is run again.
    relistAt(dataControl()->currentRow());
}

void FrmCuentas::disableCommands(int upTo) {
    // Buttons 0 to upTo are disabled, inclusive, and a missing button is skipped. With 6, new
    // through cancel are disabled, leaving close (7) and search by code (8).
    for (int i = 0; i <= upTo; ++i) {
        if (QAbstractButton* b = commandButton(i)) b->setEnabled(false);
    }
}

void FrmCuentas::leaveEditing() {
    // A pick needs the grid: an account being typed in the window is dropped,
    // as the new list would drop it anyway.
    if (isEditing()) cancelEditing();
}

void FrmCuentas::pickForPostingSheet(int row, const QString& typedCode) {
    // The caller word is set before the window is shown, so the later write-back targets the
    // posting sheet row Indice.
    Llamado = QStringLiteral("agregarlibro");
    Indice = qint16(row);
    showAndActivate();
    leaveEditing();
    // This is a plain statement without sums, ordered by code. A typed "43" lists every account
    // whose code begins with 43.
    list(QStringLiteral("SELECT * FROM T_Cuentas WHERE COD_CUENTA LIKE ? ORDER BY COD_CUENTA"),
         {typedCode + QLatin1Char('%')});
    disableCommands(6);
}

void FrmCuentas::pickForJournal(const QString& callerWord, const QString& codeStart,
                                const QString& descriptionPart) {
    Llamado = callerWord;
    showAndActivate();
    leaveEditing();
    listWithSums(QStringLiteral(" WHERE T_Cuentas.COD_CUENTA LIKE ? AND T_Cuentas.DESCRIPCION LIKE ?"),
                 {codeStart + QLatin1Char('%'), QLatin1Char('%') + descriptionPart + QLatin1Char('%')});
    // The "librodiario" caller keeps cancel (6) enabled; the other journal words disable it as
    // well.
    disableCommands(callerWord == QLatin1String("librodiario") ? 5 : 6);
    // The journal's pickers leave both boxes open to the user.
    setBoxesLocked(false);
}

void FrmCuentas::doSave() {
    if (boxText(0).isEmpty() || boxText(1).isEmpty()) {
        dv::msgBox(QStringLiteral("Debes introducir todos los datos"), dv::MsgButtons::Ok,
                   dv::MsgIcon::Information, QStringLiteral("Error en entrada de datos"));
        return;
    }
    const QString code = boxText(0);
    // When an existing row is modified without changing its code, the duplicate check is skipped
    // so the row does not clash with itself. A new row or a changed code is looked up.
    const bool sameRow =
        !dataControl()->isNewRow() && dataControl()->field(QStringLiteral("COD_CUENTA")).toString() == code;
    const auto existing =
        sameRow ? dv::Result<std::optional<QVariant>>(std::optional<QVariant>())
                : dv::sqlValue(companyDb(), QStringLiteral("SELECT 1 FROM T_Cuentas WHERE COD_CUENTA = ?"),
                               {code});
    // A read failure shows the outcome's full text, joined by newlines, and saves nothing.
    if (!existing) {
        dv::msgBox(dv::fullText(existing.outcome(), QStringLiteral("\n")), dv::MsgButtons::Ok,
                   dv::MsgIcon::Critical, QStringLiteral("Error en entrada de datos"));
        return;
    }
    if (existing.value()) {
        dv::msgBox(QStringLiteral("Ya existe la cuenta %1.").arg(code), dv::MsgButtons::Ok,
                   dv::MsgIcon::Information, QStringLiteral("Error en entrada de datos"));
        return;
    }
    // If the store fails the window keeps its current state; the browse state follows only a
    // stored row.
    if (!storeRow()) return;
    showBrowseState();
}

void FrmCuentas::doSearch() {
    Buscar_por_Descripcion();
}

void FrmCuentas::doOther(int index) {
    // Only 5 (show all) and 8 (search by code) reach here; any other index does nothing.
    if (index == 5)
        Listar_Cuentas();
    else if (index == 8)
        Buscar_por_Cuenta();
}

void FrmCuentas::onGridDoubleClick() {
    // The write-back reads this window's boxes, so it must run before the unload.
    writeBack();
    unloadForm();
}

void FrmCuentas::writeBack() {
    const QString code = boxText(0);
    const QString description = boxText(1);
    // Each caller word has its own target boxes. An unknown word writes nothing, but the double
    // click still closes the window.
    if (Llamado == QLatin1String("agregarlibro")) {
        QWidget* sheet = dv::liveForm(QStringLiteral("FrmAgregarLibro"));
        // For example, with Indice 3 the targets are TxtCuenta_3 and TxtDescripcion_3 on the
        // posting sheet.
        writeBox(sheet, QStringLiteral("TxtCuenta_%1").arg(Indice), code);
        writeBox(sheet, QStringLiteral("TxtDescripcion_%1").arg(Indice), description);
    } else if (Llamado == QLatin1String("librodiario")) {
        QWidget* journal = dv::liveForm(QStringLiteral("FrmLibroDiario"));
        writeBox(journal, QStringLiteral("TxtCuenta"), code);
        writeBox(journal, QStringLiteral("TxtDescripcion"), description);
        // Focus moves to the journal's debit box, so the next typing lands there.
        if (QWidget* debit = journal ? journal->findChild<QWidget*>(QStringLiteral("TxtDebe")) : nullptr)
            debit->setFocus(Qt::OtherFocusReason);
    } else if (Llamado == QLatin1String("LibroMayor")) {
        // "LibroMayor" also targets FrmLibroDiario: the code goes to TxtCCuenta and the
        // description to a label that is made visible.
        QWidget* journal = dv::liveForm(QStringLiteral("FrmLibroDiario"));
        writeBox(journal, QStringLiteral("TxtCCuenta"), code);
        if (auto* label =
                journal ? journal->findChild<QLabel*>(QStringLiteral("LlbCuentaConsultar")) : nullptr) {
            label->setVisible(true);
            label->setText(description);
        }
    } else if (Llamado == QLatin1String("AuxiliarCIni")) {
        // The start and end of a range take only the code.
        writeBox(dv::liveForm(QStringLiteral("FrmLibroDiario")), QStringLiteral("TxtCCuenta"), code);
    } else if (Llamado == QLatin1String("AuxiliarCFin")) {
        writeBox(dv::liveForm(QStringLiteral("FrmLibroDiario")), QStringLiteral("TxtCCuentaFin"), code);
    }
}

void FrmCuentas::Command1_Click() {
    const QString path = dv::resolvePath(kChartSeedFile);
    const ChartImportResult r = importChart(companyDb(), path);
    // On failure the outcome's full text is shown and no counts are reported.
    if (!r) {
        dv::msgBox(dv::fullText(r.outcome(), QStringLiteral("\n")), dv::MsgButtons::Ok,
                   dv::MsgIcon::Exclamation);
        return;
    }
    QString text = QStringLiteral("Importación terminada: %1 cuentas grabadas, %2 líneas omitidas.")
                       .arg(r->stored)
                       .arg(r->skipped);
    // A positive stoppedAtLine means the import stopped at that line, so the stored and skipped
    // counts cover only the lines before it; zero adds no note.
    if (r->stoppedAtLine > 0)
        text += QStringLiteral(
                    "\nLa línea %1 no tiene punto entre cuenta y descripción: la importación se ha "
                    "detenido en ella.")
                    .arg(r->stoppedAtLine);
    dv::msgBox(text, dv::MsgButtons::Ok, dv::MsgIcon::Information);
}

}  // namespace dunvar
