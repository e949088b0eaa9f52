/*
 * Checks budget duplication and document conversion in two ways: through the FrmClonarPresupuesto
 * and FrmConvertirDocumentos windows opened by menu commands, and through duplicateDocument and
 * convertDocuments called directly. Each test opens a company in init, writes documents with
 * document(), queues the message boxes it expects before clicking, then compares the header and
 * line rows read back by header() and lines(). Document numbers are the year times 10000 plus a
 * sequence, so one year's numbering and another year's can be set up side by side. cleanup unloads
 * both windows before the company is closed.
 */
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSqlRecord>
#include <QTest>

#include "SalesFixtures.h"
#include "platform/Database.h"
#include "platform/Spanish.h"
#include "salesdocs/DocumentCopies.h"
#include "salesdocs/FrmClonarPresupuesto.h"
#include "salesdocs/FrmConvertirDocumentos.h"
#include "salesdocs/SalesDocuments.h"
#include "salesdocs/SerialAndConversionRegistration.h"
#include "shell/Commands.h"
#include "shell/ProgramState.h"
#include "support/CompanyScope.h"
#include "support/Sql.h"
#include "support/TestMain.h"

using namespace dunvar;
using namespace salestest;

namespace {

int thisYear() {
    return QDate::currentDate().year();
}
// The year is multiplied by 10000 and the sequence added. So num(2) is the current year followed
// by 0002, and num(2, -1) is the same sequence in the previous year.
qint64 num(int seq, int yearOffset = 0) {
    return qint64(thisYear() + yearOffset) * 10000 + seq;
}
QString dateIn(int month, int day, int yearOffset = 0) {
    return dv::isoDate(QDate(thisYear() + yearOffset, month, day));
}

// A document with its job, observations and payment method, and its lines.
void document(const DocumentKind& kind, qint64 number, int customer, const QString& job,
              const QList<QPair<QString, int>>& lines, const QString& date = dateIn(1, 10)) {
    // The header starts as a default 'Venta' row. The UPDATE then gives it a job, observations
    // built from the job, and 'Tarjeta', so a copied header can be told apart from insertHeader's
    // 'Contado' default.
    insertHeader(kind, number, date, customer, QStringLiteral("Venta"));
    const auto r = dv::sqlExec(
        db(),
        QStringLiteral("UPDATE %1 SET OBRA_FACTV = ?, OBSER = ?, FORMA_PAGO = 'Tarjeta' WHERE COD_FACTV = ?")
            .arg(kind.headerTable),
        {job, QStringLiteral("obs ") + job, number});
    QVERIFY(r.ok);
    // Every line has 2 units at 10.5 with IVA 21. The pair's int is the NLINEA, so gaps and an
    // empty REF can be set up.
    for (const auto& l : lines) insertLine(kind, number, l.first, 2, 10.5, 21, 0, 0, l.second);
}

QStringList header(const DocumentKind& kind, qint64 number) {
    const auto rows = dvtest::rows(
        db(),
        QStringLiteral(
            "SELECT FECHA, CLIENTE, TIPO, OBRA_FACTV, FORMA_PAGO, OBSER FROM %1 WHERE COD_FACTV = ?")
            .arg(kind.headerTable),
        {number});
    QStringList out;
    // A missing document gives an empty list. Otherwise the six values follow the SELECT order
    // with FECHA first, which the tests overwrite with today's date before comparing.
    if (rows.isEmpty()) return out;
    for (int i = 0; i < 6; ++i) out << rows.first().value(i).toString();
    return out;
}

// "NLINEA REF CONCEPTO" per line, in line order.
QStringList lines(const DocumentKind& kind, qint64 number) {
    QStringList out;
    // Each line becomes NLINEA|REF|CONCEPTO|UNID|PREUNID|IVA. The doubles go through arg, so 2.0
    // prints as 2 and 10.5 as 10.5.
    for (const QSqlRecord& r : dvtest::rows(
             db(),
             QStringLiteral("SELECT NLINEA, REF, CONCEPTO, UNID, PREUNID, IVA FROM %1 WHERE COD_ART = ? "
                            "ORDER BY NLINEA, ID")
                 .arg(kind.lineTable),
             {number}))
        out << QStringLiteral("%1|%2|%3|%4|%5|%6")
                   .arg(r.value(0).toInt())
                   .arg(r.value(1).toString(), r.value(2).toString())
                   .arg(r.value(3).toDouble())
                   .arg(r.value(4).toDouble())
                   .arg(r.value(5).toDouble());
    return out;
}

int headers(const DocumentKind& kind) {
    // Counts every header of the kind, whatever its year.
    return count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(kind.headerTable));
}

}  // namespace

class TestDocumentCopies : public dvtest::CompanyTest {
    Q_OBJECT

    FrmClonarPresupuesto* duplicator() {
        // formIfExists gives null when the command did not open the window, which duplicate()
        // checks with QVERIFY.
        runCommand(QStringLiteral("Mnu_Clonar_Presupuesto"));
        return dv::formIfExists<FrmClonarPresupuesto>();
    }
    void duplicate(const QString& typed) {
        FrmClonarPresupuesto* w = duplicator();
        QVERIFY(w && w->isVisible());
        dvtest::typeInto(w, QStringLiteral("TxtCodigo"), typed);
        // CmdCliente runs the duplication of the number typed into TxtCodigo.
        dvtest::click(w, QStringLiteral("CmdCliente"));
    }
    FrmConvertirDocumentos* converter(const QString& command) {
        runCommand(command);
        return dv::formIfExists<FrmConvertirDocumentos>();
    }
    void add(FrmConvertirDocumentos* w, const QString& typed) {
        dvtest::typeInto(w, QStringLiteral("TxtCodigo"), typed);
        // CmdCliente_2 adds the typed number to LstConv; CmdCliente_1 later converts the whole
        // list.
        dvtest::click(w, QStringLiteral("CmdCliente_2"));
    }

private slots:
    // Registered once for the whole test case, so the menu command names used below resolve.
    void initTestCase() { registerSerialAndConversionCommands(); }
    void init() {
        DV_OPEN_COMPANY(company_);
        state().AnoActual = QStringLiteral("T_%1").arg(thisYear());
    }
    void cleanup() {
        if (auto* w = dv::formIfExists<FrmClonarPresupuesto>()) w->unloadForm();
        if (auto* w = dv::formIfExists<FrmConvertirDocumentos>()) w->unloadForm();
        DV_CLOSE_COMPANY(company_);
    }

    // ---- duplication ----

    void duplicationMakesTheNextBudgetDatedToday() {
        // num(5) is the highest number of the year, so the copy of num(2) is expected at num(6)
        // and the next copy at num(7). num(2)'s lines sit at NLINEA 1, 3 and 4, and the last has
        // an empty REF.
        document(budgetKind(), num(2), 3, QStringLiteral("Reforma"), {{"100001", 1}, {"100002", 3}, {"", 4}});
        document(budgetKind(), num(5), 1, QStringLiteral("Otro"), {{"100009", 1}});
        // Two answers are queued, one for each duplication; the second is made by clicking
        // CmdCliente again on the window that is still open.
        boxes().answer(dv::MsgResult::Ok, QStringLiteral("Proceso Concluido Correctamente"));
        boxes().answer(dv::MsgResult::Ok, QStringLiteral("Proceso Concluido Correctamente"));
        duplicate(QString::number(num(2)));
        QCOMPARE(boxes().shown().last().title, QStringLiteral("Duplicacion Correcta"));
        QStringList expected = header(budgetKind(), num(2));
        // Only FECHA differs; customer, type, job, payment method and observations come from the
        // source.
        expected[0] = dv::isoDate(QDate::currentDate());
        QCOMPARE(header(budgetKind(), num(6)), expected);
        // The lines keep their line numbers, gaps included.
        QCOMPARE(lines(budgetKind(), num(6)), lines(budgetKind(), num(2)));
        QCOMPARE(lines(budgetKind(), num(6)).size(), 3);
        // The source keeps its own date.
        QCOMPARE(header(budgetKind(), num(2)).first(), dateIn(1, 10));
        // Again: the next number after that.
        dvtest::click(dv::formIfExists<FrmClonarPresupuesto>(), QStringLiteral("CmdCliente"));
        QCOMPARE(lines(budgetKind(), num(7)), lines(budgetKind(), num(2)));
        // Four headers: num(2), num(5) and the copies num(6) and num(7).
        QCOMPARE(headers(budgetKind()), 4);
    }

    void duplicationRefusesAnythingButAnExactNumber_data() {
        // Each row must be refused: an unused number, nothing typed, LIKE patterns and text with
        // quotes. Two budgets exist, so a pattern match would find something.
        QTest::addColumn<QString>("typed");
        QTest::newRow("unknown") << QString::number(num(9));
        QTest::newRow("empty") << "";
        QTest::newRow("pattern") << QStringLiteral("%1%").arg(thisYear());
        QTest::newRow("all") << "%";
        QTest::newRow("quote") << "1' OR '1'='1";
    }
    void duplicationRefusesAnythingButAnExactNumber() {
        QFETCH(QString, typed);
        document(budgetKind(), num(1), 3, QStringLiteral("A"), {{"100001", 1}});
        document(budgetKind(), num(2), 4, QStringLiteral("B"), {{"100002", 1}});
        boxes().answer(dv::MsgResult::Ok, QStringLiteral("El numero de presupuesto no existe"));
        duplicate(typed);
        QCOMPARE(boxes().shown().last().title, QStringLiteral("Duplicacion de Presupuestos"));
        QCOMPARE(boxes().shown().last().icon, dv::MsgIcon::Information);
        // Nothing was written: the two headers and their two lines are all that exist.
        QCOMPARE(headers(budgetKind()), 2);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM T_ARTPRESUPUESTOS")), 2);
    }

    void newNumbersAreNeverInUse() {
        // The year's highest number plus one is held by a budget dated in
        // another year: the copy takes the next free one.
        document(budgetKind(), num(1), 3, QStringLiteral("A"), {{"100001", 1}});
        // num(2) is taken by a budget dated in the previous year. The next number after the year's
        // num(1) is therefore in use, so the copy is expected at num(3), and the old budget's date
        // is left alone.
        document(budgetKind(), num(2), 3, QStringLiteral("B"), {{"100001", 1}}, dateIn(12, 30, -1));
        const CopyResult r =
            duplicateDocument(db(), budgetKind(), num(1), state().fiscalYear(), QDate::currentDate());
        // The CopyResult holds the new number, read with operator*.
        QVERIFY(r.ok());
        QCOMPARE(*r, num(3));
        QCOMPARE(header(budgetKind(), num(2)).first(), dateIn(12, 30, -1));
    }

    // ---- conversion ----

    void conversionMenuCommandsSetTheTables_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("tables");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("codeLabel");
        QTest::addColumn<QString>("listLabel");
        // Each command sets the four source and target tables plus the window's caption and
        // labels; the labels keep their leading space.
        QTest::newRow("budgets to note")
            << "ConvPresAlb"
            << QStringList{"T_PRESUPUESTOS", "T_ARTPRESUPUESTOS", "T_ALBARANES", "T_ARTALBARANES"}
            << "Convertir Presupuestos en Albaran"
            << " Cod.Presupuesto"
            << " Lista de Presupuestos";
        QTest::newRow("budgets to invoice")
            << "ConvPresFact"
            << QStringList{"T_PRESUPUESTOS", "T_ARTPRESUPUESTOS", "T_FACTVENTAS", "T_ARTFACTVENT"}
            << "Convertir Presupuestos en Factura"
            << " Cod.Presupuesto"
            << " Lista de Presupuestos";
        QTest::newRow("notes to invoice")
            << "ConvAlbFact" << QStringList{"T_ALBARANES", "T_ARTALBARANES", "T_FACTVENTAS", "T_ARTFACTVENT"}
            << "Convertir Albaranes en Factura" << QString::fromUtf8(" Cod. Albarán")
            << " Lista de Albaranes";
    }
    void conversionMenuCommandsSetTheTables() {
        QFETCH(QString, command);
        QFETCH(QStringList, tables);
        QFETCH(QString, caption);
        QFETCH(QString, codeLabel);
        QFETCH(QString, listLabel);
        FrmConvertirDocumentos* w = converter(command);
        QVERIFY(w && w->isVisible());
        QCOMPARE((QStringList{w->T_Origen, w->T_OrigenArt, w->T_Destino, w->T_DestinoArt}), tables);
        QCOMPARE(w->caption(), caption);
        QCOMPARE(w->LblCodigo->text(), codeLabel);
        QCOMPARE(w->LblLista->text(), listLabel);
    }

    void twoBudgetsBecomeOneInvoice() {
        // Stock of article 100001 is read first, to show that the conversion moves none.
        const double stock =
            scalar(QStringLiteral("SELECT STK_ART FROM T_Almacen WHERE COD_ART = '100001'")).toDouble();
        // An existing invoice num(4) makes the new one num(5). Budget num(8) has 100002 at NLINEA
        // 1 before 100001 at NLINEA 2, and budget num(3) has one line at NLINEA 7.
        document(invoiceKind(), num(4), 2, QStringLiteral("F"), {{"100003", 1}});
        document(budgetKind(), num(8), 3, QStringLiteral("Primero"), {{"100001", 2}, {"100002", 1}});
        document(budgetKind(), num(3), 5, QStringLiteral("Segundo"), {{"100004", 7}});
        FrmConvertirDocumentos* w = converter(QStringLiteral("ConvPresFact"));
        add(w, QString::number(num(8)));
        add(w, QString::number(num(3)));
        QCOMPARE(w->LstConv->count(), 2);
        boxes().answer(dv::MsgResult::Ok, QStringLiteral("Proceso Concluido Correctamente"));
        dvtest::click(w, QStringLiteral("CmdCliente_1"));
        QCOMPARE(boxes().shown().last().title, QStringLiteral("Conversion Finalizada"));
        // The next invoice number, dated today, with the header of the source
        // added last.
        QCOMPARE(headers(invoiceKind()), 2);
        // The header is taken from num(3), the last number added, with FECHA replaced by today.
        QStringList expected = header(budgetKind(), num(3));
        expected[0] = dv::isoDate(QDate::currentDate());
        QCOMPARE(header(invoiceKind(), num(5)), expected);
        const QString a = QString::number(num(8));
        const QString b = QString::number(num(3));
        QCOMPARE(lines(invoiceKind(), num(5)),
                 (QStringList{QStringLiteral("1| |--- PRESUPUESTO %1 ---|0|0|16").arg(a),
                              QStringLiteral("2|100002|LINEA|2|10.5|21"),
                              QStringLiteral("3|100001|LINEA|2|10.5|21"),
                              QStringLiteral("4| |--- PRESUPUESTO %1 ---|0|0|16").arg(b),
                              QStringLiteral("5|100004|LINEA|2|10.5|21")}));
        // The sources stay and no stock moved.
        QCOMPARE(headers(budgetKind()), 2);
        QCOMPARE(lines(budgetKind(), num(8)).size(), 2);
        QCOMPARE(scalar(QStringLiteral("SELECT STK_ART FROM T_Almacen WHERE COD_ART = '100001'")).toDouble(),
                 stock);
        // The list keeps its numbers; converting again gives a second invoice.
        QCOMPARE(w->LstConv->count(), 2);
        boxes().answer(dv::MsgResult::Ok, QStringLiteral("Proceso Concluido Correctamente"));
        dvtest::click(w, QStringLiteral("CmdCliente_1"));
        // The second conversion, num(6), repeats num(5)'s lines exactly.
        QCOMPARE(lines(invoiceKind(), num(6)), lines(invoiceKind(), num(5)));
    }

    void headerComesFromASourceStillListed() {
        // Note num(1) belongs to customer 3 with job 'Uno', and num(2) to customer 6 with job
        // 'Dos'.
        document(deliveryNoteKind(), num(1), 3, QStringLiteral("Uno"), {{"100001", 1}});
        document(deliveryNoteKind(), num(2), 6, QStringLiteral("Dos"), {{"100002", 1}});
        FrmConvertirDocumentos* w = converter(QStringLiteral("ConvAlbFact"));
        add(w, QString::number(num(1)));
        add(w, QString::number(num(2)));
        // The last one added is taken out again before converting.
        w->LstConv->setCurrentRow(1);
        // Command1 removes the current LstConv row, here row 1, which holds num(2).
        dvtest::click(w, QStringLiteral("Command1"));
        QCOMPARE(w->LstConv->count(), 1);
        boxes().answer(dv::MsgResult::Ok, QStringLiteral("Proceso Concluido Correctamente"));
        dvtest::click(w, QStringLiteral("CmdCliente_1"));
        // No invoice existed, so the first invoice of the year is num(1).
        const qint64 invoice = num(1);
        // Customer 3 and job 'Uno' show that the header came from num(1), the only source left in
        // the list.
        QCOMPARE(header(invoiceKind(), invoice).at(1), QStringLiteral("3"));
        QCOMPARE(header(invoiceKind(), invoice).at(3), QStringLiteral("Uno"));
        QCOMPARE(lines(invoiceKind(), invoice).first(),
                 QStringLiteral("1| |--- ALBARAN %1 ---|0|0|16").arg(num(1)));
    }

    void sameNumberTwiceIsConvertedTwice() {
        document(budgetKind(), num(1), 3, QStringLiteral("Uno"), {{"100001", 1}});
        // Listed twice, num(1) is converted twice rather than merged. The result is two separators
        // and two copies of its line, and the copy from the second pass is renumbered 4.
        const CopyResult r = convertDocuments(db(), budgetKind(), deliveryNoteKind(), {num(1), num(1)},
                                              state().fiscalYear(), QDate::currentDate(), false);
        QVERIFY(r.ok());
        QCOMPARE(lines(deliveryNoteKind(), *r).size(), 4);
        QCOMPARE(lines(deliveryNoteKind(), *r).at(3), QStringLiteral("4|100001|LINEA|2|10.5|21"));
    }

    void addTakesOnlyAnExactNumber_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // Every row is refused: a LIKE pattern, a bare year prefix, an unused number, and, for
        // ConvAlbFact, a number that exists only as a budget.
        const QString budgetMissing = QStringLiteral("El numero de presupuesto no existe");
        QTest::newRow("pattern") << "ConvPresAlb" << QStringLiteral("%1%").arg(thisYear()) << budgetMissing;
        QTest::newRow("part") << "ConvPresAlb" << QString::number(thisYear()) << budgetMissing;
        QTest::newRow("unknown") << "ConvPresFact" << QString::number(num(99)) << budgetMissing;
        QTest::newRow("note of another kind")
            << "ConvAlbFact" << QString::number(num(1)) << QStringLiteral("El numero de albaran no existe");
    }
    void addTakesOnlyAnExactNumber() {
        QFETCH(QString, command);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        document(budgetKind(), num(1), 3, QStringLiteral("Uno"), {{"100001", 1}});
        FrmConvertirDocumentos* w = converter(command);
        // The queued message differs per kind, but the title checked below is the same in both
        // windows.
        boxes().answer(dv::MsgResult::Ok, message);
        add(w, typed);
        QCOMPARE(boxes().shown().last().title, QStringLiteral("Duplicacion de Presupuestos"));
        // The refused text stays in TxtCodigo and the list stays empty.
        QCOMPARE(w->LstConv->count(), 0);
        QCOMPARE(w->TxtCodigo->text(), typed);
        // Convert with an empty list does nothing.
        dvtest::click(w, QStringLiteral("CmdCliente_1"));
        // With an empty list, CmdCliente_1 writes no header of either target kind.
        QCOMPARE(headers(invoiceKind()) + headers(deliveryNoteKind()), 0);
    }

    void aSourceDeletedAfterListingWritesNothing() {
        document(budgetKind(), num(1), 3, QStringLiteral("Uno"), {{"100001", 1}});
        document(budgetKind(), num(2), 3, QStringLiteral("Dos"), {{"100001", 1}});
        FrmConvertirDocumentos* w = converter(QStringLiteral("ConvPresAlb"));
        add(w, QString::number(num(1)));
        add(w, QString::number(num(2)));
        // num(2) is deleted after it was listed. The conversion then fails as a whole, so num(1)
        // is not converted either.
        QVERIFY(deleteDocument(db(), budgetKind(), num(2), false).ok());
        boxes().answer(dv::MsgResult::Ok,
                       QStringLiteral("El numero de presupuesto %1 no existe").arg(num(2)));
        dvtest::click(w, QStringLiteral("CmdCliente_1"));
        QCOMPARE(headers(deliveryNoteKind()), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM T_ARTALBARANES")), 0);
    }

    void aFailureHalfWayWritesNothing_data() {
        QTest::addColumn<bool>("conversion");
        QTest::newRow("duplication") << false;
        QTest::newRow("conversion") << true;
    }
    void aFailureHalfWayWritesNothing() {
        QFETCH(bool, conversion);
        document(budgetKind(), num(1), 3, QStringLiteral("Uno"), {{"100001", 1}, {"100002", 2}});
        // Duplication writes into the budget's own line table, and conversion into the invoice's.
        // The SQLite trigger below aborts the insert of the REF 100002 line, the second one, so
        // the failure comes part way through a document.
        const DocumentKind& target = conversion ? invoiceKind() : budgetKind();
        // The second line cannot be written.
        QVERIFY(dv::sqlExec(db(),
                            QStringLiteral("CREATE TRIGGER boom BEFORE INSERT ON %1 WHEN NEW.REF = '100002' "
                                           "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END")
                                .arg(target.lineTable))
                    .ok);
        // Counts are taken first, so the checks hold whether or not the target already had rows.
        const int before = headers(target);
        const QString allLines = QStringLiteral("SELECT COUNT(*) FROM %1").arg(target.lineTable);
        const int linesBefore = count(allLines);
        const CopyResult r = conversion ? convertDocuments(db(), budgetKind(), target, {num(1)},
                                                           state().fiscalYear(), QDate::currentDate(), false)
                                        : duplicateDocument(db(), budgetKind(), num(1), state().fiscalYear(),
                                                            QDate::currentDate());
        QVERIFY(!r.ok());
        // The trigger's message reaches the outcome's detail.
        QVERIFY(r.outcome().detail().contains(QStringLiteral("disco lleno")));
        // The header and the first line are rolled back together with the failed line.
        QCOMPARE(headers(target), before);
        QCOMPARE(count(allLines), linesBefore);
    }
};

DV_TEST_CLASS(TestDocumentCopies)
#include "tst_copies.moc"
