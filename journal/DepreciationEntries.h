#pragma once
// The year's depreciation posted from the fixed-asset register
// (T_BINVERSION) into the fiscal year's journal on 31 December: for each
// expense account (C_Dot) one entry of its own, crediting each asset's
// accumulated-depreciation account (C_Amort) with the year's amount
// (V_Amort) as the register stores it and debiting the expense account with
// their sum. An asset whose last depreciation falls in a later year than its
// end of depreciation is past its plan and left out, as is an amount of 0.
// Everything is written in one unit: a failure leaves the year as it was.
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include "platform/Money.h"
#include "platform/Outcome.h"

namespace dunvar {

inline const QString kDepreciationDescription = QStringLiteral("Amortizaciones");

// The entries of the year that already hold depreciation lines of its
// 31 December.
dv::Result<QList<int>> depreciationEntries(QSqlDatabase db, const QString& journalTable);

struct DepreciationPosting {
    QList<int> entries;  // one per expense account, in account order
    int lines = 0;       // counter-lines included
    int assets = 0;      // assets posted
    int pastEnd = 0;     // assets left out, past their plan
    dv::Money total;     // debited to the expense accounts
    QList<int> replacedEntries;
};

// Refuses, writing nothing: a year whose table is missing; assets without
// an account, a date or an amount the entries need, or with a negative
// amount (listed by name); accounts the chart lacks (listed); and a year that
// holds depreciation lines of its 31 December already, unless
// `replaceExisting`, which takes those lines out first.
dv::Result<DepreciationPosting> postDepreciation(QSqlDatabase db, const QString& journalTable,
                                                 bool replaceExisting = false);

QString describeDepreciation(const DepreciationPosting& posting, int year);

}  // namespace dunvar
