// The article lookup: its list and filters, its messages, and what it hands
// to each caller, found by the callers' window and control names (stand-in
// windows here for the callers that other parts of the program provide).
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "masterdata/ArticleLookup.h"
#include "masterdata/FrmBuscarArticulo.h"
#include "masterdata/LookupReceivers.h"
#include "platform/DataControl.h"
#include "platform/Database.h"
#include "shell/ProgramState.h"
#include "support/CompanyScope.h"
#include "support/FailingReads.h"
#include "support/Fixtures.h"
#include "support/ReadOk.h"
#include "support/TestMain.h"

using namespace dunvar;

namespace {

// A caller window with its boxes and buttons by name and the procedures the
// lookup runs, recording how they were called.
class Caller : public dv::Form {
    Q_OBJECT
public:
    // Creates a line edit for each index from 0 up to one less than the boxes count, each named
    // with the prefix and its index, plus a button named CmdCliente_2; the lookup reaches these
    // controls only through the window's object name and the control names.
    Caller(const QString& name, const QString& prefix, int boxes) {
        setObjectName(name);
        for (int i = 0; i < boxes; ++i) {
            auto* b = new QLineEdit(this);
            b->setObjectName(prefix + QString::number(i));
        }
        auto* save = new QPushButton(this);
        save->setObjectName(QStringLiteral("CmdCliente_2"));
    }
    // The box must exist, because the result of findChild is dereferenced without a check.
    QString text(const QString& box) const { return findChild<QLineEdit*>(box)->text(); }
    // Returns an empty string when nothing inside the window has focus, so a comparison against an
    // expected control name fails rather than crashes.
    QString focused() const { return focusWidget() ? focusWidget()->objectName() : QString(); }
    QStringList calls;
    // Q_INVOKABLE lets the lookup call these procedures by name through the meta-object system;
    // each call appends one entry to calls, so a test can check both that a call happened and how
    // many times.
    Q_INVOKABLE void AceptarArticuloManual_Click() { calls << QStringLiteral("Aceptar"); }
    Q_INVOKABLE void Insertar_Articulo(QString code, QString description, double price, qint16 vat) {
        // Records the call as code|description|price|vat; QString::arg on a double uses its
        // shortest form, so the X9 row is recorded as "X9|Beta 12|3.3|10".
        calls << QStringLiteral("%1|%2|%3|%4").arg(code, description).arg(price).arg(vat);
    }
};

// Takes QVariant values so a test row can insert SQL NULL (an invalid QVariant) as well as an
// empty string.
void addArticle(const QString& code, const QVariant& description, const QVariant& price,
                const QVariant& vat) {
    QVERIFY(dv::sqlExec(dunvar::companyDb(),
                        "INSERT INTO T_Almacen (COD_ART, DES_ART, PVP1_ART, IVA_ART) VALUES (?, ?, ?, ?)",
                        {code, description, price, vat})
                .ok);
}

// Returns null once the dialog has been unloaded and its deferred delete has run, which is how
// tests confirm that it closed.
FrmBuscarArticulo* lookup() {
    return dv::formIfExists<FrmBuscarArticulo>();
}

// The static caller word is set before the form is created and shown, and it decides which window
// receives the pick.
FrmBuscarArticulo* openLookup(const QString& llamado) {
    FrmBuscarArticulo::Llamado = llamado;
    FrmBuscarArticulo* d = dv::form<FrmBuscarArticulo>();
    d->showAndActivate();
    return d;
}

// Collects column 0 of every loaded row, in the order in which the data control holds them.
QStringList listedCodes() {
    QStringList out;
    for (int r = 0; r < lookup()->ADO_Articulos->recordCount(); ++r)
        out << lookup()->ADO_Articulos->valueAt(r, 0).toString();
    return out;
}

// Runs pending deferred deletes so a dialog that closed itself is really destroyed before lookup()
// is asked.
void flush() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

class TestBuscarArticulo : public dvtest::CompanyTest {
    Q_OBJECT

private slots:
    // Every test starts from the same five articles. N12 has a NULL description, Q12 has an empty
    // description and an empty VAT, and X9 has no VAT; the default VAT of 10 is what the missing
    // and empty VAT rows are expected to receive.
    void init() {
        DV_OPEN_COMPANY(company_);
        state().IVA_DEFAULT = 10;
        state().AUTOMATIZARTICKETS = QStringLiteral("0");
        QVERIFY(dv::sqlExec(companyDb(), "DELETE FROM T_Almacen").ok);
        addArticle("A12", "Zeta", 12.10, 21);
        addArticle("12B", "alfa", 5, 4);
        addArticle("X9", "Beta 12", 3.3, QVariant());  // no VAT
        addArticle("N12", QVariant(), 1, 21);          // no description
        addArticle("Q12", "", 2, QStringLiteral(""));  // empty description, empty VAT
    }
    // The dialog is unloaded and deferred deletes are flushed before the company closes, so no
    // open form survives into the next test.
    void cleanup() {
        if (auto* d = lookup()) d->unloadForm();
        flush();
        DV_CLOSE_COMPANY(company_);
    }

    // Only the columns the grid does not hide are collected, so hidden key columns do not affect
    // the expected captions.
    void window() {
        openLookup("Facturas");
        QCOMPARE(lookup()->caption(), QStringLiteral("Busqueda de Articulos"));
        auto* m = lookup()->DTA_Articulos->model();
        QStringList captions;
        for (int c = 0; c < m->columnCount(); ++c)
            if (!lookup()->DTA_Articulos->isColumnHidden(c))
                captions << m->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(captions, (QStringList{"Referencia", "Articulo", "Precio", "IVA"}));
    }

    // With an empty filter the order is "", "alfa", "Beta 12", "Zeta" when case is ignored, which
    // gives Q12, 12B, X9, A12. "Code contains 12" drops X9 because its code lacks 12. "Both apply"
    // keeps 12B and A12: Q12 has no "a" in its description, and X9's code has no "1".
    void filterAndOrder_data() {
        QTest::addColumn<QString>("ref");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QStringList>("expected");
        // Ordered by description without regard to case; no description, never listed.
        QTest::newRow("both empty") << ""
                                    << "" << QStringList{"Q12", "12B", "X9", "A12"};
        QTest::newRow("code contains 12") << "12"
                                          << "" << QStringList{"Q12", "12B", "A12"};
        QTest::newRow("description, any case") << ""
                                               << "BETA" << QStringList{"X9"};
        QTest::newRow("both apply") << "1"
                                    << "a" << QStringList{"12B", "A12"};
        QTest::newRow("a quote is just a character") << "O'N"
                                                     << "" << QStringList{};
        QTest::newRow("nothing") << ""
                                 << "ninguno" << QStringList{};
    }
    // Typing into each box narrows the list at once, with no key press to run the search.
    void filterAndOrder() {
        QFETCH(QString, ref);
        QFETCH(QString, nom);
        QFETCH(QStringList, expected);
        openLookup("Facturas");
        QCOMPARE(listedCodes().size(), 4);  // the load lists every article with a description
        dvtest::typeInto(lookup(), "TxtBuscarRef", ref);
        dvtest::typeInto(lookup(), "TxtBuscarNom", nom);
        QCOMPARE(listedCodes(), expected);
        // A caller writing the box narrows the list too.
        lookup()->TxtBuscarNom->clear();
        // setText fires the same change handling as typing; "B" then matches only the code 12B.
        lookup()->TxtBuscarRef->setText(QStringLiteral("B"));
        QCOMPARE(listedCodes(), QStringList{"12B"});
    }

    // Enter with an empty list shows the not-found box, with an exclamation icon and the program
    // title, and then closes the dialog without writing to the caller or running any of its
    // procedures.
    void notFound() {
        Caller tickets("FrmTickets", "TxtArticulo_", 7);
        openLookup("Tickets");
        dvtest::typeInto(lookup(), "TxtBuscarNom", "ninguno");
        company_->boxes().answer(dv::MsgResult::Ok, "Producto no encontrado");
        dvtest::pressKey(lookup(), "TxtBuscarNom", Qt::Key_Return);
        QCOMPARE(company_->boxes().shown().last().icon, dv::MsgIcon::Exclamation);
        QCOMPARE(company_->boxes().shown().last().title, dv::programTitle());
        flush();
        QVERIFY(!lookup());
        QCOMPARE(tickets.text("TxtArticulo_1"), QString());
        QVERIFY(tickets.calls.isEmpty());
    }

    // Prices use a decimal comma, and tickets show two decimals where labels drop the trailing
    // zero ("12,10" against "12,1"). In the "accepted at once" row the setting " 1" has a leading
    // space and still makes the lookup call the accept procedure. The lowercase "tickets" row
    // shows that caller words are matched with case, so nothing is written.
    void handOffToEachCaller_data() {
        QTest::addColumn<QString>("llamado");
        QTest::addColumn<QString>("automatizar");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("expected");  // "box=text", "focus=name", "call=..."
        QTest::newRow("Tickets") << "Tickets"
                                 << "0"
                                 << "A12"
                                 << QStringList{"TxtArticulo_1=A12", "TxtArticulo_2=Zeta",
                                                "TxtArticulo_4=12,10", "TxtArticulo_6=21",
                                                "focus=TxtArticulo_3"};
        QTest::newRow("Tickets, accepted at once")
            << "Tickets"
            << " 1"
            << "A12" << QStringList{"TxtArticulo_4=12,10", "call=Aceptar"};
        QTest::newRow("Tickets, VAT missing")
            << "Tickets"
            << "0"
            << "X9" << QStringList{"TxtArticulo_4=3,30", "TxtArticulo_6=10"};
        QTest::newRow("Tickets, VAT empty") << "Tickets"
                                            << "0"
                                            << "Q12" << QStringList{"TxtArticulo_6=10"};
        QTest::newRow("labels") << "ImpresionEtiquetas"
                                << "0"
                                << "A12"
                                << QStringList{"TxtProducto_0=A12", "TxtProducto_1=Zeta",
                                               "TxtProducto_2=12,1", "focus=TxtProducto_3"};
        QTest::newRow("serial numbers")
            << "FRMNSERIE"
            << "0"
            << "A12" << QStringList{"TxtCliente_8=A12", "TxtCliente_1=Zeta", "focus=CmdCliente_2"};
        QTest::newRow("bar") << "TPVBAR"
                             << "0"
                             << "X9" << QStringList{"call=X9|Beta 12|3.3|10"};
        QTest::newRow("word in another case") << "tickets"
                                              << "1"
                                              << "A12" << QStringList{"TxtArticulo_1="};
    }
    // All four windows exist at once, and the two that share TxtArticulo_ box names differ only by
    // window name, so the lookup must find the right window by name. Any caller word not mapped
    // here, including "tickets", is checked against the ticket window.
    void handOffToEachCaller() {
        QFETCH(QString, llamado);
        QFETCH(QString, automatizar);
        QFETCH(QString, code);
        QFETCH(QStringList, expected);
        state().AUTOMATIZARTICKETS = automatizar;
        Caller tickets("FrmTickets", "TxtArticulo_", 7);
        Caller labels("FrmImpresionEtiquetas", "TxtProducto_", 4);
        Caller serials("FrmNSerie", "TxtCliente_", 9);
        Caller bar("FrmTPVBAR", "TxtArticulo_", 1);
        openLookup(llamado);
        dvtest::typeInto(lookup(), "TxtBuscarRef", code);
        dvtest::pressKey(lookup(), "TxtBuscarRef", Qt::Key_Return);
        flush();
        QVERIFY(!lookup());
        QCOMPARE(FrmBuscarArticulo::Llamado, llamado);  // kept after the dialog closed
        const QList<Caller*> callers = {&tickets, &labels, &serials, &bar};
        Caller* caller = llamado == "ImpresionEtiquetas" ? &labels
                         : llamado == "FRMNSERIE"        ? &serials
                         : llamado == "TPVBAR"           ? &bar
                                                         : &tickets;
        for (const QString& e : expected) {
            // Each expected entry is split at its first '=', so the value may itself be empty, as
            // in "TxtArticulo_1=".
            const QString key = e.section('=', 0, 0), value = e.section('=', 1);
            if (key == "focus")
                QCOMPARE(caller->focused(), value);
            else if (key == "call")
                QCOMPARE(caller->calls, QStringList{value});
            else
                QCOMPARE(caller->text(key), value);
        }
        // Rows without a call entry must leave the procedure log empty, which means a row with
        // auto-accept off never calls the accept procedure.
        if (!hasCall(expected)) QVERIFY(caller->calls.isEmpty());
    }

    // A subsystem the lookup knows nothing of registers the receiver for its
    // own caller word; the lookup hands its window the pick, and once the
    // receiver is gone the word hands over nothing.
    void receiverRegisteredByAStandInSubsystem() {
        Caller orders("FrmPedidos", "TxtPedido_", 3);
        registerArticleReceiver(QStringLiteral("Pedidos"), [](const ArticlePick& pick) {
            return QList<HandOffWrite>{textWrite("FrmPedidos", "TxtPedido_0", pick.row.code),
                                       textWrite("FrmPedidos", "TxtPedido_1", QString::number(pick.vat)),
                                       focusStep("FrmPedidos", "TxtPedido_2")};
        });
        openLookup("Pedidos");
        dvtest::typeInto(lookup(), "TxtBuscarRef", "X9");
        dvtest::pressKey(lookup(), "TxtBuscarRef", Qt::Key_Return);
        flush();
        QVERIFY(!lookup());
        QCOMPARE(orders.text("TxtPedido_0"), QStringLiteral("X9"));
        // X9 has NULL VAT, so pick.vat carries the default of 10 that init set.
        QCOMPARE(orders.text("TxtPedido_1"), QStringLiteral("10"));  // no VAT of its own: the default
        QCOMPARE(orders.focused(), QStringLiteral("TxtPedido_2"));
        // Registering an empty function for the word removes the receiver, so handOffByCode finds
        // an article but has no window to write to.
        registerArticleReceiver(QStringLiteral("Pedidos"), {});
        orders.findChild<QLineEdit*>("TxtPedido_0")->clear();
        FrmBuscarArticulo::handOffByCode("Pedidos", "A12");
        flush();
        QCOMPARE(orders.text("TxtPedido_0"), QString());
    }

    void closeHandsNothing() {
        Caller tickets("FrmTickets", "TxtArticulo_", 7);
        openLookup("Tickets");
        dvtest::click(lookup(), "CmdCerrar");
        flush();
        QVERIFY(!lookup());
        QCOMPARE(tickets.text("TxtArticulo_1"), QString());
    }

    // The code "Z%Z" contains a percent sign and must still find nothing, so the code is matched
    // whole and not as a LIKE pattern.
    void silentLookupByCode() {
        Caller tickets("FrmTickets", "TxtArticulo_", 7);
        // Not found: nothing handed over, no box of its own, no dialog.
        QVERIFY(!dvtest::readOk(FrmBuscarArticulo::handOffByCode("Tickets", "Z%Z")));
        QVERIFY(!lookup());
        QCOMPARE(tickets.text("TxtArticulo_1"), QString());
        // An open dialog is left on the whole table when nothing is found,
        // and closes after a hand-off.
        openLookup("Facturas");
        QVERIFY(!dvtest::readOk(FrmBuscarArticulo::handOffByCode("Tickets", "Z%Z")));
        QVERIFY(lookup() && lookup()->isVisible());
        // When nothing is found the open dialog is put back on the full article query, which is
        // compared by its SQL text.
        QCOMPARE(lookup()->ADO_Articulos->recordSource(), articleFullListQuery().sql);
        // A code typed in another case still names the article; its row is handed over.
        QVERIFY(dvtest::readOk(FrmBuscarArticulo::handOffByCode("Tickets", "a12")));
        flush();
        QVERIFY(!lookup());
        QCOMPARE(tickets.text("TxtArticulo_1"), QStringLiteral("A12"));
        QCOMPARE(tickets.text("TxtArticulo_2"), QStringLiteral("Zeta"));
        // handOffByCode replaces the caller word the dialog was opened with, so "Facturas" has
        // become "Tickets".
        QCOMPARE(FrmBuscarArticulo::Llamado, QStringLiteral("Tickets"));
    }

    // Articles that cannot be read are no article not found: the lookup is a
    // failure, nothing is handed over and an open dialog keeps its list.
    void unreadableLookupByCode() {
        // The dialog's record source is saved before reads of T_Almacen start failing; the failed
        // hand-off must leave it unchanged and keep the dialog open.
        Caller tickets("FrmTickets", "TxtArticulo_", 7);
        openLookup("Facturas");
        const QString shown = lookup()->ADO_Articulos->recordSource();
        dvtest::FailingReads failing(companyDb(), QStringLiteral("T_Almacen"));
        QVERIFY(failing.ok());
        const auto handed = FrmBuscarArticulo::handOffByCode("Tickets", "A12");
        // The error message must name the code that was being looked up.
        QVERIFY(!handed.ok());
        QVERIFY2(handed.message().contains(QStringLiteral("No se pudo buscar el articulo A12")),
                 qPrintable(handed.message()));
        flush();
        QCOMPARE(tickets.text("TxtArticulo_1"), QString());
        QVERIFY(lookup() && lookup()->isVisible());
        QCOMPARE(lookup()->ADO_Articulos->recordSource(), shown);
    }

    // The net price is the gross price divided by one plus the VAT rate, rounded to cents and
    // written with a decimal comma: 12.10 / 1.21 gives "10,00", 10.0 / 1.21 = 8.264 gives "8,26",
    // and a NULL price gives an empty text.
    void netPrice_data() {
        QTest::addColumn<QVariant>("price");
        QTest::addColumn<int>("vat");
        QTest::addColumn<QString>("expected");
        QTest::newRow("12,10 at 21") << QVariant(12.10) << 21 << "10,00";
        QTest::newRow("rounded to cents") << QVariant(10.0) << 21 << "8,26";
        QTest::newRow("no price") << QVariant() << 21 << "";
    }
    void netPrice() {
        QFETCH(QVariant, price);
        QFETCH(int, vat);
        QFETCH(QString, expected);
        QCOMPARE(netPriceText(price, vat), expected);
    }

private:
    // True when any expected entry is a "call=" entry, which tells the test whether the procedure
    // log has to be empty.
    static bool hasCall(const QStringList& expected) {
        for (const QString& e : expected)
            if (e.startsWith("call=")) return true;
        return false;
    }
};

DV_TEST_CLASS(TestBuscarArticulo)
#include "tst_buscararticulo.moc"
