// Stock that follows each document kind through sequences of entering,
// converting and deleting: budgets take nothing, delivery notes and invoices
// take their units, a conversion takes only what its sources had not taken,
// and deleting any document gives back exactly what its lines took.
#include <QTest>

#include "SalesFixtures.h"
#include "masterdata/Stock.h"
#include "platform/Database.h"
#include "salesdocs/DocumentCopies.h"
#include "salesdocs/DocumentLines.h"
#include "salesdocs/SalesDocuments.h"
#include "shell/ProgramState.h"
#include "support/CompanyScope.h"
#include "support/TestMain.h"

using namespace dunvar;
using namespace salestest;

namespace {

// Tests that drive the sales-document functions against one article and read its stock in
// T_Almacen after each step. The helpers enter, convert and remove wrap insertLine,
// convertDocuments and deleteDocument, and each passes the stock-control setting that state()
// holds at the moment of the call. Because of that, a test that changes CONTROL_STOCK changes what
// the following helper calls do to stock. Each slot runs between init, which opens the company and
// resets the stock, and cleanup, which closes it.
const QString kArticle = QStringLiteral("100001");

double stock() {
    return scalar(QStringLiteral("SELECT STK_ART FROM T_Almacen WHERE COD_ART = ?"), {kArticle}).toDouble();
}

// A new document of the kind with one line of `units` of the article and one
// free-text line, entered as the editor enters them.
qint64 enter(const DocumentKind& kind, double units) {
    // If numbering fails, valueOr(0) makes the header and lines go in under number 0.
    const qint64 number =
        nextDocumentNumber(db(), kind, state().fiscalYear(), QDate::currentDate()).valueOr(0);
    insertHeader(kind, number, QDate::currentDate().toString(Qt::ISODate));
    DocumentLine l;
    l.ref = kArticle;
    l.concepto = QStringLiteral("PORTATIL");
    l.unid = units;
    l.preunid = 100;
    l.iva = 21;
    const LineResult r = insertLine(db(), kind, number, l, state().stockControlOn());
    // Only the article line's failure is logged; the result of the free-text line below is
    // ignored.
    if (!r) qWarning("%s", qPrintable(r.message()));
    DocumentLine text;
    text.concepto = QStringLiteral("PORTES");
    text.unid = 1;
    insertLine(db(), kind, number, text, state().stockControlOn());
    return number;
}

qint64 convert(const DocumentKind& from, const DocumentKind& to, const QList<qint64>& sources) {
    const CopyResult r = convertDocuments(db(), from, to, sources, state().fiscalYear(), QDate::currentDate(),
                                          state().stockControlOn());
    // A failed conversion gives 0, which the tests treat as no document;
    // failedConversionTakesNothing compares against it.
    return r.ok() ? *r : 0;
}

bool remove(const DocumentKind& kind, qint64 number) {
    return deleteDocument(db(), kind, number, state().stockControlOn()).ok();
}

}  // namespace

class TestStockSequences : public dvtest::CompanyTest {
    Q_OBJECT

private slots:
    void init() {
        DV_OPEN_COMPANY(company_);
        // Stock control is switched on again before each test, because
        // withoutStockControlNothingIsTakenNorGivenBack leaves it in a different state.
        state().CONTROL_STOCK = QStringLiteral("1");
        // Every expected value below counts from 10 units, with no minimum to warn about.
        QVERIFY(
            dv::sqlExec(db(), "UPDATE T_Almacen SET STK_ART = 10, STKM_ART = 0 WHERE COD_ART = ?", {kArticle})
                .ok);
    }
    void cleanup() { DV_CLOSE_COMPANY(company_); }

    void eachKindTakesAndGivesBackItsOwn_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("whileStored");
        // The kind column is an index into documentKinds(). whileStored is the stock after
        // entering 3 units: a budget leaves 10, and the other kinds give 10 - 3 = 7.
        QTest::newRow("budget quotes only") << 1 << 10.0;
        QTest::newRow("invoice") << 0 << 7.0;
        QTest::newRow("delivery note") << 2 << 7.0;
    }
    void eachKindTakesAndGivesBackItsOwn() {
        QFETCH(int, kind);
        QFETCH(double, whileStored);
        const DocumentKind& k = documentKinds().at(kind);
        const qint64 n = enter(k, 3);
        QCOMPARE(stock(), whileStored);
        // Changing the line follows what it took, never more.
        const auto id =
            scalar(QStringLiteral("SELECT ID FROM %1 WHERE COD_ART = ? AND REF = ?").arg(k.lineTable),
                   {n, kArticle});
        // The article line is found by document number in COD_ART and article in REF, so the
        // free-text line is never the one changed.
        DocumentLine l;
        l.ref = kArticle;
        l.concepto = QStringLiteral("PORTATIL");
        l.unid = 5;
        // Going from 3 to 5 units takes only the difference of 2, so a stock-moving kind ends at 7
        // - 2 = 5, and a budget stays at 10.
        QVERIFY(updateLine(db(), k, id.toLongLong(), l, true).ok());
        QCOMPARE(stock(), k.movesStock() ? 5.0 : 10.0);
        QVERIFY(remove(k, n));
        QCOMPARE(stock(), 10.0);
    }

    void budgetIntoInvoiceTakesOnceAndGivesBackOnce() {
        const qint64 budget = enter(budgetKind(), 2);
        const qint64 other = enter(budgetKind(), 1);
        // The two budgets of 2 and 1 units become one invoice that takes 3 at once, leaving 7.
        const qint64 invoice = convert(budgetKind(), invoiceKind(), {budget, other});
        QVERIFY(invoice);
        QCOMPARE(stock(), 7.0);
        QVERIFY(remove(budgetKind(), budget));  // the budget took nothing
        QCOMPARE(stock(), 7.0);
        QVERIFY(remove(invoiceKind(), invoice));
        QCOMPARE(stock(), 10.0);
        QVERIFY(remove(budgetKind(), other));
        QCOMPARE(stock(), 10.0);
    }

    void deliveryNoteIntoInvoiceDoesNotTakeAgain() {
        const qint64 note = enter(deliveryNoteKind(), 3);
        QCOMPARE(stock(), 7.0);
        const qint64 invoice = convert(deliveryNoteKind(), invoiceKind(), {note});
        QVERIFY(invoice);
        QCOMPARE(stock(), 7.0);
        // The invoice gives back only what it took: nothing.
        QVERIFY(remove(invoiceKind(), invoice));
        QCOMPARE(stock(), 7.0);
        QVERIFY(remove(deliveryNoteKind(), note));
        QCOMPARE(stock(), 10.0);
    }

    void budgetThroughDeliveryNoteIntoInvoice() {
        const qint64 budget = enter(budgetKind(), 4);
        const qint64 note = convert(budgetKind(), deliveryNoteKind(), {budget});
        // The delivery note takes the 4 units that the budget never took, leaving 6.
        QCOMPARE(stock(), 6.0);
        const qint64 invoice = convert(deliveryNoteKind(), invoiceKind(), {note});
        // The invoice comes from a note that already took the units, so it takes nothing more.
        QCOMPARE(stock(), 6.0);
        // Deleted in any order, the stock comes back to where it started.
        QVERIFY(remove(deliveryNoteKind(), note));
        // Deleting the note gives back its 4 units even while the invoice still exists.
        QCOMPARE(stock(), 10.0);
        QVERIFY(remove(invoiceKind(), invoice));
        QVERIFY(remove(budgetKind(), budget));
        QCOMPARE(stock(), 10.0);
    }

    void withoutStockControlNothingIsTakenNorGivenBack() {
        state().CONTROL_STOCK = QStringLiteral("0");
        // With control off, neither the conversion nor the delivery note takes anything.
        const qint64 invoice = convert(budgetKind(), invoiceKind(), {enter(budgetKind(), 2)});
        const qint64 note = enter(deliveryNoteKind(), 3);
        QCOMPARE(stock(), 10.0);
        // Switched on later: lines that took nothing give nothing back.
        state().CONTROL_STOCK = QStringLiteral("1");
        QVERIFY(remove(invoiceKind(), invoice));
        QVERIFY(remove(deliveryNoteKind(), note));
        QCOMPARE(stock(), 10.0);
    }

    void failedConversionTakesNothing() {
        const qint64 budget = enter(budgetKind(), 2);
        // The trigger aborts any insert of this article into T_artfactVent, so convertDocuments
        // fails partway through.
        QVERIFY(
            dv::sqlExec(db(),
                        "CREATE TEMP TRIGGER refuse BEFORE INSERT ON T_artfactVent WHEN NEW.REF = '100001' "
                        "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END")
                .ok);
        QCOMPARE(convert(budgetKind(), invoiceKind(), {budget}), 0);
        QVERIFY(dv::sqlExec(db(), "DROP TRIGGER refuse").ok);
        // A stock of 10 after the failure shows that nothing taken during the failed conversion
        // was kept.
        QCOMPARE(stock(), 10.0);
    }

    void minimumWarningComesFromTheSharedRule() {
        // Taking 2 from 10 leaves 8, which equals this minimum, so atMinimum is expected.
        QVERIFY(dv::sqlExec(db(), "UPDATE T_Almacen SET STKM_ART = 8 WHERE COD_ART = ?", {kArticle}).ok);
        const auto moved = moveLineStock(db(), QString(), 0, kArticle.toLower(), 2);
        QVERIFY(moved.ok());
        QCOMPARE(moved->taken, 2.0);
        QVERIFY(moved->atMinimum);
        // An unknown article still succeeds, but it takes 0 units and raises no warning.
        const auto unknown = moveLineStock(db(), QString(), 0, QStringLiteral("NO-EXISTE"), 2);
        QVERIFY(unknown.ok());
        QCOMPARE(unknown->taken, 0.0);  // nothing to give back later
        QVERIFY(!unknown->atMinimum);
    }
};

DV_TEST_CLASS(TestStockSequences)

#include "tst_stock_sequences.moc"
