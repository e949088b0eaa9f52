#pragma once
// The list of workshop intake records ("Entradas a Taller"): numbers and
// opens a new record, opens the current one, deletes it, re-lists, and
// prints the current record on the ticket roll.
#include "purchases/NumberedRecordWindows.h"

namespace dunvar {

class FrmPrincipalEntradasTaller : public NumberedRecordList {
    Q_OBJECT
public:
    FrmPrincipalEntradasTaller();

protected:
    NumberedRecordEditor* editor() override;
    void printCurrent() override;
};

}  // namespace dunvar
