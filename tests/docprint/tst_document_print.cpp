// Sales documents on A4: the page frame, the lines with their wrapped
// descriptions, references and serial numbers, page breaks with the
// continuation notice, the totals block, one job per copy, and one invoice
// printed as a real PDF.
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include "DocumentPrintFixtures.h"
#include "docprint/Barcode.h"
#include "docprint/DocumentPrint.h"
#include "platform/Database.h"
#include "platform/PrinterCatalog.h"
#include "platform/RecordingPrinter.h"
#include "salesdocs/DocumentKinds.h"
#include "salesdocs/SalesDocuments.h"
#include "shell/ProgramState.h"
#include "support/CompanyScope.h"
#include "support/FailingReads.h"
#include "support/PdfText.h"
#include "support/TestMain.h"

using namespace dunvar;
using namespace dvtest;

namespace {

const qint64 kInvoice = 20310007;

// Rows of `page` at x 20 (description pieces), top to bottom.
QList<double> pieceRows(const dv::RecordedPage& page, const QString& prefix) {
    QList<double> rows;
    for (const dv::RecordedText& t : page.texts)
        if (t.text.startsWith(prefix) && near(t.x, 20)) rows << t.y;
    return rows;
}

PrintedDocument load(const DocumentKind& kind, qint64 number) {
    const auto doc = loadPrintedDocument(companyDb(), kind, number);
    return doc && *doc ? **doc : PrintedDocument{};
}

QList<dv::RecordedDocument> printCopies(const PrintedDocument& doc, const DocumentPrintOptions& options,
                                        int copies = 1) {
    dv::RecordingPrinterScope printers;
    for (int i = 0; i < copies; ++i) printDocumentCopy(dv::currentPrinter(), doc, options);
    return printers.finishedDocuments();
}

}  // namespace

class TestDocumentPrint : public QObject {
    Q_OBJECT
private slots:
    void init() {
        DV_OPEN_COMPANY(company_);
        configureShop();
    }
    void cleanup() { DV_CLOSE_COMPANY(company_); }

    // A copy handed another printer than the current one draws all of it,
    // texts included, on that printer and nothing on the current one.
    void copyPrintsOnThePrinterItIsGiven() {
        insertSampleInvoice(kInvoice);
        const PrintedDocument doc = load(invoiceKind(), kInvoice);
        const auto onCurrent = printCopies(doc, shopOptions());
        QCOMPARE(onCurrent.size(), 1);
        dv::RecordingPrinterScope printers;
        dv::RecordingPrinter other(QStringLiteral("Otra impresora"));
        printDocumentCopy(other, doc, shopOptions());
        QVERIFY(printers.documents().isEmpty() || printers.documents().first().pages.first().texts.isEmpty());
        QCOMPARE(other.documents().size(), 1);
        const dv::RecordedPage& page = other.documents().first().pages.first();
        QVERIFY(page.findText(QStringLiteral("FACTURA")));
        QCOMPARE(page.textList(), onCurrent.first().pages.first().textList());
    }

    // The first page: title, number, date, payment form, customer block,
    // column titles between their rules, the first line's row, the page
    // number, the footers and the legal text, each where it belongs.
    void firstPageOfAnInvoice() {
        state().ControlGarantia = QStringLiteral("1");
        insertDocument(invoiceKind(), kInvoice, QStringLiteral("2031-03-07"), 1, QStringLiteral("Contado"));
        insertDocLine(invoiceKind(), kInvoice,
                      {QStringLiteral("100001"), QStringLiteral("ORDENADOR PORTATIL"), 2, 612.5, 21, 0, 5.2,
                       QStringLiteral("24 meses")});
        const auto docs = printCopies(load(invoiceKind(), kInvoice), shopOptions());
        QCOMPARE(docs.size(), 1);
        QCOMPARE(docs[0].pages.size(), 1);
        const dv::RecordedPage& page = docs[0].pages[0];

        const dv::RecordedText* title = placed(page, QStringLiteral("FACTURA"), At::Centre, 164, 7);
        QVERIFY(title);
        QCOMPARE(title->fontName, QStringLiteral("Verdana"));
        QCOMPARE(title->fontSize, 26.0);
        QVERIFY(title->bold && title->italic);
        const struct {
            QString text;
            At at;
            double x, y, size;
            bool bold, italic;
        } expected[] = {
            {QStringLiteral("Factura Nr.:"), At::Left, 138, 26, 10, false, false},
            {QStringLiteral("Fecha :"), At::Left, 138, 30, 10, false, false},
            {QStringLiteral("Forma Pago:"), At::Left, 138, 34, 10, false, false},
            {QStringLiteral("20310007"), At::Right, 193, 26, 10, false, false},
            {QStringLiteral("07/03/2031"), At::Right, 193, 30, 10, false, false},
            {QStringLiteral("Contado"), At::Right, 193, 34, 10, false, false},
            {QStringLiteral("García López, María"), At::Left, 129, 50, 10, true, false},
            {QStringLiteral("C/ Alcalá, 145, 3º B"), At::Left, 129, 54, 10, false, false},
            {QStringLiteral("28009  Madrid (Madrid)"), At::Left, 129, 58, 10, false, false},
            {QStringLiteral("50712348Q"), At::Left, 129, 62, 10, false, false},
            {QStringLiteral("GARANTIA"), At::Left, 6, 81, 8, true, false},
            {QStringLiteral("CONCEPTO"), At::Left, 32, 81, 8, true, false},
            {QStringLiteral("UND"), At::Left, 118, 81, 8, true, false},
            {QStringLiteral("PVP/UND"), At::Left, 130, 81, 8, true, false},
            {QStringLiteral("%IVA"), At::Left, 147, 81, 8, true, false},
            {QStringLiteral("%RET"), At::Left, 158, 81, 8, true, false},
            {QStringLiteral("%R.E."), At::Left, 170, 81, 8, true, false},
            {QStringLiteral("IMPORTE"), At::Left, 183, 81, 8, true, false},
            // The first line's row at 91 mm, in 9 points.
            {QStringLiteral("24 meses"), At::Right, 15, 91, 9, false, false},
            {QStringLiteral("ORDENADOR PORTATIL"), At::Left, 20, 91, 9, false, false},
            {QStringLiteral("2,00"), At::Right, 126, 91, 9, false, false},
            {QStringLiteral("612,50"), At::Right, 147, 91, 9, false, false},
            {QStringLiteral("21"), At::Right, 157, 91, 9, false, false},
            {QStringLiteral("0"), At::Right, 165, 91, 9, false, false},
            {QStringLiteral("1.225,00"), At::Right, 196, 91, 9, false, false},
            {QStringLiteral("Ref.: 100001"), At::Left, 20, 95.5, 7, false, true},
            {QStringLiteral("Página: 1"), At::Right, 200, 75, 9, false, true},
            {QStringLiteral("Gracias por su confianza"), At::Centre, 105, 219, 7, false, true},
            {QStringLiteral("Forma de pago: transferencia"), At::Centre, 105, 264, 7, false, true},
            {QStringLiteral("Sus datos se tratan conforme a la ley."), At::Centre, 105, 270, 6, false, false},
        };
        for (const auto& e : expected) {
            const dv::RecordedText* t = placed(page, e.text, e.at, e.x, e.y);
            QVERIFY2(t, qPrintable(e.text));
            QVERIFY2(t->fontSize == e.size && t->bold == e.bold && t->italic == e.italic, qPrintable(e.text));
            QCOMPARE(t->fontName, QStringLiteral("Verdana"));
        }
        // A customer without the surcharge has no surcharge column, whatever
        // the line holds.
        QVERIFY(!placed(page, QStringLiteral("5,2"), At::Right, 175, 91));
        QList<double> rules;
        for (const dv::RecordedLine& l : page.lines)
            if (near(l.from.x(), 6) && near(l.to.x(), 205) && near(l.from.y(), l.to.y())) rules << l.from.y();
        QCOMPARE(rules, (QList<double>{80, 85, 225, 260}));
    }

    // The line columns: what a line without price, without units, or for a
    // customer under the surcharge shows; a reference standing on the row of
    // an empty description; a description cut at its last blank.
    void lineColumns() {
        insertDocument(invoiceKind(), kInvoice, QStringLiteral("2031-03-07"), 4);  // customer 4 pays R.E.
        // 60 characters, the last blank before the 42nd at position 38.
        const QString head = QString(37, QLatin1Char('C')) + QLatin1Char(' ');
        const QString tail = QString(22, QLatin1Char('D'));
        const QString sixty = head + tail;
        insertDocLine(invoiceKind(), kInvoice, {QString(), QStringLiteral("SIN PRECIO"), 3, 0, 21, 15, 5.2});
        insertDocLine(invoiceKind(), kInvoice,
                      {QString(), QStringLiteral("SIN UNIDADES"), 0, 7.5, 21, 0, 5.2});
        insertDocLine(invoiceKind(), kInvoice, {QStringLiteral("REF-9"), QString(), 1, 2, 10, 0, 1.4});
        insertDocLine(invoiceKind(), kInvoice, {QString(), sixty, 1, 1, 21, 0, 5.2});
        const auto docs = printCopies(load(invoiceKind(), kInvoice), shopOptions());
        const dv::RecordedPage& page = docs.at(0).pages.at(0);

        // Row 1 (91): units, no price, percentages or amount.
        QVERIFY(placed(page, QStringLiteral("3,00"), At::Right, 126, 91));
        for (double x : {147.0, 157.0, 165.0, 175.0, 196.0}) QVERIFY(!textEndingAt(page, x, 91));
        // Row 2 (97,5): no units, the price, its percentages and 0,00.
        QVERIFY(!textEndingAt(page, 126, 97.5));
        QVERIFY(placed(page, QStringLiteral("7,50"), At::Right, 147, 97.5));
        QVERIFY(placed(page, QStringLiteral("5,2"), At::Right, 175, 97.5));
        QVERIFY(placed(page, QStringLiteral("0,00"), At::Right, 196, 97.5));
        // Row 3 (104): no description, so the reference stands on the row.
        const dv::RecordedText* ref = placed(page, QStringLiteral("Ref.: REF-9"), At::Left, 20, 104);
        QVERIFY(ref);
        QVERIFY(ref->italic && ref->fontSize == 7.0);
        QVERIFY(placed(page, QStringLiteral("1,4"), At::Right, 175, 104));
        // Row 4 (110,5): the description cut after its last blank within 42
        // characters, the rest 4,5 mm lower.
        QVERIFY(placed(page, head, At::Left, 20, 110.5));
        QVERIFY(placed(page, tail, At::Left, 20, 115));
    }

    // Serial numbers under the invoice line, bold italic 8 pt at x 25: the
    // first 4,5 mm below the row above, the next 3 mm apart. Budgets and
    // delivery notes never carry them.
    void serialNumbers() {
        insertDocument(invoiceKind(), kInvoice, QStringLiteral("2031-03-07"));
        const qint64 id =
            insertDocLine(invoiceKind(), kInvoice, {QString(), QStringLiteral("MOVIL"), 2, 200});
        insertSerial(QStringLiteral("IMEI-0001"), kInvoice, id);
        insertSerial(QStringLiteral("IMEI-0002"), kInvoice, id);
        insertDocument(deliveryNoteKind(), kInvoice, QStringLiteral("2031-03-07"));
        insertDocLine(deliveryNoteKind(), kInvoice, {QString(), QStringLiteral("MOVIL"), 2, 200});

        const dv::RecordedPage page =
            printCopies(load(invoiceKind(), kInvoice), shopOptions()).at(0).pages.at(0);
        const dv::RecordedText* s1 = placed(page, QStringLiteral("S/N IMEI-0001"), At::Left, 25, 95.5);
        const dv::RecordedText* s2 = placed(page, QStringLiteral("S/N IMEI-0002"), At::Left, 25, 98.5);
        QVERIFY(s1 && s2);
        QVERIFY(s1->bold && s1->italic && s1->fontSize == 8.0);
        const dv::RecordedDocument note =
            printCopies(load(deliveryNoteKind(), kInvoice), shopOptions()).at(0);
        QVERIFY(!note.findText(QStringLiteral("S/N IMEI-0001")));
    }

    // Nineteen one-row lines fill a page; the twentieth ends it with the
    // continuation notice and starts page 2 at 90 mm under a fresh header.
    // The totals stand on the last page only.
    void pageBreakAfterNineteenLines() {
        insertDocument(invoiceKind(), kInvoice, QStringLiteral("2031-03-07"));
        for (int i = 1; i <= 20; ++i)
            insertDocLine(invoiceKind(), kInvoice,
                          {QString(), QStringLiteral("LINEA %1").arg(i, 2, 10, QLatin1Char('0')), 1, 1});
        const auto docs = printCopies(load(invoiceKind(), kInvoice), shopOptions());
        QCOMPARE(docs.size(), 1);
        QCOMPARE(docs[0].pages.size(), 2);
        const dv::RecordedPage& p1 = docs[0].pages[0];
        const dv::RecordedPage& p2 = docs[0].pages[1];
        QCOMPARE(pieceRows(p1, QStringLiteral("LINEA")).size(), 19);
        QVERIFY(placed(p1, QStringLiteral("LINEA 19"), At::Left, 20, 208));
        const dv::RecordedText* notice = placed(p1, kContinuationNotice, At::Left, 120, 253);
        QVERIFY(notice);
        QVERIFY(notice->italic && !notice->bold);
        QVERIFY(!p1.findText(QStringLiteral("BASE IMP.")));
        QVERIFY(placed(p1, QStringLiteral("Página: 1"), At::Right, 200, 75));

        QVERIFY(placed(p2, QStringLiteral("LINEA 20"), At::Left, 20, 90));
        QVERIFY(placed(p2, QStringLiteral("1,00"), At::Right, 196, 90));
        QVERIFY(placed(p2, QStringLiteral("Página: 2"), At::Right, 200, 75));
        QVERIFY(placed(p2, QStringLiteral("FACTURA"), At::Centre, 164, 7));
        QVERIFY(placed(p2, QStringLiteral("Gracias por su confianza"), At::Centre, 105, 219));
        QVERIFY(!p2.findText(kContinuationNotice));
        QVERIFY(p2.findText(QStringLiteral("BASE IMP.")));
    }

    // A row at exactly 211 mm stays on the page; the next piece breaks. A
    // break inside a serial-number list writes the notice in italic 8 pt and
    // the list goes on in bold italic at 90 mm.
    void pageBreakEdges() {
        insertDocument(invoiceKind(), kInvoice, QStringLiteral("2031-03-07"));
        for (int i = 1; i <= 15; ++i)
            insertDocLine(invoiceKind(), kInvoice, {QString(), QStringLiteral("L"), 1, 1});
        // The 16th line's row stands at 188,5 mm; its description has seven
        // pieces of 42 characters, 4,5 mm apart: the sixth at 211 mm.
        auto piece = [](int i) {
            return QStringLiteral("TROZO%1 ").arg(i) + QString(34, QLatin1Char('x')) + QLatin1Char(' ');
        };
        QString longText;
        for (int i = 1; i <= 7; ++i) longText += piece(i);
        insertDocLine(invoiceKind(), kInvoice, {QString(), longText.trimmed(), 1, 1});
        const auto docs = printCopies(load(invoiceKind(), kInvoice), shopOptions());
        QCOMPARE(docs.at(0).pages.size(), 2);
        QVERIFY(placed(docs[0].pages[0], piece(6), At::Left, 20, 211));
        QVERIFY(placed(docs[0].pages[1], piece(7).trimmed(), At::Left, 20, 90));
        QVERIFY(placed(docs[0].pages[0], kContinuationNotice, At::Left, 120, 253));

        // 18 rows, then a line whose first serial would stand at 212,5 mm.
        const qint64 other = kInvoice + 1;
        insertDocument(invoiceKind(), other, QStringLiteral("2031-03-08"));
        for (int i = 1; i <= 18; ++i)
            insertDocLine(invoiceKind(), other, {QString(), QStringLiteral("L"), 1, 1});
        const qint64 phone = insertDocLine(invoiceKind(), other, {QString(), QStringLiteral("MOVIL"), 1, 1});
        insertSerial(QStringLiteral("SN-A"), other, phone);
        insertSerial(QStringLiteral("SN-B"), other, phone);
        const auto broken = printCopies(load(invoiceKind(), other), shopOptions());
        QCOMPARE(broken.at(0).pages.size(), 2);
        const dv::RecordedText* notice = broken[0].pages[0].findText(kContinuationNotice);
        QVERIFY(notice);
        QVERIFY(notice->italic && !notice->bold && notice->fontSize == 8.0);
        const dv::RecordedText* a = placed(broken[0].pages[1], QStringLiteral("S/N SN-A"), At::Left, 25, 90);
        QVERIFY(a);
        QVERIFY(a->bold && a->italic && a->fontSize == 8.0);
        QVERIFY(placed(broken[0].pages[1], QStringLiteral("S/N SN-B"), At::Left, 25, 93));
    }

    // One row per VAT rate in ascending order, the rule below them, the
    // grand totals with the total in bold, all in the company's decimals
    // with "€", and the observations.
    void totalsBlock_data() {
        QTest::addColumn<int>("decimales");
        QTest::addColumn<QStringList>("rate21");
        QTest::addColumn<QStringList>("grand");
        QTest::newRow("2 decimals") << 2 << QStringList{"53,50€", "11,24€", "7,50€", "0,18€", "57,42€"}
                                    << QStringList{"59,30€", "11,60€", "7,50€", "0,23€", "63,63€"};
        QTest::newRow("3 decimals") << 3 << QStringList{"53,500€", "11,235€", "7,500€", "0,182€", "57,417€"}
                                    << QStringList{"59,300€", "11,599€", "7,500€", "0,231€", "63,630€"};
        QTest::newRow("0 decimals") << 0 << QStringList{"54€", "11€", "8€", "0€", "57€"}
                                    << QStringList{"59€", "12€", "8€", "0€", "64€"};
    }
    void totalsBlock() {
        QFETCH(int, decimales);
        QFETCH(QStringList, rate21);
        QFETCH(QStringList, grand);
        insertDocument(invoiceKind(), kInvoice, QStringLiteral("2031-03-07"), 1, QStringLiteral("Contado"),
                       QStringLiteral("Entregar por la tarde"));
        insertDocLine(invoiceKind(), kInvoice, {QString(), QStringLiteral("TORNILLO"), 10, 0.35, 21, 0, 5.2});
        insertDocLine(invoiceKind(), kInvoice, {QString(), QStringLiteral("PAN"), 3, 1.20, 4, 0, 0.5});
        insertDocLine(invoiceKind(), kInvoice, {QString(), QStringLiteral("CAFE"), 2, 1.10, 10, 0, 1.4});
        insertDocLine(invoiceKind(), kInvoice, {QString(), QStringLiteral("REPARACION"), 1, 50, 21, 15, 0});
        DocumentPrintOptions options = shopOptions();
        options.priceFormat = priceFormat(decimales);
        const dv::RecordedPage page = printCopies(load(invoiceKind(), kInvoice), options).at(0).pages.at(0);

        const double columns[5] = {60, 93, 126, 160, 194};
        const char* labels[5] = {"BASE IMP.", "I.V.A.", "RET.", "R.E.", "TOTAL"};
        for (int i = 0; i < 5; ++i) {
            const dv::RecordedText* t =
                placed(page, QString::fromLatin1(labels[i]), At::Right, columns[i], 226);
            QVERIFY2(t && t->fontSize == 11.0, labels[i]);
        }
        QVERIFY(placed(page, QStringLiteral("4 % IVA"), At::Right, 25, 230));
        QVERIFY(placed(page, QStringLiteral("10 % IVA"), At::Right, 25, 235));
        const dv::RecordedText* r21 = placed(page, QStringLiteral("21 % IVA"), At::Right, 25, 240);
        QVERIFY(r21 && r21->fontSize == 10.0);
        for (int i = 0; i < 5; ++i) {
            const dv::RecordedText* t = placed(page, rate21[i], At::Right, columns[i], 240);
            QVERIFY2(t && t->fontSize == 10.0 && !t->bold, qPrintable(rate21[i]));
            const dv::RecordedText* g = placed(page, grand[i], At::Right, columns[i], 246);
            QVERIFY2(g && g->fontSize == 11.0 && g->bold == (i == 4), qPrintable(grand[i]));
        }
        bool rule = false;
        for (const dv::RecordedLine& l : page.lines)
            rule = rule || (near(l.from.x(), 20) && near(l.to.x(), 200) && near(l.from.y(), 245) &&
                            near(l.to.y(), 245));
        QVERIFY(rule);
        const dv::RecordedText* heading = placed(page, QStringLiteral("Observaciones:"), At::Left, 10, 251);
        QVERIFY(heading && heading->bold && heading->fontSize == 8.0);
        const dv::RecordedText* obser =
            placed(page, QStringLiteral("Entregar por la tarde"), At::Left, 10, 255);
        QVERIFY(obser && !obser->bold && obser->fontSize == 8.0);
    }

    // Title, number label and footers of each kind of document.
    void documentTypes_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("proforma");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("footer");
        QTest::newRow("invoice") << "T_FactVentas" << false << "FACTURA"
                                 << "Factura Nr.:"
                                 << "Gracias por su confianza";
        QTest::newRow("budget") << "T_PRESUPUESTOS" << false << "PRESUPUESTO"
                                << "Presupuesto Nr.:"
                                << "Presupuesto valido durante 30 dias";
        QTest::newRow("pro-forma") << "T_PRESUPUESTOS" << true << "FRA.PROFORMA"
                                   << "Fra.Proforma Nr.:"
                                   << "Presupuesto valido durante 30 dias";
        QTest::newRow("delivery note") << "T_ALBARANES" << false << "ALBARÁN"
                                       << "Albarán Nr.:"
                                       << "Gracias por su confianza";
    }
    void documentTypes() {
        QFETCH(QString, table);
        QFETCH(bool, proforma);
        QFETCH(QString, title);
        QFETCH(QString, label);
        QFETCH(QString, footer);
        const DocumentKind& kind = *kindForHeaderTable(table);
        insertDocument(kind, kInvoice, QStringLiteral("2031-03-07"));
        insertDocLine(kind, kInvoice, {QString(), QStringLiteral("ARTICULO"), 1, 10});
        DocumentPrintOptions options = shopOptions();
        options.proforma = proforma;
        const dv::RecordedPage page = printCopies(load(kind, kInvoice), options).at(0).pages.at(0);
        QVERIFY(placed(page, title, At::Centre, 164, 7));
        QVERIFY(placed(page, label, At::Left, 138, 26));
        QVERIFY(placed(page, footer, At::Centre, 105, 219));
    }

    // Without a logo the ticked box prints the text letterhead; with a logo
    // file the picture and no letterhead; unticked, neither. The background
    // picture covers the page when its box is ticked.
    void letterheadLogoAndBackground() {
        insertDocument(invoiceKind(), kInvoice, QStringLiteral("2031-03-07"));
        insertDocLine(invoiceKind(), kInvoice, {QString(), QStringLiteral("ARTICULO"), 1, 10});
        const PrintedDocument doc = load(invoiceKind(), kInvoice);
        DocumentPrintOptions options = shopOptions();

        dv::RecordedPage page = printCopies(doc, options).at(0).pages.at(0);
        const dv::RecordedText* name = placed(page, QStringLiteral("Ferretería Olmo"), At::Centre, 60, 12);
        QVERIFY(name && name->bold && name->fontSize == 16.0);
        QVERIFY(placed(page, QStringLiteral("Tel. 912 345 678"), At::Centre, 60, 40));
        QVERIFY(page.pictures.isEmpty());

        state().Logo = QStringLiteral("logo.png");
        state().AnchoLogo = 60;
        state().AltoLogo = 25;
        state().formato = QStringLiteral("fondo.png");
        state().AnchoFormato = 210;
        state().AltoFormato = 297;
        options.logoPicture = QImage(120, 50, QImage::Format_RGB32);
        options.backgroundPicture = QImage(210, 297, QImage::Format_RGB32);
        page = printCopies(doc, options).at(0).pages.at(0);
        QVERIFY(!page.findText(QStringLiteral("Ferretería Olmo")));
        QCOMPARE(page.pictures.size(), 2);
        QCOMPARE(page.pictures[0].rect, QRectF(0, 0, 210, 297));
        QCOMPARE(page.pictures[1].rect, QRectF(0, 0, 60, 25));

        options.logo = false;
        options.background = false;
        page = printCopies(doc, options).at(0).pages.at(0);
        QVERIFY(page.pictures.isEmpty());
        QVERIFY(!page.findText(QStringLiteral("Ferretería Olmo")));
    }

    // The legal text is cut at its last blank within 170 characters, each
    // piece 3 mm below the last.
    void legalText() {
        state().LeyPD = QString(119, QLatin1Char('a')) + QLatin1Char(' ') + QString(130, QLatin1Char('b'));
        insertDocument(invoiceKind(), kInvoice, QStringLiteral("2031-03-07"));
        insertDocLine(invoiceKind(), kInvoice, {QString(), QStringLiteral("ARTICULO"), 1, 10});
        const dv::RecordedPage page =
            printCopies(load(invoiceKind(), kInvoice), shopOptions()).at(0).pages.at(0);
        QVERIFY(placed(page, QString(119, QLatin1Char('a')) + QLatin1Char(' '), At::Centre, 105, 270));
        QVERIFY(placed(page, QString(130, QLatin1Char('b')), At::Centre, 105, 273));
    }

    // The barcode of the number: Code 39 bars from about 21,2 mm, their tops
    // at about 72,3 mm; what follows is still placed in millimetres.
    void barcode() {
        state().ImprimirCodigoBarras = QStringLiteral("1");
        Tipo_Codigo = 39;
        insertDocument(invoiceKind(), kInvoice, QStringLiteral("2031-03-07"));
        insertDocLine(invoiceKind(), kInvoice, {QString(), QStringLiteral("ARTICULO"), 1, 10});
        const dv::RecordedPage page =
            printCopies(load(invoiceKind(), kInvoice), shopOptions()).at(0).pages.at(0);
        const QList<QRectF> bars =
            barcodeBars(QStringLiteral("20310007"), {Symbology::Code39, QPointF(1200, 4100), 150, 35});
        QList<QRectF> drawn;
        for (const dv::RecordedBox& b : page.boxes)
            if (b.filled) drawn << b.rect;
        QCOMPARE(drawn.size(), bars.size());
        const double mmPerTwip = 25.4 / 1440;
        QVERIFY(near(drawn.first().left(), 1200 * mmPerTwip));
        QVERIFY(near(drawn.first().top(), 4100 * mmPerTwip));
        QVERIFY(near(drawn.last().right(), bars.last().right() * mmPerTwip));
        QVERIFY(placed(page, QStringLiteral("ARTICULO"), At::Left, 20, 91));
        QVERIFY(placed(page, QStringLiteral("Página: 1"), At::Right, 200, 75));
    }

    // Each copy is a complete job from its first page to its totals, with
    // its page numbers starting again at 1.
    void copiesAreSeparateJobs() {
        insertDocument(invoiceKind(), kInvoice, QStringLiteral("2031-03-07"));
        for (int i = 1; i <= 20; ++i)
            insertDocLine(invoiceKind(), kInvoice, {QString(), QStringLiteral("L"), 1, 1});
        const auto docs = printCopies(load(invoiceKind(), kInvoice), shopOptions(), 3);
        QCOMPARE(docs.size(), 3);
        for (const dv::RecordedDocument& d : docs) {
            QCOMPARE(d.pages.size(), 2);
            QVERIFY(d.pages[0].findText(QStringLiteral("Página: 1")));
            QVERIFY(d.pages[1].findText(QStringLiteral("Página: 2")));
            QVERIFY(d.pages[1].findText(QStringLiteral("TOTAL")));
        }
    }

    // Only the documents stored in a range, ascending: a range across two
    // years does not walk every number in between.
    void rangeWalksStoredNumbers() {
        for (qint64 n : {20310001LL, 20310002LL, 20310005LL, 20320001LL, 20330001LL})
            insertDocument(invoiceKind(), n, QStringLiteral("2031-03-07"));
        QCOMPARE(documentNumbersInRange(companyDb(), invoiceKind(), 20310001, 20320001).value(),
                 (QList<qint64>{20310001, 20310002, 20310005, 20320001}));
        QVERIFY(documentNumbersInRange(companyDb(), invoiceKind(), 20320001, 20310001)->isEmpty());
        QVERIFY(documentNumbersInRange(companyDb(), budgetKind(), 20310001, 20320001)->isEmpty());
        // Documents that cannot be read are a failure, not an empty range.
        dvtest::FailingReads failing(companyDb(), invoiceKind().headerTable);
        QVERIFY(failing.ok());
        const auto unreadable = documentNumbersInRange(companyDb(), invoiceKind(), 20310001, 20320001);
        QVERIFY(!unreadable.ok());
        QVERIFY(!unreadable.outcome().detail().isEmpty());
    }

    // One invoice printed on the PDF printer and read back: the texts stand
    // where the layout puts them on the sheet. Set DV_KEEP_INVOICE_PDF to a
    // file name to keep the PDF and look at it.
    void invoiceAsPdf() {
        if (!pdftotextAvailable()) QSKIP("pdftotext is not installed");
        state().LeyPD = QStringLiteral(
            "En cumplimiento de la normativa de proteccion de datos le informamos de que sus datos forman "
            "parte de "
            "un fichero de clientes cuya finalidad es la gestion comercial. Puede ejercer sus derechos de "
            "acceso, "
            "rectificacion y supresion dirigiendose por escrito a nuestra direccion.");
        state().ControlGarantia = QStringLiteral("1");
        insertSampleInvoice(kInvoice);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("factura.pdf"));
        dv::registerPdfPrinter(QStringLiteral("PDF Facturas"), pdf);
        QVERIFY(dv::selectPrinter(QStringLiteral("PDF Facturas")));
        dvtest::answerPdfSaved(company_->boxes(), pdf);
        printDocumentCopy(dv::currentPrinter(), load(invoiceKind(), kInvoice), shopOptions());
        dv::setCurrentPrinter(nullptr);
        dv::removePdfPrinter(QStringLiteral("PDF Facturas"));
        if (const QString keep = qEnvironmentVariable("DV_KEEP_INVOICE_PDF"); !keep.isEmpty()) {
            QFile::remove(keep);
            QFile::copy(pdf, keep);
        }
        const PdfText text = readPdfText(pdf);
        QVERIFY2(text.error.isEmpty(), qPrintable(text.error));
        QCOMPARE(text.pageCount(), 1);
        QVERIFY(near(text.pageSizes[0].width(), mmToPt(210), 2));
        const double mm = mmToPt(1);
        for (const PdfWord& w : text.words) QVERIFY2(w.xMin >= 0 && w.xMax <= 210 * mm, qPrintable(w.text));
        auto word = [&](const QString& w) {
            const PdfWord* found = text.find(w);
            return found ? *found : PdfWord{};
        };
        const PdfWord title = word(QStringLiteral("FACTURA"));
        QVERIFY(near((title.xMin + title.xMax) / 2, 164 * mm, 1 * mm));
        QVERIFY(title.yMin > 5 * mm && title.yMax < 20 * mm);
        QVERIFY(near(word(QStringLiteral("20310007")).xMax, 193 * mm, 0.5 * mm));
        QVERIFY(near(word(QStringLiteral("CONCEPTO")).xMin, 32 * mm, 0.5 * mm));
        QVERIFY(near(word(QStringLiteral("1.225,00")).xMax, 196 * mm, 0.5 * mm));
        QVERIFY(near(word(QStringLiteral("ORDENADOR")).xMin, 20 * mm, 0.5 * mm));
        QVERIFY(word(QStringLiteral("ORDENADOR")).yMin > 90 * mm);
        const PdfWord total = word(QStringLiteral("TOTAL"));
        QVERIFY(near(total.xMax, 194 * mm, 0.5 * mm));
        QVERIFY(total.yMin > 225 * mm && total.yMax < 232 * mm);
        QVERIFY(text.find(QStringLiteral("Página:")));
        QVERIFY(text.find(QStringLiteral("Observaciones:")));
    }

private:
    std::unique_ptr<CompanyScope> company_;
};

DV_TEST_CLASS(TestDocumentPrint)
#include "tst_document_print.moc"
