// The money rules written in SQL give, on the same stored values, what
// dv::Money gives: the unit form, the cents of a line, and the three ways
// amounts are added up (sum then round, round each line then sum, exact).
#include <QSqlDatabase>
#include <QTest>

#include "platform/Database.h"
#include "platform/Money.h"
#include "platform/MoneySql.h"
#include "support/Sql.h"
#include "support/TestMain.h"

using dv::Money;

Q_DECLARE_METATYPE(QList<double>)

class TestMoneySql : public QObject {
    Q_OBJECT
    QSqlDatabase db_;

    // One value through an SQL form: `form` is given the column name.
    QVariant one(QString (*form)(const QString&), double value) {
        return dvtest::scalar(
            db_, QStringLiteral("SELECT %1 FROM (SELECT ? AS x)").arg(form(QStringLiteral("x"))), {value});
    }
    // A sum over stored lines (NaN stands for an empty amount).
    QVariant over(const QList<double>& lines, const QString& aggregate) {
        if (!dvtest::exec(db_, QStringLiteral("DELETE FROM lines"))) return {};
        for (double l : lines)
            if (!dvtest::exec(db_, QStringLiteral("INSERT INTO lines (x) VALUES (?)"),
                              {std::isnan(l) ? QVariant() : QVariant(l)}))
                return {};
        return dvtest::scalar(db_, QStringLiteral("SELECT %1 FROM lines").arg(aggregate));
    }

private slots:
    void initTestCase() {
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("money_sql"));
        db_.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(db_.open());
        QVERIFY(dvtest::exec(db_, QStringLiteral("CREATE TABLE lines (x REAL)")));
    }
    void cleanupTestCase() {
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("money_sql"));
    }

    void singleAmount_data() {
        QTest::addColumn<double>("value");
        for (double v : {0.0,        1.0,       0.005,     -0.005,      1.005,
                         -1.005,     2.675,     0.125,     0.00005,     -0.00005,
                         0.00004999, 0.1 + 0.2, 10.075,    1234567.895, -98765.4321,
                         0.015,      1.115,     12.10 * 3, 5.5 / 1.1,   (12.10 * 2) / 1.21 * 0.21})
            QTest::addRow("%.10g", v) << v;
    }
    // A stored REAL in whole ten-thousandths and in cents, as Money takes it.
    void singleAmount() {
        QFETCH(double, value);
        const Money m = Money::fromDouble(value);
        QCOMPARE(one(dv::unitsSql, value).toLongLong(), m.units());
        QCOMPARE(Money::fromCents(one(dv::centsSql, value).toLongLong()), m.rounded(2));
    }

    void sums_data() {
        QTest::addColumn<QList<double>>("lines");
        const double empty = std::nan("");
        QTest::newRow("two half cents") << QList<double>{0.005, 0.005};
        QTest::newRow("a tenth ten times") << QList<double>(10, 0.1);
        QTest::newRow("signs") << QList<double>{12.345, -12.344, 0.0049, -0.0051};
        QTest::newRow("empty amounts") << QList<double>{1.25, empty, 2.5};
        QTest::newRow("big year") << QList<double>(2000, 1234.5678);
        QTest::newRow("ticket lines")
            << QList<double>{24.2 / 1.21, 24.2 / 1.21 * 0.21, 5.5 / 1.1, 0.5 / 1.1 * 0.1};
        QTest::newRow("no line") << QList<double>{};
    }
    void sums() {
        QFETCH(QList<double>, lines);
        double plain = 0;
        Money exact, lineCents;
        for (double l : lines) {
            if (std::isnan(l)) continue;
            plain += l;
            exact += Money::fromDouble(l);
            lineCents += Money::fromDouble(l).rounded(2);
        }
        // Sum, then round: the plain sum, rounded once where it is shown.
        const QVariant unrounded = over(lines, dv::unroundedSum(QStringLiteral("x")));
        QCOMPARE(Money::fromDoubleRounded(unrounded.toDouble()), Money::fromDoubleRounded(plain));
        QCOMPARE(Money::fromVariant(over(lines, dv::roundedSum(QStringLiteral("x")))),
                 Money::fromDoubleRounded(plain));
        // Round each line, then sum.
        QCOMPARE(Money::fromCents(over(lines, dv::centsSum(QStringLiteral("x"))).toLongLong()), lineCents);
        QCOMPARE(Money::fromVariant(over(lines, dv::centsSumAsAmount(QStringLiteral("x")))), lineCents);
        // Exact, and the same over amounts already in units.
        QCOMPARE(dv::moneyFromExactSum(over(lines, dv::exactSum(QStringLiteral("x")))), exact);
        QCOMPARE(dv::moneyFromExactSum(over(lines, dv::unitsSum(dv::unitsSql(QStringLiteral("x"))))), exact);
        // No line at all adds up to nothing, never to a failure.
        if (lines.isEmpty())
            QVERIFY(dv::moneyFromExactSum(over(lines, dv::exactSum(QStringLiteral("x")))).isZero());
    }

    // The two rules the windows keep apart, on the same two lines.
    void documentAndVatSummaryDiffer() {
        const QList<double> lines{0.005, 0.005};
        QCOMPARE(Money::fromDoubleRounded(over(lines, dv::unroundedSum(QStringLiteral("x"))).toDouble()),
                 Money::fromCents(1));
        QCOMPARE(Money::fromCents(over(lines, dv::centsSum(QStringLiteral("x"))).toLongLong()),
                 Money::fromCents(2));
    }
};

DV_TEST_CLASS(TestMoneySql)

#include "tst_money_sql.moc"
