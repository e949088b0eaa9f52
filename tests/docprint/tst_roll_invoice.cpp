// Invoices on the ticket roll: the print window sends them there when the
// configuration asks for it and the list shows invoices. Checked on the
// recording printer (every text, where it stands and in which font) and once
// as a real PDF on a roll's width.
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "DocumentPrintFixtures.h"
#include "docprint/FrmImprimirFacturas.h"
#include "docprint/Registration.h"
#include "docprint/TicketFrame.h"
#include "platform/Database.h"
#include "platform/Form.h"
#include "platform/PrinterCatalog.h"
#include "platform/RecordingPrinter.h"
#include "salesdocs/FrmPrincipal.h"
#include "salesdocs/Registration.h"
#include "shell/Commands.h"
#include "shell/ProgramState.h"
#include "support/CompanyScope.h"
#include "support/PdfText.h"
#include "support/TestMain.h"

using namespace dunvar;
using namespace dvtest;

namespace {

// The printer the configuration names for tickets; init makes it one of the two recording
// printers, and the print window should preselect it for invoices.
const QString kTicketPrinter = QStringLiteral("TICKETS Caja 1");
const QStringList kPrinters = {QStringLiteral("Oficina A4"), kTicketPrinter};
// Expected font sizes are kBase plus the table's offset: the letterhead is 9 + 2 = 11, the line
// rows 9 - 1 = 8 and TOTAL 9 + 6 = 15.
constexpr int kBase = 9;  // the ticket font's base size in these tests
// Rules of 39 underscores run across the roll; the two around the sums, at 152 and 169 mm, have
// 37.
const QString kRule39 = QString(39, QLatin1Char('_'));
const QString kRule37 = QString(37, QLatin1Char('_'));

// The invoice of the layout test: two VAT rates, a description cut in two,
// a line with three serial numbers, and a customer of its own.
constexpr qint64 kInvoice = 20310003;

// Customer 70 supplies the four customer rows expected at y 68, 73, 78 and 83: name, street,
// postcode with town, and NIF.
void insertCustomer() {
    QVERIFY(dv::sqlExec(companyDb(),
                        "INSERT INTO T_Clientes (COD_CLI, NOMBRE, DNI, DOMICILIO, CP, POBLACION, RE) "
                        "VALUES (70, 'Hostal La Ribera, S.L.', 'B46000001', 'Avda. del Puerto, 3', '46024', "
                        "'Valencia', 0)")
                .ok);
}

// Worked sums: 2 x 3,5 = 7,00 and 1 x 120 = 120,00 give a 21% base of 127,00 with 26,67 VAT; 3 x
// 1,2 = 3,60 at 10% gives 0,36; so the base is 130,60, VAT 27,03 and the total 157,63.
void insertLayoutInvoice() {
    insertCustomer();
    insertDocument(invoiceKind(), kInvoice, QStringLiteral("2031-03-07"), 70,
                   QStringLiteral("Transferencia"));
    insertDocLine(invoiceKind(), kInvoice,
                  {QString(), QStringLiteral("TAZA CAFE LARGA NEGRA ESMALTE"), 2, 3.5, 21});
    // The id of the monitor line is kept so that the three serial numbers attach to that line and
    // print under it.
    const qint64 monitor = insertDocLine(invoiceKind(), kInvoice,
                                         {QString(), QStringLiteral("MONITOR 24 PULGADAS"), 1, 120, 21});
    for (const char* serial : {"MN-1", "MN-2", "MN-3"})
        insertSerial(QString::fromLatin1(serial), kInvoice, monitor);
    insertDocLine(invoiceKind(), kInvoice, {QString(), QStringLiteral("CAFE SOLO"), 3, 1.2, 10});
}

// Counts texts that are exactly one space, the feed lines at the end of the ticket.
int blanks(const dv::RecordedPage& page) {
    int n = 0;
    for (const dv::RecordedText& t : page.texts)
        if (t.text == QLatin1String(" ")) ++n;
    return n;
}

}  // namespace

class TestRollInvoice : public QObject {
    Q_OBJECT
private slots:
    // Every test starts from a fresh company with invoices sent to the ticket printer, since
    // USAR_IMPRESORA_TICKETS_EN_FACTURAS is "1", and with two recording printers, A4 being the
    // default.
    void init() {
        DV_OPEN_COMPANY(company_);
        configureShop();
        ProgramState& s = state();
        s.ImpresoraDefault = QStringLiteral("Oficina A4");
        s.ImpresoraTickets = kTicketPrinter;
        s.USAR_IMPRESORA_TICKETS_EN_FACTURAS = QStringLiteral("1");
        s.FUENTETICKETS = QStringLiteral("DejaVu Sans");
        s.TAMANOFUENTETICKETS = kBase;
        // These two footers are expected centred at 33 mm, at y 178 and 184.
        s.Pie_PaginaT1 = QStringLiteral("Gracias por su visita");
        s.Pie_PaginaT2 = QStringLiteral("Vuelva pronto");
        s.NUMLINEAS_FINAL_TICKETS = 2;
        s.AnoActual = QStringLiteral("T_2031");
        registerDocumentListCommands();
        registerDocprintCommands();
        desk_ = std::make_unique<SmallScreenDesk>();
        printers_ = std::make_unique<dv::RecordingPrinterScope>(kPrinters);
    }
    // Undoes init: the print window is unloaded before the list, then the desk and the printers
    // are released and the print window's command is unregistered before the company closes.
    void cleanup() {
        if (auto* w = dv::formIfExists<FrmImprimirFacturas>()) w->unloadForm();
        if (auto* l = dv::formIfExists<FrmPrincipal>()) l->unloadForm();
        desk_.reset();
        printers_.reset();
        unregisterCommand(kDocumentPrintWindow);
        DV_CLOSE_COMPANY(company_);
    }

    // The whole invoice on the roll, one job on the ticket printer whatever
    // the copies box says: head, customer, lines with their wrapped
    // descriptions and serial numbers, breakdown by rate, sums, footers, feed.
    void invoiceOnTheRoll() {
        insertLayoutInvoice();
        FrmImprimirFacturas* w = openWindow(invoiceKind(), QString::number(kInvoice));
        // The configuration alone chooses the ticket printer; nothing is picked in the combo.
        QCOMPARE(w->CmbImpresora->currentText(), kTicketPrinter);
        typeInto(w, QStringLiteral("TxtCopias"), QStringLiteral("3"));
        click(w, QStringLiteral("CmdImprimir"));
        const auto docs = printers_->finishedDocuments();
        QCOMPARE(docs.size(), 1);
        QCOMPARE(docs[0].deviceName, kTicketPrinter);
        QCOMPARE(docs[0].pages.size(), 1);
        const dv::RecordedPage& page = docs[0].pages[0];

        // One expected text: the anchor side, the anchor point in mm, the size as an offset from
        // kBase, and the weight.
        struct Expected {
            const char* text;
            At at;
            double x, y;
            int size;  // relative to the base
            bool bold;
        };
        const Expected expected[] = {
            {"Ferretería Olmo", At::Centre, 33, 5, 2, true},  // the letterhead
            {"Factura Num. : 20310003", At::Left, 0, 39, 0, false},
            {"Fecha y Hora : 07/03/2031", At::Left, 0, 44, 0, false},
            {"Le Atendio  : ", At::Left, 0, 49, 0, false},
            {"Forma de Pago: Transferencia", At::Left, 0, 54, 0, false},
            {"* * DATOS DEL CLIENTE * *", At::Left, 0, 60, 3, true},
            {"Hostal La Ribera, S.L.", At::Left, 0, 68, 0, false},
            {"Avda. del Puerto, 3", At::Left, 0, 73, 0, false},
            {"46024  Valencia", At::Left, 0, 78, 0, false},
            {"NIF/CIF:B46000001", At::Left, 0, 83, 0, false},
            {"Cant. Descripcion", At::Left, 0, 92, 0, false},
            {"Importe", At::Right, 63, 92, 0, false},
            // Five words of 4, 4, 5, 5 and 7 letters: the first four with
            // their blank, then the last.
            {"2", At::Right, 5, 100, -1, false},
            {"7,00", At::Right, 63, 100, -1, false},
            {"TAZA CAFE LARGA NEGRA ", At::Left, 6, 100, -1, false},
            {"ESMALTE", At::Left, 6, 104, -1, false},
            {"1", At::Right, 5, 108, -1, false},
            {"120,00", At::Right, 63, 108, -1, false},
            {"MONITOR 24 PULGADAS", At::Left, 6, 108, -1, false},
            // 1,5 + 3 x 4 + 1,5 mm of serial numbers.
            {"S/N MN-1", At::Left, 12, 113.5, -1, false},
            {"S/N MN-2", At::Left, 12, 117.5, -1, false},
            {"S/N MN-3", At::Left, 12, 121.5, -1, false},
            {"3", At::Right, 5, 127, -1, false},
            {"3,60", At::Right, 63, 127, -1, false},
            {"CAFE SOLO", At::Left, 6, 127, -1, false},
            {"IVA", At::Right, 12, 138, -1, false},
            {"Base Imp.", At::Right, 40, 138, -1, false},
            {"Cant.IVA", At::Right, 63, 138, -1, false},
            {"10%", At::Right, 12, 143, -1, false},
            {"3,60 €", At::Right, 40, 143, -1, false},
            {"0,36 €", At::Right, 63, 143, -1, false},
            {"21%", At::Right, 12, 147, -1, false},
            {"127,00 €", At::Right, 40, 147, -1, false},
            {"26,67 €", At::Right, 63, 147, -1, false},
            {"Suma Base............:", At::Left, 0, 156, 0, false},
            {"130,60 €", At::Right, 63, 156, 0, false},
            {"Cantidad IVA.........:", At::Left, 0, 160, 0, false},
            {"27,03 €", At::Right, 63, 160, 0, false},
            {"TOTAL", At::Left, 0, 165, 6, true},
            {"157,63 €", At::Right, 63, 165, 6, true},
            {"Gracias por su visita", At::Centre, 33, 178, -1, false},
            {"Vuelva pronto", At::Centre, 33, 184, -1, false},
        };
        // Each text must stand at its anchor point, then match the font name, a size near kBase +
        // size, and the bold flag.
        for (const Expected& e : expected) {
            const QString text = QString::fromUtf8(e.text);
            const dv::RecordedText* t = placed(page, text, e.at, e.x, e.y);
            QVERIFY2(t, qPrintable(QStringLiteral("%1 at %2, %3").arg(text).arg(e.x).arg(e.y)));
            QCOMPARE(t->fontName, QStringLiteral("DejaVu Sans"));
            QVERIFY2(near(t->fontSize, kBase + e.size), qPrintable(text));
            QCOMPARE(t->bold, e.bold);
        }
        // Rule heights, e.g. 134 and 139 frame the VAT breakdown header at 138, and 152 and 169
        // enclose the sums and TOTAL.
        const std::pair<QString, double> rules[] = {{kRule39, 56},  {kRule39, 62},  {kRule39, 84},
                                                    {kRule39, 88},  {kRule39, 96},  {kRule39, 134},
                                                    {kRule39, 139}, {kRule37, 152}, {kRule37, 169}};
        for (const auto& [rule, y] : rules)
            QVERIFY2(placed(page, rule, At::Left, 0, y), qPrintable(QString::number(y)));
        // Feed: the setting plus one blank line; no tendered amount, no change.
        QCOMPARE(blanks(page), 3);
        QVERIFY(!docs[0].findText(QStringLiteral("Cantidad Entregada...: ")));
    }

    // The breakdown and the sums follow the company's decimals with " €";
    // the line amounts keep two decimals and no sign.
    void decimalsOfTheSums_data() {
        QTest::addColumn<int>("decimales");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("total");
        // One line of 1 x 1234,567 at 21%: VAT 259,25907, total 1493,82607; with 0 decimals these
        // round to 1.235 and 1.494.
        QTest::newRow("0") << 0 << "1.235 €"
                           << "1.494 €";
        // Decimales 1 gives the same text as 0 here.
        QTest::newRow("1 shows none") << 1 << "1.235 €"
                                      << "1.494 €";
        QTest::newRow("3") << 3 << "1.234,567 €"
                           << "1.493,826 €";
        // Decimales 9 is shown with two decimals, so 1.234,57 and 1.493,83.
        QTest::newRow("9 shows two") << 9 << "1.234,57 €"
                                     << "1.493,83 €";
    }
    void decimalsOfTheSums() {
        QFETCH(int, decimales);
        QFETCH(QString, base);
        QFETCH(QString, total);
        // Set before the window opens so that this print uses it.
        state().Decimales = decimales;
        insertDocument(invoiceKind(), kInvoice, QStringLiteral("2031-03-07"));
        insertDocLine(invoiceKind(), kInvoice, {QString(), QStringLiteral("TALADRO"), 1, 1234.567, 21});
        click(openWindow(invoiceKind(), QString::number(kInvoice)), QStringLiteral("CmdImprimir"));
        const auto docs = printers_->finishedDocuments();
        QCOMPARE(docs.size(), 1);
        const dv::RecordedPage& page = docs[0].pages[0];
        // The line amount keeps two decimals and no sign whatever Decimales holds.
        QVERIFY(placed(page, QStringLiteral("1.234,57"), At::Right, 63, 100));
        // With one invoice line the single rate's row sits at 116 mm rather than 143 as in the
        // layout test.
        QVERIFY(placed(page, base, At::Right, 40, 116));  // the one rate's row
        const dv::RecordedText* sum = docs[0].findText(QStringLiteral("Suma Base............:"));
        QVERIFY(sum);
        // The sums are found relative to "Suma Base": the base on its row and the total 9 mm
        // lower, as 156 and 165 in the layout test.
        QVERIFY(placed(page, base, At::Right, 63, sum->y));
        QVERIFY(placed(page, total, At::Right, 63, sum->y + 9));
    }

    // A range on the roll: one job per invoice, ascending, one copy each;
    // the same configuration with another list prints on A4.
    void rangeAndOtherLists() {
        // Number 20310003 is left out so that the range 20310001 to 20310004 holds three invoices
        // with a gap.
        for (qint64 n : {20310001LL, 20310002LL, 20310004LL}) {
            insertDocument(invoiceKind(), n, QStringLiteral("2031-03-07"));
            insertDocLine(invoiceKind(), n, {QString(), QStringLiteral("ARTICULO"), 1, 10});
        }
        FrmImprimirFacturas* w = openWindow(invoiceKind(), QString());
        typeInto(w, QStringLiteral("TxtCodigoINI"), QStringLiteral("20310001"));
        typeInto(w, QStringLiteral("TxtCodigoFIN"), QStringLiteral("20310004"));
        typeInto(w, QStringLiteral("TxtCopias"), QStringLiteral("2"));
        click(w, QStringLiteral("CmdImprimir"));
        QStringList numbers;
        for (const dv::RecordedDocument& d : printers_->finishedDocuments()) {
            QCOMPARE(d.deviceName, kTicketPrinter);
            // The number follows the 15 characters of "Factura Num. : " on the header row at y 39.
            for (const dv::RecordedText& t : d.pages[0].texts)
                if (near(t.y, 39) && t.text.startsWith(QStringLiteral("Factura Num. : ")))
                    numbers << t.text.mid(15);
        }
        // One job per invoice in ascending order, even with 2 in the copies box.
        QCOMPARE(numbers, (QStringList{"20310001", "20310002", "20310004"}));

        // Lets pending deletions run so the windows closed by the first print are gone before
        // openWindow looks them up again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A delivery note with the same number as the first invoice; the ticket setting should not
        // apply to this list.
        insertDocument(deliveryNoteKind(), 20310001, QStringLiteral("2031-03-07"));
        insertDocLine(deliveryNoteKind(), 20310001, {QString(), QStringLiteral("ARTICULO"), 1, 10});
        w = openWindow(deliveryNoteKind(), QStringLiteral("20310001"));
        QCOMPARE(w->CmbImpresora->currentText(), QStringLiteral("Oficina A4"));
        click(w, QStringLiteral("CmdImprimir"));
        const auto docs = printers_->finishedDocuments();
        // Three invoice jobs plus the delivery note's one.
        QCOMPARE(docs.size(), 4);
        QCOMPARE(docs[3].deviceName, QStringLiteral("Oficina A4"));
        // The A4 delivery note carries no invoice ticket header.
        QVERIFY(!docs[3].findText(QStringLiteral("Factura Num. : 20310001")));
    }

    // A customer row that has gone: the invoice prints without the
    // customer's lines. An invoice without lines and a missing printer: the
    // message, and nothing printed.
    void missingCustomerAndRefusals() {
        // Customer 999 is never inserted, so the invoice points to no customer row.
        insertDocument(invoiceKind(), kInvoice, QStringLiteral("2031-03-07"), 999);
        insertDocLine(invoiceKind(), kInvoice, {QString(), QStringLiteral("ARTICULO"), 1, 10});
        click(openWindow(invoiceKind(), QString::number(kInvoice)), QStringLiteral("CmdImprimir"));
        auto docs = printers_->finishedDocuments();
        QCOMPARE(docs.size(), 1);
        const dv::RecordedPage& page = docs[0].pages[0];
        QVERIFY(placed(page, QStringLiteral("* * DATOS DEL CLIENTE * *"), At::Left, 0, 60));
        // No text at any of the four customer rows' heights, within 0.01 mm.
        for (double y : {68.0, 73.0, 78.0, 83.0})
            for (const dv::RecordedText& t : page.texts) QVERIFY2(!near(t.y, y, 0.01), qPrintable(t.text));
        QVERIFY(docs[0].findText(QStringLiteral("TOTAL")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // This invoice gets no lines, so printing it should be refused with the message queued
        // next.
        insertDocument(invoiceKind(), kInvoice + 1, QStringLiteral("2031-03-07"));
        // The expected message box and its answer are queued before the click that shows it.
        company_->boxes().answer(dv::MsgResult::Ok, QStringLiteral("No hay articulos que imprimir"));
        click(openWindow(invoiceKind(), QString::number(kInvoice + 1)), QStringLiteral("CmdImprimir"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        FrmImprimirFacturas* w = openWindow(invoiceKind(), QString::number(kInvoice));
        // A name the recording printer scope does not know, selected as the last item.
        w->CmbImpresora->addItem(QStringLiteral("TICKETS Caja 2"));
        w->CmbImpresora->setCurrentIndex(w->CmbImpresora->count() - 1);
        company_->boxes().answer(dv::MsgResult::Ok,
                                 QStringLiteral("No se encuentra la impresora seleccionada"));
        click(w, QStringLiteral("CmdImprimir"));
        const auto& shown = company_->boxes().shown();
        // One box for the invoice without lines and one for the missing printer; both critical,
        // under the title "Impresiones".
        QCOMPARE(shown.size(), 2);
        for (const auto& box : shown) {
            QCOMPARE(box.title, QStringLiteral("Impresiones"));
            QCOMPARE(box.icon, dv::MsgIcon::Critical);
        }
        // Still only the first invoice's job.
        QCOMPARE(printers_->finishedDocuments().size(), 1);
        QVERIFY(printers_->documents().size() == 1);  // nothing half-started either
    }

    // The invoice as a real PDF: everything within an 80 mm roll's printable
    // width, amounts ending at 63 mm. Set DV_KEEP_ROLL_INVOICE_PDF to a file
    // name to keep it.
    void invoiceAsPdf() {
        // The PDF is read back through pdftotext, so the test cannot run without it.
        if (!pdftotextAvailable()) QSKIP("pdftotext is not installed");
        insertLayoutInvoice();
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("factura.pdf"));
        // The recording printers are released so that the PDF printer registered under the ticket
        // printer's name receives the job.
        printers_.reset();
        dv::registerPdfPrinter(kTicketPrinter, pdf);
        // Queues the answer for the box that reports the saved PDF.
        dvtest::answerPdfSaved(company_->boxes(), pdf);
        click(openWindow(invoiceKind(), QString::number(kInvoice)), QStringLiteral("CmdImprimir"));
        // The current printer and the PDF printer are cleared here, since cleanup releases only
        // the recording scope.
        dv::setCurrentPrinter(nullptr);
        dv::removePdfPrinter(kTicketPrinter);
        // Copied before the temporary directory removes the file at the end of the test.
        if (const QString keep = qEnvironmentVariable("DV_KEEP_ROLL_INVOICE_PDF"); !keep.isEmpty()) {
            QFile::remove(keep);
            QFile::copy(pdf, keep);
        }
        const PdfText text = readPdfText(pdf);
        QVERIFY2(text.error.isEmpty(), qPrintable(text.error));
        QCOMPARE(text.pageCount(), 1);
        // One millimetre in points, about 2.835 (72 / 25.4).
        const double mm = mmToPt(1);
        for (const PdfWord& word : text.words)
            QVERIFY2(word.xMin >= 0 && word.xMax <= 72 * mm, qPrintable(word.text));
        // A word that is missing yields a default PdfWord, so the position checks fail instead of
        // dereferencing null.
        auto word = [&](const QString& w) {
            const PdfWord* found = text.find(w);
            return found ? *found : PdfWord{};
        };
        QVERIFY(near(word(QStringLiteral("Importe")).xMax, 63 * mm, 0.5 * mm));
        // The total amount shares TOTAL's line to within 1 mm.
        QVERIFY(near(word(QStringLiteral("157,63")).yMin, word(QStringLiteral("TOTAL")).yMin, 1 * mm));
        QVERIFY(near(word(QStringLiteral("S/N")).xMin, 12 * mm, 0.5 * mm));
    }

private:
    // Opens the list through its menu command, puts the number in its code box and clicks its
    // button 6; it returns the print window if one then exists, else null, and returns null too
    // when the list did not open. An empty number leaves the range boxes to be filled.
    FrmImprimirFacturas* openWindow(const DocumentKind& kind, const QString& number) {
        runCommand(kind.menuName);
        FrmPrincipal* list = dv::formIfExists<FrmPrincipal>();
        if (!list) return nullptr;
        list->TxtCodigo->setText(number);
        list->CmdPrincipal_Click(6);
        return dv::formIfExists<FrmImprimirFacturas>();
    }

    // The open company; its boxes() queue message box answers and record the boxes shown.
    std::unique_ptr<CompanyScope> company_;
    std::unique_ptr<SmallScreenDesk> desk_;
    std::unique_ptr<dv::RecordingPrinterScope> printers_;
};

DV_TEST_CLASS(TestRollInvoice)
#include "tst_roll_invoice.moc"
