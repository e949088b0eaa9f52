#pragma once
// The version of a company database's tables and the steps that bring an
// older company to it (the list lives in SchemaUpgrades.cpp).
#include <QSqlDatabase>
#include <QString>
#include <vector>

#include "platform/Outcome.h"
#include "platform/SchemaVersion.h"

namespace dunvar {

// Every upgrade step of a company database, by rising version.
const std::vector<dv::SchemaStep>& companySchemaSteps();
// The version a company made or upgraded by this program has.
int companySchemaVersion();
// The statement that marks a new company database as being at that version
// (run after the shipped schema when a company file is created).
QString companySchemaVersionSql();

// Brings the open company database to companySchemaVersion() in one unit: the
// steps it lacks, then the shipped schema. A company made by a newer program is
// refused and left as it was; so is one whose upgrade fails.
dv::Outcome upgradeCompanySchema(QSqlDatabase db);

}  // namespace dunvar
