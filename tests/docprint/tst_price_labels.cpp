// Article price labels: the sheet layout file, where each label of the queue
// falls from a start position, what a label prints and where, the queue kept
// through the window as a user keeps it, and the print's refusals.
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "DocumentPrintFixtures.h"
#include "docprint/FrmImpresionEtiquetas.h"
#include "docprint/LabelQueue.h"
#include "docprint/LabelSheet.h"
#include "docprint/Registration.h"
#include "masterdata/FrmBuscarArticulo.h"
#include "platform/DataControl.h"
#include "platform/Database.h"
#include "platform/Files.h"
#include "platform/PrintDialog.h"
#include "platform/PrinterCatalog.h"
#include "platform/RecordingPrinter.h"
#include "platform/TextFile.h"
#include "shell/Commands.h"
#include "shell/ProgramState.h"
#include "support/CompanyScope.h"
#include "support/PdfText.h"
#include "support/PrintAnswer.h"
#include "support/Sql.h"
#include "support/TestMain.h"

using namespace dunvar;
using namespace dvtest;

namespace {

// A layout file's lines: the count, the tops, the centres.
QStringList layoutLines(const QList<int>& tops, const QList<int>& centres, int count = -1) {
    QStringList lines{QStringLiteral("\"ETIQUETAS=%1\"").arg(count < 0 ? tops.size() : count)};
    for (int i = 0; i < tops.size(); ++i) lines << QStringLiteral("\"SUPERIOR_%1=%2\"").arg(i).arg(tops[i]);
    for (int i = 0; i < centres.size(); ++i)
        lines << QStringLiteral("\"CENTRO_%1=%2\"").arg(i).arg(centres[i]);
    return lines;
}

// Ten positions: two rows of five, 100 mm apart.
LabelSheetLayout tenLabels() {
    LabelSheetLayout l;
    for (int i = 0; i < 10; ++i) {
        l.tops << (i < 5 ? 5 : 105);
        l.centres << 30 + 55 * (i % 5);
    }
    return l;
}

// The texts of one label: the description's top stands 25 mm below the
// label's top, centred on the label.
struct PrintedLabel {
    int page = 0;
    const dv::RecordedText* description = nullptr;
};
QList<PrintedLabel> printedLabels(const QList<dv::RecordedDocument>& docs, const QString& description) {
    QList<PrintedLabel> out;
    for (const dv::RecordedDocument& d : docs)
        for (int p = 0; p < d.pages.size(); ++p)
            for (const dv::RecordedText& t : d.pages[p].texts)
                if (t.text == description) out.append({p, &t});
    return out;
}

double centreOf(const dv::RecordedText& t) {
    return t.x + t.width / 2;
}

bool haveZbar() {
    return !QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

}  // namespace

class TestPriceLabels : public QObject {
    Q_OBJECT
private slots:
    // The layout file: count, tops, centres; whatever cannot give a whole
    // sheet is refused with the line at fault, never read in part.
    void layoutFile_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("positions");    // -1: refused
        QTest::addColumn<QString>("message");  // a part of the refusal
        QTest::newRow("three") << layoutLines({5, 5, 60}, {40, 120, 40}) << 3 << QString();
        QTest::newRow("blank line at the end")
            << layoutLines({5}, {40}) + QStringList{QString()} << 1 << QString();
        QTest::newRow("count of 40") << layoutLines({5}, {40}, 40) << -1 << "de 1 a 31";
        QTest::newRow("count of 0") << layoutLines({}, {}, 0) << -1 << "de 1 a 31";
        QTest::newRow("letter in a top")
            << QStringList{"\"ETIQUETAS=2\"", "\"A=5\"", "\"B=5x\"", "\"C=40\"", "\"D=120\""} << -1
            << "línea 3";
        QTest::newRow("centres missing") << layoutLines({5, 5}, {40}) << -1 << "hacen falta 5 líneas";
        QTest::newRow("empty") << QStringList{} << -1 << "vacío";
    }
    void layoutFile() {
        QFETCH(QStringList, lines);
        QFETCH(int, positions);
        QFETCH(QString, message);
        const dv::Result<LabelSheetLayout> layout = parseLabelSheetLayout(lines);
        if (positions < 0) {
            QVERIFY(!layout);
            QVERIFY2(layout.message().contains(message), qPrintable(layout.message()));
            QVERIFY(layout.message().contains(QStringLiteral("CFGPOS.CFG")));
            return;
        }
        QVERIFY2(layout, qPrintable(layout.message()));
        QCOMPARE(layout->positions(), positions);
        QCOMPARE(layout->centres.size(), positions);
        if (positions == 3) {
            QCOMPARE(layout->tops, (QList<int>{5, 5, 60}));
            QCOMPARE(layout->centres, (QList<int>{40, 120, 40}));
        }
    }

    // The file a new program folder gets is a whole sheet whose labels all
    // stand on a landscape A4 page; a missing file is refused.
    void shippedLayoutFile() {
        TempProgramFolder folder;
        QVERIFY2(folder.ok(), qPrintable(folder.error()));
        const dv::Result<LabelSheetLayout> layout = readLabelSheetLayout(folder.file(kLabelSheetLayoutFile));
        QVERIFY2(layout, qPrintable(layout.message()));
        QCOMPARE(layout->positions(), 12);
        for (int i = 0; i < 12; ++i) {
            QVERIFY(layout->tops[i] >= 0 && layout->tops[i] + kLabelOtherY + 6 <= 210);
            QVERIFY(layout->centres[i] - 45 >= 0 && layout->centres[i] + 45 <= 297);
        }
        QFile::remove(folder.file(kLabelSheetLayoutFile));
        const dv::Result<LabelSheetLayout> missing = readLabelSheetLayout(folder.file(kLabelSheetLayoutFile));
        QVERIFY(!missing);
        QVERIFY(missing.message().startsWith(QStringLiteral("No se puede leer")));
    }

    void startPosition_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("start");  // -1: refused with the window's own message, -2: not a number
        QTest::newRow("first") << "0" << 0;
        QTest::newRow("blanks") << " 7 " << 7;
        QTest::newRow("past the sheet") << "40" << 40;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("below 0") << "-1" << -1;
        QTest::newRow("letters") << "tres" << -2;
        QTest::newRow("fraction") << "2,5" << -2;
    }
    void startPosition() {
        QFETCH(QString, typed);
        QFETCH(int, start);
        const dv::Result<int> r = parseStartPosition(typed);
        if (start >= 0) {
            QVERIFY(r);
            QCOMPARE(*r, start);
        } else if (start == -1) {
            QCOMPARE(r.message(), QStringLiteral("El valor de la primera pagina debe ser mayor de 0"));
        } else {
            QVERIFY(r.message().contains(QStringLiteral("número entero")));
        }
    }

    void places_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("expected");  // sheet:position ...
        QTest::newRow("across a page break") << 5 << 7 << "0:7 0:8 0:9 1:0 1:1";
        QTest::newRow("from the first") << 3 << 0 << "0:0 0:1 0:2";
        QTest::newRow("two sheets and a bit") << 21 << 0 << QString();
        QTest::newRow("start at the end: no blank sheet") << 2 << 10 << "0:0 0:1";
        QTest::newRow("start far past the end") << 1 << 99 << "0:0";
        QTest::newRow("none") << 0 << 3 << "";
    }
    void places() {
        QFETCH(int, count);
        QFETCH(int, start);
        QFETCH(QString, expected);
        QStringList got;
        for (const LabelPlace& p : labelPlaces(count, start, 10))
            got << QStringLiteral("%1:%2").arg(p.sheet).arg(p.position);
        if (count == 21) {
            QCOMPARE(got.size(), 21);
            QCOMPARE(got.at(9), QStringLiteral("0:9"));
            QCOMPARE(got.at(10), QStringLiteral("1:0"));
            QCOMPARE(got.at(20), QStringLiteral("2:0"));
        } else {
            QCOMPARE(got.join(QLatin1Char(' ')), expected);
        }
    }

    void priceFormat_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("printed");
        QTest::newRow("one decimal") << "12,5"
                                     << "12,50 €";
        QTest::newRow("thousands") << "1234,5"
                                   << "1.234,50 €";
        QTest::newRow("whole") << "3"
                               << "3,00 €";
        QTest::newRow("third decimal rounds") << "0,125"
                                              << "0,13 €";
        QTest::newRow("not an amount") << "consultar"
                                       << "consultar";
        QTest::newRow("empty") << ""
                               << "";
    }
    void priceFormat() {
        QFETCH(QString, stored);
        QFETCH(QString, printed);
        QCOMPARE(labelPriceText(stored), printed);
    }

    // Ten positions from position 7: three labels on the first sheet, two on
    // the second from position 0. Each label's texts stand centred on its
    // position, each barcode inside its own label; the sheet is landscape and
    // the printer's orientation is put back afterwards.
    void labelsFromAStartPositionAcrossAPageBreak() {
        dv::RecordingPrinterScope printers;
        const LabelSheetLayout layout = tenLabels();
        const QString longName = QStringLiteral("Cable de red categoría 6 de tres metros");  // 39 characters
        printPriceLabels(
            layout,
            {{QStringLiteral("CAB-6a"), longName, QStringLiteral("1234,5"), 5, QStringLiteral("OFERTA")}}, 7);
        QCOMPARE(printers.finishedDocuments().size(), 1);
        const dv::RecordedDocument doc = printers.finishedDocuments().first();
        QCOMPARE(doc.pages.size(), 2);
        for (const dv::RecordedPage& page : doc.pages)
            QCOMPARE(page.orientation, dv::Printer::Orientation::Landscape);
        QCOMPARE(dv::currentPrinter().orientation(), dv::Printer::Orientation::Portrait);

        const QString shown = longName.left(25);
        const QList<PrintedLabel> labels = printedLabels(printers.finishedDocuments(), shown);
        QCOMPARE(labels.size(), 5);
        const QList<QPair<int, int>> expected{{0, 7}, {0, 8}, {0, 9}, {1, 0}, {1, 1}};
        for (int i = 0; i < 5; ++i) {
            const auto [page, position] = expected[i];
            const double top = layout.tops[position];
            const double centre = layout.centres[position];
            const dv::RecordedText& d = *labels[i].description;
            QCOMPARE(labels[i].page, page);
            QVERIFY(near(centreOf(d), centre, 0.01));
            QVERIFY(near(d.y, top + 25, 0.01));
            QCOMPARE(d.fontName, QStringLiteral("Arial"));
            QCOMPARE(d.fontSize, 9.0);
            QVERIFY(!d.bold);
            const dv::RecordedPage& p = doc.pages[page];
            QVERIFY(placed(p, QStringLiteral("1.234,50 €"), At::Centre, centre, top + 34));
            QVERIFY(placed(p, QStringLiteral("OFERTA"), At::Centre, centre, top + 44));
            QCOMPARE(p.findText(QStringLiteral("1.234,50 €"))->fontSize, 16.0);
            QCOMPARE(p.findText(QStringLiteral("OFERTA"))->fontSize, 11.0);
        }
        // The bars: every one inside the band above its label's texts, and
        // each label's barcode centred on it; no two labels share a spot.
        for (int page = 0; page < 2; ++page) {
            const double top = page == 0 ? 105 : 5;
            QList<dv::RecordedBox> bars = doc.pages[page].boxes;
            std::sort(bars.begin(), bars.end(), [](const dv::RecordedBox& a, const dv::RecordedBox& b) {
                return a.rect.left() < b.rect.left();
            });
            QList<QPair<double, double>> barcodes;  // left and right of each
            for (const dv::RecordedBox& b : bars) {
                QVERIFY(b.filled);
                QVERIFY(near(b.rect.top(), top + 8, 0.01) && near(b.rect.bottom(), top + 22, 0.01));
                // The widest space inside a barcode is four modules (1.4 mm).
                if (barcodes.isEmpty() || b.rect.left() - barcodes.last().second > 5)
                    barcodes.append({b.rect.left(), b.rect.right()});
                else
                    barcodes.last().second = b.rect.right();
            }
            const QList<int> positions = page == 0 ? QList<int>{7, 8, 9} : QList<int>{0, 1};
            QCOMPARE(barcodes.size(), positions.size());
            for (int i = 0; i < positions.size(); ++i) {
                const double centre = (barcodes[i].first + barcodes[i].second) / 2;
                QVERIFY2(near(centre, layout.centres[positions[i]], 0.05),
                         qPrintable(QString::number(centre)));
                QVERIFY(barcodes[i].second - barcodes[i].first < 55);  // inside its own label
            }
        }
    }

    // A row of 0 labels prints nothing and the next row goes on at the same
    // position; a queue of nothing but such rows sends no job at all.
    void zeroUnitRowPrintsNothing() {
        dv::RecordingPrinterScope printers;
        const LabelSheetLayout layout = tenLabels();
        printPriceLabels(layout,
                         {{QStringLiteral("A1"), QStringLiteral("NADA"), QStringLiteral("1"), 0, QString()},
                          {QStringLiteral("B2"), QStringLiteral("DOS"), QStringLiteral("2"), 2, QString()}},
                         3);
        QCOMPARE(printers.finishedDocuments().size(), 1);
        const dv::RecordedDocument doc = printers.finishedDocuments().first();
        QVERIFY(!doc.findText(QStringLiteral("NADA")));
        const QList<PrintedLabel> labels = printedLabels(printers.finishedDocuments(), QStringLiteral("DOS"));
        QCOMPARE(labels.size(), 2);
        QVERIFY(near(centreOf(*labels[0].description), layout.centres[3], 0.01));
        QVERIFY(near(centreOf(*labels[1].description), layout.centres[4], 0.01));

        printPriceLabels(
            layout, {{QStringLiteral("A1"), QStringLiteral("NADA"), QStringLiteral("1"), 0, QString()}}, 0);
        QCOMPARE(printers.documents().size(), 1);
    }

    // The queue kept through the window as a user keeps it: the article
    // picked in the lookup, a free text and the units typed, queued twice,
    // one row deleted, the queue emptied.
    void queueKeptThroughTheWindow() {
        CompanyScope company;
        QVERIFY2(company.ok(), qPrintable(company.error()));
        SmallScreenDesk desk;
        registerDocprintCommands();
        QVERIFY(runCommand(kPriceLabelsCommand));
        FrmImpresionEtiquetas* w = dv::formIfExists<FrmImpresionEtiquetas>();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->caption(), QStringLiteral("Impresion de Etiquetas"));
        QCOMPARE(w->LblTitulo->text(), QStringLiteral("IMPRESION DE ETIQUETAS"));
        QCOMPARE(w->TxtProducto[5]->text(), QStringLiteral("0"));
        QVERIFY(w->layout());  // the demo folder's sheet
        QCOMPARE(w->ADO_Impresion->recordCount(), 0);

        click(w, QStringLiteral("CmdBoton_0"));
        FrmBuscarArticulo* lookup = dv::formIfExists<FrmBuscarArticulo>();
        QVERIFY(lookup && lookup->isVisible());
        QCOMPARE(FrmBuscarArticulo::Llamado, QStringLiteral("ImpresionEtiquetas"));
        typeInto(lookup, QStringLiteral("TxtBuscarRef"), QStringLiteral("100006"));
        pressKey(lookup, QStringLiteral("TxtBuscarRef"), Qt::Key_Return);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!dv::formIfExists<FrmBuscarArticulo>());
        QCOMPARE(w->TxtProducto[0]->text(), QStringLiteral("100006"));
        QCOMPARE(w->TxtProducto[1]->text(), QStringLiteral("Funda de silicona para móvil"));
        QCOMPARE(w->TxtProducto[2]->text(), QStringLiteral("9,68"));
        QCOMPARE(w->focusWidget(), w->TxtProducto[3]);

        // Units left empty: told, nothing queued.
        typeInto(w, QStringLiteral("TxtProducto_3"), QStringLiteral("Oferta d'otoño"));
        company.boxes().answer(dv::MsgResult::Ok, QStringLiteral("Unidades a imprimir"));
        click(w, QStringLiteral("CmdBoton_1"));
        QCOMPARE(w->ADO_Impresion->recordCount(), 0);
        QCOMPARE(company.boxes().shown().last().title, QStringLiteral("Entrada Erronea"));

        typeInto(w, QStringLiteral("TxtProducto_4"), QStringLiteral("3"));
        click(w, QStringLiteral("CmdBoton_1"));
        typeInto(w, QStringLiteral("TxtProducto_4"), QStringLiteral("2"));
        click(w, QStringLiteral("CmdBoton_1"));
        QCOMPARE(w->ADO_Impresion->recordCount(), 2);
        const dv::Result<QList<PriceLabel>> queue = readLabelQueue(companyDb());
        QVERIFY(queue);
        QCOMPARE(queue->size(), 2);
        QCOMPARE(queue->at(0).code, QStringLiteral("100006"));
        QCOMPARE(queue->at(0).price, QStringLiteral("9,68"));
        QCOMPARE(queue->at(0).other, QStringLiteral("Oferta d'otoño"));  // the quote is bound, not refused
        QCOMPARE(queue->at(0).units, 3);
        QCOMPARE(queue->at(1).units, 2);

        // The first row deleted: the second one stays, though the two are
        // the same article.
        w->DTA_Impresion->selectRow(0);
        QCOMPARE(w->ADO_Impresion->currentRow(), 0);
        click(w, QStringLiteral("CmdBoton_2"));
        QCOMPARE(w->ADO_Impresion->recordCount(), 1);
        QCOMPARE(readLabelQueue(companyDb())->first().units, 2);

        click(w, QStringLiteral("CmdBoton_3"));
        QCOMPARE(w->ADO_Impresion->recordCount(), 0);
        QCOMPARE(dvtest::scalar(companyDb(), QStringLiteral("SELECT COUNT(*) FROM T_IMPETIQUETA")).toInt(),
                 0);
        // On an empty queue both do nothing and say nothing.
        click(w, QStringLiteral("CmdBoton_2"));
        click(w, QStringLiteral("CmdBoton_3"));

        click(w, QStringLiteral("CmdBoton_5"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!dv::formIfExists<FrmImpresionEtiquetas>());
        unregisterCommand(kPriceLabelsCommand);
        unregisterCommand(QStringLiteral("FrmImprimirFacturas"));
        const QStringList unexpected = company.finish();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(" | ")));
    }

    // "Imprimir" from the window: the start position checked first, an empty
    // queue prints nothing, the layout refused before the dialog, the dialog's
    // cancel and its print to a file end it with nothing printed; a good run
    // prints the queue in the copies asked for.
    void printFromTheWindow() {
        CompanyScope company;
        QVERIFY2(company.ok(), qPrintable(company.error()));
        SmallScreenDesk desk;
        dv::RecordingPrinterScope printers({QStringLiteral("Etiquetas"), QStringLiteral("Oficina")});
        FrmImpresionEtiquetas* w = dv::form<FrmImpresionEtiquetas>();
        w->showAndActivate();
        auto printWith = [&](const QString& start) {
            typeInto(w, QStringLiteral("TxtProducto_5"), start);
            click(w, QStringLiteral("CmdBoton_4"));
        };

        {  // an empty queue: nothing, not even the dialog
            PrintAnswer answer(dv::PrintChoice{QStringLiteral("Etiquetas"), 1, false});
            printWith(QStringLiteral("0"));
            QCOMPARE(answer.asked, 0);
        }
        QVERIFY(queueLabel(companyDb(), {QStringLiteral("100002"), QStringLiteral("Monitor 24 pulgadas"),
                                         QStringLiteral("145,2"), 1, QString()}));
        QVERIFY(queueLabel(companyDb(), {QStringLiteral("100004"), QStringLiteral("Disco SSD 1 TB NVMe"),
                                         QStringLiteral("84,7"), 2, QStringLiteral("Nuevo")}));
        {
            PrintAnswer answer(dv::PrintChoice{QStringLiteral("Etiquetas"), 1, false});
            for (const QString& bad : {QStringLiteral(""), QStringLiteral("-2")}) {
                company.boxes().answer(dv::MsgResult::Ok,
                                       QStringLiteral("El valor de la primera pagina debe ser mayor de 0"));
                printWith(bad);
                QCOMPARE(company.boxes().shown().last().icon, dv::MsgIcon::Exclamation);
                QCOMPARE(company.boxes().shown().last().title, QStringLiteral("Entrada Erronea"));
            }
            company.boxes().answer(dv::MsgResult::Ok, QStringLiteral("número entero"));
            printWith(QStringLiteral("dos"));
            QCOMPARE(answer.asked, 0);
        }
        {  // cancelled: nothing, no word
            PrintAnswer answer(std::nullopt);
            printWith(QStringLiteral("0"));
            QCOMPARE(answer.asked, 1);
        }
        {  // to a file: refused
            PrintAnswer answer(dv::PrintChoice{QStringLiteral("Etiquetas"), 1, true});
            company.boxes().answer(dv::MsgResult::Ok, dv::printToFileMessage());
            printWith(QStringLiteral("0"));
            QCOMPARE(company.boxes().shown().last().icon, dv::MsgIcon::Critical);
            QCOMPARE(company.boxes().shown().last().title, QStringLiteral("ERROR EN IMPRESION"));
        }
        QVERIFY(printers.documents().isEmpty());

        {  // the last position of the 12-label sheet, then a new sheet
            PrintAnswer answer(dv::PrintChoice{QStringLiteral("Etiquetas"), 2, false});
            printWith(QStringLiteral("11"));
        }
        QCOMPARE(printers.finishedDocuments().size(), 1);
        const dv::RecordedDocument doc = printers.finishedDocuments().first();
        QCOMPARE(doc.deviceName, QStringLiteral("Etiquetas"));
        QCOMPARE(doc.copies, 2);
        QCOMPARE(doc.pages.size(), 2);
        QCOMPARE(doc.pages[0].textList().count(QStringLiteral("Monitor 24 pulgadas")), 1);
        QCOMPARE(doc.pages[1].textList().count(QStringLiteral("Disco SSD 1 TB NVMe")), 2);
        QVERIFY(doc.pages[1].findText(QStringLiteral("84,70 €")));
        QCOMPARE(w->TxtProducto[5]->text(), QStringLiteral("11"));  // kept for the next print
        QCOMPARE(readLabelQueue(companyDb())->size(), 2);           // printing keeps the queue

        // A layout file that went bad: read when the window opens again, the
        // print refused before the dialog, with nothing printed.
        w->unloadForm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(dv::writeTextLines(dv::resolveIn(company.folderPath(), kLabelSheetLayoutFile),
                                   layoutLines({5, 5}, {40})));
        w = dv::form<FrmImpresionEtiquetas>();
        w->showAndActivate();
        {
            PrintAnswer answer(dv::PrintChoice{QStringLiteral("Etiquetas"), 1, false});
            company.boxes().answer(dv::MsgResult::Ok, QStringLiteral("No se ha impreso ninguna etiqueta"));
            printWith(QStringLiteral("0"));
            QCOMPARE(answer.asked, 0);
            QCOMPARE(company.boxes().shown().last().title, QStringLiteral("ERROR EN IMPRESION"));
        }
        QCOMPARE(printers.documents().size(), 1);
        w->unloadForm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QStringList unexpected = company.finish();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(" | ")));
    }

    // One sheet of the shipped layout printed to a real PDF: a landscape A4
    // page whose words stand where the labels are, and whose barcodes a
    // reader reads back one per label. Set DV_KEEP_LABELS_PDF to a file name
    // to keep the PDF and look at it.
    void labelSheetAsPdf() {
        if (!pdftotextAvailable()) QSKIP("pdftotext is not installed");
        TempProgramFolder folder;
        QVERIFY2(folder.ok(), qPrintable(folder.error()));
        const dv::Result<LabelSheetLayout> layout = readLabelSheetLayout(folder.file(kLabelSheetLayoutFile));
        QVERIFY(layout);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("etiquetas.pdf"));
        dv::registerPdfPrinter(QStringLiteral("PDF Etiquetas"), pdf);
        QVERIFY(dv::selectPrinter(QStringLiteral("PDF Etiquetas")));
        ScriptedDialogsScope boxes;
        dvtest::answerPdfSaved(*boxes, pdf);
        printPriceLabels(*layout,
                         {{QStringLiteral("100002"), QStringLiteral("Monitor 24 pulgadas Full HD IPS"),
                           QStringLiteral("145,2"), 2, QStringLiteral("OFERTA")},
                          {QStringLiteral("Tk-55b"), QStringLiteral("Teclado compacto"),
                           QStringLiteral("1234,5"), 1, QString()}},
                         4);
        dv::setCurrentPrinter(nullptr);
        dv::removePdfPrinter(QStringLiteral("PDF Etiquetas"));
        if (const QString keep = qEnvironmentVariable("DV_KEEP_LABELS_PDF"); !keep.isEmpty()) {
            QFile::remove(keep);
            QFile::copy(pdf, keep);
        }
        const PdfText text = readPdfText(pdf);
        QVERIFY2(text.error.isEmpty(), qPrintable(text.error));
        QCOMPARE(text.pageCount(), 1);
        QVERIFY(near(text.pageSizes[0].width(), mmToPt(297), 2));
        QVERIFY(near(text.pageSizes[0].height(), mmToPt(210), 2));
        const double mm = mmToPt(1);
        QList<PdfWord> prices;
        for (const PdfWord& w : text.words)
            if (w.text == QStringLiteral("145,20")) prices << w;
        QCOMPARE(prices.size(), 2);
        for (int i = 0; i < 2; ++i) {  // positions 4 and 5
            const int position = 4 + i;
            QVERIFY(prices[i].yMin > (layout->tops[position] + 34) * mm - 1 &&
                    prices[i].yMax < (layout->tops[position] + 42) * mm);
        }
        const PdfWord* teclado = text.find(QStringLiteral("Teclado"));
        QVERIFY(teclado && teclado->yMin > (layout->tops[6] + 25) * mm - 1);
        QVERIFY(text.find(QStringLiteral("1.234,50")));

        if (!haveZbar()) return;
        QProcess render;
        render.start(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                      QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("hoja"))});
        QVERIFY(render.waitForFinished(60000) && render.exitCode() == 0);
        // Each label's barcode band, cut out of the page, reads its own code.
        const QImage sheet(dir.filePath(QStringLiteral("hoja.png")));
        QVERIFY(!sheet.isNull());
        const double dots = 300 / 25.4;
        const QList<QPair<int, QString>> expected{{4, QStringLiteral("100002")},
                                                  {5, QStringLiteral("100002")},
                                                  {6, QStringLiteral("Tk-55b")},
                                                  {7, QString()}};
        for (const auto& [position, code] : expected) {
            const QRectF band((layout->centres[position] - 45) * dots, layout->tops[position] * dots,
                              90 * dots, kLabelDescriptionY * dots);
            const QString file = dir.filePath(QStringLiteral("etiqueta%1.png").arg(position));
            QVERIFY(sheet.copy(band.toRect()).save(file));
            QProcess zbar;
            zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), file});
            QVERIFY(zbar.waitForFinished(60000));
            QCOMPARE(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(), code);
        }
    }
};

DV_TEST_CLASS(TestPriceLabels)
#include "tst_price_labels.moc"
