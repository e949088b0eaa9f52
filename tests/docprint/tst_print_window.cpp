// The document print window as the user meets it: opened from the document
// list for its current document, a single number or a range, copies, the
// printer by name, its checks, and the list enabled again when it closes.
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "DocumentPrintFixtures.h"
#include "docprint/Barcode.h"
#include "docprint/FrmImprimirFacturas.h"
#include "docprint/Registration.h"
#include "platform/Form.h"
#include "platform/PrinterCatalog.h"
#include "platform/RecordingPrinter.h"
#include "salesdocs/FrmPrincipal.h"
#include "salesdocs/Registration.h"
#include "shell/Commands.h"
#include "shell/ProgramState.h"
#include "support/CompanyScope.h"
#include "support/FailingReads.h"
#include "support/TestMain.h"

using namespace dunvar;
using namespace dvtest;

namespace {

// The installed printers the recording scope offers in `init`; two of them match the default and
// ticket printer names set in state, and `printerPreselection` checks that each one appears in the
// combo.
const QStringList kPrinters = {QStringLiteral("Oficina A4"), QStringLiteral("PDF Facturas"),
                               QStringLiteral("TICKETS Caja 1")};

// Null once the window has been unloaded and deleted, which is why tests flush deferred deletes
// before checking for it.
FrmImprimirFacturas* printWindow() {
    return dv::formIfExists<FrmImprimirFacturas>();
}

// Returns the first of these titles found on the document, tried in this order, so the proforma
// test can tell which heading a job printed.
QString firstTitle(const dv::RecordedDocument& d) {
    for (const QString& t : {QStringLiteral("FACTURA"), QStringLiteral("PRESUPUESTO"),
                             QStringLiteral("FRA.PROFORMA"), QStringLiteral("ALBARÁN")})
        if (d.findText(t)) return t;
    // An empty string when none of the titles appears, so a comparison fails instead of matching
    // anything.
    return {};
}

// The number a job printed: the text ending at x 193 on the number's row.
QString printedNumber(const dv::RecordedDocument& d) {
    // Only the first page is searched; a missing text gives an empty string, so a comparison fails
    // cleanly instead of dereferencing null.
    const dv::RecordedText* t = textEndingAt(d.pages.at(0), 193, 26);
    return t ? t->text : QString();
}

}  // namespace

// Every test slot runs between `init` and `cleanup`, so each starts with a freshly opened company,
// freshly registered commands, new recording printers and the same four invoices.
class TestPrintWindow : public QObject {
    Q_OBJECT
private slots:
    // The company is opened first because the shop settings, the state fields and the inserted
    // documents below all apply to it.
    void init() {
        DV_OPEN_COMPANY(company_);
        configureShop();
        state().ImpresoraDefault = QStringLiteral("PDF Facturas");
        state().ImpresoraTickets = QStringLiteral("TICKETS Caja 1");
        state().USAR_IMPRESORA_TICKETS_EN_FACTURAS = QStringLiteral("0");
        state().AnoActual = QStringLiteral("T_2031");  // the year of the documents below
        registerDocumentListCommands();
        registerDocprintCommands();
        desk_ = std::make_unique<SmallScreenDesk>();
        printers_ = std::make_unique<dv::RecordingPrinterScope>(kPrinters);
        // The numbers leave gaps at 20310003 and 20310004 and end on 20320001, so a range prints
        // only stored documents and the list opens on 20320001; each invoice gets one line so it
        // has something to print.
        for (qint64 n : {20310001LL, 20310002LL, 20310005LL, 20320001LL}) {
            insertDocument(invoiceKind(), n, QStringLiteral("2031-03-07"));
            insertDocLine(invoiceKind(), n, {QString(), QStringLiteral("ARTICULO %1").arg(n), 1, 10});
        }
    }
    // Teardown is roughly the reverse of `init`: the window goes before the list that opened it.
    // `printers_.reset()` is harmless when the PDF test has already reset it.
    void cleanup() {
        if (auto* w = printWindow()) w->unloadForm();
        if (auto* l = dv::formIfExists<FrmPrincipal>()) l->unloadForm();
        desk_.reset();
        printers_.reset();
        unregisterCommand(kDocumentPrintWindow);
        DV_CLOSE_COMPANY(company_);
    }

    // "Imprimir Documento" opens the window on the list's current document
    // (single printing chosen) and disables the list until the window closes,
    // by its button or by its close box.
    void openedFromTheList() {
        // Button 6 of the list is the print button; it is clicked here by its object name, while
        // `openWindow` calls its handler directly.
        FrmPrincipal* list = openList(invoiceKind());
        QVERIFY(list->CmdPrincipal[6]->isEnabled());
        const QString current = list->TxtCodigo->text();
        QCOMPARE(current, QStringLiteral("20320001"));  // the list stands on its last document
        click(list, QStringLiteral("CmdPrincipal_6"));
        FrmImprimirFacturas* w = printWindow();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Preparar Impresiones"));
        QCOMPARE(w->TxtCodigo->text(), current);
        QVERIFY(w->Option1->isChecked() && !w->Option2->isChecked());
        QVERIFY(!w->ChkFacturaProforma->isVisible());
        QVERIFY(w->ChkFormato->isChecked() && w->ChkLogo->isChecked());
        QCOMPARE(w->TxtCopias->text(), QStringLiteral("1"));
        QCOMPARE(Tipo_Codigo, 39);
        QVERIFY(!list->isEnabled());
        // Typing into the range start switches the choice from a single number to a range by
        // itself.
        typeInto(w, QStringLiteral("TxtCodigoINI"), QStringLiteral("2031"));
        QVERIFY(w->Option2->isChecked() && !w->Option1->isChecked());
        click(w, QStringLiteral("CmdCerrar"));
        // The window is deleted later, so posted deletions are flushed before checking that it is
        // gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!printWindow());
        QVERIFY(list->isEnabled());
        // Closing without printing sends nothing to any printer.
        QVERIFY(printers_->documents().isEmpty());

        click(list, QStringLiteral("CmdPrincipal_6"));
        QVERIFY(!list->isEnabled());
        // Closing from the sub-window's close box must re-enable the list just as the Close button
        // does.
        printWindow()->subWindow()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(list->isEnabled());
    }

    // "Factura Proforma" only for budgets; the pro-forma title when ticked.
    void proformaFromTheBudgetList() {
        // This budget exists only in this test and has one line, so it can print.
        insertDocument(budgetKind(), 20310009, QStringLiteral("2031-03-07"));
        insertDocLine(budgetKind(), 20310009, {QString(), QStringLiteral("ARTICULO"), 1, 10});
        FrmImprimirFacturas* w = openWindow(budgetKind(), QStringLiteral("20310009"));
        QVERIFY(w->ChkFacturaProforma->isVisible());
        QVERIFY(!w->ChkFacturaProforma->isChecked());
        w->ChkFacturaProforma->setChecked(true);
        click(w, QStringLiteral("CmdImprimir"));
        // Exactly one job, and its heading is the pro-forma one rather than the budget heading.
        const auto docs = printers_->finishedDocuments();
        QCOMPARE(docs.size(), 1);
        QCOMPARE(firstTitle(docs[0]), QStringLiteral("FRA.PROFORMA"));
    }

    // The default printer is chosen by its exact name; in the ticket-roll
    // mode the ticket printer, for invoices only; a printer that is not
    // installed leaves the first.
    void printerPreselection_data() {
        // `table` picks the document kind by its header table, the ticket setting is the string
        // "0" or "1", and an empty `expected` means no printer name matched.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("ticketsForInvoices");
        QTest::addColumn<QString>("defaultPrinter");
        QTest::addColumn<QString>("expected");
        QTest::newRow("default") << "T_FactVentas"
                                 << "0"
                                 << "PDF Facturas"
                                 << "PDF Facturas";
        QTest::newRow("tickets, invoices") << "T_FactVentas"
                                           << "1"
                                           << "PDF Facturas"
                                           << "TICKETS Caja 1";
        QTest::newRow("tickets, budgets") << "T_PRESUPUESTOS"
                                          << "1"
                                          << "PDF Facturas"
                                          << "PDF Facturas";
        QTest::newRow("tickets, notes") << "T_ALBARANES"
                                        << "1"
                                        << "PDF Facturas"
                                        << "PDF Facturas";
        // Example: "Impresora vieja" is not in `kPrinters`, so the combo keeps item 0 selected.
        QTest::newRow("not installed") << "T_FactVentas"
                                       << "0"
                                       << "Impresora vieja"
                                       << "";
        // Only the letter case differs from an installed name, and it still does not match, so the
        // name lookup is case-sensitive.
        QTest::newRow("other case") << "T_FactVentas"
                                    << "0"
                                    << "pdf facturas"
                                    << "";
    }
    void printerPreselection() {
        QFETCH(QString, table);
        QFETCH(QString, ticketsForInvoices);
        QFETCH(QString, defaultPrinter);
        QFETCH(QString, expected);
        state().USAR_IMPRESORA_TICKETS_EN_FACTURAS = ticketsForInvoices;
        state().ImpresoraDefault = defaultPrinter;
        // An empty number is enough here, because only the printer combo is checked.
        FrmImprimirFacturas* w = openWindow(*kindForHeaderTable(table), QString());
        for (const QString& name : kPrinters) QVERIFY(w->CmbImpresora->findText(name) >= 0);
        // Empty: the first printer of the list stays chosen.
        QCOMPARE(w->CmbImpresora->currentText(),
                 expected.isEmpty() ? w->CmbImpresora->itemText(0) : expected);
    }

    // Copies: each its own job; 0 prints nothing and closes the window,
    // enabling the list.
    void copies() {
        // The list is fetched after `openWindow`, which opened it, so the same list can be checked
        // once the window closes.
        FrmImprimirFacturas* w = openWindow(invoiceKind(), QStringLiteral("20310002"));
        FrmPrincipal* list = dv::formIfExists<FrmPrincipal>();
        // Example: 3 copies gives three separate jobs, each on the default printer and each
        // carrying number 20310002 and its total.
        typeInto(w, QStringLiteral("TxtCopias"), QStringLiteral("3"));
        click(w, QStringLiteral("CmdImprimir"));
        const auto docs = printers_->finishedDocuments();
        QCOMPARE(docs.size(), 3);
        for (const dv::RecordedDocument& d : docs) {
            QCOMPARE(d.deviceName, QStringLiteral("PDF Facturas"));
            QCOMPARE(printedNumber(d), QStringLiteral("20310002"));
            QVERIFY(d.findText(QStringLiteral("TOTAL")));
        }
        // A successful print also closes the window, so after flushing deletions it is gone and
        // the list is enabled.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!printWindow());
        QVERIFY(list->isEnabled());

        // Copies set to 0 prints nothing but still closes the window and re-enables the list.
        w = openWindow(invoiceKind(), QStringLiteral("20310002"));
        typeInto(w, QStringLiteral("TxtCopias"), QStringLiteral("0"));
        click(w, QStringLiteral("CmdImprimir"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // `finishedDocuments` keeps the jobs from earlier in this test, so an unchanged count of 3
        // means the zero-copy run added none.
        QCOMPARE(printers_->finishedDocuments().size(), 3);
        QVERIFY(!printWindow());
        QVERIFY(list->isEnabled());
    }

    // A range prints the stored documents in it, ascending, and counts them
    // on the lower bar; one whose first number is above its last prints
    // nothing and closes.
    void rangeWithGaps() {
        // The range 20310001 to 20320001 spans 10001 numbers but holds only the four stored
        // invoices.
        FrmImprimirFacturas* w = openWindow(invoiceKind(), QString());
        typeInto(w, QStringLiteral("TxtCodigoINI"), QStringLiteral("20310001"));
        typeInto(w, QStringLiteral("TxtCodigoFIN"), QStringLiteral("20320001"));
        QProgressBar* total = w->BarraTotal;
        click(w, QStringLiteral("CmdImprimir"));
        // The bar's maximum is the count of stored documents found, 4, not the width of the number
        // range, and it ends full.
        QCOMPARE(total->maximum(), 4);
        QCOMPARE(total->value(), 4);
        QStringList numbers;
        for (const dv::RecordedDocument& d : printers_->finishedDocuments()) numbers << printedNumber(d);
        QCOMPARE(numbers, (QStringList{"20310001", "20310002", "20310005", "20320001"}));

        // A reversed range, with its start above its end, prints nothing and closes the window.
        w = openWindow(invoiceKind(), QString());
        typeInto(w, QStringLiteral("TxtCodigoINI"), QStringLiteral("20310005"));
        typeInto(w, QStringLiteral("TxtCodigoFIN"), QStringLiteral("20310001"));
        click(w, QStringLiteral("CmdImprimir"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Still the 4 jobs from the first run, so the reversed range added none.
        QCOMPARE(printers_->finishedDocuments().size(), 4);
        QVERIFY(!printWindow());
    }

    // A value that is not a number, an unknown document, a document without
    // lines and a printer that went away: a clear message and nothing
    // printed. The window stays open to be corrected, except after a
    // document without lines, when the run is over.
    void badValuesPrintNothing_data() {
        // `box` names the text box to fill; a name starting with "T_" is instead a table whose
        // reads fail, and "CmbImpresora" adds a printer name that is not installed. `staysOpen`
        // also decides whether the list stays disabled.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("staysOpen");
        QTest::newRow("copies not a number") << "TxtCopias"
                                             << "dos"
                                             << "número de copias" << true;
        QTest::newRow("copies empty") << "TxtCopias"
                                      << ""
                                      << "número de copias" << true;
        QTest::newRow("copies with decimals") << "TxtCopias"
                                              << "1,5"
                                              << "número de copias" << true;
        QTest::newRow("number empty") << "TxtCodigo"
                                      << ""
                                      << "código del documento" << true;
        QTest::newRow("number with letters") << "TxtCodigo"
                                             << "2031A"
                                             << "código del documento" << true;
        QTest::newRow("range end with letters") << "TxtCodigoFIN"
                                                << "fin"
                                                << "intervalo" << true;
        QTest::newRow("unknown document") << "TxtCodigo"
                                          << "20319999"
                                          << "No existe ningún documento" << true;
        // 20310003 is inserted by the test body without any lines.
        QTest::newRow("document without lines") << "TxtCodigo"
                                                << "20310003"
                                                << "No hay articulos que imprimir" << false;
        // A customer that cannot be read: the invoice is not printed without it.
        QTest::newRow("customers unreadable") << "T_Clientes"
                                              << "20310001"
                                              << "No se ha podido leer el documento 20310001" << false;
        // A name added to the combo that is not among the recording printers.
        QTest::newRow("printer gone") << "CmbImpresora"
                                      << "Impresora retirada"
                                      << "No se encuentra la impresora seleccionada" << true;
    }
    void badValuesPrintNothing() {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(bool, staysOpen);
        // Inserted for every row; only the "document without lines" row prints it, and the other
        // rows never reach it.
        insertDocument(invoiceKind(), 20310003, QStringLiteral("2031-03-07"));
        FrmImprimirFacturas* w = openWindow(invoiceKind(), QStringLiteral("20310001"));
        FrmPrincipal* list = dv::formIfExists<FrmPrincipal>();
        // A valid range start is typed first so that only the range end is invalid; typing the
        // start also switches to range mode.
        if (box == QLatin1String("TxtCodigoFIN"))
            typeInto(w, QStringLiteral("TxtCodigoINI"), QStringLiteral("20310001"));
        // Built only for table rows, so reads of that table fail only in those rows; it is
        // destroyed when the test returns.
        std::optional<dvtest::FailingReads> unreadable;
        if (box.startsWith(QLatin1String("T_"))) {
            unreadable.emplace(companyDb(), box);
            QVERIFY(unreadable->ok());
            typeInto(w, QStringLiteral("TxtCodigo"), text);
        } else if (box == QLatin1String("CmbImpresora")) {
            // The unknown name is made the current choice, as if an installed printer had been
            // removed after the window opened.
            w->CmbImpresora->addItem(text);
            w->CmbImpresora->setCurrentIndex(w->CmbImpresora->count() - 1);
        } else {
            typeInto(w, box, text);
        }
        // Ok is set as the answer for the box carrying `message`, and the click must then show
        // exactly one box with the "Impresiones" title and a critical icon.
        company_->boxes().answer(dv::MsgResult::Ok, message);
        click(w, QStringLiteral("CmdImprimir"));
        QCOMPARE(company_->boxes().shown().size(), 1);
        QCOMPARE(company_->boxes().shown()[0].title, QStringLiteral("Impresiones"));
        QCOMPARE(company_->boxes().shown()[0].icon, dv::MsgIcon::Critical);
        // No row may produce a job, even the ones where the window then closes.
        QVERIFY(printers_->finishedDocuments().isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The window's existence and the list's enabled state are always opposite: an open window
        // keeps the list disabled.
        QCOMPARE(printWindow() != nullptr, staysOpen);
        QCOMPARE(list->isEnabled(), !staysOpen);
    }

    // The whole way on the PDF printer: the file holds the document.
    void printsToTheChosenPdfPrinter() {
        // The temporary directory and the PDF inside it are removed when the test returns, so the
        // file is checked before then.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("doc.pdf"));
        // The recording printers are dropped so that a real PDF printer with the same name is the
        // one chosen; `cleanup` then resets an already empty pointer.
        printers_.reset();
        dv::registerPdfPrinter(QStringLiteral("PDF Facturas"), pdf);
        FrmImprimirFacturas* w = openWindow(invoiceKind(), QStringLiteral("20310005"));
        QCOMPARE(w->CmbImpresora->currentText(), QStringLiteral("PDF Facturas"));
        // The save-confirmation box is answered in advance so the print can run to the end.
        dvtest::answerPdfSaved(company_->boxes(), pdf);
        click(w, QStringLiteral("CmdImprimir"));
        // The current printer is cleared and the PDF printer removed before the file is checked. A
        // size above 1000 bytes is taken as proof that the document was written.
        dv::setCurrentPrinter(nullptr);
        dv::removePdfPrinter(QStringLiteral("PDF Facturas"));
        QVERIFY(QFileInfo(pdf).size() > 1000);
    }

private:
    // Runs the kind's menu command and returns the list form that the command opened.
    FrmPrincipal* openList(const DocumentKind& kind) {
        runCommand(kind.menuName);
        FrmPrincipal* list = dv::formIfExists<FrmPrincipal>();
        if (!list) QTest::qFail("no list", __FILE__, __LINE__);
        return list;
    }
    // The window as the list opens it, with `number` in its code box.
    FrmImprimirFacturas* openWindow(const DocumentKind& kind, const QString& number) {
        // Sets the list's code box and calls the print handler directly with index 6; an empty
        // `number` leaves the window's code box empty, which the range and preselection tests use.
        FrmPrincipal* list = openList(kind);
        list->TxtCodigo->setText(number);
        list->CmdPrincipal_Click(6);
        return printWindow();
    }

    // Opened by `DV_OPEN_COMPANY` in `init` and closed in `cleanup`; its `boxes()` pre-answer
    // message boxes and record the ones shown.
    std::unique_ptr<CompanyScope> company_;
    std::unique_ptr<SmallScreenDesk> desk_;
    // Records every job sent to the names in `kPrinters`; the PDF test resets it early.
    std::unique_ptr<dv::RecordingPrinterScope> printers_;
};

// A `Q_OBJECT` class declared in a .cpp file needs the moc output included after it, as the next
// line does.
DV_TEST_CLASS(TestPrintWindow)
#include "tst_print_window.moc"
