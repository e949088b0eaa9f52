#pragma once
// The list of one kind of sales document (invoices, budgets or delivery
// notes) for the fiscal year, with the five sums of each document; from it
// the user creates, opens, searches and deletes documents.
#include <QString>

#include "platform/Form.h"
#include "salesdocs/DocumentKinds.h"
#include "salesdocs/SalesDocuments.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;

namespace dv {
class DataControl;
}

namespace dunvar {

class FrmPrincipal : public dv::Form {
    Q_OBJECT
public:
    FrmPrincipal();

    // Public variables, set by the opening command.
    QString T_Principal;
    QString T_Articulos;
    QString Nombre_Cap;
    int Ultima_Seleccion = 0;  // 1-based row to return to after the editor closes
    QString Llamado_Por;

    // Controls.
    dv::DataControl* ADO_Listado;
    dv::DataControl* ADO_BorradoArt;
    QTableView* DTA_Listado;
    QLineEdit* TxtCodigo;  // hidden: the current document's number
    QLabel* Label2;
    QTimer* TimerRefresh;
    QPushButton* Command1;  // hidden: re-lists
    QPushButton* Command2;  // hidden: income and expense book search
    QPushButton* CmdPrincipal[9];

    // Commands 0 to 8 of the button column; other indexes do nothing.
    void CmdPrincipal_Click(int index);
    void Command1_Click();
    // The hidden search of the income and expense book for the current document.
    void Command2_Click();
    void Refrescar_Listado();
    void Buscar_por_Cliente(bool Buscar);
    void Actualizar_Datos();
    // The re-list tick after the editor closed.
    void TimerRefresh_Timer();

    // The kind the list shows (its two tables), nullptr when they name none.
    const DocumentKind* kind() const;

protected:
    void Form_Load() override;

private:
    void setList(ListFilter filter, const QString& value);
    void newDocument();
    void modifyDocument();
    void searchByDate();
    void search(ListFilter filter, const QString& prompt, const QString& title, const QString& notFound);
    void deleteDocument();
    void showCurrentNumber();
    void addToIncomeBook();
    void printDocument();
};

// The menu command of a document kind: points the list at the kind's tables,
// lists the fiscal year and shows the list in front.
void openDocumentList(const DocumentKind& kind);

}  // namespace dunvar
