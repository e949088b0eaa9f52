/*
 * Tests the sales editor's hand-offs: assigning serial numbers to an invoice line through
 * FrmNSerie, building posting rows with salesPostingRows, and opening the FrmAgregarLibro journal
 * sheet from a document's totals. init opens a company with an emptied T_2026 year table and
 * invoice 20260012 for customer 4 with two lines, and cleanup unloads any open forms before
 * closing the company. Message and input boxes are answered through boxes() before the click that
 * raises them, so no dialog blocks a test. The FrmNSerie hand-off reads its line from
 * TxtUltimo_Art_Ins, which makeCurrent sets by finding a line id.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>

#include "SalesFixtures.h"
#include "journal/FrmAgregarLibro.h"
#include "journal/YearTables.h"
#include "platform/DataControl.h"
#include "platform/Database.h"
#include "platform/Spanish.h"
#include "salesdocs/FrmAgregar.h"
#include "salesdocs/FrmNSerie.h"
#include "salesdocs/SalesPosting.h"
#include "shell/Configuracion.h"
#include "shell/ProgramState.h"
#include "support/CompanyScope.h"
#include "support/FailingReads.h"
#include "support/Sql.h"
#include "support/TestMain.h"

using namespace dunvar;
using namespace salestest;

namespace {

// The invoice init inserts; postingRows uses the same number as the text "20260012".
const qint64 kInvoice = 20260012;

FrmAgregar* editor() {
    return dv::formIfExists<FrmAgregar>();
}

// Shows the form before openDocument loads it and returns null if loading fails, so callers can
// wrap it in QVERIFY; the editor stays open until cleanup.
FrmAgregar* openEditor(const DocumentKind& kind, qint64 number) {
    FrmAgregar* e = dv::form<FrmAgregar>();
    e->showForm();
    if (!e->openDocument(kind, number, kind.editorCaptionPrefix)) return nullptr;
    return e;
}

// Lines are matched by COD_ART equal to the document number plus NLINEA, giving the ID that
// makeCurrent finds.
qint64 lineId(const DocumentKind& kind, qint64 number, int nlinea) {
    return scalar(QStringLiteral("SELECT ID FROM %1 WHERE COD_ART = ? AND NLINEA = ?").arg(kind.lineTable),
                  {number, nlinea})
        .toLongLong();
}

// The user selects the line in the editor's line grid.
void makeCurrent(qint64 id) {
    QVERIFY(editor()->ADO_Facturas->find(QStringLiteral("ID"), id));
    QCOMPARE(editor()->TxtUltimo_Art_Ins->text(), QString::number(id));
}

// Reads column 0 of every record in the serial-number data control.
QStringList shownSerials() {
    QStringList out;
    for (int r = 0; r < editor()->ADO_NSerie->recordCount(); ++r)
        out << editor()->ADO_NSerie->valueAt(r, 0).toString();
    return out;
}

QStringList rowTexts(const QList<PostingRow>& rows) {
    QStringList out;
    for (const PostingRow& r : rows)
        out << (r.fecha.isEmpty() ? QString()
                                  : QStringList{r.cuenta, r.debe, r.haber}.join(QLatin1Char('|')));
    return out;
}

}  // namespace

class TestEditorHandOffs : public dvtest::CompanyTest {
    Q_OBJECT

private slots:
    void init() {
        DV_OPEN_COMPANY(company_);
        state().AnoActual = QStringLiteral("T_2026");
        state().ControlGarantia = QStringLiteral("1");
        state().CONTROL_STOCK = QStringLiteral("0");
        QVERIFY(Crear_Tabla_Ejercicio(state().AnoActual));
        // The demo company's own entries are not part of these cases.
        QVERIFY(dv::sqlExec(db(), QStringLiteral("DELETE FROM %1").arg(state().AnoActual)).ok);
        // Invoice 20260012 of customer 4 (equivalence surcharge): two lines.
        insertHeader(invoiceKind(), kInvoice, QStringLiteral("2026-03-09"), 4);
        insertLine(invoiceKind(), kInvoice, QStringLiteral("100001"), 1, 600, 21, 0, 5.2, 1);
        insertLine(invoiceKind(), kInvoice, QStringLiteral("100002"), 2, 120, 21, 15, 5.2, 2);
        QVERIFY(dv::sqlExec(db(), QStringLiteral(
                                      "UPDATE T_artfactVent SET CONCEPTO = 'PORTATIL 15' WHERE NLINEA = 1"))
                    .ok);
    }
    void cleanup() {
        // Forms opened from the editor are unloaded before the editor itself, and the company
        // closes last.
        if (auto* w = dv::formIfExists<FrmNSerie>()) w->unloadForm();
        if (auto* w = dv::formIfExists<FrmAgregarLibro>()) w->unloadForm();
        if (auto* e = editor()) {
            e->ValidoParaModificar = false;
            e->unloadForm();
        }
        DV_CLOSE_COMPANY(company_);
    }

    void otherDocumentsRefuseSerialNumbers_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("budget") << 1;
        QTest::newRow("delivery note") << 2;
    }
    void otherDocumentsRefuseSerialNumbers() {
        QFETCH(int, kind);
        const DocumentKind& k = kind == 1 ? budgetKind() : deliveryNoteKind();
        insertHeader(k, 20260001, QStringLiteral("2026-03-01"), 1);
        insertLine(k, 20260001, QStringLiteral("100001"), 1, 10);
        QVERIFY(openEditor(k, 20260001));
        makeCurrent(lineId(k, 20260001, 1));
        boxes().answer(dv::MsgResult::Ok,
                       QStringLiteral("Solo se pueden asignar numeros de serie en facturas"));
        // Command5 is the serial-number hand-off; for these kinds it warns with "Aviso" and an
        // exclamation icon and opens no register.
        dvtest::click(editor(), QStringLiteral("Command5"));
        QCOMPARE(boxes().shown().last().title, QStringLiteral("Aviso"));
        QCOMPARE(boxes().shown().last().icon, dv::MsgIcon::Exclamation);
        QVERIFY(!dv::formIfExists<FrmNSerie>());
    }

    void invoiceLineGetsAndShowsItsSerialNumbers() {
        QVERIFY(dv::sqlExec(db(), QStringLiteral("INSERT INTO T_NSerie (COD_NS, DESC_NS, FALTA_NS) VALUES "
                                                 "('SN-100', 'PORTATIL 15', '2026-01-02'), "
                                                 "('SN-200', 'PORTATIL 15', '2026-01-02')"))
                    .ok);
        QVERIFY(openEditor(invoiceKind(), kInvoice));
        QVERIFY(!editor()->DTA_NSerie->isHidden());
        const qint64 first = lineId(invoiceKind(), kInvoice, 1);
        const qint64 second = lineId(invoiceKind(), kInvoice, 2);
        makeCurrent(first);
        QVERIFY(shownSerials().isEmpty());
        // The pattern and description are the answers to the input boxes Command5 raises; of the
        // two serials only SN-200 starts with "SN-2", which gives the single record below.
        boxes().answerInput(QStringLiteral("SN-2%"), QStringLiteral("PORTATIL 15"));
        dvtest::click(editor(), QStringLiteral("Command5"));
        FrmNSerie* reg = dv::formIfExists<FrmNSerie>();
        QVERIFY(reg && reg->isVisible());
        QVERIFY(reg->CmdAsignar->isVisible());
        QCOMPARE(reg->dataControl()->recordCount(), 1);
        dvtest::click(reg, QStringLiteral("CmdAsignar"));
        // After the assignment the serial carries the invoice date as FBAJA_NS, the invoice number
        // as CPER_NS and the first line's id as IDPER_NS.
        const auto sold =
            dvtest::rows(db(), QStringLiteral("SELECT FBAJA_NS, CPER_NS, IDPER_NS FROM T_NSerie WHERE "
                                              "COD_NS = 'SN-200'"));
        QCOMPARE(sold.first().value(0).toString(), QStringLiteral("2026-03-09"));
        QCOMPARE(sold.first().value(1).toLongLong(), kInvoice);
        QCOMPARE(sold.first().value(2).toLongLong(), first);
        // The editor's grid shows it once the line is current again.
        makeCurrent(second);
        QVERIFY(shownSerials().isEmpty());
        makeCurrent(first);
        QCOMPARE(shownSerials(), QStringList{QStringLiteral("SN-200")});
    }

    void noCurrentLineHandsNothingOver() {
        QVERIFY(openEditor(invoiceKind(), kInvoice));
        editor()->TxtUltimo_Art_Ins->clear();
        dvtest::click(editor(), QStringLiteral("Command5"));
        QVERIFY(!dv::formIfExists<FrmNSerie>());
    }

    void withoutWarrantyControlTheGridStaysHiddenAndUnqueried() {
        state().ControlGarantia = QStringLiteral("0");
        QVERIFY(openEditor(invoiceKind(), kInvoice));
        QVERIFY(editor()->DTA_NSerie->isHidden());
        makeCurrent(lineId(invoiceKind(), kInvoice, 1));
        // An empty record source shows the grid was never given a query, not merely that it came
        // back empty.
        QVERIFY(editor()->ADO_NSerie->recordSource().isEmpty());
    }

    void postingRows_data() {
        QTest::addColumn<double>("base");
        QTest::addColumn<double>("iva");
        QTest::addColumn<double>("ret");
        QTest::addColumn<double>("req");
        QTest::addColumn<QStringList>("rows");
        // Five rows each time: customer debit, sales credit, VAT credit, withholding debit,
        // surcharge credit; a zero amount leaves its row empty and the customer gets base + VAT -
        // withholding + surcharge, so 1000 - 150 = 850.
        QTest::newRow("plain") << 1000.0 << 210.0 << 0.0 << 0.0
                               << QStringList{"430000001|1210|0", "700000000|0|1000", "477000000|0|210", "",
                                              ""};
        QTest::newRow("no VAT, withholding on the fourth row")
            << 1000.0 << 0.0 << 150.0 << 0.0
            << QStringList{"430000001|850|0", "700000000|0|1000", "", "473000000|150|0", ""};
        QTest::newRow("surcharge on a row of its own")
            << 1000.0 << 210.0 << 0.0 << 52.0
            << QStringList{"430000001|1262|0", "700000000|0|1000", "477000000|0|210", "", "477000000|0|52"};
        // Each amount is rounded to cents and shown with a decimal comma and no trailing zeros:
        // 10,01 + 2,1 + 0,52 = 12,63 on the customer row.
        QTest::newRow("cents, rounded then summed") << 10.005 << 2.10105 << 0.0 << 0.52026
                                                    << QStringList{"430000001|12,63|0", "700000000|0|10,01",
                                                                   "477000000|0|2,1", "", "477000000|0|0,52"};
    }
    void postingRows() {
        QFETCH(double, base);
        QFETCH(double, iva);
        QFETCH(double, ret);
        QFETCH(double, req);
        QFETCH(QStringList, rows);
        // The fifth field, the document total, is worked out here with the same formula the
        // customer row uses.
        DocumentTotals t{base, iva, ret, req, base + iva - ret + req};
        const auto out = salesPostingRows(QStringLiteral("20260012"), QStringLiteral("09/03/2026"),
                                          QStringLiteral("430000001"), t);
        QCOMPARE(rowTexts(out), rows);
        QCOMPARE(out.first().descripcion, QString::fromUtf8("Factura Ingr. Nº 20260012"));
    }

    // Lines that cannot be read give no entry of zeros to post.
    void postingHandOffOnUnreadableLinesOpensNoSheet() {
        QVERIFY(openEditor(invoiceKind(), kInvoice));
        // Makes reads of the invoice line table fail for as long as this object lives.
        dvtest::FailingReads failing(db(), invoiceKind().lineTable);
        QVERIFY(failing.ok());
        boxes().answer(dv::MsgResult::Ok, QStringLiteral("No se han podido leer los totales del documento"));
        dvtest::click(editor(), QStringLiteral("Command6"));
        // No pending answers means the queued message was shown before the hand-off stopped.
        QCOMPARE(boxes().pending(), 0);
        FrmAgregarLibro* sheet = dv::formIfExists<FrmAgregarLibro>();
        QVERIFY(!sheet || !sheet->isVisible());
        DV_VERIFY_NO_UNEXPECTED(&boxes());
    }

    void postingHandOffStoresABalancedEntry() {
        // An existing entry numbered 4 is there so the new entry must take number 5, the one
        // checked below.
        QVERIFY(
            dv::sqlExec(db(), QStringLiteral("INSERT INTO T_2026 (Asiento, Fecha, Cuenta, Descripcion, Debe, "
                                             "Haber) VALUES (4, '2026-01-01', '570000000', 'x', 1, 1)"))
                .ok);
        QVERIFY(openEditor(invoiceKind(), kInvoice));
        dvtest::click(editor(), QStringLiteral("Command6"));
        FrmAgregarLibro* sheet = dv::formIfExists<FrmAgregarLibro>();
        QVERIFY(sheet && sheet->isVisible());
        // 600 + 240 base; VAT 176,40; withholding 36; surcharge 43,68.
        QCOMPARE(sheet->TxtCuenta[0]->text(), QStringLiteral("430000004"));
        // 840 × 21% = 176,40 and 840 × 5,2% = 43,68, so the customer owes 840 + 176,40 - 36 +
        // 43,68 = 1024,08.
        QCOMPARE(sheet->TxtDebe[0]->text(), QStringLiteral("1024,08"));
        QCOMPARE(sheet->TxtHaber[1]->text(), QStringLiteral("840"));
        QCOMPARE(sheet->TxtDebe[3]->text(), QStringLiteral("36"));
        QCOMPARE(sheet->TxtHaber[4]->text(), QStringLiteral("43,68"));
        QCOMPARE(sheet->TxtFecha[4]->text(), QStringLiteral("09/03/2026"));
        // Only rows 0 to 4 are filled; row 5 stays blank.
        QVERIFY(sheet->TxtFecha[5]->text().isEmpty());
        boxes().answer(dv::MsgResult::Ok, QStringLiteral("Los datos se han agregado correctamente."));
        dvtest::click(sheet, QStringLiteral("CmdAceptar"));
        QCOMPARE(boxes().shown().last().title, QStringLiteral("Insercion Correcta"));
        const auto sums =
            dvtest::rows(db(), QStringLiteral("SELECT COUNT(*), ROUND(SUM(Debe), 2), ROUND(SUM(Haber), 2), "
                                              "MIN(Fecha) FROM T_2026 WHERE Asiento = 5"));
        // Debits 1024,08 + 36 and credits 840 + 176,40 + 43,68 both come to 1060,08, so the stored
        // entry balances across its five rows.
        QCOMPARE(sums.first().value(0).toInt(), 5);
        QCOMPARE(sums.first().value(1).toDouble(), 1060.08);
        QCOMPARE(sums.first().value(2).toDouble(), 1060.08);
        QCOMPARE(sums.first().value(3).toString(), QStringLiteral("2026-03-09"));
    }
};

DV_TEST_CLASS(TestEditorHandOffs)
#include "tst_handoffs.moc"
