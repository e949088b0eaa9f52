#pragma once
// What the journal tests share: a line typed straight into a year's journal
// table of the open company.
#include <QString>
#include <QTest>

#include "platform/Database.h"
#include "shell/ProgramState.h"

namespace journaltest {

inline void addLine(const QString& table, qint64 entry, const QString& date, const QString& account,
                    double debe, double haber, const QString& description) {
    const auto r = dv::sqlExec(
        dunvar::companyDb(),
        QStringLiteral(
            "INSERT INTO %1 (Asiento, Fecha, Cuenta, Descripcion, Debe, Haber) VALUES (?, ?, ?, ?, ?, ?)")
            .arg(table),
        {entry, date, account, description, debe, haber});
    QVERIFY2(r.ok, qPrintable(r.error));
}

}  // namespace journaltest
