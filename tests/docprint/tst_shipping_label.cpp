// The shipping label as the shopkeeper uses it: opened from the main
// window's menu, the values kept in "etiquetas.dat" for the next time, the
// recipient taken from the customers, and the label printed at the places
// "Posiciones.txt" gives, over the label form when asked.
#include <QCheckBox>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include "docprint/FrmEtiquetas.h"
#include "docprint/Registration.h"
#include "docprint/ShippingLabel.h"
#include "masterdata/FrmBuscarCliente.h"
#include "platform/DataControl.h"
#include "platform/Database.h"
#include "platform/Files.h"
#include "platform/Form.h"
#include "platform/PrintDialog.h"
#include "platform/RecordingPrinter.h"
#include "platform/Spanish.h"
#include "platform/TextFile.h"
#include "shell/Commands.h"
#include "shell/ProgramState.h"
#include "support/CompanyScope.h"
#include "support/TestMain.h"

using namespace dunvar;
using namespace dvtest;

namespace {

const QString kLabelPrinter = QStringLiteral("Etiquetas Envios");

// The values of a full label, box by box.
const QStringList kValues = {
    QStringLiteral("Ferretería Olmo"),
    QStringLiteral("C/ Mayor, 12"),
    QStringLiteral("28013 Madrid"),
    QStringLiteral("912 345 678"),
    QStringLiteral("Hostal La Ribera"),
    QStringLiteral("Avda. del Puerto, 3"),
    QStringLiteral("46024"),
    QStringLiteral("Valencia"),
    QStringLiteral("Valencia"),
    QStringLiteral("963 000 111"),
    QStringLiteral("2"),
    QStringLiteral("Transportes Ñáñez"),
    QStringLiteral("14"),
    QStringLiteral("07/03/2031"),
    QStringLiteral("PED-0042"),
};

QByteArray fileBytes(const QString& name) {
    QFile f(dv::resolvePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& name, const QByteArray& bytes) {
    QVERIFY(dv::writeFileAtomic(dv::resolvePath(name), bytes));
}

QByteArray crlfLines(const QStringList& lines) {
    QByteArray out;
    for (const QString& l : lines) out += dv::toCp1252(l) + "\r\n";
    return out;
}

// A layout file: a caption, X and Y for each of the fifteen values.
QStringList layoutLines(const QList<LabelPosition>& positions) {
    QStringList lines;
    for (int k = 0; k < positions.size(); ++k)
        lines << QStringLiteral("%1 dato").arg(k + 100) << QString::number(positions[k].x)
              << QString::number(positions[k].y);
    return lines;
}

QList<LabelPosition> staircase() {
    QList<LabelPosition> p;
    for (int k = 0; k < kShippingLabelFields; ++k) p.append({10 + k, 20 + 5 * k});
    return p;
}

}  // namespace

class TestShippingLabel : public QObject {
    Q_OBJECT
private slots:
    void init() {
        DV_OPEN_COMPANY(company_);
        registerDocprintCommands();
        desk_ = std::make_unique<SmallScreenDesk>();
        printers_ =
            std::make_unique<dv::RecordingPrinterScope>(QStringList{QStringLiteral("PDF"), kLabelPrinter});
        chosen_ = dv::PrintChoice{kLabelPrinter, 1, false};
        previousChooser_ = dv::setPrintChooser([this](const QString&) { return chosen_; });
    }
    void cleanup() {
        dv::setPrintChooser(previousChooser_);
        dv::setWriteLimitForTesting(-1);
        if (auto* l = dv::formIfExists<FrmBuscarCliente>()) l->unloadForm();
        if (auto* w = dv::formIfExists<FrmEtiquetas>()) w->unloadForm();
        desk_.reset();
        printers_.reset();
        unregisterCommand(kShippingLabelCommand);
        DV_CLOSE_COMPANY(company_);
    }

    // First use: every box empty, the date too. Closing with the button
    // writes the fifteen values as quoted lines; the next opening shows them
    // with today's date in the date box.
    void valuesKeptForTheNextTime() {
        QVERIFY(!dv::fileExists(kLabelValuesFile));
        FrmEtiquetas* w = open();
        QCOMPARE(w->windowTitle(), QStringLiteral("Impresion Etiquetas Envios"));
        for (QLineEdit* box : w->TxtDatos) QVERIFY(box->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), w->TxtDatos[0]);
        for (int i = 0; i < kShippingLabelFields; ++i)
            typeInto(w, QStringLiteral("TxtDatos_%1").arg(i), kValues[i]);
        click(w, QStringLiteral("CmdCancelar"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!dv::formIfExists<FrmEtiquetas>());
        QStringList quoted;
        for (const QString& v : kValues) quoted << QLatin1Char('"') + v + QLatin1Char('"');
        QCOMPARE(fileBytes(kLabelValuesFile), crlfLines(quoted));

        w = open();
        for (int i = 0; i < kShippingLabelFields; ++i)
            QCOMPARE(w->TxtDatos[i]->text(),
                     i == kLabelDate ? dv::formatDate(QDate::currentDate()) : kValues[i]);
        // The sender is there already: the recipient is typed next.
        QCOMPARE(QApplication::focusWidget(), w->TxtDatos[4]);

        // Closed by its close box the window keeps nothing.
        w->TxtDatos[0]->setText(QStringLiteral("Otro remitente"));
        w->subWindow()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(readLabelValues(dv::resolvePath(kLabelValuesFile)).values.value(0), kValues[0]);
    }

    // Reading stops at a line that cannot be a value or at a sixteenth line:
    // the boxes read so far keep their values and the date is not set.
    void valuesFileReadUpToAFault_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("boxes");  // the first boxes' texts; the rest empty
        QTest::addColumn<bool>("today");
        QTest::newRow("three lines") << QByteArray("\"Ana\"\r\n\"Calle 1\"\r\n\"\"\r\n")
                                     << QStringList{"Ana", "Calle 1", ""} << true;
        QTest::newRow("empty line") << QByteArray("\"Ana\"\r\n\"Calle 1\"\r\n\r\n\"Luis\"\r\n")
                                    << QStringList{"Ana", "Calle 1"} << false;
        QTest::newRow("lone quote") << QByteArray("\"Ana\"\r\n\"\r\n") << QStringList{"Ana"} << false;
        QTest::newRow("quotes inside")
            << QByteArray("\"El \"Rápido\"\"\n") << QStringList{"El \"R\xc3\xa1pido\""} << true;
        QTest::newRow("empty file") << QByteArray() << QStringList{} << true;
    }
    void valuesFileReadUpToAFault() {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, boxes);
        QFETCH(bool, today);
        // The file is Windows-1252 like every small file of the program.
        writeFile(kLabelValuesFile, dv::toCp1252(QString::fromUtf8(file)));
        FrmEtiquetas* w = open();
        for (int i = 0; i < kShippingLabelFields; ++i) {
            if (i == kLabelDate) continue;
            QCOMPARE(w->TxtDatos[i]->text(), boxes.value(i));
        }
        QCOMPARE(w->TxtDatos[kLabelDate]->text(), today ? dv::formatDate(QDate::currentDate()) : QString());
    }

    void sixteenLinesFillFifteenBoxes() {
        QStringList lines;
        for (int i = 0; i < 16; ++i) lines << QStringLiteral("\"v%1\"").arg(i);
        writeFile(kLabelValuesFile, crlfLines(lines));
        FrmEtiquetas* w = open();
        for (int i = 0; i < kShippingLabelFields; ++i)
            QCOMPARE(w->TxtDatos[i]->text(), QStringLiteral("v%1").arg(i));
    }

    // A values file that cannot be written: the reason shown, the old file
    // whole and the window still open with what was typed.
    void saveThatFailsKeepsTheWindow() {
        writeFile(kLabelValuesFile, crlfLines({QStringLiteral("\"Ana\"")}));
        const QByteArray before = fileBytes(kLabelValuesFile);
        FrmEtiquetas* w = open();
        typeInto(w, QStringLiteral("TxtDatos_0"), QStringLiteral("Bazar Luz"));
        dv::setWriteLimitForTesting(10);
        company_->boxes().answer(dv::MsgResult::Ok,
                                 QStringLiteral("No se han podido guardar los datos de la etiqueta"));
        click(w, QStringLiteral("CmdCancelar"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(company_->boxes().shown().size(), 1);
        QCOMPARE(company_->boxes().shown()[0].icon, dv::MsgIcon::Critical);
        QCOMPARE(dv::formIfExists<FrmEtiquetas>(), w);
        QCOMPARE(w->TxtDatos[0]->text(), QStringLiteral("Bazar Luz"));
        QCOMPARE(fileBytes(kLabelValuesFile), before);
    }

    // The customer lookup writes the recipient in capitals and the town as
    // stored into the province; every other box keeps its text.
    void recipientFromTheCustomers() {
        FrmEtiquetas* w = open();
        for (int i = 0; i < kShippingLabelFields; ++i) w->TxtDatos[i]->setText(kValues[i]);
        click(w, QStringLiteral("CmdBuscarCliente"));
        FrmBuscarCliente* lookup = dv::formIfExists<FrmBuscarCliente>();
        QVERIFY(lookup && lookup->isVisible());
        QCOMPARE(FrmBuscarCliente::Llamado, QStringLiteral("Etiquetas"));
        QCOMPARE(FrmBuscarCliente::Tabla, QStringLiteral("T_Clientes"));
        QVERIFY(dv::sqlExec(companyDb(),
                            "INSERT INTO T_Clientes (COD_CLI, NOMBRE, DOMICILIO, CP, POBLACION) VALUES "
                            "(80, 'Muñoz Peña, Íñigo', 'Plaza España, 1', '31001', 'Pamplona (Navarra)')")
                    .ok);
        lookup->ADO_Clientes->refresh();
        QVERIFY(lookup->ADO_Clientes->find(QStringLiteral("COD_CLI"), 80));
        click(lookup, QStringLiteral("CmdACont"));
        QVERIFY(lookup->isUnloaded());
        const QStringList expected = {kValues[0],
                                      kValues[1],
                                      kValues[2],
                                      kValues[3],
                                      QStringLiteral("MUÑOZ PEÑA, ÍÑIGO"),
                                      QStringLiteral("PLAZA ESPAÑA, 1"),
                                      QStringLiteral("31001"),
                                      QStringLiteral("PAMPLONA (NAVARRA)"),
                                      QStringLiteral("Pamplona (Navarra)"),
                                      kValues[9],
                                      kValues[10],
                                      kValues[11],
                                      kValues[12],
                                      kValues[13],
                                      kValues[14]};
        QCOMPARE(w->values(), expected);
    }

    // The label at the places of the shipped layout file, Arial 12, the
    // two names in bold; the form picture under it when ticked; an empty box
    // prints nothing; the copies of the print dialog.
    void printedAtTheShippedPositions() {
        const auto shipped = readLabelPositions(dv::resolvePath(kLabelLayoutFile));
        QVERIFY2(shipped.ok(), qPrintable(shipped.outcome().message()));
        FrmEtiquetas* w = open();
        for (int i = 0; i < kShippingLabelFields; ++i) w->TxtDatos[i]->setText(kValues[i]);
        w->TxtDatos[9]->clear();
        w->Check1->setChecked(true);
        chosen_->copies = 2;
        click(w, QStringLiteral("CmdPrincipal"));
        const auto docs = printers_->finishedDocuments();
        QCOMPARE(docs.size(), 1);
        QCOMPARE(docs[0].deviceName, kLabelPrinter);
        QCOMPARE(docs[0].copies, 2);
        QCOMPARE(docs[0].pages.size(), 1);
        const dv::RecordedPage& page = docs[0].pages[0];
        QCOMPARE(page.pictures.size(), 1);
        QCOMPARE(page.pictures[0].rect, QRectF(0, 0, 110, 80));
        QCOMPARE(page.texts.size(), kShippingLabelFields - 1);
        for (int k = 0; k < kShippingLabelFields; ++k) {
            if (k == 9) continue;
            const dv::RecordedText* t = page.findText(kValues[k]);
            QVERIFY2(t, qPrintable(kValues[k]));
            // Values equal to another's: the first of them.
            if (kValues.indexOf(kValues[k]) != k) continue;
            QCOMPARE(QPointF(t->x, t->y), QPointF(shipped->at(k).x, shipped->at(k).y));
            QCOMPARE(t->fontName.toUpper(), QStringLiteral("ARIAL"));
            QCOMPARE(t->fontSize, 12.0);
            QCOMPARE(t->bold, k == 0 || k == 4);
        }
        // Every value inside the form it is printed on.
        for (const dv::RecordedText& t : page.texts)
            QVERIFY2(t.x + t.width < 109 && t.y + t.height < 79, qPrintable(t.text));

        w->Check1->setChecked(false);
        chosen_->copies = 1;
        click(w, QStringLiteral("CmdPrincipal"));
        QCOMPARE(printers_->finishedDocuments().size(), 2);
        QVERIFY(printers_->finishedDocuments()[1].pages[0].pictures.isEmpty());
    }

    // Handed another printer than the current one, the label draws its
    // values on that printer, and nothing on the current one.
    void labelPrintsOnThePrinterItIsGiven() {
        dv::RecordingPrinter other(QStringLiteral("Otra impresora"));
        printShippingLabel(other, kValues, staircase());
        other.endDoc();
        QCOMPARE(other.documents().size(), 1);
        const dv::RecordedPage& page = other.documents().first().pages.first();
        QCOMPARE(page.texts.size(), kShippingLabelFields);
        const dv::RecordedText* sender = page.findText(kValues[0]);
        QVERIFY(sender && sender->bold);
        QCOMPARE(QPointF(sender->x, sender->y), QPointF(10, 20));
        QVERIFY(printers_->documents().isEmpty());
    }

    // The layout file is read by position: line 3k+2 is the X and 3k+3 the Y
    // of box k, whatever the caption lines say; lines after the 45th are
    // not read.
    void layoutReadByPosition() {
        QStringList lines = layoutLines(staircase());
        lines << QStringLiteral("sobra") << QStringLiteral("no es un número");
        writeFile(kLabelLayoutFile, crlfLines(lines));
        const auto read = readLabelPositions(dv::resolvePath(kLabelLayoutFile));
        QVERIFY(read.ok());
        QCOMPARE(read.value(), staircase());

        FrmEtiquetas* w = open();
        // Short enough for every box's length.
        for (int i = 0; i < kShippingLabelFields; ++i) w->TxtDatos[i]->setText(QStringLiteral("d%1").arg(i));
        click(w, QStringLiteral("CmdPrincipal"));
        const auto docs = printers_->finishedDocuments();
        QCOMPARE(docs.size(), 1);
        for (int k = 0; k < kShippingLabelFields; ++k) {
            const dv::RecordedText* t = docs[0].findText(QStringLiteral("d%1").arg(k));
            QVERIFY(t);
            QCOMPARE(QPointF(t->x, t->y), QPointF(10 + k, 20 + 5 * k));
        }
    }

    // A layout file that is missing, short or holds a coordinate that is not
    // a whole number: a message that says what is wrong (no icon, the
    // program title) and nothing printed, not even half a label.
    void badLayoutPrintsNothing_data() {
        QTest::addColumn<int>("lines");    // lines kept; -1 for no file
        QTest::addColumn<int>("badLine");  // 1-based line replaced; 0 for none
        QTest::addColumn<QString>("badText");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << -1 << 0 << QString() << "No se puede leer el archivo de posiciones";
        QTest::newRow("44 lines") << 44 << 0 << QString() << "tiene 44 líneas y necesita 45";
        QTest::newRow("empty") << 0 << 0 << QString() << "tiene 0 líneas";
        QTest::newRow("letters in an X") << 45 << 17 << "abc"
                                         << "La línea 17";
        QTest::newRow("decimals in a Y") << 45 << 45 << "12,5"
                                         << "La línea 45";
        QTest::newRow("empty Y") << 45 << 3 << ""
                                 << "La línea 3";
    }
    void badLayoutPrintsNothing() {
        QFETCH(int, lines);
        QFETCH(int, badLine);
        QFETCH(QString, badText);
        QFETCH(QString, message);
        QFile::remove(dv::resolvePath(kLabelLayoutFile));
        if (lines >= 0) {
            QStringList all = layoutLines(staircase()).mid(0, lines);
            if (badLine > 0) all[badLine - 1] = badText;
            writeFile(kLabelLayoutFile, crlfLines(all));
        }
        FrmEtiquetas* w = open();
        w->TxtDatos[0]->setText(QStringLiteral("Ferretería Olmo"));
        company_->boxes().answer(dv::MsgResult::Ok, message);
        click(w, QStringLiteral("CmdPrincipal"));
        const auto& shown = company_->boxes().shown();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].text.contains(QStringLiteral("No se ha impreso nada")), qPrintable(shown[0].text));
        QCOMPARE(shown[0].icon, dv::MsgIcon::None);
        QCOMPARE(shown[0].title, dv::programTitle());
        QVERIFY(printers_->documents().isEmpty());
    }

    // A cancelled print dialog prints nothing and says nothing; a printer
    // that is not there is reported and nothing prints.
    void cancelledDialogAndMissingPrinter() {
        FrmEtiquetas* w = open();
        w->TxtDatos[0]->setText(QStringLiteral("Ferretería Olmo"));
        chosen_.reset();
        click(w, QStringLiteral("CmdPrincipal"));
        QVERIFY(company_->boxes().shown().isEmpty());
        QVERIFY(printers_->documents().isEmpty());

        chosen_ = dv::PrintChoice{QStringLiteral("Impresora retirada"), 1, false};
        company_->boxes().answer(dv::MsgResult::Ok,
                                 QStringLiteral("No se encuentra la impresora seleccionada"));
        click(w, QStringLiteral("CmdPrincipal"));
        QCOMPARE(company_->boxes().shown().size(), 1);
        QCOMPARE(company_->boxes().shown()[0].title, QStringLiteral("Impresiones"));
        QVERIFY(printers_->documents().isEmpty());
    }

private:
    FrmEtiquetas* open() {
        // The main window's menu item runs this command.
        if (!runCommand(QStringLiteral("ImpEtiquetasEnvios"))) return nullptr;
        auto* w = dv::formIfExists<FrmEtiquetas>();
        if (w) {
            w->window()->activateWindow();
            if (!QTest::qWaitForWindowActive(w->window())) return nullptr;
        }
        return w;
    }

    std::unique_ptr<CompanyScope> company_;
    std::unique_ptr<SmallScreenDesk> desk_;
    std::unique_ptr<dv::RecordingPrinterScope> printers_;
    std::optional<dv::PrintChoice> chosen_;
    dv::PrintChooser previousChooser_;
};

DV_TEST_CLASS(TestShippingLabel)
#include "tst_shipping_label.moc"
