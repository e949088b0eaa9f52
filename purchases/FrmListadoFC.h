#pragma once
// The list of the fiscal year's purchase invoices with their sums: from it
// the user numbers and opens a new invoice, opens one, searches by date or
// supplier, deletes one, and hands the chosen invoice to the income and
// expense entry sheet or to the serial-number register.
#include <QSqlRecord>
#include <QString>

#include "platform/Form.h"
#include "salesdocs/SalesDocuments.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;

namespace dv {
class DataControl;
}

namespace dunvar {

class FrmListadoFC : public dv::Form {
    Q_OBJECT
public:
    FrmListadoFC();

    // Public variables.
    QString Tabla;
    QString Tabla2;
    QString Nombre_Cap;        // the editor's caption before the number
    int Ultima_Seleccion = 0;  // 1-based row to return to after the editor closes
    QString Llamado_Por;

    dv::DataControl* ADO_Listado;
    QTableView* DTA_Listado;
    QLineEdit* TxtCodigo;  // hidden: the current invoice's number
    QPushButton* CmdPrincipal[9];
    QTimer* TimerRefresh;
    QLabel* Label2;
    QFrame* Shape1;

    // Commands 0 to 8 of the button column; other indexes do nothing.
    void CmdPrincipal_Click(int index);
    // True: the supplier-name search; false: the fiscal year.
    void Buscar_por_Cliente(bool Buscar);
    // The one re-listing after the editor closed.
    void TimerRefresh_Timer();
    // The current row in list-column order; empty when the list has none.
    QSqlRecord currentListRow() const;
    // The income and expense button works once the sheet's window is part of
    // the program.
    void enableHandOffs();

protected:
    void Form_Load() override;

private:
    void setList(ListFilter filter, const QString& value);
    void showCurrentNumber();
    void newInvoice();
    void openInvoice();
    void search(ListFilter filter, const QString& prompt, const QString& title, const QString& notFound);
    void deleteInvoice();
    void toIncomeExpenseBook();
    void toSerialNumbers();
};

// The menu command "Facturas de Compras" (and toolbar button 10).
void openPurchaseList();

}  // namespace dunvar
