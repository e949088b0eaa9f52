/*
 * Tests the article catalogue at three levels. TestArticleRules calls the catalogue rules
 * directly: the next proposed code, the sale price and margin arithmetic, and the purge of
 * zero-stock articles. TestFrmAlmacen drives the article window through the arttest helpers; each
 * test opens a CompanyScope holding 12 articles and queues its expected message boxes before the
 * click that shows them. Its cleanup unloads the windows and resets the file chooser, so no test
 * inherits another's state. TestArticleCommands checks that the main window's menu and toolbar
 * open the article and family windows inside its MDI area.
 */
#include <QAction>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>

#include "ArticlesFixture.h"
#include "masterdata/ArticleRegistration.h"
#include "masterdata/Articles.h"
#include "platform/FileDialog.h"
#include "platform/Files.h"
#include "shell/Commands.h"
#include "shell/FrmPadre.h"
#include "support/FailingReads.h"
#include "support/TestMain.h"

using namespace dunvar;
using namespace mdtest;
using namespace arttest;

namespace {
// New on the article window, with a description and a sale price typed.
void typeNewArticle(FrmAlmacen* w, const QString& description, const QString& sale) {
    // Button 0 is New, which proposes a code; the description goes in box 1 and the sale price in
    // box 7, and the other boxes keep New's defaults.
    clickAlm(w, 0);
    typeAlm(w, 1, description);
    typeAlm(w, 7, sale);
}
}  // namespace

// The catalogue's rules, without the window.
class TestArticleRules : public QObject {
    Q_OBJECT
private slots:
    // The proposal is one more than the greatest all-digit code, compared as a number: 99999
    // against 100000 gives 100001. Codes with letters, signs, blanks or commas are skipped, and
    // leading zeros drop ("0099" counts as 99, so the result is 100). Digits beyond 64 bits still
    // add one, and 100001 is proposed only when no code is numeric.
    void proposedCode_data() {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("next");
        QTest::newRow("empty catalogue") << QStringList() << "100001";
        QTest::newRow("99999 sorts after 100000 as text") << QStringList{"100000", "99999"} << "100001";
        QTest::newRow("non-numeric last code") << QStringList{"100005", "TORN-1"} << "100006";
        QTest::newRow("only non-numeric codes") << QStringList{"TORN-1", "ABC"} << "100001";
        QTest::newRow("leading zeros") << QStringList{"0099", "7"} << "100";
        QTest::newRow("bar code") << QStringList{"8412345678901", "100003"} << "8412345678902";
        QTest::newRow("beyond 64 bits") << QStringList{"99999999999999999999"} << "100000000000000000000";
        QTest::newRow("signs and blanks are not numeric") << QStringList{"-5", " 12", "1,5", "12"} << "13";
    }
    void proposedCode() {
        QFETCH(QStringList, codes);
        QFETCH(QString, next);
        QCOMPARE(nextArticleCode(codes), next);
    }

    void proposedCodeIsNeverInUse() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        // "0100013" counts as 100013, above every other numeric code here, so the proposal is
        // 100014.
        QVERIFY(exec(
            QStringLiteral("INSERT INTO T_Almacen (COD_ART) VALUES ('99999'), ('TORN-1'), ('0100013')")));
        // valueOr(QString()) and valueOr(true) make a failed read fail the comparisons instead of
        // passing them.
        const QString code = nextArticleCode(db()).valueOr(QString());
        QCOMPARE(code, QStringLiteral("100014"));
        QVERIFY(!articleCodeInUse(db(), code).valueOr(true));
    }

    // Both derivations in one table: "sale" prices the article from purchase
    // price, margin and VAT; "margin" gives the margin of a sale price. "-"
    // is no result: the box keeps what it holds.
    void priceArithmetic_data() {
        // Sale price = purchase × (1 + margin/100) × (1 + VAT/100), to the cent: 10 × 1,3 × 1,21 =
        // 15,73; 1.000 × 1,25 × 1,21 = 1.512,50; 1 × 1,125 = 1,125 → 1,13; 8 × 1,125 × 1,1 = 9,90.
        // Input and output use a dot for thousands and a comma for decimals.
        QTest::addColumn<QString>("derive");
        QTest::addColumn<QString>("first");  // margin for "sale", sale price for "margin"
        QTest::addColumn<QString>("purchase");
        QTest::addColumn<QString>("vat");
        QTest::addColumn<QString>("result");
        QTest::newRow("margin 30 on 10 with VAT 21") << "sale"
                                                     << "30"
                                                     << "10"
                                                     << "21"
                                                     << "15,73";
        QTest::newRow("sale: purchase 0") << "sale"
                                          << "30"
                                          << "0"
                                          << "21"
                                          << "0,00";
        QTest::newRow("sale: thousands") << "sale"
                                         << "25"
                                         << "1.000"
                                         << "21"
                                         << "1.512,50";
        QTest::newRow("sale: half cent away from zero") << "sale"
                                                        << "12,5"
                                                        << "1"
                                                        << "0"
                                                        << "1,13";
        QTest::newRow("sale: fractional margin") << "sale"
                                                 << "12,5"
                                                 << "8"
                                                 << "10"
                                                 << "9,90";
        // 10,00005 rounds to 10,0000 as a four-decimal currency before the margin applies, so the
        // sale price is 10,00.
        QTest::newRow("sale: purchase to four decimals, half to even") << "sale"
                                                                       << "0"
                                                                       << "10,00005"
                                                                       << "0"
                                                                       << "10,00";
        QTest::newRow("sale: empty margin") << "sale"
                                            << ""
                                            << "10"
                                            << "21"
                                            << "-";
        QTest::newRow("sale: margin not a number") << "sale"
                                                   << "abc"
                                                   << "10"
                                                   << "21"
                                                   << "-";
        // Margin = (sale / (purchase × (1 + VAT/100)) − 1) × 100: 15,73 / 12,10 = 1,3 gives 30,00;
        // 20 / 12,10 = 1,6529 gives 65,29; 6,05 / 12,10 = 0,5 gives −50,00.
        QTest::newRow("margin: back to 30") << "margin"
                                            << "15,73"
                                            << "10"
                                            << "21"
                                            << "30,00";
        QTest::newRow("margin: 12,10 is no margin") << "margin"
                                                    << "12,10"
                                                    << "10"
                                                    << "21"
                                                    << "0,00";
        QTest::newRow("margin: typed sale price 20") << "margin"
                                                     << "20"
                                                     << "10"
                                                     << "21"
                                                     << "65,29";
        QTest::newRow("margin: below cost") << "margin"
                                            << "6,05"
                                            << "10"
                                            << "21"
                                            << "-50,00";
        QTest::newRow("margin: purchase 0 divides by zero") << "margin"
                                                            << "20"
                                                            << "0"
                                                            << "21"
                                                            << "-";
        // The purchase price is a currency of four decimals: a half goes to
        // the even neighbour, 0,00005 to 0 and 0,00015 to 0,0002.
        QTest::newRow("margin: purchase rounds to zero") << "margin"
                                                         << "1"
                                                         << "0,00005"
                                                         << "0"
                                                         << "-";
        // 0,00015 becomes 0,0002, and 1 / 0,0002 = 5000 gives a margin of (5000 − 1) × 100 =
        // 499.900,00.
        QTest::newRow("margin: purchase rounds up to even") << "margin"
                                                            << "1"
                                                            << "0,00015"
                                                            << "0"
                                                            << "499.900,00";
        QTest::newRow("margin: empty VAT") << "margin"
                                           << "20"
                                           << "10"
                                           << ""
                                           << "-";
    }
    void priceArithmetic() {
        QFETCH(QString, derive);
        QFETCH(QString, first);
        QFETCH(QString, purchase);
        QFETCH(QString, vat);
        QFETCH(QString, result);
        // The argument orders differ: purchase, margin and VAT for the sale price, but sale,
        // purchase and VAT for the margin. An empty optional becomes "-".
        const auto derived = derive == QLatin1String("sale") ? salePriceFromMargin(purchase, first, vat)
                                                             : marginFromSalePrice(first, purchase, vat);
        QCOMPARE(derived.value_or(QStringLiteral("-")), result);
    }

    void purgeTakesOnlyZeroStock() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        QVERIFY(
            exec(QStringLiteral("INSERT INTO T_Almacen (COD_ART, STK_ART) VALUES ('Z0', 0), ('ZNEG', -1), "
                                "('ZNULL', NULL), ('ZHALF', 0.5), ('ZTEXT0', '0.0')")));
        // Counting first lets the test check that exactly the three reported rows left the table.
        const int before = count(QStringLiteral("T_Almacen"));
        const auto r = purgeArticlesWithoutStock(db());
        QVERIFY(r.ok);
        // Demo article 100010 has none left; Z0 and ZTEXT0 (stored as 0) go too.
        QCOMPARE(r.rowsAffected, 3);
        QCOMPARE(count(QStringLiteral("T_Almacen")), before - 3);
        // Negative, NULL and fractional stock are all kept.
        for (const char* kept : {"ZNEG", "ZNULL", "ZHALF"})
            QCOMPARE(count(QStringLiteral("T_Almacen"), QStringLiteral("COD_ART = ?"),
                           {QString::fromLatin1(kept)}),
                     1);
    }
};
DV_TEST_CLASS(TestArticleRules)

// The article window, driven as a user does.
class TestFrmAlmacen : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test, even when a check fails mid-test, unloading both windows and clearing
    // the file chooser that one test installs.
    void cleanup() {
        unloadAll();
        dv::setOpenFileChooser({});
    }

    void opensInBrowseState() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        // The window opens on the first of the 12 articles with every box read-only and every
        // button but Save (2) enabled; the pickers wait for editing, and the supplier picker stays
        // hidden.
        auto* w = openArticles();
        QCOMPARE(w->caption(), QStringLiteral("Almacen de Productos"));
        QCOMPARE(w->dataControl()->recordCount(), 12);
        QCOMPARE(alm(w, 0)->text(), QStringLiteral("100001"));
        for (int i = 0; i <= 12; ++i) QVERIFY(alm(w, i)->isReadOnly());
        QCOMPARE(enabledAlm(w), (QList<int>{0, 1, 3, 4, 5, 6, 7}));
        for (const char* picker : {"CmdBuscarFamilia", "CmdBuscarProveedor", "CmdBuscarImagen"})
            QVERIFY(!dvtest::find<QPushButton>(w, QString::fromLatin1(picker))->isEnabled());
        QVERIFY(dvtest::find<QPushButton>(w, QStringLiteral("CmdBuscarProveedor"))->isHidden());
        QVERIFY(grid(w, QStringLiteral("DTA_Almacen"))->isEnabled());
        // The margin shown is the one the prices imply.
        QCOMPARE(alm(w, 5)->text(), QStringLiteral("25,00"));
        // With the first article's purchase price of 480,00, margin of 25 and VAT of 21: 480 ×
        // 1,25 × 1,21 = 726.
        QCOMPARE(alm(w, 7)->text(), QStringLiteral("726"));
        // Grid captions and the formatted columns (with their trailing blank).
        auto* model = grid(w, QStringLiteral("DTA_Almacen"))->model();
        const int vat = w->dataControl()->columnIndex(QStringLiteral("IVA_ART"));
        QCOMPARE(model->headerData(vat, Qt::Horizontal).toString(), QStringLiteral("IVA"));
        QCOMPARE(model->index(0, vat).data().toString(), QStringLiteral("21,00 "));
        const int purchase = w->dataControl()->columnIndex(QStringLiteral("PVD_ART"));
        QCOMPARE(model->headerData(purchase, Qt::Horizontal).toString(), QStringLiteral("PVD"));
        QCOMPARE(model->index(0, purchase).data().toString(), QStringLiteral("480,00 "));
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
    }

    void newProposesCode_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("code");
        // setup holds statements separated by ';' that run one by one. The third row keeps the
        // demo articles, whose numeric codes give 100013 despite TORN-1.
        QTest::newRow("empty table") << "DELETE FROM T_Almacen"
                                     << "100001";
        QTest::newRow("99999 and 100000")
            << "DELETE FROM T_Almacen;"
               "INSERT INTO T_Almacen (COD_ART, DES_ART) VALUES ('99999', 'a'), "
               "('100000', 'b')"
            << "100001";
        QTest::newRow("non-numeric last code")
            << "INSERT INTO T_Almacen (COD_ART, DES_ART) VALUES ('TORN-1', 't')"
            << "100013";
    }
    void newProposesCode() {
        QFETCH(QString, setup);
        QFETCH(QString, code);
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        // Because of the split on ';', no statement here may hold a semicolon inside its values.
        for (const QString& s : setup.split(QLatin1Char(';'))) QVERIFY(exec(s));
        auto* w = openArticles();
        clickAlm(w, 0);
        QCOMPARE(alm(w, 0)->text(), code);
        QCOMPARE(QApplication::focusWidget(), alm(w, 1));
        // New starts the purchase price at 0 and VAT at 21 with the sale price and margin empty,
        // and enables only Save (2) and Cancel (5).
        QCOMPARE(alm(w, 4)->text(), QStringLiteral("0"));
        QCOMPARE(alm(w, 12)->text(), QStringLiteral("21"));
        QVERIFY(alm(w, 7)->text().isEmpty());
        QVERIFY(alm(w, 5)->text().isEmpty());
        QVERIFY(!alm(w, 1)->isReadOnly());
        QVERIFY(!grid(w, QStringLiteral("DTA_Almacen"))->isEnabled());
        QCOMPARE(enabledAlm(w), (QList<int>{2, 5}));
        QVERIFY(dvtest::find<QPushButton>(w, QStringLiteral("CmdBuscarFamilia"))->isEnabled());
        QVERIFY(dvtest::find<QPushButton>(w, QStringLiteral("CmdBuscarImagen"))->isEnabled());
        // The proposal saves: it is a code nobody uses.
        typeAlm(w, 1, QStringLiteral("Nuevo"));
        // A margin on the zero purchase price sets the sale price to 0,00, which fills the sale
        // price that Save requires.
        typeAlm(w, 5, QStringLiteral("10"));
        clickAlm(w, 2);
        QVERIFY(!w->isEditing());
        QCOMPARE(articleField(code, QStringLiteral("DES_ART")).toString(), QStringLiteral("Nuevo"));
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
    }

    void priceAndMarginFollowTyping() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* w = openArticles();
        clickAlm(w, 0);
        typeAlm(w, 1, QStringLiteral("Ratón óptico"));
        // Purchase price 0 (as a new article starts): a margin gives 0,00 and
        // a sale price leaves the margin as it was.
        typeAlm(w, 5, QStringLiteral("30"));
        QCOMPARE(alm(w, 7)->text(), QStringLiteral("0,00"));
        typeAlm(w, 7, QStringLiteral("5"));
        QCOMPARE(alm(w, 5)->text(), QStringLiteral("30"));
        // Typing the purchase price changes nothing else...
        typeAlm(w, 4, QStringLiteral("10"));
        QCOMPARE(alm(w, 7)->text(), QStringLiteral("5"));
        // ... until the next key in the margin box.
        typeAlm(w, 5, QStringLiteral("30"));
        // Now 10 × 1,30 × 1,21 = 15,73.
        QCOMPARE(alm(w, 7)->text(), QStringLiteral("15,73"));
        // "12.10" shows as 12,10, exactly 10 × 1,21, hence a margin of 0,00. Then 20 gives 20 /
        // 12,10 − 1, a margin of 65,29.
        typeAlm(w, 7, QStringLiteral("12.10"));
        QCOMPARE(alm(w, 7)->text(), QStringLiteral("12,10"));
        QCOMPARE(alm(w, 5)->text(), QStringLiteral("0,00"));
        typeAlm(w, 7, QStringLiteral("20"));
        QCOMPARE(alm(w, 5)->text(), QStringLiteral("65,29"));
        clickAlm(w, 2);
        QVERIFY(!w->isEditing());
        const QString code = alm(w, 0)->text();
        QCOMPARE(articleField(code, QStringLiteral("DES_ART")).toString(), QStringLiteral("Ratón óptico"));
        // The saved values read back as numbers, so the comma text was converted when stored.
        QCOMPARE(articleField(code, QStringLiteral("PVD_ART")).toDouble(), 10.0);
        QCOMPARE(articleField(code, QStringLiteral("PVP1_ART")).toDouble(), 20.0);
        QCOMPARE(articleField(code, QStringLiteral("MAR1_ART")).toDouble(), 65.29);
        QCOMPARE(articleField(code, QStringLiteral("IVA_ART")).toInt(), 21);
        // Stock boxes left empty store no stock value.
        QVERIFY(articleField(code, QStringLiteral("STK_ART")).isNull());
        QVERIFY(articleField(code, QStringLiteral("STKM_ART")).isNull());
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
    }

    void browsingDerivesNothingFromKeys() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* w = openArticles();
        // Outside editing, a key in the margin box leaves the sale price at its stored 726.
        QTest::keyClick(alm(w, 5), Qt::Key_Right);
        QCOMPARE(alm(w, 7)->text(), QStringLiteral("726"));
    }

    // Boxes 4 to 7 (purchase, both margins, sale price) turn a typed dot into a comma; the second
    // price, the two stocks and VAT keep the dot.
    void dotBecomesCommaOnlyInPriceBoxes_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("shown");
        QTest::newRow("purchase") << 4 << "12,5";
        QTest::newRow("margin") << 5 << "12,5";
        QTest::newRow("margin 2") << 6 << "12,5";
        QTest::newRow("sale price") << 7 << "12,5";
        QTest::newRow("second price") << 8 << "12.5";
        QTest::newRow("stock") << 9 << "12.5";
        QTest::newRow("minimum stock") << 10 << "12.5";
        QTest::newRow("VAT") << 12 << "12.5";
    }
    void dotBecomesCommaOnlyInPriceBoxes() {
        QFETCH(int, box);
        QFETCH(QString, shown);
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* w = openArticles();
        // Button 1 is Modify, which opens the boxes for typing on the current article.
        clickAlm(w, 1);
        typeAlm(w, box, QStringLiteral("12.5"));
        QCOMPARE(alm(w, box)->text(), shown);
    }

    // Return moves focus along a fixed path: code to description, supplier to purchase, margin
    // straight to stock, and minimum stock to the Save button. The boxes listed as staying keep
    // the focus.
    void enterWalksTheBoxes_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("code") << 0 << "TxtAlm_1";
        QTest::newRow("supplier") << 3 << "TxtAlm_4";
        QTest::newRow("margin jumps to stock") << 5 << "TxtAlm_9";
        QTest::newRow("stock") << 9 << "TxtAlm_10";
        QTest::newRow("minimum stock to save") << 10 << "CmdAlm_2";
        QTest::newRow("margin 2 stays") << 6 << "TxtAlm_6";
        QTest::newRow("sale price stays") << 7 << "TxtAlm_7";
        QTest::newRow("second price stays") << 8 << "TxtAlm_8";
        QTest::newRow("picture stays") << 11 << "TxtAlm_11";
        QTest::newRow("VAT stays") << 12 << "TxtAlm_12";
    }
    void enterWalksTheBoxes() {
        QFETCH(int, from);
        QFETCH(QString, to);
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* w = openArticles();
        clickAlm(w, 1);
        alm(w, from)->setFocus();
        QTest::keyClick(alm(w, from), Qt::Key_Return);
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), to);
        // Return never saves: the window is still editing.
        QVERIFY(w->isEditing());
    }

    // Each row empties one of the boxes that Save insists on: code, description, sale price or
    // VAT.
    void missingDataRefused_data() {
        QTest::addColumn<int>("emptied");
        QTest::newRow("code") << 0;
        QTest::newRow("description") << 1;
        QTest::newRow("sale price") << 7;
        QTest::newRow("VAT") << 12;
    }
    void missingDataRefused() {
        QFETCH(int, emptied);
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* w = openArticles();
        typeNewArticle(w, QStringLiteral("Algo"), QStringLiteral("3"));
        typeAlm(w, emptied, QString());
        c.boxes().answer(dv::MsgResult::Ok, QStringLiteral("Faltan datos por introducir"));
        clickAlm(w, 2);
        QVERIFY(w->isEditing());
        // There are still 12 rows and the window is still editing, so nothing was written.
        QCOMPARE(count(QStringLiteral("T_Almacen")), 12);
        QCOMPARE(c.boxes().shown().last().title, QStringLiteral("Error en entrada de datos"));
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
    }

    void usedCodeRefused() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* w = openArticles();
        typeNewArticle(w, QStringLiteral("Repetido"), QStringLiteral("3"));
        // 100003 is already a demo article's code. The refusal sends focus back to the code box
        // and leaves that article's description unchanged.
        typeAlm(w, 0, QStringLiteral("100003"));
        c.boxes().answer(dv::MsgResult::Ok,
                         QStringLiteral("El codigo del articulo introducido esta ya usado"));
        clickAlm(w, 2);
        QVERIFY(w->isEditing());
        QCOMPARE(QApplication::focusWidget(), alm(w, 0));
        QCOMPARE(articleField(QStringLiteral("100003"), QStringLiteral("DES_ART")).toString(),
                 QStringLiteral("Teclado y ratón inalámbricos"));
        // A new code then saves the typed article.
        typeAlm(w, 0, QStringLiteral("TORN-1"));
        clickAlm(w, 2);
        // TORN-1, a code with letters, is accepted.
        QVERIFY(!w->isEditing());
        QCOMPARE(articleField(QStringLiteral("TORN-1"), QStringLiteral("DES_ART")).toString(),
                 QStringLiteral("Repetido"));
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
    }

    void modifyKeepsItsOwnCode() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* w = openArticles();
        // Modify on the first article, 100001; the stock of 7 is saved and read back.
        clickAlm(w, 1);
        typeAlm(w, 9, QStringLiteral("7"));
        clickAlm(w, 2);
        QVERIFY(!w->isEditing());
        QCOMPARE(articleField(QStringLiteral("100001"), QStringLiteral("STK_ART")).toDouble(), 7.0);
        // A price box emptied while modifying leaves the stored value.
        clickAlm(w, 1);
        typeAlm(w, 10, QString());
        clickAlm(w, 2);
        QCOMPARE(articleField(QStringLiteral("100001"), QStringLiteral("STKM_ART")).toDouble(), 2.0);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
    }

    // A catalogue that cannot be read proposes no code (never "100001", which
    // may be in use): the failure is said and nothing is begun.
    void unreadableCatalogueProposesNoCode() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* w = openArticles();
        // FailingReads makes reads of T_Almacen fail while it lives, which here is after the
        // window has loaded its rows.
        dvtest::FailingReads failing(db(), QStringLiteral("T_Almacen"));
        QVERIFY(failing.ok());
        c.boxes().answer(dv::MsgResult::Ok, QStringLiteral("No se pudo leer la base de datos"));
        clickAlm(w, 0);
        QCOMPARE(c.boxes().pending(), 0);
        // A Critical box is shown, and the window does not enter New.
        QCOMPARE(c.boxes().shown().last().icon, dv::MsgIcon::Critical);
        QVERIFY(!w->isEditing());
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
    }

    void failedSaveStaysEditing() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        // The trigger aborts every insert into T_Almacen with its own message, which is the text
        // the queued answer expects.
        QVERIFY(
            exec(QStringLiteral("CREATE TRIGGER no_more BEFORE INSERT ON T_Almacen BEGIN "
                                "SELECT RAISE(ABORT, 'catalogo cerrado'); END")));
        auto* w = openArticles();
        typeNewArticle(w, QStringLiteral("No cabe"), QStringLiteral("3"));
        c.boxes().answer(dv::MsgResult::Ok, QStringLiteral("catalogo cerrado"));
        clickAlm(w, 2);
        QVERIFY(w->isEditing());
        // After the failed save the window keeps Save and Cancel enabled and keeps the typed
        // description.
        QCOMPARE(enabledAlm(w), (QList<int>{2, 5}));
        QCOMPARE(alm(w, 1)->text(), QStringLiteral("No cabe"));
        QCOMPARE(count(QStringLiteral("T_Almacen")), 12);
        // Cancel leaves no row behind.
        clickAlm(w, 5);
        QVERIFY(!w->isEditing());
        QCOMPARE(w->dataControl()->recordCount(), 12);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
    }

    void notANumberRefused_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("text");
        // Texts that are not numbers: a word, a single letter, and 21 with a percent sign.
        QTest::newRow("purchase") << 4 << "diez";
        QTest::newRow("stock") << 9 << "x";
        QTest::newRow("VAT") << 12 << "21%";
    }
    void notANumberRefused() {
        QFETCH(int, box);
        QFETCH(QString, text);
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* w = openArticles();
        typeNewArticle(w, QStringLiteral("Algo"), QStringLiteral("3"));
        typeAlm(w, box, text);
        c.boxes().answer(dv::MsgResult::Ok, QStringLiteral("no es un número"));
        clickAlm(w, 2);
        QVERIFY(w->isEditing());
        // Focus goes to the box that holds the bad text.
        QCOMPARE(QApplication::focusWidget(), alm(w, box));
        QCOMPARE(count(QStringLiteral("T_Almacen")), 12);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
    }

    void cancelAfterNewLeavesNoRow() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* w = openArticles();
        clickAlm(w, 0);
        typeAlm(w, 1, QStringLiteral("Fantasma"));
        clickAlm(w, 5);
        QVERIFY(!w->isEditing());
        // Cancel after New restores the 12 records and the read-only boxes, with no row written.
        QCOMPARE(w->dataControl()->recordCount(), 12);
        QCOMPARE(count(QStringLiteral("T_Almacen")), 12);
        QVERIFY(alm(w, 1)->isReadOnly());
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
    }

    void closingWhileEditingDropsTheRow() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* w = openArticles();
        typeNewArticle(w, QStringLiteral("Fantasma"), QStringLiteral("1"));
        // Button 6 closes the window while it is editing. Flushing deferred deletes lets
        // formIfExists see that the form is gone, and the count shows that no row was saved.
        w->CmdAlm_Click(6);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!dv::formIfExists<FrmAlmacen>());
        QCOMPARE(count(QStringLiteral("T_Almacen")), 12);
    }

    void searchBindsTheText_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("rows");
        // The typed text is matched against descriptions: quotes and an OR clause match nothing,
        // and an empty text brings back all 12.
        QTest::newRow("part of a description") << "pulgadas" << 3;
        QTest::newRow("accented") << "Café" << 1;
        QTest::newRow("a quote") << "d'o" << 0;
        QTest::newRow("an injection") << "x' OR '1'='1" << 0;
        QTest::newRow("empty lists all") << "" << 12;
    }
    void searchBindsTheText() {
        QFETCH(QString, typed);
        QFETCH(int, rows);
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* w = openArticles();
        // answerInput supplies the text to the search prompt before button 3 (Search) asks for it.
        c.boxes().answerInput(typed, QStringLiteral("Introduce el articulo a buscar"));
        clickAlm(w, 3);
        QCOMPARE(w->dataControl()->recordCount(), rows);
        QCOMPARE(c.boxes().shown().last().title, QStringLiteral("Busqueda de articulo"));
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
    }

    void searchOrdersByDescription() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* w = openArticles();
        c.boxes().answerInput(QStringLiteral("pulgadas"));
        clickAlm(w, 3);
        // Column 1 is the description; of the three "pulgadas" articles the monitor comes first
        // and the phone third, in description order.
        QCOMPARE(w->dataControl()->valueAt(0, 1).toString(),
                 QStringLiteral("Monitor 24 pulgadas Full HD IPS"));
        QCOMPARE(w->dataControl()->valueAt(2, 1).toString(),
                 QStringLiteral("Teléfono móvil 6,5 pulgadas 128 GB"));
    }

    void deleteShowsTheNextOrLastRow_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("shownAfter");
        // Deleting index 4 shows the next article, 100006; deleting index 11, the last of 12,
        // shows the new last one, 100011.
        QTest::newRow("a middle row") << 4 << "100006";
        QTest::newRow("the last row") << 11 << "100011";
    }
    void deleteShowsTheNextOrLastRow() {
        QFETCH(int, row);
        QFETCH(QString, shownAfter);
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* w = openArticles();
        // moveTo selects the row whose code is then captured as the one to be deleted.
        w->dataControl()->moveTo(row);
        const QString gone = alm(w, 0)->text();
        c.boxes().answer(dv::MsgResult::Yes, QStringLiteral("¿Desea borrar el registro?"));
        clickAlm(w, 4);
        QCOMPARE(count(QStringLiteral("T_Almacen"), QStringLiteral("COD_ART = ?"), {gone}), 0);
        QCOMPARE(count(QStringLiteral("T_Almacen")), 11);
        QCOMPARE(alm(w, 0)->text(), shownAfter);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
    }

    void deleteAnsweredNoOrEmptyList() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* w = openArticles();
        // Answering No to the delete question keeps all 12.
        c.boxes().answer(dv::MsgResult::No, QStringLiteral("¿Desea borrar el registro?"));
        clickAlm(w, 4);
        QCOMPARE(count(QStringLiteral("T_Almacen")), 12);
        // A search that matches nothing empties the list; the purge then says there is nothing to
        // delete, and the table stays at 12.
        c.boxes().answerInput(QStringLiteral("no existe tal cosa"));
        clickAlm(w, 3);
        c.boxes().answer(dv::MsgResult::Ok, QStringLiteral("No hay nada que borrar"));
        clickAlm(w, 7);
        QCOMPARE(count(QStringLiteral("T_Almacen")), 12);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
    }

    void purgeRemovesOnlyZeroStock() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        // Adds three rows to the 12, with zero, negative and NULL stock.
        QVERIFY(exec(
            QStringLiteral("INSERT INTO T_Almacen (COD_ART, DES_ART, STK_ART) VALUES "
                           "('Z0', 'cero', 0), ('ZNEG', 'negativo', -1), ('ZNULL', 'sin valor', NULL)")));
        auto* w = openArticles();
        c.boxes().answer(dv::MsgResult::No, QStringLiteral("Se borraran todos los articulos sin stock"));
        clickAlm(w, 7);
        // Answering No keeps all 15. Yes removes Z0 and the demo article 100010, leaving 13, and
        // the window's list follows.
        QCOMPARE(count(QStringLiteral("T_Almacen")), 15);
        c.boxes().answer(dv::MsgResult::Yes, QStringLiteral("Se borraran todos los articulos sin stock"));
        clickAlm(w, 7);
        QCOMPARE(count(QStringLiteral("T_Almacen")), 13);
        QCOMPARE(w->dataControl()->recordCount(), 13);
        QCOMPARE(count(QStringLiteral("T_Almacen"), QStringLiteral("COD_ART IN ('Z0', '100010')")), 0);
        QCOMPARE(count(QStringLiteral("T_Almacen"), QStringLiteral("COD_ART IN ('ZNEG', 'ZNULL')")), 2);
        QCOMPARE(c.boxes().shown().last().title, QStringLiteral("Atencion"));
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
    }

    void newArticleWithoutStockSurvivesThePurge() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        auto* w = openArticles();
        // The new article's stock boxes are left empty, which saves as NULL, so the purge of zero
        // stock leaves it.
        typeNewArticle(w, QStringLiteral("Sin stock"), QStringLiteral("2"));
        const QString code = alm(w, 0)->text();
        clickAlm(w, 2);
        c.boxes().answer(dv::MsgResult::Yes);
        clickAlm(w, 7);
        QCOMPARE(count(QStringLiteral("T_Almacen"), QStringLiteral("COD_ART = ?"), {code}), 1);
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
    }

    void pictureFromAFileDialog() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        // An 8 × 8 red PNG in the company folder serves as the chosen picture.
        const QString png = c.folderPath() + QStringLiteral("/cafe.png");
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(png));
        QString askedFolder;
        // The chooser records the folder it is offered and returns the PNG's path.
        dv::setOpenFileChooser([&](const QString&, const QString& folder, const QString&) {
            askedFolder = folder;
            // The dialog changes the current folder, as the desktop's does.
            QDir::setCurrent(QDir::tempPath());
            return png;
        });
        auto* w = openArticles();
        clickAlm(w, 1);
        dvtest::click(w, QStringLiteral("CmdBuscarImagen"));
        // The dialog opens in the program folder, and afterwards the current folder is back there
        // although the chooser moved it.
        QCOMPARE(askedFolder, dv::programFolder());
        QCOMPARE(alm(w, 11)->text(), png);
        auto* picture = dvtest::find<QLabel>(w, QStringLiteral("ImgArt"));
        QVERIFY(!picture->pixmap().isNull());
        QCOMPARE(QDir::current().absolutePath(), QDir(dv::programFolder()).absolutePath());
        clickAlm(w, 2);
        // Save stores the picture's full path in IMG_ART of 100001.
        QCOMPARE(articleField(QStringLiteral("100001"), QStringLiteral("IMG_ART")).toString(), png);

        // Cancelled: the box keeps its path; an unreadable file leaves the
        // picture as it was; an empty path clears it.
        dv::setOpenFileChooser([](const QString&, const QString&, const QString&) { return QString(); });
        clickAlm(w, 1);
        dvtest::click(w, QStringLiteral("CmdBuscarImagen"));
        QCOMPARE(alm(w, 11)->text(), png);
        // (a row whose picture has gone, shown straight after this one)
        alm(w, 11)->setText(c.folderPath() + QStringLiteral("/no-existe.png"));
        QVERIFY(!picture->pixmap().isNull());
        typeAlm(w, 11, QString());
        QVERIFY(picture->pixmap().isNull());
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
    }
};
DV_TEST_CLASS(TestFrmAlmacen)

// The main window's menu items and toolbar button reach the article windows.
class TestArticleCommands : public QObject {
    Q_OBJECT
private slots:
    void menuAndToolbar() {
        dvtest::CompanyScope c;
        QVERIFY2(c.ok(), qPrintable(c.error()));
        // registerArticleCommands runs before the main window is built, and refreshCommands
        // updates the enabled state of its menu items.
        registerArticleCommands();
        auto* main = new FrmPadre();
        main->show();
        main->refreshCommands();
        QVERIFY(main->menuItem(QStringLiteral("Articulos"))->isEnabled());
        QVERIFY(main->menuItem(QStringLiteral("Familias"))->isEnabled());
        // Registered, but switched off in the menu all the same.
        for (const char* off : {"ImportarArticulos", "ExportarArticulos"}) {
            QVERIFY(hasCommand(QString::fromLatin1(off)));
            QVERIFY(main->isSwitchedOff(QString::fromLatin1(off)));
            QVERIFY(!main->menuItem(QString::fromLatin1(off))->isEnabled());
        }

        // Toolbar button 6 opens the article window as a subwindow of the main window's MDI area.
        main->Toolbar1_ButtonClick(6);
        auto* articles = dv::formIfExists<FrmAlmacen>();
        QVERIFY(articles && articles->isLoaded());
        QVERIFY(articles->subWindow());
        QCOMPARE(articles->subWindow()->mdiArea(), main->mdiArea());
        main->menuCommand(QStringLiteral("Familias"));
        auto* families = dv::formIfExists<FrmFamilias>();
        QVERIFY(families && families->isLoaded());
        // Opened from the menu, the family window records PADRE as its caller and becomes the
        // active subwindow.
        QCOMPARE(families->Llamado, QStringLiteral("PADRE"));
        QCOMPARE(main->mdiArea()->activeSubWindow(), families->subWindow());
        // The article window again only comes to the front.
        main->menuCommand(QStringLiteral("Articulos"));
        QCOMPARE(dv::formIfExists<FrmAlmacen>(), articles);
        QCOMPARE(main->mdiArea()->activeSubWindow(), articles->subWindow());

        // The windows are unloaded and the company closed before the main window is deleted.
        unloadAll();
        dvtest::closeCompanyQuick();
        delete main;
        DV_VERIFY_NO_UNEXPECTED(&c.boxes());
    }
};
DV_TEST_CLASS(TestArticleCommands)

#include "tst_articles.moc"
