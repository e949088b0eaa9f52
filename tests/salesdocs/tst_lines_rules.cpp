// The rules of a document's lines without any window: the accept checks,
// storing with stock movements, deleting, the line order and the
// VAT-inclusive conversion.
#include <QTest>

#include "SalesFixtures.h"
#include "masterdata/ArticleLookup.h"
#include "platform/Database.h"
#include "salesdocs/DocumentLines.h"
#include "salesdocs/SalesDocuments.h"
#include "shell/ProgramState.h"
#include "support/CompanyScope.h"
#include "support/Fixtures.h"
#include "support/Sql.h"
#include "support/TestMain.h"

using namespace dunvar;
using namespace salestest;

namespace {

using dvtest::stock;

constexpr qint64 kDoc = 20240001;

// Each of the eight texts passes every accept check, so a test can blank or spoil one box and see
// which message comes first. The last row of acceptChecksInOrder_data shows this: with only the
// code and the warranty emptied, the line is accepted.
LineBoxes goodBoxes() {
    return {QStringLiteral("100001"), QStringLiteral("Portátil"), QStringLiteral("2"), QStringLiteral("600"),
            QStringLiteral("0"),      QStringLiteral("21"),       QStringLiteral("0"), QStringLiteral("24")};
}

// The description is "LINEA " followed by the code. A free-text line, with an empty code,
// therefore sorts and shows as "LINEA :n", with the trailing space kept.
DocumentLine line(const QString& ref, double unid, double price = 10) {
    DocumentLine l;
    l.ref = ref;
    l.concepto = QStringLiteral("LINEA ") + ref;
    l.unid = unid;
    l.preunid = price;
    l.iva = 21;
    return l;
}

// The values are QVariants so that a null QVariant can store NULL in either column. minimumWarning
// needs this for its "no minimum" and "no stock value" rows.
void setStock(const QString& code, QVariant stk, QVariant minimum) {
    QVERIFY(dv::sqlExec(db(),
                        QStringLiteral("UPDATE T_Almacen SET STK_ART = ?, STKM_ART = ? WHERE COD_ART = ?"),
                        {stk, minimum, code})
                .ok);
}

// The lines of the document as "CONCEPTO:NLINEA" in their order.
QStringList order(qint64 number = kDoc) {
    return lineOrder(invoiceKind(), number);
}

// This finds the line by its description, so descriptions must be unique in the table. addLines
// gives L1, L2 and so on for that reason.
qint64 idOf(const QString& concepto) {
    return scalar(QStringLiteral("SELECT ID FROM T_artfactVent WHERE CONCEPTO = ?"), {concepto}).toLongLong();
}

// The lines are free text and stored without stock control, so they are numbered 1..n in insertion
// order and no article is touched.
void addLines(int n) {
    for (int i = 1; i <= n; ++i) {
        DocumentLine l = line(QString(), 1);
        l.concepto = QStringLiteral("L%1").arg(i);
        QVERIFY(insertLine(db(), invoiceKind(), kDoc, l, false).ok());
    }
}

// The temporary trigger aborts every UPDATE on T_Almacen with the text "sin permiso". Any stock
// movement then fails, and that failure must undo the line change too. cleanup drops the trigger
// so that it cannot leak into the next test.
void refuseStockUpdates() {
    QVERIFY(dv::sqlExec(db(),
                        "CREATE TEMP TRIGGER refuse_stock BEFORE UPDATE ON T_Almacen "
                        "BEGIN SELECT RAISE(ABORT, 'sin permiso'); END")
                .ok);
}

}  // namespace

class TestLineRules : public dvtest::CompanyTest {
    Q_OBJECT

private slots:
    void init() {
        DV_OPEN_COMPANY(company_);
        // Every test works on this one invoice header.
        insertHeader(invoiceKind(), kDoc, QStringLiteral("2024-01-10"));
    }
    void cleanup() {
        dvtest::exec("DROP TRIGGER IF EXISTS refuse_stock");
        DV_CLOSE_COMPANY(company_);
    }

    // Which box is changed from the good line, and the message that must come first.
    void acceptChecksInOrder_data() {
        // Each entry is "box=text". Box numbers 1..8 index the pointer array in
        // acceptChecksInOrder, whose slot 0 is unused.
        QTest::addColumn<QStringList>("changes");  // "box=text"
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");
        const int excl = int(dv::MsgIcon::Exclamation), info = int(dv::MsgIcon::Information);
        const QString faltan = "Faltan campos por completar";
        // Emptiness is checked for all boxes before any number is parsed. So a blank VAT box wins
        // over unreadable units, with the "Faltan campos" title and an exclamation icon.
        QTest::newRow("empty VAT before bad units")
            << QStringList{"6=", "3=abc"} << faltan << "Faltan campos" << excl;
        QTest::newRow("empty description") << QStringList{"2="} << faltan << "Faltan campos" << excl;
        QTest::newRow("empty price") << QStringList{"4="} << faltan << "Faltan campos" << excl;
        QTest::newRow("empty withholding") << QStringList{"5="} << faltan << "Faltan campos" << excl;
        QTest::newRow("empty surcharge") << QStringList{"7="} << faltan << "Faltan campos" << excl;
        // Empty units are not reported as missing. They fail as a number instead, with the program
        // title and an information icon.
        QTest::newRow("empty units are no number")
            << QStringList{"3="} << "El campo Unid. no es correcto." << dv::programTitle() << info;
        QTest::newRow("units before price")
            << QStringList{"3=abc", "4=x"} << "El campo Unid. no es correcto." << dv::programTitle() << info;
        QTest::newRow("price") << QStringList{"4=diez"} << "El campo Precio/Unid. no es correcto."
                               << dv::programTitle() << info;
        QTest::newRow("withholding before VAT")
            << QStringList{"5=x", "6=y"} << "El campo RETENCION no es correcto." << dv::programTitle()
            << info;
        QTest::newRow("VAT") << QStringList{"6=veintiuno"} << "El campo IVA no es correcto."
                             << dv::programTitle() << info;
        QTest::newRow("surcharge") << QStringList{"7=?"} << "El campo R.E. no es correcto."
                                   << dv::programTitle() << info;
        // An empty message means the line must be accepted, because the code and the warranty may
        // be blank.
        QTest::newRow("empty code and warranty pass") << QStringList{"1=", "8="} << ""
                                                      << "" << 0;
    }
    void acceptChecksInOrder() {
        QFETCH(QStringList, changes);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(int, icon);
        LineBoxes b = goodBoxes();
        QString* boxes[9] = {nullptr,      &b.ref, &b.concepto, &b.unid,    &b.preunid,
                             &b.retencion, &b.iva, &b.req,      &b.garantia};
        // section('=', 1) keeps everything after the first '=', so "6=" sets box 6 to an empty
        // string.
        for (const QString& c : changes) *boxes[c.section('=', 0, 0).toInt()] = c.section('=', 1);
        LineProblem p;
        const auto l = checkLine(b, &p);
        if (message.isEmpty()) {
            QVERIFY(l.has_value());
            return;
        }
        QVERIFY(!l);
        QCOMPARE(p.message, message);
        QCOMPARE(p.title, title);
        QCOMPARE(int(p.icon), icon);
    }

    void acceptedLineValues() {
        LineBoxes b = goodBoxes();
        b.ref = "torn-1";
        b.concepto = "tornillo ñ";
        // Numbers are read in Spanish form. "2,5" gives 2.5, and in "1.234,56" the dot groups
        // thousands, giving 1234.56. The text fields come back in capitals, including ñ.
        b.unid = "2,5";
        b.preunid = "1.234,56";
        b.garantia = "dos años";
        const auto l = checkLine(b);
        QVERIFY(l);
        QCOMPARE(l->ref, QStringLiteral("TORN-1"));
        QCOMPARE(l->concepto, QStringLiteral("TORNILLO Ñ"));
        QCOMPARE(l->garantia, QStringLiteral("DOS AÑOS"));
        QCOMPARE(l->unid, 2.5);
        QCOMPARE(l->preunid, 1234.56);
    }

    void newLineIsNumberedAfterTheStoredOnes() {
        addLines(3);
        const LineResult r = insertLine(db(), invoiceKind(), kDoc, line(QString(), 1), false);
        QVERIFY(r.ok());
        // After three stored lines the new one takes number 4. The returned number and the stored
        // NLINEA column must agree.
        QCOMPARE(r->nlinea, 4);
        QCOMPARE(scalar("SELECT NLINEA FROM T_artfactVent WHERE ID = ?", {r->id}).toInt(), 4);
        // A changed line keeps its number.
        const LineResult u = updateLine(db(), invoiceKind(), idOf("L2"), line(QString(), 9), false);
        QVERIFY(u.ok());
        QCOMPARE(u->nlinea, 2);
        QCOMPARE(order().at(1), QStringLiteral("LINEA :2"));
    }

    void stockFollowsSellingChangingAndDeleting() {
        setStock("100001", 7, 2);
        // Selling 5 of 7 reaches the minimum of 2.
        LineResult r = insertLine(db(), invoiceKind(), kDoc, line("100001", 5), true);
        QVERIFY(r.ok());
        QCOMPARE(stock("100001"), 2.0);
        QVERIFY(r->warnMinimum);
        // Down to 3 units gives 2 back: above the minimum, no warning.
        r = updateLine(db(), invoiceKind(), r->id, line("100001", 3), true);
        QVERIFY(r.ok());
        QCOMPARE(stock("100001"), 4.0);
        QVERIFY(!r->warnMinimum);
        // Same units, another field changed: nothing moves.
        DocumentLine same = line("100001", 3, 99);
        r = updateLine(db(), invoiceKind(), r->id, same, true);
        QCOMPARE(stock("100001"), 4.0);
        QVERIFY(!r->warnMinimum);
        // Deleting gives the 3 back.
        QVERIFY(deleteLine(db(), invoiceKind(), r->id, true).ok());
        QCOMPARE(stock("100001"), 7.0);
    }

    void stockMovesTheExactQuantity() {
        setStock("100001", 7, 0);
        const LineResult r = insertLine(db(), invoiceKind(), kDoc, line("100001", 2.5), true);
        QVERIFY(r.ok());
        // Fractions move exactly: 7 − 2.5 = 4.5. The update from 2.5 to 0.1 puts back 2.4, giving
        // 6.9.
        QCOMPARE(stock("100001"), 4.5);
        QVERIFY(updateLine(db(), invoiceKind(), r->id, line("100001", 0.1), true).ok());
        QCOMPARE(stock("100001"), 6.9);
        // Far beyond a 16-bit stock: no overflow, no wrap-around.
        QVERIFY(updateLine(db(), invoiceKind(), r->id, line("100001", 100000.25), true).ok());
        // 7 − 100000.25 = −99993.25. The stock may go negative, and nothing limits the quantity.
        QCOMPARE(stock("100001"), -99993.25);
    }

    void changingTheArticleMovesBothStocks() {
        setStock("100001", 10, 0);
        setStock("100002", 10, 8);
        LineResult r = insertLine(db(), invoiceKind(), kDoc, line("100001", 2), true);
        QCOMPARE(stock("100001"), 8.0);
        // Changing the code returns the 2 units to 100001 (8 → 10) and takes 2 from 100002 (10 →
        // 8). Since 8 is the minimum of 100002, the warning comes from the new article.
        r = updateLine(db(), invoiceKind(), r->id, line("100002", 2), true);
        QVERIFY(r.ok());
        QCOMPARE(stock("100001"), 10.0);
        QCOMPARE(stock("100002"), 8.0);
        QVERIFY(r->warnMinimum);  // the new article is at its minimum
        // To a free-text line: the units go back.
        r = updateLine(db(), invoiceKind(), r->id, line(QString(), 2), true);
        QCOMPARE(stock("100002"), 10.0);
        QVERIFY(!r->warnMinimum);
    }

    void minimumWarning_data() {
        QTest::addColumn<QVariant>("stk");
        QTest::addColumn<QVariant>("minimum");
        QTest::addColumn<bool>("warn");
        // The line sells 2. At the minimum, 5 − 2 = 3 ≤ 3 warns. Below it, 4 − 2 = 2 warns. Above
        // it, 6 − 2 = 4 does not.
        QTest::newRow("at the minimum") << QVariant(5) << QVariant(3) << true;
        QTest::newRow("below") << QVariant(4) << QVariant(3) << true;
        QTest::newRow("above") << QVariant(6) << QVariant(3) << false;
        // A NULL minimum never warns. A NULL stock counts as 0, so 0 − 2 = −2 ≤ −1 warns.
        QTest::newRow("no minimum") << QVariant(5) << QVariant() << false;
        QTest::newRow("no stock value starts at 0") << QVariant() << QVariant(-1) << true;
    }
    void minimumWarning() {
        QFETCH(QVariant, stk);
        QFETCH(QVariant, minimum);
        QFETCH(bool, warn);
        setStock("100003", stk, minimum);
        const LineResult r = insertLine(db(), invoiceKind(), kDoc, line("100003", 2), true);
        QVERIFY(r.ok());
        QCOMPARE(r->warnMinimum, warn);
        // The expected stock uses the same NULL-as-zero rule as the warning.
        QCOMPARE(stock("100003"), (stk.isNull() ? 0.0 : stk.toDouble()) - 2);
    }

    void codesMatchWithoutRegardToCase() {
        QVERIFY(dv::sqlExec(db(),
                            "INSERT INTO T_Almacen (COD_ART, DES_ART, STK_ART, STKM_ART) "
                            "VALUES ('torn-1', 'Tornillo', 10, 0)")
                    .ok);
        // The stored code is lower case and the line's code is upper case, yet 10 − 3 = 7 is taken
        // from the stored article.
        QVERIFY(insertLine(db(), invoiceKind(), kDoc, line("TORN-1", 3), true).ok());
        QCOMPARE(stock("torn-1"), 7.0);
    }

    void deletingTheInvoiceGivesBackWhatTheLinesTook() {
        QVERIFY(dv::sqlExec(db(),
                            "INSERT INTO T_Almacen (COD_ART, DES_ART, STK_ART) VALUES ('torn-1', 'T', NULL)")
                    .ok);
        QVERIFY(insertLine(db(), invoiceKind(), kDoc, line("TORN-1", 2.5), true).ok());
        // A NULL stock is taken as 0, so selling 2.5 leaves −2.5. Deleting the whole invoice
        // returns the 2.5 and brings it back to 0.
        QCOMPARE(stock("torn-1"), -2.5);
        QVERIFY(deleteDocument(db(), invoiceKind(), kDoc, true).ok());
        QCOMPARE(stock("torn-1"), 0.0);
    }

    void unknownCodeAndFreeTextMoveNothing() {
        const double before = scalar("SELECT SUM(STK_ART) FROM T_Almacen").toDouble();
        // A code with no article and a line with no code both store successfully, but they leave
        // the sum of all stock unchanged.
        QVERIFY(insertLine(db(), invoiceKind(), kDoc, line("NO-EXISTE", 3), true).ok());
        const LineResult r = insertLine(db(), invoiceKind(), kDoc, line(QString(), 3), true);
        QVERIFY(r.ok());
        QVERIFY(!r->warnMinimum);
        QCOMPARE(scalar("SELECT SUM(STK_ART) FROM T_Almacen").toDouble(), before);
    }

    void stockControlOffTouchesNoArticle() {
        // Any statement on the articles would fail here.
        refuseStockUpdates();
        LineResult r = insertLine(db(), invoiceKind(), kDoc, line("100001", 3), false);
        QVERIFY2(r.ok(), qPrintable(r.message()));
        QVERIFY(!r->warnMinimum);
        QVERIFY(updateLine(db(), invoiceKind(), r->id, line("100002", 1), false).ok());
        QVERIFY(deleteLine(db(), invoiceKind(), r->id, false).ok());
        // With the flag off, all three calls succeed despite the trigger, and article 100001 keeps
        // its fixture stock of 5.
        QCOMPARE(stock("100001"), 5.0);
    }

    void lineAndStockGoTogether() {
        addLines(1);
        refuseStockUpdates();
        LineResult r = insertLine(db(), invoiceKind(), kDoc, line("100001", 3), true);
        QVERIFY(!r.ok());
        // The trigger's message reaches the caller in the outcome detail. The line insert is
        // undone along with the refused stock change.
        QVERIFY(r.outcome().detail().contains("sin permiso"));
        // In T_artfactVent the COD_ART column holds the document number, so this counts the lines
        // of kDoc. Only the line from addLines remains.
        QCOMPARE(count("SELECT COUNT(*) FROM T_artfactVent WHERE COD_ART = ?", {kDoc}), 1);
        // A change and a delete that cannot move the stock change no line either.
        QVERIFY(dv::sqlExec(db(), "DROP TRIGGER refuse_stock").ok);
        r = insertLine(db(), invoiceKind(), kDoc, line("100001", 3), true);
        QVERIFY(r.ok());
        refuseStockUpdates();
        QVERIFY(!updateLine(db(), invoiceKind(), r->id, line("100001", 4), true).ok());
        QCOMPARE(scalar("SELECT UNID FROM T_artfactVent WHERE ID = ?", {r->id}).toDouble(), 3.0);
        QVERIFY(!deleteLine(db(), invoiceKind(), r->id, true).ok());
        QCOMPARE(count("SELECT COUNT(*) FROM T_artfactVent WHERE COD_ART = ?", {kDoc}), 2);
        // 5 − 3 = 2 from the one successful insert. The refused update and delete moved nothing.
        QCOMPARE(stock("100001"), 2.0);
    }

    void deletingLineTwoOfFourRenumbers() {
        addLines(4);
        QVERIFY(deleteLine(db(), invoiceKind(), idOf("L2"), false).ok());
        // The lines after the deleted one each move up by one, so the numbers stay consecutive
        // from 1.
        QCOMPARE(order(), (QStringList{"L1:1", "L3:2", "L4:3"}));
        QVERIFY(!deleteLine(db(), invoiceKind(), idOf("L2") + 1000, false).ok());  // no such line
    }

    void moving_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("changed");
        // position is the zero-based row the moved line ends on. At either end, nothing changes,
        // position is −1 and the order stays as stored.
        QTest::newRow("3 of 5 up") << "L3" << true << QStringList{"L1:1", "L3:2", "L2:3", "L4:4", "L5:5"} << 1
                                   << true;
        QTest::newRow("3 of 5 down") << "L3" << false << QStringList{"L1:1", "L2:2", "L4:3", "L3:4", "L5:5"}
                                     << 3 << true;
        QTest::newRow("first up") << "L1" << true << QStringList{"L1:1", "L2:2", "L3:3", "L4:4", "L5:5"} << -1
                                  << false;
        QTest::newRow("last down") << "L5" << false << QStringList{"L1:1", "L2:2", "L3:3", "L4:4", "L5:5"}
                                   << -1 << false;
        QTest::newRow("2 down") << "L2" << false << QStringList{"L1:1", "L3:2", "L2:3", "L4:4", "L5:5"} << 2
                                << true;
    }
    void moving() {
        QFETCH(QString, line);
        QFETCH(bool, up);
        QFETCH(QStringList, expected);
        QFETCH(int, position);
        QFETCH(bool, changed);
        addLines(5);
        const MoveResult r =
            moveLine(db(), invoiceKind(), kDoc, idOf(line), up ? LineMove::Up : LineMove::Down);
        QVERIFY(r.ok());
        QCOMPARE(r->changed, changed);
        QCOMPARE(r->position, position);
        QCOMPARE(order(), expected);
    }

    void lineWithoutNumberRenumbersAll() {
        addLines(3);
        // A line stored elsewhere without a number sorts first.
        insertLine(db(), invoiceKind(), kDoc, line(QString(), 1), false);
        QVERIFY(
            dv::sqlExec(db(), "UPDATE T_artfactVent SET NLINEA = NULL, CONCEPTO = 'X' WHERE NLINEA = 4").ok);
        QCOMPARE(order().first(), QStringLiteral("X:"));
        // X is already first, yet moving it up reports a change, because the whole document is
        // renumbered 1..4 in its current order.
        const MoveResult r = moveLine(db(), invoiceKind(), kDoc, idOf("X"), LineMove::Up);
        QVERIFY(r.ok() && r->changed);
        QCOMPARE(order(), (QStringList{"X:1", "L1:2", "L2:3", "L3:4"}));
        // Gaps in the numbers: the move still exchanges the neighbours.
        QVERIFY(dv::sqlExec(db(), "UPDATE T_artfactVent SET NLINEA = NLINEA * 10").ok);
        QVERIFY(moveLine(db(), invoiceKind(), kDoc, idOf("L3"), LineMove::Up).ok());
        QCOMPARE(order(), (QStringList{"X:1", "L1:2", "L3:3", "L2:4"}));
    }

    void vatInclusivePrice() {
        // The net price is the price divided by 1 + VAT/100: 121 / 1.21 = 100, and 100 / 1.21 =
        // 82.6446280991736. storedNumberText writes a decimal comma and drops trailing zeros. A
        // VAT of −100 would divide by zero, so no value comes back.
        QCOMPARE(*netOfVat(121, 21), 100.0);
        QCOMPARE(storedNumberText(*netOfVat(121, 21)), QStringLiteral("100"));
        QCOMPARE(storedNumberText(*netOfVat(100, 21)), QStringLiteral("82,6446280991736"));
        QCOMPARE(storedNumberText(*netOfVat(110, 10)), QStringLiteral("100"));
        QVERIFY(!netOfVat(50, -100));
    }
};

DV_TEST_CLASS(TestLineRules)
#include "tst_lines_rules.moc"
