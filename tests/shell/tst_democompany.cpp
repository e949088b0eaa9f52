// The demo company a new user meets: documents of this year with their stock
// and serial numbers, and a configuration that matches the company register.
#include <QDate>
#include <QTest>

#include "platform/Database.h"
#include "platform/Files.h"
#include "shell/ConfigFile.h"
#include "shell/DemoCompany.h"
#include "shell/ProgramState.h"
#include "support/Fixtures.h"
#include "support/Sql.h"
#include "support/TestMain.h"

namespace {

QSqlDatabase company() {
    return dv::database(dv::resolvePath(QStringLiteral("1.MDB")));
}

int count(const QString& sql, const QVariantList& params = {}) {
    return dvtest::scalar(company(), sql, params).toInt();
}

double number(const QString& sql, const QVariantList& params = {}) {
    return dvtest::scalar(company(), sql, params).toDouble();
}

}  // namespace

class TestDemoCompany : public QObject {
    Q_OBJECT
private slots:
    void firstRunShowsDocumentsOfThisYear() {
        dvtest::TempProgramFolder folder;
        QVERIFY2(folder.ok(), qPrintable(folder.error()));
        const double stockBefore = number("SELECT STK_ART FROM T_Almacen WHERE COD_ART = '100001'");
        const dv::Outcome filled = dunvar::fillDemoCompany(folder.path());
        QVERIFY2(filled, qPrintable(filled.message()));

        const int year = QDate::currentDate().year();
        const QString thisYear = QStringLiteral("%1-%").arg(year);
        QCOMPARE(count("SELECT COUNT(*) FROM T_FactVentas WHERE FECHA LIKE ? AND COD_FACTV / 10000 = ?",
                       {thisYear, year}),
                 3);
        QCOMPARE(count("SELECT COUNT(*) FROM T_PRESUPUESTOS WHERE FECHA LIKE ?", {thisYear}), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM T_ALBARANES WHERE FECHA LIKE ?", {thisYear}), 1);
        // Every document has lines, and the invoices more than one VAT rate.
        for (const char* pair : {"T_FactVentas/T_artfactVent", "T_PRESUPUESTOS/T_ARTPRESUPUESTOS",
                                 "T_ALBARANES/T_ARTALBARANES"}) {
            const QStringList t = QString::fromLatin1(pair).split(QLatin1Char('/'));
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1 h WHERE NOT EXISTS "
                                          "(SELECT 1 FROM %2 l WHERE l.COD_ART = h.COD_FACTV)")
                               .arg(t.at(0), t.at(1))),
                     0);
        }
        QVERIFY(count("SELECT COUNT(DISTINCT IVA) FROM T_artfactVent") >= 2);
        // The surcharge lines belong to the customer under the surcharge.
        QVERIFY(count("SELECT COUNT(*) FROM T_artfactVent WHERE REQ > 0") > 0);
        QCOMPARE(count("SELECT COUNT(*) FROM T_artfactVent l JOIN T_FactVentas h ON h.COD_FACTV = l.COD_ART "
                       "JOIN T_Clientes c ON c.COD_CLI = h.CLIENTE WHERE (l.REQ > 0) <> (c.RE <> 0)"),
                 0);
        // The first invoice, by hand: 600 + 120 + 45 at 21 % and 2 x 1 at 10 %.
        QCOMPARE(number("SELECT ROUND(SUM(UNID * PREUNID * (1 + IVA / 100.0)), 2) FROM T_artfactVent "
                        "WHERE COD_ART = ?",
                        {year * 10000 + 1}),
                 927.85);
        // The laptop sold on the invoice left stock; the two in the budget did not.
        QCOMPARE(number("SELECT STK_ART FROM T_Almacen WHERE COD_ART = '100001'"), stockBefore - 1);
        // Each line records what it took, so that deleting it gives back just that.
        QCOMPARE(count("SELECT COUNT(*) FROM T_artfactVent WHERE STOCK_TAKEN IS NULL OR "
                       "STOCK_TAKEN <> CASE WHEN REF <> '' THEN UNID ELSE 0 END"),
                 0);
        QCOMPARE(number("SELECT SUM(STOCK_TAKEN) FROM T_ARTPRESUPUESTOS"), 0.0);
        // Sold serial numbers point at the line of their article; others are in stock.
        QCOMPARE(count("SELECT COUNT(*) FROM T_NSerie s JOIN T_artfactVent l ON l.ID = s.IDPER_NS "
                       "AND l.COD_ART = s.CPER_NS AND l.REF = s.REF_NS WHERE s.FBAJA_NS IS NOT NULL"),
                 3);
        QVERIFY(count("SELECT COUNT(*) FROM T_NSerie WHERE FBAJA_NS IS NULL") >= 2);

        // Stock and warranty control on, and the company's identity as the register has it.
        dunvar::ProgramState s;
        QCOMPARE(dunvar::loadConfig(s, folder.file("1.CFG")), 43);
        QVERIFY(s.stockControlOn());
        QCOMPARE(s.ControlGarantia, QStringLiteral("1"));
        const auto reg =
            dvtest::rows(dv::databaseForLink(QStringLiteral("Empresas.udl")),
                         QStringLiteral("SELECT DNI, DIRECCION FROM T_Empresas WHERE COD_EMP = 1"));
        QCOMPARE(reg.size(), 1);
        QCOMPARE(s.CIF, reg.first().value(0).toString());
        QCOMPARE(s.Direccion, reg.first().value(1).toString());

        // Run again, nothing doubles.
        QVERIFY(dunvar::fillDemoCompany(folder.path()));
        QCOMPARE(count("SELECT COUNT(*) FROM T_FactVentas"), 3);
        QCOMPARE(number("SELECT STK_ART FROM T_Almacen WHERE COD_ART = '100001'"), stockBefore - 1);
    }

    // A register or company that cannot be read is a failure that says so,
    // never a first run that quietly shows no documents.
    void unreadableDatabasesAreReported_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("table");
        QTest::newRow("company register") << "Empresas.mdb"
                                          << "T_Empresas";
        QTest::newRow("company documents") << "1.MDB"
                                           << "T_ALBARANES";
    }
    void unreadableDatabasesAreReported() {
        QFETCH(QString, file);
        QFETCH(QString, table);
        dvtest::TempProgramFolder folder;
        QVERIFY2(folder.ok(), qPrintable(folder.error()));
        const QString path = dv::resolveIn(folder.path(), file);
        QVERIFY(
            dv::sqlExec(dv::database(path), QStringLiteral("ALTER TABLE %1 RENAME TO T_Apartada").arg(table))
                .ok);
        dv::closeDatabase(path);
        const dv::Outcome filled = dunvar::fillDemoCompany(folder.path());
        QVERIFY(!filled);
        QVERIFY2(filled.message().startsWith(QStringLiteral("No se puede")), qPrintable(filled.message()));
        QVERIFY(!filled.detail().isEmpty());
        QCOMPARE(count("SELECT COUNT(*) FROM T_FactVentas"), 0);
    }
};

DV_TEST_CLASS(TestDemoCompany)
#include "tst_democompany.moc"
