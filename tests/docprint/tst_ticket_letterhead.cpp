#include <QImage>
#include <QTest>

#include "docprint/Impresiones.h"
#include "platform/PrinterCatalog.h"
#include "platform/RecordingPrinter.h"
#include "shell/ProgramState.h"
#include "support/Fixtures.h"
#include "support/TestMain.h"

using namespace dunvar;

namespace {

void setCompanyLines() {
    ProgramState& s = state();
    s.FUENTETICKETS = QStringLiteral("DejaVu Sans");
    s.TAMANOFUENTETICKETS = 9;
    s.Empresa = QStringLiteral("Bar Peña");
    s.Actividad = QStringLiteral("Cafetería y restaurante");
    s.CIF = QStringLiteral("B12345678");
    s.Direccion = QStringLiteral("Calle Mayor, 1");
    s.Poblacion = QStringLiteral("28001 Madrid (Madrid)");
    s.Telefono = QStringLiteral("910 000 000");
}

// Prints the letterhead as a ticket layout does and returns its one page.
dv::RecordedPage printLetterhead(dv::RecordingPrinterScope& scope) {
    dv::Printer& p = dv::currentPrinter();
    p.setScaleMode(dv::Printer::ScaleMode::Millimeters);
    Imprimir_Cabecera_Ticket();
    p.endDoc();
    const auto docs = scope.finishedDocuments();
    if (docs.size() != 1 || docs[0].pages.size() != 1) return {};
    return docs[0].pages[0];
}

}  // namespace

class TestTicketLetterhead : public QObject {
    Q_OBJECT
private slots:
    void init() {
        folder_ = std::make_unique<dvtest::TempProgramFolder>();
        QVERIFY2(folder_->ok(), qPrintable(folder_->error()));
        setCompanyLines();
    }
    void cleanup() { folder_.reset(); }

    // Without a ticket logo: six lines centred on x 33 mm, the company name
    // bold and two points over the base size, the rest one point over.
    void textLetterhead() {
        dv::RecordingPrinterScope scope;
        const dv::RecordedPage page = printLetterhead(scope);
        const ProgramState& s = state();
        const struct {
            QString text;
            double y;
            double size;
            bool bold;
        } expected[] = {{s.Empresa, 5, 11, true},     {s.Actividad, 10, 10, false},
                        {s.CIF, 15, 10, false},       {s.Direccion, 19, 10, false},
                        {s.Poblacion, 23, 10, false}, {s.Telefono, 27, 10, false}};
        QCOMPARE(page.texts.size(), 6);
        for (int i = 0; i < 6; ++i) {
            const dv::RecordedText& t = page.texts[i];
            QCOMPARE(t.text, expected[i].text);
            QVERIFY2(qAbs(t.x + t.width / 2 - 33) < 1e-3, qPrintable(t.text));
            QVERIFY2(qAbs(t.y - expected[i].y) < 1e-3, qPrintable(t.text));
            QCOMPARE(t.fontSize, expected[i].size);
            QCOMPARE(t.bold, expected[i].bold);
            QCOMPARE(t.fontName, QStringLiteral("DejaVu Sans"));
        }
        QVERIFY(page.pictures.isEmpty());
        // The caller goes on with the ticket font as the letterhead left it.
        const dv::Printer& p = dv::currentPrinter();
        QCOMPARE(p.fontName(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(p.fontSize(), 10.0);
        QVERIFY(!p.fontBold());
    }

    // An empty line prints nothing at its place; the others keep theirs.
    void emptyLinesPrintNothing() {
        state().CIF.clear();
        state().Telefono.clear();
        dv::RecordingPrinterScope scope;
        const dv::RecordedPage page = printLetterhead(scope);
        QCOMPARE(page.textList(),
                 QStringList({state().Empresa, state().Actividad, state().Direccion, state().Poblacion}));
        QVERIFY(qAbs(page.findText(state().Direccion)->y - 19) < 1e-3);
    }

    // With a ticket logo the picture alone is the letterhead, stretched to
    // its configured size at x 3, y 0.
    void logoAlone() {
        QImage logo(120, 40, QImage::Format_RGB32);
        logo.fill(Qt::darkBlue);
        QVERIFY(logo.save(folder_->path() + QStringLiteral("/LOGOTK.PNG")));
        state().LOGOTICKETS = QStringLiteral("logotk.png");  // names are matched case-blind
        state().ANCHOLOGOTICKETS = 60;
        state().ALTOLOGOTICKETS = 20;
        dv::RecordingPrinterScope scope;
        const dv::RecordedPage page = printLetterhead(scope);
        QVERIFY(page.texts.isEmpty());
        QCOMPARE(page.pictures.size(), 1);
        QCOMPARE(page.pictures[0].rect, QRectF(3, 0, 60, 20));
        QCOMPARE(page.pictures[0].pixelSize, QSize(120, 40));
        QVERIFY(page.pictures[0].source.endsWith(QStringLiteral("/LOGOTK.PNG")));
    }

private:
    std::unique_ptr<dvtest::TempProgramFolder> folder_;
};

DV_TEST_CLASS(TestTicketLetterhead)
#include "tst_ticket_letterhead.moc"
