// Company schema versions through the opening protocol: a company made by an
// older program opens and is brought up to date in its working copy; one made
// by a newer program is refused and neither it nor the control rows change.
#include <QTest>
#include <memory>

#include "CompanyTestHelpers.h"
#include "platform/Database.h"
#include "shell/Companies.h"
#include "shell/ProgramState.h"
#include "shell/SchemaUpgrades.h"
#include "support/Fixtures.h"
#include "support/Sql.h"
#include "support/TestMain.h"

using namespace dunvar;
using namespace companytest;

class TestSchemaUpgrades : public QObject {
    Q_OBJECT
    std::unique_ptr<dvtest::TempProgramFolder> folder_;

    // The braces make the database handle go out of scope before closeDatabase releases the
    // connection; the result tells whether the version was written.
    static bool setFileVersion(const QString& file, int version) {
        const QString path = dv::resolvePath(file);
        bool ok = false;
        { ok = dv::setSchemaVersion(dv::database(path), version).ok(); }
        dv::closeDatabase(path);
        return ok;
    }
    // Returns -1 when schemaVersion gives no value, so a read failure cannot equal a real version.
    static int fileVersion(const QString& file) {
        const QString path = dv::resolvePath(file);
        int v = -1;
        { v = dv::schemaVersion(dv::database(path)).valueOr(-1); }
        dv::closeDatabase(path);
        return v;
    }

private slots:
    void init() {
        folder_ = std::make_unique<dvtest::TempProgramFolder>();
        QVERIFY2(folder_->ok(), qPrintable(folder_->error()));
    }
    void cleanup() {
        // Closing any company still open before the folder goes keeps a failed test from leaving
        // it open for the next one.
        closeCompany(controlDatabase());
        folder_.reset();
    }

    void newCompaniesAreMadeAtTheLatestVersion() {
        // The latest version is at least 1, so version 0 below is strictly older than anything the
        // program makes.
        QVERIFY(companySchemaVersion() >= 1);
        QCOMPARE(fileVersion(QStringLiteral("1.MDB")), companySchemaVersion());
        QCOMPARE(fileVersion(QStringLiteral("DUNVAR.MDB")), companySchemaVersion());
    }

    void olderCompanyOpensUpgradedWithItsData() {
        QVERIFY(setFileVersion(QStringLiteral("1.MDB"), 0));
        // A marker written to the file before opening and found after closing shows the upgrade
        // kept the company's own data.
        QVERIFY(putMarker(QStringLiteral("1.MDB"), QStringLiteral("datos de antes")));
        QVERIFY(succeeded(openCompany(controlDatabase(), 1)));
        QCOMPARE(dv::schemaVersion(companyDb()).valueOr(-1), companySchemaVersion());
        // After a normal close the file itself, not just the working copy, must carry the latest
        // version, so the upgrade was written back.
        QVERIFY(gave(closeCompany(controlDatabase()), Closing::Closed));
        QVERIFY(hasMarker(QStringLiteral("1.MDB"), QStringLiteral("datos de antes")));
        QCOMPARE(fileVersion(QStringLiteral("1.MDB")), companySchemaVersion());
    }

    void companyOfTheFirstVersionGainsTheStockColumnAndKeepsItsLines() {
        // A company as the first version made it: lines without STOCK_TAKEN.
        {
            const QString path = dv::resolvePath(QStringLiteral("1.MDB"));
            QSqlDatabase db = dv::database(path);
            for (const char* table : {"T_artfactVent", "T_ARTPRESUPUESTOS", "T_ARTALBARANES"})
                QVERIFY(
                    dv::sqlExec(db, QStringLiteral("ALTER TABLE %1 DROP COLUMN STOCK_TAKEN").arg(table)).ok);
            // One line row is inserted while STOCK_TAKEN is missing, so the upgrade must add the
            // column without losing it.
            QVERIFY(dv::sqlExec(db, QStringLiteral("INSERT INTO T_ARTALBARANES (COD_ART, REF, UNID, NLINEA) "
                                                   "VALUES (20240001, '100001', 3, 1)"))
                        .ok);
            // Version 1 makes openCompany run every upgrade step from the first version onward.
            QVERIFY(dv::setSchemaVersion(db, 1).ok());
        }
        dv::closeDatabase(dv::resolvePath(QStringLiteral("1.MDB")));
        QVERIFY(succeeded(openCompany(controlDatabase(), 1)));
        for (const char* table : {"T_artfactVent", "T_ARTPRESUPUESTOS", "T_ARTALBARANES"})
            QVERIFY(dv::tableColumns(companyDb(), QString::fromLatin1(table))
                        .contains(QStringLiteral("STOCK_TAKEN")));
        const auto rows =
            dvtest::rows(companyDb(), QStringLiteral("SELECT REF, UNID, STOCK_TAKEN FROM T_ARTALBARANES"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().value(0).toString(), QStringLiteral("100001"));
        QCOMPARE(rows.first().value(1).toDouble(), 3.0);
        QVERIFY(rows.first().value(2).isNull());  // stored before: it took what its kind takes
        QCOMPARE(dv::schemaVersion(companyDb()).valueOr(-1), companySchemaVersion());
    }

    // A company whose income groups count only a credit balance gains the
    // rule that counts either sign; the stock variations, split between
    // both sides, and a row the company changed keep theirs.
    void companyOfVersionThreeCountsIncomeGroupsWhateverTheirSign() {
        {
            QSqlDatabase db = dv::database(dv::resolvePath(QStringLiteral("1.MDB")));
            // Sets the 'B' groups that had 'DH' to 'H', the credit-only rule the comment above
            // describes.
            QVERIFY(dv::sqlExec(db, QStringLiteral("UPDATE T_Perdygana SET Signo = 'H' WHERE "
                                                   "substr(Indice, 1, 1) = 'B' AND Signo = 'DH'"))
                        .ok);
            // Group 790 set to 'D' stands for the row the company changed; the upgrade must leave
            // it alone.
            QVERIFY(
                dv::sqlExec(db, QStringLiteral("UPDATE T_Perdygana SET Signo = 'D' WHERE C_ASO = '790'")).ok);
            QVERIFY(dv::setSchemaVersion(db, 3).ok());
        }
        dv::closeDatabase(dv::resolvePath(QStringLiteral("1.MDB")));
        QVERIFY(succeeded(openCompany(controlDatabase(), 1)));
        auto groupsSigned = [](const QString& sign) {
            QStringList out;
            for (const auto& r : dvtest::rows(companyDb(),
                                              QStringLiteral("SELECT C_ASO FROM T_Perdygana WHERE "
                                                             "substr(Indice, 1, 1) = 'B' AND Signo "
                                                             "= ? ORDER BY C_ASO"),
                                              {sign}))
                out << r.value(0).toString();
            return out;
        };
        // After opening, 710 to 713 keep 'H', 790 keeps 'D', and 35 groups, including 705 and 779,
        // have 'DH'.
        QCOMPARE(groupsSigned(QStringLiteral("H")), (QStringList{"710", "711", "712", "713"}));
        QCOMPARE(groupsSigned(QStringLiteral("D")), QStringList{"790"});
        const QStringList either = groupsSigned(QStringLiteral("DH"));
        QCOMPARE(either.size(), 35);
        QVERIFY(either.contains(QStringLiteral("705")) && either.contains(QStringLiteral("779")));
    }

    void newerCompanyIsRefusedAndLeftUntouched() {
        // One above the latest version makes the file newer than this program knows.
        QVERIFY(setFileVersion(QStringLiteral("1.MDB"), companySchemaVersion() + 1));
        // The file's bytes and a control snapshot are taken before opening, so the refusal can be
        // shown to change neither.
        const QByteArray file = bytesOf(QStringLiteral("1.MDB"));
        const QString control = controlSnapshot();
        const OpenResult r = openCompany(controlDatabase(), 1);
        QVERIFY(r.is(OpenRefusal::SchemaRefused));
        QVERIFY(r.message().contains(QStringLiteral("versión más reciente")));
        QVERIFY(!state().companyOpen());
        QCOMPARE(controlSnapshot(), control);
        QCOMPARE(bytesOf(QStringLiteral("1.MDB")), file);
        // ESTADO stays LIBRE, so the refused open did not mark the company as taken in the control
        // rows.
        QCOMPARE(estado(1), QStringLiteral("LIBRE"));
    }
};

DV_TEST_CLASS(TestSchemaUpgrades)

#include "tst_schema_upgrades.moc"
