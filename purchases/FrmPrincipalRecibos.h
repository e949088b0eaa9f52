#pragma once
// The list of receipts ("Recibos"): numbers and opens a new receipt, opens
// the current one, deletes it, re-lists, and prints the current receipt
// through the listings' print-settings window, which calls Imprimelo_Ya back.
#include "purchases/NumberedRecordWindows.h"

namespace dunvar {

class FrmPrincipalRecibos : public NumberedRecordList {
    Q_OBJECT
    // Written by the print-settings window by name.
    Q_PROPERTY(qint16 CopiasAImprimir MEMBER CopiasAImprimir)
public:
    FrmPrincipalRecibos();

    // The copies typed in the print-settings window. The sheet always holds
    // the customer's and the company's copy, so one sheet is printed.
    qint16 CopiasAImprimir = 1;

    // Prints the current receipt on the current printer.
    Q_INVOKABLE void Imprimelo_Ya();

protected:
    NumberedRecordEditor* editor() override;
    void printCurrent() override;
};

}  // namespace dunvar
