/*
 * Tests the sheet that prepares one entry for the book table, reached from the sales document
 * list, from direct hand-offs and with bad input. Each test fills the sheet's four boxes (date,
 * description, income, expense), writes with CmdACont_0 and checks the message box, that the sheet
 * closed and what bookRows() holds. Message boxes are answered in advance through boxes(), matched
 * by text, so every expected box must be queued before the click that raises it. Any sheet left
 * open by a test is closed in cleanup together with the list and book windows.
 */
#include <QPushButton>

#include "TaxbooksFixture.h"
#include "masterdata/BookEntryHandOff.h"
#include "platform/DataControl.h"
#include "platform/Spanish.h"
#include "salesdocs/DocumentKinds.h"
#include "salesdocs/FrmPrincipal.h"
#include "salesdocs/Registration.h"
#include "support/TestMain.h"
#include "taxbooks/FrmLibroGI.h"
#include "taxbooks/FrmPrepararLibroGI.h"

using namespace dunvar;
using namespace taxtest;

namespace {

// Returns null once the sheet has been closed and destroyed, which is how the tests see that a
// write closed it.
FrmPrepararLibroGI* sheet() {
    return dv::formIfExists<FrmPrepararLibroGI>();
}
// Reads box i of the sheet: 0 date, 1 description, 2 income, 3 expense, as the assertions below
// use them.
QString boxText(int i) {
    return sheet()->TxtCliente[i]->text();
}
// Flushing deferred deletes after the click destroys any form scheduled for deletion, so sheet()
// returns null straight away when the write closed it.
void write() {
    dvtest::click(sheet(), QStringLiteral("CmdACont_0"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
QString today() {
    return dv::formatDate(QDate::currentDate());
}

}  // namespace

class TestEntrySheet : public dvtest::CompanyTest {
    Q_OBJECT

    void expectStored() {
        // The answer is queued before writing because the confirmation box appears during the
        // click.
        boxes().answer(dv::MsgResult::Ok, QStringLiteral("Entrada introducida correctamente"));
        write();
        QCOMPARE(boxes().shown().last().title, QStringLiteral("Entrada Correcta"));
        QCOMPARE(boxes().shown().last().icon, dv::MsgIcon::Information);
        // A refused write leaves the sheet open instead; refusals() checks that case.
        QVERIFY(!sheet());  // closed after the write
    }

private slots:
    // Each test runs against a freshly started company and ends with it closed, so book rows never
    // carry over between tests.
    void init() { startCompany(company_); }
    void cleanup() {
        // Any of the three forms may be absent; only the ones still open need closing.
        for (dv::Form* f : std::initializer_list<dv::Form*>{dv::formIfExists<FrmPrepararLibroGI>(),
                                                            dv::formIfExists<FrmPrincipal>(),
                                                            dv::formIfExists<FrmLibroGI>()})
            closeWindow(f);
        DV_CLOSE_COMPANY(company_);
    }

    void fromTheSalesList() {
        // Makes the list's commands available so that its buttons open the sheet.
        registerSalesdocsCommands();
        // Invoice number built from the year, e.g. 2024 gives 2024 * 10000 + 1 = 20240001.
        const qint64 number = QDate::currentDate().year() * 10000LL + 1;
        // The current year is set as the working year so the list finds the invoice just inserted.
        state().AnoActual = QStringLiteral("T_%1").arg(QDate::currentDate().year());
        salesInvoice(number, dv::isoDate(QDate::currentDate()));
        // 1000 + 21 % VAT + 2,45 % surcharge = 1.234,50
        salesLine(QStringLiteral("T_artfactVent"), number, 1, 1000, 21, 2.45);
        const QString name =
            scalar(QStringLiteral("SELECT NOMBRE FROM T_Clientes WHERE COD_CLI = 1")).toString();
        openDocumentList(invoiceKind());
        auto* list = dv::formIfExists<FrmPrincipal>();
        QVERIFY(list);
        // Button 8 of the list hands the current invoice to the sheet.
        QVERIFY(list->CmdPrincipal[8]->isEnabled());
        dvtest::click(list, QStringLiteral("CmdPrincipal_8"));
        QVERIFY(sheet() && sheet()->isVisible());
        QCOMPARE(sheet()->caption(), QStringLiteral("Datos para Libro de Gastos e Ingresos"));
        QCOMPARE(boxText(0), today());
        // The description joins the invoice number and the customer name and is cut to 50
        // characters.
        QCOMPARE(boxText(1), (QStringLiteral("FACTURA Nº %1 - %2").arg(number).arg(name)).left(50));
        QCOMPARE(boxText(2), QStringLiteral("1.234,50"));
        // A sales invoice hands no expense, so the expense box reads 0.
        QCOMPARE(boxText(3), QStringLiteral("0"));
        expectStored();
        const auto rows = bookRows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().value(QStringLiteral("FECHA_ES")).toString(),
                 dv::isoDate(QDate::currentDate()));
        // The typed text 1.234,50 is stored as the number 1234.5.
        QCOMPARE(rows.first().value(QStringLiteral("INGRESO_ES")).toDouble(), 1234.5);
        QCOMPARE(rows.first().value(QStringLiteral("GASTO_ES")).toDouble(), 0.0);

        // The list's hidden search shows the book on that document's entries.
        boxes().answer(dv::MsgResult::Ok, QStringLiteral("TOTAL FACTURA: 1234,5"));
        // The queued message must match the invoice total text; the book window then shows only
        // the one entry written above.
        list->Command2->click();
        auto* book = dv::formIfExists<FrmLibroGI>();
        QVERIFY(book && book->isVisible());
        QCOMPARE(book->dataControl()->recordCount(), 1);
        QCOMPARE(boxes().shown().last().icon, dv::MsgIcon::None);
        DV_VERIFY_NO_UNEXPECTED(&boxes());
    }

    void fromThePointOfSaleAndThePurchaseList() {
        // What the shop point of sale writes: ticket total as income.
        QVERIFY(handToBookEntrySheet(QStringLiteral("TICKET Nº 12 - CAFE CON LECHE"), QStringLiteral("3,50"),
                                     QStringLiteral("0")));
        // A hand-off with no date always fills the date box with today.
        QCOMPARE(boxText(0), today());
        expectStored();
        // What the purchase list writes: the total, unformatted, as expense.
        QVERIFY(handToBookEntrySheet(QStringLiteral("FACTURA Nº A-77 - Suministros Norte"),
                                     QStringLiteral("0"), QStringLiteral("1234,5")));
        // The amounts are copied as handed, with no reformatting: 1234,5 stays 1234,5.
        QCOMPARE(boxText(2), QStringLiteral("0"));
        QCOMPARE(boxText(3), QStringLiteral("1234,5"));
        expectStored();
        // A purchase list with no current row hands only the date and its
        // fixed box; a freshly loaded sheet keeps the others empty.
        QVERIFY(handToBookEntrySheet(std::nullopt, QStringLiteral("0"), std::nullopt));
        // Nothing is written for this third hand-off, so only the two earlier entries are in the
        // book; cleanup closes this sheet.
        QCOMPARE(boxText(1), QString());
        QCOMPARE(boxText(3), QString());
        const auto rows = bookRows();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).value(QStringLiteral("DESC_ES")).toString(),
                 QStringLiteral("TICKET Nº 12 - CAFE CON LECHE"));
        QCOMPARE(rows.at(0).value(QStringLiteral("INGRESO_ES")).toDouble(), 3.5);
        QCOMPARE(rows.at(1).value(QStringLiteral("INGRESO_ES")).toDouble(), 0.0);
        QCOMPARE(rows.at(1).value(QStringLiteral("GASTO_ES")).toDouble(), 1234.5);
        DV_VERIFY_NO_UNEXPECTED(&boxes());
    }

    // Each row names the box to overwrite, the bad value, and the text and title of the refusal
    // box that must appear.
    void refusals_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::newRow("empty expense") << 3 << ""
                                       << "Introduce todos los datos"
                                       << "Faltan Datos";
        QTest::newRow("empty date") << 0 << ""
                                    << "Introduce todos los datos"
                                    << "Faltan Datos";
        // February has no 31st, so the date is refused even though its format is right.
        QTest::newRow("impossible date") << 0 << "31/02/2024"
                                         << "no es una fecha válida"
                                         << "Error en entrada de datos";
        QTest::newRow("letters in income") << 2 << "doce"
                                           << "no es un número válido"
                                           << "Error en entrada de datos";
    }
    void refusals() {
        QFETCH(int, box);
        QFETCH(QString, value);
        QFETCH(QString, message);
        QFETCH(QString, title);
        // Starts from a sheet that would be stored as handed, so only the overwritten box causes
        // the refusal.
        QVERIFY(handToBookEntrySheet(QStringLiteral("FACTURA Nº 7 - Ana"), QStringLiteral("1.234,50"),
                                     QStringLiteral("0")));
        dvtest::typeInto(sheet(), QStringLiteral("TxtCliente_%1").arg(box), value);
        boxes().answer(dv::MsgResult::Ok, message);
        write();
        QCOMPARE(boxes().shown().last().title, title);
        QVERIFY(sheet() && sheet()->isVisible());  // still open, with the user's texts
        // A refused write keeps what the user typed, so the user can correct it and write again.
        QCOMPARE(boxText(box), value);
        QVERIFY(bookRows().isEmpty());
        DV_VERIFY_NO_UNEXPECTED(&boxes());
    }

    void typedAmountsLongTextsAndClosing() {
        // The handed description is longer than 50 characters and is cut to 50.
        QVERIFY(handToBookEntrySheet(
            QStringLiteral("FACTURA Nº 20240001 - Comercial de Electrodomésticos del Norte"),
            QStringLiteral("1.234.567,89"), QStringLiteral("0")));
        QCOMPARE(boxText(1).size(), 50);
        QCOMPARE(boxText(2), QStringLiteral("1.234.567,89"));  // never cut short
        // A typed decimal point is shown as a comma: 12.5 becomes 12,5.
        dvtest::typeInto(sheet(), QStringLiteral("TxtCliente_3"), QStringLiteral("12.5"));
        QCOMPARE(boxText(3), QStringLiteral("12,5"));
        // Closing writes nothing.
        dvtest::click(sheet(), QStringLiteral("CmdACont_1"));
        // CmdACont_1 closes the sheet; flushing deferred deletes lets sheet() report it gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!sheet());
        QVERIFY(bookRows().isEmpty());
        // The next hand-off loads a fresh sheet; the stored amount is whole.
        QVERIFY(handToBookEntrySheet(QStringLiteral("Grande"), QStringLiteral("1.234.567,89"),
                                     QStringLiteral("0")));
        // The amount keeps all its digits: 1.234.567,89 is stored as 1234567.89, not rounded.
        expectStored();
        QCOMPARE(bookRows().first().value(QStringLiteral("INGRESO_ES")).toDouble(), 1234567.89);
        DV_VERIFY_NO_UNEXPECTED(&boxes());
    }
};

DV_TEST_CLASS(TestEntrySheet)
#include "tst_entrysheet.moc"
