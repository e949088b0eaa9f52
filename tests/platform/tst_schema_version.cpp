// Schema versions on a plain database: the steps a database lacks run in
// order with the base script in one unit; a newer database is refused and a
// failed step leaves it as it was. A scalar query that fails is told apart
// from one that found no row.
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include "platform/DataControl.h"
#include "platform/Database.h"
#include "platform/SchemaVersion.h"
#include "support/Sql.h"
#include "support/TestMain.h"

// Every test starts from init's version-1 database: table t holds only column n, with rows 1 and
// 2. The steps below bring it to version 3.
class TestSchemaVersion : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QSqlDatabase db_;
    QString file_;
    // The first text is the message for a database newer than the steps. The second is a template
    // filled with the failing step's name, giving "fallo en tercera".
    const dv::SchemaTexts texts_{QStringLiteral("nueva"), QStringLiteral("fallo en %1"),
                                 QStringLiteral("fallo del esquema")};
    // The index on extra can only be created once that column exists. On an old database, step 2
    // must therefore have run before the script.
    const QString script_ = QStringLiteral(
        "CREATE TABLE IF NOT EXISTS t (n INTEGER, extra REAL DEFAULT 0);\n"
        "CREATE INDEX IF NOT EXISTS t_extra ON t (extra);\n");

    // Three steps numbered 1 to 3. With failSecond set, the step numbered 3 fails, after step 2
    // has already added its column.
    std::vector<dv::SchemaStep> steps(bool failSecond = false) {
        return {
            {1, QStringLiteral("inicial"), [](QSqlDatabase) { return dv::Outcome(); }},
            {2, QStringLiteral("extra"),
             [](QSqlDatabase db) {
                 return dv::addColumn(db, QStringLiteral("t"), QStringLiteral("extra"),
                                      QStringLiteral("REAL DEFAULT 0"));
             }},
            {3, QStringLiteral("tercera"),
             [failSecond](QSqlDatabase db) {
                 if (failSecond) return dv::Outcome::failure(QStringLiteral("roto"));
                 // A data step leaves a table the script has yet to create alone.
                 if (!dv::tableExists(db, QStringLiteral("t"))) return dv::Outcome();
                 // Sets extra to twice n, so rows 1 and 2 get 2 and 4, as the dump shows.
                 return dv::sqlExec(db, QStringLiteral("UPDATE t SET extra = n * 2")).ok
                            ? dv::Outcome()
                            : dv::Outcome::failure(QStringLiteral("update"));
             }},
        };
    }
    // -1 stands for a version that could not be read.
    int version() { return dv::schemaVersion(db_).valueOr(-1); }
    // Flattens every cell of t ordered by n, then appends the version and the column list. For
    // example, rows (1,2) and (2,4) at version 3 with columns n and extra give
    // "1|2|2|4|3/n,extra".
    QString dump() {
        QString out;
        for (const auto& r : dvtest::rows(db_, QStringLiteral("SELECT * FROM t ORDER BY n")))
            for (int i = 0; i < r.count(); ++i) out += r.value(i).toString() + QLatin1Char('|');
        return out + QString::number(version()) + QLatin1Char('/') +
               dv::tableColumns(db_, QStringLiteral("t")).join(QLatin1Char(','));
    }

private slots:
    void init() {
        file_ = dir_.filePath(QStringLiteral("schema.db"));
        // Any connection kept for the file is closed before the file is deleted, so each test
        // opens a new empty file.
        dv::closeDatabase(file_);
        QFile::remove(file_);
        QFile f(file_);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        db_ = dv::database(file_);
        QVERIFY(db_.isOpen());
        // A database of the first version: the table without the later column.
        QVERIFY(dv::sqlExec(db_, QStringLiteral("CREATE TABLE t (n INTEGER)")).ok);
        QVERIFY(dv::sqlExec(db_, QStringLiteral("INSERT INTO t VALUES (1), (2)")).ok);
        // Marked as version 1, so an upgrade runs steps 2 and 3.
        QVERIFY(dv::setSchemaVersion(db_, 1).ok());
    }

    void olderDatabaseGainsTheColumnAndKeepsItsRows() {
        const auto r = dv::upgradeSchema(db_, steps(), script_, texts_);
        QVERIFY2(r.ok(), qPrintable(r.message() + r.detail()));
        QCOMPARE(dump(), QStringLiteral("1|2|2|4|3/n,extra"));
        // Opening again runs nothing more and changes nothing.
        QVERIFY(dv::upgradeSchema(db_, steps(), script_, texts_).ok());
        QCOMPARE(dump(), QStringLiteral("1|2|2|4|3/n,extra"));
    }

    void aFreshDatabaseGetsTheTableWholeFromTheScript() {
        QVERIFY(dv::sqlExec(db_, QStringLiteral("DROP TABLE t")).ok);
        // At version 0 with no table, step 3 skips its update and the script creates t with both
        // columns but no rows, hence "3/n,extra".
        QVERIFY(dv::setSchemaVersion(db_, 0).ok());
        QVERIFY(dv::upgradeSchema(db_, steps(), script_, texts_).ok());
        QCOMPARE(dump(), QStringLiteral("3/n,extra"));
    }

    void newerDatabaseIsRefusedAndLeftAsItWas() {
        // Version 4 is above the last step, 3.
        QVERIFY(dv::setSchemaVersion(db_, 4).ok());
        const QString before = dump();
        const auto r = dv::upgradeSchema(db_, steps(), script_, texts_);
        QVERIFY(!r.ok());
        QCOMPARE(r.message(), QStringLiteral("nueva"));
        QCOMPARE(dump(), before);
    }

    void failedStepRollsBackTheWholeUpgrade() {
        const QString before = dump();
        const auto r = dv::upgradeSchema(db_, steps(true), script_, texts_);
        QVERIFY(!r.ok());
        QCOMPARE(r.message(), QStringLiteral("fallo en tercera"));
        QCOMPARE(dump(), before);  // the column added by step 2 is gone too
    }

    void addColumnRefusesNamesThatAreNotPlain() {
        // A table name carrying a second statement is refused, and t survives.
        QVERIFY(!dv::addColumn(db_, QStringLiteral("t; DROP TABLE t"), QStringLiteral("x"),
                               QStringLiteral("REAL")));
        QVERIFY(dv::tableExists(db_, QStringLiteral("t")));
        // Adding a column to a table that does not exist still reports success.
        QVERIFY(dv::addColumn(db_, QStringLiteral("missing"), QStringLiteral("x"), QStringLiteral("REAL")));
    }

    void scalarFailureIsToldApartFromNoRow() {
        // The result wraps an optional: ok with no value means no row was found; not ok means the
        // query itself failed, with a message and a detail.
        const auto none = dv::sqlValue(db_, QStringLiteral("SELECT n FROM t WHERE n = 99"));
        QVERIFY(none.ok());
        QVERIFY(!none->has_value());
        const auto found = dv::sqlValue(db_, QStringLiteral("SELECT n FROM t WHERE n = ?"), {2});
        QVERIFY(found.ok());
        QCOMPARE((*found)->toInt(), 2);
        const auto failed = dv::sqlValue(db_, QStringLiteral("SELECT nothing FROM nowhere"));
        QVERIFY(!failed.ok());
        QVERIFY(!failed.message().isEmpty());
        QVERIFY(!failed.outcome().detail().isEmpty());
    }

    // Repeated reads keep their compiled statement; it must hold no lock
    // between calls, follow other writers and schema changes, and survive
    // its connection being closed.
    void keptReadsHoldNoLockAndFollowChanges() {
        // The same text with different bound values reuses one kept statement. With 1 bound, the
        // read stops at the first of the two rows.
        QCOMPARE(
            (*dv::sqlValue(db_, QStringLiteral("SELECT n FROM t WHERE n >= ? ORDER BY n"), {1}))->toInt(), 1);
        QCOMPARE(
            (*dv::sqlValue(db_, QStringLiteral("SELECT n FROM t WHERE n >= ? ORDER BY n"), {2}))->toInt(), 2);
        QVERIFY(
            !dv::sqlValue(db_, QStringLiteral("SELECT n FROM t WHERE n >= ? ORDER BY n"), {3})->has_value());
        QCOMPARE(dvtest::rows(db_, QStringLiteral("SELECT * FROM t ORDER BY n")).size(), 2);
        QCOMPARE(dvtest::rows(db_, QStringLiteral("SELECT t.* FROM t ORDER BY n")).size(), 2);
        dv::DataControl grid;
        grid.setConnection([this] { return db_; });
        grid.setRecordSource(QStringLiteral("SELECT * FROM t ORDER BY n"));
        QVERIFY(grid.refresh());
        QCOMPARE(dvtest::scalar(db_, QStringLiteral("SELECT COUNT(*) * 2 FROM t")), QVariant(4));
        {
            // Another program writes at once, without waiting: the reads above
            // (one stopped at its first row of two) left no read lock.
            QSqlDatabase other =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            other.setDatabaseName(file_);
            // A busy timeout of 0 makes BEGIN EXCLUSIVE fail at once if any earlier read had left
            // a lock.
            other.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
            QVERIFY(other.open());
            QSqlQuery w(other);
            QVERIFY2(w.exec(QStringLiteral("BEGIN EXCLUSIVE")), qPrintable(w.lastError().text()));
            QVERIFY(w.exec(QStringLiteral("INSERT INTO t VALUES (7)")));
            // Adding a column checks that the kept statements, and the grid, follow a schema
            // change made by another connection.
            QVERIFY(w.exec(QStringLiteral("ALTER TABLE t ADD COLUMN late TEXT")));
            QVERIFY(w.exec(QStringLiteral("COMMIT")));
            w.finish();
            other.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        const auto rows = dvtest::rows(db_, QStringLiteral("SELECT * FROM t ORDER BY n"));
        QCOMPARE(rows.size(), 3);
        // Two values per row, n and late: SELECT * picked up the column that the other connection
        // added.
        QCOMPARE(rows.last().count(), 2);
        QCOMPARE(dvtest::rows(db_, QStringLiteral("SELECT t.* FROM t ORDER BY n")).last().count(), 2);
        QCOMPARE(dvtest::scalar(db_, QStringLiteral("SELECT COUNT(*) * 2 FROM t")), QVariant(6));
        QCOMPARE(rows.last().value(0).toInt(), 7);
        QVERIFY(grid.refresh());
        QCOMPARE(grid.columns(), QStringList({QStringLiteral("n"), QStringLiteral("late")}));
        QCOMPARE(grid.recordCount(), 3);
        QCOMPARE(
            (*dv::sqlValue(db_, QStringLiteral("SELECT n FROM t WHERE n >= ? ORDER BY n"), {3}))->toInt(), 7);

        // Closing and reopening the connection must not leave the kept statement unusable.
        db_.close();
        QVERIFY(db_.open());
        QCOMPARE(
            (*dv::sqlValue(db_, QStringLiteral("SELECT n FROM t WHERE n >= ? ORDER BY n"), {3}))->toInt(), 7);
        dv::closeDatabase(file_);  // the shared test main fails on a connection still in use
        db_ = dv::database(file_);
        QCOMPARE(dvtest::rows(db_, QStringLiteral("SELECT * FROM t ORDER BY n")).size(), 3);
    }
};

DV_TEST_CLASS(TestSchemaVersion)

#include "tst_schema_version.moc"
