#pragma once
// The list of one kind of sales document (invoices, budgets or delivery
// notes) for the fiscal year, with the five sums of each document; from it
// the user creates, opens, searches and deletes documents.
#include <QString>

#include "salesdocs/DocumentKinds.h"
#include "windowparts/DocumentList.h"

class QPushButton;

namespace dv {
class DataControl;
}

namespace dunvar {

class FrmPrincipal : public DocumentList {
    Q_OBJECT
public:
    FrmPrincipal();

    // Public variables, set by the opening command.
    QString T_Principal;
    QString T_Articulos;

    // Controls.
    dv::DataControl* ADO_BorradoArt;
    QPushButton* Command1;  // hidden: re-lists
    QPushButton* Command2;  // hidden: income and expense book search

    void Command1_Click();
    // The hidden search of the income and expense book for the current document.
    void Command2_Click();
    void Refrescar_Listado();
    void Actualizar_Datos();

    // The kind the list shows (its two tables), nullptr when they name none.
    const DocumentKind* kind() const;

protected:
    void Form_Load() override;
    void listCommand(int index) override;
    void setList(ListFilter filter, const QString& value) override;
    void listFiscalYear() override { Actualizar_Datos(); }

private:
    void newDocument();
    void modifyDocument();
    void deleteDocument();
    void addToIncomeBook();
    void printDocument();
};

// The menu command of a document kind: points the list at the kind's tables,
// lists the fiscal year and shows the list in front.
void openDocumentList(const DocumentKind& kind);

}  // namespace dunvar
