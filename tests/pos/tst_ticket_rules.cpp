// The counter's rules without the window: numbering for both points of sale,
// the sums, stock through a line's life, the typed-line checks, deletion,
// the purge, the searches, a changed number and the payment arithmetic.
#include <QTest>

#include "masterdata/Stock.h"
#include "platform/Database.h"
#include "pos/Payment.h"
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
using dvtest::stock;

void ticket(qint64 number, const QString& isoDate) {
    QVERIFY(dv::sqlExec(db(), QStringLiteral("INSERT INTO T_TICKETS VALUES (?, ?, '10:00:00', 'Contado')"),
                        {number, isoDate})
                .ok);
}
TicketLine line(qint64 ticketNo, const QString& code, double units, double price = 10, double discount = 0) {
    TicketLine l;
    l.ticket = ticketNo;
    l.code = code;
    l.description = QStringLiteral("ARTICULO");
    l.units = units;
    l.price = dv::Money::fromDouble(price);
    l.discount = discount;
    l.vat = 21;
    return l;
}
// The numbers of a listing; a listing that cannot be read fails the test.
QList<qint64> numbers(const dv::Result<QList<TicketHeader>>& list) {
    QList<qint64> n;
    for (const TicketHeader& h : dvtest::readOk(list)) n << h.number;
    return n;
}

}  // namespace

class TestTicketRules : public dvtest::CompanyTest {
    Q_OBJECT

private slots:
    void init() { DV_OPEN_COMPANY(company_); }
    void cleanup() { DV_CLOSE_COMPANY(company_); }

    void numbering() {
        const QDateTime in2026(QDate(2026, 12, 31), QTime(20, 0));
        const QDateTime in2027(QDate(2027, 1, 2), QTime(9, 0));
        // An empty table starts at the year's two digits and 000001.
        QCOMPARE(*nextTicketNumber(db(), TicketNumberRule::Shop, in2026.date()), 26000001);
        QCOMPARE(*reserveTicketNumber(db(), TicketNumberRule::Shop, in2026), 26000001);
        // Reserving stores the header: a second reservation never repeats it.
        QCOMPARE(*reserveTicketNumber(db(), TicketNumberRule::Shop, in2026), 26000002);
        // The shop counts on across the turn of the year.
        QCOMPARE(*reserveTicketNumber(db(), TicketNumberRule::Shop, in2027), 26000003);
        // The bar takes the highest of the year plus one; the shop then goes on after it.
        QCOMPARE(*reserveTicketNumber(db(), TicketNumberRule::Bar, in2027), 26000004);
        QCOMPARE(*reserveTicketNumber(db(), TicketNumberRule::Shop, in2027), 26000005);
        const auto stored = dvtest::rows(
            db(), QStringLiteral("SELECT FEC_FAC, FPAGO_FAC FROM T_TICKETS WHERE COD_FAC = 26000005"));
        QCOMPARE(stored.first().value(0).toString(), QStringLiteral("2027-01-02"));
        QCOMPARE(stored.first().value(1).toString(), QStringLiteral("Contado"));
    }

    void barAndShopNeverCollide() {
        // A year with no ticket of its own: the bar's first number is taken
        // by a ticket of the year before (its date was edited), so the next
        // free one is given.
        ticket(27000001, QStringLiteral("2026-12-30"));
        QCOMPARE(*reserveTicketNumber(db(), TicketNumberRule::Bar, QDateTime(QDate(2027, 1, 1), QTime(1, 0))),
                 27000002);
        QCOMPARE(
            *reserveTicketNumber(db(), TicketNumberRule::Shop, QDateTime(QDate(2027, 1, 1), QTime(1, 0))),
            27000003);
        QCOMPARE(dvtest::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM T_TICKETS")).toInt(), 3);
    }

    void sumsOfADiscountedLine() {
        // 2 x 12,10 with 10 % off at 21 % VAT.
        const TicketAmounts a = ticketAmounts({lineValues(line(1, {}, 2, 12.10, 10))});
        QCOMPARE(a.total.toString(), QStringLiteral("21,78"));
        QCOMPARE(a.discount.toString(), QStringLiteral("2,42"));
        QCOMPARE(a.base.toString(), QStringLiteral("18,00"));
        QCOMPARE(a.vat.toString(), QStringLiteral("3,78"));
    }

    void stockThroughALine() {
        const QString funda = QStringLiteral("100006"), cargador = QStringLiteral("100007");
        ticket(1, QStringLiteral("2026-05-01"));
        QCOMPARE(stock(funda), 25.0);
        auto stored = storeTicketLine(db(), line(1, funda, 3), true);
        QVERIFY(stored.ok());
        QCOMPARE(stock(funda), 22.0);
        TicketLine l = line(1, funda, 5);
        l.id = stored->id;
        QVERIFY(storeTicketLine(db(), l, true).ok());
        QCOMPARE(stock(funda), 20.0);
        l.units = 2.5;  // the exact quantity, not a rounded one
        QVERIFY(storeTicketLine(db(), l, true).ok());
        QCOMPARE(stock(funda), 22.5);
        // Another article: the old one gets its units back, the new one gives them.
        l.code = cargador;
        QVERIFY(storeTicketLine(db(), l, true).ok());
        QCOMPARE(stock(funda), 25.0);
        QCOMPARE(stock(cargador), 12.5);
        QVERIFY(deleteTicketLine(db(), l.id, true));
        QCOMPARE(stock(cargador), 15.0);
        QVERIFY(dvtest::readOk(ticketLines(db(), 1)).isEmpty());
    }

    void stockControlOff() {
        const QString funda = QStringLiteral("100006");
        ticket(1, QStringLiteral("2026-05-01"));
        QVERIFY(storeTicketLine(db(), line(1, funda, 3), false).ok());
        QCOMPARE(stock(funda), 25.0);
        // The line took nothing, so deleting the ticket with the control on gives nothing back.
        QVERIFY(deleteTicket(db(), 1, true));
        QCOMPARE(stock(funda), 25.0);
        // A line the bar stored (no record of what it took) gives its units back.
        ticket(2, QStringLiteral("2026-05-01"));
        QVERIFY(
            dv::sqlExec(db(),
                        QStringLiteral("INSERT INTO T_ARTTICK (COD_ART, REF_ART, CON_ART, UNI_ART, PRE_ART, "
                                       "IVA_ART) VALUES (2, ?, 'X', 1.5, 1, 21)"),
                        {funda})
                .ok);
        QVERIFY(deleteTicket(db(), 2, false));
        QCOMPARE(stock(funda), 25.0);
    }

    void minimumStockReported() {
        ticket(1, QStringLiteral("2026-05-01"));
        // 100002: 8 in stock, minimum 3.
        QVERIFY(!storeTicketLine(db(), line(1, QStringLiteral("100002"), 4), true)->atMinimum);
        QVERIFY(storeTicketLine(db(), line(1, QStringLiteral("100002"), 1), true)->atMinimum);
        // A line typed by hand moves nothing and warns of nothing.
        QVERIFY(!storeTicketLine(db(), line(1, QString(), 50), true)->atMinimum);
    }

    void typedLineChecks_data() {
        QTest::addColumn<QStringList>("boxes");  // code, description, units, price, discount, VAT
        QTest::addColumn<QString>("message");
        QTest::newRow("complete") << QStringList{"", "cable", "2,5", "3,10", "0", "21"} << QString();
        QTest::newRow("no discount") << QStringList{"A", "cable", "1", "3", "", "21"}
                                     << QStringLiteral("Faltan campos por completar");
        QTest::newRow("no description")
            << QStringList{"A", "", "1", "3", "0", "21"} << QStringLiteral("Faltan campos por completar");
        QTest::newRow("letters in units")
            << QStringList{"A", "cable", "dos", "3", "0", "21"}
            << QStringLiteral("El valor de las unidades no es un numero valido");
    }
    void typedLineChecks() {
        QFETCH(QStringList, boxes);
        QFETCH(QString, message);
        const auto l = readTypedLine({boxes[0], boxes[1], boxes[2], boxes[3], boxes[4], boxes[5]});
        QCOMPARE(l.message(), message);
        if (message.isEmpty()) {
            QCOMPARE(l->description, QStringLiteral("CABLE"));
            QCOMPARE(l->units, 2.5);
            QCOMPARE(l->price, dv::Money::fromDouble(3.1));
        }
    }

    // A typed price goes to the line's column as the amount it reads as, to
    // the ten-thousandth and with its sign, and comes back the same.
    void typedPriceStoredExactly_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::newRow("four decimals") << "1,2345" << 1.2345;
        QTest::newRow("half a cent") << "0,005" << 0.005;
        QTest::newRow("negative, grouped") << "-1.234,5678" << -1234.5678;
        QTest::newRow("a fifth decimal rounds") << "1,23456" << 1.2346;
    }
    void typedPriceStoredExactly() {
        QFETCH(QString, typed);
        QFETCH(double, stored);
        ticket(1, QStringLiteral("2026-05-01"));
        const auto l = readTypedLine({QString(), QStringLiteral("cable"), QStringLiteral("1"), typed,
                                      QStringLiteral("0"), QStringLiteral("21")});
        QVERIFY2(l, qPrintable(l.message()));
        TicketLine typedLine = *l;
        typedLine.ticket = 1;
        const auto id = storeTicketLine(db(), typedLine, false);
        QVERIFY2(id, qPrintable(id.message()));
        QCOMPARE(
            dvtest::scalar(db(), QStringLiteral("SELECT PRE_ART FROM T_ARTTICK WHERE ID_ART = ?"), {id->id})
                .toDouble(),
            stored);
        QCOMPARE(dvtest::readOk(ticketLines(db(), 1)).first().price, dv::Money::fromDouble(stored));
    }

    void deleteGivesEverythingBack() {
        const QString funda = QStringLiteral("100006");
        ticket(1, QStringLiteral("2026-05-01"));
        ticket(11, QStringLiteral("2026-05-01"));
        const auto sold = storeTicketLine(db(), line(1, funda, 2.5), true);
        QVERIFY(storeTicketLine(db(), line(11, funda, 1), true).ok());
        QVERIFY(
            dv::sqlExec(db(),
                        QStringLiteral("INSERT INTO T_NSerie (COD_NS, FBAJA_NS, CPER_NS, IDPER_NS) VALUES "
                                       "('SN1', '2026-05-01', 1, ?)"),
                        {sold->id})
                .ok);
        QCOMPARE(stock(funda), 21.5);
        QVERIFY(deleteTicket(db(), 1, true));
        // Ticket 11 (whose number contains 1) is untouched.
        QCOMPARE(numbers(listTickets(db())), QList<qint64>{11});
        QCOMPARE(stock(funda), 24.0);
        const auto serial =
            dvtest::rows(db(), QStringLiteral("SELECT FBAJA_NS, CPER_NS, IDPER_NS FROM T_NSerie"));
        for (int i = 0; i < 3; ++i) QVERIFY(serial.first().value(i).isNull());
        QCOMPARE(dvtest::readOk(ticketLines(db(), 11)).size(), 1);
    }

    // A stored line whose stock cannot be read fails the write: nothing is
    // deleted without its stock given back, and the line is not taken for
    // one already gone. Only the stock read fails (its column is dropped), so
    // that the statements after it would still run.
    void unreadableLineStockFailsTheWrite_data() {
        QTest::addColumn<QString>("write");
        QTest::newRow("borrar ticket") << QStringLiteral("ticket");
        QTest::newRow("borrar linea") << QStringLiteral("linea");
        QTest::newRow("cambiar linea") << QStringLiteral("cambio");
    }
    void unreadableLineStockFailsTheWrite() {
        QFETCH(QString, write);
        const QString funda = QStringLiteral("100006");
        ticket(1, QStringLiteral("2026-05-01"));
        const auto stored = storeTicketLine(db(), line(1, funda, 3), true);
        QVERIFY(stored.ok());
        QVERIFY(dvtest::exec(QStringLiteral("ALTER TABLE T_ARTTICK DROP COLUMN STOCK_TAKEN")));
        TicketLine changed = line(1, funda, 1);
        changed.id = stored->id;
        const dv::Outcome o = write == QLatin1String("ticket") ? deleteTicket(db(), 1, true)
                              : write == QLatin1String("linea")
                                  ? deleteTicketLine(db(), stored->id, true)
                                  : storeTicketLine(db(), changed, true).outcome();
        QVERIFY(!o.ok());
        QVERIFY2(!o.message().contains(QStringLiteral("ya no existe")), qPrintable(o.message()));
        QCOMPARE(dvtest::rowCount(QStringLiteral("T_TICKETS")), 1);
        QCOMPARE(dvtest::rowCount(QStringLiteral("T_ARTTICK")), 1);
        QCOMPARE(stock(funda), 22.0);
    }

    // A listing that cannot be read is a failure, never a shop without tickets.
    void unreadableListingIsAFailure() {
        ticket(1, QStringLiteral("2026-05-01"));
        dvtest::FailingReads failing(db(), QStringLiteral("T_TICKETS"));
        QVERIFY(failing.ok());
        for (const auto& read :
             {listTickets(db()), listTickets(db(), TicketSearch::Number, QStringLiteral("1")),
              ticketsOfYear(db(), QStringLiteral("2026"))}) {
            QVERIFY(!read.ok());
            QCOMPARE(read.message(), QStringLiteral("No se pudo leer la lista de tickets"));
        }
    }

    void purgeEmptyTicketsOfTheYear() {
        ticket(1, QStringLiteral("2026-01-05"));
        ticket(2, QStringLiteral("2026-02-05"));
        ticket(3, QStringLiteral("2025-02-05"));
        QVERIFY(storeTicketLine(db(), line(2, {}, 1), false).ok());
        QCOMPARE(*purgeEmptyTickets(db(), QStringLiteral("2026")), 1);
        QCOMPARE(numbers(listTickets(db())), (QList<qint64>{2, 3}));
        QCOMPARE(*purgeEmptyTickets(db(), QStringLiteral("2026")), 0);
        QCOMPARE(*purgeEmptyTickets(db(), QStringLiteral("2019")), 0);
    }

    void searches() {
        ticket(26000001, QStringLiteral("2026-12-01"));
        ticket(26000010, QStringLiteral("2026-11-03"));
        ticket(25000100, QStringLiteral("2025-12-24"));
        QCOMPARE(numbers(listTickets(db(), TicketSearch::Date, QStringLiteral("12/2026"))),
                 QList<qint64>{26000001});
        QCOMPARE(numbers(listTickets(db(), TicketSearch::Date, QStringLiteral("2026"))),
                 (QList<qint64>{26000001, 26000010}));
        QCOMPARE(numbers(listTickets(db(), TicketSearch::Number, QStringLiteral("0001"))),
                 (QList<qint64>{25000100, 26000001, 26000010}));
        QCOMPARE(numbers(listTickets(db(), TicketSearch::Number, QStringLiteral("1' OR '1'='1"))),
                 QList<qint64>{});
        QCOMPARE(dvtest::readOk(listTickets(db(), TicketSearch::Date, QString())).size(), 3);
        // Wildcards typed are looked for as they are: no ticket holds them.
        for (const QString& typed : {QStringLiteral("%"), QStringLiteral("_"), QStringLiteral("2_00"),
                                     QStringLiteral("0%1"), QStringLiteral("\\")}) {
            QVERIFY2(dvtest::readOk(listTickets(db(), TicketSearch::Number, typed)).isEmpty(),
                     qPrintable(typed));
            QVERIFY2(dvtest::readOk(listTickets(db(), TicketSearch::Date, typed)).isEmpty(),
                     qPrintable(typed));
        }
        QCOMPARE(numbers(listTickets(db(), TicketSearch::Date, QStringLiteral("/12/"))),
                 (QList<qint64>{25000100, 26000001}));
        QCOMPARE(numbers(ticketsOfYear(db(), QStringLiteral("2025"))), QList<qint64>{25000100});
    }

    void changedNumberTakesItsLines() {
        ticket(5, QStringLiteral("2026-05-01"));
        ticket(6, QStringLiteral("2026-05-01"));
        const auto l = storeTicketLine(db(), line(5, {}, 1), false);
        QVERIFY(
            dv::sqlExec(db(),
                        QStringLiteral("INSERT INTO T_NSerie (COD_NS, CPER_NS, IDPER_NS) VALUES ('S', 5, ?)"),
                        {l->id})
                .ok);
        QCOMPARE(changeTicketNumber(db(), 5, 6, QDate(2026, 5, 2)).message(),
                 QStringLiteral("Ese numero de ticket ya existe"));
        QVERIFY(changeTicketNumber(db(), 5, 9, QDate(2026, 5, 2)));
        QCOMPARE(dvtest::readOk(ticketLines(db(), 9)).size(), 1);
        QCOMPARE(dvtest::scalar(db(), QStringLiteral("SELECT CPER_NS FROM T_NSerie")).toLongLong(), 9);
        QCOMPARE(dvtest::readOk(listTickets(db())).last().date, QDate(2026, 5, 2));
    }

    void payment_data() {
        QTest::addColumn<QString>("tendered");
        QTest::addColumn<QList<int>>("buttons");
        QTest::addColumn<QString>("result");
        QTest::newRow("5 then 0,50") << QString() << QList<int>{0, 6} << QStringLiteral("5,50");
        QTest::newRow("all coins") << QString() << QList<int>{4, 5, 7, 8, 9} << QStringLiteral("3,35");
        QTest::newRow("notes on a typed amount")
            << QStringLiteral("1,5") << QList<int>{1, 2, 3} << QStringLiteral("81,50");
        QTest::newRow("clear") << QStringLiteral("12,00") << QList<int>{10} << QStringLiteral("0,00");
    }
    void payment() {
        QFETCH(QString, tendered);
        QFETCH(QList<int>, buttons);
        QFETCH(QString, result);
        for (int b : buttons) tendered = *pressMoneyButton(tendered, b);
        QCOMPARE(tendered, result);
        QVERIFY(!pressMoneyButton(QStringLiteral("abc"), 0));
    }

    void change() {
        QCOMPARE(*changeText(QStringLiteral("21,78"), QStringLiteral("50")), QStringLiteral("28,22"));
        QCOMPARE(*changeText(QStringLiteral("1.021,78"), QStringLiteral("1.000,00")),
                 QStringLiteral("-21,78"));
        QVERIFY(!changeText(QString(), QStringLiteral("5")));
        QVERIFY(!changeText(QStringLiteral("5,00"), QStringLiteral("x")));
    }
};

DV_TEST_CLASS(TestTicketRules)
#include "tst_ticket_rules.moc"
