// The till: opening with a change, the cash, card and drawer totals over the
// tickets of a period, the close that opens the next period after the last
// ticket, failures that leave the till as it was, the report on the ticket
// roll at its positions, and the window driven from the shop's counter.
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "platform/Database.h"
#include "platform/RecordingPrinter.h"
#include "pos/FrmTPVTotal.h"
#include "pos/FrmTickets.h"
#include "pos/Registration.h"
#include "pos/Till.h"
#include "pos/TillReport.h"
#include "shell/Commands.h"
#include "shell/ProgramState.h"
#include "support/CompanyScope.h"
#include "support/Sql.h"
#include "support/TestMain.h"

using namespace dunvar;
using dv::Money;

namespace {

using dvtest::db;

// Device name that configureTicketPrinter stores as the ticket printer. The report tests give it
// to the recording printer scope, so the report's document is recorded under this name.
const QString kTicketPrinter = QStringLiteral("TICKETS Caja 1");

// Parses text in the Spanish money format, with a decimal comma and dots for thousands, as in
// "1.234,5". The parse result is dereferenced without a check, so pass only texts that
// Money::parse accepts.
Money money(const char* text) {
    return *Money::parse(QString::fromUtf8(text));
}
// Recorded positions come from floating arithmetic, so they are compared within a thousandth
// instead of exactly.
bool near(double a, double b) {
    return qAbs(a - b) < 1e-3;
}

// A ticket with its lines (units, price, discount, VAT); a null payment is a
// ticket without a payment form.
struct Line {
    const char* code;
    const char* description;
    // The discount is a percentage: the helper below reads 3 units at 2,00 with discount 10 as
    // 5,40. The VAT figure is a rate in percent.
    double units, price, discount, vat;
};
// Stores a header row with a fixed date and time and the given payment, then stores one row per
// line under the same ticket number. QVERIFY inside this void helper returns only from the helper,
// and the calling test still records the failure.
void ticket(qint64 number, const QVariant& payment, const QList<Line>& lines) {
    QVERIFY(dv::sqlExec(db(), QStringLiteral("INSERT INTO T_TICKETS VALUES (?, '2026-12-14', '10:00:00', ?)"),
                        {number, payment})
                .ok);
    // The ticket number goes into COD_ART and the article's code goes into REF_ART, so the lines
    // are linked to their ticket by COD_ART.
    for (const Line& l : lines)
        QVERIFY(
            dv::sqlExec(db(),
                        QStringLiteral("INSERT INTO T_ARTTICK (COD_ART, REF_ART, CON_ART, UNI_ART, PRE_ART, "
                                       "DESC_ART, IVA_ART) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                        {number, QString::fromUtf8(l.code), QString::fromUtf8(l.description), l.units,
                         l.price, l.discount, l.vat})
                .ok);
}

// Two sales of the day: a cash ticket with a 10 % discounted line (2,00 x 3
// less 10 % = 5,40) and a line at 10 % VAT, a card ticket, and a ticket with
// no payment form, which only the article summary counts.
void daySales(qint64 first) {
    // Cash ticket: 3 x 2,00 less 10 % is 5,40, and 5,40 + 10,00 = 15,40, the cash figure the tests
    // expect.
    ticket(first, QStringLiteral("Contado"),
           {{"100006", "TORNILLO", 3, 2.00, 10, 21}, {"200001", "CAFE", 1, 10.00, 0, 10}});
    // Card ticket: 1 x 2,00, the expected card figure.
    ticket(first + 1, QStringLiteral("Tarjeta"), {{"100006", "TORNILLO", 1, 2.00, 0, 21}});
    // QVariant(QMetaType) builds a null QString, so the payment column is bound as SQL NULL. That
    // is the ticket with no payment form.
    ticket(first + 2, QVariant(QMetaType(QMetaType::QString)), {{"300001", "BOLSA", 1, 5.00, 0, 21}});
}

// Turns a failed read into "no till", so a test cannot tell a missing till from a read error.
std::optional<Till> till() {
    const auto t = readTill(db());
    return t ? t.value() : std::nullopt;
}

// Installs a trigger that makes every later INSERT into T_CAJA abort with an error. Any path that
// has to write a till row then fails, while rows that already exist stay as they were.
void failTillWrites() {
    QVERIFY(dv::sqlExec(db(), QStringLiteral("CREATE TRIGGER no_till BEFORE INSERT ON T_CAJA "
                                             "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"))
                .ok);
}

// Logs which text is missing before returning null, so a failed lookup names the text it wanted.
// Some callers dereference the result without a check.
const dv::RecordedText* text(const dv::RecordedPage& page, const QString& t) {
    const dv::RecordedText* found = page.findText(t);
    if (!found) qWarning("missing text: %s", qPrintable(t));
    return found;
}
// Where a text ends (right-aligned texts are placed by their end).
double endOf(const dv::RecordedText* t) {
    return t->x + t->width;
}
// Returns the y of every text that equals t, in recorded order. The rule lines print the same
// string many times, so text() would only find the first one.
QList<double> rowsOf(const dv::RecordedPage& page, const QString& t) {
    QList<double> ys;
    for (const dv::RecordedText& r : page.texts)
        if (r.text == t) ys << r.y;
    return ys;
}

// The report tests expect every text in DejaVu Sans. The size 8 set here is what the heading rows
// come out at, while body rows use 7 and the sales total uses 12.
void configureTicketPrinter() {
    ProgramState& s = state();
    s.ImpresoraTickets = kTicketPrinter;
    s.FUENTETICKETS = QStringLiteral("DejaVu Sans");
    s.TAMANOFUENTETICKETS = 8;
}

}  // namespace

class TestTillRules : public dvtest::CompanyTest {
    Q_OBJECT

private slots:
    // Each test gets a freshly opened company, so T_CAJA and the tickets start empty.
    void init() { DV_OPEN_COMPANY(company_); }
    void cleanup() { DV_CLOSE_COMPANY(company_); }

    void openTotalsCloseAndNextPeriod() {
        // Nothing sold yet: the till opens all the same, before the first ticket.
        QVERIFY(!till());
        // No tickets exist yet, so the till is opened after ticket 0.
        QVERIFY(openTill(db(), money("50")));
        QCOMPARE(till()->lastTicket, qint64(0));
        QCOMPARE(till()->change, money("50"));
        // Columns are checked by position: the first column holds 1 and the third holds 0.
        // Reordering the columns of T_CAJA would break these checks.
        const auto row = dvtest::rows(db(), QStringLiteral("SELECT * FROM T_CAJA"));
        QCOMPARE(row.size(), 1);
        QCOMPARE(row[0].value(0).toInt(), 1);
        QCOMPARE(row[0].value(2).toDouble(), 0.0);

        daySales(26000001);
        // The range runs from the till's first ticket, which is 1 here because lastTicket is 0,
        // through the last sale.
        const auto f = tillFigures(db(), till()->firstTicket(), 26000003);
        QVERIFY(f);
        // 5,40 + 10,00 from the cash ticket.
        QCOMPARE(f->cash, money("15,40"));
        QCOMPARE(f->card, money("2,00"));
        // Sales are cash plus card, 15,40 + 2,00. The 5,00 of the ticket with no payment form is
        // left out.
        QCOMPARE(f->sales(), money("17,40"));
        // TORNILLO is merged across two tickets: 3 + 1 units and 5,40 + 2,00 = 7,40. CAFE and
        // BOLSA follow in ascending code order.
        QCOMPARE(f->articles.size(), 3);
        QCOMPARE(f->articles[0].code, QStringLiteral("100006"));
        QCOMPARE(f->articles[0].units, 4.0);
        QCOMPARE(f->articles[0].amount, money("7,40"));
        QCOMPARE(f->articles[1].description, QStringLiteral("CAFE"));
        QCOMPARE(f->articles[2].amount, money("5,00"));  // the unpaid ticket's article
        // Prices include VAT. At 10 %, a gross of 10,00 gives a base of 10,00 / 1,10 = 9,0909 and
        // VAT of 0,9091.
        QCOMPARE(f->vat.size(), 2);
        QCOMPARE(f->vat[0].rate, 10.0);
        QCOMPARE(f->vat[0].base, money("9,0909"));
        QCOMPARE(f->vat[0].vat, money("0,9091"));
        QCOMPARE(f->vat[1].rate, 21.0);
        // Only TORNILLO's 7,40 counts at 21 %, so BOLSA's 5,00 on the unpaid ticket stays out of
        // the VAT rows. The sum is checked because the split between base and VAT is rounded.
        QCOMPARE(f->vat[1].base + f->vat[1].vat, money("7,40"));

        // The close works out the period and opens the next one after its last ticket.
        const auto closed = closeTill(db(), money("30"));
        QVERIFY(closed);
        // The closed period starts at the first ticket after the till's lastTicket of 0 and ends
        // at the highest ticket present.
        QCOMPARE(closed->firstTicket, qint64(1));
        QCOMPARE(closed->lastTicket, qint64(26000003));
        QCOMPARE(closed->openingChange, money("50"));
        QCOMPARE(closed->figures.cash, money("15,40"));
        QCOMPARE(till()->lastTicket, qint64(26000003));
        QCOMPARE(till()->change, money("30"));
        // The new period starts one past the closed period's last ticket.
        QCOMPARE(closed->next.firstTicket(), qint64(26000004));

        // The next period counts only its own tickets.
        ticket(26000004, QStringLiteral("Tarjeta"), {{"100006", "TORNILLO", 2, 2.00, 0, 21}});
        // highestTicket's result is dereferenced unchecked; the ticket just inserted makes it
        // 26000004.
        const auto next = tillFigures(db(), till()->firstTicket(), *highestTicket(db()).value());
        // A default Money is zero, because this period has only a card sale.
        QCOMPARE(next->cash, Money());
        QCOMPARE(next->card, money("4,00"));
        QCOMPARE(next->articles.size(), 1);
    }

    // A failure while the row is replaced, a close without a till or without
    // tickets: the till stays as it was and the reason comes back.
    void failuresLeaveTheTill() {
        // With no till row, closing is refused with its reason.
        auto closed = closeTill(db(), money("10"));
        QVERIFY(!closed);
        QCOMPARE(closed.message(), QStringLiteral("La caja no se encuentra abierta"));
        QVERIFY(openTill(db(), money("25,50")));
        // A till with no tickets cannot be closed, and its change of 25,50 stays.
        closed = closeTill(db(), money("10"));
        QCOMPARE(closed.message(), QStringLiteral("No hay ninguna factura simplificada"));
        QCOMPARE(till()->change, money("25,50"));

        daySales(26000001);
        // Installed after the sales, so only writes to the till fail from here on.
        failTillWrites();
        const auto opened = openTill(db(), money("99"));
        QVERIFY(!opened);
        QCOMPARE(opened.message(), QStringLiteral("No se pudo abrir la caja"));
        // Closing also writes a till row, so it fails as well. The checks after it show the till
        // of 25,50 after ticket 0 is still there.
        closed = closeTill(db(), money("99"));
        QVERIFY(!closed);
        QCOMPARE(till()->lastTicket, qint64(0));
        QCOMPARE(till()->change, money("25,50"));
    }

    void typedInput_data() {
        // readAmount's expected result: an empty cell means the text is refused.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("amount");  // empty: refused
        // readTicketNumber's expected result, with -1 meaning the text is refused.
        QTest::addColumn<qint64>("ticket");   // -1: refused
        // An empty text reads as an amount of zero but is not a ticket number.
        QTest::newRow("empty") << ""
                               << "0" << qint64(-1);
        // Surrounding spaces are ignored, and the whole number is read both as an amount and as a
        // ticket.
        QTest::newRow("whole") << " 26000001 "
                               << "26.000.001" << qint64(26000001);
        // A decimal comma makes a valid amount but not a ticket number.
        QTest::newRow("decimal comma") << "12,5"
                                       << "12,5" << qint64(-1);
        // Two commas, as the keypad can type them, are refused for both readers.
        QTest::newRow("keypad commas") << "1,5,"
                                       << "" << qint64(-1);
        QTest::newRow("letters") << "50a"
                                 << "" << qint64(-1);
        // A negative value is a valid amount but never a ticket number.
        QTest::newRow("negative") << "-3"
                                  << "-3" << qint64(-1);
    }
    void typedInput() {
        QFETCH(QString, typed);
        QFETCH(QString, amount);
        QFETCH(qint64, ticket);
        const auto a = readAmount(typed);
        QCOMPARE(a.has_value(), !amount.isEmpty());
        // Compares parsed values, so "26.000.001" matches the amount read from " 26000001 ".
        if (a) QCOMPARE(*a, *Money::parse(amount));
        const auto t = readTicketNumber(typed);
        // A refused ticket number becomes -1 here, so it compares equal to the table's marker.
        QCOMPARE(t.value_or(-1), ticket);
    }
};

class TestTillReport : public dvtest::CompanyTest {
    Q_OBJECT

    static TillReport report(const QString& description, const QList<VatSummaryRow>& vat) {
        // Fields not set below keep TillReport's defaults. The expected "Cambio Inicial 0,00 €"
        // row depends on that.
        TillReport r;
        r.firstTicket = QStringLiteral("26000001");
        r.lastTicket = QStringLiteral("26000003");
        // A single article line: 4 units for 1.234,50, which is wide enough to test the
        // right-aligned amount column.
        r.articles = {{QStringLiteral("100006"), description, 4, money("1.234,5")}};
        r.cash = money("120");
        r.card = money("2");
        r.sales = money("122");
        r.drawer = money("120");
        r.vat = vat;
        return r;
    }

private slots:
    void init() {
        DV_OPEN_COMPANY(company_);
        configureTicketPrinter();
    }
    void cleanup() { DV_CLOSE_COMPANY(company_); }

    void positions() {
        // Only the ticket printer exists, so the report must go to it.
        dv::RecordingPrinterScope printers({kTicketPrinter});
        Imprimir_Cierre_Caja(
            report(QStringLiteral("TORNILLO HEXAGONAL 8MM"), {{21, money("100"), money("21")}}));
        const auto docs = printers.finishedDocuments();
        QCOMPARE(docs.size(), 1);
        QCOMPARE(docs[0].deviceName, kTicketPrinter);
        const dv::RecordedPage& page = docs[0].pages.at(0);
        // Bold text is allowed only above y 39, the first ticket-range row, so nothing from the
        // ranges down is bold.
        for (const dv::RecordedText& t : page.texts) QVERIFY(!t.bold || t.y < 39);

        const struct {
            QString text;
            // Positions are in the recorded page's units; the page comment below speaks of mm.
            double x;  // start, or end when `ends`
            bool ends;
            double y;
            double size;
        } expected[] = {
            {QStringLiteral("FRA. SIMP. INICIAL..: 26000001"), 0, false, 39, 8},
            {QStringLiteral("FRA. SIMP. FINAL....: 26000003"), 0, false, 44, 8},
            {QStringLiteral("UND   ARTICULO                      IMPORTE"), 0, false, 52, 8},
            {QStringLiteral("4"), 7, true, 65, 7},
            {QStringLiteral("1.234,50"), 64, true, 65, 7},
            {QStringLiteral("TORNILLO HEXAGONAL 8MM"), 8, false, 65, 7},
            {QStringLiteral("Total Ventas Metalico"), 0, false, 81, 7},
            {QStringLiteral("120,00 €"), 63, true, 81, 7},
            {QStringLiteral("Total Ventas Tarjeta"), 0, false, 86, 7},
            {QStringLiteral("2,00 €"), 63, true, 86, 7},
            {QStringLiteral("Total Ventas"), 0, false, 91, 12},
            {QStringLiteral("122,00 €"), 63, true, 91, 12},
            {QStringLiteral("Cambio Inicial"), 0, false, 100, 7},
            {QStringLiteral("0,00 €"), 63, true, 100, 7},
            {QStringLiteral("Total en Cajon"), 0, false, 105, 7},
            {QStringLiteral("IVA"), 12, true, 117, 7},
            {QStringLiteral("Base Imp."), 40, true, 117, 7},
            {QStringLiteral("Cant.IVA"), 63, true, 117, 7},
            {QStringLiteral("21%"), 12, true, 122, 7},
            {QStringLiteral("100,00 €"), 40, true, 122, 7},
            {QStringLiteral("21,00 €"), 63, true, 122, 7},
        };
        // The lookup finds the first matching text. Each expected text must sit at its start or
        // end x and its y, in DejaVu Sans at the given size.
        for (const auto& e : expected) {
            const dv::RecordedText* t = text(page, e.text);
            QVERIFY2(t, qPrintable(e.text));
            QVERIFY2(near(e.ends ? endOf(t) : t->x, e.x), qPrintable(e.text));
            QVERIFY2(near(t->y, e.y), qPrintable(e.text));
            QCOMPARE(t->fontSize, e.size);
            QCOMPARE(t->fontName, QStringLiteral("DejaVu Sans"));
        }
        // Rules of 39 underscores print at y 48, 56, 113 and 118, in that order.
        QCOMPARE(rowsOf(page, QString(39, '_')), (QList<double>{48, 56, 113, 118}));
        // Rules of 37 underscores frame the totals block, at y 77 and 110.
        QCOMPARE(rowsOf(page, QString(37, '_')), (QList<double>{77, 110}));
        // The table finds only the first "120,00 €", the cash one at 81. This count proves the
        // drawer amount is printed too.
        QCOMPARE(rowsOf(page, QStringLiteral("120,00 €")).size(), 2);  // cash and drawer, 105
        // No footer and no feed below the VAT rows.
        for (const dv::RecordedText& t : page.texts) QVERIFY2(t.y <= 122, qPrintable(t.text));
    }

    // A description in two pieces moves everything below it 4 mm down; two
    // rates print two rows, lowest first, 4 mm apart.
    void longDescriptionAndRates() {
        // The 31-character description cannot fit on one line, so it prints in two pieces.
        dv::RecordingPrinterScope printers({kTicketPrinter});
        Imprimir_Cierre_Caja(report(QStringLiteral("TORNILLO HEXAGONAL DE ACERO 8MM"),
                                    {{10, money("10"), money("1")}, {21, money("100"), money("21")}}));
        const dv::RecordedPage page = printers.finishedDocuments().at(0).pages.at(0);
        // The first piece keeps its trailing space, so it is looked up with the space included.
        QVERIFY(near(text(page, QStringLiteral("TORNILLO HEXAGONAL DE "))->y, 65));
        QVERIFY(near(text(page, QStringLiteral("ACERO 8MM"))->y, 69));
        QVERIFY(near(text(page, QStringLiteral("ACERO 8MM"))->x, 8));
        // Each rule moves 4 down, from 77 and 110 to 81 and 114.
        QCOMPARE(rowsOf(page, QString(37, '_')), (QList<double>{81, 114}));
        QVERIFY(near(text(page, QStringLiteral("Total Ventas Metalico"))->y, 85));
        // With two rates the first row moves from 122 to 126, the lower rate comes first, and the
        // 21 % row follows 4 below.
        QVERIFY(near(text(page, QStringLiteral("10%"))->y, 126));
        QVERIFY(near(text(page, QStringLiteral("21%"))->y, 130));
    }

    void refusals() {
        {
            // Only "Oficina" exists, so the ticket printer is not found. A message is shown
            // instead of a document.
            dv::RecordingPrinterScope printers({QStringLiteral("Oficina")});
            company_->boxes().answer(dv::MsgResult::Ok);
            Imprimir_Cierre_Caja(report(QStringLiteral("X"), {}));
            QVERIFY(printers.documents().isEmpty());
        }
        {
            dv::RecordingPrinterScope printers({kTicketPrinter});
            company_->boxes().answer(dv::MsgResult::Ok);
            // A default report has nothing to print and is refused with a message.
            Imprimir_Cierre_Caja(TillReport{});
            QVERIFY(printers.documents().isEmpty());
        }
        // Messages from both blocks pile up in the same recorder, so the shown list keeps them in
        // order.
        const auto& shown = company_->boxes().shown();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0].text, QStringLiteral("No se encuentra la impresora de tickets"));
        QCOMPARE(shown[1].text, QStringLiteral("No hay nada que imprimir"));
        for (const auto& s : shown) {
            QCOMPARE(s.title, QStringLiteral("Impresiones"));
            QCOMPARE(s.icon, dv::MsgIcon::Critical);
        }
    }
};

class TestTillWindow : public dvtest::CompanyTest {
    Q_OBJECT

    static FrmTPVTotal* w() { return dv::formIfExists<FrmTPVTotal>(); }
    static void click(const QString& name) { dvtest::click(w(), name); }
    // Clicks keypad buttons by index. The tests show 0 to 9 typing digits, 10 clearing the box and
    // 11 typing a comma.
    static void keys(const QList<int>& indexes) {
        for (int i : indexes) click(QStringLiteral("CmdTecladoMesa_%1").arg(i));
    }
    static QString box(const char* name) {
        return dvtest::find<QLineEdit>(w(), QString::fromLatin1(name))->text();
    }

private slots:
    void init() {
        DV_OPEN_COMPANY(company_);
        configureTicketPrinter();
        // Registers the commands, including "Mnu_TPV", that runCommand uses below.
        registerPosCommands();
    }
    void cleanup() {
        // Closes both windows if a test left them open, so the next test starts without them.
        if (auto* f = w()) f->unloadForm();
        if (auto* f = dv::formIfExists<FrmTickets>()) f->unloadForm();
        // Removes the command names, so the next init registers them once again.
        for (const char* c : {"Mnu_TPV", "Mnu_Ticket_Vacio", "FrmTPVTotal"})
            unregisterCommand(QString::fromLatin1(c));
        DV_CLOSE_COMPANY(company_);
    }

    // The counter's till button opens the window; the keypad types the
    // change; a change that is no amount opens nothing.
    void openFromTheCounter() {
        daySales(26000001);
        // Opens the counter window (FrmTickets), where the totals button lives.
        QVERIFY(runCommand(QStringLiteral("Mnu_TPV")));
        auto* totals =
            dvtest::find<QPushButton>(dv::formIfExists<FrmTickets>(), QStringLiteral("CmdTotales"));
        QVERIFY(totals->isEnabled());
        QTest::mouseClick(totals, Qt::LeftButton);
        QVERIFY(w() && w()->isVisible());
        QCOMPARE(w()->caption(), QStringLiteral("Total Ventas"));
        QCOMPARE(box("TxtCantidadCambio"), QStringLiteral("0"));

        // Types "1,5,", which readAmount refuses, as in the "keypad commas" data row.
        keys({1, 11, 5, 11});
        QCOMPARE(box("TxtMesa"), QStringLiteral("1,5,"));
        boxes().answer(dv::MsgResult::Ok, QStringLiteral("El inicio en cajon no es un importe correcto"));
        // The error box is scripted ahead of time. Clicking open refuses the text and no till is
        // created.
        click(QStringLiteral("CmdAbrirCaja"));
        QVERIFY(!till());
        // Clears the box. An empty text reads as an amount of zero.
        keys({10});
        QCOMPARE(box("TxtMesa"), QString());
        click(QStringLiteral("CmdAbrirCaja"));
        // The till opens after the highest ticket, 26000003, with zero change. The box then shows
        // the change formatted as 0,00.
        QCOMPARE(box("TxtMesa"), QStringLiteral("0,00"));
        QCOMPARE(till()->lastTicket, qint64(26000003));
        QCOMPARE(till()->change, Money());
        // The period starts after the ticket the till was opened on.
        QCOMPARE(box("TxtTicketIni"), QStringLiteral("26000004"));
        QCOMPARE(box("TxtTicketFin"), QString());

        // Opening again, answering No: nothing changes.
        keys({10, 7});
        boxes().answer(dv::MsgResult::No, QStringLiteral("La caja ya se encuentra abierta"));
        click(QStringLiteral("CmdAbrirCaja"));
        QCOMPARE(boxes().shown().last().title, QStringLiteral("Caja Abierta"));
        QCOMPARE(till()->change, Money());
        // A failure while the till is replaced keeps the old one and says why.
        failTillWrites();
        // Answers Yes to replacing the till. Writing the new row then fails, the error box is
        // scripted, and the old till survives.
        boxes().answer(dv::MsgResult::Yes);
        boxes().answer(dv::MsgResult::Ok, QStringLiteral("No se pudo abrir la caja"));
        click(QStringLiteral("CmdAbrirCaja"));
        QCOMPARE(till()->lastTicket, qint64(26000003));
        QCOMPARE(till()->change, Money());
    }

    // Open with 50, consult (cash, card, drawer = cash + change), close into
    // a new period with 30 and print the closed period's report.
    void consultCloseAndPrint() {
        // A sale before opening, so the till records 26000000 and the period starts after it.
        ticket(26000000, QStringLiteral("Contado"), {{"999", "ANTERIOR", 1, 100, 0, 21}});
        dv::form<FrmTPVTotal>()->showAndActivate();
        // Types 50 as the opening change.
        keys({5, 0});
        click(QStringLiteral("CmdAbrirCaja"));
        QCOMPARE(till()->lastTicket, qint64(26000000));
        QCOMPARE(box("TxtCantidadCambio"), QStringLiteral("50,00"));
        daySales(26000001);

        click(QStringLiteral("CmdConsultarCaja"));
        QCOMPARE(box("TxtTicketIni"), QStringLiteral("26000001"));
        QCOMPARE(box("TxtTicketFin"), QStringLiteral("26000003"));
        QCOMPARE(box("TxtTotal"), QStringLiteral("15,40"));
        QCOMPARE(box("TxtTotalTarjeta"), QStringLiteral("2,00"));
        QCOMPARE(box("TxtTotalVentas"), QStringLiteral("17,40"));
        // The drawer is the cash plus the change: 15,40 + 50 = 65,40.
        QCOMPARE(box("TxtTotalCajon"), QStringLiteral("65,40"));
        auto* grid = dvtest::find<QTableWidget>(w(), QStringLiteral("DataGrid1"));
        // The grid holds the same three merged articles as tillFigures, with TORNILLO first: 4
        // units, 7,40.
        QCOMPARE(grid->rowCount(), 3);
        QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("TORNILLO"));
        QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("4"));
        QCOMPARE(grid->item(0, 3)->text(), QStringLiteral("7,40"));

        dv::RecordingPrinterScope printers({kTicketPrinter});
        // Clears the box and types 30, the change for the next period.
        keys({10, 3, 0});
        boxes().answer(dv::MsgResult::Yes, QStringLiteral("¿Desea imprimir el cierre de caja en papel?"));
        click(QStringLiteral("CmdCerrarCaja"));
        // The close opens a new till after 26000003 with 30. The boxes then show the new period's
        // range and change.
        QCOMPARE(till()->lastTicket, qint64(26000003));
        QCOMPARE(till()->change, money("30"));
        QCOMPARE(box("TxtTicketIni"), QStringLiteral("26000004"));
        QCOMPARE(box("TxtTicketFin"), QString());
        QCOMPARE(box("TxtCantidadCambio"), QStringLiteral("30,00"));
        // The totals still show the closed period.
        QCOMPARE(box("TxtTotal"), QStringLiteral("15,40"));
        QCOMPARE(box("TxtTotalCajon"), QStringLiteral("65,40"));
        // The print button prints the closed period again, as the close did.
        click(QStringLiteral("CmdImprimir"));
        const auto docs = printers.finishedDocuments();
        QCOMPARE(docs.size(), 2);
        for (const auto& doc : docs) {
            const dv::RecordedPage& page = doc.pages.at(0);
            QVERIFY(page.findText(QStringLiteral("FRA. SIMP. INICIAL..: 26000001")));
            QVERIFY(page.findText(QStringLiteral("FRA. SIMP. FINAL....: 26000003")));
            // Both documents show the closed period's opening change of 50 and its drawer of
            // 65,40.
            QVERIFY(page.findText(QStringLiteral("50,00 €")));
            QVERIFY(page.findText(QStringLiteral("65,40 €")));
        }

        // The next period: a consult counts only what was sold after the close.
        ticket(26000004, QStringLiteral("Contado"), {{"100006", "TORNILLO", 1, 15.40, 0, 21}});
        click(QStringLiteral("CmdConsultarCaja"));
        QCOMPARE(box("TxtTicketIni"), QStringLiteral("26000004"));
        // Only ticket 26000004 counts now.
        QCOMPARE(box("TxtTotal"), QStringLiteral("15,40"));
        QCOMPARE(box("TxtTotalCajon"),
                 QStringLiteral("45,40"));  // the new change, though the cash text stayed
    }

    // With the till closed, consult and close ask before going on; the range
    // boxes are checked before anything is computed.
    void closedTillAndRangeChecks() {
        daySales(26000001);
        dv::form<FrmTPVTotal>()->showAndActivate();
        // Answering No to "not open" on close stops before anything is computed, so TxtTotal stays
        // empty.
        boxes().answer(dv::MsgResult::No, QStringLiteral("La caja no se encuentra abierta"));
        click(QStringLiteral("CmdCerrarCaja"));
        QCOMPARE(box("TxtTotal"), QString());

        // Answering Yes goes on without a till. The start ticket and the change are then asked for
        // in two input boxes.
        boxes().answer(dv::MsgResult::Yes);
        boxes().answerInput(QStringLiteral("26000002"),
                            QStringLiteral("Indique el numero del ticket de inicio"));
        boxes().answerInput(QStringLiteral("12.5"),
                            QStringLiteral("Indique el cambio que habia en el cajon"));
        click(QStringLiteral("CmdCerrarCaja"));
        // Nothing is stored: the window only computes for the typed range.
        QVERIFY(!till());
        QCOMPARE(box("TxtTicketIni"), QStringLiteral("26000002"));
        // The answer "12.5" shows as "12,5" in the box and gives a drawer of 12,50.
        QCOMPARE(box("TxtCantidadCambio"), QStringLiteral("12,5"));
        // From 26000002 the card ticket gives 2,00 and the unpaid one adds no cash, so the drawer
        // is 0 + 12,50.
        QCOMPARE(box("TxtTotal"), QStringLiteral("0,00"));
        QCOMPARE(box("TxtTotalTarjeta"), QStringLiteral("2,00"));
        QCOMPARE(box("TxtTotalCajon"), QStringLiteral("12,50"));

        // An empty start ticket is refused before anything is computed.
        dvtest::typeInto(w(), QStringLiteral("TxtTicketIni"), QString());
        boxes().answer(dv::MsgResult::Ok,
                       QStringLiteral("El numero de factura simplificada inicial, no es correcto"));
        click(QStringLiteral("CmdAceptar"));
        dvtest::typeInto(w(), QStringLiteral("TxtTicketIni"), QStringLiteral("26000001"));
        // A non-numeric end ticket is refused, and the earlier totals stay.
        dvtest::typeInto(w(), QStringLiteral("TxtTicketFin"), QStringLiteral("2600000x"));
        boxes().answer(dv::MsgResult::Ok,
                       QStringLiteral("El numero de factura simplificada fin, no es correcto"));
        click(QStringLiteral("CmdAceptar"));
        QCOMPARE(box("TxtTotal"), QStringLiteral("0,00"));
        dvtest::typeInto(w(), QStringLiteral("TxtTicketFin"), QStringLiteral("26000001"));
        // The range 26000001 to 26000001 has only the cash ticket: 15,40, and the drawer is 15,40
        // + 12,50 = 27,90.
        click(QStringLiteral("CmdAceptar"));
        QCOMPARE(box("TxtTotal"), QStringLiteral("15,40"));
        QCOMPARE(box("TxtTotalCajon"), QStringLiteral("27,90"));
        // Both range refusals use the exclamation icon.
        for (const auto& s : boxes().shown())
            if (s.text.startsWith(QStringLiteral("El numero"))) QCOMPARE(s.icon, dv::MsgIcon::Exclamation);
    }
};

DV_TEST_CLASS(TestTillRules)
DV_TEST_CLASS(TestTillReport)
DV_TEST_CLASS(TestTillWindow)
#include "tst_till.moc"
