// Code 39 and Code 128 barcodes: the symbol tables, the geometry on the
// printer, and real readings of rendered barcodes by zbarimg.
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "docprint/Barcode.h"
#include "platform/PrinterCatalog.h"
#include "platform/RecordingPrinter.h"
#include "support/Fixtures.h"
#include "support/TestMain.h"

using namespace dunvar;

namespace {

QString patternsOf(const QString& text, Symbology s) {
    QStringList out;
    for (const int v : barcodeSymbols(text, s)) out << barcodePattern(v, s);
    return out.join(QLatin1Char(' '));
}

bool haveZbar() {
    return !QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty();
}

// What zbarimg reads in a picture file, one symbol per line, or the error.
QString readBarcodes(const QString& file) {
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), file});
    if (!zbar.waitForFinished(60000)) return QStringLiteral("<zbarimg did not finish>");
    QString out = QString::fromUtf8(zbar.readAllStandardOutput());
    while (out.endsWith(QLatin1Char('\n'))) out.chop(1);  // a blank is data: trim only the line end
    return out;
}

// A white picture with the barcode drawn ten modules in from every side.
QImage barcodePicture(const QString& text, Symbology s, int module) {
    const int quiet = 10 * module;
    QImage image(barcodeModules(text, s) * module + 2 * quiet, 40 * module + 2 * quiet, QImage::Format_RGB32);
    image.fill(Qt::white);
    Dibujar_Codigo_Barras(image, text,
                          BarcodeLayout{s, QPointF(quiet, quiet), 40.0 * module, double(module)});
    return image;
}

}  // namespace

class TestBarcode : public QObject {
    Q_OBJECT
private slots:
    // Code 128 set B: start, the values of the characters, the check value,
    // stop; characters outside the set take no position.
    void code128Symbols_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("symbols");
        QTest::addColumn<QString>("patterns");
        QTest::newRow("empty") << "" << QList<int>{104, 1, 106} << "211214 222122 2331112";
        QTest::newRow("AB") << "AB" << QList<int>{104, 33, 34, 102, 106}
                            << "211214 111323 131123 411131 2331112";
        QTest::newRow("lower-case l")
            << "l" << QList<int>{104, 76, 77, 106} << "211214 221114 413111 2331112";
        QTest::newRow("accent skipped, B weighted 2")
            << QString::fromUtf8("AéB") << QList<int>{104, 33, 34, 102, 106}
            << "211214 111323 131123 411131 2331112";
        QTest::newRow("blank and tilde") << " ~" << QList<int>{104, 0, 94, (104 + 0 + 94 * 2) % 103, 106}
                                         << "211214 212222 131141 411212 2331112";
    }
    void code128Symbols() {
        QFETCH(QString, text);
        QFETCH(QList<int>, symbols);
        QFETCH(QString, patterns);
        QCOMPARE(barcodeSymbols(text, Symbology::Code128B), symbols);
        QCOMPARE(code128CheckValue(text), symbols[symbols.size() - 2]);
        QCOMPARE(patternsOf(text, Symbology::Code128B), patterns);
        QCOMPARE(barcodeModules(text, Symbology::Code128B), 11 * (int(symbols.size()) - 1) + 13);
    }

    void code39Symbols_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("symbols");
        QTest::newRow("empty") << "" << QList<int>{43, 43};
        QTest::newRow("A1") << "A1" << QList<int>{43, 10, 1, 43};
        QTest::newRow("lower case skipped") << "AbC" << QList<int>{43, 10, 12, 43};
        QTest::newRow("star inside") << "A*B" << QList<int>{43, 10, 43, 11, 43};
        QTest::newRow("specials") << "-. $/+%" << QList<int>{43, 36, 37, 38, 39, 40, 41, 42, 43};
    }
    void code39Symbols() {
        QFETCH(QString, text);
        QFETCH(QList<int>, symbols);
        QCOMPARE(barcodeSymbols(text, Symbology::Code39), symbols);
        QCOMPARE(barcodePattern(43, Symbology::Code39), QStringLiteral("121121211"));
    }

    // Code 39, A1 with module 20 at the design's place: 4 x 13 x 20 = 1040
    // units from x 1200, the last gap included, so the stop's last bar ends
    // one module before that.
    void code39Geometry() {
        const BarcodeLayout layout{Symbology::Code39, QPointF(kDesignBarcodeX, kDesignBarcodeY),
                                   kDesignBarcodeHeight, kLabelBarcodeModule};
        QCOMPARE(barcodeModules(QStringLiteral("A1"), Symbology::Code39) * kLabelBarcodeModule, 1040.0);
        const QList<QRectF> bars = barcodeBars(QStringLiteral("A1"), layout);
        QCOMPARE(bars.size(), 4 * 5);
        QCOMPARE(bars.first(), QRectF(1200, 4100, 20, 150));
        QCOMPARE(bars.last().right(), 1200.0 + 1040 - 20);
        // "*" then "A": bars of the start are 1,1,2,2,1 modules wide; "A"
        // (211112112) starts 13 modules in.
        QCOMPARE(bars[1], QRectF(1200 + 3 * 20, 4100, 20, 150));
        QCOMPARE(bars[5], QRectF(1200 + 13 * 20, 4100, 40, 150));
    }

    // On the printer the bars are filled black boxes in the printer's scale,
    // at the given origin and height.
    void barsOnThePrinter() {
        dv::RecordingPrinterScope scope;
        dv::Printer& printer = dv::currentPrinter();
        printer.setScaleMode(dv::Printer::ScaleMode::Twips);
        const BarcodeLayout layout{Symbology::Code128B, QPointF(567, 1134), 567, 20};
        Dibujar_Codigo_Barras(printer, QStringLiteral("AB"), layout);
        printer.endDoc();
        QCOMPARE(scope.finishedDocuments().size(), 1);
        const QList<dv::RecordedBox> boxes = scope.finishedDocuments()[0].pages[0].boxes;
        const QList<QRectF> bars = barcodeBars(QStringLiteral("AB"), layout);
        QCOMPARE(boxes.size(), bars.size());
        QCOMPARE(boxes.size(), 3 * 4 + 4);  // start, A, B, check of three bars each; stop of four
        const double mmPerTwip = 25.4 / 1440;
        for (qsizetype i = 0; i < boxes.size(); ++i) {
            QVERIFY(boxes[i].filled);
            QCOMPARE(boxes[i].color, QColor(Qt::black));
            QVERIFY(qAbs(boxes[i].rect.left() - bars[i].left() * mmPerTwip) < 1e-6);
            QVERIFY(qAbs(boxes[i].rect.width() - bars[i].width() * mmPerTwip) < 1e-6);
            QVERIFY(qAbs(boxes[i].rect.top() - 1134 * mmPerTwip) < 1e-6);
            QVERIFY(qAbs(boxes[i].rect.height() - 567 * mmPerTwip) < 1e-6);
        }
        QVERIFY(qAbs(boxes.first().rect.left() - 567 * mmPerTwip) < 1e-6);
    }

    // A real reader reads every character of both tables back from pictures.
    void readerReadsPictures_data() {
        QTest::addColumn<int>("symbology");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("module");
        QString printable;
        for (char16_t c = 32; c <= 126; ++c) printable += QChar(c);
        QTest::newRow("Code 128, every character") << int(Symbology::Code128B) << printable << 2;
        QTest::newRow("Code 128, a document number") << int(Symbology::Code128B) << "Fra-2026/0042" << 3;
        QTest::newRow("Code 39, every character")
            << int(Symbology::Code39) << "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%" << 2;
        QTest::newRow("Code 39, an article code") << int(Symbology::Code39) << "ART-00157" << 3;
    }
    void readerReadsPictures() {
        if (!haveZbar()) QSKIP("zbarimg (zbar-tools) is not installed: scripts/install-deps.sh installs it");
        QFETCH(int, symbology);
        QFETCH(QString, text);
        QFETCH(int, module);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("codigo.png"));
        QVERIFY(barcodePicture(text, Symbology(symbology), module).save(file));
        QCOMPARE(readBarcodes(file), text);
    }

    // The printer path end to end: barcodes drawn in twips on a PDF printer,
    // as the A4 document (Code 39, module 35) and the label sheet (Code 128,
    // module 20) draw them, rasterised by pdftoppm and read by zbarimg.
    void readerReadsPrintedPage_data() {
        QTest::addColumn<int>("symbology");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("module");
        QTest::newRow("document number") << int(Symbology::Code39) << "FAC-000123" << kDocumentBarcodeModule;
        QTest::newRow("article label") << int(Symbology::Code128B) << "Art-157b" << kLabelBarcodeModule;
    }
    void readerReadsPrintedPage() {
        QFETCH(int, symbology);
        QFETCH(QString, text);
        QFETCH(double, module);
        const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        if (pdftoppm.isEmpty() || !haveZbar()) QSKIP("pdftoppm or zbarimg is not installed");
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("codigo.pdf"));
        dv::registerPdfPrinter(QStringLiteral("PDF codigos"), pdf);
        QVERIFY(dv::selectPrinter(QStringLiteral("PDF codigos")));
        dv::Printer& printer = dv::currentPrinter();
        printer.setScaleMode(dv::Printer::ScaleMode::Twips);
        dvtest::ScriptedDialogsScope boxes;
        dvtest::answerPdfSaved(*boxes, pdf);
        Dibujar_Codigo_Barras(printer, text,
                              {Symbology(symbology), QPointF(kDesignBarcodeX, kDesignBarcodeY), 600, module});
        printer.endDoc();
        DV_VERIFY_NO_UNEXPECTED(boxes);
        dv::setCurrentPrinter(nullptr);
        dv::removePdfPrinter(QStringLiteral("PDF codigos"));

        const QString png = dir.filePath(QStringLiteral("codigo"));
        QCOMPARE(
            QProcess::execute(pdftoppm, {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), pdf, png}),
            0);
        QCOMPARE(readBarcodes(png + QStringLiteral(".png")), text);
    }
};

DV_TEST_CLASS(TestBarcode)
#include "tst_barcode.moc"
