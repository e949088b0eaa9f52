// The shop ticket and the gift ticket on the ticket roll (every text at its
// place, the drawer pulse inside the job, one ticket also as a real PDF), and
// a ticket turned into a sales invoice, from the rule and from the counter.
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "docprint/TicketFrame.h"
#include "platform/Database.h"
#include "platform/PrinterCatalog.h"
#include "platform/RecordingPrinter.h"
#include "platform/Spanish.h"
#include "pos/FrmTickets.h"
#include "pos/Registration.h"
#include "pos/ShopTicketPrint.h"
#include "pos/TicketSums.h"
#include "pos/TicketToInvoice.h"
#include "salesdocs/DocumentKinds.h"
#include "salesdocs/SalesDocuments.h"
#include "shell/Commands.h"
#include "shell/ProgramState.h"
#include "support/CompanyScope.h"
#include "support/PdfText.h"
#include "support/ReadOk.h"
#include "support/Sql.h"
#include "support/TestMain.h"

using namespace dunvar;

namespace {

using dvtest::rowCount;
using dvtest::scalar;

// Name given to ProgramState as the ticket printer; refusalsAndEmptyValues offers only "tickets
// caja 1" and expects the missing-printer message, so a printer whose name differs only in case is
// not taken for it.
const QString kPrinter = QStringLiteral("TICKETS Caja 1");
// Number of the sample ticket; it is printed in the header row and written into the cancelling
// lines' text. kTicket + 1 is used as a second ticket with lines and kTicket + 5 as a number with
// no ticket lines at all.
constexpr qint64 kTicket = 26000042;
// Base font size in points; an Expected entry's sizeDelta is added to it, so the default -1 means
// 7, 0 means 8 and 6 means the 14-point total row.
constexpr int kBase = 8;

// Absolute tolerance. Layout coordinates come back as millimetres, as ticketAsPdf confirms by
// multiplying the same numbers by one millimetre in points.
bool near(double a, double b, double tolerance = 1e-3) {
    return qAbs(a - b) < tolerance;
}

// Builds one line and stores it with the third argument false, which in the rules tests leaves
// stock untouched; the conversion test can therefore read stock before and after without the lines
// having moved it.
qint64 addLine(qint64 ticket, const QString& code, const QString& description, double units, double price,
               double discount, double vat) {
    TicketLine l;
    l.ticket = ticket;
    l.code = code;
    l.description = description;
    l.units = units;
    l.price = dv::Money::fromDouble(price);
    l.discount = discount;
    l.vat = vat;
    // The result carries the new line's id. storeSampleTicket needs that id so the serial numbers
    // can point at the line through IDPER_NS.
    const auto r = storeTicketLine(companyDb(), l, false);
    // qFail records the failure but does not leave the calling test, so 0 is returned and the
    // caller carries on.
    if (!r)
        QTest::qFail(qPrintable(QStringLiteral("The ticket line was not stored: ") + dv::cause(r.outcome())),
                     __FILE__, __LINE__);
    return r ? r->id : 0;
}

// Ticket kTicket: a screw at 21 % (two units, 10 % off, two serial numbers)
// and a coffee at 10 %. Paid 27,28 in all.
void storeSampleTicket() {
    // Only number, date, time and payment form are written. The printed vendor and date come from
    // sampleTicket, not from this row.
    dvtest::exec(
        companyDb(),
        QStringLiteral("INSERT INTO T_TICKETS (COD_FAC, FEC_FAC, HOR_FAC, FPAGO_FAC) VALUES (?, ?, ?, ?)"),
        {kTicket, QStringLiteral("2026-12-14"), QStringLiteral("12:41"), QStringLiteral("Contado")});
    // 2 units at 12,10 less 10 %: 24,20 - 2,42 = 21,78 at 21 %, which is 18,00 base and 3,78 VAT.
    const qint64 screw = addLine(kTicket, QStringLiteral("100009"),
                                 QStringLiteral("TORNILLO HEXAGONAL DE ACERO 8MM"), 2, 12.10, 10, 21);
    // No article code, so it is a typed line. 5,50 at 10 % is 5,00 base and 0,50 VAT; with the
    // screw the ticket totals 27,28.
    addLine(kTicket, QString(), QStringLiteral("CAFE"), 1, 5.50, 0, 10);
    for (const char* serial : {"SN-002", "SN-001"})  // listed in the order they were registered
        dvtest::exec(
            companyDb(),
            QStringLiteral("INSERT INTO T_NSerie (COD_NS, REF_NS, CPER_NS, IDPER_NS) VALUES (?, ?, ?, ?)"),
            {QString::fromLatin1(serial), QStringLiteral("100009"), kTicket, screw});
}

// The lines are read back from the database, so the printout shows what storeTicketLine kept. With
// the default tendered "30" and a total of 27,28, the change row reads 2,72.
ShopTicket sampleTicket(const QString& tendered = QStringLiteral("30")) {
    ShopTicket t;
    t.number = kTicket;
    t.date = QStringLiteral("14/12/2026");
    t.time = QStringLiteral("12:41");
    t.vendor = QStringLiteral("Laura Ortega");
    t.paymentForm = QStringLiteral("Contado");
    // readOk fails the test when the lines cannot be read, instead of printing an empty ticket.
    t.lines = dvtest::readOk(ticketLines(companyDb(), kTicket));
    t.tendered = tendered;
    return t;
}

enum Align { Left, Right, Centre };
// One text the page must hold: x is compared at the edge or centre that align names, and sizeDelta
// is relative to kBase.
struct Expected {
    QString text;
    Align align;
    double x;
    double y;
    int sizeDelta = -1;
    bool bold = false;
};

// Every expected text stands once on the page at its place, size and weight.
void checkTexts(const dv::RecordedPage& page, const QList<Expected>& expected) {
    for (const Expected& e : expected) {
        // A missing text fails at once, before the null pointer is used.
        const dv::RecordedText* t = page.findText(e.text);
        QVERIFY2(t, qPrintable(QStringLiteral("missing: ") + e.text));
        // Right-aligned amounts are checked at their right edge. For example, "Importe" and every
        // amount must end at 63 whatever their width, and centred footers must have their middle
        // at 33.
        const double at = e.align == Left ? t->x : e.align == Right ? t->x + t->width : t->x + t->width / 2;
        QVERIFY2(near(at, e.x) && near(t->y, e.y),
                 qPrintable(QStringLiteral("%1 at %2, %3").arg(e.text).arg(at).arg(t->y)));
        // Size and weight are checked together, so a right-sized text in the wrong weight also
        // fails.
        QVERIFY2(near(t->fontSize, kBase + e.sizeDelta) && t->bold == e.bold, qPrintable(e.text));
        QCOMPARE(t->fontName, QStringLiteral("DejaVu Sans"));
    }
}

// The ticket's separator is 39 underscores. The gift ticket uses 25 of them at a larger bold size.
QString rule(int n = 39) {
    return QString(n, QLatin1Char('_'));
}

}  // namespace

class TestTicketPrint : public dvtest::CompanyTest {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir_;
    // Path handed to the program as APERTURA_CAJON; the drawer pulse is written there and
    // drawerBytes reads it back.
    QString port_;

    // An unreadable file also yields an empty array. init creates the file empty, so an empty
    // result means nothing was written.
    QByteArray drawerBytes() const {
        QFile f(port_);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void init() {
        // Each test opens its own company, so the sample ticket and invoice numbers start from the
        // same state every time.
        DV_OPEN_COMPANY(company_);
        dir_ = std::make_unique<QTemporaryDir>();
        port_ = dir_->filePath(QStringLiteral("cajon"));
        // The file is created empty before any print, so bytes found later come only from a pulse.
        QFile port(port_);
        QVERIFY(port.open(QIODevice::WriteOnly));
        port.close();
        ProgramState& s = state();
        s.ImpresoraTickets = kPrinter;
        s.FUENTETICKETS = QStringLiteral("DejaVu Sans");
        // The font size that kBase and the Expected deltas are measured from.
        s.TAMANOFUENTETICKETS = kBase;
        s.LOGOTICKETS.clear();
        s.Pie_PaginaT1 = QStringLiteral("Gracias por su visita");
        s.Pie_PaginaT2 = QStringLiteral("Conserve su ticket");
        // No extra feed lines, which is why the page ends in a single blank after the second
        // footer.
        s.NUMLINEAS_FINAL_TICKETS = 0;
        // VAT-inclusive amounts by default; ticketLayout switches this to "0" for its net row.
        s.PRECIOIVA_INCLUIDO_EN_TICKETS = QStringLiteral("1");
        s.APERTURA_CAJON = port_;
        // The sequence named here determines the bytes fromTheCounter expects in the drawer file.
        s.SECUENCIA_APERTURA_CAJON = QStringLiteral("EPSON");
        s.CONTROL_STOCK = QStringLiteral(" 1");
        // The current year's table name, so conversions made with today's date find their year.
        s.AnoActual = QStringLiteral("T_%1").arg(QDate::currentDate().year());
        storeSampleTicket();
    }
    void cleanup() {
        // The counter form and its commands exist only after fromTheCounter. They are removed here
        // so later tests start without them.
        if (auto* f = dv::formIfExists<FrmTickets>()) f->unloadForm();
        unregisterCommand(QStringLiteral("Mnu_TPV"));
        unregisterCommand(QStringLiteral("Mnu_Ticket_Vacio"));
        // The company is closed before the directory goes, and the directory is deleted last.
        DV_CLOSE_COMPANY(company_);
        dir_.reset();
    }

    // The whole ticket: two rates, a discount, a wrapped description, a
    // unit-price row and two serial numbers, with amounts VAT-inclusive or
    // net as the configuration says. The discount row is on the same basis
    // as the amounts, so the printed rows add up to the total.
    void ticketLayout_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("screw");
        QTest::addColumn<QString>("unitPrice");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("coffee");
        // With VAT included the figures are gross: 24,20 for the screw, 12,10 a unit, -2,42 off,
        // 5,50 coffee.
        QTest::newRow("VAT included") << "1"
                                      << "24,20"
                                      << "12,10"
                                      << "-2,42"
                                      << "5,50";
        // Net figures are gross divided by 1 + rate: 24,20 / 1,21 = 20,00, 12,10 / 1,21 = 10,00,
        // 2,42 / 1,21 = 2,00 and 5,50 / 1,10 = 5,00. The VAT summary and totals below are the same
        // in both rows.
        QTest::newRow("net of VAT") << "0"
                                    << "20,00"
                                    << "10,00"
                                    << "-2,00"
                                    << "5,00";
    }
    void ticketLayout() {
        QFETCH(QString, setting);
        QFETCH(QString, screw);
        QFETCH(QString, unitPrice);
        QFETCH(QString, discount);
        QFETCH(QString, coffee);
        state().PRECIOIVA_INCLUIDO_EN_TICKETS = setting;
        // Two printers are offered so the test also proves the ticket goes to the configured one
        // and not the first.
        dv::RecordingPrinterScope printers({QStringLiteral("Oficina"), kPrinter});
        int pulses = 0;
        bool openWhenPulsed = false;
        // The callback stands for the drawer pulse. It records whether the last recorded document
        // was still open, which proves the pulse happens inside the print job rather than after
        // it.
        printShopTicket(companyDb(), sampleTicket(), [&] {
            ++pulses;
            openWhenPulsed = !printers.documents().isEmpty() && !printers.documents().last().finished;
        });
        QCOMPARE(pulses, 1);
        QVERIFY(openWhenPulsed);
        // Exactly one finished document, on one page, on kPrinter.
        QCOMPARE(printers.finishedDocuments().size(), 1);
        const dv::RecordedDocument doc = printers.finishedDocuments().first();
        QCOMPARE(doc.deviceName, kPrinter);
        QCOMPARE(doc.pages.size(), 1);
        const dv::RecordedPage& page = doc.pages.first();
        checkTexts(page, {
                             {QStringLiteral("Factura Simplif. Num. : 26000042"), Left, 0, 39, 0},
                             {QStringLiteral("Fecha y Hora : 14/12/2026 12:41"), Left, 0, 44, 0},
                             {QStringLiteral("Le Atendio  : Laura Ortega"), Left, 0, 49, 0},
                             {QStringLiteral("Forma de Pago: Contado"), Left, 0, 54, 0},
                             {rule(), Left, 0, 59, 0},
                             {QStringLiteral("Cant.  Descripcion"), Left, 0, 63, 0},
                             {QStringLiteral("Importe"), Right, 63, 63, 0},
                             // The screw: units and amount on its first description row.
                             {QStringLiteral("2"), Right, 5, 71},
                             {screw, Right, 63, 71},
                             {QStringLiteral("TORNILLO HEXAGONAL DE "), Left, 6, 71},
                             {QStringLiteral("ACERO 8MM"), Left, 6, 75},
                             {QStringLiteral("( 2 Unid x %1 € )").arg(unitPrice), Left, 12, 79},
                             {QStringLiteral("10% Descuento"), Left, 6, 83},
                             {discount, Right, 63, 83},
                             {QStringLiteral("S/N SN-002"), Left, 12, 87},
                             {QStringLiteral("S/N SN-001"), Left, 12, 91},
                             // The coffee, one unit: no unit-price row.
                             {QStringLiteral("1"), Right, 5, 96},
                             {coffee, Right, 63, 96},
                             {QStringLiteral("CAFE"), Left, 6, 96},
                             // VAT summary from 101, lowest rate first.
                             {QStringLiteral("IVA"), Right, 12, 108},
                             {QStringLiteral("Base Imp."), Right, 40, 108},
                             {QStringLiteral("Cant.IVA"), Right, 63, 108},
                             {QStringLiteral("10%"), Right, 12, 113},
                             {QStringLiteral("5,00 €"), Right, 40, 113},
                             {QStringLiteral("0,50 €"), Right, 63, 113},
                             {QStringLiteral("21%"), Right, 12, 117},
                             {QStringLiteral("18,00 €"), Right, 40, 117},
                             {QStringLiteral("3,78 €"), Right, 63, 117},
                             // Totals from R = 121.
                             {QStringLiteral("Base:"), Right, 50, 128},
                             {QStringLiteral("23,00 €"), Right, 63, 128},
                             {QStringLiteral("Cantidad IVA:"), Right, 50, 132},
                             {QStringLiteral("4,28 €"), Right, 63, 132},
                             {QStringLiteral("  Total "), Left, 0, 138, 6, true},
                             {QStringLiteral("27,28 €"), Right, 63, 138, 6, true},
                             {QStringLiteral("Cantidad Entregada...: "), Left, 0, 150, 0},
                             {QStringLiteral("30,00 €"), Right, 63, 150, 0},
                             {QStringLiteral("Cantidad a Devolver..: "), Left, 0, 154, 0},
                             {QStringLiteral("2,72 €"), Right, 63, 154, 0},
                             {QStringLiteral("Gracias por su visita"), Centre, 33, 169, 0},
                             {QStringLiteral("Conserve su ticket"), Centre, 33, 175, 0},
                         });
        // The rules around the summary and the totals.
        QList<int> rules;
        // Rules are picked out by their text at x 0 on whole-number rows, so underscores inside
        // other texts do not count.
        for (const dv::RecordedText& t : page.texts)
            if (t.text == rule() && near(t.x, 0) && near(t.y, qRound(t.y))) rules << qRound(t.y);
        // 59 closes the header, 67 the column titles, 104 and 109 frame the VAT titles, 124 opens
        // the totals and 158 follows the change rows.
        QCOMPARE(rules, (QList<int>{59, 67, 104, 109, 124, 158}));
        // The feed: one blank after the second footer, then nothing.
        QCOMPARE(page.texts.last().text, QStringLiteral(" "));
        // The footer is the last real text; only the single feed blank comes after it.
        QCOMPARE(page.texts[page.texts.size() - 2].text, QStringLiteral("Conserve su ticket"));
    }

    // The gift ticket: header, title between rules, footers; no line, no
    // price, no pulse.
    void giftTicketLayout() {
        dv::RecordingPrinterScope printers({kPrinter});
        // This print takes no pulse callback, and the drawer file is checked empty at the end.
        printGiftTicket(sampleTicket());
        const auto docs = printers.finishedDocuments();
        QCOMPARE(docs.size(), 1);
        const dv::RecordedPage& page = docs.first().pages.first();
        checkTexts(page, {
                             {QStringLiteral("Factura Simplif. Num. : 26000042"), Left, 0, 39, 0},
                             {QStringLiteral("Forma de Pago: Contado"), Left, 0, 54, 0},
                             {rule(25), Left, 0, 56, 5, true},
                             {QStringLiteral(" * * TICKET REGALO * * "), Centre, 33, 63, 5, true},
                             {QStringLiteral("Gracias por su visita"), Centre, 33, 75},
                             {QStringLiteral("Conserve su ticket"), Centre, 33, 81},
                         });
        QCOMPARE(page.texts.last().text, QStringLiteral(" "));
        // The trailing blank uses the default size, kBase - 1.
        QCOMPARE(page.texts.last().fontSize, double(kBase - 1));
        for (const dv::RecordedText& t : page.texts) {
            // The letterhead above the body is skipped, since its texts may contain commas.
            if (t.y < kTicketBodyTopY) continue;  // the letterhead
            // A comma check catches any amount in the decimal-comma format, on top of the euro
            // sign, the article text and the serial numbers.
            QVERIFY2(!t.text.contains(QStringLiteral("€")) && !t.text.contains(QLatin1Char(',')) &&
                         !t.text.contains(QStringLiteral("TORNILLO")) &&
                         !t.text.contains(QStringLiteral("S/N")),
                     qPrintable(t.text));
        }
        // Neither print wrote to the drawer path.
        QCOMPARE(drawerBytes(), QByteArray());
    }

    // What stops a print before anything is drawn, and a ticket printed
    // with nothing tendered and without a drawer.
    void refusalsAndEmptyValues() {
        {
            // Only a name differing in case is offered. Each answer is queued for the expected
            // message before the call, and both prints stop before drawing anything.
            dv::RecordingPrinterScope printers({QStringLiteral("tickets caja 1")});
            boxes().answer(dv::MsgResult::Ok, kTicketPrinterMissingShop);
            printShopTicket(companyDb(), sampleTicket());
            boxes().answer(dv::MsgResult::Ok, kTicketPrinterMissingShop);
            printGiftTicket(sampleTicket());
            QVERIFY(printers.documents().isEmpty());
        }
        {
            dv::RecordingPrinterScope printers({kPrinter});
            ShopTicket empty = sampleTicket();
            empty.lines.clear();
            // A ticket with no lines is refused with the same critical message, titled
            // Impresiones, for both kinds of print.
            boxes().answer(dv::MsgResult::Ok, QStringLiteral("No hay articulos que imprimir"));
            printShopTicket(companyDb(), empty);
            boxes().answer(dv::MsgResult::Ok, QStringLiteral("No hay articulos que imprimir"));
            printGiftTicket(empty);
            QVERIFY(printers.documents().isEmpty());
            QCOMPARE(boxes().shown().last().icon, dv::MsgIcon::Critical);
            QCOMPARE(boxes().shown().last().title, QStringLiteral("Impresiones"));
        }
        // Refused prints never reached the pulse.
        QCOMPARE(drawerBytes(), QByteArray());
        {
            dv::RecordingPrinterScope printers({kPrinter});
            // With no drawer path set, the pulse callback must not be called, yet the ticket still
            // prints.
            state().APERTURA_CAJON.clear();
            bool pulsed = false;
            // An empty tendered value still prints both change rows.
            printShopTicket(companyDb(), sampleTicket(QString()), [&] { pulsed = true; });
            QVERIFY(!pulsed);
            const auto docs = printers.finishedDocuments();
            QCOMPARE(docs.size(), 1);
            const dv::RecordedPage& page = docs.first().pages.first();
            QVERIFY(page.findText(QStringLiteral("Cantidad Entregada...: ")));
            QVERIFY(page.findText(QStringLiteral("Cantidad a Devolver..: ")));
        }
    }

    // One ticket on a real PDF printer, read back: the texts stand where the
    // layout puts them, inside an 80 mm roll.
    void ticketAsPdf() {
        if (!dvtest::pdftotextAvailable()) QSKIP("pdftotext is not installed");
        const QString pdf = dir_->filePath(QStringLiteral("ticket.pdf"));
        // The PDF printer takes kPrinter's name so printShopTicket chooses it. answerPdfSaved
        // queues the answer to the message shown once the file is written.
        dv::registerPdfPrinter(kPrinter, pdf);
        dvtest::answerPdfSaved(boxes(), pdf);
        printShopTicket(companyDb(), sampleTicket(QStringLiteral("20")), [] {});
        dv::setCurrentPrinter(nullptr);
        dv::removePdfPrinter(kPrinter);
        const dvtest::PdfText text = dvtest::readPdfText(pdf);
        QVERIFY2(text.error.isEmpty(), qPrintable(text.error));
        QCOMPARE(text.pageCount(), 1);
        // One millimetre in PDF points, the unit pdftotext reports positions in.
        const double mm = dvtest::mmToPt(1);
        // No word may reach past 72 mm from the left edge.
        for (const dvtest::PdfWord& w : text.words) QVERIFY2(w.xMax <= 72 * mm, qPrintable(w.text));
        // A missing word yields a default PdfWord, so the position checks below fail instead of
        // reading through a null pointer.
        auto word = [&](const QString& w) {
            const dvtest::PdfWord* found = text.find(w);
            return found ? *found : dvtest::PdfWord{};
        };
        QVERIFY(near(word(QStringLiteral("Simplif.")).yMin, 39 * mm, 1 * mm));
        QVERIFY(near(word(QStringLiteral("24,20")).xMax, 63 * mm, 0.5 * mm));
        QVERIFY(near(word(QStringLiteral("24,20")).yMin, 71 * mm, 1 * mm));
        QVERIFY(near(word(QStringLiteral("SN-001")).yMin, 91 * mm, 1 * mm));
        // The bold total gets a wider tolerance than the 8-point rows.
        QVERIFY(near(word(QStringLiteral("27,28")).yMin, 138 * mm, 1.5 * mm));
        // Twenty handed over, 27,28 to pay: the change shows what is missing.
        QVERIFY(text.find(QStringLiteral("-7,28")));
        QVERIFY(text.find(QStringLiteral("REGALO")) == nullptr);
    }

    // The rule: invoice header and lines at net prices with the discount
    // taken off, one cancelling line per rate in rate order, the ticket at 0,
    // the invoice at what was paid, nothing else touched.
    void conversion() {
        // With both invoice tables empty, the first invoice takes number 1 of its year.
        QVERIFY(dvtest::exec(QStringLiteral("DELETE FROM T_artfactVent")));
        QVERIFY(dvtest::exec(QStringLiteral("DELETE FROM T_FactVentas")));
        const double stockBefore =
            scalar(QStringLiteral("SELECT STK_ART FROM T_Almacen WHERE COD_ART = '100009'")).toDouble();
        const int serialsSold =
            scalar(QStringLiteral("SELECT COUNT(*) FROM T_NSerie WHERE CPER_NS = ?"), {kTicket}).toInt();
        const QDate today = QDate::currentDate();
        // The ticket is converted for customer 3, paid by card, dated today.
        const auto invoice =
            convertTicketToInvoice(companyDb(), kTicket, 3, QStringLiteral("Tarjeta"), today);
        QVERIFY2(invoice.ok(), qPrintable(invoice.message()));
        // For example, in 2026 the invoice number is 2026 * 10000 + 1 = 20260001.
        QCOMPARE(*invoice, qint64(today.year()) * 10000 + 1);

        const auto header = dvtest::rows(
            companyDb(),
            QStringLiteral("SELECT FECHA, CLIENTE, FORMA_PAGO FROM T_FactVentas WHERE COD_FACTV = ?"),
            {*invoice});
        QCOMPARE(header.size(), 1);
        QCOMPARE(header[0].value(0).toString(), dv::isoDate(today));
        QCOMPARE(header[0].value(1).toInt(), 3);
        QCOMPARE(header[0].value(2).toString(), QStringLiteral("Tarjeta"));
        const auto lines =
            dvtest::rows(companyDb(),
                         QStringLiteral("SELECT NLINEA, REF, CONCEPTO, UNID, PREUNID, IVA, RETENCION, "
                                        "REQ FROM T_artfactVent WHERE COD_ART = ? ORDER BY NLINEA"),
                         {*invoice});
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0].value(0).toInt(), 1);
        QCOMPARE(lines[0].value(1).toString(), QStringLiteral("100009"));
        QCOMPARE(lines[0].value(2).toString(), QStringLiteral("TORNILLO HEXAGONAL DE ACERO 8MM"));
        QCOMPARE(lines[0].value(3).toDouble(), 2.0);
        // 12,10 less 10 % is 10,89; divided by 1,21 that gives 9,00.
        QVERIFY(dv::sameAmount(lines[0].value(4).toDouble(), 9.00, 6));  // 12,10 less 10 %, without 21 %
        QCOMPARE(lines[0].value(5).toDouble(), 21.0);
        // Retention and equivalence surcharge add up to nothing.
        QCOMPARE(lines[0].value(6).toDouble() + lines[0].value(7).toDouble(), 0.0);
        QCOMPARE(lines[1].value(0).toInt(), 2);
        QVERIFY(dv::sameAmount(lines[1].value(4).toDouble(), 5.00, 6));
        QCOMPARE(lines[1].value(5).toDouble(), 10.0);
        // 2 x 9,00 x 1,21 = 21,78, plus 5,00 x 1,10 = 5,50, gives the 27,28 the ticket was paid.
        const auto totals = documentTotals(companyDb(), invoiceKind(), *invoice);
        QVERIFY(totals && totals->hasLines());
        QCOMPARE(dv::Money::fromDoubleRounded(totals->total.toDouble()).toString(), QStringLiteral("27,28"));

        const QString named = kTicketInvoicedText + QString::number(*invoice);
        QCOMPARE(named, QStringLiteral("TICKET FACTURADO EN FACTURA NUM. %1").arg(*invoice));
        const auto cancels = dvtest::rows(
            companyDb(),
            QStringLiteral("SELECT REF_ART, CON_ART, UNI_ART, PRE_ART, DESC_ART, IVA_ART FROM T_ARTTICK "
                           "WHERE COD_ART = ? AND UNI_ART < 0 ORDER BY ID_ART"),
            {kTicket});
        QCOMPARE(cancels.size(), 2);
        // Ordered by id, the 10 % line comes first. Each cancelling line is one negative unit at
        // its rate's gross total, 5,50 and 21,78, so the ticket sums to zero.
        const QList<std::pair<double, QString>> byRate{{10, QStringLiteral("5,50")},
                                                       {21, QStringLiteral("21,78")}};
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(cancels[i].value(0).toString(), QString());
            QCOMPARE(cancels[i].value(1).toString(), named);
            QCOMPARE(cancels[i].value(2).toDouble(), -1.0);
            QCOMPARE(dv::Money::fromVariant(cancels[i].value(3)).toString(), byRate[i].second);
            QCOMPARE(cancels[i].value(4).toDouble(), 0.0);
            QCOMPARE(cancels[i].value(5).toDouble(), byRate[i].first);
        }
        QVERIFY(ticketAmounts(ticketLineValues(companyDb(), kTicket).value()).total.isZero());
        // The conversion neither moves stock nor releases the serial numbers.
        QCOMPARE(scalar(QStringLiteral("SELECT STK_ART FROM T_Almacen WHERE COD_ART = '100009'")).toDouble(),
                 stockBefore);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM T_NSerie WHERE CPER_NS = ?"), {kTicket}).toInt(),
                 serialsSold);
        QVERIFY(*invoiceOfTicket(companyDb(), kTicket) == std::optional<qint64>(*invoice));

        // The next conversion takes the next number; the same ticket again
        // is refused and writes nothing.
        const qint64 other = kTicket + 1;
        QVERIFY(dvtest::exec(
            QStringLiteral("INSERT INTO T_TICKETS (COD_FAC, FEC_FAC) VALUES (?, '2026-12-14')"), {other}));
        // 6,05 at 21 % is a second ticket with one line, used to take the next invoice number.
        addLine(other, QString(), QStringLiteral("PORTES"), 1, 6.05, 0, 21);
        const int ticketLinesBefore = rowCount(QStringLiteral("T_ARTTICK"));
        // Converting the same ticket again must fail naming the existing invoice and write no
        // invoice and no ticket line.
        const auto again = convertTicketToInvoice(companyDb(), kTicket, 3, QStringLiteral("Contado"), today);
        QVERIFY(!again.ok());
        QVERIFY(again.message().contains(QString::number(*invoice)));
        QCOMPARE(rowCount(QStringLiteral("T_FactVentas")), 1);
        QCOMPARE(rowCount(QStringLiteral("T_ARTTICK")), ticketLinesBefore);
        const auto next = convertTicketToInvoice(companyDb(), other, 1, QStringLiteral("Contado"), today);
        QVERIFY2(next.ok(), qPrintable(next.message()));
        // The refused attempt used no number, so this one is exactly the next.
        QCOMPARE(*next, *invoice + 1);
    }

    // Refusals write nothing and use no number; a failure half-way undoes
    // what was written before it.
    void conversionRefusedOrFailedWritesNothing() {
        const QDate today = QDate::currentDate();
        const int invoices = rowCount(QStringLiteral("T_FactVentas"));
        const int invoiceLines = rowCount(QStringLiteral("T_artfactVent"));
        const int ticketLines = rowCount(QStringLiteral("T_ARTTICK"));
        // Compares the three tables' row counts with those taken before any attempt.
        auto unchanged = [&] {
            return rowCount(QStringLiteral("T_FactVentas")) == invoices &&
                   rowCount(QStringLiteral("T_artfactVent")) == invoiceLines &&
                   rowCount(QStringLiteral("T_ARTTICK")) == ticketLines;
        };
        // Customer 9999 does not exist; the refusal names the code.
        auto r = convertTicketToInvoice(companyDb(), kTicket, 9999, QStringLiteral("Contado"), today);
        QVERIFY(!r.ok());
        QVERIFY(r.message().contains(QStringLiteral("9999")));
        QVERIFY(unchanged());
        // This number holds no ticket lines, which is refused with the no-articles message.
        r = convertTicketToInvoice(companyDb(), kTicket + 5, 1, QStringLiteral("Contado"), today);
        QCOMPARE(r.message(),
                 QStringLiteral("No hay articulos en el ticket. Por favor introducta algun articulo."));
        QVERIFY(unchanged());
        // The cancelling lines cannot be stored: the invoice written before goes too.
        QVERIFY(
            dv::sqlExec(companyDb(),
                        QStringLiteral("CREATE TEMP TRIGGER no_negative BEFORE INSERT ON T_ARTTICK "
                                       "WHEN NEW.UNI_ART < 0 BEGIN SELECT RAISE(ABORT, 'bloqueado'); END"))
                .ok);
        r = convertTicketToInvoice(companyDb(), kTicket, 1, QStringLiteral("Contado"), today);
        QVERIFY(!r.ok());
        QVERIFY(unchanged());
        // The trigger is dropped so later writes in this connection are not blocked.
        QVERIFY(dvtest::exec(QStringLiteral("DROP TRIGGER no_negative")));
    }

    // The counter's buttons: print with the drawer pulse, gift ticket, and
    // the conversion with its questions, answered every way.
    void fromTheCounter() {
        registerPosCommands();
        // Mnu_TPV exists only after registerPosCommands and opens the counter form on the sample
        // ticket. TxtFinal[0] shows its number and TxtFinal[7] its total.
        QVERIFY(runCommand(QStringLiteral("Mnu_TPV")));
        FrmTickets* w = dv::formIfExists<FrmTickets>();
        QVERIFY(w);
        QCOMPARE(w->TxtFinal[0]->text(), QString::number(kTicket));
        QCOMPARE(w->TxtFinal[7]->text(), QStringLiteral("27,28"));
        {
            dv::RecordingPrinterScope printers({kPrinter});
            // 50 tendered against 27,28 leaves 22,72 change, which must stand on the change
            // label's row.
            w->TxtEntregado->setText(QStringLiteral("50"));
            // Button 6 prints the ticket and button 9 the gift ticket, producing two finished
            // documents in that order.
            dvtest::click(w, QStringLiteral("CmdPrincipal_6"));
            dvtest::click(w, QStringLiteral("CmdPrincipal_9"));
            const auto docs = printers.finishedDocuments();
            QCOMPARE(docs.size(), 2);
            const auto* change = docs[0].findText(QStringLiteral("Cantidad a Devolver..: "));
            QVERIFY(change);
            QVERIFY(docs[0].pages.first().findText(QStringLiteral("22,72 €")));
            QCOMPARE(docs[0].pages.first().findText(QStringLiteral("22,72 €"))->y, change->y);
            QVERIFY(docs[0].findText(QStringLiteral("Le Atendio  : Laura Ortega")));
            QVERIFY(docs[1].findText(QStringLiteral(" * * TICKET REGALO * * ")));
            // The drawer receives its sequence once, from the ticket print only.
            QCOMPARE(drawerBytes(), QByteArray("\x1b\x70\x00\x0d\x0a", 5));  // once, for the ticket
        }

        const QString ask = QStringLiteral("¿Desea convertir este Ticket en factura normal?");
        const int invoices = rowCount(QStringLiteral("T_FactVentas"));
        const int ticketLines = rowCount(QStringLiteral("T_ARTTICK"));
        // A No to the question stops before the customer is asked for.
        boxes().answer(dv::MsgResult::No, ask);
        dvtest::click(w, QStringLiteral("CmdPrincipal_10"));
        boxes().answer(dv::MsgResult::Yes, ask);
        // A cancelled customer prompt, then "0" and "abc" typed, all end without writing.
        boxes().cancelInput(QStringLiteral("Indique el codigo del cliente"));
        dvtest::click(w, QStringLiteral("CmdPrincipal_10"));
        for (const QString& typed : {QStringLiteral("0"), QStringLiteral("abc")}) {
            boxes().answer(dv::MsgResult::Yes, ask);
            boxes().answerInput(typed);
            dvtest::click(w, QStringLiteral("CmdPrincipal_10"));
        }
        QCOMPARE(rowCount(QStringLiteral("T_FactVentas")), invoices);
        QCOMPARE(rowCount(QStringLiteral("T_ARTTICK")), ticketLines);
        // The question and the customer prompt carry these titles.
        QCOMPARE(boxes().shown()[1].title, QStringLiteral("Convertir Ticket en Factura"));
        QCOMPARE(boxes().shown()[2].title, QStringLiteral("Indique codigo cliente"));

        boxes().answer(dv::MsgResult::Yes, ask);
        // Customer 2 is accepted, and the success message is queued before the click.
        boxes().answerInput(QStringLiteral("2"));
        boxes().answer(
            dv::MsgResult::Ok,
            QStringLiteral(
                "El proceso de conversion ha finalizado correctamente. La factura generada es la numero "));
        dvtest::click(w, QStringLiteral("CmdPrincipal_10"));
        QCOMPARE(boxes().shown().last().icon, dv::MsgIcon::Information);
        QCOMPARE(boxes().shown().last().title, QStringLiteral("Proceso finalizado correctamente"));
        QCOMPARE(rowCount(QStringLiteral("T_FactVentas")), invoices + 1);
        // After conversion the form shows a zero total and four lines: the two sold and the two
        // cancelling ones.
        QCOMPARE(w->TxtFinal[7]->text(), QStringLiteral("0,00"));
        QCOMPARE(w->lines().size(), 4);

        // Once converted, the ticket is refused before a customer is asked for.
        boxes().answer(dv::MsgResult::Yes, ask);
        boxes().answer(dv::MsgResult::Ok, QStringLiteral("Este ticket ya se convirtió en la factura"));
        dvtest::click(w, QStringLiteral("CmdPrincipal_10"));
        QCOMPARE(rowCount(QStringLiteral("T_FactVentas")), invoices + 1);
    }
};

// Registers the class with the shared test main.
DV_TEST_CLASS(TestTicketPrint)
#include "tst_ticket_print.moc"
