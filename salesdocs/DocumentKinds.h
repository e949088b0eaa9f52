#pragma once
// The three kinds of sales document and the texts each one carries: its two
// tables, the captions of its list and of its editor, and its caller word.
// Every table name that reaches SQL text comes from this fixed list.
#include <QList>
#include <QString>

namespace dunvar {

struct DocumentKind {
    QString menuName;             // main-window menu item that opens its list
    QString headerTable;          // T_Principal
    QString lineTable;            // T_Articulos
    QString editorCaptionPrefix;  // Nombre_Cap
    QString listCaption;
    QString listTitle;    // Label2 of the list
    QString callerWord;   // Llamado_Por of the list
    QString editorTitle;  // Label7 of the editor
    bool isInvoice() const;
    // Invoices and delivery notes take stock for their lines; a budget only quotes.
    bool movesStock() const;
};

const DocumentKind& invoiceKind();
const DocumentKind& budgetKind();
const DocumentKind& deliveryNoteKind();
const QList<DocumentKind>& documentKinds();

// The kind whose header table this is, compared without regard to case (the
// database does not tell "T_FACTVENTAS" from "T_FactVentas"); nullptr for any
// other name.
const DocumentKind* kindForHeaderTable(const QString& headerTable);
// The kind for a header and line table pair; nullptr unless both belong to
// the same kind.
const DocumentKind* kindForTables(const QString& headerTable, const QString& lineTable);

// The editor's title for a header table, decided by exact comparison: an
// invoice and a budget are recognised by their exact names, anything else is
// titled as a delivery note.
QString editorTitleFor(const QString& headerTable);

}  // namespace dunvar
