#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

#include "TaxbooksFixture.h"
#include "journal/YearTables.h"
#include "platform/Money.h"
#include "platform/PrinterCatalog.h"
#include "platform/RecordingPrinter.h"
#include "shell/Configuracion.h"
#include "support/PdfText.h"
#include "support/Sql.h"
#include "support/TestMain.h"
#include "taxbooks/FrmPerdidasYGanancias.h"
#include "taxbooks/Statements.h"

using namespace dunvar;
using namespace taxtest;
using dv::Money;

namespace {

const QString kYear = QStringLiteral("T_2030");
const QString kPrevious = QStringLiteral("T_2029");

bool near(double a, double b) {
    return std::abs(a - b) < 0.01;
}

Money eur(double v) {
    return Money::fromDouble(v);
}

void line(const QString& table, int entry, const QString& account, double debe, double haber) {
    exec(QStringLiteral("INSERT INTO %1 (Asiento, L_Asiento, Fecha, Cuenta, Descripcion, Debe, Haber) "
                        "VALUES (?, 1, '2030-06-30', ?, 'PRUEBA', ?, ?)")
             .arg(table),
         {entry, account, debe, haber});
}

// A small trading year. Operating: sales 1.000, stock decrease 15,
// purchases 400 less rappels 20, wages 200 -> I = 405. Financial: interest
// 50 paid, 10 earned -> II = -40, III = 365. Extraordinary: 30 in, 5 out
// -> IV = 25, V = 390. Tax 60 -> VI = 330. The other side of every line
// goes to the bank, and capital 3.000 and depreciation 150 complete a sheet.
void tradingYear(const QString& t) {
    line(t, 1, QStringLiteral("100000000"), 0, 3000);
    line(t, 1, QStringLiteral("572000000"), 3000, 0);
    line(t, 2, QStringLiteral("700000000"), 0, 1000);
    line(t, 2, QStringLiteral("430000000"), 1000, 0);
    line(t, 3, QStringLiteral("710000000"), 15, 0);
    line(t, 3, QStringLiteral("300000000"), 0, 15);
    line(t, 4, QStringLiteral("600000000"), 400, 0);
    line(t, 4, QStringLiteral("609000000"), 0, 20);
    line(t, 4, QStringLiteral("400000000"), 0, 380);
    line(t, 5, QStringLiteral("640000000"), 200, 0);
    line(t, 5, QStringLiteral("662000000"), 50, 0);
    line(t, 5, QStringLiteral("769000000"), 0, 10);
    line(t, 5, QStringLiteral("778000000"), 0, 30);
    line(t, 5, QStringLiteral("678000000"), 5, 0);
    line(t, 5, QStringLiteral("630000000"), 60, 0);
    line(t, 5, QStringLiteral("572000000"), 0, 275);
    line(t, 7, QStringLiteral("226000000"), 150, 0);
    line(t, 7, QStringLiteral("282000000"), 0, 150);
}

StatementRequest request(const QString& comparison = {}) {
    return {kYear, comparison, QStringLiteral("COMERCIAL DEMO, S.L."), QStringLiteral("31/12/2030")};
}

QList<dv::RecordedText> allTexts(const dv::RecordedDocument& d) {
    QList<dv::RecordedText> out;
    for (const auto& p : d.pages) out += p.texts;
    return out;
}

// The texts printed on the line at y (within a millimetre).
QStringList lineAt(const dv::RecordedPage& page, double y) {
    QStringList out;
    for (const auto& t : page.texts)
        if (std::abs(t.y - y) < 0.5) out << t.text;
    return out;
}

// Where a text ends (its right edge), -1 when not printed.
double endOf(const dv::RecordedPage& page, const QString& text, double y) {
    for (const auto& t : page.texts)
        if (t.text == text && std::abs(t.y - y) < 0.5) return t.x + t.width;
    return -1;
}

// Whether the text is printed on the line at y ending at x.
bool endsAt(const dv::RecordedPage& page, const QString& text, double y, double x) {
    for (const auto& t : page.texts)
        if (t.text == text && std::abs(t.y - y) < 0.5 && near(t.x + t.width, x)) return true;
    return false;
}

const dv::RecordedText* find(const dv::RecordedDocument& d, const QString& text, int* pageIndex = nullptr) {
    for (int i = 0; i < d.pages.size(); ++i)
        if (const auto* t = d.pages[i].findText(text)) {
            if (pageIndex) *pageIndex = i;
            return t;
        }
    return nullptr;
}

int temporaryRows() {
    return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Asiento = -1").arg(kYear)).toInt();
}

}  // namespace

class TestStatements : public QObject {
    Q_OBJECT

private slots:
    void init() {
        startCompany(company_);
        QVERIFY(Crear_Tabla_Ejercicio(db(), kYear));
        QVERIFY(Crear_Tabla_Ejercicio(db(), kPrevious));
        state().AnoActual = kYear;
        tradingYear(kYear);
        FrmPerdidasYGanancias::setPrintDialog([this](QWidget*) {
            ++dialogsShown_;
            return acceptDialog_;
        });
        dialogsShown_ = 0;
        acceptDialog_ = true;
    }
    void cleanup() {
        closeWindow(dv::formIfExists<FrmPerdidasYGanancias>());
        FrmPerdidasYGanancias::setPrintDialog({});
        DV_CLOSE_COMPANY(company_);
    }

    // Every sign rule of both statements on a debit, a credit and a zero
    // balance (credit minus debit).
    void signRules_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("sign");
        QTest::addColumn<double>("balance");
        QTest::addColumn<QString>("expected");  // "-" for no amount
        const int E = int(StatementColumn::Expense), I = int(StatementColumn::Income),
                  A = int(StatementColumn::Assets), L = int(StatementColumn::Liabilities);
        QTest::newRow("gasto D deudor") << E << "D" << -80.0 << "80,00";
        QTest::newRow("gasto D acreedor") << E << "D" << 80.0 << "-";
        QTest::newRow("gasto D cero") << E << "D" << 0.0 << "0,00";
        QTest::newRow("gasto DH acreedor") << E << "DH" << 20.0 << "-20,00";
        QTest::newRow("ingreso H acreedor") << I << "H" << 30.0 << "30,00";
        QTest::newRow("ingreso H deudor") << I << "H" << -30.0 << "-";
        QTest::newRow("ingreso DH deudor") << I << "DH" << -30.0 << "-30,00";
        QTest::newRow("ingreso otro signo") << I << "X" << 30.0 << "-";
        QTest::newRow("activo D acreedor") << A << "D" << 150.0 << "-150,00";
        QTest::newRow("activo DH deudor") << A << "DH" << -70.0 << "70,00";
        QTest::newRow("activo SS deudor") << A << "SS" << -70.0 << "70,00";
        QTest::newRow("activo SS acreedor") << A << "SS" << 70.0 << "-";
        QTest::newRow("activo H") << A << "H" << -70.0 << "-";
        QTest::newRow("pasivo H deudor") << L << "H" << -40.0 << "-40,00";
        QTest::newRow("pasivo DH deudor") << L << "DH" << -80.0 << "80,00";
        QTest::newRow("pasivo SS acreedor") << L << "SS" << 55.0 << "55,00";
        QTest::newRow("pasivo SS deudor") << L << "SS" << -55.0 << "-";
        QTest::newRow("pasivo D") << L << "D" << 55.0 << "-";
    }
    void signRules() {
        QFETCH(int, column);
        QFETCH(QString, sign);
        QFETCH(double, balance);
        QFETCH(QString, expected);
        const auto got = columnAmount(StatementColumn(column), sign, eur(balance));
        QCOMPARE(got ? got->toString(2) : QStringLiteral("-"), expected);
    }

    // Results I to VI of the small year against an empty comparison year,
    // each under its profit or loss caption, in both amount columns.
    void profitAndLossResults() {
        line(kPrevious, 1, QStringLiteral("700000000"), 0, 500);
        line(kPrevious, 1, QStringLiteral("600000000"), 600, 0);
        dv::RecordingPrinterScope printers;
        const auto r = printProfitAndLoss(db(), request(QStringLiteral("2029")));
        QVERIFY2(r.ok(), qPrintable(r.message()));
        const double expected[6] = {405, -40, 365, 25, 390, 330};
        const double previous[6] = {-100, 0, -100, 0, -100, -100};
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(r->lines[i].current, eur(expected[i]));
            QCOMPARE(r->lines[i].comparison, eur(previous[i]));
        }
        const auto docs = printers.finishedDocuments();
        QCOMPARE(docs.size(), 1);
        const auto& d = docs[0];
        QCOMPARE(d.pages.size(), 3);  // operating, financial, extraordinary and tax
        QStringList wrong;            // result lines not where they belong
        auto check = [&](const QString& caption, int page, const QString& cur, double curEnd,
                         const QString& prev, double prevEnd) -> double {
            const auto* t = d.pages[page].findText(caption);
            if (!t || !near(t->x, 10) || (!cur.isEmpty() && !near(endOf(d.pages[page], cur, t->y), curEnd)) ||
                (!prev.isEmpty() && !near(endOf(d.pages[page], prev, t->y), prevEnd))) {
                wrong << caption;
                return -1;
            }
            return t->y;
        };
        check(QStringLiteral("I.BENEFICIOS DE EXPLOT."), 0, QStringLiteral("405,00"), 75,
              QStringLiteral("100,00"), 195);
        const double y2 =
            check(QStringLiteral("II.RESULT. FINAN. POSITIVOS."), 1, QStringLiteral("40,00"), 175, {}, 0);
        QCOMPARE(lineAt(d.pages[1], y2).size(), 3);  // a zero comparison prints nothing
        check(QStringLiteral("III.BENEF.ACTIVID.ORDIN."), 1, QStringLiteral("365,00"), 75,
              QStringLiteral("100,00"), 195);
        check(QStringLiteral("V.BENEF.ANTES IMPUEST."), 2, QStringLiteral("390,00"), 75, {}, 0);
        QVERIFY(d.pages[2].findText(QStringLiteral("V.PERD.ANTES IMPUERT.")));
        const double y6 = check(QStringLiteral("VI.RESULT.EJER. (BENEF.)"), 2, QStringLiteral("330,00"), 75,
                                QStringLiteral("100,00"), 195);
        QVERIFY(near(d.pages[2].findText(QStringLiteral("VI.RESULT.EJER.(PERD.)"))->x, 110));

        // Group lines: rappels count against purchases in the expense
        // subtotal, the stock decrease is an expense, and the sales line
        // shows both years.
        const auto& p1 = d.pages[0];
        const auto* rappels = p1.findText(QStringLiteral("609"));
        QVERIFY(rappels);
        QVERIFY(near(endOf(p1, QStringLiteral("-20,00"), rappels->y), 75));
        const auto* sales = p1.findText(QStringLiteral("700"));
        QVERIFY(sales && near(sales->x, 110));
        QVERIFY(std::abs(endOf(p1, QStringLiteral("1.000,00"), sales->y) - 175) < 0.01);
        QVERIFY(std::abs(endOf(p1, QStringLiteral("500,00"), sales->y) - 195) < 0.01);
        QVERIFY(p1.findText(QStringLiteral("380,00")));  // 400 - 20, the subtotal of line 2
        // 710 decreased: on the expense side only.
        int count710 = 0;
        for (const auto& t : p1.texts) count710 += t.text == QStringLiteral("710");
        QCOMPARE(count710, 1);
        // The header of every page names both years.
        for (const auto& p : d.pages) {
            QVERIFY(p.findText(QStringLiteral("EJERC. 2029")));
            QCOMPARE(p.findText(QStringLiteral("PERDIDAS Y GANANCIAS"))->fontSize, 16.0);
        }
        QVERIFY(y6 > 40);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
    }

    // Every group of classes 6 and 7 of the shipped chart counts in result VI
    // with a debit and with a credit balance, and the balance sheet printed
    // first balances with that result on 129. All groups are posted at once,
    // each with an amount of its own; when the result is off, each group is
    // tried alone to name the ones that do not count.
    void everyResultGroupCountsWhateverItsSign() {
        QStringList groups;
        for (const auto& r :
             dvtest::rows(db(), QStringLiteral("SELECT COD_CUENTA FROM T_Cuentas WHERE "
                                               "length(COD_CUENTA) = 3 AND substr(COD_CUENTA, 1, "
                                               "1) IN ('6', '7') ORDER BY 1")))
            groups << r.value(0).toString();
        QVERIFY(groups.size() > 100);
        dv::RecordingPrinterScope printers;
        // Posts each group's amount (credit minus debit) against the bank and
        // says what is wrong with both statements, empty when nothing is.
        auto check = [&](const QStringList& posted, int sign) -> QString {
            exec(QStringLiteral("DELETE FROM %1").arg(kYear));
            Money balances;
            for (const QString& g : posted) {
                const Money amount = Money::fromCents(sign * (g.toInt() * 10 + 1));
                balances += amount;
                const double a = amount.abs().toDouble();
                line(kYear, 1, g + QStringLiteral("000001"), sign < 0 ? a : 0, sign > 0 ? a : 0);
                line(kYear, 1, QStringLiteral("572000000"), sign > 0 ? a : 0, sign < 0 ? a : 0);
            }
            const auto sheet = printBalanceSheet(db(), request());
            const auto result = printProfitAndLoss(db(), request());
            if (!sheet || !result) return sheet.message() + result.message();
            QString wrong;
            if (result->result().current != balances)
                wrong += QStringLiteral(" VI ") + result->result().current.toString(2) +
                         QStringLiteral(" en vez de ") + balances.toString(2);
            if (sheet->assets.current != sheet->liabilities.current)
                wrong += QStringLiteral(" activo ") + sheet->assets.current.toString(2) +
                         QStringLiteral(" pasivo ") + sheet->liabilities.current.toString(2);
            return wrong;
        };
        QStringList wrong;
        for (const int sign : {-1, 1}) {
            const QString side = sign < 0 ? QStringLiteral(" deudor:") : QStringLiteral(" acreedor:");
            if (const QString all = check(groups, sign); !all.isEmpty()) {
                wrong << QStringLiteral("todos") + side + all;
                for (const QString& g : groups)
                    if (const QString one = check({g}, sign); !one.isEmpty()) wrong << g + side + one;
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    // Capital 1.000, sales of 500 and a refund of 100 to the debit of 705:
    // the refund lowers the income, both statements carry a result of 400,
    // and the balance sheet balances printed before or after the profit and
    // loss account, also when entries were posted since the last of them.
    void refundLowersTheResultAndTheSheetBalances() {
        exec(QStringLiteral("DELETE FROM %1").arg(kYear));
        line(kYear, 1, QStringLiteral("100000000"), 0, 1000);
        line(kYear, 1, QStringLiteral("572000000"), 1000, 0);
        line(kYear, 2, QStringLiteral("700000000"), 0, 500);
        line(kYear, 2, QStringLiteral("572000000"), 500, 0);
        line(kYear, 3, QStringLiteral("705000000"), 100, 0);
        line(kYear, 3, QStringLiteral("572000000"), 0, 100);
        dv::RecordingPrinterScope printers;
        auto* w = FrmPerdidasYGanancias::openAs(FrmPerdidasYGanancias::Mode::BalanceSheet);
        auto sheetTotals = [&]() -> QStringList {
            w->Command2_Click();
            const auto d = printers.finishedDocuments().last();
            int page = 0;
            const auto* grand = find(d, QStringLiteral("TOTAL ACTIVO (A+B+C+D)..."), &page);
            return grand ? lineAt(d.pages[page], grand->y) : QStringList();
        };
        QCOMPARE(sheetTotals().count(QStringLiteral("1.400,00")), 2);
        QCOMPARE(temporaryRows(), 1);
        QCOMPARE(
            Money::fromVariant(scalar(QStringLiteral("SELECT Haber FROM %1 WHERE Asiento = -1").arg(kYear))),
            eur(400));

        const auto result = printProfitAndLoss(db(), request());
        QVERIFY(result.ok());
        QCOMPARE(result->result().current, eur(400));
        // The refund prints as a negative income beside its group.
        const auto pl = printers.finishedDocuments().last();
        const auto* refund = pl.pages[0].findText(QStringLiteral("705"));
        QVERIFY(refund && near(refund->x, 110));
        QVERIFY(near(endOf(pl.pages[0], QStringLiteral("-100,00"), refund->y), 175));

        // Another sale after the last print: the sheet takes the new result.
        line(kYear, 4, QStringLiteral("700000000"), 0, 50);
        line(kYear, 4, QStringLiteral("572000000"), 50, 0);
        QCOMPARE(sheetTotals().count(QStringLiteral("1.450,00")), 2);
        QCOMPARE(temporaryRows(), 1);
        QCOMPARE(printProfitAndLoss(db(), request())->result().current, eur(450));
    }

    // Without a comparison year the comparison columns stay empty but the
    // subtotals still print 0,00 there; the headers read "EJERC. " alone.
    void withoutComparisonYear() {
        dv::RecordingPrinterScope printers;
        QVERIFY(printProfitAndLoss(db(), request()).ok());
        const auto d = printers.finishedDocuments().at(0);
        QVERIFY(find(d, QStringLiteral("EJERC. ")));
        const auto* sales = d.pages[0].findText(QStringLiteral("700"));
        int onSalesLine = 0;  // code, description, amount; the expense column fills beside it
        for (const auto& t : d.pages[0].texts) onSalesLine += near(t.y, sales->y) && t.x > 100;
        QCOMPARE(onSalesLine, 3);
        bool subtotalLine = false;
        for (const auto& t : d.pages[0].texts)
            subtotalLine |=
                t.text == QStringLiteral("1.000,00") && endsAt(d.pages[0], QStringLiteral("0,00"), t.y, 195);
        QVERIFY(subtotalLine);
    }

    // The print writes the result on 129 as one temporary row, replaced by
    // the next print, and none for a zero result.
    void temporaryResultRow() {
        dv::RecordingPrinterScope printers;
        auto* w = FrmPerdidasYGanancias::openAs(FrmPerdidasYGanancias::Mode::ProfitAndLoss);
        w->Command1_Click();
        w->Command1_Click();
        QCOMPARE(printers.finishedDocuments().size(), 2);
        QCOMPARE(temporaryRows(), 1);
        const auto rows = dvtest::rows(
            db(), QStringLiteral("SELECT Cuenta, Descripcion, Debe, Haber, Fecha FROM %1 WHERE Asiento = -1")
                      .arg(kYear));
        QCOMPARE(rows[0].value(0).toString(), QStringLiteral("129000000"));
        QCOMPARE(rows[0].value(1).toString(), QStringLiteral("ASIENTO TEMPORAL PARA BORRAR"));
        QCOMPARE(rows[0].value(2).toDouble(), 0.0);
        QCOMPARE(Money::fromVariant(rows[0].value(3)), eur(330));
        QCOMPARE(rows[0].value(4).toString(), QStringLiteral("2030-12-31"));

        // A loss goes to the debit side.
        line(kYear, 8, QStringLiteral("629000000"), 500, 0);
        w->Command1_Click();
        QCOMPARE(temporaryRows(), 1);
        QCOMPARE(
            Money::fromVariant(scalar(QStringLiteral("SELECT Debe FROM %1 WHERE Asiento = -1").arg(kYear))),
            eur(170));

        // Exactly zero: the old row goes and none comes.
        line(kYear, 9, QStringLiteral("629000000"), 0, 170);
        w->Command1_Click();
        QCOMPARE(temporaryRows(), 0);
        QCOMPARE(printers.finishedDocuments().size(), 4);
    }

    // Refusals before the print dialog, and a cancelled dialog: nothing is
    // printed and nothing written.
    void refusalsAndCancel_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("balanceSheet");
        QTest::addColumn<QString>("message");  // empty: the dialog is cancelled
        const QString missing = QStringLiteral("Faltan datos por introducir");
        QTest::newRow("fecha inicial vacia") << "TxtFechaIni"
                                             << "" << false << missing;
        QTest::newRow("fecha final vacia, balance") << "TxtFechaFin"
                                                    << "" << true << missing;
        QTest::newRow("año vacio") << "TxtAnoActual"
                                   << "" << false << missing;
        QTest::newRow("año de comparacion corto") << "TxtAnoAnt"
                                                  << "29" << false << "cuatro cifras";
        QTest::newRow("año de comparacion con letras") << "TxtAnoAnt"
                                                       << "2O29" << true << "cuatro cifras";
        QTest::newRow("año de comparacion sin diario") << "TxtAnoAnt"
                                                       << "2031" << false << "2031";
        QTest::newRow("cancelado") << "TxtAnoAnt"
                                   << "2029" << false << "";
        QTest::newRow("cancelado, balance") << "TxtAnoAnt"
                                            << "" << true << "";
    }
    void refusalsAndCancel() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(bool, balanceSheet);
        QFETCH(QString, message);
        dv::RecordingPrinterScope printers;
        auto* w = FrmPerdidasYGanancias::openAs(balanceSheet ? FrmPerdidasYGanancias::Mode::BalanceSheet
                                                             : FrmPerdidasYGanancias::Mode::ProfitAndLoss);
        box(w, field)->setText(text);
        acceptDialog_ = false;
        if (!message.isEmpty()) company_->boxes().answer(dv::MsgResult::Ok, message);
        dvtest::click(w, balanceSheet ? QStringLiteral("Command2") : QStringLiteral("Command1"));
        QCOMPARE(dialogsShown_, message.isEmpty() ? 1 : 0);
        QCOMPARE(company_->boxes().pending(), 0);
        if (!message.isEmpty()) {
            const auto& shown = company_->boxes().shown().last();
            QCOMPARE(shown.icon, dv::MsgIcon::Exclamation);
            if (message.startsWith(QStringLiteral("Faltan"))) {
                QCOMPARE(shown.title, QStringLiteral("Faltan datos"));
                QCOMPARE(
                    shown.text,
                    QStringLiteral("Faltan datos por introducir, por favor complete los datos necesarios."));
            }
        }
        QVERIFY(printers.documents().isEmpty());
        QCOMPARE(temporaryRows(), 0);
        QVERIFY(w->isVisible());
    }

    // A layout line missing from the table stops the print before a page.
    void missingLayoutLine() {
        exec(QStringLiteral("DELETE FROM T_Perdygana WHERE Indice = 'B7'"));
        dv::RecordingPrinterScope printers;
        auto* w = FrmPerdidasYGanancias::openAs(FrmPerdidasYGanancias::Mode::ProfitAndLoss);
        company_->boxes().answer(dv::MsgResult::Ok, QStringLiteral("B7"));
        w->Command1_Click();
        QVERIFY(printers.documents().isEmpty());
        QCOMPARE(temporaryRows(), 0);
    }

    // The balance sheet after the result is on 129: sign rules, subtotals,
    // section totals and the two grand totals, which agree.
    void balanceSheet() {
        QVERIFY(writeTemporaryResult(db(), kYear, eur(330)));
        // A creditor paid in advance (a debit on an H liability), an
        // overdraft on a second bank account, and last year's figures.
        line(kYear, 8, QStringLiteral("410000000"), 80, 0);
        line(kYear, 8, QStringLiteral("573000000"), 0, 80);
        line(kPrevious, 1, QStringLiteral("100000000"), 0, 2000);
        line(kPrevious, 1, QStringLiteral("570000000"), 2000, 0);
        dv::RecordingPrinterScope printers;
        const auto totals = printBalanceSheet(db(), request(QStringLiteral("2029")));
        QVERIFY2(totals.ok(), qPrintable(totals.message()));
        // Bank 2.725 + customers 1.000 - stock 15 + furniture 150 - depreciation 150
        QCOMPARE(totals->assets.current, eur(3710));
        QCOMPARE(totals->liabilities.current, eur(3710));  // 3.000 + 330 + 380 - 80 + 80
        QCOMPARE(totals->assets.comparison, eur(2000));
        QCOMPARE(totals->liabilities.comparison, eur(2000));
        const auto d = printers.finishedDocuments().at(0);
        const auto& p = d.pages[0];
        QVERIFY(p.findText(QStringLiteral("BALANCE DE SITUACION")));
        QCOMPARE(p.findText(QStringLiteral("ACTIVO"))->x, 25.0);
        QCOMPARE(p.findText(QStringLiteral("PASIVO"))->x, 120.0);
        // Accumulated depreciation (D, credit balance) prints negative.
        const auto* dep = p.findText(QStringLiteral("282"));
        QVERIFY(dep);
        QVERIFY(near(endOf(p, QStringLiteral("-150,00"), dep->y), 75));
        // The result on 129 under the own funds.
        const auto* result = p.findText(QStringLiteral("129"));
        QVERIFY(result && near(result->x, 110));
        QVERIFY(near(endOf(p, QStringLiteral("330,00"), result->y), 175));
        // The debit balance of an H liability prints negative.
        int advancePage = 0;
        const auto* advance = find(d, QStringLiteral("410"), &advancePage);
        QVERIFY(advance);
        QVERIFY(near(endOf(d.pages[advancePage], QStringLiteral("-80,00"), advance->y), 175));
        // The overdraft (SS) takes a blank line among the assets and shows
        // among the liabilities; the comparison capital shows beside 2029.
        int bankLines = 0;
        for (const auto& t : allTexts(d)) bankLines += t.text == QStringLiteral("573");
        QCOMPARE(bankLines, 1);
        const auto* capital = p.findText(QStringLiteral("100"));
        QVERIFY(near(endOf(p, QStringLiteral("3.000,00"), capital->y), 175));
        QVERIFY(near(endOf(p, QStringLiteral("2.000,00"), capital->y), 195));
        // Section totals and the grand totals in bold.
        const auto* totalA = find(d, QStringLiteral("TOTAL A..............."));
        QVERIFY(totalA && totalA->bold);
        const auto* grand = find(d, QStringLiteral("TOTAL ACTIVO (A+B+C+D)..."));
        QVERIFY(grand && grand->bold);
        int grandPage = 0;
        find(d, QStringLiteral("TOTAL PASIVO (A+B+C+D+E).."), &grandPage);
        QStringList grandLine = lineAt(d.pages[grandPage], grand->y);
        QCOMPARE(grandLine.count(QStringLiteral("3.710,00")), 2);
        QCOMPARE(grandLine.count(QStringLiteral("2.000,00")), 2);
        // Section E has liabilities only: its asset side shows zeros.
        int ePage = 0;
        const auto* totalE = find(d, QStringLiteral("TOTAL E..............."), &ePage);
        QVERIFY(totalE);
        // (and no comparison liabilities either)
        QCOMPARE(lineAt(d.pages[ePage], totalE->y).count(QStringLiteral("0,00")), 3);
    }

    // A pattern naming several groups shows and sums them all; a group with
    // nothing this year still shows its comparison amount.
    void patternsAndComparisonOnly() {
        exec(QStringLiteral("UPDATE T_Balance SET C_ASO = '43_' WHERE C_ASO = '430'"));
        exec(QStringLiteral("DELETE FROM T_Balance WHERE C_ASO = '431'"));
        line(kYear, 8, QStringLiteral("431000000"), 25, 0);
        line(kYear, 8, QStringLiteral("572000000"), 0, 25);
        line(kPrevious, 1, QStringLiteral("440000000"), 40, 0);
        line(kPrevious, 1, QStringLiteral("440000000"), 0, 40);  // zero last year: not shown
        line(kPrevious, 1, QStringLiteral("441000000"), 60, 0);
        dv::RecordingPrinterScope printers;
        QVERIFY(printBalanceSheet(db(), request(QStringLiteral("2029"))).ok());
        const auto d = printers.finishedDocuments().at(0);
        const auto* g430 = find(d, QStringLiteral("430"));
        const auto* g431 = find(d, QStringLiteral("431"));
        QVERIFY(g430 && g431);
        QVERIFY(find(d, QStringLiteral("1.025,00")));  // the subtotal of both
        QVERIFY(!find(d, QStringLiteral("440")));
        int page = 0;
        const auto* g441 = find(d, QStringLiteral("441"), &page);
        QVERIFY(g441);
        QCOMPARE(lineAt(d.pages[page], g441->y).size(), 3);  // code, description, 2029 amount
        QVERIFY(near(endOf(d.pages[page], QStringLiteral("60,00"), g441->y), 95));
    }

    // A long statement runs onto new pages: each starts with the header and
    // the body again at 40 mm, and the subtotal follows its lines.
    void pageBreak() {
        int entry = 20;
        for (const QString& g :
             {QStringLiteral("300"), QStringLiteral("301"), QStringLiteral("310"), QStringLiteral("311"),
              QStringLiteral("320"), QStringLiteral("321"), QStringLiteral("322"), QStringLiteral("325"),
              QStringLiteral("326"), QStringLiteral("327"), QStringLiteral("328"), QStringLiteral("330"),
              QStringLiteral("331"), QStringLiteral("340"), QStringLiteral("341"), QStringLiteral("350"),
              QStringLiteral("351"), QStringLiteral("360"), QStringLiteral("361"), QStringLiteral("365"),
              QStringLiteral("366"), QStringLiteral("368"), QStringLiteral("369"), QStringLiteral("390"),
              QStringLiteral("391"), QStringLiteral("392"), QStringLiteral("393"), QStringLiteral("394"),
              QStringLiteral("395"), QStringLiteral("396"), QStringLiteral("407"), QStringLiteral("430"),
              QStringLiteral("431"), QStringLiteral("432"), QStringLiteral("433"), QStringLiteral("435"),
              QStringLiteral("440"), QStringLiteral("441"), QStringLiteral("445"), QStringLiteral("449"),
              QStringLiteral("460"), QStringLiteral("470"), QStringLiteral("471"), QStringLiteral("472"),
              QStringLiteral("473"), QStringLiteral("474"), QStringLiteral("540"), QStringLiteral("541"),
              QStringLiteral("542"), QStringLiteral("543")}) {
            line(kYear, entry, g + QStringLiteral("000001"), 10, 0);
            line(kYear, entry++, QStringLiteral("570000000"), 0, 10);
        }
        dv::RecordingPrinterScope printers;
        QVERIFY(printBalanceSheet(db(), request()).ok());
        const auto d = printers.finishedDocuments().at(0);
        QVERIFY(d.pages.size() >= 2);
        for (int i = 0; i < d.pages.size(); ++i) {
            const auto& p = d.pages[i];
            QVERIFY(p.findText(QStringLiteral("BALANCE DE SITUACION")));
            QVERIFY(std::any_of(p.texts.begin(), p.texts.end(), [&](const dv::RecordedText& t) {
                return t.text.endsWith(QStringLiteral("PAGINA: ") + QString::number(i + 1));
            }));
            double top = 1000, bottom = 0;
            for (const auto& t : p.texts)
                if (t.fontName == QStringLiteral("Arial") && !t.text.startsWith(QLatin1Char('_'))) {
                    top = std::min(top, t.y);
                    bottom = std::max(bottom, t.y);
                }
            QVERIFY2(bottom <= 269 + 0.01, qPrintable(QString::number(bottom)));
            if (i > 0) QCOMPARE(top, 40.0);
        }
    }

    // The two openers: one window, in the mode of the menu item, filled from
    // the fiscal year; opening the other mode starts a fresh window.
    void openers() {
        QVERIFY(runCommand(QStringLiteral("Mnu_PerdyGanan")));
        auto* w = dv::formIfExists<FrmPerdidasYGanancias>();
        QVERIFY(w);
        QVERIFY(w->Command1->isVisibleTo(w) && !w->Command2->isVisibleTo(w));
        QCOMPARE(w->TxtFechaIni->text(), QStringLiteral("01/01/2030"));
        QCOMPARE(w->TxtFechaFin->text(), QStringLiteral("31/12/2030"));
        QCOMPARE(w->TxtAnoActual->text(), QStringLiteral("2030"));
        QCOMPARE(w->TxtFechaMostrar->text(), QStringLiteral("31/12/2030"));
        QCOMPARE(w->caption(), QStringLiteral("Perdidas y Ganancias"));
        w->TxtAnoAnt->setText(QStringLiteral("2029"));
        QVERIFY(runCommand(QStringLiteral("BalanceSituacion")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* b = dv::formIfExists<FrmPerdidasYGanancias>();
        QVERIFY(b);
        QVERIFY(!b->Command1->isVisibleTo(b) && b->Command2->isVisibleTo(b));
        QCOMPARE(b->LblTitulo->text(), QStringLiteral("Balance de Situacion"));
        QVERIFY(b->TxtAnoAnt->text().isEmpty());
    }

    // One balance-sheet page as a real PDF: the texts stand where the layout
    // puts them. Set DV_KEEP_STATEMENT_PDF to a file name to keep it.
    void balanceSheetAsPdf() {
        if (!dvtest::pdftotextAvailable()) QSKIP("pdftotext is not installed");
        QVERIFY(writeTemporaryResult(db(), kYear, eur(330)));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("balance.pdf"));
        dv::registerPdfPrinter(QStringLiteral("PDF balance"), pdf);
        dvtest::answerPdfSaved(company_->boxes(), pdf);
        FrmPerdidasYGanancias::setPrintDialog(
            [](QWidget*) { return dv::selectPrinter(QStringLiteral("PDF balance")); });
        auto* w = FrmPerdidasYGanancias::openAs(FrmPerdidasYGanancias::Mode::BalanceSheet);
        w->Command2_Click();
        dv::setCurrentPrinter(nullptr);
        dv::removePdfPrinter(QStringLiteral("PDF balance"));
        if (const QString keep = qEnvironmentVariable("DV_KEEP_STATEMENT_PDF"); !keep.isEmpty()) {
            QFile::remove(keep);
            QFile::copy(pdf, keep);
        }
        const dvtest::PdfText text = dvtest::readPdfText(pdf);
        QVERIFY2(text.error.isEmpty(), qPrintable(text.error));
        QVERIFY(text.pageCount() >= 1);
        const double mm = dvtest::mmToPt(1);
        const dvtest::PdfWord* asset = text.find(QStringLiteral("ACTIVO"));
        const dvtest::PdfWord* liability = text.find(QStringLiteral("PASIVO"));
        QVERIFY(asset && liability);
        QVERIFY(std::abs(asset->xMin - 25 * mm) < 1 * mm);
        QVERIFY(std::abs(liability->xMin - 120 * mm) < 1 * mm);
        const dvtest::PdfWord* result = text.find(QStringLiteral("330,00"));
        QVERIFY(result);
        QVERIFY(std::abs(result->xMax - 175 * mm) < 1 * mm);
        for (const dvtest::PdfWord& word : text.words) QVERIFY2(word.xMax <= 200 * mm, qPrintable(word.text));
    }

private:
    std::unique_ptr<dvtest::CompanyScope> company_;
    int dialogsShown_ = 0;
    bool acceptDialog_ = true;
};

DV_TEST_CLASS(TestStatements)
#include "tst_statements.moc"
