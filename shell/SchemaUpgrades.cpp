#include "shell/SchemaUpgrades.h"

#include "platform/Database.h"
#include "shell/ProgramFolder.h"

namespace dunvar {

// HOW TO ADD A STEP (a new column, a changed column, data to move):
//  1. Put the column in its CREATE TABLE in data/company/*.sql as well, so that
//     a new company gets it from the schema.
//  2. Append one entry at the END of the list below, with the next version
//     number, a few words saying what it does, and the function that does it.
//     Use dv::addColumn for a new column: it does nothing where the column is
//     already there or the table does not exist yet (the schema then creates it
//     whole), so a step runs safely on every older company. A step that moves
//     data must likewise do nothing where its table does not exist yet: the
//     steps run before the schema.
//  3. Never edit, reorder or remove a step once it is in main: companies out
//     there carry its version number.
// The steps and then the schema run in one unit when a company opens; a step
// that fails rolls the whole upgrade back and the company is not opened.
// New tables and indexes need no step: the schema creates what is missing.
const std::vector<dv::SchemaStep>& companySchemaSteps() {
    static const std::vector<dv::SchemaStep> steps = {
        // The schema as it stood when versions came in: nothing to do beyond
        // the schema itself, which adds whatever tables and indexes are missing.
        {1, QStringLiteral("version inicial"), [](QSqlDatabase) { return dv::Outcome(); }},
        // Each document line keeps what it took from stock, so that deleting or
        // converting documents gives back and takes exactly once. Lines stored
        // before hold NULL: they took what their kind takes.
        {2, QStringLiteral("existencias por linea"),
         [](QSqlDatabase db) {
             for (const char* table : {"T_artfactVent", "T_ARTPRESUPUESTOS", "T_ARTALBARANES"}) {
                 const auto o = dv::addColumn(db, QString::fromLatin1(table), QStringLiteral("STOCK_TAKEN"),
                                              QStringLiteral("REAL"));
                 if (!o) return o;
             }
             return dv::Outcome();
         }},
        // Ticket lines keep what they took from stock as well, so that a
        // deleted ticket gives back exactly what it took. Lines stored before
        // (and the bar's) hold NULL: they took their units.
        {3, QStringLiteral("existencias por linea de ticket"),
         [](QSqlDatabase db) {
             return dv::addColumn(db, QStringLiteral("T_ARTTICK"), QStringLiteral("STOCK_TAKEN"),
                                  QStringLiteral("REAL"));
         }},
        // The income groups of the profit and loss account count whatever the
        // sign of their balance, as the expense groups do, so that a refund
        // posted to the debit of a sales group lowers the year's result. Only
        // the rows as shipped change; a layout row the company altered stays.
        {4, QStringLiteral("ingresos con saldo deudor en perdidas y ganancias"),
         [](QSqlDatabase db) {
             if (!dv::tableExists(db, QStringLiteral("T_Perdygana"))) return dv::Outcome();
             const auto r = dv::sqlExec(
                 db, QStringLiteral(
                         "UPDATE T_Perdygana SET Signo = 'DH' WHERE Signo = 'H' AND substr(Indice, 1, 1) = 'B' AND C_ASO IN "
                         "('700', '701', '702', '703', '704', '705', '730', '731', '732', '733', '737', '740', "
                         "'741', '751', '752', '753', '754', '755', '759', '760', '761', '762', '763', '765', "
                         "'766', '768', '769', '770', '771', '772', '773', '774', '775', '778', '779', '790')"));
             return r.ok ? dv::Outcome() : dv::Outcome::failure(r.error);
         }},
    };
    return steps;
}

int companySchemaVersion() {
    return dv::latestVersion(companySchemaSteps());
}

QString companySchemaVersionSql() {
    return QStringLiteral("PRAGMA user_version = %1;\n").arg(companySchemaVersion());
}

dv::Outcome upgradeCompanySchema(QSqlDatabase db) {
    const dv::SchemaTexts texts{
        QStringLiteral("La empresa se ha guardado con una versión más reciente del programa y no se puede "
                       "abrir con esta. Actualice el programa para abrirla; la empresa no se ha modificado."),
        QStringLiteral("No se pudo actualizar la empresa a esta versión del programa (%1). "
                       "La empresa no se ha modificado."),
        QStringLiteral("No se pudo actualizar la empresa a esta versión del programa. "
                       "La empresa no se ha modificado."),
    };
    return dv::upgradeSchema(db, companySchemaSteps(), companySchemaSql(), texts);
}

}  // namespace dunvar
