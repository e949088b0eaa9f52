// The editor's line entry driven as a user does: the panel, its checks and
// messages, the article by code and from the lookup, the line order buttons,
// the VAT-inclusive price, the totals and the stock, and a line left open
// when the editor closes.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "SalesFixtures.h"
#include "masterdata/FrmBuscarArticulo.h"
#include "platform/DataControl.h"
#include "platform/Database.h"
#include "platform/Spanish.h"
#include "salesdocs/FrmAgregar.h"
#include "salesdocs/FrmPrincipal.h"
#include "shell/Commands.h"
#include "shell/ProgramState.h"
#include "support/Fixtures.h"
#include "support/Sql.h"
#include "support/TestMain.h"

using namespace dunvar;
using namespace salestest;

namespace {

using dvtest::stock;

qint64 num(int seq) {
    // The current year times 10000 plus the sequence. Sequence 1 is the invoice number that
    // openInvoice creates.
    return qint64(QDate::currentDate().year()) * 10000 + seq;
}
QString today() {
    return dv::isoDate(QDate::currentDate());
}
FrmPrincipal* list() {
    return dv::formIfExists<FrmPrincipal>();
}
FrmAgregar* editor() {
    return dv::formIfExists<FrmAgregar>();
}
FrmBuscarArticulo* lookup() {
    return dv::formIfExists<FrmBuscarArticulo>();
}
QString boxName(int i) {
    // The boxes are indexed 0 for the document number, then the code, description, units, price,
    // withholding, VAT, surcharge and warranty, up to 8.
    return QStringLiteral("TxtArticulo_%1").arg(i);
}
void type(int box, const QString& text) {
    dvtest::typeInto(editor(), boxName(box), text);
}
void click(const QString& name) {
    dvtest::click(editor(), name);
}
QString box(int i) {
    return editor()->TxtArticulo[i]->text();
}
// The document's lines as "CONCEPTO:NLINEA" in their order.
QStringList lines(qint64 number = num(1)) {
    return lineOrder(invoiceKind(), number);
}
QString currentConcept() {
    // This is the description of the record that the editor's data control has as current, which
    // follows deletes and moves.
    return editor()->ADO_Facturas->field(QStringLiteral("CONCEPTO")).toString();
}

// Opens invoice num(1) of customer 1 with lines L1..Ln in the editor.
void openInvoice(int lineCount) {
    // Customer 1 is used, and the tests rely on it not paying the surcharge.
    insertHeader(invoiceKind(), num(1), today(), 1);
    for (int i = 1; i <= lineCount; ++i) {
        insertLine(invoiceKind(), num(1), "", 1, 10, 21, 0, 0, i);
        // insertLine numbers each line i. The description is then set by that number and the
        // document number, which COD_ART holds in this table.
        QVERIFY(dv::sqlExec(db(), "UPDATE T_artfactVent SET CONCEPTO = ? WHERE NLINEA = ? AND COD_ART = ?",
                            {QStringLiteral("L%1").arg(i), i, num(1)})
                    .ok);
    }
    QVERIFY(runCommand("FacturasVentas"));
    // The list's CmdPrincipal_1 opens the current invoice in the editor.
    dvtest::click(list(), "CmdPrincipal_1");
    QVERIFY(editor() && editor()->isVisible());
    // The focus checks in the tests only hold once the editor is the active window.
    editor()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(editor()));
}

// A new line typed box by box: description, units, price (the defaults stay).
void typeNewLine(const QString& concepto, const QString& unid, const QString& precio) {
    click("Command1");
    type(2, concepto);
    type(3, unid);
    type(4, precio);
}

void closeEditor() {
    click("CmdCerrar");
    // The editor is deleted later, so the deferred deletes are flushed before checking that no
    // FrmAgregar is left.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!editor());
}

}  // namespace

class TestLineWindow : public QObject {
    Q_OBJECT
    WindowSession session_;
    dv::ScriptedDialogs* dialogs_ = nullptr;

private slots:
    void init() {
        session_.start();
        dialogs_ = &session_.dialogs();
        // Stock control is on, the default VAT is 21, and warranty control is off. Each test that
        // needs something else changes it after init.
        state().CONTROL_STOCK = QStringLiteral("1");
        state().IVA_DEFAULT = 21;
        state().ControlGarantia = QStringLiteral("0");
    }
    void cleanup() {
        const QStringList unexpected = session_.finish();
        // finish lists the dialogs that had no prepared answer or answers that were never used,
        // and any such entry fails the test.
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QStringLiteral(" | "))));
    }

    void newLinePanel() {
        openInvoice(3);
        click("Command1");
        // Command1 opens the insert panel. Every other line command, the grid and TxtFinal[0] stay
        // disabled until the line is accepted or cancelled.
        QVERIFY(!editor()->FraInsertar->isHidden());
        QCOMPARE(editor()->LblTitulo2->text(), QStringLiteral("INSERTAR LINEA"));
        QCOMPARE(box(5), QStringLiteral("0"));
        QCOMPARE(box(6), QStringLiteral("21"));
        QCOMPARE(box(7), QStringLiteral("0"));
        QCOMPARE(box(0), QString::number(num(1)));
        QCOMPARE(box(1), QString());
        QCOMPARE(box(8), QString());
        // The surcharge box is hidden because customer 1 does not pay the surcharge.
        QVERIFY(editor()->TxtArticulo[7]->isHidden());  // customer 1 is not under the surcharge
        for (auto* b : {editor()->Command1, editor()->Command2, editor()->Command3, editor()->Command4,
                        editor()->Command5})
            QVERIFY(!b->isEnabled());
        QVERIFY(!editor()->DTA_Articulos->isEnabled());
        QVERIFY(!editor()->TxtFinal[0]->isEnabled());
        QVERIFY(!editor()->TxtArticulo[1]->isReadOnly());
        // A new line starts in the code box, which is editable only while inserting.
        QCOMPARE(editor()->focusWidget(), editor()->TxtArticulo[1]);
    }

    void acceptChecksKeepThePanelOpen() {
        openInvoice(0);
        typeNewLine("Tornillos", "abc", "1,5");
        type(6, "");
        // An empty VAT box is reported before the wrong units.
        dialogs_->answer(dv::MsgResult::Ok, "Faltan campos por completar");
        click("AceptarArticuloManual");
        QCOMPARE(dialogs_->shown().last().title, QStringLiteral("Faltan campos"));
        QCOMPARE(dialogs_->shown().last().icon, dv::MsgIcon::Exclamation);
        type(6, "21");
        dialogs_->answer(dv::MsgResult::Ok, "El campo Unid. no es correcto.");
        click("AceptarArticuloManual");
        QCOMPARE(dialogs_->shown().last().icon, dv::MsgIcon::Information);
        // A refused line leaves the panel open with the typed text intact, and nothing is stored.
        QVERIFY(!editor()->FraInsertar->isHidden());
        QCOMPARE(box(3), QStringLiteral("abc"));
        QCOMPARE(count("SELECT COUNT(*) FROM T_artfactVent"), 0);
        // Corrected, it is stored in capitals as line 1 and the totals follow.
        type(3, "4");
        click("AceptarArticuloManual");
        QVERIFY(editor()->FraInsertar->isHidden());
        QCOMPARE(lines(), QStringList{"TORNILLOS:1"});
        // 4 × 1,5 gives 6,00 € net. Adding 21% VAT gives the total of 7,26 €.
        QCOMPARE(editor()->TxtFinal[3]->text(), QStringLiteral("6,00 €"));
        QCOMPARE(editor()->TxtFinal[7]->text(), QStringLiteral("7,26 €"));
        QVERIFY(editor()->Command1->isEnabled());
        QVERIFY(editor()->Command5->isEnabled());
        QVERIFY(editor()->DTA_Articulos->isEnabled());
        QVERIFY(editor()->TxtArticulo[1]->isReadOnly());
    }

    void articleByCodeSellsFromStock() {
        QVERIFY(dv::sqlExec(db(),
                            "UPDATE T_Almacen SET STK_ART = 7, STKM_ART = 2, PVP1_ART = 12.10 "
                            "WHERE COD_ART = '100002'")
                    .ok);
        openInvoice(3);
        click("Command1");
        type(1, "100002");
        dvtest::pressKey(editor(), boxName(1), Qt::Key_Return);
        QCOMPARE(box(2), QStringLiteral("Monitor 24 pulgadas Full HD IPS"));
        // The stored price of 12,10 is shown net of its 21% VAT: 12,10 / 1,21 = 10,00.
        QCOMPARE(box(4), QStringLiteral("10,00"));
        QCOMPARE(box(6), QStringLiteral("21"));
        QCOMPARE(editor()->focusWidget(), editor()->TxtArticulo[3]);
        // Enter in the code box looks the article up as "FacturasAuto", and the lookup window does
        // not open.
        QCOMPARE(FrmBuscarArticulo::Llamado, QStringLiteral("FacturasAuto"));
        QVERIFY(!lookup() || !lookup()->isVisible());
        type(3, "5");
        // Selling 5 of 7 leaves 2, which is the minimum set above, so the warning dialog comes
        // after the accept.
        dialogs_->answer(dv::MsgResult::Ok, "El stock de este producto ha alcanzado su minimo.");
        click("AceptarArticuloManual");
        QCOMPARE(dialogs_->shown().last().title, QStringLiteral("Stock minimo"));
        QCOMPARE(stock("100002"), 2.0);
        QCOMPARE(lines().last(), QStringLiteral("MONITOR 24 PULGADAS FULL HD IPS:4"));
        QCOMPARE(editor()->TxtFinal[3]->text(), QStringLiteral("80,00 €"));  // 3 × 10 + 5 × 10
        // After the reload the first line is current.
        QCOMPARE(currentConcept(), QStringLiteral("L1"));

        // Changing the line to 3 units gives 2 back, without a warning; it keeps its number.
        editor()->ADO_Facturas->moveTo(3);
        click("Command2");
        QCOMPARE(editor()->LblTitulo2->text(), QStringLiteral("MODIFICAR LINEA"));
        QVERIFY(!editor()->FraInsertar->isHidden());
        QCOMPARE(box(2), QStringLiteral("MONITOR 24 PULGADAS FULL HD IPS"));
        // The box shows formatted text, so the check parses it and compares the number.
        QCOMPARE(dv::parseNumber(box(3)).value_or(-1), 5.0);
        QVERIFY(editor()->Command4->isEnabled());
        // While a line is being changed the lookup stays available, but deleting is disabled.
        QVERIFY(!editor()->Command3->isEnabled());
        type(3, "3");
        click("AceptarArticuloManual");
        QVERIFY(editor()->FraInsertar->isHidden());
        QCOMPARE(stock("100002"), 4.0);
        QCOMPARE(lines().last(), QStringLiteral("MONITOR 24 PULGADAS FULL HD IPS:4"));
        QCOMPARE(lines().size(), 4);  // changed in place, not added
        QCOMPARE(scalar("SELECT UNID FROM T_artfactVent WHERE NLINEA = 4").toDouble(), 3.0);
        QCOMPARE(editor()->TxtFinal[3]->text(), QStringLiteral("60,00 €"));  // 3 × 10 + 3 × 10

        // Deleting it gives the 3 back.
        editor()->ADO_Facturas->moveTo(3);
        dialogs_->answer(dv::MsgResult::Yes, "¿Deseas borrar el articulo MONITOR 24 PULGADAS FULL HD IPS ?");
        click("Command3");
        QCOMPARE(dialogs_->shown().last().title, QStringLiteral("Borrar Articulo"));
        QCOMPARE(stock("100002"), 7.0);
        QCOMPARE(lines().size(), 3);
        QCOMPARE(editor()->TxtFinal[3]->text(), QStringLiteral("30,00 €"));
    }

    void unknownCodeKeepsWhatWasTyped() {
        openInvoice(0);
        click("Command1");
        // The code holds a quote and SQL text. It is matched as plain text: the article is not
        // found, and T_Almacen still has rows.
        type(1, "x'; DROP TABLE T_Almacen; --");
        dialogs_->answer(dv::MsgResult::Ok, "Articulo no encontrado");
        dvtest::pressKey(editor(), boxName(1), Qt::Key_Return);
        QCOMPARE(dialogs_->shown().last().title, QStringLiteral("Articulo no encontrado"));
        QCOMPARE(dialogs_->shown().last().icon, dv::MsgIcon::Information);
        QCOMPARE(box(1), QStringLiteral("x'; DROP TABLE T_Almacen; --"));
        QCOMPARE(box(2), QString());
        QCOMPARE(editor()->focusWidget(), editor()->TxtArticulo[2]);
        QVERIFY(count("SELECT COUNT(*) FROM T_Almacen") > 0);
        // The code is kept as a free reference of an article that is not in the catalogue.
        type(2, "Pieza suelta");
        type(3, "1");
        type(4, "3");
        click("AceptarArticuloManual");
        // The unknown code is stored as the line's reference, in capitals like every other text
        // field.
        QCOMPARE(scalar("SELECT REF FROM T_artfactVent").toString(),
                 QStringLiteral("X'; DROP TABLE T_ALMACEN; --"));
    }

    void enterMovesThroughTheBoxes() {
        openInvoice(0);
        click("Command1");
        // An empty code skips the lookup, and focus goes straight to the description.
        dvtest::pressKey(editor(), boxName(1), Qt::Key_Return);  // empty code: no lookup
        QCOMPARE(editor()->focusWidget(), editor()->TxtArticulo[2]);
        dvtest::pressKey(editor(), boxName(5), Qt::Key_Return);
        QCOMPARE(editor()->focusWidget(), editor()->TxtArticulo[6]);
        dvtest::pressKey(editor(), boxName(6), Qt::Key_Return);
        QCOMPARE(editor()->focusWidget(), static_cast<QWidget*>(editor()->AceptarArticuloManual));
        // Enter in the warranty box wraps round to the code box.
        dvtest::pressKey(editor(), boxName(8), Qt::Key_Return);
        QCOMPARE(editor()->focusWidget(), editor()->TxtArticulo[1]);
        // A typed "." is a decimal comma in the price.
        type(4, "12.5");
        QCOMPARE(box(4), QStringLiteral("12,5"));
    }

    void deleteLineTwoOfFour() {
        openInvoice(4);
        editor()->ADO_Facturas->moveTo(1);
        // "No" keeps the line.
        dialogs_->answer(dv::MsgResult::No, "L2");
        click("Command3");
        QCOMPARE(lines().size(), 4);
        dialogs_->answer(dv::MsgResult::Yes, "L2");
        click("Command3");
        QCOMPARE(lines(), (QStringList{"L1:1", "L3:2", "L4:3"}));
        // After a delete, the line that followed becomes current. When the last line goes, as
        // below, the first becomes current.
        QCOMPARE(currentConcept(), QStringLiteral("L3"));  // the line that followed
        // The last line deleted: the first becomes current.
        editor()->ADO_Facturas->moveTo(2);
        dialogs_->answer(dv::MsgResult::Yes, "L4");
        click("Command3");
        QCOMPARE(currentConcept(), QStringLiteral("L1"));
    }

    void deleteWithoutLines() {
        openInvoice(0);
        // With no lines, the confirmation names an empty article, hence the double space. The
        // error dialog follows.
        dialogs_->answer(dv::MsgResult::Yes, "¿Deseas borrar el articulo  ?");
        dialogs_->answer(dv::MsgResult::Ok, "No hay articulos que borrar");
        click("Command3");
        QCOMPARE(dialogs_->shown().last().title, QStringLiteral("Error en Borrado"));
        QCOMPARE(dialogs_->shown().last().icon, dv::MsgIcon::Exclamation);
    }

    void moveUpAndDown() {
        openInvoice(5);
        editor()->ADO_Facturas->moveTo(2);
        click("CmdSubirLinea");
        // L3 swaps with L2. Pressing down twice then returns it to row 2 and moves it past L4, and
        // it stays current throughout.
        QCOMPARE(lines(), (QStringList{"L1:1", "L3:2", "L2:3", "L4:4", "L5:5"}));
        QCOMPARE(currentConcept(), QStringLiteral("L3"));  // the moved line stays current
        click("CmdBajarLinea");
        click("CmdBajarLinea");
        QCOMPARE(lines(), (QStringList{"L1:1", "L2:2", "L4:3", "L3:4", "L5:5"}));
        QCOMPARE(currentConcept(), QStringLiteral("L3"));
        // The ends do nothing.
        editor()->ADO_Facturas->moveTo(0);
        click("CmdSubirLinea");
        editor()->ADO_Facturas->moveTo(4);
        click("CmdBajarLinea");
        // Pressing up on the first row and down on the last leave the order as it was.
        QCOMPARE(lines(), (QStringList{"L1:1", "L2:2", "L4:3", "L3:4", "L5:5"}));
        QCOMPARE(currentConcept(), QStringLiteral("L5"));
    }

    void vatInclusivePrice() {
        openInvoice(1);
        click("Command8");  // panel closed: nothing
        QCOMPARE(box(4), QStringLiteral("10,00"));
        typeNewLine("Servicio", "1", "121");
        click("Command8");
        // Command8 turns the price into its net value with the VAT box: 121 at 21% gives 100. It
        // does nothing when the panel is closed, when the VAT box is not a number or when the
        // price is not above 0.
        QCOMPARE(box(4), QStringLiteral("100"));
        type(4, "100");
        type(6, "x");
        click("Command8");  // no VAT number: nothing
        QCOMPARE(box(4), QStringLiteral("100"));
        type(6, "21");
        type(4, "0");
        click("Command8");  // not above 0: nothing
        QCOMPARE(box(4), QStringLiteral("0"));
    }

    void cancelDropsTheLine() {
        openInvoice(3);
        typeNewLine("No se guarda", "1", "1");
        click("Command9");
        QVERIFY(editor()->FraInsertar->isHidden());
        // Command9 closes the panel without storing anything. A cancelled change leaves L2 as it
        // was, and the next new line still takes number 4.
        QCOMPARE(lines().size(), 3);
        // A change cancelled, then a new line numbered normally.
        editor()->ADO_Facturas->moveTo(1);
        click("Command2");
        type(2, "Cambio perdido");
        click("Command9");
        QVERIFY(editor()->FraInsertar->isHidden());
        QCOMPARE(lines().at(1), QStringLiteral("L2:2"));
        QVERIFY(editor()->Command1->isEnabled());
        typeNewLine("Cuarta", "1", "1");
        click("AceptarArticuloManual");
        QCOMPARE(lines().last(), QStringLiteral("CUARTA:4"));
    }

    // A date that does not exist is refused where it is typed, and no line
    // is stored under it: no new line starts, and a line open in the panel
    // neither goes in nor moves stock.
    void impossibleDateStoresNoLine() {
        QVERIFY(dv::sqlExec(db(), "UPDATE T_Almacen SET STK_ART = 7, STKM_ART = 0 WHERE COD_ART = '100002'").ok);
        openInvoice(1);
        const QString refused = QStringLiteral("La fecha del documento no es correcta.");
        // The day does not exist in that month. The date box refuses it on Enter with the "Fecha"
        // dialog, and pending() of 0 proves the queued answer was used.
        dvtest::typeInto(editor(), "TxtFinal_2", "31/02/2026");
        dialogs_->answer(dv::MsgResult::Ok, refused);
        dvtest::pressKey(editor(), "TxtFinal_2", Qt::Key_Return);
        QCOMPARE(dialogs_->pending(), 0);
        QCOMPARE(dialogs_->shown().last().title, QStringLiteral("Fecha"));
        dialogs_->answer(dv::MsgResult::Ok, refused);
        // While the date is wrong, a new line cannot start: the same message comes again and the
        // panel stays hidden.
        click("Command1");
        QCOMPARE(dialogs_->pending(), 0);
        QVERIFY(editor()->FraInsertar->isHidden());

        dvtest::typeInto(editor(), "TxtFinal_2", "28/02/2026");
        click("Command1");
        type(1, "100002");
        dvtest::pressKey(editor(), boxName(1), Qt::Key_Return);
        type(3, "2");
        // The date is spoiled again while a line is open. Accepting then stores nothing, moves no
        // stock and puts focus on the date box.
        dvtest::typeInto(editor(), "TxtFinal_2", "29/02/2026");
        dialogs_->answer(dv::MsgResult::Ok, refused);
        click("AceptarArticuloManual");
        QCOMPARE(dialogs_->pending(), 0);
        QCOMPARE(lines(), QStringList{"L1:1"});
        QCOMPARE(stock("100002"), 7.0);
        QCOMPARE(editor()->focusWidget(), editor()->TxtFinal[2]);

        // Put right, the same line goes in.
        dvtest::typeInto(editor(), "TxtFinal_2", "27/02/2026");
        click("AceptarArticuloManual");
        QCOMPARE(lines().size(), 2);
        QCOMPARE(stock("100002"), 5.0);
        closeEditor();
        // After the close, the header holds the corrected date in ISO form.
        QCOMPARE(scalar("SELECT FECHA FROM T_FactVentas WHERE COD_FACTV = ?", {num(1)}).toString(),
                 QStringLiteral("2026-02-27"));
    }

    void stockControlOffMovesNothing() {
        state().CONTROL_STOCK = QStringLiteral("0");
        openInvoice(0);
        click("Command1");
        type(1, "100001");
        dvtest::pressKey(editor(), boxName(1), Qt::Key_Return);
        // Selling these 5 would reach the minimum if the stock moved, and with no answer queued a
        // warning dialog would fail the test in cleanup.
        type(3, "5");  // at the minimum if stock moved: no warning may come
        // Enter in the VAT box goes to the accept button, and Enter there accepts.
        dvtest::pressKey(editor(), boxName(6), Qt::Key_Return);
        dvtest::pressKey(editor(), "AceptarArticuloManual", Qt::Key_Return);
        QVERIFY(editor()->FraInsertar->isHidden());
        QCOMPARE(stock("100001"), 5.0);
        QCOMPARE(lines().size(), 1);
    }

    void halfEnteredLineAtClose_data() {
        QTest::addColumn<QString>("concepto");
        QTest::addColumn<QString>("unid");
        QTest::addColumn<bool>("stored");
        QTest::newRow("passes the checks") << "Media linea"
                                           << "2" << true;
        QTest::newRow("bad units") << "Media linea"
                                   << "dos" << false;
        QTest::newRow("blank") << ""
                               << "" << false;
    }
    void halfEnteredLineAtClose() {
        QFETCH(QString, concepto);
        QFETCH(QString, unid);
        QFETCH(bool, stored);
        openInvoice(2);
        click("Command1");
        type(1, "100006");
        if (!concepto.isEmpty()) type(2, concepto);
        if (!unid.isEmpty()) type(3, unid);
        type(4, concepto.isEmpty() ? "" : "8");
        closeEditor();
        if (stored) {
            QCOMPARE(lines(), (QStringList{"L1:1", "L2:2", "MEDIA LINEA:3"}));
            // Closing with the panel open stores a line that passes the accept checks, taking 2
            // from 25. A line that fails them is dropped, and the stock is left alone.
            QCOMPARE(stock("100006"), 23.0);
        } else {
            QCOMPARE(lines(), (QStringList{"L1:1", "L2:2"}));
            QCOMPARE(stock("100006"), 25.0);
        }
    }

    void halfChangedLineAtClose() {
        openInvoice(2);
        editor()->ADO_Facturas->moveTo(1);
        click("Command2");
        type(2, "Cambiada");
        closeEditor();
        // An open change is likewise stored on close, and the line keeps its number 2.
        QCOMPARE(lines(), (QStringList{"L1:1", "CAMBIADA:2"}));
    }

    void untouchedBoxesKeepStoredValues() {
        // Units and price stored with more decimals than the boxes show.
        insertHeader(invoiceKind(), num(1), today(), 1);
        // No lines with descriptions are added here. The single line becomes current when the
        // editor opens, so Command2 changes it.
        insertLine(invoiceKind(), num(1), "", 2.125, 10.555);
        QVERIFY(runCommand("FacturasVentas"));
        dvtest::click(list(), "CmdPrincipal_1");
        click("Command2");
        // The boxes round to two decimals. Because the units and price boxes were not touched, the
        // exact 2.125 and 10.555 are stored again rather than the rounded text.
        QCOMPARE(box(3), QStringLiteral("2,13"));
        QCOMPARE(box(4), QStringLiteral("10,56"));
        type(2, "Otra");
        click("AceptarArticuloManual");
        QCOMPARE(scalar("SELECT UNID FROM T_artfactVent").toDouble(), 2.125);
        QCOMPARE(scalar("SELECT PREUNID FROM T_artfactVent").toDouble(), 10.555);
    }

    void lookupWritesIntoTheEditor() {
        // With no VAT on the article, the default of 21 fills the VAT box, and the price of 12,10
        // is shown net as 10,00.
        QVERIFY(dv::sqlExec(db(),
                            "UPDATE T_Almacen SET IVA_ART = NULL, PVP1_ART = 12.10 WHERE COD_ART = '100004'")
                    .ok);
        state().IVA_DEFAULT = 21;
        openInvoice(1);
        click("Command4");
        QVERIFY(lookup() && lookup()->isVisible());
        // Command4 opens the lookup as "Facturas". Choosing an article with the lookup's Command1
        // closes it and opens a new line in the editor.
        QCOMPARE(FrmBuscarArticulo::Llamado, QStringLiteral("Facturas"));
        dvtest::typeInto(lookup(), "TxtBuscarRef", "100004");
        QCOMPARE(lookup()->ADO_Articulos->recordCount(), 1);
        dvtest::click(lookup(), "Command1");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!lookup());
        // A new line was opened and holds the article, its net price and the default VAT.
        QVERIFY(!editor()->FraInsertar->isHidden());
        QCOMPARE(editor()->LblTitulo2->text(), QStringLiteral("INSERTAR LINEA"));
        QCOMPARE(box(1), QStringLiteral("100004"));
        QCOMPARE(box(2), QStringLiteral("Disco SSD 1 TB NVMe"));
        QCOMPARE(box(4), QStringLiteral("10,00"));
        QCOMPARE(box(6), QStringLiteral("21"));
        QCOMPARE(editor()->focusWidget(), editor()->TxtArticulo[3]);
        type(3, "1");
        click("AceptarArticuloManual");
        QCOMPARE(lines().last(), QStringLiteral("DISCO SSD 1 TB NVME:2"));
        // One unit is sold, taking the article's stock down to 9.
        QCOMPARE(stock("100004"), 9.0);
    }

    void lookupForADocumentWithoutCustomerAddsNothing() {
        QVERIFY(runCommand("FacturasVentas"));
        // A new document has no customer, so the lookup button is disabled. The lookup is shown
        // directly to prove that a choice made there adds no line.
        dvtest::click(list(), "CmdPrincipal_0");  // new, no customer yet
        QVERIFY(!editor()->Command4->isEnabled());
        FrmBuscarArticulo::Llamado = QStringLiteral("Facturas");
        dv::form<FrmBuscarArticulo>()->showForm();
        dvtest::click(lookup(), "Command1");
        QVERIFY(editor()->FraInsertar->isHidden());
        QVERIFY(!editor()->lineEntryOpen());
        closeEditor();
        QCOMPARE(count("SELECT COUNT(*) FROM T_artfactVent"), 0);
    }
};

DV_TEST_CLASS(TestLineWindow)
#include "tst_lines_window.moc"
