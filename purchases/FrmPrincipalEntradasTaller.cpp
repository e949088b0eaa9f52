/*
 * Defines the workshop-intake list as a NumberedRecordList over workshopTable() with eleven
 * columns. It supplies the FrmEntradasTaller form as its editor and prints a ticket for the
 * current record.
 */
#include "purchases/FrmPrincipalEntradasTaller.h"

#include "purchases/FrmEntradasTaller.h"
#include "purchases/WorkshopIntake.h"

namespace dunvar {

FrmPrincipalEntradasTaller::FrmPrincipalEntradasTaller()
    : NumberedRecordList(QStringLiteral("FrmPrincipalEntradasTaller"), QStringLiteral("Entradas a Taller"),
                         QStringLiteral("ENTRADAS A TALLER"), workshopTable(),
                         {{"COD_ENT", "Rep. Nº"},
                          {"FECHA_ENT", "Fecha"},
                          {"NOMBRE_ENT", "Cliente"},
                          {"TEL_ENT", "Telef."},
                          {"TIPO_ENT", "Tipo"},
                          {"MOD_ENT", "Modelo"},
                          {"NS_ENT", "Num.Serie"},
                          {"AVERIA_ENT", "Averia"},
                          {"OBSER_ENT", "Observaciones"},
                          {"REPAR_ENT", "Reparaciones"},
                          {"TOTAL_ENT", "Total"}}) {}

NumberedRecordEditor* FrmPrincipalEntradasTaller::editor() {
    return dv::form<FrmEntradasTaller>();
}

// The ticket is printed from the record the list currently points at.
void FrmPrincipalEntradasTaller::printCurrent() {
    printWorkshopTicket(currentRecord());
}

}  // namespace dunvar
