/*
 * Runs the list and editor pair shared by the numbered registers. The list reads the table through
 * a data control in number order and mirrors the current number in TxtCodigo. It acts on that
 * number from seven buttons. Opening an editor disables the list until the editor unloads, and a
 * save re-lists and stands on the saved number. The editor fills its boxes from startNew or
 * startModify and passes every box text to storeNumberedRecord on accept. When that refuses, the
 * editor stays open with the reason.
 */
#include "purchases/NumberedRecordWindows.h"

#include <QDate>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/DataControl.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Spanish.h"
#include "shell/ProgramState.h"
#include "windowparts/ControlFactories.h"

namespace dunvar {

NumberedRecordList::NumberedRecordList(const QString& name, const QString& caption, const QString& heading,
                                       const NumberedTable& table, const QList<dv::GridColumn>& grid)
    : table_(table) {
    setObjectName(name);
    setCaption(caption);
    ADO_Listado = companyDataControl(this, QStringLiteral("ADO_Listado"));
    Label1 = windowHeading(this, QStringLiteral("Label1"), heading);

    DTA_1 = new QTableView(this);
    DTA_1->setObjectName(QStringLiteral("DTA_1"));
    dv::bindGrid(ADO_Listado, DTA_1, grid);
    // Only the amount and date columns get a formatter, so the grid shows them as the editor boxes
    // do. A column of -1 means the register has none and is skipped.
    for (int c : {table.amountColumn, table.dateColumn}) {
        if (c < 0) continue;
        // The formatter runs long after the constructor returns, so it captures the long-lived
        // table reference and copies the column index out of the loop variable.
        ADO_Listado->setColumnFormatter(table.columns.at(c), [&table = table_, c](const QVariant& v) {
            return numberedFieldText(table, c, v);
        });
    }
    DTA_1->horizontalHeader()->setDefaultSectionSize(80);
    DTA_1->horizontalHeader()->setStretchLastSection(true);
    // A double-click does what the modify button does.
    connect(DTA_1, &QTableView::doubleClicked, this, [this] { CmdPrincipal_Click(1); });

    TxtCodigo = new QLineEdit(this);
    TxtCodigo->setObjectName(QStringLiteral("TxtCodigo"));
    TxtCodigo->setReadOnly(true);
    TxtCodigo->setFixedWidth(90);
    // Column 0 is the number. A null number leaves TxtCodigo empty, which modify and delete take
    // as nothing to act on.
    connect(ADO_Listado, &dv::DataControl::currentChanged, this, [this] {
        const QVariant n = ADO_Listado->field(0);
        TxtCodigo->setText(n.isNull() ? QString() : n.toString());
    });

    auto* row = new QHBoxLayout;
    const QList<CommandButton> defs{{"Nuevo Documento", QStyle::SP_FileIcon},
                                    {"Modificar Documento", QStyle::SP_FileDialogDetailedView},
                                    {"Buscar por Fecha", QStyle::SP_FileDialogContentsView},
                                    {"Mostrar Todos", QStyle::SP_BrowserReload},
                                    {"Eliminar", QStyle::SP_TrashIcon},
                                    {"Imprimir Documento", QStyle::SP_FileDialogListView},
                                    {"Cerrar esta Ventana", QStyle::SP_DialogCloseButton}};
    // The button index is the value CmdPrincipal_Click switches on, so the order of defs fixes
    // each button's action.
    for (int i = 0; i < 7; ++i) {
        CmdPrincipal[i] = pictureButton(this, QStringLiteral("CmdPrincipal_%1").arg(i), defs[i].icon,
                                        QString::fromUtf8(defs[i].tip));
        connect(CmdPrincipal[i], &QPushButton::clicked, this, [this, i] { CmdPrincipal_Click(i); });
        row->addWidget(CmdPrincipal[i]);
    }
    // The date search has no action: its button is not offered.
    CmdPrincipal[2]->setVisible(false);
    row->addStretch(1);
    row->addWidget(TxtCodigo);

    auto* main = new QVBoxLayout(this);
    main->addWidget(Label1);
    main->addLayout(row);
    main->addWidget(DTA_1, 1);
    resize(900, 480);
}

void NumberedRecordList::Form_Load() {
    // The working folder is set to the program folder before anything is listed, so relative paths
    // resolve from there.
    QDir::setCurrent(dv::programFolder());
    Mostrar_Todos();
}

void NumberedRecordList::Mostrar_Todos() {
    // In number order, so the last row is the highest number.
    ADO_Listado->setRecordSource(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(table_.table));
    ADO_Listado->refresh();
    // Standing on the last row puts the cursor on the highest number after each re-list.
    if (ADO_Listado->recordCount() > 0) ADO_Listado->moveLast();
}

std::optional<QSqlRecord> NumberedRecordList::currentRecord() const {
    // A negative current row means there is no row, as with an empty table; callers then get
    // nothing instead of an empty record.
    if (ADO_Listado->currentRow() < 0) return std::nullopt;
    return ADO_Listado->currentRecord();
}

void NumberedRecordList::CmdPrincipal_Click(int index) {
    switch (index) {
        case 0:
            openEditor(std::nullopt);
            break;
        case 1:
            // An empty list has nothing to modify.
            if (!TxtCodigo->text().isEmpty()) openEditor(TxtCodigo->text().toLongLong());
            break;
        case 3:
            Mostrar_Todos();
            break;
        case 4:
            deleteCurrent();
            break;
        case 5:
            printCurrent();
            break;
        case 6:
            unloadForm();
            break;
        default:
            break;
    }
}

// The editor is shown first and filled after. If filling fails, its message has already been
// shown, and the editor is unloaded again while the list stays usable. Only a successful fill
// disables the list, and the editor's Form_Unload enables it again.
void NumberedRecordList::openEditor(std::optional<qint64> number) {
    NumberedRecordEditor* e = editor();
    e->showAndActivate();
    // No number means a new record, from button 0; a number opens that stored record for changes.
    const bool ready = number ? e->startModify(*number) : e->startNew();
    if (!ready) {
        e->unloadForm();
        return;
    }
    setEnabled(false);
}

void NumberedRecordList::recordSaved(qint64 number) {
    Mostrar_Todos();
    // The re-list leaves the cursor on the last row. find then moves it to the saved number, which
    // may be a new number the user typed.
    ADO_Listado->find(table_.columns.at(0), number);
}

void NumberedRecordList::deleteCurrent() {
    if (TxtCodigo->text().isEmpty()) {
        dv::msgBox(QStringLiteral("No hay nada que borrar"), dv::MsgButtons::Ok, dv::MsgIcon::Information,
                   QStringLiteral("Borrado de Registros"));
        return;
    }
    // The number comes from TxtCodigo, which mirrors column 0 of the current row.
    const qint64 number = TxtCodigo->text().toLongLong();
    if (dv::msgBox(QStringLiteral("Deseas borrar el registro numero %1?").arg(number), dv::MsgButtons::YesNo,
                   dv::MsgIcon::None, QStringLiteral("Borrado de Registro")) != dv::MsgResult::Yes)
        return;
    // The position is taken before the delete so the cursor can come back to the same place after
    // the re-list.
    const int row = ADO_Listado->currentRow();
    const dv::Outcome o = deleteNumberedRecord(companyDb(), table_, number);
    if (!o) {
        dv::msgBox(dv::fullText(o), dv::MsgButtons::Ok, dv::MsgIcon::Critical,
                   QStringLiteral("Borrado de Registro"));
        return;
    }
    Mostrar_Todos();
    // The old position is capped at the last row. Deleting index 2 of 5 rows stands on index 2,
    // the record that followed; deleting index 4 of 5 stands on index 3, the new last row.
    if (ADO_Listado->recordCount() > 0) ADO_Listado->moveTo(std::min(row, ADO_Listado->recordCount() - 1));
}

NumberedRecordEditor::NumberedRecordEditor(const NumberedTable& table, const QString& messageTitle)
    : table_(table), title_(messageTitle) {}

void NumberedRecordEditor::setBoxes(const QList<QLineEdit*>& boxes, int dateBox, int firstBox,
                                    QWidget* buttonParent) {
    // Box i is filled from column i and saved to column i, so the boxes must follow the table's
    // column order.
    boxes_ = boxes;
    dateBox_ = dateBox;
    firstBox_ = firstBox;
    CmdAceptar = pictureButton(buttonParent, QStringLiteral("CmdAceptar"), QStyle::SP_DialogSaveButton,
                               QStringLiteral("Grabar datos, cuando estamos introduciendo un cliente"),
                               QStringLiteral("Aceptar"));
    CmdCancelar = pictureButton(buttonParent, QStringLiteral("CmdCancelar"), QStyle::SP_DialogCancelButton,
                                QStringLiteral("Cancelar al introducir o modificar un cliente"),
                                QStringLiteral("Cancelar"));
    setCancelButton(CmdCancelar);
    connect(CmdAceptar, &QPushButton::clicked, this, &NumberedRecordEditor::CmdAceptar_Click);
    // Cancel unloads without storing anything, and Form_Unload then re-enables the list.
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { unloadForm(); });
}

bool NumberedRecordEditor::startNew() {
    // The number is read now, when the editor opens. It is checked for uniqueness only at save
    // time, inside storeNumberedRecord.
    const auto next = nextRecordNumber(companyDb(), table_);
    if (!next) {
        dv::msgBox(dv::fullText(next.outcome()), dv::MsgButtons::Ok, dv::MsgIcon::Critical, title_);
        return false;
    }
    // No original number makes the next save an insert.
    original_.reset();
    // Every box is emptied first, so only the number and, when there is a date box, today's date
    // start filled.
    for (QLineEdit* b : boxes_) b->clear();
    boxes_.at(0)->setText(QString::number(next.value()));
    if (dateBox_ >= 0) boxes_.at(dateBox_)->setText(dv::formatDate(QDate::currentDate()));
    boxes_.at(firstBox_)->setFocus();
    return true;
}

bool NumberedRecordEditor::startModify(qint64 number) {
    const auto read = numberedRecord(companyDb(), table_, number);
    if (!read) {
        dv::msgBox(dv::fullText(read.outcome()), dv::MsgButtons::Ok, dv::MsgIcon::Exclamation, title_);
        return false;
    }
    // The read can succeed with no row, for instance when the number was deleted after the list
    // was shown.
    const std::optional<QSqlRecord>& row = *read;
    if (!row) {
        dv::msgBox(QStringLiteral("No se encuentra %1 numero %2.").arg(table_.recordName).arg(number),
                   dv::MsgButtons::Ok, dv::MsgIcon::Exclamation, title_);
        return false;
    }
    // Keeping the stored number makes a changed number box save as a renumbering of this record,
    // not as a new one.
    original_ = number;
    for (int i = 0; i < boxes_.size(); ++i)
        boxes_.at(i)->setText(numberedFieldText(table_, i, row->value(i)));
    boxes_.at(firstBox_)->setFocus();
    return true;
}

void NumberedRecordEditor::CmdAceptar_Click() {
    QStringList texts;
    // All texts are sent untrimmed and in column order; the store does the trimming and the
    // checks.
    for (QLineEdit* box : boxes_) texts << box->text();
    const dv::Outcome saved = storeNumberedRecord(companyDb(), table_, texts, original_);
    // A refused save returns here, so the editor stays open with the boxes as typed.
    if (!saved) {
        dv::msgBox(dv::fullText(saved), dv::MsgButtons::Ok, dv::MsgIcon::Exclamation, title_);
        return;
    }
    // The number is read the same way the store read it, so the list can find the record even when
    // the user changed its number.
    const qint64 number = texts.at(0).trimmed().toLongLong();
    NumberedRecordList* list = listWindow();
    unloadForm();
    if (list) list->recordSaved(number);
}

void NumberedRecordEditor::Form_Unload() {
    // Runs on every unload, after a save or a cancel, and gives back the list that openEditor
    // disabled.
    if (NumberedRecordList* list = listWindow()) list->setEnabled(true);
}

}  // namespace dunvar
