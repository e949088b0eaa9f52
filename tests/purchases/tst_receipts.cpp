/*
 * Checks how receipts are stored, numbered, refused and printed, both through the receipt
 * functions and through the list and editor windows reached from "MnuRecibos". Each test starts
 * with an empty T_RECIBOS and no logo. Printing goes to a RecordingPrinterScope, which records
 * every text, box, line and picture with its position in millimetres, so the layout can be checked
 * by coordinate; one test prints a real PDF and reads it back with pdftotext. The receipt helper
 * builds the six values in storage order: number, date, customer, amount in words, concept and
 * amount. cleanup unloads the windows and flushes deferred deletes before closing the company.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "PurchaseFixtures.h"
#include "listings/FrmConfigImpresionListados.h"
#include "listings/Registration.h"
#include "platform/DataControl.h"
#include "platform/Database.h"
#include "platform/PrinterCatalog.h"
#include "platform/RecordingPrinter.h"
#include "platform/Spanish.h"
#include "purchases/FrmPrincipalRecibos.h"
#include "purchases/FrmRecibos.h"
#include "purchases/Receipts.h"
#include "purchases/Registration.h"
#include "shell/Commands.h"
#include "shell/ProgramState.h"
#include "support/CompanyScope.h"
#include "support/FailingReads.h"
#include "support/Fixtures.h"
#include "support/PdfText.h"
#include "support/Sql.h"
#include "support/TestMain.h"

using namespace dunvar;
using purchasetest::db;
using purchasetest::scalar;

namespace {

// The printer name registered in the recording scopes and picked with selectPrinter or in the
// print-settings combo.
const QString kPrinter = QStringLiteral("Oficina");

// The defaults describe one receipt whose amount uses a decimal comma and whose words match that
// amount. Tests override only the values they are about.
QStringList receipt(const QString& number, const QString& amount = QStringLiteral("1250,5"),
                    const QString& date = QStringLiteral("14/12/2026"),
                    const QString& words = QStringLiteral("MIL DOSCIENTOS CINCUENTA CON CINCUENTA")) {
    return {number, date, QStringLiteral("Dña. Lucía Peña"), words, QStringLiteral("Reparación de portátil"),
            amount};
}

// Returns an empty record both when the read fails and when no receipt has that number, so callers
// see a null value instead of an error.
QSqlRecord storedReceipt(qint64 number) {
    const auto row = numberedRecord(db(), receiptTable(), number);
    return row && *row ? **row : QSqlRecord();
}

double rightEdge(const dv::RecordedText* t) {
    // The right edge is used for right-aligned texts, whose x depends on their width.
    return t->x + t->width;
}

// Every text of the page placed at the height y (mm).
QStringList textsAt(const dv::RecordedPage& page, double y) {
    // Positions are doubles, so they are matched within 0.001 mm, not compared exactly.
    QStringList out;
    for (const dv::RecordedText& t : page.texts)
        if (qAbs(t.y - y) < 0.001) out << t.text;
    return out;
}

}  // namespace

class TestReceipts : public dvtest::CompanyTest {
    Q_OBJECT

private slots:
    // Emptying T_RECIBOS makes numbering start at 1 in every test, and clearing Logo means a print
    // has no picture unless a test sets one.
    void init() {
        DV_OPEN_COMPANY(company_);
        QVERIFY(dvtest::exec(QStringLiteral("DELETE FROM T_RECIBOS")));
        state().Logo.clear();
    }
    void cleanup() {
        // The editor and settings windows are unloaded before the list they belong to.
        for (dv::Form* w : std::initializer_list<dv::Form*>{dv::formIfExists<FrmConfigImpresionListados>(),
                                                            dv::formIfExists<FrmRecibos>(),
                                                            dv::formIfExists<FrmPrincipalRecibos>()})
            if (w) w->unloadForm();
        // Forms unloaded with deferred deletion are destroyed now, so formIfExists finds none in
        // the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DV_CLOSE_COMPANY(company_);
    }

    // The amount typed with a decimal comma is kept to the cent and the date
    // in its stored form; numbers follow the highest in the whole table.
    void storesAndNumbers() {
        // On an empty table the next number is 1.
        QCOMPARE(nextReceiptNumber(db()).value(), 1);
        QVERIFY(storeReceipt(db(), receipt("1"), std::nullopt).ok());
        const QSqlRecord r = storedReceipt(1);
        QCOMPARE(r.value(QStringLiteral("CANTNUM_REC")).toDouble(), 1250.5);
        QCOMPARE(r.value(QStringLiteral("FECHA_REC")).toString(), QStringLiteral("2026-12-14"));
        QCOMPARE(r.value(QStringLiteral("CLIENTE_REC")).toString(), QStringLiteral("Dña. Lucía Peña"));
        // Reading the fields back through numberedFieldText gives the display forms: the amount
        // with grouping and two decimals, and the date as DD/MM/YYYY.
        QCOMPARE(numberedFieldText(receiptTable(), 5, r.value(5)), QStringLiteral("1.250,50"));
        QCOMPARE(numberedFieldText(receiptTable(), 1, r.value(1)), QStringLiteral("14/12/2026"));

        // "1.234,567" has a dot for thousands and a comma for decimals, and it is rounded to the
        // cent: 1234.57.
        QVERIFY(storeReceipt(db(), receipt("2", QStringLiteral("1.234,567")), std::nullopt).ok());
        QCOMPARE(storedReceipt(2).value(QStringLiteral("CANTNUM_REC")).toDouble(), 1234.57);
        QVERIFY(storeReceipt(db(), receipt("7"), std::nullopt).ok());
        // After receipts 1, 2 and 7 the highest is 7, so the next is 8; deleting 2 leaves it at 8
        // because the number is one past the highest, not a count.
        QCOMPARE(nextReceiptNumber(db()).value(), 8);
        QVERIFY(deleteNumberedRecord(db(), receiptTable(), 2).ok());
        QCOMPARE(nextReceiptNumber(db()).value(), 8);

        // No box is required; a modify with empty boxes keeps what is stored.
        QVERIFY(storeReceipt(db(), {QStringLiteral("8"), {}, {}, {}, {}, {}}, std::nullopt).ok());
        QVERIFY(storedReceipt(8).value(QStringLiteral("CANTNUM_REC")).isNull());
        // Passing qint64(1) modifies receipt 1; its empty boxes leave the stored 1250.5 untouched.
        QVERIFY(storeReceipt(db(), {QStringLiteral("1"), {}, {}, {}, {}, {}}, qint64(1)).ok());
        QCOMPARE(storedReceipt(1).value(QStringLiteral("CANTNUM_REC")).toDouble(), 1250.5);
    }

    // Each row is a value that must be refused, with the NumberedRefusal reason expected; 2027 is
    // not a leap year, and month 13 does not exist.
    void refusesAndChangesNothing_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("reason");
        QTest::newRow("letter in the amount") << "2"
                                              << "12,5a"
                                              << "14/12/2026" << int(NumberedRefusal::BadAmount);
        QTest::newRow("amount in words only") << "2"
                                              << "cien"
                                              << "14/12/2026" << int(NumberedRefusal::BadAmount);
        QTest::newRow("29/02 of a common year") << "2"
                                                << "10"
                                                << "29/02/2027" << int(NumberedRefusal::BadDate);
        QTest::newRow("impossible date") << "2"
                                         << "10"
                                         << "31/13/2026" << int(NumberedRefusal::BadDate);
        QTest::newRow("number taken") << "1"
                                      << "10"
                                      << "14/12/2026" << int(NumberedRefusal::NumberTaken);
        QTest::newRow("no number") << ""
                                   << "10"
                                   << "14/12/2026" << int(NumberedRefusal::BadNumber);
        QTest::newRow("number zero") << "0"
                                     << "10"
                                     << "14/12/2026" << int(NumberedRefusal::BadNumber);
    }
    void refusesAndChangesNothing() {
        QFETCH(QString, number);
        QFETCH(QString, amount);
        QFETCH(QString, date);
        QFETCH(int, reason);
        // Receipt 1 is stored first, so the "number taken" row collides with it, and every other
        // row can be checked against an unchanged table.
        QVERIFY(storeReceipt(db(), receipt("1", QStringLiteral("10")), std::nullopt).ok());
        const dv::Outcome o =
            storeReceipt(db(), receipt(number, amount, date, QStringLiteral("OTRO")), std::nullopt);
        QVERIFY(o.is(NumberedRefusal(reason)));
        QVERIFY(!o.message().isEmpty());
        // Still one row, and its words are the stored ones, not "OTRO".
        QCOMPARE(purchasetest::count(QStringLiteral("SELECT COUNT(*) FROM T_RECIBOS")), 1);
        QCOMPARE(scalar(QStringLiteral("SELECT CANTTXT_REC FROM T_RECIBOS")).toString(),
                 QStringLiteral("MIL DOSCIENTOS CINCUENTA CON CINCUENTA"));
        // The same refusal when modifying: the stored receipt stays as it was.
        if (number != QLatin1String("1") && !number.isEmpty() && number != QLatin1String("0")) {
            // The amount or date that refused the new receipt also refuses the modify, and the
            // stored amount stays 10.
            QVERIFY(!storeReceipt(db(), receipt("1", amount, date, QStringLiteral("OTRO")), qint64(1)).ok());
            QCOMPARE(scalar(QStringLiteral("SELECT CANTNUM_REC FROM T_RECIBOS")).toDouble(), 10.0);
        }
    }

    // A receipt that cannot be read is a failure with the database's words,
    // not a receipt that is missing.
    void unreadableReceiptIsAFailure() {
        QVERIFY(storeReceipt(db(), receipt("1"), std::nullopt).ok());
        // The read succeeds before FailingReads is in place, so the later failure comes from it
        // alone.
        QVERIFY(numberedRecord(db(), receiptTable(), 1).ok());
        dvtest::FailingReads failing(db(), QStringLiteral("T_RECIBOS"));
        QVERIFY(failing.ok());
        const auto read = numberedRecord(db(), receiptTable(), 1);
        QVERIFY(!read.ok());
        QVERIFY2(read.message().startsWith(QStringLiteral("No se ha podido leer")),
                 qPrintable(read.message()));
        // The outcome's detail carries the database error text.
        QVERIFY(!read.outcome().detail().isEmpty());
    }

    // Both copies on one sheet: the company's is the customer's moved down
    // by 145 mm, every text where the receipt form wants it.
    void printsTwoCopiesOnOneSheet() {
        QVERIFY(storeReceipt(db(), receipt("12"), std::nullopt).ok());
        // While the scope lives, the recorded "Oficina" printer receives the output;
        // finishedDocuments lists what was printed on it.
        dv::RecordingPrinterScope printers({kPrinter});
        QVERIFY(dv::selectPrinter(kPrinter));
        printReceiptSheet(storedReceipt(12));
        const auto docs = printers.finishedDocuments();
        QCOMPARE(docs.size(), 1);
        QCOMPARE(docs.first().pages.size(), 1);
        const dv::RecordedPage& page = docs.first().pages.first();
        QCOMPARE(page.orientation, dv::Printer::Orientation::Portrait);

        // The same offsets apply to both copies; the company copy's texts sit 145 mm lower.
        for (double top : {0.0, 145.0}) {
            const QString at = QStringLiteral("copy at %1").arg(top);
            QCOMPARE(textsAt(page, top + 20), (QStringList{QStringLiteral(" R E C I B O      Nº"), "12"}));
            QCOMPARE(textsAt(page, top + 35), QStringList{QStringLiteral("14/12/2026")});
            QCOMPARE(textsAt(page, top + 55),
                     (QStringList{QStringLiteral("Recibí de D."), QStringLiteral("Dña. Lucía Peña")}));
            QCOMPARE(textsAt(page, top + 65),
                     (QStringList{QStringLiteral("La cantidad de "),
                                  QStringLiteral("MIL DOSCIENTOS CINCUENTA CON CINCUENTA EUROS")}));
            QCOMPARE(textsAt(page, top + 85), (QStringList{QStringLiteral("en concepto de "),
                                                           QStringLiteral("Reparación de portátil")}));
            QCOMPARE(textsAt(page, top + 100), (QStringList{QStringLiteral("SON"), QStringLiteral("€UROS"),
                                                            QStringLiteral("1.250,50")}));
            QCOMPARE(textsAt(page, top + 110), QStringList{QStringLiteral("Fdo.:")});
        }
        // The heading bold, the words regular, the amount bold ending at 62 mm
        // between "SON" and "€UROS".
        QList<const dv::RecordedText*> amounts, numbers, dates;
        // Collects the amount, number and date texts of both copies while checking that every text
        // uses Tahoma.
        for (const dv::RecordedText& t : page.texts) {
            if (t.text == QLatin1String("1.250,50")) amounts << &t;
            if (t.text == QLatin1String("12")) numbers << &t;
            if (t.text == QLatin1String("14/12/2026")) dates << &t;
            QCOMPARE(t.fontName, QStringLiteral("Tahoma"));
        }
        QCOMPARE(amounts.size(), 2);
        for (const dv::RecordedText* a : amounts) {
            // Each amount is right-aligned, ending at 62 mm, just left of "€UROS" at 67 mm.
            QVERIFY(qAbs(rightEdge(a) - 62) < 0.001);
            QVERIFY(a->bold);
            QCOMPARE(a->fontSize, 12.0);
        }
        // The number is right-aligned at 185 mm and not bold; dates.last() is the company copy's
        // date, also ending at 185 mm.
        QVERIFY(qAbs(rightEdge(numbers.first()) - 185) < 0.001 && !numbers.first()->bold);
        QVERIFY(qAbs(rightEdge(dates.last()) - 185) < 0.001);
        const dv::RecordedText* heading = page.findText(QStringLiteral(" R E C I B O      Nº"));
        QVERIFY(heading->bold && heading->x == 120.0);
        QCOMPARE(page.findText(QStringLiteral("SON"))->x, 17.0);
        QCOMPARE(page.findText(QStringLiteral("€UROS"))->x, 67.0);
        QVERIFY(!page.findText(QStringLiteral("Recibí de D."))->bold);

        // The copy labels, small, at the foot of each copy.
        const dv::RecordedText* customer = page.findText(QStringLiteral("Ejemplar para el Cliente"));
        const dv::RecordedText* company = page.findText(QStringLiteral("Ejemplar para la Empresa"));
        QVERIFY(customer && company);
        // 117 mm on the customer copy plus 145 mm gives 262 mm on the company copy.
        QCOMPARE(customer->x, 17.0);
        QCOMPARE(customer->y, 117.0);
        QCOMPARE(company->x, 17.0);
        QCOMPARE(company->y, 262.0);
        QCOMPARE(customer->fontSize, 7.0);
        QCOMPARE(company->fontSize, 7.0);

        // Frames and the grey bands behind the amounts, for both copies.
        QList<QRectF> frames, bands;
        // Filled boxes are the grey bands behind values and unfilled ones are frames; each copy's
        // frame runs from 10 to 200 mm across and spans 110 mm in height.
        for (const dv::RecordedBox& b : page.boxes) (b.filled ? bands : frames) << b.rect;
        QVERIFY(frames.contains(QRectF(QPointF(10, 10), QPointF(200, 120))));
        QVERIFY(frames.contains(QRectF(QPointF(10, 155), QPointF(200, 265))));
        QVERIFY(bands.contains(QRectF(QPointF(35, 100), QPointF(65, 105))));
        QVERIFY(bands.contains(QRectF(QPointF(35, 245), QPointF(65, 250))));
        // Six filled bands on the page, all grey 192.
        QCOMPARE(bands.size(), 6);
        for (const dv::RecordedBox& b : page.boxes)
            if (b.filled) QCOMPARE(b.color, QColor(192, 192, 192));
        // Eight lines drawn in total across the two copies.
        QCOMPARE(page.lines.size(), 8);
        // Without a logo nothing is drawn where it goes.
        QVERIFY(page.pictures.isEmpty());
    }

    // Empty words print " EUROS" alone; a missing amount prints nothing; the
    // logo goes above each copy and moves no text.
    void printsEmptyValuesAndTheLogo() {
        // Only a number and the customer "ANA" are stored: no date, no words and no amount.
        QVERIFY(storeReceipt(db(), {QStringLiteral("3"), {}, QStringLiteral("ANA"), {}, {}, {}}, std::nullopt)
                    .ok());
        QTemporaryDir dir;
        // A 40 × 20 pixel image saved as PNG in a temporary directory removed at the end of the
        // test.
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::blue);
        const QString logoFile = dir.filePath(QStringLiteral("logo.png"));
        QVERIFY(logo.save(logoFile));
        state().Logo = logoFile;
        dv::RecordingPrinterScope printers({kPrinter});
        QVERIFY(dv::selectPrinter(kPrinter));
        printReceiptSheet(storedReceipt(3));
        const dv::RecordedPage page = printers.finishedDocuments().first().pages.first();
        // With empty words the line still prints " EUROS" after the label.
        QCOMPARE(textsAt(page, 65),
                 (QStringList{QStringLiteral("La cantidad de "), QStringLiteral(" EUROS")}));
        QCOMPARE(textsAt(page, 100), (QStringList{QStringLiteral("SON"), QStringLiteral("€UROS")}));
        // No date was stored, so nothing is printed at the date's height.
        QVERIFY(textsAt(page, 35).isEmpty());
        QCOMPARE(page.pictures.size(), 2);
        // One picture per copy, at 12 mm in from the frame corner, with the second picture 145 mm
        // lower.
        QCOMPARE(page.pictures.at(0).rect, QRectF(12, 12, 80, 40));
        QCOMPARE(page.pictures.at(1).rect, QRectF(12, 157, 80, 40));
        // The heading stays at 20 mm with a logo, so the logo moves no text.
        QCOMPARE(page.findText(QStringLiteral(" R E C I B O      Nº"))->y, 20.0);
    }

    // From the main window's menu item: an empty list, a receipt typed in,
    // a refused save that keeps the editor open, the amount shown, and the
    // print through the print-settings window.
    void fromTheMenuToPaper() {
        // Both command sets are registered, so "MnuRecibos" opens the list and its print button
        // can open the print-settings window.
        registerPurchasesCommands();
        registerListingsCommands();
        QVERIFY(runCommand(QStringLiteral("MnuRecibos")));
        auto* list = dv::formIfExists<FrmPrincipalRecibos>();
        QVERIFY(list && list->isLoaded());
        QCOMPARE(list->ADO_Listado->recordCount(), 0);
        QVERIFY(list->TxtCodigo->text().isEmpty());

        // Nothing to delete, nothing to modify, and nothing to print.
        boxes().answer(dv::MsgResult::Ok, QStringLiteral("No hay nada que borrar"));
        // Delete on the empty list shows its message; modify opens no editor and shows nothing.
        dvtest::click(list, QStringLiteral("CmdPrincipal_4"));
        dvtest::click(list, QStringLiteral("CmdPrincipal_1"));
        QVERIFY(!dv::formIfExists<FrmRecibos>());
        {
            // The scope is closed before the later one, so this check sees only what Imprimelo_Ya
            // tried to print with no receipt.
            dv::RecordingPrinterScope printers({kPrinter});
            boxes().answer(dv::MsgResult::Ok, QStringLiteral("No hay ningún recibo que imprimir"));
            list->Imprimelo_Ya();
            QVERIFY(printers.documents().isEmpty());
        }

        dvtest::click(list, QStringLiteral("CmdPrincipal_0"));
        auto* editor = dv::formIfExists<FrmRecibos>();
        QVERIFY(editor && editor->isVisible());
        QVERIFY(!list->isEnabled());
        // A new receipt gets number 1 and today's date, and focus goes to the customer box.
        QCOMPARE(editor->TxtCampo[0]->text(), QStringLiteral("1"));
        QCOMPARE(editor->TxtCampo[1]->text(), dv::formatDate(QDate::currentDate()));
        QCOMPARE(editor->focusWidget(), editor->TxtCampo[2]);
        dvtest::typeText(editor->TxtCampo[2], QStringLiteral("Dña. Lucía Peña"));
        dvtest::typeInto(editor, QStringLiteral("TxtCampo_3"), QStringLiteral("MIL DOSCIENTOS CINCUENTA"));
        dvtest::typeInto(editor, QStringLiteral("TxtCampo_4"), QStringLiteral("Reparación"));
        dvtest::typeInto(editor, QStringLiteral("TxtCampo_5"), QStringLiteral("1250,5"));

        // An impossible date: said, the editor stays open, nothing stored.
        dvtest::typeInto(editor, QStringLiteral("TxtCampo_1"), QStringLiteral("29/02/2027"));
        boxes().answer(dv::MsgResult::Ok, QStringLiteral("29/02/2027"));
        dvtest::click(editor, QStringLiteral("CmdAceptar"));
        // The date message carries the receipts title.
        QCOMPARE(boxes().shown().last().title, QStringLiteral("Recibos"));
        QVERIFY(dv::formIfExists<FrmRecibos>() && editor->isVisible());
        QVERIFY(!list->isEnabled());
        QCOMPARE(purchasetest::count(QStringLiteral("SELECT COUNT(*) FROM T_RECIBOS")), 0);

        // "Hoy" puts today's date back, and the receipt is saved.
        dvtest::click(editor, QStringLiteral("Command1"));
        QCOMPARE(editor->TxtCampo[1]->text(), dv::formatDate(QDate::currentDate()));
        dvtest::typeInto(editor, QStringLiteral("TxtCampo_1"), QStringLiteral("14/12/2026"));
        dvtest::click(editor, QStringLiteral("CmdAceptar"));
        // Accepting closes the editor by deferred deletion, so posted deletes are flushed before
        // checking that the editor is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!dv::formIfExists<FrmRecibos>());
        QVERIFY(list->isEnabled());
        // The list re-queries and sits on the new receipt.
        QCOMPARE(list->ADO_Listado->recordCount(), 1);
        QCOMPARE(list->TxtCodigo->text(), QStringLiteral("1"));
        QCOMPARE(scalar(QStringLiteral("SELECT CANTNUM_REC FROM T_RECIBOS WHERE COD_REC = 1")).toDouble(),
                 1250.5);
        QCOMPARE(scalar(QStringLiteral("SELECT CLIENTE_REC FROM T_RECIBOS")).toString(),
                 QStringLiteral("Dña. Lucía Peña"));
        // The grid shows the amount and the date the Spanish way.
        const QAbstractItemModel* grid = list->DTA_1->model();
        // Column 5 is the amount and column 1 the date, as in storage order.
        QCOMPARE(grid->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Cantidad"));
        QCOMPARE(grid->index(0, 5).data().toString(), QStringLiteral("1.250,50"));
        QCOMPARE(grid->index(0, 1).data().toString(), QStringLiteral("14/12/2026"));

        // Opened again, the editor shows the amount grouped; cancel keeps it.
        dvtest::click(list, QStringLiteral("CmdPrincipal_1"));
        editor = dv::formIfExists<FrmRecibos>();
        QVERIFY(editor);
        QCOMPARE(editor->TxtCampo[5]->text(), QStringLiteral("1.250,50"));
        QCOMPARE(editor->TxtCampo[1]->text(), QStringLiteral("14/12/2026"));
        // The amount is changed and then cancelled, so nothing is written.
        dvtest::typeInto(editor, QStringLiteral("TxtCampo_5"), QStringLiteral("9"));
        dvtest::click(editor, QStringLiteral("CmdCancelar"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(list->isEnabled());
        QCOMPARE(scalar(QStringLiteral("SELECT CANTNUM_REC FROM T_RECIBOS")).toDouble(), 1250.5);

        // A second new receipt takes the next number.
        dvtest::click(list, QStringLiteral("CmdPrincipal_0"));
        // The next number follows the highest stored receipt, 1.
        QCOMPARE(dv::formIfExists<FrmRecibos>()->TxtCampo[0]->text(), QStringLiteral("2"));
        dvtest::click(dv::formIfExists<FrmRecibos>(), QStringLiteral("CmdCancelar"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // Print: the settings window for the receipts, the chosen printer,
        // one sheet whatever the copies typed.
        dv::RecordingPrinterScope printers({QStringLiteral("Almacen"), kPrinter});
        dvtest::click(list, QStringLiteral("CmdPrincipal_5"));
        auto* settings = dv::formIfExists<FrmConfigImpresionListados>();
        QVERIFY(settings && settings->isLoaded());
        // The settings window was called for receipts, as its static Llamado records.
        QCOMPARE(FrmConfigImpresionListados::Llamado, QStringLiteral("RECIBOS"));
        settings->CmbImpresora->setCurrentIndex(settings->CmbImpresora->findText(kPrinter));
        dvtest::typeInto(settings, QStringLiteral("TxtCopias"), QStringLiteral("3"));
        dvtest::click(settings, QStringLiteral("CmdImprimir"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!dv::formIfExists<FrmConfigImpresionListados>());
        // The typed copies reach the list's CopiasAImprimir, yet one document with a single page
        // is printed.
        QCOMPARE(list->CopiasAImprimir, qint16(3));
        const auto docs = printers.finishedDocuments();
        QCOMPARE(docs.size(), 1);
        QCOMPARE(docs.first().deviceName, kPrinter);
        QCOMPARE(docs.first().pages.size(), 1);
        QVERIFY(docs.first().findText(QStringLiteral("Ejemplar para la Empresa")));
        // 245 mm is the amount line of the company copy, 100 + 145.
        QCOMPARE(textsAt(docs.first().pages.first(), 245),
                 (QStringList{QStringLiteral("SON"), QStringLiteral("€UROS"), QStringLiteral("1.250,50")}));

        // The list closed before the print was given: said, nothing printed.
        dvtest::click(list, QStringLiteral("CmdPrincipal_5"));
        settings = dv::formIfExists<FrmConfigImpresionListados>();
        // The list closes while the settings window stays open, so the print that follows has no
        // list to print from.
        dvtest::click(list, QStringLiteral("CmdPrincipal_6"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settings->CmbImpresora->setCurrentIndex(settings->CmbImpresora->findText(kPrinter));
        boxes().answer(dv::MsgResult::Ok, QStringLiteral("La ventana de recibos se ha cerrado"));
        dvtest::click(settings, QStringLiteral("CmdImprimir"));
        // Still only the first document.
        QCOMPARE(printers.finishedDocuments().size(), 1);

        // A printer gone since the window was opened: said, nothing printed,
        // the window stays.
        QVERIFY(runCommand(QStringLiteral("MnuRecibos")));
        list = dv::formIfExists<FrmPrincipalRecibos>();
        // The reopened list is positioned on receipt 1.
        QCOMPARE(list->TxtCodigo->text(), QStringLiteral("1"));
        dvtest::click(list, QStringLiteral("CmdPrincipal_5"));
        settings = dv::formIfExists<FrmConfigImpresionListados>();
        settings->CmbImpresora->setCurrentIndex(settings->CmbImpresora->findText(kPrinter));
        {
            // While this narrower scope lives only "Almacen" exists, so the chosen "Oficina" is
            // missing when printing starts.
            dv::RecordingPrinterScope fewer({QStringLiteral("Almacen")});
            boxes().answer(dv::MsgResult::Ok, QStringLiteral("No se encuentra la impresora seleccionada"));
            dvtest::click(settings, QStringLiteral("CmdImprimir"));
            QCOMPARE(boxes().shown().last().icon, dv::MsgIcon::Critical);
            QVERIFY(fewer.documents().isEmpty());
        }
        // After the failed print the settings window stays open, and no document was added.
        QVERIFY(dv::formIfExists<FrmConfigImpresionListados>());
        QCOMPARE(printers.finishedDocuments().size(), 1);

        // Delete, answered Yes: the list is empty again.
        boxes().answer(dv::MsgResult::Yes, QStringLiteral("Deseas borrar el registro numero 1?"));
        dvtest::click(list, QStringLiteral("CmdPrincipal_4"));
        QCOMPARE(list->ADO_Listado->recordCount(), 0);
        DV_VERIFY_NO_UNEXPECTED(&boxes());
        unregisterCommand(kReceiptPrintSettings);
    }

    // One receipt as a real PDF: one A4 page, the two copies where the form
    // puts them.
    void receiptAsPdf() {
        // The test is skipped when pdftotext is missing, because the PDF is read back with that
        // tool.
        if (!dvtest::pdftotextAvailable()) QSKIP("pdftotext is not installed");
        QVERIFY(storeReceipt(db(), receipt("12"), std::nullopt).ok());
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("recibo.pdf"));
        // The PDF printer writes to file; answerPdfSaved queues the answer to the message shown
        // once the file is saved.
        dv::registerPdfPrinter(QStringLiteral("Recibos PDF"), file);
        QVERIFY(dv::selectPrinter(QStringLiteral("Recibos PDF")));
        dvtest::answerPdfSaved(boxes(), file);
        printReceiptSheet(storedReceipt(12));
        // The current printer and the PDF printer are dropped before reading, so nothing else
        // writes to the file.
        dv::setCurrentPrinter(nullptr);
        dv::removePdfPrinter(QStringLiteral("Recibos PDF"));
        const dvtest::PdfText pdf = dvtest::readPdfText(file);
        QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
        QCOMPARE(pdf.pageCount(), 1);
        // An A4 page is 210 × 297 mm; the sizes are compared in points within 2 pt.
        QVERIFY(qAbs(pdf.pageSizes.first().width() - dvtest::mmToPt(210)) < 2);
        QVERIFY(qAbs(pdf.pageSizes.first().height() - dvtest::mmToPt(297)) < 2);
        // Converts millimetres to points and allows 2 pt of slack for the positions pdftotext
        // reports.
        auto near = [](double pt, double mm) { return qAbs(pt - dvtest::mmToPt(mm)) < 2; };
        QList<const dvtest::PdfWord*> amounts, labels;
        for (const dvtest::PdfWord& w : pdf.words) {
            if (w.text == QLatin1String("1.250,50")) amounts << &w;
            if (w.text == QLatin1String("Ejemplar")) labels << &w;
        }
        QCOMPARE(amounts.size(), 2);
        QVERIFY(near(amounts.at(0)->xMax, 62) && near(amounts.at(1)->xMax, 62));
        // The two amounts are 145 mm apart, one on each copy.
        QVERIFY(near(amounts.at(1)->yMin - amounts.at(0)->yMin, 145));
        QCOMPARE(labels.size(), 2);
        QVERIFY(near(labels.at(0)->xMin, 17) && near(labels.at(1)->xMin, 17));
        // Each label's word box sits around its 117 mm or 262 mm baseline region, within a 5 mm
        // window.
        QVERIFY(labels.at(0)->yMin > dvtest::mmToPt(116) && labels.at(0)->yMax < dvtest::mmToPt(121));
        QVERIFY(labels.at(1)->yMin > dvtest::mmToPt(261) && labels.at(1)->yMax < dvtest::mmToPt(266));
        QVERIFY(pdf.find(QStringLiteral("Cliente")) && pdf.find(QStringLiteral("Empresa")));
        QVERIFY(pdf.find(QStringLiteral("Peña")));
    }
};

DV_TEST_CLASS(TestReceipts)
#include "tst_receipts.moc"
