// The bar ticket on the recording printer: head, lines with their unit-price
// rows, the VAT summary by rate, the totals block below it, the footers, the
// feed and the drawer; and what it says when it cannot print.
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "platform/RecordingPrinter.h"
#include "pos/BarTicketPrint.h"
#include "shell/ProgramState.h"
#include "support/CompanyScope.h"
#include "support/TestMain.h"

using namespace dunvar;

namespace {

// init() makes this the ticket printer. Each recording scope that lists this name lets the ticket
// be found; refusals() opens a scope without it.
const QString kTicketPrinter = QStringLiteral("TICKETS Barra");

// Layout positions are compared to within a thousandth, so rounding in the printer's arithmetic
// does not fail the checks.
bool near(double a, double b) {
    return qAbs(a - b) < 1e-3;
}

// Row id 0 and code "C" are fixed. Only description, units, price and VAT vary between the tests.
BarLine line(const QString& description, double units, double price, double vat) {
    return BarLine{0, QStringLiteral("C"), description, units, price, vat};
}

// Base, VAT, total, tendered and change are passed as ready texts and not worked out from the
// lines. Every ticket therefore shows 2,73 / 0,27 / 3,00, and the tendered "5" must come out as
// "5,00".
BarTicket ticket(const QList<BarLine>& lines) {
    BarTicket t;
    t.number = 26000007;
    t.printedAt = QDateTime(QDate(2026, 12, 14), QTime(21, 5, 9));
    t.vendor = QStringLiteral("Laura Ortega");
    t.paymentMode = QStringLiteral("Contado");
    t.lines = lines;
    t.base = QStringLiteral("2,73");
    t.vat = QStringLiteral("0,27");
    t.total = QStringLiteral("3,00");
    t.tendered = QStringLiteral("5");
    t.change = QStringLiteral("2,00");
    return t;
}

// Where a text ends (right-aligned texts are checked by their end).
double endOf(const dv::RecordedText* t) {
    // Right-aligned texts are checked by their end: "Importe" must end at 63, whatever its width.
    return t->x + t->width;
}

}  // namespace

class TestBarTicket : public dvtest::CompanyTest {
    Q_OBJECT

private slots:
    void init() {
        DV_OPEN_COMPANY(company_);
        // Font, size 8, two footers and no extra final lines are set for every test. The drawer
        // port is cleared so no drawer is opened unless a test sets one.
        ProgramState& s = state();
        s.ImpresoraTickets = kTicketPrinter;
        s.FUENTETICKETS = QStringLiteral("DejaVu Sans");
        s.TAMANOFUENTETICKETS = 8;
        s.Pie_PaginaT1 = QStringLiteral("Gracias por su visita");
        s.Pie_PaginaT2 = QStringLiteral("IVA incluido");
        s.NUMLINEAS_FINAL_TICKETS = 0;
        s.APERTURA_CAJON.clear();
    }
    void cleanup() { DV_CLOSE_COMPANY(company_); }

    // Two coffees at 1,50 with 10 % VAT, placed where the layout puts them.
    void oneLineTicket() {
        // Only the printers named in the scope exist while it lives, and every finished print job
        // is recorded for inspection.
        dv::RecordingPrinterScope printers({kTicketPrinter});
        QVERIFY(Imprimir_Ticket_Bar(ticket({line(QStringLiteral("CAFE CON LECHE"), 2, 1.5, 10)})));
        const auto docs = printers.finishedDocuments();
        QCOMPARE(docs.size(), 1);
        QCOMPARE(docs[0].pages.size(), 1);
        const dv::RecordedPage& page = docs[0].pages[0];
        // x is the left edge for left-aligned entries and the right end for right-aligned ones.
        // Line rows print at size 7, the head at 8 and TOTAL at 14 in bold.
        const struct {
            QString text;
            double x;  // left edge, or right end when right
            double y;
            bool right;
            double size;
            bool bold;
        } expected[] = {
            {QStringLiteral("Factura Simplif. Num. : 26000007"), 0, 39, false, 8, false},
            {QStringLiteral("Fecha y Hora: 14/12/2026 21:05:09"), 0, 44, false, 8, false},
            {QStringLiteral("Le Atendio  : Laura Ortega"), 0, 49, false, 8, false},
            {QStringLiteral("Forma Pago  : Contado"), 0, 54, false, 8, false},
            {QStringLiteral("Cant. Descripcion"), 0, 63, false, 8, false},
            {QStringLiteral("Importe"), 63, 63, true, 8, false},
            {QStringLiteral("2"), 5, 72, true, 7, false},
            {QStringLiteral("3,00"), 63, 72, true, 7, false},
            {QStringLiteral("CAFE CON LECHE"), 6, 72, false, 7, false},
            {QStringLiteral("( 2 Unid x 1,50 € )"), 12, 76, false, 7, false},
            {QStringLiteral("IVA"), 12, 88, true, 7, false},
            {QStringLiteral("10%"), 12, 93, true, 7, false},
            {QStringLiteral("2,73 €"), 40, 93, true, 7, false},
            {QStringLiteral("0,27 €"), 63, 93, true, 7, false},
            {QStringLiteral("Base:"), 50, 104, true, 7, false},
            {QStringLiteral("2,73"), 63, 104, true, 7, false},
            {QStringLiteral("Cantidad IVA:"), 50, 108, true, 7, false},
            {QStringLiteral("0,27"), 63, 108, true, 7, false},
            {QStringLiteral("TOTAL"), 2, 114, false, 14, true},
            {QStringLiteral("Cantidad Entregada...: "), 2, 126, false, 8, false},
            {QStringLiteral("5,00"), 63, 126, true, 8, false},
            {QStringLiteral("Cantidad a Devolver..: "), 2, 130, false, 8, false},
            {QStringLiteral("2,00"), 63, 130, true, 8, false},
        };
        // Each expected text is looked up by its exact string, then checked for position, font
        // size and boldness.
        for (const auto& e : expected) {
            const dv::RecordedText* t = page.findText(e.text);
            QVERIFY2(t, qPrintable(e.text));
            QVERIFY2(near(e.right ? endOf(t) : t->x, e.x), qPrintable(e.text));
            QVERIFY2(near(t->y, e.y), qPrintable(e.text));
            QVERIFY2(near(t->fontSize, e.size), qPrintable(e.text));
            QCOMPARE(t->bold, e.bold);
        }
        // "3,00" appears twice, as the line amount at y 72 and as the total at y 114. findText
        // cannot tell the two apart, so the total is picked out by its row.
        const dv::RecordedText* total = nullptr;
        for (const dv::RecordedText& t : page.texts)
            if (t.text == QLatin1String("3,00") && near(t.y, 114)) total = &t;
        QVERIFY(total && total->bold && near(endOf(total), 63));
        // The rules: 39 underscores, the closing ones from X 2.
        QList<double> rules;
        // Each rule is a text of 39 underscores. Their y values are collected in drawing order,
        // and the list comparison below checks both the count and the order.
        for (const dv::RecordedText& t : page.texts)
            if (t.text == QString(39, QLatin1Char('_'))) rules << t.y;
        QCOMPARE(rules, (QList<double>{59, 67, 84, 89, 97, 134}));
        // The footers sit below the last rule at 134, 6 apart: 145 and 151.
        QVERIFY(near(page.findText(QStringLiteral("Gracias por su visita"))->y, 145));
        QVERIFY(near(page.findText(QStringLiteral("IVA incluido"))->y, 151));
    }

    // Units of 1 and below print no unit-price row, 1,5 does; two rates give
    // two summary rows in ascending rate and push the totals 4 mm down.
    void unitRowsAndRates() {
        dv::RecordingPrinterScope printers({kTicketPrinter});
        QVERIFY(Imprimir_Ticket_Bar(
            ticket({line(QStringLiteral("CAÑA"), 1, 2, 21), line(QStringLiteral("TAPA"), 0.5, 3, 10),
                    line(QStringLiteral("VINO"), 1.5, 2, 10)})));
        const dv::RecordedPage page = printers.finishedDocuments().at(0).pages.at(0);
        // Only VINO, with 1,5 units, gets a unit-price row. CAÑA with 1 unit and TAPA with 0,5 do
        // not.
        QCOMPARE(page.textList().filter(QStringLiteral("Unid x")),
                 QStringList{QStringLiteral("( 1,5 Unid x 2,00 € )")});
        // Rows: 72 (+4+1), 77 (+4+1), 82 (+4, unit row +4, +1) = 91.
        QVERIFY(near(page.findText(QStringLiteral("VINO"))->y, 82));
        QVERIFY(near(page.findText(QStringLiteral("( 1,5 Unid x 2,00 € )"))->y, 86));
        // TAPA's units print as "0,5" on the second row, 5 below the first.
        QVERIFY(near(page.findText(QStringLiteral("0,5"))->y, 77));
        // The rate rows go in ascending rate, 10% then 21%, 4 apart. "Base:" sits 11 below the
        // last rate row, as in oneLineTicket where 93 leads to 104; here 107 leads to 118.
        const dv::RecordedText* ten = page.findText(QStringLiteral("10%"));
        const dv::RecordedText* twentyOne = page.findText(QStringLiteral("21%"));
        QVERIFY(near(ten->y, 103) && near(twentyOne->y, 107));
        QVERIFY(near(page.findText(QStringLiteral("Base:"))->y, 111 + 7));
    }

    // The feed and the drawer: no drawer port sends nothing; a port gets the pulse.
    void feedAndDrawer() {
        // An empty file in a temporary folder serves as the drawer port, so its size shows how
        // many bytes were sent.
        QTemporaryDir dir;
        const QString port = dir.filePath(QStringLiteral("cajon.dev"));
        {
            QFile f(port);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        dv::RecordingPrinterScope printers({kTicketPrinter});
        QVERIFY(Imprimir_Ticket_Bar(ticket({line(QStringLiteral("CAFE"), 1, 1.1, 10)})));
        // The port is cleared in init(), so the first print writes nothing to the file.
        QCOMPARE(QFile(port).size(), 0);
        const dv::RecordedPage page = printers.finishedDocuments().at(0).pages.at(0);
        // Exactly one single-space text is drawn, even though init() sets no extra final lines.
        QCOMPARE(page.textList().filter(QRegularExpression(QStringLiteral("^ $"))).size(), 1);
        // With a port and the "EPSON" sequence set, the next print must leave five bytes in the
        // file.
        state().APERTURA_CAJON = port;
        state().SECUENCIA_APERTURA_CAJON = QStringLiteral("EPSON");
        QVERIFY(Imprimir_Ticket_Bar(ticket({line(QStringLiteral("CAFE"), 1, 1.1, 10)})));
        QCOMPARE(QFile(port).size(), 5);
        QCOMPARE(printers.finishedDocuments().size(), 2);
    }

    void refusals() {
        {
            dv::RecordingPrinterScope printers({QStringLiteral("Oficina")});
            // The reply is queued for that exact message before the call that shows it.
            // Imprimir_Ticket_Bar must then return false without finishing any document.
            company_->boxes().answer(dv::MsgResult::Ok,
                                     QStringLiteral("No se encuentra la impresora de tickets"));
            QVERIFY(!Imprimir_Ticket_Bar(ticket({line(QStringLiteral("CAFE"), 1, 1.1, 10)})));
            QVERIFY(printers.finishedDocuments().isEmpty());
        }
        dv::RecordingPrinterScope printers({kTicketPrinter});
        company_->boxes().answer(dv::MsgResult::Ok, QStringLiteral("NO HAY NINGUN ARTICULO EN ESTA MESA"));
        // A ticket with no lines is refused with its own message, even though the ticket printer
        // is present.
        QVERIFY(!Imprimir_Ticket_Bar(ticket({})));
        QVERIFY(printers.finishedDocuments().isEmpty());
        // Every box shown in both refusals must be critical and titled "Impresiones".
        for (const auto& shown : company_->boxes().shown()) {
            QCOMPARE(shown.icon, dv::MsgIcon::Critical);
            QCOMPARE(shown.title, QStringLiteral("Impresiones"));
        }
    }
};

// The .moc include below is needed because a Q_OBJECT class is declared in this .cpp file.
DV_TEST_CLASS(TestBarTicket)
#include "tst_bar_ticket.moc"
