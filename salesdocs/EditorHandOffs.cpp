/*
 * Connects three editor controls to work done outside the editor: assigning a serial number to the
 * current line, posting the document to the journal sheet, and refreshing the serial-number list
 * when the last inserted line changes. Each action reads the document number from TxtFinal[0], and
 * the line from TxtUltimo_Art_Ins where it needs one. An action stops silently when these fail to
 * parse. Every connection uses the editor as its context, so it ends with the editor. Calling
 * installEditorHandOffs twice would run each action twice.
 */
#include "salesdocs/EditorHandOffs.h"

#include <QLineEdit>
#include <QPushButton>

#include "journal/FrmAgregarLibro.h"
#include "platform/DataControl.h"
#include "platform/Dialogs.h"
#include "platform/Spanish.h"
#include "salesdocs/FrmAgregar.h"
#include "salesdocs/FrmNSerie.h"
#include "salesdocs/SalesPosting.h"
#include "salesdocs/SerialNumbers.h"
#include "shell/ProgramState.h"

namespace dunvar {

namespace {

bool warrantyControlOn() {
    // A missing or unparsable ControlGarantia setting counts as off.
    return dv::toInt16(state().ControlGarantia).value_or(0) != 0;
}

bool editingInvoice(const FrmAgregar* editor) {
    // An editor with no document kind counts as not editing an invoice.
    return editor->documentKind() && editor->documentKind()->isInvoice();
}

}  // namespace

void installEditorHandOffs(FrmAgregar* editor) {
    QObject::connect(editor->Command5, &QPushButton::clicked, editor,
                     [editor] { assignSerialToCurrentLine(editor); });
    QObject::connect(editor->Command6, &QPushButton::clicked, editor,
                     [editor] { postDocumentToJournal(editor); });
    QObject::connect(editor->TxtUltimo_Art_Ins, &QLineEdit::textChanged, editor,
                     [editor] { Mostrar_Numeros_Serie(editor); });
}

void Mostrar_Numeros_Serie(FrmAgregar* editor) {
    // Outside invoices, or with warranty control off, the serial list keeps whatever it last
    // showed.
    if (!warrantyControlOn() || !editingInvoice(editor)) return;
    const auto line = parseDocumentNumber(editor->TxtUltimo_Art_Ins->text());
    const auto number = parseDocumentNumber(editor->TxtFinal[0]->text());
    if (!line || !number) return;
    const BoundQuery q = lineSerialsQuery(*number, *line);
    editor->ADO_NSerie->setRecordSource(q.sql, q.params);
    editor->ADO_NSerie->refresh();
}

void assignSerialToCurrentLine(FrmAgregar* editor) {
    // The editor's own document decides, whatever list was opened since.
    if (!editingInvoice(editor)) {
        dv::msgBox(QStringLiteral("Solo se pueden asignar numeros de serie en facturas"), dv::MsgButtons::Ok,
                   dv::MsgIcon::Exclamation, QStringLiteral("Aviso"));
        return;
    }
    const auto line = parseDocumentNumber(editor->TxtUltimo_Art_Ins->text());
    const auto number = parseDocumentNumber(editor->TxtFinal[0]->text());
    const auto date = dv::parseDate(editor->TxtFinal[2]->text().trimmed());
    // A missing line, number or date ends here without a message, unlike the non-invoice case
    // above.
    if (!line || !number || !date) return;
    dv::form<FrmNSerie>()->openForLine(*date, *number, *line, editor->TxtArticulo[2]->text());
}

void postDocumentToJournal(FrmAgregar* editor) {
    const DocumentKind* kind = editor->documentKind();
    const auto number = parseDocumentNumber(editor->TxtFinal[0]->text());
    if (!kind || !number) return;
    // The sums as stored, not the texts the editor shows them with.
    const auto totals = documentTotals(companyDb(), *kind, *number);
    if (!totals) {
        dv::msgBox(dv::fullText(totals.outcome()), dv::MsgButtons::Ok, dv::MsgIcon::Exclamation,
                   QStringLiteral("Aviso"));
        return;
    }
    FrmAgregarLibro* sheet = dv::form<FrmAgregarLibro>();
    // The sheet is shown before its rows are filled.
    sheet->showAndActivate();
    const QList<PostingRow> rows = salesPostingRows(editor->TxtFinal[0]->text(), editor->TxtFinal[2]->text(),
                                                    editor->TxtCliente[6]->text(), *totals);
    for (int i = 0; i < rows.size(); ++i) {
        // Each row keeps its index i on the sheet. Rows without a date are skipped, so those sheet
        // rows stay as they were.
        if (!rows.at(i).fecha.isEmpty()) sheet->setRow(i, rows.at(i));
    }
}

}  // namespace dunvar
