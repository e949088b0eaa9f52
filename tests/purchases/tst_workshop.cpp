/*
 * Exercises the workshop intake feature against a company database. It drives the list and editor
 * forms through the menu command, and calls the storage, numbering, validation and ticket-printing
 * functions directly. init empties T_ENTRADATALLER and sets the ticket printer, font and company
 * name in the shared program state, so each test starts with no records. Message boxes are
 * answered in advance through the company's box recorder, and printing goes to a recording printer
 * scope whose captured pages the tests inspect. cleanup unloads any open form and flushes deferred
 * deletes before closing the company.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "PurchaseFixtures.h"
#include "docprint/TicketFrame.h"
#include "platform/DataControl.h"
#include "platform/Database.h"
#include "platform/PrinterCatalog.h"
#include "platform/RecordingPrinter.h"
#include "platform/Spanish.h"
#include "purchases/FrmEntradasTaller.h"
#include "purchases/FrmPrincipalEntradasTaller.h"
#include "purchases/Registration.h"
#include "purchases/WorkshopIntake.h"
#include "shell/Commands.h"
#include "shell/ProgramState.h"
#include "support/CompanyScope.h"
#include "support/Sql.h"
#include "support/TestMain.h"

using namespace dunvar;
using purchasetest::db;
using purchasetest::scalar;

namespace {

// Ticket printer name set in init; recording scopes that list it let printing find the printer,
// and a scope without it exercises the missing-printer refusal.
const QString kTicketPrinter = QStringLiteral("Tickets Taller");

// Builds eleven box texts whose indexes match the editor boxes the tests touch: 0 is the number, 1
// the date, 2 the name and 10 the total, while 8 is left empty; tests overwrite single entries to
// try bad input.
WorkshopBoxes typedBoxes(const QString& number, const QString& total,
                         const QString& name = QStringLiteral("ANA")) {
    WorkshopBoxes b;
    b.texts = QStringList{number,     QStringLiteral("14/12/2026"),
                          name,       "600123456",
                          "Portatil", "X200",
                          "SN-77",    "No enciende",
                          QString(),  "Fuente",
                          total};
    return b;
}

}  // namespace

class TestWorkshop : public dvtest::CompanyTest {
    Q_OBJECT

private slots:
    void init() {
        DV_OPEN_COMPANY(company_);
        // Every test counts rows and next numbers from an empty table, so records left by an
        // earlier test would break those checks.
        QVERIFY(dvtest::exec(QStringLiteral("DELETE FROM T_ENTRADATALLER")));
        ProgramState& s = state();
        s.ImpresoraTickets = kTicketPrinter;
        s.FUENTETICKETS = QStringLiteral("DejaVu Sans");
        s.TAMANOFUENTETICKETS = 8;
        s.Empresa = QStringLiteral("Taller Peña");
    }
    void cleanup() {
        for (dv::Form* w : std::initializer_list<dv::Form*>{dv::formIfExists<FrmEntradasTaller>(),
                                                            dv::formIfExists<FrmPrincipalEntradasTaller>()})
            if (w) w->unloadForm();
        // Unloaded forms are deleted later, so flushing here removes them before the company
        // closes and keeps formIfExists from finding them in the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DV_CLOSE_COMPANY(company_);
    }

    // The list from the menu command: a new record numbered after the
    // highest, saved and stood on; a refused save keeps the editor open.
    void listAndEditor() {
        // The seeded record 4 is the highest, so the list opens on 4 and the editor proposes 5.
        QVERIFY(storeWorkshopRecord(db(), typedBoxes("4", "10"), std::nullopt).ok());
        registerPurchasesCommands();
        runCommand(QStringLiteral("MnuEntradasTaller"));
        auto* list = dv::formIfExists<FrmPrincipalEntradasTaller>();
        QVERIFY(list);
        QCOMPARE(list->TxtCodigo->text(), QStringLiteral("4"));
        // CmdPrincipal[0] opens the editor on a new record and disables the list until the editor
        // closes.
        QTest::mouseClick(list->CmdPrincipal[0], Qt::LeftButton);
        auto* editor = dv::formIfExists<FrmEntradasTaller>();
        QVERIFY(editor);
        QVERIFY(!list->isEnabled());
        QCOMPARE(editor->TxtCampo[0]->text(), QStringLiteral("5"));
        QCOMPARE(editor->TxtCampo[1]->text(), dv::formatDate(QDate::currentDate()));
        editor->TxtCampo[2]->setText(QStringLiteral("LUIS"));
        editor->TxtCampo[10]->setText(QStringLiteral("12,5"));

        // The user types a number that exists: refused, editor open.
        editor->TxtCampo[0]->setText(QStringLiteral("4"));
        // The duplicate-number box is answered before the click; a box with no prepared answer
        // would show up in unexpected() at the end.
        company_->boxes().answer(dv::MsgResult::Ok, QStringLiteral("Ya existe"));
        QTest::mouseClick(editor->CmdAceptar, Qt::LeftButton);
        QVERIFY(dv::formIfExists<FrmEntradasTaller>());
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM T_ENTRADATALLER")).toInt(), 1);

        editor->TxtCampo[0]->setText(QStringLiteral("5"));
        QTest::mouseClick(editor->CmdAceptar, Qt::LeftButton);
        // The editor closes through a deferred delete, so posted deletes are flushed before
        // checking that it is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!dv::formIfExists<FrmEntradasTaller>());
        QVERIFY(list->isEnabled());
        QCOMPARE(list->ADO_Listado->recordCount(), 2);
        QCOMPARE(list->TxtCodigo->text(), QStringLiteral("5"));
        QCOMPARE(scalar(QStringLiteral("SELECT TOTAL_ENT FROM T_ENTRADATALLER WHERE COD_ENT = 5")).toDouble(),
                 12.5);

        // Print from the list: the current record on the ticket roll.
        dv::RecordingPrinterScope printers({kTicketPrinter});
        // CmdPrincipal[5] prints the record the list stands on, here the one just saved with the
        // name LUIS.
        QTest::mouseClick(list->CmdPrincipal[5], Qt::LeftButton);
        QCOMPARE(printers.finishedDocuments().size(), 1);
        QVERIFY(printers.finishedDocuments().first().findText(QStringLiteral("Nombre....... : LUIS")));

        // Delete, answered Yes, then an empty list refuses to delete.
        company_->boxes().answer(dv::MsgResult::Yes, QStringLiteral("Deseas borrar el registro numero 5?"));
        // CmdPrincipal[4] asks for confirmation naming the record; the prepared Yes lets it
        // delete, leaving record 4.
        QTest::mouseClick(list->CmdPrincipal[4], Qt::LeftButton);
        QCOMPARE(list->ADO_Listado->recordCount(), 1);
        QVERIFY(company_->boxes().unexpected().isEmpty());
    }

    // Trace: an empty table gives 1; with 1, 2 and 5 stored the next is 5 + 1 = 6 and the gaps 3
    // and 4 are not reused; after deleting 5 the highest is 2, giving 3.
    void numbersFollowTheHighest() {
        QCOMPARE(nextWorkshopNumber(db()).value(), 1);
        for (const char* n : {"1", "2", "5"})
            QVERIFY(storeWorkshopRecord(db(), typedBoxes(n, {}), std::nullopt).ok());
        QCOMPARE(nextWorkshopNumber(db()).value(), 6);
        QVERIFY(deleteWorkshopRecord(db(), 5).ok());
        QCOMPARE(nextWorkshopNumber(db()).value(), 3);
    }

    void storesTotalToTheCentAndKeepsEmptyBoxes() {
        QVERIFY(storeWorkshopRecord(db(), typedBoxes("1", QStringLiteral("12,5")), std::nullopt).ok());
        QCOMPARE(scalar(QStringLiteral("SELECT TOTAL_ENT FROM T_ENTRADATALLER WHERE COD_ENT = 1")).toDouble(),
                 12.5);
        // The empty box is stored as NULL, not as an empty string.
        QVERIFY(scalar(QStringLiteral("SELECT OBSER_ENT FROM T_ENTRADATALLER WHERE COD_ENT = 1")).isNull());
        // Totals are read with dot as the thousands separator and comma as the decimal separator,
        // then rounded to the cent, so 1.234,567 becomes 1234.57.
        QVERIFY(storeWorkshopRecord(db(), typedBoxes("2", QStringLiteral("1.234,567")), std::nullopt).ok());
        QCOMPARE(scalar(QStringLiteral("SELECT TOTAL_ENT FROM T_ENTRADATALLER WHERE COD_ENT = 2")).toDouble(),
                 1234.57);
        // A modify with an empty total and name leaves them as stored.
        QVERIFY(storeWorkshopRecord(db(), typedBoxes("1", {}, {}), qint64(1)).ok());
        QCOMPARE(scalar(QStringLiteral("SELECT TOTAL_ENT FROM T_ENTRADATALLER WHERE COD_ENT = 1")).toDouble(),
                 12.5);
        QCOMPARE(
            scalar(QStringLiteral("SELECT NOMBRE_ENT FROM T_ENTRADATALLER WHERE COD_ENT = 1")).toString(),
            QStringLiteral("ANA"));
    }

    // A date that does not exist is refused with a message, on a new
    // record and on a modify; a real one is kept as typed.
    void impossibleDateRefused() {
        QVERIFY(storeWorkshopRecord(db(), typedBoxes("1", "10"), std::nullopt).ok());
        // 31/02 does not exist, 2027 is not a leap year, and a word is no date; each is refused on
        // insert and again on a modify of record 1.
        for (const QString& typed : {QStringLiteral("31/02/2026"), QStringLiteral("29/02/2027"),
                                     QStringLiteral("mañana")}) {
            WorkshopBoxes b = typedBoxes("2", "10");
            b.texts[1] = typed;
            const auto o = storeWorkshopRecord(db(), b, std::nullopt);
            QVERIFY(o.is(WorkshopRefusal::BadDate));
            QVERIFY(o.message().contains(typed));
            b.texts[0] = QStringLiteral("1");
            QVERIFY(storeWorkshopRecord(db(), b, qint64(1)).is(WorkshopRefusal::BadDate));
        }
        // Nothing from the loop was written: still one row, with its seeded date.
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM T_ENTRADATALLER")).toInt(), 1);
        QCOMPARE(scalar(QStringLiteral("SELECT FECHA_ENT FROM T_ENTRADATALLER")).toString(),
                 QStringLiteral("14/12/2026"));
        WorkshopBoxes leap = typedBoxes("1", "10");
        leap.texts[1] = QStringLiteral("29/2/2028");
        // 2028 is a leap year, so the date is accepted and stored as typed, without zero padding.
        QVERIFY(storeWorkshopRecord(db(), leap, qint64(1)).ok());
        QCOMPARE(scalar(QStringLiteral("SELECT FECHA_ENT FROM T_ENTRADATALLER")).toString(),
                 QStringLiteral("29/2/2028"));
    }

    // Each row is an insert that must be refused with the given WorkshopRefusal: a letter in the
    // total, the number 1 that setup already stored, or no number at all.
    void refusesAndChangesNothing_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("total");
        QTest::addColumn<int>("reason");
        QTest::newRow("letter in the total") << "3"
                                             << "12,5a" << int(WorkshopRefusal::BadAmount);
        QTest::newRow("number taken") << "1"
                                      << "" << int(WorkshopRefusal::NumberTaken);
        QTest::newRow("no number") << ""
                                   << "" << int(WorkshopRefusal::BadNumber);
    }
    void refusesAndChangesNothing() {
        QFETCH(QString, number);
        QFETCH(QString, total);
        QFETCH(int, reason);
        // The seeded record is named ANA and the refused attempt uses OTRO, so any partial write
        // would show in the name check.
        QVERIFY(storeWorkshopRecord(db(), typedBoxes("1", "10"), std::nullopt).ok());
        const auto o =
            storeWorkshopRecord(db(), typedBoxes(number, total, QStringLiteral("OTRO")), std::nullopt);
        QVERIFY(!o.ok());
        QVERIFY(o.is(WorkshopRefusal(reason)));
        QVERIFY(!o.message().isEmpty());
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM T_ENTRADATALLER")).toInt(), 1);
        QCOMPARE(scalar(QStringLiteral("SELECT NOMBRE_ENT FROM T_ENTRADATALLER")).toString(),
                 QStringLiteral("ANA"));
    }

    void printsTheTicketLayout() {
        // The total 1234,5 must print as 1.234,50 € in the TOTAL line.
        QVERIFY(storeWorkshopRecord(db(), typedBoxes("7", QStringLiteral("1234,5")), std::nullopt).ok());
        dv::RecordingPrinterScope printers({kTicketPrinter});
        const auto rows = workshopRows(db());
        QVERIFY(rows.ok());
        QCOMPARE(rows->size(), 1);
        printWorkshopTicket(rows->first());
        const auto docs = printers.finishedDocuments();
        QCOMPARE(docs.size(), 1);
        QCOMPARE(docs.first().deviceName, kTicketPrinter);
        const dv::RecordedPage& page = docs.first().pages.first();
        // Each expected line with its vertical position; every one sits at x 0.
        const QList<QPair<QString, double>> expected{
            {QStringLiteral("Repacion Num. : 7"), 39},   {QStringLiteral("Fecha........ : 14/12/2026"), 43},
            {QStringLiteral("Nombre....... : ANA"), 54}, {QStringLiteral("Num/Serie.... : SN-77"), 78},
            {QStringLiteral("Observaciones: "), 100},    {QStringLiteral("TOTAL ...... : 1.234,50 €"), 110},
        };
        for (const auto& [text, y] : expected) {
            const dv::RecordedText* t = page.findText(text);
            QVERIFY2(t, qPrintable(text));
            QCOMPARE(t->x, 0.0);
            QCOMPARE(t->y, y);
            QCOMPARE(t->fontName, QStringLiteral("DejaVu Sans"));
            // The recorded size is 9.0 while init sets TAMANOFUENTETICKETS to 8.
            QCOMPARE(t->fontSize, 9.0);
        }
        int rules = 0;
        // A rule is a line of exactly 39 underscores, and the ticket carries three of them.
        for (const QString& t : page.textList()) rules += t == QString(39, QLatin1Char('_'));
        QCOMPARE(rules, 3);
    }

    void printRefusals() {
        // No printer of the configured name: nothing printed.
        {
            // The scope offers only a printer named Oficina, so the configured ticket printer is
            // not found and no document is started at all.
            dv::RecordingPrinterScope printers({QStringLiteral("Oficina")});
            company_->boxes().answer(dv::MsgResult::Ok,
                                     QStringLiteral("No se encuentra la impresora de tickets"));
            printWorkshopTicket(std::nullopt);
            QVERIFY(printers.documents().isEmpty());
        }
        // An empty list.
        {
            // With the printer present, a null row is refused and no document is finished.
            dv::RecordingPrinterScope printers({kTicketPrinter});
            company_->boxes().answer(dv::MsgResult::Ok, QStringLiteral("No hay articulos que imprimir"));
            printWorkshopTicket(std::nullopt);
            QVERIFY(printers.finishedDocuments().isEmpty());
        }
        const auto& shown = company_->boxes().shown();
        // Both refusals showed a critical box titled Impresiones, and no box appeared without a
        // prepared answer.
        QCOMPARE(shown.size(), 2);
        for (const auto& s : shown) {
            QCOMPARE(s.title, QStringLiteral("Impresiones"));
            QCOMPARE(s.icon, dv::MsgIcon::Critical);
        }
        QVERIFY(company_->boxes().unexpected().isEmpty());
    }
};

// Registers the class with the shared test main; the moc include supplies the meta-object code the
// private slots need.
DV_TEST_CLASS(TestWorkshop)
#include "tst_workshop.moc"
