#pragma once
// The reference the program is measured against: the same statement run on a
// plain SQLite connection to the benchmark company, every value of every row
// read.
#include <sqlite3.h>

#include <QString>
#include <QVariantList>

#include "salesdocs/SalesDocuments.h"

namespace bench {

sqlite3* bareDb();
// Runs the statement to its end; the number of rows, -1 when it did not prepare.
// Binds the values in order as the program's layer binds them (text, real,
// otherwise a whole number).
void bareBind(sqlite3_stmt* statement, const QVariantList& params);
int bareRun(const QString& sql, const QVariantList& params = {});
inline int bareRun(const dunvar::BoundQuery& q) { return bareRun(q.sql, q.params); }

}  // namespace bench
