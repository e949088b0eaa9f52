/*
 * Unit tests for three platform pieces. Money is a fixed-point amount held as integer units of
 * 1/10000, so 1,00 is 10000 units, with Spanish-format parsing, formatting, arithmetic and several
 * roundings. dv::Transaction and dv::inTransaction nest units inside one outer transaction, and a
 * failed inner unit fails the outer unless the caller accepts it. dv::Outcome and Result carry
 * success or a failure with one or two texts and an optional typed reason. TestTransactions
 * rebuilds table t in init, so each of its tests starts from an empty table.
 */
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include "platform/Database.h"
#include "platform/Money.h"
#include "platform/Transaction.h"
#include "support/Sql.h"
#include "support/TestMain.h"

using dv::Money;

namespace {
// Dereferences the parsed optional without a check, so it is only for literals the tests know are
// valid.
Money m(const char* text) {
    return *Money::parse(QString::fromUtf8(text));
}
}  // namespace

class TestMoney : public QObject {
    Q_OBJECT
private slots:
    // Units are ten-thousandths: "1.234,56" is 1234,56 × 10000 = 12345600. A dot before three
    // digits is read as grouping ("1.234" = 1234), a dot before any other count as the decimal
    // point ("12.5" = 12,5). A fifth decimal rounds half away from zero, so 0,00005 gives 1 and
    // -0,00005 gives -1. "123456789012345678" would need about 1,2·10^21 units, past qint64, so it
    // is refused.
    void parse_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("units");
        QTest::newRow("grouped") << "1.234,56" << true << qint64(12345600);
        QTest::newRow("euro") << "1.234,56 €" << true << qint64(12345600);
        QTest::newRow("small negative") << "-0,05" << true << qint64(-500);
        QTest::newRow("comma") << "12,5" << true << qint64(125000);
        QTest::newRow("dot decimal") << "12.5" << true << qint64(125000);
        QTest::newRow("dot thousands") << "1.234" << true << qint64(12340000);
        QTest::newRow("four decimals") << "0,0001" << true << qint64(1);
        QTest::newRow("fifth rounds up") << "0,00005" << true << qint64(1);
        QTest::newRow("fifth rounds down") << "0,00004" << true << qint64(0);
        QTest::newRow("negative fifth") << "-0,00005" << true << qint64(-1);
        QTest::newRow("millions") << "1.000.000,00" << true << qint64(10000000000);
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("letter") << "12a" << false << qint64(0);
        QTest::newRow("two commas") << "1,2,3" << false << qint64(0);
        QTest::newRow("huge") << "123456789012345678" << false << qint64(0);
    }
    void parse() {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, units);
        const auto v = Money::parse(text);
        QCOMPARE(v.has_value(), ok);
        if (ok) QCOMPARE(v->units(), units);
    }

    // Rounding straight from the typed digits: one rounding, never two.
    void parseRounded_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("amount");
        // Rounding from the typed digits once means "0,12495" to two places is 0,12; rounding
        // first to four places (0,1250) and then to two would give 0,13.
        QTest::newRow("cents, half up") << "0,125" << 2 << "0,13";
        QTest::newRow("cents, below half") << "0,12495" << 2 << "0,12";
        QTest::newRow("cents, negative half") << "-1,005" << 2 << "-1,01";
        QTest::newRow("cents, carry into units") << "9,995" << 2 << "10";
        QTest::newRow("whole") << "2,5" << 0 << "3";
        QTest::newRow("four, as parse") << "0,00005" << 4 << "0,0001";
        QTest::newRow("no decimals typed") << "1.234" << 2 << "1234";
    }
    void parseRounded() {
        QFETCH(QString, text);
        QFETCH(int, decimals);
        QFETCH(QString, amount);
        const auto v = Money::parse(text, decimals);
        QVERIFY(v);
        QCOMPARE(*v, *Money::parse(amount));
        // Bad text is refused the same way when a decimals count is given.
        QVERIFY(!Money::parse(QStringLiteral("12a"), decimals));
    }

    // toString groups thousands with dots and rounds half away from zero on exact units, so
    // "2,675" gives 2,68; "-0,004" rounds to zero and prints without a minus sign.
    void text_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("shown");
        QTest::newRow("grouping") << "1234567,891" << 2 << "1.234.567,89";
        QTest::newRow("half cent up") << "0,005" << 2 << "0,01";
        QTest::newRow("half cent negative") << "-0,005" << 2 << "-0,01";
        QTest::newRow("below half") << "0,0049" << 2 << "0,00";
        QTest::newRow("no minus zero") << "-0,004" << 2 << "0,00";
        QTest::newRow("2,675") << "2,675" << 2 << "2,68";
        QTest::newRow("no decimals") << "999,5" << 0 << "1.000";
        QTest::newRow("four") << "1,2345" << 4 << "1,2345";
        QTest::newRow("small negative") << "-0,05" << 2 << "-0,05";
    }
    void text() {
        QFETCH(QString, amount);
        QFETCH(int, decimals);
        QFETCH(QString, shown);
        QCOMPARE(Money::parse(amount)->toString(decimals), shown);
        // What is shown reads back as the rounded amount.
        QCOMPARE(*Money::parse(shown), Money::parse(amount)->rounded(decimals));
    }

    // toPlainText drops grouping and trailing zeros unless given decimals. "-0,00001" parses to
    // zero units, because its fifth decimal rounds away, hence "0". toCurrency always shows cents
    // and the euro sign.
    void plainAndCurrency() {
        QCOMPARE(m("1.234,50").toPlainText(), QStringLiteral("1234,5"));
        QCOMPARE(m("1.234,50").toPlainText(2), QStringLiteral("1234,50"));
        QCOMPARE(m("-0,00001").toPlainText(), QStringLiteral("0"));
        QCOMPARE(m("1.234,5").toCurrency(), QStringLiteral("1.234,50 €"));
    }

    void arithmetic() {
        // Ten cents ten times is exactly a euro, where doubles drift.
        Money sum;
        for (int i = 0; i < 10; ++i) sum += m("0,10");
        QCOMPARE(sum, m("1"));
        QVERIFY(m("0,10") + m("0,20") == m("0,30"));
        QVERIFY(m("-5") < m("0,01"));
        // Without an argument toString shows two decimals, so 10 − 12,5 prints -2,50.
        QCOMPARE((m("10") - m("12,5")).toString(), QStringLiteral("-2,50"));
        QCOMPARE(-m("3"), m("-3"));
        QCOMPARE(m("-3").abs(), m("3"));
    }

    // times multiplies by a double and rounds to the nearest unit half away from zero: 0,0001 ×
    // 0,5 is half a unit and stays 0,0001, and its negative gives -0,0001.
    void productsAndRates_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<double>("factor");
        QTest::addColumn<QString>("product");
        QTest::newRow("units") << "12,99" << 3.0 << "38,97";
        QTest::newRow("half unit") << "1,99" << 0.5 << "0,995";
        QTest::newRow("negative units") << "4,5" << -2.0 << "-9";
        QTest::newRow("exact fraction") << "33,3333" << 3.0 << "99,9999";
        QTest::newRow("rounds to 1/10000") << "0,0001" << 0.5 << "0,0001";
        QTest::newRow("negative half away") << "-0,0001" << 0.5 << "-0,0001";
    }
    void productsAndRates() {
        QFETCH(QString, amount);
        QFETCH(double, factor);
        QFETCH(QString, product);
        QCOMPARE(Money::parse(amount)->times(factor), *Money::parse(product));
    }

    // percent keeps the full four-decimal result, so 0,10 at 5,2 % is exactly 0,0052; only
    // roundedToCents brings a result to cents.
    void vat() {
        QCOMPARE(m("100").percent(21), m("21"));
        QCOMPARE(m("10,05").percent(21).roundedToCents(), m("2,11"));  // 2,1105
        QCOMPARE(m("0,10").percent(5.2), m("0,0052"));
        QCOMPARE(m("2,5").percent(10).roundedToCents(), m("0,25"));
        QCOMPARE(m("0,05").percent(10).roundedToCents(), m("0,01"));  // 0,005 up
    }

    // Exact halves go to the even neighbour: 10,5 → 10, 11,5 → 12, -2,5 → -2, 0,015 → 0,02.
    // Anything past the half, like 0,0051, rounds normally to 0,01.
    void bankers_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("even");
        QTest::newRow("0,005 to even 0") << "0,005" << 2 << "0";
        QTest::newRow("0,015 to even 0,02") << "0,015" << 2 << "0,02";
        QTest::newRow("10,5") << "10,5" << 0 << "10";
        QTest::newRow("11,5") << "11,5" << 0 << "12";
        QTest::newRow("-2,5") << "-2,5" << 0 << "-2";
        QTest::newRow("not a half") << "0,0051" << 2 << "0,01";
    }
    void bankers() {
        QFETCH(QString, amount);
        QFETCH(int, decimals);
        QFETCH(QString, even);
        QCOMPARE(Money::parse(amount)->roundedBankers(decimals), *Money::parse(even));
    }

    void doubles() {
        // REAL columns carry binary error: 1.005 is stored as 1.00499999...
        QCOMPARE(Money::fromDouble(1.005).toString(), QStringLiteral("1,01"));
        // fromDouble recovers the intended amount from binary error, so 0.1 + 0.2 equals 0,3, and
        // -2.675 shows -2,68, half away from zero.
        QCOMPARE(Money::fromDouble(0.1 + 0.2), m("0,3"));
        QCOMPARE(Money::fromDouble(-2.675).toString(), QStringLiteral("-2,68"));
        // An empty QVariant and a non-numeric string both give a zero Money rather than a failure.
        QCOMPARE(Money::fromVariant(QVariant()), Money());
        QCOMPARE(Money::fromVariant(QStringLiteral("abc")), Money());
        QCOMPARE(Money::fromVariant(12.34), m("12,34"));
        QCOMPARE(m("12,34").toDouble(), 12.34);
    }
};

// Works on table t in a file inside dir_, which lives as long as the test object; init creates the
// empty file on first use and drops and recreates t before every test.
class TestTransactions : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QSqlDatabase db_;

    // Returns -1 when the count query yields no value, so a broken table cannot pass for an empty
    // one.
    int count() {
        const auto v = dv::sqlValue(db_, QStringLiteral("SELECT COUNT(*) FROM t")).valueOr({});
        return v ? v->toInt() : -1;
    }
    // n is the primary key, so inserting a number already present fails and returns false;
    // helperTurnsFailuresIntoRollbackAndMessage relies on that.
    bool insert(int n) { return dv::sqlExec(db_, QStringLiteral("INSERT INTO t VALUES (?)"), {n}).ok; }

private slots:
    void init() {
        const QString file = dir_.filePath(QStringLiteral("units.db"));
        if (!QFile::exists(file)) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        db_ = dv::database(file);
        QVERIFY(db_.isOpen());
        QVERIFY(dv::sqlExec(db_, QStringLiteral("DROP TABLE IF EXISTS t")).ok);
        QVERIFY(dv::sqlExec(db_, QStringLiteral("CREATE TABLE t (n INTEGER PRIMARY KEY)")).ok);
    }

    // The inner unit, destroyed without a commit, undoes only row 2 and marks the outer as failed.
    // The outer commit is then refused and row 1 is rolled back as well, leaving 0.
    void innerFailureRollsBackToItsSavepointAndFailsTheOuter() {
        dv::Transaction outer(db_);
        QVERIFY(outer.active());
        QVERIFY(insert(1));
        {
            dv::Transaction inner(db_);
            QVERIFY(inner.nested());
            QVERIFY(insert(2));
        }  // not committed
        QCOMPARE(count(), 1);
        QVERIFY(outer.innerFailed());
        QVERIFY(!outer.commit());
        QCOMPARE(count(), 0);
    }

    // An explicit inner rollback followed by acceptInnerFailure lets the outer go on: rows 1 and 3
    // survive, a count of 2 and a sum of 1 + 3 = 4.
    void handledInnerFailureKeepsTheRest() {
        dv::Transaction outer(db_);
        QVERIFY(insert(1));
        {
            dv::Transaction inner(db_);
            QVERIFY(insert(2));
            inner.rollback();
        }
        outer.acceptInnerFailure();
        {
            dv::Transaction inner(db_);
            QVERIFY(insert(3));
            QVERIFY(inner.commit());
        }
        QVERIFY(outer.commit());
        QCOMPARE(count(), 2);
        QCOMPARE(dvtest::scalar(db_, QStringLiteral("SELECT SUM(n) FROM t")).toInt(), 4);
    }

    // An inner commit does not make row 1 durable; when the outer leaves scope uncommitted, the
    // row is gone with everything else.
    void outerRollbackDropsCommittedInnerUnits() {
        {
            dv::Transaction outer(db_, dv::TransactionMode::Immediate);
            QVERIFY(outer.active());
            dv::Transaction inner(db_);
            QVERIFY(insert(1));
            QVERIFY(inner.commit());
        }
        QCOMPARE(count(), 0);
    }

    // The inner lambda inserts 2 twice; the second insert hits the primary key, and its failure
    // message travels out through both levels. The whole unit is rolled back, so even row 1
    // disappears.
    void helperTurnsFailuresIntoRollbackAndMessage() {
        const auto failed = dv::inTransaction(db_, [&] {
            insert(1);
            const auto inner = dv::inTransaction(db_, [&] {
                insert(2);
                return insert(2) ? dv::Outcome::success()
                                 : dv::Outcome::failure(QStringLiteral("Linea repetida"));
            });
            return inner;
        });
        QVERIFY(!failed.ok());
        QCOMPARE(failed.message(), QStringLiteral("Linea repetida"));
        QCOMPARE(count(), 0);

        // A default Outcome counts as success, so the single insert of 5 is committed.
        QVERIFY(dv::inTransaction(db_, [&] {
                    return insert(5) ? dv::Outcome() : dv::Outcome::failure("x");
                }).ok());
        QCOMPARE(count(), 1);
        // After the units the connection is free for a fresh one.
        dv::Transaction again(db_);
        QVERIFY(again.active());
        QVERIFY(!again.nested());
    }

    void closedDatabaseGivesTheMessage() {
        // A default-constructed QSqlDatabase has no open connection, so no transaction can start
        // and the result is a failure carrying noTransactionMessage.
        const auto r = dv::inTransaction(QSqlDatabase(), [] { return dv::Outcome(); });
        QVERIFY(!r.ok());
        QCOMPARE(r.message(), dv::noTransactionMessage());
    }
};

// Callers act on why a rule refused; the words shown come from the outcome.
class TestOutcomes : public QObject {
    Q_OBJECT
    enum class Refusal { NumberInUse = 1, Missing };

private slots:
    // A typed failure answers is() and reason<> with its own reason. A plain failure, a success
    // and a successful Result<int> match no reason, while a Result built from a refusing Outcome
    // keeps its reason.
    void reasonsAreToldApart() {
        const auto inUse = dv::Outcome::failure(Refusal::NumberInUse, QStringLiteral("Numero en uso"), "7");
        QVERIFY(!inUse.ok());
        QVERIFY(inUse.is(Refusal::NumberInUse));
        QVERIFY(!inUse.is(Refusal::Missing));
        QCOMPARE(inUse.reason<Refusal>(), Refusal::NumberInUse);
        // A plain failure and a success are no refusal at all.
        QVERIFY(!dv::Outcome::failure(QStringLiteral("Disco lleno")).is(Refusal::NumberInUse));
        QVERIFY(!dv::Outcome().is(Refusal::NumberInUse));
        const dv::Result<int> refused = dv::Outcome::failure(Refusal::Missing, QStringLiteral("No existe"));
        QVERIFY(refused.is(Refusal::Missing));
        QVERIFY(!dv::Result<int>(3).is(Refusal::Missing));
    }

    void textsOfAFailure() {
        // A two-text failure keeps the first as the message even when both are plain strings.
        const auto withDetail = dv::Outcome::failure("No se pudo guardar", QStringLiteral("disk I/O error"));
        // message() gives the first of two texts and cause() the second, and fullText joins them
        // with CR LF; with a single text, cause() and fullText both return that text.
        QCOMPARE(withDetail.message(), QStringLiteral("No se pudo guardar"));
        QCOMPARE(dv::cause(withDetail), QStringLiteral("disk I/O error"));
        QCOMPARE(dv::fullText(withDetail), QStringLiteral("No se pudo guardar\r\ndisk I/O error"));
        const auto plain = dv::Outcome::failure(QStringLiteral("Falta el cliente"));
        QCOMPARE(dv::cause(plain), QStringLiteral("Falta el cliente"));
        QCOMPARE(dv::fullText(plain), QStringLiteral("Falta el cliente"));
    }
};

DV_TEST_CLASS(TestMoney)
DV_TEST_CLASS(TestTransactions)
DV_TEST_CLASS(TestOutcomes)

#include "tst_foundation.moc"
