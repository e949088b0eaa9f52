#pragma once
// What the document editor hands to other windows: the current invoice line
// to the serial-number register (and the line's serial numbers shown beside
// the lines), and the document's entry to the journal's posting sheet.
namespace dunvar {

class FrmAgregar;

// Connects the editor's serial-number button, its hidden posting button and
// its line-key box.
void installEditorHandOffs(FrmAgregar* editor);

// The serial-number button: the register opened to assign a unit to the
// current invoice line. Other documents are refused.
void assignSerialToCurrentLine(FrmAgregar* editor);
// Lists the current invoice line's serial numbers in the editor's grid
// (warranty control on, invoices only).
void Mostrar_Numeros_Serie(FrmAgregar* editor);
// The posting button: the posting sheet shown and filled with the
// document's entry.
void postDocumentToJournal(FrmAgregar* editor);

}  // namespace dunvar
