/*
 * Runs the edit window shared by the party tables: the constructor binds eleven grid columns and
 * one text box per setup label to the table's columns, and the command buttons reach doNew,
 * doSave, doSearch and doDelete. New lists the table by code, asks for the next code and fills the
 * boxes through the virtual fillNew. Save checks the name and the code, lets a subclass adjust the
 * row through beforeStore, and hands the row's store and the account to storeParty. Delete and
 * code changes are refused while stored documents name the code, and saves or deletes that touch
 * accounts make an open chart list again.
 */
#include "masterdata/PartyWindow.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>

#include "masterdata/FrmCuentas.h"
#include "platform/DataControl.h"
#include "platform/DataEntry.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "shell/Configuracion.h"
#include "shell/ProgramState.h"

namespace dunvar {

// The ten labels and lengths pair by index with the first ten columns bound in the constructor, so
// the tenth box, " Número Cuenta", is bound to CUENTA.
void PartyWindow::Setup::usePersonBoxes() {
    labels = {QStringLiteral(" Código"),   QStringLiteral(" Apellidos y Nombre"),
              QStringLiteral(" DNI/CIF"),  QStringLiteral(" Dirección"),
              QStringLiteral(" C.P."),     QStringLiteral(" Población (Provincia)"),
              QStringLiteral(" Teléfono"), QStringLiteral(" Tef. Móvil"),
              QStringLiteral(" Fax"),      QStringLiteral(" Número Cuenta")};
    maxLengths = {5, 35, 9, 45, 5, 40, 12, 12, 12, 9};
}

namespace {
const QString kDataTitle = QStringLiteral("Error en entrada de datos");

// A rule the typed data breaks: an information box under the data-entry title.
void refuse(const QString& text) {
    dv::msgBox(text, dv::MsgButtons::Ok, dv::MsgIcon::Information, kDataTitle);
}

// A rule that could not read or write: the user is told and nothing is stored.
void tellFailure(const dv::Outcome& o) {
    // Unlike refuse, shows the whole outcome text, its parts joined by line breaks, with a
    // critical icon.
    dv::msgBox(dv::fullText(o, QStringLiteral("\n")), dv::MsgButtons::Ok, dv::MsgIcon::Critical, kDataTitle);
}
}  // namespace

// Tabla starts as the table's own name; the opener may set it again before the window loads.
PartyWindow::PartyWindow(const PartyTable& table, const Setup& setup, QWidget* parent)
    : RecordWindow(setup.formName, setup.caption, parent),
      Tabla(table.table),
      party_(table),
      searchTitle_(setup.searchTitle) {
    setTitleLabel(setup.title);
    setDataPanelCaption(setup.panelCaption);
    createDataControl(
        QStringLiteral("ADO_Clientes"), QStringLiteral("DTA_Clientes"), setup.gridCaption,
        [] { return companyDb(); }, table.table);
    setGridColumns({{table.keyColumn, QStringLiteral("Codigo")},
                    {QStringLiteral("NOMBRE"), QStringLiteral("Apellidos y Nombre")},
                    {QStringLiteral("DNI"), QStringLiteral("NIF/CIF")},
                    {QStringLiteral("DOMICILIO"), QStringLiteral("Direccion")},
                    {QStringLiteral("CP"), QStringLiteral("C.P.")},
                    {QStringLiteral("POBLACION"), QStringLiteral("Poblacion y Provincia")},
                    {QStringLiteral("TELE1"), QStringLiteral("TLF")},
                    {QStringLiteral("TELE2"), QStringLiteral("Movil")},
                    {QStringLiteral("FAX"), QStringLiteral("FAX")},
                    {QStringLiteral("RE"), QStringLiteral("RE")},
                    {QStringLiteral("CUENTA"), QStringLiteral("Cuenta")}});
    // RE holds a number; any nonzero value shows as "Si" and zero or an empty cell as "No".
    setGridFormatter(QStringLiteral("RE"), [](const QVariant& v) {
        return v.toInt() != 0 ? QStringLiteral("Si") : QStringLiteral("No");
    });

    const QStringList columns = {table.keyColumn,          QStringLiteral("NOMBRE"),
                                 QStringLiteral("DNI"),    QStringLiteral("DOMICILIO"),
                                 QStringLiteral("CP"),     QStringLiteral("POBLACION"),
                                 QStringLiteral("TELE1"),  QStringLiteral("TELE2"),
                                 QStringLiteral("FAX"),    QStringLiteral("CUENTA"),
                                 QStringLiteral("CTA_DOT")};
    // Only as many boxes as labels are made, so CTA_DOT gets a box only when a setup gives eleven
    // labels; a missing length comes out of value() as 0.
    for (int i = 0; i < setup.labels.size(); ++i) {
        addTextBox(QStringLiteral("TxtCliente_%1").arg(i), columns.at(i), setup.labels.at(i),
                   setup.maxLengths.value(i));
    }
    // The code goes into its whole-number column as a number.
    setBoxConversion(textBox(0), {}, [](const QString& t) {
        // A code that reads as a whole number once trimmed, such as " 12 ", is stored as 12; text
        // such as "12a" is kept as typed.
        bool ok = false;
        const int v = t.trimmed().toInt(&ok);
        return ok ? QVariant(v) : QVariant(t);
    });
    check_ = addCheckBox(QStringLiteral("Check1"), QStringLiteral("RE"), QStringLiteral("Acogido al RE"));

    addCommandArray(QStringLiteral("CmdCliente"), setup.tips);
    setFirstEditBox(textBox(1));

    // Enter walks the boxes; from the fax box (and the account box, which has
    // no box after it) it goes on to the save button.
    QList<QWidget*> chain;
    for (int i = 0; i <= 8; ++i) chain << textBox(i);
    chain << commandButton(2);
    dv::setEnterChain(chain);
    dv::setEnterChain({textBox(9), commandButton(2)});
    // Enter in the DNI box first runs completeNif; it returns false on a badly formed number.
    dv::onEnter(textBox(2), [this] { return completeNif(); });
}

QSqlDatabase PartyWindow::db() const {
    return companyDb();
}

QString PartyWindow::listTable() const {
    // Only the window's own table can be listed, whatever a caller set.
    return dv::knownName(Tabla, {party_.table}).value_or(party_.table);
}

void PartyWindow::Form_Load() {
    RecordWindow::Form_Load();
    // The base load runs first; the grid then lists the table alphabetically by name.
    list(QStringLiteral("select * from %1 order by NOMBRE").arg(listTable()));
}

QString PartyWindow::proposedAccount(int code) const {
    // A table without an account base proposes no account; otherwise the account is built from the
    // base and the code.
    return party_.accountBase ? partyAccount(party_.accountBase, code) : QString();
}

void PartyWindow::fillNew(int code) {
    textBox(9)->setText(proposedAccount(code));
    // A subclass overriding this replaces both steps: the proposed account and the cleared RE box.
    check_->setChecked(false);
}

bool PartyWindow::startNew() {
    // Listing by code and moving to the last row leaves the grid on the highest code before the
    // new row is added.
    list(QStringLiteral("select * from %1 order by %2").arg(listTable(), party_.keyColumn));
    if (dataControl()->recordCount() > 0) dataControl()->moveLast();
    const auto code = nextPartyCode(db(), party_);
    if (!code) {
        // Running out of codes is a rule the user is told plainly; any other failure is a read or
        // write the database could not do.
        if (code.is(PartyFailure::CodesUsedUp))
            refuse(code.message());
        else
            tellFailure(code.outcome());
        return false;
    }
    // Editing begins only once a code exists, so a failed request leaves the grid browsing.
    beginEditing(true);
    textBox(0)->setText(QString::number(*code));
    fillNew(*code);
    textBox(1)->setFocus(Qt::OtherFocusReason);
    return true;
}

void PartyWindow::doNew() {
    // The result only matters to callers of startNew; the command ignores it.
    startNew();
}

bool PartyWindow::checkCode(int* code) {
    bool ok = false;
    const int typed = boxText(0).trimmed().toInt(&ok);
    // The code must be a whole number from 1 to kHighestPartyCode; "0", "-3" or an empty box are
    // refused.
    if (!ok || typed < 1 || typed > kHighestPartyCode) {
        refuse(QStringLiteral("El código debe ser un número entero entre 1 y %1.").arg(kHighestPartyCode));
        return false;
    }
    const bool adding = dataControl()->isNewRow();
    // A new row has no stored code; an existing one passes the code it was read with.
    const std::optional<int> stored =
        adding ? std::nullopt : std::optional<int>(dataControl()->field(party_.keyColumn).toInt());
    const auto inUse = partyCodeInUse(db(), party_, typed, stored);
    if (!inUse) {
        tellFailure(inUse.outcome());
        return false;
    }
    if (*inUse) {
        refuse(QStringLiteral("Ya existe un %1 con el código %2.").arg(party_.noun).arg(typed));
        return false;
    }
    // The document checks run only when the code changes: stored 7 and typed 7 skips them; stored
    // 7 and typed 9 checks documents naming 7, then documents naming 9; a new row checks only the
    // typed code.
    if (!stored || *stored != typed) {
        // Documents keep naming a code after its party is gone; a code they
        // name is never handed to another party, and a party they name keeps
        // its code.
        if (stored) {
            const auto naming = documentsNaming(db(), party_, *stored);
            if (!naming) {
                tellFailure(naming.outcome());
                return false;
            }
            if (*naming > 0) {
                refuse(QStringLiteral(
                           "No se puede cambiar el código: hay documentos guardados que nombran al %1 %2.")
                           .arg(party_.noun)
                           .arg(*stored));
                return false;
            }
        }
        const auto namingTyped = documentsNaming(db(), party_, typed);
        if (!namingTyped) {
            tellFailure(namingTyped.outcome());
            return false;
        }
        if (*namingTyped > 0) {
            refuse(QStringLiteral("Hay documentos guardados con el código %1 de otro %2: elija otro código.")
                       .arg(typed)
                       .arg(party_.noun));
            return false;
        }
    }
    *code = typed;
    return true;
}

void PartyWindow::doSave() {
    // The name box is checked before the code, so a nameless row never reaches the database
    // checks.
    if (boxText(1).isEmpty()) {
        refuse(QStringLiteral("Debes introducir almenos el nombre del cliente"));
        return;
    }
    int code = 0;
    if (!checkCode(&code)) return;
    // Runs after the code has passed every check and before anything is stored.
    beforeStore(code);

    // The row's own store runs inside storeParty, given as a callback, together with the account
    // and name from the boxes.
    const auto step = storeParty(db(), party_, boxText(9), boxText(1), [this] { return storeRow(); });
    if (!step) {
        if (step.is(PartyFailure::RowNotStored)) return;  // the row's store has told the user
        dv::msgBox(QStringLiteral("No se han podido grabar los datos: ") + dv::cause(step.outcome()),
                   dv::MsgButtons::Ok, dv::MsgIcon::Critical, kDataTitle);
        // A step that was not committed may leave the grid out of step with the table, so it is
        // listed again at the same row and put back to browsing.
        if (step.is(PartyFailure::NotCommitted)) {
            relistAt(dataControl()->currentRow());
            showBrowseState();
        }
        return;
    }
    // The chart refuses an account without code, as it refuses it when typed
    // there; the party itself is stored all the same.
    if (*step == AccountStep::Refused) refuse(QStringLiteral("Debes introducir todos los datos"));
    showBrowseState();
    // Only tables with accounts touch the chart.
    if (party_.accountBase != 0) chartChanged();
}

void PartyWindow::doSearch() {
    const QString text =
        askSearchText(QStringLiteral("Introduce el nombre o parte del nombre a buscar"), searchTitle_);
    // The typed text is bound as a parameter between two wildcards, so "gar" lists every name
    // containing "gar"; an empty text lists every row.
    list(QStringLiteral("select * from %1 where NOMBRE like ? order by NOMBRE").arg(listTable()),
         {QLatin1Char('%') + text + QLatin1Char('%')});
}

void PartyWindow::doDelete() {
    if (refuseEmptyDelete()) return;
    // The code and the account are read from the current row, not from the boxes.
    const int code = dataControl()->field(party_.keyColumn).toInt();
    const auto naming = documentsNaming(db(), party_, code);
    if (!naming) {
        tellFailure(naming.outcome());
        return;
    }
    const int documents = *naming;
    // The documents are counted before the confirmation, so the user is never asked to confirm a
    // delete that would be refused.
    if (documents > 0) {
        dv::msgBox(
            documents == 1
                ? QStringLiteral("No se puede borrar este %1: hay 1 documento guardado que lo nombra.")
                      .arg(party_.noun)
                : QStringLiteral("No se puede borrar este %1: hay %2 documentos guardados que lo nombran.")
                      .arg(party_.noun)
                      .arg(documents),
            dv::MsgButtons::Ok, dv::MsgIcon::Exclamation, QStringLiteral("Error en Borrado"));
        return;
    }
    if (!askDelete()) return;
    // The row is kept so the list can be shown again at the same position after the delete.
    const int row = dataControl()->currentRow();
    const dv::Outcome deleted =
        deleteParty(db(), party_, code, dataControl()->field(QStringLiteral("CUENTA")).toString());
    if (!deleted) {
        dv::msgBox(dv::cause(deleted), dv::MsgButtons::Ok, dv::MsgIcon::None,
                   QStringLiteral("Se ha producido un error:"));
        return;
    }
    relistAt(row);
    if (party_.accountBase != 0) chartChanged();
}

bool PartyWindow::completeNif() {
    QLineEdit* box = textBox(2);
    const QString text = box->text();
    // Only an eight-character entry is completed; any other length, with or without a letter,
    // passes untouched.
    if (text.size() != 8) return true;
    bool digits = true;
    // The check against 128 keeps out digits of other scripts that isDigit accepts.
    for (QChar c : text) digits = digits && c.isDigit() && c.unicode() < 128;
    if (!digits) {
        dv::msgBox(QStringLiteral("No es un formato de DNI correcto"), dv::MsgButtons::Ok,
                   dv::MsgIcon::Exclamation, QStringLiteral("AVISO"));
        return false;
    }
    // The letter comes from the number modulo 23: "12345678" gives 12345678 % 23 = 14, and
    // Letra_NIF(14) is appended.
    box->setText(text + Letra_NIF(int(text.toLongLong() % 23)));
    return true;
}

void PartyWindow::chartChanged() {
    // The chart shows the accounts of the parties: an open chart that is only
    // being browsed lists them anew; one being edited is left to its user.
    if (auto* chart = dv::formIfExists<FrmCuentas>(); chart && chart->isLoaded() && !chart->isEditing())
        chart->relist();
}

}  // namespace dunvar
