// The bar's open orders without the window: one line per article and table,
// units and prices by exact code, deleting a unit or one line, the manual
// line's checks, the keypad texts, the sums, and closing a table into a
// ticket (numbering, rows, stock, and nothing written when it fails).
#include <QTest>

#include "platform/Database.h"
#include "pos/BarOrders.h"
#include "pos/TicketNumbering.h"
#include "pos/TicketStore.h"
#include "shell/ProgramState.h"
#include "support/CompanyScope.h"
#include "support/FailingReads.h"
#include "support/ReadOk.h"
#include "support/Sql.h"
#include "support/TestMain.h"

using namespace dunvar;

namespace {

using dvtest::db;
using dvtest::rowCount;
using dvtest::stock;

// The table's order as read; an order that cannot be read fails the test.
QList<BarLine> order(int table) {
    return dvtest::readOk(barOrder(db(), table));
}

QStringList summary(const QList<BarLine>& lines) {
    QStringList out;
    for (const BarLine& l : lines) out << QStringLiteral("%1:%2").arg(l.code).arg(l.units);
    return out;
}
void add(int table, const QString& code, double price = 1.10, int vat = 10) {
    QVERIFY(addBarArticle(db(), table, code, QStringLiteral("ART ") + code, price, vat));
}
void manual(int table, const QString& reference, const QString& units = QStringLiteral("1")) {
    QVERIFY(addManualBarLine(
        db(), table,
        {reference, QStringLiteral("a mano"), units, QStringLiteral("21"), QStringLiteral("2,5")}));
}

}  // namespace

class TestBarRules : public dvtest::CompanyTest {
    Q_OBJECT

private slots:
    void init() { DV_OPEN_COMPANY(company_); }
    void cleanup() { DV_CLOSE_COMPANY(company_); }

    // The same article twice is one line of 2 units; a new article goes last;
    // each table keeps its own order.
    void oneLinePerArticle() {
        QVERIFY(*addBarArticle(db(), 3, QStringLiteral("100011"), QStringLiteral("Café solo"), 1.10, 10));
        QVERIFY(!*addBarArticle(db(), 3, QStringLiteral("100011"), QStringLiteral("Café solo"), 1.10, 10));
        add(3, QStringLiteral("100012"));
        add(0, QStringLiteral("100011"));
        QCOMPARE(summary(order(3)), (QStringList{"100011:2", "100012:1"}));
        QCOMPARE(summary(order(0)), QStringList{"100011:1"});
        QCOMPARE(order(3).first().description, QStringLiteral("Café solo"));
        QCOMPARE(
            dvtest::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM T_PREVENTAS WHERE MESA_PREV = '0'"))
                .toInt(),
            1);
    }

    // An order that cannot be read is a failure, not an empty table: closing
    // it stores no ticket and leaves the order where it is.
    void unreadableOrderIsNotClosedAsEmpty() {
        add(5, QStringLiteral("100011"));
        const int tickets = rowCount(QStringLiteral("T_TICKETS"));
        {
            dvtest::FailingReads failing(db(), QStringLiteral("T_PREVENTAS"));
            QVERIFY(failing.ok());
            QVERIFY(!barOrder(db(), 5).ok());
            const auto closed =
                closeBarTable(db(), 5, QStringLiteral("Contado"), QDateTime::currentDateTime(), false);
            QVERIFY(!closed.ok());
            QVERIFY2(closed.message().contains(QStringLiteral("No se pudo leer el pedido")),
                     qPrintable(closed.message()));
        }
        QCOMPARE(rowCount(QStringLiteral("T_TICKETS")), tickets);
        QCOMPARE(summary(order(5)), QStringList{"100011:1"});
    }

    // An order that cannot be read gets no second line of an article it may hold.
    void unreadableOrderAddsNothing() {
        add(3, QStringLiteral("100011"));
        {
            dvtest::FailingReads failing(db(), QStringLiteral("T_PREVENTAS"));
            QVERIFY(failing.ok());
            const auto added =
                addBarArticle(db(), 3, QStringLiteral("100011"), QStringLiteral("Café solo"), 1.10, 10);
            QVERIFY(!added.ok());
            QVERIFY2(added.message().contains(QStringLiteral("No se pudo leer")),
                     qPrintable(added.message()));
        }
        QCOMPARE(summary(order(3)), QStringList{"100011:1"});
    }

    // "Borrar Unidad" takes one unit off until the line goes; "Borrar Linea"
    // removes exactly the chosen line even when another has its code.
    void deletingUnitsAndLines() {
        add(1, QStringLiteral("100011"));
        QVERIFY(setBarUnits(db(), 1, QStringLiteral("100011"), 2.5));
        auto deleted = deleteBarUnit(db(), 1, order(1).first());
        QVERIFY(deleted && !*deleted);
        QCOMPARE(order(1).first().units, 1.5);
        QVERIFY(*deleteBarUnit(db(), 1, order(1).first()) == false);
        QCOMPARE(order(1).first().units, 0.5);
        QVERIFY(*deleteBarUnit(db(), 1, order(1).first()));
        QVERIFY(order(1).isEmpty());

        add(1, QStringLiteral("100011"));
        manual(1, QStringLiteral("100011"), QStringLiteral("4"));
        QCOMPARE(summary(order(1)), (QStringList{"100011:1", "100011:4"}));
        // Touching the article sets both lines to the first one's units plus one.
        add(1, QStringLiteral("100011"));
        QCOMPARE(summary(order(1)), (QStringList{"100011:2", "100011:2"}));
        QVERIFY(deleteBarLine(db(), order(1).last().rowId));
        QCOMPARE(summary(order(1)), QStringList{"100011:2"});
    }

    // Codes are matched exactly: a manual line coded "%" or "_" touches only
    // itself, and table 1 is not table 10.
    void wildcardCodesAndTablesMatchExactly() {
        add(1, QStringLiteral("100011"));
        add(1, QStringLiteral("100012"));
        add(10, QStringLiteral("100011"));
        manual(1, QStringLiteral("%"));
        manual(1, QStringLiteral("1000_1"));
        QVERIFY(setBarUnits(db(), 1, QStringLiteral("%"), 3));
        QVERIFY(setBarPrice(db(), 1, QStringLiteral("1000_1"), dv::Money::fromUnits(90000)));
        QCOMPARE(summary(order(1)), (QStringList{"100011:1", "100012:1", "%:3", "1000_1:1"}));
        QCOMPARE(order(1).first().price, 1.10);
        QCOMPARE(order(1).last().price, 9.0);
        QVERIFY(*deleteBarUnit(db(), 1, order(1).at(3)));
        QCOMPARE(order(1).size(), 3);
        QCOMPARE(summary(order(10)), QStringList{"100011:1"});
        // A quote in a code or description is stored as typed.
        QVERIFY(addManualBarLine(db(), 2,
                                 {QStringLiteral("O'B"), QStringLiteral("Zumo d'naranja"),
                                  QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("3")}));
        QCOMPARE(order(2).first().description, QStringLiteral("ZUMO D'NARANJA"));
    }

    void manualLineChecks_data() {
        QTest::addColumn<QStringList>("typed");  // reference, concept, units, VAT, price
        QTest::addColumn<QString>("message");
        QTest::newRow("no concept") << QStringList{"R", "", "", "", ""}
                                    << QStringLiteral("Ponga un concepto al articulo");
        QTest::newRow("no price") << QStringList{"R", "Tapa", "1", "10", ""}
                                  << QStringLiteral("faltan datos por introducir");
        QTest::newRow("units") << QStringList{"R", "Tapa", "uno", "10", "2"}
                               << QStringLiteral("El campo Unid. no es correcto.");
        QTest::newRow("VAT") << QStringList{"R", "Tapa", "1", "x", "2"}
                             << QStringLiteral("El campo IVA no es correcto.");
        QTest::newRow("price") << QStringList{"R", "Tapa", "1", "10", "2,5,0"}
                               << QStringLiteral("El campo Precio/Unid. no es correcto.");
        QTest::newRow("good") << QStringList{"ref", "Tapa de tortilla", "0,5", "10", "2,40"} << QString();
    }
    void manualLineChecks() {
        QFETCH(QStringList, typed);
        QFETCH(QString, message);
        const ManualBarLine line{typed[0], typed[1], typed[2], typed[3], typed[4]};
        const dv::Outcome o = addManualBarLine(db(), 4, line);
        QCOMPARE(o.message(), message);
        QCOMPARE(rowCount(QStringLiteral("T_PREVENTAS")), message.isEmpty() ? 1 : 0);
        if (message.isEmpty()) {
            const BarLine l = order(4).first();
            QCOMPARE(l.code, QStringLiteral("REF"));
            QCOMPARE(l.description, QStringLiteral("TAPA DE TORTILLA"));
            QCOMPARE(l.units, 0.5);
            QCOMPARE(l.price, 2.4);
            QCOMPARE(l.vat, 10.0);
        }
    }

    void keypadTexts() {
        QCOMPARE(keypadTable(QString()), std::optional<int>(0));
        QCOMPARE(keypadTable(QStringLiteral("0")), std::optional<int>(0));
        QCOMPARE(keypadTable(QStringLiteral("07")), std::optional<int>(7));
        QCOMPARE(keypadTable(QStringLiteral("0012,7")), std::optional<int>(12));
        QCOMPARE(keypadTable(QStringLiteral("32767")), std::optional<int>(32767));
        QVERIFY(!keypadTable(QStringLiteral("32768")));
        QVERIFY(!keypadTable(QStringLiteral(",")));
        QVERIFY(!keypadTable(QStringLiteral("1,2,3")));
        QCOMPARE(keypadNumber(QStringLiteral("2,5")), std::optional<double>(2.5));
        QCOMPARE(keypadNumber(QStringLiteral("03")), std::optional<double>(3));
        QVERIFY(!keypadNumber(QString()));
        QVERIFY(!keypadNumber(QStringLiteral("1,,5")));
        QCOMPARE(barTableCaption(0), QStringLiteral("BARRA"));
        QCOMPARE(barTableCaption(12), QStringLiteral("12"));
    }

    // A price typed on the keypad or in the manual line is stored as the
    // amount it reads as, to the ten-thousandth and with its sign; an
    // article's own price goes in with every decimal it holds.
    void pricesStoredExactly_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::newRow("three decimals") << "12,345" << 12.345;
        QTest::newRow("four decimals") << "0,0105" << 0.0105;
        QTest::newRow("negative") << "-1.234,5" << -1234.5;
        QTest::newRow("a fifth decimal rounds") << "1,23455" << 1.2346;
    }
    void pricesStoredExactly() {
        QFETCH(QString, typed);
        QFETCH(double, stored);
        add(1, QStringLiteral("100011"), 1.234567);
        const auto price = keypadAmount(typed);
        QVERIFY(price);
        QVERIFY(setBarPrice(db(), 1, QStringLiteral("100011"), *price));
        QVERIFY(addManualBarLine(db(), 1,
                                 {QStringLiteral("M"), QStringLiteral("a mano"), QStringLiteral("1"),
                                  QStringLiteral("21"), typed}));
        add(1, QStringLiteral("100012"), 1.234567);
        const QList<BarLine> lines = order(1);
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0].price, stored);
        QCOMPARE(lines[1].price, stored);
        QCOMPARE(lines[2].price, 1.234567);
        QVERIFY(!keypadAmount(QString()));
        QVERIFY(!keypadAmount(QStringLiteral("1,,5")));
    }

    void totals() {
        QVERIFY(barTotals({}).empty);
        add(5, QStringLiteral("A"), 1.50, 10);
        add(5, QStringLiteral("A"), 1.50, 10);
        add(5, QStringLiteral("B"), 12.10, 21);
        const BarTotals t = barTotals(order(5));
        QVERIFY(!t.empty);
        QCOMPARE(t.total.toString(2), QStringLiteral("15,10"));
        QCOMPARE(t.base.toString(2), QStringLiteral("12,73"));
        QCOMPARE(t.vat.toString(2), QStringLiteral("2,37"));
        QCOMPARE(t.base + t.vat, t.total);
    }

    // The bar's number follows the year's highest ticket, whichever counter
    // wrote it, and ignores higher numbers of earlier years.
    void closingNumbersAfterTheYearsTickets() {
        const QDateTime now(QDate(2026, 6, 1), QTime(22, 15, 30));
        QVERIFY(
            dv::sqlExec(db(), QStringLiteral("INSERT INTO T_TICKETS VALUES (25999999, '2025-12-31', '', '')"))
                .ok);
        add(0, QStringLiteral("100011"));
        auto closed = closeBarTable(db(), 0, QStringLiteral("Contado"), now, false);
        QVERIFY2(closed, qPrintable(closed.message()));
        QCOMPARE(closed->number, firstTicketNumberOfYear(2026));
        // A shop ticket in between: the next bar ticket comes after it.
        QVERIFY(reserveTicketNumber(db(), TicketNumberRule::Shop, now));
        add(7, QStringLiteral("100012"));
        closed = closeBarTable(db(), 7, QStringLiteral("Tarjeta"), now, false);
        QCOMPARE(closed->number, firstTicketNumberOfYear(2026) + 2);
        const TicketHeader h = dvtest::readOk(listTickets(db())).last();
        QCOMPARE(h.number, closed->number);
        QCOMPARE(h.date, QDate(2026, 6, 1));
        QCOMPARE(h.paymentMode, QStringLiteral("Tarjeta"));
        QCOMPARE(dvtest::scalar(db(), QStringLiteral("SELECT HOR_FAC FROM T_TICKETS WHERE COD_FAC = ?"),
                                {closed->number})
                     .toString(),
                 QStringLiteral("22:15:30"));
    }

    // Header and lines in the order of the table, the description cut to the
    // column, the price to cents, exact units out of stock, and the table's
    // order gone (another table's stays).
    void closingWritesTheTicketAndStock() {
        const QString longText = QStringLiteral("Bocadillo de calamares con alioli y pimientos de Padrón XL");
        QCOMPARE(longText.size(), 58);
        add(4, QStringLiteral("100011"));
        add(4, QStringLiteral("100011"));
        add(4, QStringLiteral("100012"));
        QVERIFY(setBarUnits(db(), 4, QStringLiteral("100012"), 0.5));
        QVERIFY(addBarArticle(db(), 4, QStringLiteral("BOC"), longText, 4.456, 10));
        add(9, QStringLiteral("100011"));
        const double coffee = stock(QStringLiteral("100011")), water = stock(QStringLiteral("100012"));
        const auto closed =
            closeBarTable(db(), 4, QStringLiteral("Contado"), QDateTime::currentDateTime(), true);
        QVERIFY2(closed, qPrintable(closed.message()));
        QCOMPARE(closed->lines.size(), 3);
        const QList<TicketLine> lines = dvtest::readOk(ticketLines(db(), closed->number));
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0].code, QStringLiteral("100011"));
        QCOMPARE(lines[0].units, 2.0);
        QCOMPARE(lines[1].units, 0.5);
        QCOMPARE(lines[2].description, longText.left(50));
        QCOMPARE(lines[2].price, dv::Money::fromDouble(4.46));
        QCOMPARE(lines[2].discount, 0.0);
        QCOMPARE(lines[2].vat, 10.0);
        QCOMPARE(stock(QStringLiteral("100011")), coffee - 2);
        QCOMPARE(stock(QStringLiteral("100012")), water - 0.5);
        QVERIFY(order(4).isEmpty());
        QCOMPARE(order(9).size(), 1);
        // Stock control off: no stock moves.
        const auto second =
            closeBarTable(db(), 9, QStringLiteral("Contado"), QDateTime::currentDateTime(), false);
        QVERIFY(second);
        QCOMPARE(stock(QStringLiteral("100011")), coffee - 2);
        // An empty table is refused and writes nothing.
        const int tickets = rowCount(QStringLiteral("T_TICKETS"));
        QVERIFY(!closeBarTable(db(), 9, QStringLiteral("Contado"), QDateTime::currentDateTime(), true));
        QCOMPARE(rowCount(QStringLiteral("T_TICKETS")), tickets);
    }

    // When a line cannot be written, nothing of the ticket stays, the stock
    // is untouched and the order is still on the table.
    void failedCloseKeepsTheOrder() {
        add(2, QStringLiteral("100011"));
        add(2, QStringLiteral("100012"));
        QVERIFY(dv::sqlExec(db(), QStringLiteral(
                                      "CREATE TEMP TRIGGER refuse BEFORE INSERT ON T_ARTTICK "
                                      "WHEN NEW.REF_ART = '100012' BEGIN SELECT RAISE(ABORT, 'lleno'); END"))
                    .ok);
        const double coffee = stock(QStringLiteral("100011"));
        const auto closed =
            closeBarTable(db(), 2, QStringLiteral("Contado"), QDateTime::currentDateTime(), true);
        QVERIFY(!closed);
        QVERIFY(closed.message().startsWith(QStringLiteral("No se pudo cerrar la mesa")));
        QCOMPARE(rowCount(QStringLiteral("T_TICKETS")), 0);
        QCOMPARE(rowCount(QStringLiteral("T_ARTTICK")), 0);
        QCOMPARE(stock(QStringLiteral("100011")), coffee);
        QCOMPARE(summary(order(2)), (QStringList{"100011:1", "100012:1"}));
        QVERIFY(dv::sqlExec(db(), QStringLiteral("DROP TRIGGER refuse")).ok);
        QVERIFY(closeBarTable(db(), 2, QStringLiteral("Contado"), QDateTime::currentDateTime(), true));
    }
};

DV_TEST_CLASS(TestBarRules)
#include "tst_bar_rules.moc"
