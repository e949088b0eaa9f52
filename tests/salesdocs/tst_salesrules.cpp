/*
 * Checks the sales-document rules against a test company: which tables map to which document kind,
 * how the next document number is chosen, how totals and the list query add up and format amounts,
 * how list filters match, and how deleting or renumbering a document handles stock, lines and sold
 * serial numbers. Each slot seeds headers and lines through the sales fixtures, calls one rule and
 * compares the result. The data-driven slots pair a _data table with a slot that fetches one row,
 * seeds it and checks it. init opens the company before every slot and cleanup closes it after.
 */
#include <QTest>

#include "SalesFixtures.h"
#include "platform/Database.h"
#include "platform/Spanish.h"
#include "salesdocs/SalesDocuments.h"
#include "shell/ProgramState.h"
#include "support/CompanyScope.h"
#include "support/FailingReads.h"
#include "support/Fixtures.h"
#include "support/Sql.h"
#include "support/TestMain.h"

using namespace dunvar;
using namespace salestest;

namespace {
// Runs the kind's list query for the filter and returns column 0 of each row as text, in the order
// the query returns them. A failed query gives a single "ERROR " entry with the cause, so a
// comparison against the expected list fails and shows why, instead of passing on an empty list.
QStringList listNumbers(const DocumentKind& kind, ListFilter filter, const QString& value) {
    const BoundQuery q = listQuery(kind, filter, value);
    const auto rows = dv::sqlRecords(db(), q.sql, q.params);
    if (!rows) return {QStringLiteral("ERROR ") + dv::cause(rows.outcome())};
    QStringList out;
    for (const auto& r : *rows) out << r.value(0).toString();
    return out;
}
}  // namespace

// Every slot runs on the company that init opens; QTest calls cleanup after each slot even when
// the slot fails, so the company is closed every time.
class TestSalesRules : public dvtest::CompanyTest {
    Q_OBJECT

private slots:
    void init() { DV_OPEN_COMPANY(company_); }
    void cleanup() { DV_CLOSE_COMPANY(company_); }

    void kinds() {
        // The header-table lookup ignores case: the upper-case spelling still finds the invoice
        // kind, while editorTitleFor below treats that same spelling as unknown.
        QCOMPARE(kindForHeaderTable(QStringLiteral("T_FACTVENTAS")), &invoiceKind());
        QCOMPARE(kindForHeaderTable(QStringLiteral("T_Presupuestos")), &budgetKind());
        // A table that is not a sales header gives no kind.
        QVERIFY(!kindForHeaderTable(QStringLiteral("T_Clientes")));
        // A header table and a line table that belong to different kinds give no kind, so both
        // tables must come from the same kind.
        QVERIFY(!kindForTables(QStringLiteral("T_FactVentas"), QStringLiteral("T_ARTALBARANES")));
        QCOMPARE(editorTitleFor(QStringLiteral("T_FactVentas")), QStringLiteral("FACTURA Nr...."));
        QCOMPARE(editorTitleFor(QStringLiteral("T_PRESUPUESTOS")), QStringLiteral("PRESUPUESTO Nr."));
        // Only the exact spelling is recognised; anything else is titled as a delivery note.
        QCOMPARE(editorTitleFor(QStringLiteral("T_FACTVENTAS")), QStringLiteral("ALBARAN Nr...."));
    }

    // Stored documents as "number:date" pairs, the fiscal year, today, and the expected number.
    void numbering_data() {
        // Numbers are the year times 10000 plus a sequence, so 20240003 is the third number of
        // 2024.
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<qint64>("expected");
        // No stored numbers: the first number of today's year, 2024 * 10000 + 1.
        QTest::newRow("empty year, today's year")
            << QStringList{} << "2024" << QDate(2024, 5, 2) << qint64(20240001);
        // The 2023 document does not count for fiscal year 2024, so the year is empty and the
        // number is the first of today's calendar year, 20250001.
        QTest::newRow("empty year, later calendar year")
            << QStringList{"20230007:2023-12-30"} << "2024" << QDate(2025, 1, 3) << qint64(20250001);
        // The highest number of the year is taken, not the last one stored: 20240003 + 1.
        QTest::newRow("highest plus one")
            << QStringList{"20240001:2024-01-10", "20240003:2024-02-01", "20240002:2024-03-01"} << "2024"
            << QDate(2024, 6, 1) << qint64(20240004);
        // 20230099 is dated 2023 and is ignored, so the result is 20240005 + 1.
        QTest::newRow("other years do not count") << QStringList{"20240005:2024-01-10", "20230099:2023-05-05"}
                                                  << "2024" << QDate(2024, 6, 1) << qint64(20240006);
        // The sequence is not capped at 9999: 20249999 + 1 gives 20250000.
        QTest::newRow("9999 runs into the next year")
            << QStringList{"20249999:2024-12-30"} << "2024" << QDate(2024, 12, 31) << qint64(20250000);
        // The document is dated 2024, so it counts for fiscal year 2024 even though its number
        // starts with 2023; the next number follows it, 20230011.
        QTest::newRow("sequence kept when the year part differs")
            << QStringList{"20230010:2024-01-02"} << "2024" << QDate(2024, 1, 5) << qint64(20230011);
        // Fiscal year 2024 has no documents, so the first of 2025 would be 20250001, which is
        // already stored; the result moves past the stored 2025 numbers to 20250003.
        QTest::newRow("no duplicate: last year while this year has numbers")
            << QStringList{"20250001:2025-01-02", "20250002:2025-01-03"} << "2024" << QDate(2025, 1, 5)
            << qint64(20250003);
        // 20249999 + 1 = 20250000 and 20250001 are both stored, so the first free number after
        // them, 20250002, is given.
        QTest::newRow("no duplicate: sequence of the year after")
            << QStringList{"20249999:2024-12-30", "20250000:2025-01-01", "20250001:2025-01-02"} << "2024"
            << QDate(2025, 1, 5) << qint64(20250002);
        // A fiscal year that is not a number still yields highest plus one, 20240001 + 1.
        QTest::newRow("fiscal year that is not a year")
            << QStringList{"20240001:2024-01-10"} << "T_ABCD" << QDate(2024, 3, 1) << qint64(20240002);
    }
    void numbering() {
        QFETCH(QStringList, stored);
        QFETCH(QString, year);
        QFETCH(QDate, today);
        QFETCH(qint64, expected);
        // Each "number:date" pair is split at the first colon; section(':', 1) keeps everything
        // after it, which is the ISO date.
        for (const QString& s : stored)
            insertHeader(invoiceKind(), s.section(':', 0, 0).toLongLong(), s.section(':', 1));
        // A failed read becomes 0, which never equals an expected number.
        const qint64 n = nextDocumentNumber(db(), invoiceKind(), year, today).valueOr(0);
        QCOMPARE(n, expected);
        // The number given must not be stored yet; valueOr(true) turns a failed check into a test
        // failure.
        QVERIFY(!documentStored(db(), invoiceKind(), n).valueOr(true));
    }

    // Numbers that cannot be read give no number (the first of the year would
    // be one in use) and a new header that cannot be checked is not written.
    void unreadableNumbersGiveNoNumber() {
        // The only stored invoice; it must still be there, unchanged, once reads work again.
        insertHeader(invoiceKind(), 20240001, "2024-01-10");
        {
            // Reads of T_FactVentas fail until this object leaves the block; ok() confirms the
            // failure was installed.
            dvtest::FailingReads failing(db(), QStringLiteral("T_FactVentas"));
            QVERIFY(failing.ok());
            QVERIFY(!nextDocumentNumber(db(), invoiceKind(), "2024", QDate(2024, 3, 1)).ok());
            QVERIFY(!documentStored(db(), invoiceKind(), 20240001).ok());
            const DocumentHeader h{20240002, "2024-03-05", 3, "Venta", "Tarjeta", "obs"};
            // A new header (last argument true) whose number cannot be checked must be refused
            // with a read error, not reported as a number in use.
            const dv::Outcome r = storeDocumentHeader(db(), invoiceKind(), h, 20240002, true);
            QVERIFY(!r.ok());
            QVERIFY(!r.is(StoreRefusal::NumberInUse));
            QVERIFY2(r.message().contains(QStringLiteral("No se ha podido leer")), qPrintable(r.message()));
        }
        // Reads work again here: the table still holds just the original row with its original
        // date, so nothing was written.
        QCOMPARE(count("SELECT COUNT(*) FROM T_FactVentas"), 1);
        QCOMPARE(scalar("SELECT FECHA FROM T_FactVentas").toString(), QString("2024-01-10"));
    }

    // The next number is always the highest stored plus one, so deleting the top document frees
    // its number again.
    void deletedTopNumberIsGivenAgain() {
        insertHeader(budgetKind(), 20240001, "2024-01-01");
        insertHeader(budgetKind(), 20240002, "2024-01-02");
        insertLine(budgetKind(), 20240002, "", 1, 10);
        // With 20240001 and 20240002 stored, the next number is 20240003.
        QCOMPARE(nextDocumentNumber(db(), budgetKind(), "2024", QDate(2024, 2, 1)).valueOr(0),
                 qint64(20240003));
        QVERIFY(deleteDocument(db(), budgetKind(), 20240002, true).ok());
        // After 20240002 and its line are deleted, 20240001 is the highest, so 20240002 is given
        // again.
        QCOMPARE(nextDocumentNumber(db(), budgetKind(), "2024", QDate(2024, 2, 1)).valueOr(0),
                 qint64(20240002));
        // The kinds keep separate sequences.
        QCOMPARE(nextDocumentNumber(db(), invoiceKind(), "2024", QDate(2024, 2, 1)).valueOr(0),
                 qint64(20240001));
    }

    void totalsOfTheExampleLine() {
        insertHeader(invoiceKind(), 20240001, "2024-03-01");
        // One line that yields base 100, IVA 21, retención 15 and recargo 5.2.
        insertLine(invoiceKind(), 20240001, "", 1, 100, 21, 15, 5.2);
        const auto t = documentTotals(db(), invoiceKind(), 20240001);
        QVERIFY(t && t->hasLines());
        QVERIFY(dv::sameAmount(t->base.toDouble(), 100));
        QVERIFY(dv::sameAmount(t->iva.toDouble(), 21));
        QVERIFY(dv::sameAmount(t->retencion.toDouble(), 15));
        QVERIFY(dv::sameAmount(t->recargo.toDouble(), 5.2));
        // The total adds IVA and recargo and subtracts the retención: 100 + 21 - 15 + 5.2 = 111.2.
        QVERIFY(dv::sameAmount(t->total.toDouble(), 111.2));
        // The list shows the same five sums in its own format.
        const BoundQuery q = listQuery(invoiceKind(), ListFilter::FiscalYear, "2024");
        const auto rows = dvtest::rows(db(), q.sql, q.params);
        QCOMPARE(rows.size(), 1);
        QStringList shown;
        // List columns 5 to 9 hold base, IVA, retención, recargo and total in that order;
        // listAmountText writes them with a comma decimal separator and two decimals.
        for (int c = 5; c < 10; ++c) shown << listAmountText(rows.first().value(c));
        QCOMPARE(shown, (QStringList{"100,00", "21,00", "15,00", "5,20", "111,20"}));
        // Columns 2 and 3 show the customer's name and NIF, column 4 the header text stored with
        // it.
        QCOMPARE(rows.first().value(2).toString(), QStringLiteral("García López, María"));
        QCOMPARE(rows.first().value(3).toString(), QStringLiteral("50712348Q"));
        QCOMPARE(rows.first().value(4).toString(), QStringLiteral("Venta"));
    }

    void totalsWithMixedRates() {
        insertHeader(deliveryNoteKind(), 20240001, "2024-03-01");
        // Three lines at different rates: 2 × 1000 at 21 gives 2000 and 420, 3 × 10 at 10 gives 30
        // and 3, 1 × 5.5 at 4 gives 5.5 and 0.22.
        insertLine(deliveryNoteKind(), 20240001, "", 2, 1000, 21, 0, 0, 1);
        insertLine(deliveryNoteKind(), 20240001, "", 3, 10, 10, 0, 0, 2);
        insertLine(deliveryNoteKind(), 20240001, "", 1, 5.5, 4, 0, 0, 3);
        const auto t = documentTotals(db(), deliveryNoteKind(), 20240001);
        QVERIFY(t);
        // The base adds up to 2000 + 30 + 5.5 = 2035.5, and the IVA to 423.22; the total is their
        // sum, 2458.72.
        QVERIFY(dv::sameAmount(t->base.toDouble(), 2035.5));
        QVERIFY(dv::sameAmount(t->iva.toDouble(), 420 + 3 + 0.22));
        QVERIFY(dv::sameAmount(t->total.toDouble(), 2035.5 + 423.22));
        const BoundQuery q = listQuery(deliveryNoteKind(), ListFilter::FiscalYear, "2024");
        const auto rows = dvtest::rows(db(), q.sql, q.params);
        // Thousands are separated with a dot: 2035.5 is shown as "2.035,50".
        QCOMPARE(listAmountText(rows.first().value(5)), QStringLiteral("2.035,50"));
        QCOMPARE(listAmountText(rows.first().value(6)), QStringLiteral("423,22"));
        QCOMPARE(listAmountText(rows.first().value(9)), QStringLiteral("2.458,72"));
    }

    // A header without lines still lists, but every sum is null rather than zero, so the list
    // shows empty text instead of "0,00".
    void documentWithoutLinesListsEmptySums() {
        insertHeader(invoiceKind(), 20240001, "2024-03-01", 999);  // customer that does not exist
        const auto t = documentTotals(db(), invoiceKind(), 20240001);
        QVERIFY(t);
        QVERIFY(!t->hasLines());
        for (const QVariant& v : {t->base, t->iva, t->retencion, t->recargo, t->total}) QVERIFY(v.isNull());
        const BoundQuery q = listQuery(invoiceKind(), ListFilter::FiscalYear, "2024");
        const auto rows = dvtest::rows(db(), q.sql, q.params);
        QCOMPARE(rows.size(), 1);
        // The header still lists even though its customer does not exist; name and NIF come back
        // null.
        for (int c = 2; c < 4; ++c) QVERIFY(rows.first().value(c).isNull());  // no customer: no name, no NIF
        for (int c = 5; c < 10; ++c) QCOMPARE(listAmountText(rows.first().value(c)), QString());
    }

    void listFilters_data() {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("expected");
        // Filters are kept as int in the data table and cast back to ListFilter in listFilters.
        const int fy = int(ListFilter::FiscalYear), date = int(ListFilter::Date),
                  cust = int(ListFilter::Customer);
        QTest::newRow("fiscal year") << fy << "2024" << QStringList{"20240001", "20240002", "20240003"};
        QTest::newRow("other fiscal year") << fy << "2023" << QStringList{"20230001"};
        // The date filter matches part of the date as shown, dd/MM/yyyy, so "03/2024" means March
        // 2024 and "/03/" means any March.
        QTest::newRow("date: a month") << date << "03/2024" << QStringList{"20240002", "20240003"};
        QTest::newRow("date: a year") << date << "2023" << QStringList{"20230001"};
        QTest::newRow("date: a day") << date << "31/03/2024" << QStringList{"20240003"};
        QTest::newRow("date: part of the shown date")
            << date << "/03/" << QStringList{"20230001", "20240002", "20240003"};
        // "3/2024" is also part of "03/2024", so it finds the same documents.
        QTest::newRow("date: one-digit month") << date << "3/2024" << QStringList{"20240002", "20240003"};
        // The date filter is not limited to the fiscal year; an empty text matches every stored
        // date.
        QTest::newRow("date: empty finds every year")
            << date << "" << QStringList{"20230001", "20240001", "20240002", "20240003"};
        QTest::newRow("date: impossible day") << date << "31/02/2024" << QStringList{};
        // A quote in the text finds nothing and does not make the query fail, which would show up
        // as an ERROR entry.
        QTest::newRow("date: apostrophe") << date << "o'clock" << QStringList{};
        QTest::newRow("customer: middle of the name") << cust << "López" << QStringList{"20240001"};
        QTest::newRow("customer: start") << cust << "Martínez" << QStringList{"20230001", "20240002"};
        QTest::newRow("customer: any year") << cust << "Sánchez" << QStringList{"20230001", "20240002"};
        // An empty customer text finds only headers whose customer exists; 20240003 has customer
        // 77, which has no record.
        QTest::newRow("customer: empty finds those with a customer")
            << cust << "" << QStringList{"20230001", "20240001", "20240002"};
        QTest::newRow("customer: apostrophe") << cust << "D'Arcy" << QStringList{};
        QTest::newRow("customer: none") << cust << "Nadie" << QStringList{};
    }
    void listFilters() {
        QFETCH(int, filter);
        QFETCH(QString, value);
        QFETCH(QStringList, expected);
        // Headers are inserted out of order; the expected lists come back in ascending number
        // order.
        insertHeader(invoiceKind(), 20240002, "2024-03-01", 2);
        insertHeader(invoiceKind(), 20240001, "2024-01-15", 1);
        insertHeader(invoiceKind(), 20240003, "2024-03-31", 77);
        insertHeader(invoiceKind(), 20230001, "2023-03-05", 2);
        // A budget is stored in another table and must never appear in the invoice list.
        insertHeader(budgetKind(), 20240009, "2024-03-02", 1);  // another kind's table
        QCOMPARE(listNumbers(invoiceKind(), ListFilter(filter), value), expected);
    }

    void deleteInvoiceGivesStockBack_data() {
        QTest::addColumn<bool>("invoice");
        QTest::addColumn<QString>("stockControl");
        QTest::addColumn<double>("expectedStock");
        // Article 100001 starts at 5 in stock; the deleted invoice holds 3 + 2 of it, so the stock
        // goes back up to 10 only when stock control is on.
        QTest::newRow("invoice, stock control on") << true << "1" << 10.0;
        QTest::newRow("invoice, stock control off") << true << "0" << 5.0;
        // A budget never moves stock, whatever the setting.
        QTest::newRow("budget, stock control on") << false << "1" << 5.0;
    }
    void deleteInvoiceGivesStockBack() {
        QFETCH(bool, invoice);
        QFETCH(QString, stockControl);
        QFETCH(double, expectedStock);
        const DocumentKind& kind = invoice ? invoiceKind() : budgetKind();
        // stockControlOn() below reads this setting, which is kept as the text "1" or "0".
        state().CONTROL_STOCK = stockControl;
        const double before = scalar("SELECT STK_ART FROM T_Almacen WHERE COD_ART = '100001'").toDouble();
        QCOMPARE(before, 5.0);
        insertHeader(kind, 20240001, "2024-03-01");
        insertLine(kind, 20240001, "100001", 3, 10, 21, 0, 0, 1);
        insertLine(kind, 20240001, "100001", 2, 10, 21, 0, 0, 2);
        // A line without an article code moves no stock.
        insertLine(kind, 20240001, "", 7, 1, 21, 0, 0, 3);
        // This line belongs to 20240002; it must survive the delete, and its 4 units must not be
        // returned.
        insertLine(kind, 20240002, "100001", 4, 1, 21, 0, 0, 1);  // another document's line
        // Kept to show that an article with no lines in the document keeps its stock.
        const double stock9 = scalar("SELECT STK_ART FROM T_Almacen WHERE COD_ART = '100009'").toDouble();
        const dv::Outcome r = deleteDocument(db(), kind, 20240001, state().stockControlOn());
        QVERIFY2(r.ok(), qPrintable(r.message()));
        QCOMPARE(scalar("SELECT STK_ART FROM T_Almacen WHERE COD_ART = '100001'").toDouble(), expectedStock);
        QCOMPARE(scalar("SELECT STK_ART FROM T_Almacen WHERE COD_ART = '100009'").toDouble(), stock9);
        // Lines are tied to their document through COD_ART, which holds the document number.
        QCOMPARE(
            count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE COD_ART = 20240001").arg(kind.lineTable)), 0);
        QCOMPARE(
            count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE COD_ART = 20240002").arg(kind.lineTable)), 1);
        QVERIFY(!documentStored(db(), kind, 20240001).valueOr(true));
    }

    // The trigger makes the final header delete fail, after the stock has been returned and the
    // lines removed; the slot checks that both of those are undone.
    void failedDeleteChangesNothing() {
        state().CONTROL_STOCK = "1";
        insertHeader(invoiceKind(), 20240001, "2024-03-01");
        // With 3 units of 100001, a delete that went through would raise the stock from 5 to 8.
        insertLine(invoiceKind(), 20240001, "100001", 3, 10);
        // The header refuses to go, after the stock and the lines have been handled.
        QVERIFY(dv::sqlExec(db(),
                            "CREATE TEMP TRIGGER refuse BEFORE DELETE ON T_FactVentas "
                            "BEGIN SELECT RAISE(ABORT, 'bloqueado'); END")
                    .ok);
        const dv::Outcome r = deleteDocument(db(), invoiceKind(), 20240001, true);
        QVERIFY(!r.ok());
        QVERIFY(r.message().contains("bloqueado"));
        // The stock is back at 5, the line is still there and the header is still stored.
        QCOMPARE(scalar("SELECT STK_ART FROM T_Almacen WHERE COD_ART = '100001'").toDouble(), 5.0);
        QCOMPARE(count("SELECT COUNT(*) FROM T_artfactVent WHERE COD_ART = 20240001"), 1);
        QVERIFY(documentStored(db(), invoiceKind(), 20240001).valueOr(false));
        // The trigger is TEMP, so it belongs to this connection; it is dropped so later steps can
        // delete headers again.
        QVERIFY(dv::sqlExec(db(), "DROP TRIGGER refuse").ok);
    }

    void storeHeaderMovesLinesWithANewNumber() {
        insertHeader(invoiceKind(), 20240001, "2024-03-01");
        insertHeader(invoiceKind(), 20240002, "2024-03-02");
        insertLine(invoiceKind(), 20240001, "", 1, 10, 21, 0, 0, 1);
        insertLine(invoiceKind(), 20240001, "", 1, 20, 21, 0, 0, 2);
        // The first line of 20240001; the serial number sold on that line must follow the document
        // to its new number.
        const qint64 lineId = scalar("SELECT MIN(ID) FROM T_artfactVent").toLongLong();
        QVERIFY(dv::sqlExec(db(),
                            "INSERT INTO T_NSerie (COD_NS, CPER_NS, IDPER_NS) VALUES ('SN1', 20240001, ?)",
                            {lineId})
                    .ok);
        DocumentHeader h{20240002, "2024-03-05", 3, "Venta", "Tarjeta", "obs"};
        // Into a number in use: refused, nothing moves.
        dv::Outcome r = storeDocumentHeader(db(), invoiceKind(), h, 20240001, false);
        QVERIFY(r.is(StoreRefusal::NumberInUse));
        QCOMPARE(count("SELECT COUNT(*) FROM T_artfactVent WHERE COD_ART = 20240001"), 2);
        QCOMPARE(scalar("SELECT FECHA FROM T_FactVentas WHERE COD_FACTV = 20240001").toString(),
                 QString("2024-03-01"));
        // Into a free number: header, lines and sold serial numbers move together.
        h.number = 20240007;
        // 20240007 is free, so header, both lines and the serial number sold on the line all move
        // to it, and the header takes the new payment field.
        r = storeDocumentHeader(db(), invoiceKind(), h, 20240001, false);
        QVERIFY2(r.ok(), qPrintable(r.message()));
        QVERIFY(!documentStored(db(), invoiceKind(), 20240001).valueOr(true));
        QCOMPARE(count("SELECT COUNT(*) FROM T_artfactVent WHERE COD_ART = 20240007"), 2);
        QCOMPARE(count("SELECT COUNT(*) FROM T_artfactVent WHERE COD_ART = 20240001"), 0);
        QCOMPARE(scalar("SELECT CPER_NS FROM T_NSerie WHERE COD_NS = 'SN1'").toLongLong(), qint64(20240007));
        QCOMPARE(scalar("SELECT FORMA_PAGO FROM T_FactVentas WHERE COD_FACTV = 20240007").toString(),
                 QString("Tarjeta"));
        // A new document cannot take a stored number either.
        h.number = 20240002;
        // With the last argument true the header is new, and a stored number is refused for it
        // too.
        QVERIFY(storeDocumentHeader(db(), invoiceKind(), h, 20240002, true).is(StoreRefusal::NumberInUse));
    }

    void parseNumber_data() {
        QTest::addColumn<QString>("text");
        // Only positive whole numbers are accepted; surrounding blanks are ignored.
        QTest::addColumn<qint64>("expected");  // 0: not a number
        QTest::newRow("plain") << "20240001" << qint64(20240001);
        QTest::newRow("blanks") << " 20240001 " << qint64(20240001);
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("letters") << "2024A" << qint64(0);
        QTest::newRow("negative") << "-5" << qint64(0);
        QTest::newRow("zero") << "0" << qint64(0);
        // A decimal comma counts as not a number, as do letters, a sign and zero.
        QTest::newRow("decimal") << "2024,5" << qint64(0);
    }
    void parseNumber() {
        QFETCH(QString, text);
        QFETCH(qint64, expected);
        QCOMPARE(parseDocumentNumber(text).value_or(0), expected);
    }

    void priceFormats_data() {
        QTest::addColumn<int>("decimales");
        QTest::addColumn<QString>("shown");
        // 1234.567 shown with 0 and with 1 decimal is rounded to the whole number 1.235.
        QTest::newRow("0") << 0 << "1.235";
        QTest::newRow("1 as whole") << 1 << "1.235";
        QTest::newRow("2") << 2 << "1.234,57";
        QTest::newRow("3") << 3 << "1.234,567";
        QTest::newRow("4") << 4 << "1.234,5670";
        // A count of decimals outside the range, 5 or -1, falls back to two.
        QTest::newRow("5 as two") << 5 << "1.234,57";
        QTest::newRow("-1 as two") << -1 << "1.234,57";
    }
    void priceFormats() {
        QFETCH(int, decimales);
        QFETCH(QString, shown);
        // Formatting uses a dot for thousands and a comma for decimals.
        QCOMPARE(dv::formatNumber(1234.567, priceFormat(decimales)), shown);
    }
};

DV_TEST_CLASS(TestSalesRules)
#include "tst_salesrules.moc"
