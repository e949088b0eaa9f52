#pragma once
// The list of the fiscal year's purchase invoices with their sums: from it
// the user numbers and opens a new invoice, opens one, searches by date or
// supplier, deletes one, and hands the chosen invoice to the income and
// expense entry sheet or to the serial-number register.
#include <QString>

#include "windowparts/DocumentList.h"

class QFrame;

namespace dunvar {

class FrmListadoFC : public DocumentList {
    Q_OBJECT
public:
    FrmListadoFC();

    // Public variables.
    QString Tabla;
    QString Tabla2;

    QFrame* Shape1;

    // The income and expense button works once the sheet's window is part of
    // the program.
    void enableHandOffs();

protected:
    void Form_Load() override;
    void listCommand(int index) override;
    void setList(ListFilter filter, const QString& value) override;
    void listFiscalYear() override;

private:
    void newInvoice();
    void openInvoice();
    void deleteInvoice();
    void toIncomeExpenseBook();
    void toSerialNumbers();
};

// The menu command "Facturas de Compras" (and toolbar button 10).
void openPurchaseList();

}  // namespace dunvar
