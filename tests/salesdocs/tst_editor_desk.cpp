// The editor as it sits on the shopkeeper's desk: inside the main window's
// area on a 1024 x 768 screen, whole and in front after its lookups, with the
// focus where the next key is meant to go, and Esc as a way out.
#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <memory>

#include "SalesFixtures.h"
#include "masterdata/FrmBuscarArticulo.h"
#include "masterdata/FrmBuscarCliente.h"
#include "platform/DataControl.h"
#include "platform/DataEntry.h"
#include "platform/Form.h"
#include "platform/Spanish.h"
#include "salesdocs/FrmAgregar.h"
#include "salesdocs/FrmPrincipal.h"
#include "shell/Commands.h"
#include "shell/ProgramState.h"
#include "support/Fixtures.h"
#include "support/TestMain.h"

using namespace dunvar;
using namespace salestest;

namespace {

// Builds a document number as the current year times 10000 plus seq, so seq fills the last four
// digits and must stay below 10000 or it spills into the year part.
qint64 num(int seq) {
    return qint64(QDate::currentDate().year()) * 10000 + seq;
}
// Stands for the open list form; the checks below treat it as possibly null when that form is not
// open.
FrmPrincipal* list() {
    return dv::formIfExists<FrmPrincipal>();
}
FrmAgregar* editor() {
    return dv::formIfExists<FrmAgregar>();
}
// Types into the editor child named "TxtArticulo_<box>", so type(2, "Cable") reaches
// "TxtArticulo_2".
void type(int box, const QString& text) {
    dvtest::typeInto(editor(), QStringLiteral("TxtArticulo_%1").arg(box), text);
}
// False for a null form or one with no sub-window; otherwise true only when the sub-window's whole
// rectangle, not just part of it, lies inside the visible part of its MDI area.
bool wholeInView(dv::Form* f) {
    return f && f->subWindow() &&
           dv::visibleArea(f->subWindow()->mdiArea()).contains(f->subWindow()->geometry());
}
QWidget* focused() {
    return QApplication::focusWidget();
}

}  // namespace

// init builds a fresh session and small-screen desk for each test and cleanup tears both down, so
// no form or setting carries over from one test to the next.
class TestEditorDesk : public QObject {
    Q_OBJECT
    WindowSession session_;
    // Held by pointer so cleanup can destroy the desk before the next init builds another one.
    std::unique_ptr<dvtest::SmallScreenDesk> desk_;
    // Borrowed from desk_ and only valid while desk_ is alive.
    QMdiArea* area_ = nullptr;

    // Opens invoice num(1) of customer 1, with one line, from the list.
    void openInvoice() {
        insertHeader(invoiceKind(), num(1), dv::isoDate(QDate::currentDate()), 1);
        insertLine(invoiceKind(), num(1), "100002", 1, 120);
        // A failed check here returns only from this helper, and the calling test carries on with
        // whatever state it left.
        QVERIFY(runCommand("FacturasVentas"));
        dvtest::click(list(), "CmdPrincipal_1");
        QVERIFY(editor() && editor()->isVisible());
        // Activation can arrive through queued events, so this retries until the editor becomes
        // the active sub-window rather than checking once.
        QTRY_COMPARE(area_->activeSubWindow(), editor()->subWindow());
    }

private slots:
    void init() {
        session_.start();
        // Set after session_.start() so every test begins from the same stock, VAT and warranty
        // settings.
        state().CONTROL_STOCK = QStringLiteral("0");
        state().IVA_DEFAULT = 21;
        state().ControlGarantia = QStringLiteral("1");
        desk_ = std::make_unique<dvtest::SmallScreenDesk>();
        QVERIFY(desk_->shown());
        area_ = desk_->area();
    }
    void cleanup() {
        // The desk is reset before the verify, because a failing QVERIFY2 returns at once and
        // would otherwise leave the desk alive.
        const QStringList unexpected = session_.finish();
        desk_.reset();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QStringLiteral(" | "))));
    }

    void windowsOpenWholeWithTheirButtonsInView() {
        openInvoice();
        dvtest::click(editor(), "CmdBuscarCliente");
        auto* customers = dv::formIfExists<FrmBuscarCliente>();
        dvtest::click(editor(), "Command4");
        auto* articles = dv::formIfExists<FrmBuscarArticulo>();
        // Both lookups are open together with the list and editor, so each has to fit whole
        // despite the others; a null form reports "missing".
        for (dv::Form* f : std::initializer_list<dv::Form*>{list(), editor(), customers, articles})
            QVERIFY2(wholeInView(f), f ? qPrintable(f->objectName()) : "missing");
        // A failure in the loop returns before these member accesses, so a lookup that never
        // opened is not dereferenced.
        QVERIFY(articles->CmdCerrar->isVisible());
        QVERIFY(articles->Command1->isVisible());
        QVERIFY(customers->CmdACont->isVisible());
        QVERIFY(editor()->CmdCerrar->isVisible());
    }

    void afterALineTheFocusNeverFallsOnTheDate() {
        openInvoice();
        // Kept so any keystroke that lands in the date box shows up as a changed text.
        const QString date = editor()->TxtFinal[2]->text();
        dvtest::click(editor(), "Command1");
        type(2, "Cable");
        type(3, "1");
        type(4, "5");
        // Return in the last box of the line moves the focus to the manual-line accept button
        // rather than further through the form.
        dvtest::pressKey(editor(), "TxtArticulo_6", Qt::Key_Return);
        QCOMPARE(focused(), static_cast<QWidget*>(editor()->AceptarArticuloManual));
        QTest::keyClick(focused(), Qt::Key_Return);
        QVERIFY(editor()->FraInsertar->isHidden());
        QCOMPARE(focused(), static_cast<QWidget*>(editor()->Command1));
        // The next article code typed starts the next line with it.
        QTest::keyClick(focused(), '1');
        QTest::keyClicks(focused(), "00004");  // the keys after the first reach the box with the focus
        QVERIFY(editor()->lineEntryOpen());
        QCOMPARE(editor()->TxtArticulo[1]->text(), QStringLiteral("100004"));
        QCOMPARE(focused(), static_cast<QWidget*>(editor()->TxtArticulo[1]));
        QCOMPARE(editor()->TxtFinal[2]->text(), date);
        QTest::keyClick(focused(), Qt::Key_Return);  // looked up by its code
        // After the lookup by code the focus skips the description and lands on box 3.
        QCOMPARE(focused(), static_cast<QWidget*>(editor()->TxtArticulo[3]));
        QCOMPARE(editor()->TxtArticulo[2]->text(), QStringLiteral("Disco SSD 1 TB NVMe"));
    }

    void tabFromTheDatePassesTheTotalsBy() {
        openInvoice();
        editor()->TxtFinal[2]->setFocus();
        QCOMPARE(focused(), static_cast<QWidget*>(editor()->TxtFinal[2]));
        QTest::keyClick(focused(), Qt::Key_Tab);
        auto* next = qobject_cast<QLineEdit*>(focused());
        // A Tab that lands on a widget that is not a line edit passes; only a read-only line edit
        // fails.
        QVERIFY2(!next || !next->isReadOnly(), qPrintable(focused()->objectName()));
        // Boxes 3 to 7 after the date must all be marked as filled by the program.
        for (int i = 3; i <= 7; ++i) QVERIFY(dv::isFilledByProgram(editor()->TxtFinal[i]));
        // Only the customer lookup fills the customer's boxes: grey, and their tips say so.
        QVERIFY(dv::isFilledByProgram(editor()->TxtCliente[0]));
        QVERIFY(editor()->TxtCliente[0]->toolTip().contains(QStringLiteral("boton de busqueda")));
    }

    void escCancelsTheLineAndClosesTheLookups() {
        openInvoice();
        dvtest::click(editor(), "Command1");
        type(2, "No se guarda");
        QTest::keyClick(editor()->TxtArticulo[2], Qt::Key_Escape);
        QVERIFY(!editor()->lineEntryOpen());
        // The one row is the line openInvoice inserted, so the cancelled line added nothing.
        QCOMPARE(count("SELECT COUNT(*) FROM T_artfactVent"), 1);
        QVERIFY(editor()->isVisible());  // Esc outside a line leaves the editor open
        QTest::keyClick(editor()->TxtFinal[8], Qt::Key_Escape);
        QVERIFY(editor() && editor()->isVisible());

        dvtest::click(editor(), "Command4");
        auto* articles = dv::formIfExists<FrmBuscarArticulo>();
        QTest::keyClick(articles->TxtBuscarNom, Qt::Key_Escape);
        // Runs any deletion deferred by the close, so formIfExists no longer finds the closed
        // lookup.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!dv::formIfExists<FrmBuscarArticulo>());
        QVERIFY(!editor()->lineEntryOpen());  // closing stores nothing
        QCOMPARE(area_->activeSubWindow(), editor()->subWindow());
    }

    void lookupsHandTheEditorBackInFront() {
        openInvoice();
        // Customer: the editor is in front again, ready for the first line.
        dvtest::click(editor(), "CmdBuscarCliente");
        auto* customers = dv::formIfExists<FrmBuscarCliente>();
        QCOMPARE(area_->activeSubWindow(), customers->subWindow());
        // Moves the lookup's data control to record 1 so there is a customer to accept.
        customers->ADO_Clientes->moveTo(1);
        customers->CmdACont->setFocus();
        QTest::keyClick(customers->CmdACont, Qt::Key_Return);  // Enter on the accept button picks
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!dv::formIfExists<FrmBuscarCliente>());
        QCOMPARE(area_->activeSubWindow(), editor()->subWindow());
        QVERIFY(!editor()->TxtCliente[1]->text().isEmpty());
        // With a customer chosen and no line open, the focus waits on Command1, where the next
        // line starts.
        QCOMPARE(focused(), static_cast<QWidget*>(editor()->Command1));

        // Article: in front, with the focus on the units.
        dvtest::click(editor(), "Command4");
        auto* articles = dv::formIfExists<FrmBuscarArticulo>();
        dvtest::typeInto(articles, "TxtBuscarRef", "100004");
        articles->Command1->setFocus();
        QTest::keyClick(articles->Command1, Qt::Key_Return);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!dv::formIfExists<FrmBuscarArticulo>());
        QCOMPARE(area_->activeSubWindow(), editor()->subWindow());
        QCOMPARE(focused(), static_cast<QWidget*>(editor()->TxtArticulo[3]));

        // An article that is not there: the message, and the editor in front.
        dvtest::click(editor(), "Command9");
        dvtest::click(editor(), "Command4");
        articles = dv::formIfExists<FrmBuscarArticulo>();
        dvtest::typeInto(articles, "TxtBuscarRef", "NO-EXISTE");
        // Queued before the click so the message raised during it is answered with Ok instead of
        // blocking the test.
        session_.dialogs().answer(dv::MsgResult::Ok, QStringLiteral("Producto no encontrado"));
        dvtest::click(articles, "Command1");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(area_->activeSubWindow(), editor()->subWindow());
    }

    void theEditorReadsWell() {
        openInvoice();
        // Every picture button says what it does.
        for (QPushButton* b : editor()->findChildren<QPushButton*>()) {
            // isHidden rather than isVisible, so buttons inside frames that are hidden at the
            // moment still need tooltips; buttons under Calendario are left out.
            if (b->text().isEmpty() && !b->isHidden() && !editor()->Calendario->isAncestorOf(b))
                QVERIFY2(!b->toolTip().isEmpty(), qPrintable(b->objectName()));
        }
        for (int i = 0; i <= 6; ++i) QVERIFY(!editor()->TxtCliente[i]->toolTip().isEmpty());
        QCOMPARE(editor()->DTA_NSerie->model()->headerData(editor()->ADO_NSerie->columnIndex("COD_NS"),
                                                           Qt::Horizontal),
                 QVariant(QStringLiteral("NUMEROS DE SERIE")));
        // A conversion's separator line reads whole in the description box.
        const QString separator = QStringLiteral("--- Desde Albaran Nr. %1 ---").arg(num(7));
        dvtest::click(editor(), "Command1");
        QVERIFY(editor()->TxtArticulo[2]->width() >=
                editor()->TxtArticulo[2]->fontMetrics().horizontalAdvance(separator));
        dvtest::click(editor(), "Command9");
        // The description column takes the grid's spare width.
        const int concepto = editor()->ADO_Facturas->columnIndex("CONCEPTO");
        QVERIFY(editor()->DTA_Articulos->columnWidth(concepto) >=
                editor()->DTA_Articulos->fontMetrics().horizontalAdvance(separator));

        // The calendar drops over the boxes and shows its day names whole.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QRect linesBefore = editor()->DTA_Articulos->geometry();
        dvtest::click(editor(), "Command7");
        // Ticks Timer1 by hand until it stops itself, capped at 50 ticks so a timer that never
        // stops cannot hang the test.
        for (int i = 0; i < 50 && editor()->Timer1->isActive(); ++i) editor()->Timer1_Timer();
        QVERIFY(editor()->Calendario->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // An unchanged grid rectangle shows the calendar is laid over the boxes and does not push
        // the layout.
        QCOMPARE(editor()->DTA_Articulos->geometry(), linesBefore);
        QVERIFY(editor()->Calendario->width() >= editor()->Calendario->sizeHint().width());
        QVERIFY(editor()->Calendario->height() >= editor()->Calendario->sizeHint().height());
        // The calendar's top may not rise above the date box's top, both measured in editor
        // coordinates.
        QVERIFY(editor()->Calendario->geometry().top() >=
                editor()->TxtFinal[2]->mapTo(editor(), QPoint(0, 0)).y());
    }
};

DV_TEST_CLASS(TestEditorDesk)
#include "tst_editor_desk.moc"
