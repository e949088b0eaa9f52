#pragma once
// The reference of every measure: the same statement on a plain SQLite
// connection to the benchmark company, run to its end with every value of
// every row read.
#include <QString>
#include <QVariantList>

namespace bench {

int bareRun(const QString& sql, const QVariantList& params = {});

}  // namespace bench
